#include "platform/blocks/Execute.h"

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace blocks {

bool CBExecute::run() {
  core::Runtime& rt = form().app().runtime();
  const bool started = !command_.empty() && rt.launcher().launch(rt.paths().toNative(command_));
  // As the system's shell would: a command that cannot run is reported by the block itself.
  if (!started) rt.messageBox("Execute", "The program could not be started: " + command_);
  if (onRun) onRun(started);
  return started;
}

bool CBExecute::deliver(std::string_view member, const core::Value&) {
  if (member != "ControlIn") return false;
  run();
  return true;
}

}  // namespace blocks
