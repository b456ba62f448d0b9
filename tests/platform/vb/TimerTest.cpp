// The window timer on the virtual loop: ticks while its window exists, re-armed by its
// properties, stopped by the unload.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "VbTestRig.h"

namespace {

using namespace std::chrono_literals;
using vbtest::Shown;

int ticks(Shown& s) {
  int n = 0;
  for (const std::string& e : s.takeLog()) n += e == "Timer1_Timer";
  return n;
}

TEST(VbTimer, TicksEveryIntervalWhileEnabled) {
  struct Case {
    int32_t interval;
    bool enabled;
    int expected;  // ticks in 350 ms
  };
  const Case cases[] = {{100, true, 3}, {50, true, 7}, {0, true, 0}, {-5, true, 0}, {100, false, 0}};
  for (const Case& c : cases) {
    Shown s;
    s.form.Timer1.setEnabled(c.enabled);
    s.form.Timer1.setInterval(c.interval);
    s.rig.loop.advance(350ms);
    EXPECT_EQ(ticks(s), c.expected) << c.interval << " " << c.enabled;
  }
}

TEST(VbTimer, SettingIntervalOrEnabledStartsAFreshInterval) {
  Shown s;
  s.form.Timer1.setInterval(100);
  s.rig.loop.advance(80ms);
  s.form.Timer1.setInterval(100);
  s.rig.loop.advance(90ms);
  EXPECT_EQ(ticks(s), 0);
  s.rig.loop.advance(10ms);  // 100 ms after the re-arm
  EXPECT_EQ(ticks(s), 1);

  s.form.Timer1.setEnabled(false);
  s.rig.loop.advance(500ms);
  EXPECT_EQ(ticks(s), 0);
  s.form.Timer1.setEnabled(true);
  s.rig.loop.advance(99ms);
  EXPECT_EQ(ticks(s), 0);
  s.rig.loop.advance(1ms);
  EXPECT_EQ(ticks(s), 1);
}

TEST(VbTimer, RunsOnlyWhileItsWindowExists) {
  vbtest::Rig<> rig;
  vbtest::TestForm form(rig.app);
  form.Timer1.setInterval(100);
  rig.loop.advance(300ms);  // not loaded yet
  EXPECT_FALSE(form.Timer1.armed());

  form.Load();  // hidden is enough
  rig.loop.advance(200ms);
  ASSERT_TRUE(form.Unload());
  EXPECT_FALSE(form.Timer1.armed());
  rig.loop.advance(500ms);
  form.Load();
  rig.loop.advance(100ms);
  EXPECT_EQ(form.log, (std::vector<std::string>{"Timer1_Timer", "Timer1_Timer", "Timer1_Timer"}));
}

// A loop that fires a timer only when told, from wherever it is told, as a native loop may do
// when a handler yields.
class HandLoop final : public core::EventLoop {
 public:
  core::Nanos now() const override { return {}; }
  void post(std::function<void()> task) override { task(); }
  TimerId startTimer(core::Nanos, bool, std::function<void()> tick) override {
    timers_[++next_] = std::move(tick);
    return next_;
  }
  void stopTimer(TimerId id) override { timers_.erase(id); }
  void doEvents() override { fireAll(); }
  int run() override { return 0; }
  void quit(int) override {}
  void fireAll() {
    const auto copy = timers_;
    for (const auto& [id, tick] : copy) tick();
  }
  size_t count() const { return timers_.size(); }

 private:
  std::map<TimerId, std::function<void()>> timers_;
  TimerId next_ = 0;
};

TEST(VbTimer, ATickDuringItsOwnYieldingHandlerIsSkipped) {
  vbtest::Rig<HandLoop> rig;
  vbtest::TestForm form(rig.app);
  form.Show();
  form.Timer1.setInterval(1000);
  ASSERT_EQ(rig.loop.count(), 1u);
  int runs = 0;
  form.Timer1.onTimer = [&] {
    ++runs;
    rig.runtime.doEvents();
  };
  rig.loop.fireAll();
  EXPECT_EQ(runs, 1);
  rig.loop.fireAll();
  EXPECT_EQ(runs, 2);
}

}  // namespace
