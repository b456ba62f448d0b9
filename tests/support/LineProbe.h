#pragma once
// A board that passes everything on to the simulated board behind it and keeps every digital
// line write, so a test can follow a serial exchange write by write.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/daq/Board.h"
#include "platform/daq/sim/Scenario.h"

namespace vantrel::test {

class LineProbe final : public daq::Board {
 public:
  struct Write {
    int32_t bit;
    bool level;
  };

  explicit LineProbe(std::unique_ptr<daq::Board> inner) : inner_(std::move(inner)) {}

  std::string name() const override { return inner_->name(); }
  int32_t config(int32_t infoType, int32_t deviceIndex, int32_t item) const override {
    return inner_->config(infoType, deviceIndex, item);
  }
  void analogOut(int32_t channel, int32_t range, float volts, daq::Nanos at) override {
    inner_->analogOut(channel, range, volts, at);
  }
  void digitalBitOut(int32_t port, int32_t bit, int16_t value, daq::Nanos at) override {
    writes.push_back({bit, value != 0});
    inner_->digitalBitOut(port, bit, value, at);
  }
  int16_t digitalBitIn(int32_t port, int32_t bit, daq::Nanos at) override {
    ++reads;
    return inner_->digitalBitIn(port, bit, at);
  }
  bool canScan() const override { return inner_->canScan(); }
  void startScan(double rate, int32_t samplesPerBlock, daq::Nanos at) override {
    inner_->startScan(rate, samplesPerBlock, at);
  }
  void stopScan(daq::Nanos at) override { inner_->stopScan(at); }
  bool readBlock(core::Matrix<float>& block, int32_t& status, daq::Nanos at) override {
    return inner_->readBlock(block, status, at);
  }
  double actualRate(double requested) const override { return inner_->actualRate(requested); }

  std::vector<Write> writes;
  int32_t reads = 0;

 private:
  std::unique_ptr<daq::Board> inner_;
};

// Puts a probe in front of board `number` of a simulated set; the set's typed views stay valid.
inline LineProbe* probeBoard(daq::sim::SimulatedSetup& setup, int32_t number) {
  for (auto& [n, board] : setup.boards)
    if (n == number) {
      auto probe = std::make_unique<LineProbe>(std::move(board));
      LineProbe* view = probe.get();
      board = std::move(probe);
      return view;
    }
  return nullptr;
}

}  // namespace vantrel::test
