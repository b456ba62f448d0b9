/*
 * Adds cursors and a frame colour to Plot. Moves from code and from the operator share place,
 * which checks and clamps them; only the operator's path goes on to raise the event and call
 * interacted().
 */
#include "platform/instruments/CScope.h"

#include <algorithm>
#include <cmath>

namespace instruments {

CScope::CScope(vb::Form& form, std::string name, int16_t index)
    : Plot(form, "CScope", std::move(name), index) {}

void CScope::setCursorCount(int16_t n) {
  n = std::clamp<int16_t>(n, 1, 8);
  if (n == cursorCount()) return;
  cursors_.resize(size_t(n), 0.0f);
  changed();
}

float CScope::cursor(int16_t i) const { return i >= 0 && i < cursorCount() ? cursors_[size_t(i)] : 0.0f; }

// True means the cursor exists and the position is a number, not that it moved: a drag to 120 with
// the cursor already at 100 still raises the event.
bool CScope::place(int16_t i, float position) {
  if (i < 0 || i >= cursorCount() || std::isnan(position)) return false;
  const float p = std::clamp(position, 0.0f, 100.0f);
  if (cursors_[size_t(i)] != p) {
    cursors_[size_t(i)] = p;
    changed();
  }
  return true;
}

void CScope::setCursor(int16_t i, float position) { place(i, position); }

void CScope::userMoveCursor(int16_t cursor, float position) {
  if (!operable()) return;
  if (!place(cursor, position)) return;
  // Raised after the new position is stored, so the array holds it.
  raise("AllCursorsReady", core::Value(cursors_));
  interacted();
}

bool CScope::deliver(std::string_view member, const core::Value& value) {
  if (member != "Data") return false;
  // Anything but an array carries no plot data: it leaves the picture as it was.
  setData(value);
  return true;
}

bool CScope::hasMember(std::string_view member) const { return member == "Data"; }

bool CScope::hasEvent(std::string_view event) const { return event == "AllCursorsReady"; }

}  // namespace instruments

namespace instruments {

void CScope::setFrameColor(vb::Color c) {
  if (frameColor_ == c) return;
  frameColor_ = c;
  changed();
}

}  // namespace instruments
