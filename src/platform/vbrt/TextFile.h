#pragma once
// Text files as the system writes them: one line per write, each ended by CR LF. A record
// line joins fields with ",": texts in double quotes, flags as #TRUE# / #FALSE#, numbers in
// the system's shortest form ("." decimals).
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DiskFile.h"
#include "platform/core/Runtime.h"

namespace vbrt {

// A file that could not be opened, written or closed; what() names the path and the cause.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& what, std::filesystem::path path)
      : std::runtime_error(what), path_(std::move(path)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One record line: `Write #` fields.
class WriteRecord {
 public:
  // A double quote inside the text is doubled (""), so the field stays one field for every
  // reader of comma-separated text.
  WriteRecord& text(std::string_view s);
  WriteRecord& flag(bool b);
  WriteRecord& number(float v);
  WriteRecord& number(double v);
  WriteRecord& number(int32_t v);  // also takes 16-bit integers
  const std::string& line() const { return line_; }

 private:
  void separate();
  std::string line_;
  bool first_ = true;
};

// A file open for writing text lines. While open it is registered with the runtime, so that
// ending the program closes it with every line written so far. Opening and writing failures
// throw FileError. Each call reaches the file system in one write, so a failing disk shows at
// the call that failed and nothing written is lost if the program stops abruptly; lines the
// file system takes only in part are cut away again, so the file always ends with the last
// whole call. Must not outlive the runtime.
class TextFileWriter final : public core::OpenFile {
 public:
  enum class Mode { Output, Append };  // Output creates or empties the file
  using Sync = core::DiskFile::Sync;

  TextFileWriter(core::Runtime& runtime, std::filesystem::path path, Mode mode, Sync sync = Sync::Later);
  ~TextFileWriter() override;  // closes; a failure at this point is not thrown
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // `Print #`: the text as it is, then CR LF.
  void writeLine(std::string_view text);
  // `Write #`: the record's fields, then CR LF.
  void write(const WriteRecord& record) { writeLine(record.line()); }
  // Several lines, each ended by CR LF, in one write: the file holds all of them or none.
  void writeLines(const std::vector<std::string>& lines);
  // Closes; throws FileError when the file system refuses the close. Closing twice does nothing.
  void finish();
  // The same without throwing, for the end of the program, which must close every file.
  void close() override { closeQuietly(); }
  bool isOpen() const { return file_.isOpen(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  void append(const std::string& bytes);
  void closeQuietly() noexcept;
  core::Runtime& runtime_;
  std::filesystem::path path_;
  core::DiskFile file_;
  int64_t whole_ = 0;  // bytes of the file that are whole writes
};

// The lines of a text file without their CR, LF or CR LF ends; a last line without an end
// counts; a missing or unreadable file gives no lines.
std::vector<std::string> readLines(const std::filesystem::path& path);

}  // namespace vbrt
