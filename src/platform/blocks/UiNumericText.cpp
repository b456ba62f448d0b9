#include "platform/blocks/UiNumericText.h"

#include <variant>

#include "platform/vbrt/NumberFormat.h"

namespace blocks {

NumericText::NumericText(vb::Form& form, std::string name, int16_t index)
    : vb::TextBox(form, "NumericText", std::move(name), index) {
  setText("0");
}

void NumericText::setValue(double v) {
  value_ = v;
  setText(vbrt::formatDouble(v));
}

bool NumericText::deliver(std::string_view member, const core::Value& value) {
  if (member != "InputText") return false;
  if (const float* f = std::get_if<float>(&value)) {
    value_ = *f;
    setText(vbrt::formatSingle(*f));
  } else {
    setValue(core::asDouble(value));
  }
  return true;
}

}  // namespace blocks
