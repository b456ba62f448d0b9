/*
 * Arms and disarms a repeating timer on the runtime's loop as the interval, enabled state and form
 * change. rearm() stops the old timer before starting another, so at most one runs.
 */
#include "platform/vb/Timer.h"

#include <chrono>

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace vb {

Timer::Timer(Form& form, std::string name, int16_t index) : Control(form, "Timer", std::move(name), index) {
  rearm();
}

// The loop's callback holds this, so it must be stopped before the object goes.
Timer::~Timer() { disarm(); }

void Timer::setInterval(int32_t ms) {
  interval_ = ms;
  rearm();
}

void Timer::disarm() {
  if (!armed_) return;
  form().app().runtime().loop().stopTimer(timer_);
  armed_ = false;
}

void Timer::rearm() {
  disarm();
  if (!enabled() || interval_ <= 0 || !form().exists()) return;
  timer_ = form().app().runtime().loop().startTimer(std::chrono::milliseconds(interval_), true, [this] { tick(); });
  armed_ = true;
}

void Timer::tick() {
  if (inTick_) return;
  inTick_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{inTick_};
  fire(onTimer);
}

}  // namespace vb
