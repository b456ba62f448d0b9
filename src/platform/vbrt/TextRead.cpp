/*
 * Reads a regular file into memory under a byte limit and splits text into views. readTextFile
 * first refuses by file type and reported size, then reads in chunks and checks the limit again on
 * the bytes that really arrive; each refusal returns an empty text with its reason.
 */
#include "platform/vbrt/TextRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace vbrt {

namespace {

namespace fs = std::filesystem;

// 1048576 gives "1 MB", 1500000 gives "1500000 bytes".
std::string sizeText(std::uintmax_t bytes) {
  if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

TextRead failed(ReadFailure::Kind kind, std::string reason) { return {{}, ReadFailure{kind, std::move(reason)}}; }

TextRead unreadable(int error) {
  return failed(ReadFailure::Kind::Unreadable, "cannot be read: " + std::string(std::strerror(error)));
}

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

TextRead readTextFile(const fs::path& path, std::uintmax_t limit) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, which may be set for a missing file too and would turn Missing into
  // Unreadable.
  if (status.type() == fs::file_type::not_found) return failed(ReadFailure::Kind::Missing, "is missing");
  if (ec) return unreadable(ec.value());
  if (status.type() == fs::file_type::directory)
    return failed(ReadFailure::Kind::NotAFile, "is a folder, not a file");
  if (status.type() != fs::file_type::regular) return failed(ReadFailure::Kind::NotAFile, "is not a regular file");
  const std::string tooLarge = "is larger than " + sizeText(limit);
  // A failed size query is not an error here, since the loop below enforces the limit anyway.
  if (const std::uintmax_t size = fs::file_size(path, ec); !ec && size > limit)
    return failed(ReadFailure::Kind::TooLarge, tooLarge);

  errno = 0;
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rbe"));
  if (!file) return unreadable(errno ? errno : EIO);
  TextRead r;
  char chunk[64 * 1024];
  for (;;) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    // Checked before appending; a file of exactly `limit` bytes passes.
    if (r.text.size() + n > limit) return failed(ReadFailure::Kind::TooLarge, tooLarge);
    r.text.append(chunk, n);
    // A short count means the end or an error, which ferror tells apart below.
    if (n < sizeof chunk) break;
  }
  if (std::ferror(file.get())) return unreadable(errno ? errno : EIO);
  return r;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    // Only one CR goes: "a\r\r\n" gives "a\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace vbrt
