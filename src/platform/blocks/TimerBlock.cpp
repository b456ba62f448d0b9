/*
 * Keeps at most one loop timer in step with interval_ and enabled_. Changes to either go through
 * rearm(), which stops the old timer before it starts another.
 */
#include "platform/blocks/TimerBlock.h"

#include <chrono>

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace blocks {

namespace {
core::EventLoop& loopOf(const vb::Control& c) { return c.form().app().runtime().loop(); }
}  // namespace

// The timer's callback holds this, so it must not outlive the block.
TimerBlock::~TimerBlock() { disarm(); }

void TimerBlock::setInterval(int32_t ms) {
  interval_ = ms;
  rearm();
}

void TimerBlock::setEnabled(bool e) {
  // Enabling a running timer again must not restart its interval.
  if (enabled_ == e) return;
  enabled_ = e;
  rearm();
}

void TimerBlock::setReset(bool r) {
  if (!r) return;
  loopIndex_ = 0;
  rearm();
}

bool TimerBlock::deliver(std::string_view member, const core::Value& value) {
  if (member != "TimerEnabled") return false;
  setEnabled(core::asBool(value));
  return true;
}

void TimerBlock::disarm() {
  if (!armed_) return;
  loopOf(*this).stopTimer(timer_);
  armed_ = false;
}

void TimerBlock::rearm() {
  disarm();
  if (!enabled_ || interval_ <= 0) return;
  timer_ = loopOf(*this).startTimer(std::chrono::milliseconds(interval_), true, [this] { tick(); });
  armed_ = true;
}

void TimerBlock::tick() {
  // Counted before the raise, so the first tick sends 1.
  ++loopIndex_;
  raise("StatusReady", core::Value(loopIndex_));
}

}  // namespace blocks
