#pragma once
// The dataflow timer: while enabled it ticks every interval through the runtime's loop and
// raises StatusReady with LoopIndex, the number of ticks since it was last reset (1 at the
// first tick). Not the window timer vb::Timer.
#include <cstdint>

#include "platform/blocks/Block.h"
#include "platform/core/EventLoop.h"

namespace blocks {

class TimerBlock : public Block {
 public:
  TimerBlock(vb::Form& form, std::string name, int16_t index = -1)
      : Block(form, "TimerBlock", std::move(name), index) {}
  ~TimerBlock() override;

  int32_t interval() const { return interval_; }  // ms; 0 or less never ticks
  // Takes effect from now: a running timer starts a fresh interval.
  void setInterval(int32_t ms);
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  // true sets the count back to 0 and, when enabled, starts a fresh interval; enabled unchanged.
  void setReset(bool r);
  int32_t loopIndex() const { return loopIndex_; }

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "TimerEnabled"; }
  bool hasEvent(std::string_view event) const override { return event == "StatusReady"; }

 private:
  void rearm();
  void disarm();
  void tick();

  int32_t interval_ = 1000;
  bool enabled_ = false;
  int32_t loopIndex_ = 0;
  core::EventLoop::TimerId timer_ = 0;
  bool armed_ = false;
};

}  // namespace blocks
