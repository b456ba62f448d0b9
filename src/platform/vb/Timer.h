#pragma once
// The window timer. While its window exists, it is enabled and its interval is above 0, it
// ticks every interval through the runtime's loop and runs Timer. Setting the interval or the
// enabled state starts a fresh interval; unloading the window stops it, loading it again
// starts it again. A tick that falls due while its own Timer handling is still running (the
// handling yielded) is skipped, so the handling is never entered twice.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/EventLoop.h"
#include "platform/vb/Control.h"

namespace vb {

class Timer : public Control {
 public:
  // Enabled at creation, as a timer dropped on a form; the interval starts at 0 (never ticks).
  Timer(Form& form, std::string name, int16_t index = -1);
  ~Timer() override;

  int32_t interval() const { return interval_; }  // ms
  void setInterval(int32_t ms);
  // enabled()/setEnabled() come from Control.
  bool armed() const { return armed_; }

  bool rendered() const override { return false; }

  std::function<void()> onTimer;

 protected:
  void enabledChanged() override { rearm(); }
  void formLoaded() override { rearm(); }
  void formUnloaded() override { disarm(); }

 private:
  void rearm();
  void disarm();
  void tick();

  int32_t interval_ = 0;
  core::EventLoop::TimerId timer_ = 0;
  bool armed_ = false;
  bool inTick_ = false;
};

}  // namespace vb
