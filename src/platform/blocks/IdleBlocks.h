#pragma once
// Blocks that stand on the windows and in the wire table but never carry anything: a file
// writer that is only ever given a file name, and an inhibit block that nothing drives.
#include <string>

#include "platform/blocks/Block.h"

namespace blocks {

class CBWriteFile : public Block {
 public:
  CBWriteFile(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "CBWriteFile", std::move(name), index) {}

  const std::string& fileName() const { return fileName_; }
  void setFileName(std::string f) { fileName_ = std::move(f); }

  bool deliver(std::string_view member, const core::Value& value) override {
    if (member != "FileName") return false;
    setFileName(core::asText(value));
    return true;
  }
  bool hasMember(std::string_view member) const override { return member == "FileName"; }

 private:
  std::string fileName_;
};

class Inhibit : public Block {
 public:
  Inhibit(vb::Form& form, std::string name, int16_t index = -1) : Block(form, "Inhibit", std::move(name), index) {}
  bool hasEvent(std::string_view event) const override { return event == "ControlOut"; }
};

}  // namespace blocks
