#pragma once
// Design-time geometry as a form designer lays it out, one set for every window: whole pixels
// of 15 twips, each control placed relative to its container.
#include <cstdint>

#include "platform/vb/Control.h"
#include "platform/vb/Form.h"

namespace vantrel::design {

inline constexpr int32_t px(int32_t pixels) { return pixels * 15; }

inline void place(vb::Control& c, int32_t left, int32_t top, int32_t width, int32_t height) {
  c.setGeometry(px(left), px(top), px(width), px(height));
}

inline void placeIn(vb::Control& container, vb::Control& c, int32_t left, int32_t top, int32_t width,
                    int32_t height) {
  c.setContainer(&container);
  place(c, left, top, width, height);
}

// The form's outer size for a client area of `width` by `height` pixels: a fixed single border
// of 4 pixels each side and a title bar of 23.
inline void clientSize(vb::Form& f, int32_t width, int32_t height) { f.setSize(px(width + 8), px(height + 31)); }

}  // namespace vantrel::design
