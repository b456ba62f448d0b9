#include "platform/daq/AnalogInScan.h"

#include <cmath>

namespace daq {

AnalogInScan::~AnalogInScan() {
  if (running_) loop().stopTimer(timer_);
}

core::Nanos AnalogInScan::blockInterval() const {
  if (rate_ <= 0 || samplesPerBlock_ <= 0) return core::Nanos(0);
  return core::Nanos(std::llround(double(samplesPerBlock_) * 1e9 / double(rate_)));
}

void AnalogInScan::start() {
  if (running_) return;
  Board* b = board();
  if (!b || !b->canScan() || blockInterval() <= core::Nanos(0)) return;
  b->startScan(double(rate_), samplesPerBlock_, now());
  running_ = true;
  paused_ = false;
  rateAnnounced_ = false;
  overrun_ = false;
  endedByItself_ = false;
  emptyTicks_ = 0;
  timer_ = loop().startTimer(blockInterval(), true, [this] { tick(); });
}

void AnalogInScan::halt() {
  if (!running_) return;
  loop().stopTimer(timer_);
  running_ = false;
  queue_.clear();
  if (Board* b = board()) b->stopScan(now());
}

void AnalogInScan::pause() {
  if (!running_) return;
  halt();
  paused_ = true;
}

void AnalogInScan::stop() {
  halt();
  paused_ = false;
}

bool AnalogInScan::deliver(std::string_view member, const core::Value&) {
  if (member == "ControlIn") {
    start();
  } else if (member == "Break") {
    pause();
  } else {
    return false;
  }
  return true;
}

void AnalogInScan::tick() {
  Board* b = board();
  if (!b) return;
  // Between deliveries the block is read into storage kept from the last one; while a
  // delivery has yielded, into one of its own that waits in the queue.
  Pending waiting;
  Pending& p = delivering_ ? waiting : current_;
  p.status = 0;
  if (!b->readBlock(p.block, p.status, now())) {
    // A scan that failed on the board, or one that has delivered nothing for a while, has
    // ended: its status says so once, and the next start begins it anew.
    if (p.status == 0 && ++emptyTicks_ < kStallTicks) return;
    // While a delivery has yielded, the report waits for a tick after it has returned.
    if (delivering_) return;
    const int32_t status = p.status != 0 ? p.status : kStatusStalled;
    halt();
    endedByItself_ = true;
    raise("StatusReady", core::Value(status));
    return;
  }
  emptyTicks_ = 0;
  if (delivering_) {
    // A handler down the wires has yielded and the clock moved on: this block waits.
    if (queue_.size() >= kQueueLimit) {
      queue_.pop_front();
      overrun_ = true;
    }
    queue_.push_back(std::move(p));
    return;
  }
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{delivering_};
  delivering_ = true;
  deliverOne(p);
  // A stop or pause from inside a delivery empties the queue; a restart there fills it anew.
  while (!queue_.empty()) {
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    deliverOne(next);
  }
}

void AnalogInScan::deliverOne(Pending& p) {
  if (overrun_ && p.status == 0) p.status = kStatusOverrun;
  overrun_ = false;
  const bool announceRate = !rateAnnounced_;
  rateAnnounced_ = true;
  const double achieved = announceRate && board() ? board()->actualRate(double(rate_)) : 0.0;
  // The block goes out as a value of its own; its storage comes back for the next read.
  delivered_ = std::move(p.block);
  raise("DataReady", delivered_);
  if (auto* m = std::get_if<core::Matrix<float>>(&delivered_)) p.block = std::move(*m);
  raise("StatusReady", core::Value(p.status));
  if (announceRate) raise("RateReady", core::Value(achieved));
}

}  // namespace daq

