/*
 * Shows a number as text and caches the last formatted double; single-precision values bypass that
 * cache.
 */
#include "platform/blocks/UiNumericText.h"

#include <bit>
#include <variant>

#include "platform/vbrt/NumberFormat.h"

namespace blocks {

NumericText::NumericText(vb::Form& form, std::string name, int16_t index)
    : vb::TextBox(form, "NumericText", std::move(name), index) {
  setText("0");
}

void NumericText::setValue(double v) {
  value_ = v;
  // Compared as bits, 0.0 and -0.0 differ and a NaN can match itself, which == would not give.
  const auto bits = std::bit_cast<uint64_t>(v);
  if (!hasFormatted_ || bits != formattedBits_) {
    formatted_ = vbrt::formatDouble(v);
    formattedBits_ = bits;
    hasFormatted_ = true;
  } else if (textRevision() == formattedRevision_) {
    return;  // the text is still the one formatted for these bits
  }
  if (text() != formatted_) setText(formatted_);
  formattedRevision_ = textRevision();
}

bool NumericText::deliver(std::string_view member, const core::Value& value) {
  if (member != "InputText") return false;
  if (const float* f = std::get_if<float>(&value)) {
    // Formatted from the float itself: widened to double, 0.1f is about 0.10000000149.
    value_ = *f;
    setText(vbrt::formatSingle(*f));
  } else {
    setValue(core::asDouble(value));
  }
  return true;
}

}  // namespace blocks
