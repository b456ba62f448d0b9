#pragma once
// The four-channel scan. Started (ControlIn, or setStart(true)) it asks the board for a block
// every samplesPerBlock / rate seconds of loop time and raises DataReady with it (channels x
// samples, volts), then StatusReady with the board's status code, and, with the first block
// of each start, RateReady with the rate the board achieves. Break pauses, setStop(true)
// stops: either way no block arrives until the next start.
//
// A block is delivered only after the previous delivery has returned: a block that comes due
// while a handler down the wires has yielded to the loop waits in a short queue and follows
// once that delivery returns. When the queue is full the oldest waiting block is dropped and
// the next block delivered carries kStatusOverrun, so the loss is reported, never silent.
//
// A scan can end on its own: when the board reports an error for it (a board that went away)
// or has delivered no block for kStallTicks block intervals, StatusReady is raised once with
// the board's error or kStatusStalled, without a block, and the scan is stopped, so a start
// (Start/Reset) begins it anew. endedByItself() tells that report from a code that came with
// a block.
#include <cstdint>
#include <deque>

#include "platform/core/EventLoop.h"
#include "platform/core/Value.h"
#include "platform/daq/BoardBlock.h"

namespace daq {

inline constexpr int32_t kStatusOverrun = 1;
inline constexpr int32_t kStatusStalled = 2;

class AnalogInScan : public BoardBlock {
 public:
  static constexpr size_t kQueueLimit = 4;
  static constexpr int kStallTicks = 5;

  AnalogInScan(vb::Form& form, std::string name, int16_t index = -1)
      : BoardBlock(form, "AnalogInScan", std::move(name), index) {}
  ~AnalogInScan() override;

  // Samples per second per channel, and samples per block; a change takes effect at the next
  // start.
  int32_t rate() const { return rate_; }
  void setRate(int32_t r) { rate_ = r; }
  int32_t samplesPerBlock() const { return samplesPerBlock_; }
  void setSamplesPerBlock(int32_t n) { samplesPerBlock_ = n; }

  // Starting a running scan changes nothing. Never delivers inside the call. Without a board
  // that can scan, or with a rate or block size that is not above 0, nothing starts.
  void start();
  void pause();
  void stop();
  void setStart(bool s) {
    if (s) start();
  }
  void setStop(bool s) {
    if (s) stop();
  }
  bool running() const { return running_; }
  bool paused() const { return paused_; }
  // The scan ended on its own (board error or stall) and has not been started since.
  bool endedByItself() const { return endedByItself_; }
  // The interval between blocks.
  core::Nanos blockInterval() const;
  size_t queued() const { return queue_.size(); }

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "ControlIn" || member == "Break"; }
  bool hasEvent(std::string_view event) const override {
    return event == "DataReady" || event == "StatusReady" || event == "RateReady";
  }

 private:
  struct Pending {
    core::Matrix<float> block;
    int32_t status = 0;
  };
  void halt();
  void tick();
  void deliverOne(Pending& p);

  int32_t rate_ = 300;
  int32_t samplesPerBlock_ = 217;
  bool running_ = false;
  bool paused_ = false;
  bool delivering_ = false;
  bool rateAnnounced_ = false;
  bool overrun_ = false;
  bool endedByItself_ = false;
  int emptyTicks_ = 0;
  core::EventLoop::TimerId timer_ = 0;
  std::deque<Pending> queue_;
  // The block read and handed on while no delivery is under way, and the value it goes out
  // as: both keep their storage from block to block.
  Pending current_;
  core::Value delivered_;
};

}  // namespace daq
