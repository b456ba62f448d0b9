// Every window of the system renders: a top-level window per form, a widget for every control
// that is drawn, and each paints.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>

#include "platform/qt/Renderer.h"
#include "platform/vb/Form.h"
#include "support/Harness.h"

namespace {

using namespace std::chrono_literals;

TEST(QtSystemWindows, EveryWindowRenders) {
  vantrel::test::HarnessOptions options;
  options.start = false;
  vantrel::test::Harness h(options);
  qtui::Renderer renderer(h.sys, 0ms);
  ASSERT_FALSE(h.sys.forms().empty());
  for (vb::Form* f : h.sys.forms()) {
    qtui::FormWindow* w = renderer.window(*f);
    ASSERT_NE(w, nullptr) << f->name();
    for (vb::Control* c : f->controls())
      EXPECT_EQ(renderer.widget(*c) != nullptr, c->rendered()) << f->name() << "." << c->key();
    w->sync();
    for (const auto& a : w->adapters()) a->refresh();
    EXPECT_EQ(w->windowTitle().toStdString(), f->caption()) << f->name();
    EXPECT_FALSE(w->grab().toImage().isNull()) << f->name();
  }
}

}  // namespace
