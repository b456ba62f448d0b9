#pragma once
// The simulated analog-output board: eight 0 to 5 V outputs that keep the latest levels put
// out, with their times, and a count of every write, so a test can read what the program sent
// to other instruments. The history is bounded so that a day-long run stays flat in memory.
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/daq/Board.h"

namespace daq::sim {

class AnalogOutBoard final : public daq::Board {
 public:
  static constexpr int kChannels = 8;
  struct Level {
    core::Nanos at{};
    float volts = 0.0f;
  };

  explicit AnalogOutBoard(std::string name = "USB-3103") : name_(std::move(name)) {}

  std::string name() const override { return name_; }
  int32_t config(int32_t, int32_t, int32_t) const override { return -1; }
  void analogOut(int32_t channel, int32_t range, float volts, core::Nanos at) override;
  void digitalBitOut(int32_t, int32_t, int16_t, core::Nanos) override {}
  int16_t digitalBitIn(int32_t, int32_t, core::Nanos) override { return 0; }
  bool canScan() const override { return false; }
  void startScan(double, int32_t, core::Nanos) override {}
  void stopScan(core::Nanos) override {}
  bool readBlock(core::Matrix<float>&, int32_t&, core::Nanos) override { return false; }

  // At most this many levels are kept per channel; a long run forgets the oldest.
  static constexpr size_t kHistoryLimit = 4096;

  // Test helpers: the level now on a channel (0 before any write), its history, oldest
  // first (the latest kHistoryLimit levels), and how many levels were ever written to it.
  float level(int channel) const;
  const std::deque<Level>& history(int channel) const { return history_.at(size_t(channel)); }
  uint64_t writes(int channel) const { return writes_.at(size_t(channel)); }

 private:
  std::string name_;
  std::array<std::deque<Level>, kChannels> history_;
  std::array<uint64_t, kChannels> writes_{};
};

}  // namespace daq::sim
