#pragma once
// Window design in screen pixels, kept by the models in twips (15 to the pixel).
#include <cstdint>

#include "platform/vb/Control.h"

namespace vantrel {

inline constexpr int32_t twipsPx(int32_t pixels) { return pixels * 15; }

inline void placePx(vb::Control& c, int32_t left, int32_t top, int32_t width, int32_t height) {
  c.setGeometry(twipsPx(left), twipsPx(top), twipsPx(width), twipsPx(height));
}

}  // namespace vantrel
