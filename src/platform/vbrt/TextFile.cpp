#include "platform/vbrt/TextFile.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/vbrt/NumberFormat.h"

namespace vbrt {

namespace {

std::string describe(const char* action, const std::filesystem::path& path, int error) {
  return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace

void WriteRecord::separate() {
  if (!first_) line_ += ',';
  first_ = false;
}

WriteRecord& WriteRecord::text(std::string_view s) {
  separate();
  line_ += '"';
  for (char c : s) {
    if (c == '"') line_ += '"';
    line_ += c;
  }
  line_ += '"';
  return *this;
}

WriteRecord& WriteRecord::flag(bool b) {
  separate();
  line_ += b ? "#TRUE#" : "#FALSE#";
  return *this;
}

WriteRecord& WriteRecord::number(float v) {
  separate();
  line_ += formatSingle(v);
  return *this;
}

WriteRecord& WriteRecord::number(double v) {
  separate();
  line_ += formatDouble(v);
  return *this;
}

WriteRecord& WriteRecord::number(int32_t v) {
  separate();
  line_ += std::to_string(v);
  return *this;
}

TextFileWriter::TextFileWriter(core::Runtime& runtime, std::filesystem::path path, Mode mode)
    : runtime_(runtime), path_(std::move(path)) {
  // Binary, so the line ends are exactly CR LF; "e": an outside program we start must not
  // inherit the descriptor.
  file_ = std::fopen(path_.c_str(), mode == Mode::Output ? "wbe" : "abe");
  if (!file_)
    throw FileError(describe(mode == Mode::Output ? "cannot create" : "cannot open for appending", path_, errno),
                    path_);
  if (mode == Mode::Append && std::fseek(file_, 0, SEEK_END) == 0) whole_ = std::ftell(file_);
  if (whole_ < 0) whole_ = 0;
  runtime_.registerOpenFile(this);
}

TextFileWriter::~TextFileWriter() { closeQuietly(); }

void TextFileWriter::writeLine(std::string_view text) {
  if (!file_) throw FileError("cannot write " + path_.string() + ": the file is closed", path_);
  errno = 0;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() &&
                  std::fwrite("\r\n", 1, 2, file_) == 2 && std::fflush(file_) == 0;
  if (!ok) {
    const int error = errno ? errno : EIO;
    cutToWholeLines();
    throw FileError(describe("cannot write", path_, error), path_);
  }
  whole_ += long(text.size()) + 2;
}

void TextFileWriter::cutToWholeLines() noexcept {
  // The part of the line that the file system took would read as a record of its own: it
  // goes, and so does what stdio still holds of it, so the file ends with the last whole line
  // and nothing of the failed line reaches it later.
  __fpurge(file_);
  std::clearerr(file_);
  if (::ftruncate(::fileno(file_), whole_) == 0) std::fseek(file_, whole_, SEEK_SET);
}

void TextFileWriter::finish() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  runtime_.unregisterOpenFile(this);
  if (std::fclose(f) != 0) throw FileError(describe("cannot close", path_, errno), path_);
}

void TextFileWriter::closeQuietly() noexcept {
  if (!file_) return;
  runtime_.unregisterOpenFile(this);
  std::fclose(file_);
  file_ = nullptr;
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string line;
  for (size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace vbrt
