#pragma once
// Small placement helpers for the developer windows: plain layouts of scopes, captioned fields
// and buttons (geometry in twips).
#include <cstdint>

#include "platform/instruments/Plot.h"
#include "platform/vb/CommandButton.h"
#include "platform/vb/Label.h"

namespace vantrel::devlayout {

inline constexpr int32_t kRowHeight = 330;  // one captioned field
inline constexpr int32_t kButtonHeight = 420;

void button(vb::CommandButton& b, const char* caption, int32_t left, int32_t top, int32_t width);
void plot(instruments::Plot& p, const char* caption, int32_t left, int32_t top, int32_t width, int32_t height);
// A caption and, to its right, the field it names, on one row.
void field(vb::Label& label, const char* caption, vb::Control& box, int32_t left, int32_t top, int32_t labelWidth,
           int32_t boxWidth);

}  // namespace vantrel::devlayout
