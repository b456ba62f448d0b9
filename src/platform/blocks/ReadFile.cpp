/*
 * Loads a file into a local list and publishes it only after the whole read succeeded, so no
 * partial lines are seen.
 */
#include "platform/blocks/ReadFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace blocks {

namespace {

bool readLines(const std::filesystem::path& path, std::vector<std::string>& out) {
  std::error_code ec;
  // With an error_code, a failed query gives false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    // A moved-from string has an unspecified value, so it is emptied before reuse.
    line.clear();
  }
  // The end of the file sets eof, not bad; an empty file therefore succeeds with no lines.
  return !in.bad();
}

}  // namespace

bool CBReadFile::perform() {
  lines_.clear();
  std::vector<std::string> read;
  if (fileName_.empty() || !readLines(form().app().runtime().paths().toNative(fileName_), read)) return false;
  lines_ = std::move(read);
  const core::Value sent(lines_);
  raise("StatusReady", sent);
  return true;
}

bool CBReadFile::deliver(std::string_view member, const core::Value& value) {
  if (member == "ControlIn") {
    perform();
  } else if (member == "FileName") {
    setFileName(core::asText(value));
  } else {
    return false;
  }
  return true;
}

}  // namespace blocks
