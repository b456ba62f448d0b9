#pragma once
// Reads a whole text file when triggered: lines() holds its lines (line 1 at index 0, CR LF or
// LF endings, CR stripped) and StatusReady carries them as an array of texts. A file that is
// missing or cannot be read leaves lines() empty, raises nothing, and failure() says why.
#include <optional>
#include <string>
#include <vector>

#include "platform/blocks/Block.h"
#include "platform/vbrt/TextRead.h"

namespace blocks {

class CBReadFile : public Block {
 public:
  // The block reads settings files; anything larger is not one.
  static constexpr std::uintmax_t kSizeLimit = vbrt::kMegabyte;

  CBReadFile(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "CBReadFile", std::move(name), index) {}

  const std::string& fileName() const { return fileName_; }  // a Windows path, mapped when read
  void setFileName(std::string windowsPath) { fileName_ = std::move(windowsPath); }
  // Reads the file now; true when it was read.
  bool perform();
  const std::vector<std::string>& lines() const { return lines_; }
  // Why the last read gave no lines; nothing after a read that succeeded.
  const std::optional<vbrt::ReadFailure>& failure() const { return failure_; }

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "ControlIn" || member == "FileName"; }
  bool hasEvent(std::string_view event) const override { return event == "StatusReady"; }

 private:
  std::string fileName_;
  std::vector<std::string> lines_;
  std::optional<vbrt::ReadFailure> failure_;
};

}  // namespace blocks
