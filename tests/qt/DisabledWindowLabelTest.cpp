// A label the design hides by drawing it in its window's colour stays hidden while the window
// is disabled: "Motion Sensitivity" of an anesthetized subject's monitoring window under the
// alarm window, as the operator sees it on the screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "monitor/Form4.h"
#include "platform/qt/Renderer.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace {

using namespace std::chrono_literals;

// The largest difference of a colour channel that the eye does not see (text drawn in the
// colour of its ground still differs by a unit or two where its edges are blended).
constexpr int kSeen = 12;

int distance(const QColor& a, const QColor& b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Pixels of the label's place in its window that stand out from the window's colour there.
int drawnPixels(const qtui::Renderer& renderer, const vantrel::Form4& f) {
  QWidget* window = renderer.window(f);
  QWidget* label = renderer.widget(f.Label4);
  const QImage img = window->grab().toImage();
  const QRect r = label->geometry();
  const QColor ground = img.pixelColor(r.left() - 2, r.top() + r.height() / 2);  // beside it
  int drawn = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) drawn += distance(img.pixelColor(x, y), ground) > kSeen;
  return drawn;
}

TEST(QtDisabledWindow, AHiddenLabelStaysHiddenAndAShownOneKeepsItsColour) {
  for (bool awake : {false, true}) {
    SCOPED_TRACE(awake ? "awake" : "anesthetized");
    vantrel::test::Harness h;
    qtui::Renderer renderer(h.sys, 0ms);
    vantrel::test::chooseMode(h, awake);
    vantrel::Form4& f = h.sys.Form4;
    f.Show();
    renderer.flush();
    QCoreApplication::processEvents();
    const int enabled = drawnPixels(renderer, f);

    h.press(f.Command3);  // "Set Alarms": the alarm window disables the monitoring window
    ASSERT_FALSE(f.enabled());
    renderer.flush();
    QCoreApplication::processEvents();
    const int disabled = drawnPixels(renderer, f);
    // Whatever the style's disabled colours: the label's are its own, the window's ground too.
    const QPalette& label = renderer.widget(f.Label4)->palette();
    EXPECT_EQ(label.color(QPalette::Disabled, QPalette::WindowText), label.color(QPalette::Active, QPalette::WindowText));
    const QPalette& window = renderer.window(f)->palette();
    EXPECT_EQ(window.color(QPalette::Disabled, QPalette::Window), window.color(QPalette::Active, QPalette::Window));
    if (awake) {
      EXPECT_GT(enabled, 20) << "the caption is drawn";
      EXPECT_EQ(disabled, enabled) << "drawn alike in the disabled window";
    } else {
      EXPECT_EQ(enabled, 0);
      EXPECT_EQ(disabled, 0);
    }
  }
}

}  // namespace
