/*
 * Drives an event loop whose clock moves only when told to, so timing can be checked exactly and
 * without waiting. Timers and posted tasks run inside calls such as advance, runPending, doEvents
 * and run, on the caller's stack. Handlers may start, stop or post further work, yield with a
 * nested call, or end the loop, and the tests fix the order that results. Many of them record the
 * name and virtual time of each event and compare the whole sequence.
 */
#include "platform/core/VirtualLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"

namespace {

using namespace std::chrono_literals;
using core::Nanos;
using core::VirtualLoop;

// Records "name@ms" for each event, so ordering and the clock at each event show together.
struct Log {
  // Held by reference, and note captures this object's address, so both the loop and the log have
  // to outlive the callbacks.
  VirtualLoop& loop;
  std::vector<std::string> entries;
  void add(const std::string& name) {
    entries.push_back(name + "@" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(loop.now()).count()));
  }
  std::function<void()> note(std::string name) {
    return [this, name] { add(name); };
  }
};

// B repeats every 100 ms, yet at 300 ms it still runs between A and C: a repeating timer keeps the
// place of its original start among ties. After 350 ms only B is left, next due at 400.
TEST(VirtualLoop, TimersRunInTimeOrderWithTiesInStartOrderAndTasksInBetween) {
  VirtualLoop loop;
  Log log{loop, {}};
  loop.startTimer(300ms, false, log.note("A"));
  loop.startTimer(100ms, true, log.note("B"));
  loop.startTimer(300ms, false, [&] {
    log.add("C");
    loop.post(log.note("C-task"));
  });
  loop.startTimer(200ms, false, log.note("D"));
  loop.startTimer(300ms, false, log.note("E"));
  loop.post(log.note("posted"));

  loop.advance(350ms);
  // A task posted by a tick runs before the next tick, even one due at the same moment.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"posted@0", "B@100", "B@200", "D@200", "A@300", "B@300",
                                                   "C@300", "C-task@300", "E@300"}));
  EXPECT_EQ(loop.now(), 350ms);
  EXPECT_EQ(loop.activeTimers(), 1u);
  EXPECT_EQ(loop.nextDue(), Nanos(400ms));
}

TEST(VirtualLoop, RepeatingTimerTicksAtExactMultiplesOfItsInterval) {
  VirtualLoop loop;
  // Integer division gives 723,333,333 ns, which is not a whole number of milliseconds.
  const Nanos interval(217'000'000'000LL / 300);  // one scan block
  std::vector<Nanos> at;
  loop.startTimer(interval, true, [&] {
    at.push_back(loop.now());
    // A handler that keeps the clock busy itself must not push the next tick back.
    loop.advance(3ms);
  });
  while (at.size() < 100) loop.advance(333ms);
  ASSERT_GE(at.size(), 100u);
  // Compares with a multiple of the interval rather than with the previous tick, so even a small
  // drift per tick would show. The 3 ms each handler spends must not add up to 300 ms by the last
  // one.
  for (size_t k = 0; k < 100; ++k) ASSERT_EQ(at[k], interval * int64_t(k + 1)) << "tick " << k + 1;
}

TEST(VirtualLoop, OneShotTimerTicksOnceAtItsTime) {
  VirtualLoop loop;
  Log log{loop, {}};
  const auto id = loop.startTimer(1500ms, false, log.note("once"));
  loop.advance(1499ms);
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(loop.timerActive(id));
  loop.advance(1ms);
  loop.advance(10s);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"once@1500"}));
  EXPECT_FALSE(loop.timerActive(id));
  loop.stopTimer(id);  // already gone: nothing happens
  // An id that was never handed out is ignored as well.
  loop.stopTimer(999);
}

TEST(VirtualLoop, TimerStoppedInsideATickNeverTicksAgain) {
  VirtualLoop loop;
  int own = 0, other = 0;
  // Captured by reference because each id is known only once startTimer has returned; the handlers
  // read them later, when the loop runs. The first timer ticks at 100, 200 and 300 ms and stops
  // itself there.
  core::EventLoop::TimerId self = 0, victim = 0;
  // The handler owns state; stopping itself mid-call must not destroy what it still uses.
  const std::string tag = "tick";
  self = loop.startTimer(100ms, true, [&, tag] {
    ++own;
    if (own == 3) loop.stopTimer(self);
    EXPECT_EQ(tag, "tick");
  });
  // Due at the same moment as the first stopper's tick, but started later: stopped first.
  const auto stopper = loop.startTimer(250ms, false, [&] { loop.stopTimer(victim); });
  victim = loop.startTimer(250ms, true, [&] { ++other; });
  loop.advance(2s);
  EXPECT_EQ(own, 3);
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(loop.timerActive(stopper));
  EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST(VirtualLoop, TimerStartedInsideATickCountsFromThatTick) {
  VirtualLoop loop;
  Log log{loop, {}};
  loop.startTimer(100ms, false, [&] {
    log.add("first");
    loop.startTimer(50ms, false, log.note("second"));
  });
  // The inner timer is due at 100 + 50 = 150 ms. Counting from the end of this single one-second
  // step would give 1050.
  loop.advance(1s);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"first@100", "second@150"}));
}

TEST(VirtualLoop, PostedTasksRunInOrderAndLaterPostsWaitForTheNextTurn) {
  VirtualLoop loop;
  std::vector<int> order;
  int reposts = 0;
  std::function<void()> again = [&] {
    order.push_back(0);
    // Posts itself again after its first and second run and stops at the third, which yields three
    // zeros in all.
    if (++reposts < 3) loop.post(again);
  };
  loop.post([&] { order.push_back(1); });
  loop.post(again);
  loop.post([&] { order.push_back(2); });

  // One turn takes only the tasks that were queued when it began. The two doEvents calls below
  // then run one repost each.
  loop.runPending();
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(loop.pendingTasks(), 1u);  // the repost waits for the next turn
  loop.doEvents();
  loop.doEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 0, 2, 0, 0}));
  EXPECT_EQ(loop.pendingTasks(), 0u);
  EXPECT_EQ(loop.now(), Nanos(0));  // neither moves the clock
}

TEST(VirtualLoop, NestedDoEventsRunsOthersButNeverTheSameTickTwice) {
  VirtualLoop loop;
  Log log{loop, {}};
  int ticks = 0;
  // The nested calls may run B, which is due at the same moment, but not this timer while its
  // handler is still active. B is therefore logged between A-begin and A-end.
  loop.startTimer(100ms, true, [&] {
    ++ticks;
    log.add("A-begin");
    loop.doEvents();
    loop.doEvents();
    log.add("A-end");
  });
  loop.startTimer(100ms, false, log.note("B"));
  loop.post(log.note("task"));
  loop.advance(100ms);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"task@0", "A-begin@100", "B@100", "A-end@100"}));
}

TEST(VirtualLoop, ATimerDueWhileItsHandlerYieldsWaitsUntilTheHandlerReturns) {
  VirtualLoop loop;
  int depth = 0, maxDepth = 0, ticks = 0;
  loop.startTimer(100ms, true, [&] {
    ++ticks;
    maxDepth = std::max(maxDepth, ++depth);
    if (ticks == 1) loop.advance(250ms);  // its ticks at 200 and 300 fall due meanwhile
    --depth;
  });
  // The nested advance takes the clock from 100 to 350 ms, past the target of this call. It
  // returns with one tick done, and the ticks for 200 and 300 stay owed.
  loop.advance(100ms);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(ticks, 1);
  loop.advance(0ms);  // the missed ticks run now, one after the other
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(maxDepth, 1);
}

TEST(VirtualLoop, RunMovesTheClockUntilQuitOrNothingIsLeft) {
  {
    VirtualLoop loop;
    int ticks = 0;
    loop.startTimer(1s, true, [&] {
      if (++ticks == 5) loop.quit(7);
    });
    EXPECT_EQ(loop.run(), 7);
    EXPECT_EQ(loop.now(), Nanos(5s));
    EXPECT_TRUE(loop.stopped());
    // A stopped loop runs nothing more.
    loop.advance(10s);
    EXPECT_EQ(ticks, 5);
  }
  {
    VirtualLoop loop;
    std::vector<int> done;
    loop.startTimer(2s, false, [&] { done.push_back(2); });
    loop.startTimer(1s, false, [&] {
      done.push_back(1);
      loop.post([&] { done.push_back(3); });
    });
    // With no timers or tasks left, run returns 0 by itself. The task posted at 1 s runs before
    // the clock moves on to 2 s, hence the order 1, 3, 2.
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(done, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(loop.now(), Nanos(2s));
  }
}

// The handlers call quit before they throw. run absorbs the exception and returns the exit code,
// whereas advance lets it reach the caller. The loop is stopped by then, so a second advance does
// nothing, and the other timer due at 1 s never runs.
TEST(VirtualLoop, EndOfProgramEndsRunButPassesThroughAdvance) {
  {
    VirtualLoop loop;
    loop.startTimer(1s, false, [&] {
      loop.quit(4);
      throw core::ProgramEnded{4};
    });
    EXPECT_EQ(loop.run(), 4);
  }
  {
    VirtualLoop loop;
    bool after = false;
    loop.startTimer(1s, false, [&] {
      loop.quit(2);
      throw core::ProgramEnded{2};
    });
    loop.startTimer(1s, false, [&] { after = true; });
    EXPECT_THROW(loop.advance(5s), core::ProgramEnded);
    EXPECT_NO_THROW(loop.advance(5s));
    EXPECT_FALSE(after);
  }
}

// A repeating timer with no interval would be due again at the same instant for ever, and the
// clock could not get past it. A one-shot with zero delay is fine and runs without moving the
// clock.
TEST(VirtualLoop, RejectsARepeatingTimerWithoutInterval) {
  VirtualLoop loop;
  EXPECT_THROW(loop.startTimer(0ms, true, [] {}), std::invalid_argument);
  int ran = 0;
  loop.startTimer(0ms, false, [&] { ++ran; });
  loop.runPending();
  EXPECT_EQ(ran, 1);
}

// An earlier target or a negative step is ignored without an error, so the clock stays at 5 s.
TEST(VirtualLoop, ClockNeverMovesBack) {
  VirtualLoop loop;
  loop.advanceTo(5s);
  loop.advanceTo(2s);
  loop.advance(-1s);
  EXPECT_EQ(loop.now(), Nanos(5s));
}

}  // namespace
