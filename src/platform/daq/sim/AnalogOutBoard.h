#pragma once
// The simulated analog-output board: eight 0 to 5 V outputs that keep every level put out,
// with its time, so a test can read what the program sent to other instruments.
#include <array>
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

  // Test helpers: the level now on a channel (0 before any write) and its history, oldest
  // first (the latest 100000 levels).
  float level(int channel) const;
  const std::deque<Level>& history(int channel) const { return history_.at(size_t(channel)); }

 private:
  std::string name_;
  std::array<std::deque<Level>, kChannels> history_;
};

}  // namespace daq::sim
