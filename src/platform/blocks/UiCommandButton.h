#pragma once
// The dataflow push button: drawn as a vb::CommandButton. The operator's press runs the
// window's Click handling first, then raises "DataReady" (a trigger), so what the handling
// prepares is in place when the wired blocks act. Calling the Click handling from code, or
// `setValue(true)`, raises nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/CommandButton.h"

namespace blocks {

class CommandButton : public vb::CommandButton {
 public:
  CommandButton(vb::Form& form, std::string name, int16_t index = -1)
      : vb::CommandButton(form, "CommandButton", std::move(name), index) {}

  // Members: none. Events: "DataReady".
  bool hasEvent(std::string_view event) const override { return event == "DataReady"; }

 protected:
  void pressed() override;
};

}  // namespace blocks
