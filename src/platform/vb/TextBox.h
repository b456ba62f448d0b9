#pragma once
// An edit box. Every change of the text, by code or by the operator, runs Change; setting the
// text it already has runs nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/vb/Control.h"

namespace vb {

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, int16_t index = -1)
      : TextBox(form, "TextBox", std::move(name), index) {}

  const std::string& text() const { return text_; }
  void setText(std::string t);
  // Counts the changes of the text: a caller that remembers it knows the text is still the one
  // it saw without comparing it.
  uint64_t textRevision() const { return textRevision_; }
  // A locked box shows its text but the operator cannot edit it; code still can.
  bool locked() const { return locked_; }
  void setLocked(bool l);
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool m);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment a);
  bool bordered() const { return bordered_; }  // false: BorderStyle 0, no frame
  void setBordered(bool b);

  // The operator's edit: the whole new text. Nothing while locked or not operable.
  void userType(std::string t);

  std::function<void()> onChange;

 protected:
  TextBox(Form& form, std::string_view kind, std::string name, int16_t index);

 private:
  std::string text_;
  uint64_t textRevision_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  Alignment alignment_ = Alignment::Left;
  bool bordered_ = true;
};

}  // namespace vb
