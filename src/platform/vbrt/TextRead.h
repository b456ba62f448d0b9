#pragma once
// Reading outside text files with a bound: a settings or trace file is small, and whatever
// stands in its place (a folder, a device, a file gone wild) must not take the program's
// memory or time. The one line splitter of the system's readers lives here too.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vbrt {

inline constexpr std::uintmax_t kMegabyte = 1024 * 1024;

// Why a file gave no text. `reason` continues "the file ..." in a message: "is a folder, not
// a file", "cannot be read: Permission denied", "is larger than 1 MB".
struct ReadFailure {
  enum class Kind { Missing, NotAFile, Unreadable, TooLarge };
  Kind kind;
  std::string reason;
};

struct TextRead {
  std::string text;                    // empty on failure
  std::optional<ReadFailure> failure;  // nothing when the whole file was read
};

// The bytes of a regular file of at most `limit` bytes. The read itself is bounded: a file
// that the file system calls small but that goes on (one that grows while read, a special
// file) is refused as too large, and no more than `limit` bytes of it are ever kept.
TextRead readTextFile(const std::filesystem::path& path, std::uintmax_t limit);

// The lines of a text, each without its LF or CR LF end (a last line's CR goes too); a CR
// elsewhere stays in its line. A last line without an end counts; a final end adds no empty
// line. The views point into `text`.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace vbrt
