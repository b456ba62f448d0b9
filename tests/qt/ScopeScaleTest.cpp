// A scope large enough shows the bounds of its visible range, so the operator sees what a zoom
// or a range step did; a small scope keeps its whole area for the traces.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <chrono>
#include <cstdlib>

#include "QtTestRig.h"
#include "platform/instruments/CScope.h"
#include "platform/qt/Renderer.h"
#include "platform/vb/Form.h"

namespace {

using namespace std::chrono_literals;

class TwoScopes : public vb::Form {
 public:
  explicit TwoScopes(vb::Application& app) : vb::Form(app, "Form1", "Two scopes", true) {
    setSize(9000, 6000);
    Large.setGeometry(150, 150, 6000, 2400);  // 400 by 160 pixels, as on the monitoring window
    Small.setGeometry(150, 3000, 1575, 1500);  // 105 by 100 pixels
    for (instruments::CScope* s : {&Large, &Small}) {
      s->setYMin(300);
      s->setYMax(700);
    }
  }
  instruments::CScope Large{*this, "Large"};
  instruments::CScope Small{*this, "Small"};
};

struct Shown : qttest::QtRig {
  TwoScopes form{app};
  qtui::Renderer renderer{app, 0ms};
  Shown() { form.Show(); }
  QImage grab(const instruments::CScope& s) {
    qttest::settle();
    return renderer.widget(s)->grab().toImage();
  }
};

// The scale's text is light grey on the black area: count its pixels in a corner strip, right
// of the column where the white cursor rests at position 0.
int scalePixels(const QImage& img, bool top) {
  const int h = 20, y0 = top ? 2 : img.height() - 2 - h;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = 4; x < 60; ++x)
      if (const QColor c = img.pixelColor(x, y);
          c.red() > 100 && c.red() < 230 && std::abs(c.red() - c.green()) < 8 && std::abs(c.red() - c.blue()) < 8)
        ++n;
  return n;
}

QImage corner(const QImage& img, bool top) { return img.copy(2, top ? 2 : img.height() - 22, 58, 20); }

TEST(QtScopeScale, ALargeScopeShowsTheBoundsOfItsRangeAndFollowsThem) {
  Shown s;
  const QImage at700 = s.grab(s.form.Large);
  EXPECT_GT(scalePixels(at700, true), 10);
  EXPECT_GT(scalePixels(at700, false), 10);

  s.form.Large.setYMax(500);  // "2 X" on the heart-rate scope
  const QImage at500 = s.grab(s.form.Large);
  EXPECT_NE(corner(at500, true), corner(at700, true));
  EXPECT_EQ(corner(at500, false), corner(at700, false));  // the lower bound stays 300

  s.form.Large.setYMax(700);
  EXPECT_EQ(corner(s.grab(s.form.Large), true), corner(at700, true));
}

TEST(QtScopeScale, ASmallScopeDrawsNoScale) {
  Shown s;
  const QImage img = s.grab(s.form.Small);
  EXPECT_EQ(scalePixels(img, true), 0);
  EXPECT_EQ(scalePixels(img, false), 0);
}

}  // namespace
