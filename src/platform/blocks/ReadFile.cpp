#include "platform/blocks/ReadFile.h"

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace blocks {

bool CBReadFile::perform() {
  lines_.clear();
  failure_.reset();
  if (fileName_.empty()) {
    failure_ = vbrt::ReadFailure{vbrt::ReadFailure::Kind::Missing, "is missing"};
    return false;
  }
  vbrt::TextRead read = vbrt::readTextFile(form().app().runtime().paths().toNative(fileName_), kSizeLimit);
  if (read.failure) {
    failure_ = std::move(read.failure);
    return false;
  }
  for (std::string_view line : vbrt::splitLines(read.text)) lines_.emplace_back(line);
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
