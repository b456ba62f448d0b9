#pragma once
// The common ground of the instrument controls: a caption and the operator's interaction hook.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/vb/Control.h"

namespace instruments {

class Instrument : public vb::Control {
 public:
  Instrument(vb::Form& form, std::string_view kind, std::string name, int16_t index = -1);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);

  // Runs after every act of the operator on the control (a click, a drag, a cursor move),
  // after the act itself has taken effect. Code that changes the control runs nothing.
  std::function<void()> onInteraction;

  // The operator clicks the control. Kinds with a click action of their own (a switch
  // toggles) override it; nothing happens while the control is not operable.
  virtual void userClick();

 protected:
  void interacted() { fire(onInteraction); }

 private:
  std::string caption_;
};

}  // namespace instruments
