/*
 * Covers the instruments that mainly show something: the lamp, the bar meter and the grid, plus
 * the registration of all the window's controls by name. Values are written by code and read back
 * through the control's own getters. Repaints are judged by counting the change notices that
 * observers receive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "InstrumentFixture.h"

namespace instruments_test {
namespace {

using DisplayInstrumentTest = InstrumentTest;

TEST_F(DisplayInstrumentTest, EachKindRegistersUnderItsNameForLookupAndRendering) {
  const std::pair<const char*, const char*> kinds[] = {
      {"CScope1", "CScope"}, {"CStripChart1", "CStripChart"}, {"CSlider1", "CSlider"},
      {"CToggleSwitch1", "CToggleSwitch"}, {"CLed1", "CLed"}, {"CKnob1", "CKnob"},
      {"CBarMeter1", "CBarMeter"}, {"Grid1", "Grid"}};
  for (const auto& [name, kind] : kinds) {
    vb::Control* c = form.control(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->kind(), kind);
    EXPECT_EQ(c->endpointPath(), std::string("Form9.") + name);
  }
  // Ties the table to the window: an instrument added to InstrumentForm fails here until it has a
  // row above.
  EXPECT_EQ(form.controls().size(), std::size(kinds));
}

TEST_F(DisplayInstrumentTest, LampRepaintsOnlyWhenItsStateChanges) {
  // A delay loop writes the lamp on twenty times in a row.
  auto changes = countChanges(form.CLed1);
  for (int i = 0; i < 20; ++i) form.CLed1.setValue(true);
  form.CLed1.setValue(false);
  // One change for the first of the twenty equal writes and one for switching off.
  EXPECT_EQ(*changes, 2);
  form.CLed1.setOnColor(vb::colors::Green);
  form.CLed1.setOffColor(vb::colors::Black);
  // The lamp is off at this point, so the colour just set for off shows at once.
  EXPECT_EQ(form.CLed1.lampColor(), vb::colors::Black);
  form.CLed1.setValue(true);
  EXPECT_EQ(form.CLed1.lampColor(), vb::colors::Green);
  EXPECT_FALSE(form.CLed1.hasMember("Value"));
  EXPECT_FALSE(form.CLed1.hasEvent("DataReady"));
}

TEST_F(DisplayInstrumentTest, BarMeterKeepsItsValueAndFillsWithinTheRange) {
  auto& meter = form.CBarMeter1;
  meter.setRange(0.0, 5.0);
  const struct {
    double value, fraction;
  } cases[] = {{2.5, 0.5}, {0.0, 0.0}, {5.0, 1.0}, {7.5, 1.0}, {-1.0, 0.0}, {NAN, 0.0}};
  // With a range of 0 to 5 the fraction is value / 5 held within 0 to 1: 7.5 would give 1.5 and
  // reads 1, -1 reads 0, and NaN counts as nothing to fill.
  for (const auto& c : cases) {
    meter.setValue(c.value);
    EXPECT_DOUBLE_EQ(meter.fraction(), c.fraction) << c.value;
  }
  meter.setValue(7.5);
  // Only the fill is limited; the value itself is kept beyond the range.
  EXPECT_EQ(meter.value(), 7.5);
  meter.setRange(3.0, 3.0);  // empty range: nothing to fill, no division by zero
  EXPECT_EQ(meter.fraction(), 0.0);
}

TEST_F(DisplayInstrumentTest, GridGrowsToHoldWhatIsWrittenAndReadsEmptyOutside) {
  auto& grid = form.Grid1;
  grid.resize(2, 3);
  grid.setCell(1, 2, "12.5");
  // Row 60 is far past the two rows there are, so the grid grows to 60 + 1 = 61 rows, while column
  // 2 already fits in three.
  grid.setCell(60, 2, "171");  // the last slot of a 61-row table
  EXPECT_EQ(grid.rows(), 61);
  EXPECT_EQ(grid.cols(), 3);
  EXPECT_EQ(grid.cell(1, 2), "12.5");
  EXPECT_EQ(grid.cell(60, 2), "171");
  EXPECT_EQ(grid.cell(0, 0), "");
  for (auto [r, c] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{61, 0}, std::pair{0, 3}})
    EXPECT_EQ(grid.cell(r, c), "") << r << "," << c;

  // A negative row or a column at MaxCols is dropped without growing the grid.
  grid.setCell(-1, 0, "x");
  grid.setCell(0, instruments::Grid::MaxCols, "x");
  EXPECT_EQ(grid.rows(), 61);
  EXPECT_EQ(grid.cols(), 3);

  grid.resize(2, 4);  // shrinking keeps what still fits
  EXPECT_EQ(grid.cell(1, 2), "12.5");
  EXPECT_EQ(grid.cell(1, 3), "");
  // Clearing empties the cells but keeps the two rows.
  grid.clear();
  EXPECT_EQ(grid.rows(), 2);
  EXPECT_EQ(grid.cell(1, 2), "");
}

}  // namespace
}  // namespace instruments_test
