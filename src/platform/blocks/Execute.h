#pragma once
// Runs its stored command, a Windows path mapped onto the drive, through the runtime's
// launcher. Triggered on ControlIn or by run(). A command that does not start gets the block's
// own message box, as the system shell gives one; onRun learns each time whether it started.
#include <functional>
#include <string>

#include "platform/blocks/Block.h"

namespace blocks {

class CBExecute : public Block {
 public:
  CBExecute(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "CBExecute", std::move(name), index) {}

  const std::string& command() const { return command_; }
  void setCommand(std::string windowsPath) { command_ = std::move(windowsPath); }
  // True when the program started.
  bool run();

  std::function<void(bool started)> onRun;

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "ControlIn"; }

 private:
  std::string command_;
};

}  // namespace blocks
