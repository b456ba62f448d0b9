#pragma once
// A captioned group box; controls placed in it name it as their container, which also groups
// option buttons. Disabling or hiding it blocks the operator on everything inside.
#include <cstdint>
#include <string>

#include "platform/vb/Control.h"

namespace vb {

class Frame : public Control {
 public:
  Frame(Form& form, std::string name, int16_t index = -1) : Control(form, "Frame", std::move(name), index) {}

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);

 private:
  std::string caption_;
};

}  // namespace vb
