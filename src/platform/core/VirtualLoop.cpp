#include "platform/core/VirtualLoop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Runtime.h"

namespace core {

void VirtualLoop::post(std::function<void()> task) {
  if (!task) return;
  tasks_.push_back(Task{nextTaskSeq_++, std::move(task)});
}

EventLoop::TimerId VirtualLoop::startTimer(Nanos interval, bool repeat, std::function<void()> tick) {
  if (repeat && interval <= Nanos::zero())
    throw std::invalid_argument("a repeating timer needs an interval above 0");
  const TimerId id = nextTimerId_++;
  const Nanos due = now_ + std::max(interval, Nanos::zero());
  timers_.emplace(id, Timer{interval, repeat, due, false, std::make_shared<std::function<void()>>(std::move(tick))});
  earliestDue_ = std::min(earliestDue_, due);
  return id;
}

void VirtualLoop::stopTimer(TimerId id) { timers_.erase(id); }

void VirtualLoop::quit(int code) {
  stopped_ = true;
  exitCode_ = code;
}

std::optional<Nanos> VirtualLoop::nextDue() const {
  std::optional<Nanos> best;
  for (const auto& [id, t] : timers_)
    if (!best || t.due < *best) best = t.due;
  return best;
}

void VirtualLoop::runTasksBefore(uint64_t seqLimit) {
  // Pop before running: a nested doEvents inside the task must not see it again.
  while (!stopped_ && !tasks_.empty() && tasks_.front().seq < seqLimit) {
    std::function<void()> fn = std::move(tasks_.front().fn);
    tasks_.pop_front();
    fn();
  }
}

VirtualLoop::Timers::iterator VirtualLoop::nextToFire(Nanos dueLimit, TimerId idLimit) {
  auto best = timers_.end();
  // The map is ordered by id, which is the start order, so a strict "<" keeps ties in it.
  for (auto it = timers_.begin(); it != timers_.end() && it->first < idLimit; ++it) {
    const Timer& t = it->second;
    if (t.busy || t.due > dueLimit) continue;
    if (best == timers_.end() || t.due < best->second.due) best = it;
  }
  return best;
}

void VirtualLoop::fire(Timers::iterator it) {
  const TimerId id = it->first;
  Timer& t = it->second;
  now_ = std::max(now_, t.due);
  const std::shared_ptr<std::function<void()>> tick = t.tick;
  if (!t.repeat) {
    timers_.erase(it);
    if (*tick) (*tick)();
    return;
  }
  // Book the next tick from the due time, not from now, so a repeating timer never drifts.
  t.due += t.interval;
  t.busy = true;
  struct Release {
    Timers& timers;
    TimerId id;
    ~Release() {
      if (auto f = timers.find(id); f != timers.end()) f->second.busy = false;
    }
  } release{timers_, id};
  if (*tick) (*tick)();
}

void VirtualLoop::runUntil(Nanos target) {
  while (!stopped_) {
    if (!tasks_.empty()) {
      runTasksBefore(nextTaskSeq_);
      continue;
    }
    auto it = nextToFire(target, nextTimerId_);
    if (it == timers_.end()) break;
    fire(it);
  }
  if (!stopped_) now_ = std::max(now_, target);
}

void VirtualLoop::advance(Nanos d) { runUntil(now_ + std::max(d, Nanos::zero())); }

void VirtualLoop::advanceTo(Nanos t) { runUntil(std::max(now_, t)); }

void VirtualLoop::runPending() {
  if (tasks_.empty() && now_ < earliestDue_) return;
  const uint64_t seqLimit = nextTaskSeq_;
  const TimerId idLimit = nextTimerId_;
  runTasksBefore(seqLimit);
  while (!stopped_) {
    auto it = nextToFire(now_, idLimit);
    if (it == timers_.end()) break;
    fire(it);
  }
  // Nothing more runs now; until the clock reaches the next due time, nothing will.
  earliestDue_ = nextDue().value_or(Nanos::max());
}

int VirtualLoop::run() {
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth{runDepth_};
  const bool outermost = runDepth_ == 1;
  try {
    while (!stopped_) {
      runUntil(now_);
      if (stopped_) break;
      // Nothing is due now: jump to the next timer that can run.
      std::optional<Nanos> next;
      for (const auto& [id, t] : timers_)
        if (!t.busy && (!next || t.due < *next)) next = t.due;
      if (!next) return 0;
      now_ = std::max(now_, *next);
    }
  } catch (const ProgramEnded& e) {
    if (!outermost) throw;
    stopped_ = true;
    exitCode_ = e.code;
  }
  return exitCode_;
}

}  // namespace core
