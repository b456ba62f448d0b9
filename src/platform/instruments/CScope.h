#pragma once
// An oscilloscope display with cursors. The operator moves a cursor; the scope then raises
// "AllCursorsReady" with every cursor's position on a scale from 0 at the first plotted point
// to 100 at the last (a one-dimensional float array, element 0 the first cursor).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/instruments/Plot.h"

namespace instruments {

class CScope : public Plot {
 public:
  CScope(vb::Form& form, std::string name, int16_t index = -1);

  // Cursors, numbered from 0; each starts at position 0. Positions lie in 0 to 100.
  int16_t cursorCount() const { return int16_t(cursors_.size()); }
  void setCursorCount(int16_t n);  // 1 to 8; new cursors start at 0
  const std::vector<float>& cursors() const { return cursors_; }
  float cursor(int16_t i) const;  // 0 for a cursor that does not exist
  // From code: moves the cursor and raises nothing.
  void setCursor(int16_t i, float position);

  // The operator drags cursor `cursor` to `position` (0 to 100; outside that the cursor stops
  // at the edge; NaN and unknown cursors are ignored). Raises "AllCursorsReady", then runs
  // the interaction hook. Nothing while the scope is not operable.
  void userMoveCursor(int16_t cursor, float position);

  // The further colour of the scope, around its plot area (white in the design); the alarm
  // display sets it with the caption's look.
  vb::Color frameColor() const { return frameColor_; }
  void setFrameColor(vb::Color c);

  // Members: "Data" (any array replaces the plot data). Events: "AllCursorsReady".
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override;
  bool hasEvent(std::string_view event) const override;

 private:
  bool place(int16_t i, float position);
  std::vector<float> cursors_ = {0.0f};
  vb::Color frameColor_ = vb::colors::White;
};

}  // namespace instruments
