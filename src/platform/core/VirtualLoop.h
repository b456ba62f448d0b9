#pragma once
// An event loop whose clock moves only when told: tests and headless runs play minutes of
// acquisition in milliseconds, and the same input always gives the same order of events.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/EventLoop.h"

namespace core {

class VirtualLoop final : public EventLoop {
 public:
  VirtualLoop() = default;
  VirtualLoop(const VirtualLoop&) = delete;
  VirtualLoop& operator=(const VirtualLoop&) = delete;

  Nanos now() const override { return now_; }
  void post(std::function<void()> task) override;
  // A repeating timer needs an interval above 0 (std::invalid_argument otherwise); a one-shot
  // timer of 0 runs on the next turn. Equal due times run in the order the timers were started.
  TimerId startTimer(Nanos interval, bool repeat, std::function<void()> tick) override;
  void stopTimer(TimerId id) override;
  // Same as runPending(); the check for nothing to do sits here, where a caller's yields (a
  // chart load yields four times a point) reach it without a further call.
  void doEvents() override {
    if (tasks_.empty() && now_ < earliestDue_) return;
    runPending();
  }
  // Headless run: runs what is due, moving the clock to the next timer whenever nothing is due
  // now, until quit() (returns its code) or until nothing is left at all (returns 0). A
  // core::ProgramEnded reaching the outermost run() ends it with the program's code; anywhere
  // else (advance, runPending, doEvents, a nested run) it passes through, so every handler
  // above it unwinds.
  int run() override;
  // Stops the loop for good: run() returns and no entry point runs anything any more (the
  // program has ended). What is still pending stays recorded.
  void quit(int code) override;

  // Moves the clock forward by `d` (or to `t`), running on the way every timer that falls due,
  // in time order, each with the clock at its due time, and every posted task. The clock never
  // moves back: a time in the past only runs what is due now.
  void advance(Nanos d);
  void advanceTo(Nanos t);
  // Runs the tasks posted before the call and the timers due now that were started before the
  // call, without moving the clock. Safe from inside a handler: a repeating timer's next tick is
  // booked before its handler runs, so a nested call never repeats the same tick, and a timer
  // never ticks again while its own handler is still running.
  void runPending();

  bool stopped() const { return stopped_; }
  int exitCode() const { return exitCode_; }
  size_t pendingTasks() const { return tasks_.size(); }
  size_t activeTimers() const { return timers_.size(); }
  bool timerActive(TimerId id) const { return timers_.count(id) != 0; }
  // The earliest due time of an active timer, if any.
  std::optional<Nanos> nextDue() const;

 private:
  struct Task {
    uint64_t seq;
    std::function<void()> fn;
  };
  struct Timer {
    Nanos interval;
    bool repeat;
    Nanos due;
    bool busy = false;
    std::shared_ptr<std::function<void()>> tick;  // kept alive while its handler runs
  };
  using Timers = std::map<TimerId, Timer>;

  void runTasksBefore(uint64_t seqLimit);
  // The timer to run next: not busy, started before `idLimit`, due by `dueLimit`; earliest due
  // first and, among equals, first started.
  Timers::iterator nextToFire(Nanos dueLimit, TimerId idLimit);
  void fire(Timers::iterator it);
  void runUntil(Nanos target);

  Nanos now_{0};
  std::deque<Task> tasks_;
  uint64_t nextTaskSeq_ = 1;
  Timers timers_;
  // No timer is due before this: a timer's due time only moves on once booked, so the bound
  // holds until one is started. It lets a yield with nothing to run skip the timer scan (the
  // hub yields thousands of times a block).
  Nanos earliestDue_{0};
  TimerId nextTimerId_ = 1;
  int runDepth_ = 0;  // active run() calls: only the outermost absorbs the end of the program
  bool stopped_ = false;
  int exitCode_ = 0;
};

}  // namespace core
