// The monitoring window rendered with a minute of results in its trend history (filled here
// as the result steps would fill it): each scope's trace lies inside its range, the readouts
// show their values, and the picture is kept under the build folder for a look.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "monitor/Form4.h"
#include "platform/qt/Renderer.h"
#include "support/Harness.h"

namespace {

using namespace std::chrono_literals;

// A pixel of the trace colour `c` (pure red or pure blue), allowing for the smoothing of the
// line's edges over the black plot area.
bool ofTrace(QColor px, QColor c) {
  auto near = [](int got, int want) { return want > 0 ? got > 100 : got < 60; };
  return near(px.red(), c.red()) && near(px.green(), c.green()) && near(px.blue(), c.blue());
}

// Rows of the picture holding a pixel of the trace colour `c` between the fractions x0 and x1 of its
// width; -1, -1 when none.
std::pair<int, int> rowsOf(const QImage& img, QColor c, double x0, double x1) {
  int first = -1, last = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = int(x0 * img.width()); x < int(x1 * img.width()); ++x)
      if (ofTrace(img.pixelColor(x, y), c)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

TEST(QtTrendScopes, MonitoringWindowShowsAMinuteOfTrends) {
  vantrel::test::Harness h(vantrel::test::simulatedBoards());
  ASSERT_FALSE(h.ended());
  vantrel::System& s = h.sys;
  vantrel::Form4& f = s.Form4;
  qtui::Renderer renderer(s, 0ms);
  h.act([&] { f.Show(); });

  // A minute of a steady subject, about 80 result steps, at the newest end of the history.
  const float hr = 450, spo2 = 97, pd = 20, bd = 5, br = 100;
  vantrel::TrendHistory& th = s.Globals.TrendHistory;
  for (size_t i = 920; i < 1000; ++i) {
    const float wobble = float(std::sin(double(i)));
    th.HistHeartRate[i] = hr + 5 * wobble;
    th.HistSpO2[i] = spo2 + 0.5f * wobble;
    th.HistPulseDist[i] = pd + wobble;
    th.HistBreathDist[i] = bd;
    th.HistBreathRate[i] = br + 3 * wobble;
  }
  f.CScope1.setYMin(0);
  f.CScope1.setYMax(200);
  f.Check11.setValue(vb::CheckBox::Unchecked);
  h.act([&] { f.LoadData(); });
  // The readouts as the result step writes them.
  f.Text7.setText("450 bpm");
  f.Text8.setText("97.0 %");
  f.Text6.setText("20.0 um");
  f.Text9.setText("100 brpm");
  renderer.flush();
  QCoreApplication::processEvents();

  const struct {
    instruments::CScope& scope;
    QColor trace;
    double value;
  } scopes[] = {{f.CScope1, QColor(255, 0, 0), pd}, {f.CScope2, QColor(255, 0, 0), hr},
                {f.CScope3, QColor(255, 0, 0), spo2}, {f.CScope4, QColor(0, 0, 255), br}};
  for (const auto& sc : scopes) {
    SCOPED_TRACE(sc.scope.name());
    for (int32_t i = 920; i < 1000; ++i) {
      ASSERT_GE(sc.scope.data()(0, i), sc.scope.yMin());
      ASSERT_LE(sc.scope.data()(0, i), sc.scope.yMax());
    }
    QWidget* w = renderer.widget(sc.scope);
    ASSERT_NE(w, nullptr);
    const QImage img = w->grab().toImage();
    // The minute's points are drawn at the right, from point 920 of 1000 on.
    const auto [top, bottom] = rowsOf(img, sc.trace, 0.94, 0.98);
    ASSERT_GE(top, 0) << "no trace drawn";
    // The trace's rows sit where its value lies in the range (the plot area fills most of
    // the widget under the caption), not at an edge.
    const double fromTop = (sc.scope.yMax() - sc.value) / (sc.scope.yMax() - sc.scope.yMin());
    const double mid = 0.5 * (top + bottom) / img.height();
    EXPECT_NEAR(mid, fromTop, 0.2) << "rows " << top << " to " << bottom << " of " << img.height();
  }
  const struct {
    vb::TextBox& box;
    const char* text;
  } readouts[] = {{f.Text7, "450 bpm"}, {f.Text8, "97.0 %"}, {f.Text6, "20.0 um"}, {f.Text9, "100 brpm"}};
  for (const auto& r : readouts) {
    auto* e = qobject_cast<QLineEdit*>(renderer.widget(r.box));
    ASSERT_NE(e, nullptr) << r.box.name();
    EXPECT_EQ(e->text().toStdString(), r.text);
  }

  const QImage window = renderer.window(f)->grab().toImage();
  ASSERT_FALSE(window.isNull());
  const std::filesystem::path out = std::filesystem::current_path() / "artefacts";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(window.save(QString::fromStdString((out / "Form4-trends.png").string())));
}

}  // namespace
