// The monitoring window rendered after a minute of a running simulated subject: the trend
// scopes hold the minute at their right within their ranges, the readouts show the subject's
// numbers, the live pleth chart spreads its beat window over the chart, and the picture is kept
// under the build folder for a look.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "monitor/Form4.h"
#include "platform/qt/Renderer.h"
#include "support/Harness.h"
#include "support/Scenarios.h"

namespace {

using namespace std::chrono_literals;

// The number at the front of a readout ("320 bpm" -> 320).
double leading(const QString& text) { return std::stod("0" + text.toStdString()); }

TEST(QtMonitoring, AMinuteOfASimulatedRatOnTheMonitoringWindow) {
  vantrel::test::ScenarioRow row;
  row.name = "medium rat collar";
  row.kind = "medium-rat";
  row.sensor = "rat-collar";
  row.subjectClass = 4;
  row.sensorButton = 18;
  row.truth = {96, 320, 60, 180, 0, 37};
  vantrel::test::Harness h(vantrel::test::scenarioBoards(row));
  ASSERT_FALSE(h.ended());
  vantrel::Form4& f = h.sys.Form4;
  qtui::Renderer renderer(h.sys, 0ms);
  vantrel::test::monitorSubject(h, row);
  h.advance(60);
  ASSERT_FALSE(h.ended());
  renderer.flush();
  QCoreApplication::processEvents();

  // The scopes: the last results lie within each scope's range and are drawn at its right.
  for (instruments::CScope* scope : {&f.CScope1, &f.CScope2, &f.CScope3, &f.CScope4}) {
    SCOPED_TRACE(scope->name());
    const auto& d = scope->data();
    ASSERT_EQ(d.cols, 1001);
    for (int32_t i = 990; i < 1000; ++i) {
      EXPECT_GE(d(0, i), scope->yMin()) << i;
      EXPECT_LE(d(0, i), scope->yMax()) << i;
    }
    QWidget* w = renderer.widget(*scope);
    ASSERT_NE(w, nullptr);
    const QImage img = w->grab().toImage();
    int lit = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = int(0.95 * img.width()); x < int(0.99 * img.width()); ++x) {
        const QColor c = img.pixelColor(x, y);
        lit += std::max({c.red(), c.green(), c.blue()}) > 150;
      }
    EXPECT_GT(lit, 0) << "nothing drawn at the right";
  }

  // The readouts: the configured subject, within what a minute of settling allows.
  const struct {
    vb::TextBox& box;
    double want, tolerance;
  } readouts[] = {{f.Text7, row.truth.heartRate, 0.1 * row.truth.heartRate}, {f.Text8, row.truth.spo2, 3}};
  for (const auto& r : readouts) {
    auto* e = qobject_cast<QLineEdit*>(renderer.widget(r.box));
    ASSERT_NE(e, nullptr) << r.box.name();
    EXPECT_NEAR(leading(e->text()), r.want, r.tolerance) << r.box.name() << " shows " << e->text().toStdString();
  }

  // The pleth chart: its last beat window inside its bounds, the last point near the plot's
  // right edge (the plot lies 2 pixels inside the chart), not a stub in the left corner.
  const instruments::CStripChart& chart = f.CStripChart1;
  const auto& w = chart.data();
  ASSERT_GT(w.cols, 10);
  for (float v : w.data) {
    EXPECT_GE(v, chart.yMin());
    EXPECT_LE(v, chart.yMax());
  }
  const double plotWidth = renderer.widget(chart)->width() - 5;
  EXPECT_NEAR(chart.xSpacing() * (w.cols - 1), plotWidth, 1.0);
  float lo = w(0, 0), hi = lo;
  for (int32_t i = 0; i < w.cols; ++i) {
    lo = std::min(lo, w(0, i));
    hi = std::max(hi, w(0, i));
  }
  EXPECT_GT(hi - lo, 0.5 * (chart.yMax() - chart.yMin())) << "the pulse fills most of the chart's height";

  const QImage window = renderer.window(f)->grab().toImage();
  ASSERT_FALSE(window.isNull());
  const std::filesystem::path out = std::filesystem::current_path() / "artefacts";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(window.save(QString::fromStdString((out / "Form4-monitoring.png").string())));
}

}  // namespace
