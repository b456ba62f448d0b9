/*
 * Holds a label's caption, alignment, border and transparency; reading is direct, while changes go
 * through setters that can notify.
 */
#pragma once
// A static text.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/Control.h"

namespace vb {

class Label : public Control {
 public:
  // The default index of -1 is also what Form::control looks for when no index is given.
  Label(Form& form, std::string name, int16_t index = -1) : Label(form, "Label", std::move(name), index) {}

  const std::string& caption() const { return caption_; }
  void setCaption(std::string c);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a);
  bool bordered() const { return bordered_; }  // BorderStyle 1, fixed single
  void setBordered(bool b);
  bool transparent() const { return transparent_; }  // BackStyle 0: the back colour is not painted
  void setTransparent(bool t);

 protected:
  // Lets a derived class pass its own kind text to Control in place of "Label".
  Label(Form& form, std::string_view kind, std::string name, int16_t index);

 private:
  std::string caption_;
  Alignment alignment_ = Alignment::Left;
  bool bordered_ = false;
  bool transparent_ = false;
};

}  // namespace vb
