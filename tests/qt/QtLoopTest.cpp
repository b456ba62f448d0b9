// The real-time loop: posted tasks, timers on their schedule, and the end of the program
// reaching the loop without crossing Qt's dispatch.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/qt/QtLoop.h"

namespace {

using namespace std::chrono_literals;
using qtui::QtLoop;

TEST(QtLoop, PostedTasksRunInOrderOnTheNextTurn) {
  QtLoop loop;
  std::string ran;
  loop.post([&] { ran += "a"; });
  loop.post([&] { ran += "b"; });
  EXPECT_EQ(ran, "");  // never inside post
  loop.doEvents();
  EXPECT_EQ(ran, "ab");
}

TEST(QtLoop, OneShotTimersFireOnceAndStoppedOnesNever) {
  QtLoop loop;
  int kept = 0, stopped = 0;
  const auto keptId = loop.startTimer(0ns, false, [&] { ++kept; });
  const auto stoppedId = loop.startTimer(0ns, false, [&] { ++stopped; });
  loop.stopTimer(stoppedId);
  loop.stopTimer(12345);  // unknown: nothing
  loop.doEvents();
  loop.doEvents();
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(stopped, 0);
  EXPECT_FALSE(loop.timerActive(keptId));
  EXPECT_THROW(loop.startTimer(0ns, true, [] {}), std::invalid_argument);
}

TEST(QtLoop, ARepeatingTimerKeepsToItsScheduleAndIsNeverReentered) {
  QtLoop loop;
  constexpr auto interval = 3ms;
  std::vector<core::Nanos> ticks;
  int depth = 0, deepest = 0;
  const core::Nanos start = loop.now();
  loop.startTimer(interval, true, [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    ticks.push_back(loop.now() - start);
    if (ticks.size() == 2) {
      // A handler that outlasts its interval and yields: its own next tick must wait.
      std::this_thread::sleep_for(2 * interval);
      loop.doEvents();
    }
    if (ticks.size() == 6) loop.quit(0);
    --depth;
  });
  EXPECT_EQ(loop.run(), 0);
  ASSERT_EQ(ticks.size(), 6u);
  EXPECT_EQ(deepest, 1);
  // Tick k falls due at k intervals from the start; no tick comes early, however late the one
  // before it ran.
  for (size_t k = 0; k < ticks.size(); ++k) EXPECT_GE(ticks[k], interval * int(k + 1)) << "tick " << k;
}

TEST(QtLoop, TheEndOfTheProgramInAHandlerEndsRunWithItsCode) {
  QtLoop loop;
  loop.startTimer(1ms, false, [] { throw core::ProgramEnded{7}; });
  int after = 0;
  loop.startTimer(50ms, false, [&] { ++after; });
  EXPECT_EQ(loop.run(), 7);
  EXPECT_TRUE(loop.stopped());
  EXPECT_EQ(after, 0);
  // An ended loop runs nothing any more.
  EXPECT_EQ(loop.run(), 7);
}

TEST(QtLoop, QuitBeforeRunReturnsAtOnce) {
  QtLoop loop;
  loop.quit(3);
  EXPECT_EQ(loop.run(), 3);
}

TEST(QtLoop, AHandlerThatYieldedUnwindsWhenTheProgramEndedMeanwhile) {
  QtLoop loop;
  loop.post([] { throw core::ProgramEnded{5}; });
  bool wentOn = false;
  loop.guard([&] {
    loop.doEvents();  // the posted task ends the program here
    wentOn = true;
  });
  EXPECT_FALSE(wentOn);
  EXPECT_TRUE(loop.stopped());
  EXPECT_EQ(loop.exitCode(), 5);
  EXPECT_THROW(loop.doEvents(), core::ProgramEnded);
}

TEST(QtLoop, AFailingHandlerIsReportedAndEndsTheLoop) {
  QtLoop loop;
  std::vector<std::string> reported;
  loop.setErrorHandler([&](std::string_view what) { reported.emplace_back(what); });
  loop.post([] { throw std::runtime_error("bad block"); });
  EXPECT_EQ(loop.run(), 1);
  EXPECT_EQ(reported, std::vector<std::string>{"bad block"});
}

}  // namespace

namespace {

// A redraw's thousands of yields: those close behind one that processed return at once, yet a
// task posted meanwhile runs at the first yield after the spacing, and the end of the program
// still unwinds a throttled yield.
TEST(QtLoop, YieldsCloseTogetherSkipQtButNothingIsLost) {
  QtLoop loop;
  int ran = 0;
  const core::Nanos start = loop.now();
  loop.doEvents();
  loop.post([&] { ++ran; });
  while (ran == 0 && loop.now() - start < 1s) loop.doEvents();
  EXPECT_EQ(ran, 1);
  EXPECT_GE(loop.now() - start, QtLoop::kYieldSpacing);
  loop.quit(4);
  EXPECT_THROW(loop.doEvents(), core::ProgramEnded);
}

}  // namespace
