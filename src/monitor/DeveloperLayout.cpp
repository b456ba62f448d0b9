/*
 * Sets caption and geometry together, so that a developer window places a button, scope or
 * captioned field with one call.
 */
#include "monitor/DeveloperLayout.h"

namespace vantrel::devlayout {

void button(vb::CommandButton& b, const char* caption, int32_t left, int32_t top, int32_t width) {
  b.setCaption(caption);
  b.setGeometry(left, top, width, kButtonHeight);
}

void plot(instruments::Plot& p, const char* caption, int32_t left, int32_t top, int32_t width, int32_t height) {
  p.setCaption(caption);
  p.setGeometry(left, top, width, height);
}

void field(vb::Label& label, const char* caption, vb::Control& box, int32_t left, int32_t top, int32_t labelWidth,
           int32_t boxWidth) {
  label.setCaption(caption);
  // The caption starts 30 twips below its box and is 255 high against 285, so both end level.
  label.setGeometry(left, top + 30, labelWidth, kRowHeight - 75);
  box.setGeometry(left + labelWidth + 60, top, boxWidth, kRowHeight - 45);
}

}  // namespace vantrel::devlayout
