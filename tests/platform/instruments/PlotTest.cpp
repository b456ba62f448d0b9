/*
 * Checks how the two plots, the scope and the strip chart, take data, bounds and colours. Whatever
 * form the data arrives in, be it vector, span, matrix or wire value, it is read back as one
 * single-precision matrix with a row per trace and a column per point. Other tests set axis limits
 * and colours by code or by wire, and the last counts change notices to show that equal writes
 * cause none.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <variant>

#include "InstrumentFixture.h"

namespace instruments_test {
namespace {

using PlotTest = InstrumentTest;

// Each cell tells its own place: row 1, column 0 holds 1000 and row 2, column 5 holds 2005, so
// swapped indices show up as wrong values.
core::Matrix<float> traces(int32_t rows, int32_t cols) {
  core::Matrix<float> m(rows, cols);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) m(r, c) = float(r * 1000 + c);
  return m;
}

TEST_F(PlotTest, OneAndTwoDimensionalDataBecomeTraces) {
  // Both plots are driven through their common base, so the same expectations hold for each.
  for (instruments::Plot* plot : {static_cast<instruments::Plot*>(&form.CScope1),
                                  static_cast<instruments::Plot*>(&form.CStripChart1)}) {
    SCOPED_TRACE(plot->name());
    EXPECT_EQ(plot->traceCount(), 0);

    plot->setData(std::vector<float>{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(plot->traceCount(), 1);
    EXPECT_EQ(plot->pointCount(), 3);
    EXPECT_EQ(plot->data()(0, 2), 3.0f);

    // Three traces of the trend scopes' 1001 points; the first index is the trace.
    plot->setData(traces(3, 1001));
    EXPECT_EQ(plot->traceCount(), 3);
    EXPECT_EQ(plot->pointCount(), 1001);
    // The last point of the last trace: 2 x 1000 + 1000 = 3000.
    EXPECT_EQ(plot->data()(2, 1000), 3000.0f);
    EXPECT_EQ(plot->data()(1, 0), 1000.0f);

    // Doubles are shown at single precision.
    plot->setData(std::vector<double>{0.1, -2.5});
    // Exact equality works because narrowing the double 0.1 gives the same float as the literal
    // 0.1f.
    EXPECT_EQ(plot->data()(0, 0), 0.1f);
    core::Matrix<double> d(2, 2, 0.3);
    plot->setData(d);
    EXPECT_EQ(plot->traceCount(), 2);
    EXPECT_EQ(plot->data()(1, 1), 0.3f);

    // An empty array leaves no trace at all, not one trace without points.
    plot->setData(std::vector<float>{});
    EXPECT_EQ(plot->traceCount(), 0);
    EXPECT_EQ(plot->pointCount(), 0);
  }
}

// Arrays handed over by view land in the plot's own storage; each replaces the whole data,
// whatever shape came before, and an empty one leaves no data.
TEST_F(PlotTest, ArrayViewsReplaceTheDataWhateverCameBefore) {
  instruments::Plot& plot = form.CScope1;
  const std::array<float, 4> singles{1.5f, -2.0f, 3.25f, 4.0f};
  const std::array<double, 2> doubles{0.1, -7.5};
  plot.setData(traces(3, 10));
  plot.setData(std::span<const float>(singles));
  ASSERT_EQ(plot.traceCount(), 1);
  ASSERT_EQ(plot.pointCount(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(plot.data()(0, i), singles[size_t(i)]);
  plot.setData(std::span<const double>(doubles));
  ASSERT_EQ(plot.pointCount(), 2);
  EXPECT_EQ(plot.data()(0, 0), 0.1f);
  EXPECT_EQ(plot.data()(0, 1), -7.5f);
  // The storage must shrink with the shape: it held 30 values, then 4, and now 2, with nothing
  // left over from before.
  EXPECT_EQ(plot.data().data.size(), 2u);
  plot.setData(std::span<const float>());
  EXPECT_EQ(plot.traceCount(), 0);
  EXPECT_EQ(plot.pointCount(), 0);
}

TEST_F(PlotTest, AMatrixWhoseStorageDisagreesWithItsShapeIsMadeSafe) {
  // The shape asks for 2 x 3 = 6 values but only four are stored. Rows lie one after another, so
  // (1, 0) is element 3, the stored 4, while (1, 2) is element 5, which is filled with 0.
  core::Matrix<float> shortStore;
  shortStore.rows = 2;
  shortStore.cols = 3;
  shortStore.data = {1, 2, 3, 4};
  form.CScope1.setData(shortStore);
  ASSERT_EQ(form.CScope1.data().data.size(), 6u);
  EXPECT_EQ(form.CScope1.data()(1, 0), 4.0f);
  EXPECT_EQ(form.CScope1.data()(1, 2), 0.0f);

  // A negative row count leaves no usable shape, so the plot ends up empty and drops the two
  // stored values.
  core::Matrix<float> negative;
  negative.rows = -1;
  negative.cols = 5;
  negative.data = {1, 2};
  form.CScope1.setData(negative);
  EXPECT_EQ(form.CScope1.traceCount(), 0);
  EXPECT_TRUE(form.CScope1.data().data.empty());
}

TEST_F(PlotTest, DataMemberTakesArraysAndIgnoresOtherValues) {
  // The wire runs the other way here: the probe is the source and the plot's Data member the
  // target.
  app.bus().connect(probe, "StatusReady", {32, true, &form.CScope1, "Data"});
  app.bus().raise(probe, "StatusReady", core::Value(traces(2, 5)));
  EXPECT_EQ(form.CScope1.traceCount(), 2);

  // A number or a trigger is no plot data: the picture stays.
  for (const core::Value& v : {core::Value(1.5), core::Value(), core::Value(std::string("x"))}) {
    // The delivery still returns true, because the member exists even though the value is ignored;
    // an unknown member, such as Cursors on the strip chart below, returns false.
    EXPECT_TRUE(form.CScope1.deliver("Data", v));
    EXPECT_EQ(form.CScope1.traceCount(), 2);
    EXPECT_EQ(form.CScope1.pointCount(), 5);
  }
  EXPECT_TRUE(form.CScope1.hasMember("Data"));
  // The scope's upper bound can be set by code only; on the strip chart YMax is also a member for
  // wires.
  EXPECT_FALSE(form.CScope1.hasMember("YMax"));
  EXPECT_TRUE(form.CScope1.hasEvent("AllCursorsReady"));
  EXPECT_FALSE(form.CScope1.hasEvent("DataReady"));
}

TEST_F(PlotTest, StripChartMembersFromWires) {
  auto& chart = form.CStripChart1;
  app.bus().connect(probe, "Lower", {5, true, &chart, "YMin"});
  app.bus().connect(probe, "Upper", {8, true, &chart, "YMax"});
  app.bus().connect(probe, "Spacing", {20, true, &chart, "XSpacing"});
  app.bus().connect(probe, "Block", {2, true, &chart, "Data"});

  // The bounds arrive once as a float and once as a double, and both kinds must be accepted.
  app.bus().raise(probe, "Lower", core::Value(-5.0f));
  app.bus().raise(probe, "Upper", core::Value(5.0));
  app.bus().raise(probe, "Spacing", core::Value(1.0f / 42.0f));
  EXPECT_EQ(chart.yMin(), -5.0);
  EXPECT_EQ(chart.yMax(), 5.0);
  // The wire carried a float, so the expected value is that float widened; 1.0 / 42.0 worked out
  // in double would differ in the last digits.
  EXPECT_EQ(chart.xSpacing(), double(1.0f / 42.0f));

  // Each block replaces the last one; nothing scrolls on after it.
  app.bus().raise(probe, "Block", core::Value(traces(1, 217)));
  app.bus().raise(probe, "Block", core::Value(traces(5, 40)));
  // Both the trace count and the point count follow the second block, 5 by 40, with nothing kept
  // of the 217 points before it.
  EXPECT_EQ(chart.traceCount(), 5);
  EXPECT_EQ(chart.pointCount(), 40);

  EXPECT_FALSE(chart.deliver("Cursors", core::Value(1.0)));
  EXPECT_FALSE(chart.hasEvent("AllCursorsReady"));
}

TEST_F(PlotTest, BoundsAndColoursReadBackAsWritten) {
  auto& scope = form.CScope1;
  scope.setYMin(300.0);
  scope.setYMax(700.0);
  // The zoom arithmetic of a window: span halved about the fixed lower bound.
  scope.setYMax(scope.yMin() + 0.5 * (scope.yMax() - scope.yMin()));
  EXPECT_EQ(scope.yMin(), 300.0);
  // 300 + 0.5 x (700 - 300) = 500.
  EXPECT_EQ(scope.yMax(), 500.0);

  // Read before the neighbouring traces are coloured, to show later that writing traces 0 and 2
  // leaves trace 1 at its default.
  const vb::Color defaultSecond = scope.traceColor(1);
  scope.setTraceColor(2, vb::colors::LightYellow);
  scope.setTraceColor(0, 0x808080);
  scope.setTraceColor(-1, vb::colors::Blue);  // no such trace
  EXPECT_EQ(scope.traceColor(2), vb::colors::LightYellow);
  EXPECT_EQ(scope.traceColor(0), 0x808080u);
  EXPECT_EQ(scope.traceColor(1), defaultSecond);
  // Reading a negative trace number is allowed too, and must not give back the colour that was
  // refused.
  EXPECT_NE(scope.traceColor(-1), vb::colors::Blue);
  // Colours may be set before any data: a trace number need not exist yet.
  EXPECT_EQ(scope.traceCount(), 0);

  scope.setPlotAreaColor(vb::colors::LightYellow);
  scope.setForeColor(vb::colors::Red);  // the caption's colour
  scope.setCaption("Oxygen  Saturation");
  EXPECT_EQ(scope.plotAreaColor(), vb::colors::LightYellow);
  EXPECT_EQ(scope.foreColor(), vb::colors::Red);
  EXPECT_EQ(scope.caption(), "Oxygen  Saturation");
  form.CStripChart1.setPlotAreaColor(vb::colors::DarkOlive);
  EXPECT_EQ(form.CStripChart1.plotAreaColor(), vb::colors::DarkOlive);
}

TEST_F(PlotTest, RewritingTheSameColoursOrBoundsDoesNotRepaint) {
  // The alarm display writes every property on every result step.
  auto& scope = form.CScope1;
  // These first writes may change something, so they come before the counting starts.
  scope.setTraceColor(2, vb::colors::White);
  scope.setPlotAreaColor(vb::colors::White);
  scope.setYMax(100.0);
  auto changes = countChanges(scope);
  for (int i = 0; i < 3; ++i) {
    scope.setTraceColor(2, vb::colors::White);
    scope.setPlotAreaColor(vb::colors::White);
    scope.setYMax(100.0);
    scope.setCaption("");
  }
  EXPECT_EQ(*changes, 0);
  scope.setTraceColor(2, vb::colors::LightYellow);
  scope.setData(std::vector<float>{1.0f});
  // One notice for the new trace colour and one for the new data.
  EXPECT_EQ(*changes, 2);
}

}  // namespace
}  // namespace instruments_test
