#pragma once
// The event loop every handler runs from. Two implementations: the Qt loop in real time
// (platform/qt) and VirtualLoop, whose clock moves only when told.
#include <chrono>
#include <cstdint>
#include <functional>

namespace core {

using Nanos = std::chrono::nanoseconds;

class EventLoop {
 public:
  using TimerId = uint64_t;
  virtual ~EventLoop() = default;

  // Time since the loop was made.
  virtual Nanos now() const = 0;
  // Runs `task` on a later turn of the loop, after what is already pending.
  virtual void post(std::function<void()> task) = 0;
  // First tick one interval from now; a repeating timer ticks every interval after that.
  virtual TimerId startTimer(Nanos interval, bool repeat, std::function<void()> tick) = 0;
  // Stopping an unknown or already stopped timer does nothing.
  virtual void stopTimer(TimerId id) = 0;
  // Runs what is due at this moment (posted tasks, timers whose time has come), then returns.
  // May be called from inside a handler: that is how a long handler yields.
  virtual void doEvents() = 0;
  // Runs until quit() and returns its code.
  virtual int run() = 0;
  virtual void quit(int code) = 0;
};

}  // namespace core
