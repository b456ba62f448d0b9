/*
 * Turns a colour into plain &HBBGGRR: an ordinary value loses its top byte, and a system colour is
 * looked up in a fixed table, not in the settings of the running desktop.
 */
#include "platform/vb/Color.h"

#include <array>
#include <cstddef>

namespace vb {

Color resolve(Color c) {
  if (!isSystemColor(c)) return c & 0xFFFFFFu;
  // The classic Windows scheme, indexed by the low byte of the system colour.
  static constexpr std::array<Color, 25> scheme = {
      rgb(200, 200, 200), rgb(58, 110, 165), rgb(10, 36, 106),   rgb(128, 128, 128), rgb(212, 208, 200),
      rgb(255, 255, 255), rgb(0, 0, 0),      rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(255, 255, 255),
      rgb(212, 208, 200), rgb(212, 208, 200), rgb(128, 128, 128), rgb(10, 36, 106),  rgb(255, 255, 255),
      rgb(212, 208, 200), rgb(128, 128, 128), rgb(128, 128, 128), rgb(0, 0, 0),      rgb(212, 208, 200),
      rgb(255, 255, 255), rgb(64, 64, 64),    rgb(212, 208, 200), rgb(0, 0, 0),      rgb(255, 255, 225)};
  // ButtonFace, &H8000000F, gives index 15 and so (212, 208, 200); an index of 25 or more gets
  // that same grey.
  const size_t i = c & 0xFFu;
  return i < scheme.size() ? scheme[i] : rgb(212, 208, 200);
}

}  // namespace vb
