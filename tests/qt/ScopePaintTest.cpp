// A scope's picture on the offscreen platform: crisp traces with a flag run at the top over its
// points only, the cursor, a backdrop that follows the model's colours, caption and size, and
// one paint for any number of changes between two turns of the event loop.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "QtTestRig.h"
#include "platform/instruments/CScope.h"
#include "platform/qt/Renderer.h"
#include "platform/vb/Form.h"

namespace {

using namespace std::chrono_literals;

class OneScope : public vb::Form {
 public:
  explicit OneScope(vb::Application& app) : vb::Form(app, "Form1", "One scope", true) {
    setSize(3000, 3000);
    // 105 by 100 pixels, no caption: the plot area spans columns 2 to 102 and rows 2 to 97,
    // so point i of 101 lies on column 2 + i and value v on row 2 + (10 - v) * 9.5.
    CScope1.setGeometry(150, 150, 1575, 1500);
    CScope1.setYMin(0);
    CScope1.setYMax(10);
  }
  instruments::CScope CScope1{*this, "CScope1"};
};

struct Shown : qttest::QtRig {
  OneScope form{app};
  qtui::Renderer renderer{app, 0ms};
  Shown() {
    form.Show();
    qttest::settle();
  }
  QImage grab() {
    qttest::settle();
    return renderer.widget(form.CScope1)->grab().toImage();
  }
};

const QColor kRed(255, 0, 0), kWhite(255, 255, 255);

bool dark(QColor c) { return std::max({c.red(), c.green(), c.blue()}) < 100; }

TEST(QtScopePaint, TracesAreCrispAndAFlagRunLiesAtTheTopOverItsPointsOnly) {
  Shown s;
  instruments::CScope& scope = s.form.CScope1;
  scope.setTraceColor(0, vb::colors::Red);
  scope.setTraceColor(1, vb::colors::White);
  scope.setCursor(0, 80.0f);  // column 82
  // A value held at 6 (row 40), and a flag raised over points 30 to 60 (columns 32 to 62).
  core::Matrix<float> d(2, 101, 0.0f);
  for (int32_t i = 0; i < 101; ++i) {
    d(0, i) = 6.0f;
    d(1, i) = i >= 30 && i <= 60 ? 10.0f : 0.0f;
  }
  scope.setData(d);
  const QImage img = s.grab();

  // Unsmoothed: inside the plot area every pixel is a trace's colour itself or the dark
  // ground with its grid, none a blend of a line's edge.
  for (int y = 2; y <= 97; ++y)
    for (int x = 2; x <= 102; ++x) {
      const QColor c = img.pixelColor(x, y);
      ASSERT_TRUE(c == kRed || c == kWhite || dark(c)) << x << "," << y << ": " << c.name().toStdString();
    }
  // The value's row, and nothing of it a row off.
  for (int x : {10, 50, 90}) {
    EXPECT_EQ(img.pixelColor(x, 40), kRed) << x;
    EXPECT_TRUE(dark(img.pixelColor(x, 38)) && dark(img.pixelColor(x, 42))) << x;
  }
  // The flag's top row from its first point to its last, and not beyond.
  for (int x = 32; x <= 62; ++x) EXPECT_EQ(img.pixelColor(x, 2), kWhite) << x;
  for (int x : {5, 20, 29, 66, 75, 79, 90, 100}) EXPECT_TRUE(dark(img.pixelColor(x, 2))) << x;
  // Its edges go down between the last point at rest and the first raised one.
  for (int x0 : {31, 62}) {
    const int row = 70;
    EXPECT_TRUE(img.pixelColor(x0, row) == kWhite || img.pixelColor(x0 + 1, row) == kWhite) << x0;
  }
  // The cursor: a dashed white line down its column.
  int lit = 0, unlit = 0;
  for (int y = 3; y <= 96; ++y) (img.pixelColor(82, y) == kWhite ? lit : unlit) += 1;
  EXPECT_GT(lit, 30);
  EXPECT_GT(unlit, 10);
}

TEST(QtScopePaint, TheBackdropFollowsTheModel) {
  Shown s;
  instruments::CScope& scope = s.form.CScope1;
  scope.setData(std::vector<float>{1.0f, 1.0f});
  ASSERT_EQ(s.grab().pixelColor(50, 70), QColor(0, 0, 0));
  const struct {
    const char* change;
    std::function<void()> apply;
    int x, y;
    QColor want;
  } steps[] = {
      {"plot area colour", [&] { scope.setPlotAreaColor(vb::colors::Blue); }, 50, 70, QColor(0, 0, 255)},
      {"back colour", [&] { scope.setBackColor(vb::colors::Green); }, 1, 50, QColor(0, 255, 0)},
      // The caption takes a band over the plot area: its left end shows the back colour.
      {"caption", [&] { scope.setCaption("Heart Rate"); }, 3, 4, QColor(0, 255, 0)},
      {"wider", [&] { scope.setGeometry(150, 150, 2100, 1500); }, 130, 70, QColor(0, 0, 255)},
      {"plot area colour again", [&] { scope.setPlotAreaColor(vb::colors::Black); }, 130, 70, QColor(0, 0, 0)},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.change);
    st.apply();
    const QImage img = s.grab();
    ASSERT_GT(img.width(), st.x);
    EXPECT_EQ(img.pixelColor(st.x, st.y), st.want);
  }
}

// Counts the paints of the widget it watches.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

TEST(QtScopePaint, ManyChangesBetweenTwoTurnsPaintTheScopeOnce) {
  Shown s;
  instruments::CScope& scope = s.form.CScope1;
  PaintCounter counter;
  s.renderer.widget(scope)->installEventFilter(&counter);
  for (int round = 0; round < 2; ++round) {
    counter.paints = 0;
    for (int k = 0; k < 50; ++k) {
      scope.setData(std::vector<float>{float(k % 10), float(round)});
      scope.setYMax(10 + k % 2);
    }
    qttest::settle();
    qttest::settle();
    EXPECT_EQ(counter.paints, 1) << "round " << round;
  }
}

}  // namespace
