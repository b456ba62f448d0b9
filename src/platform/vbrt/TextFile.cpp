/*
 * Builds comma-separated record lines, writes text at a tracked offset and reads lines back. Each
 * writing call joins its text and line ends into one buffer for append, which writes at whole_ and
 * moves that offset only on success. A writer stays registered with the runtime from a successful
 * open until finish or closeQuietly, and both do nothing when the file is not open.
 */
#include "platform/vbrt/TextFile.h"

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
  // The comma goes before each field but the first, so the line never ends with one; every field
  // method must call this before adding its text.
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

TextFileWriter::TextFileWriter(core::Runtime& runtime, std::filesystem::path path, Mode mode, Sync sync)
    : runtime_(runtime), path_(std::move(path)) {
  using DiskMode = core::DiskFile::Mode;
  // A failed open throws before the registration below, so the runtime never keeps a pointer to a
  // writer that was not fully constructed.
  if (!file_.open(path_, mode == Mode::Output ? DiskMode::Replace : DiskMode::Append, sync))
    throw FileError(
        describe(mode == Mode::Output ? "cannot create" : "cannot open for appending", path_, file_.error()), path_);
  whole_ = file_.sizeAtOpen();
  runtime_.registerOpenFile(this);
}

TextFileWriter::~TextFileWriter() { closeQuietly(); }

void TextFileWriter::writeLine(std::string_view text) {
  std::string bytes(text);
  bytes += "\r\n";
  append(bytes);
}

void TextFileWriter::writeLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) {
    bytes += l;
    bytes += "\r\n";
  }
  append(bytes);
}

void TextFileWriter::append(const std::string& bytes) {
  if (!file_.isOpen()) throw FileError("cannot write " + path_.string() + ": the file is closed", path_);
  if (!file_.writeAt(whole_, bytes.data(), bytes.size())) {
    // Taken before truncate, so the message gives the cause of the failed write even if truncate
    // meets an error of its own.
    const int error = file_.error();
    // The part the file system took would read as lines of their own: it goes, so the file
    // ends with the last whole write.
    file_.truncate(whole_);
    throw FileError(describe("cannot write", path_, error), path_);
  }
  whole_ += int64_t(bytes.size());
}

void TextFileWriter::finish() {
  if (!file_.isOpen()) return;
  // Unregistered first, so the runtime no longer refers to this writer even when the close fails
  // and throws.
  runtime_.unregisterOpenFile(this);
  if (!file_.close()) throw FileError(describe("cannot close", path_, file_.error()), path_);
}

void TextFileWriter::closeQuietly() noexcept {
  if (!file_.isOpen()) return;
  runtime_.unregisterOpenFile(this);
  file_.close();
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
      // CR LF is one end: "a\r\nb" gives "a" and "b", where without this skip the LF would add an
      // empty line between them.
      if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace vbrt
