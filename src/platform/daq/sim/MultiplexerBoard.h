#pragma once
// The simulated digital board of the 16-way subject multiplexer. Lines 0 to 2 carry the
// address (line 0 is address bit 2, line 2 address bit 0), line 3 enables subjects 1 to 8,
// line 4 subjects 9 to 16, line 5 the multiplexer as a whole.
#include <array>
#include <memory>
#include <string>

#include "platform/daq/Board.h"
#include "platform/daq/sim/SubjectBank.h"

namespace daq::sim {

class MultiplexerBoard final : public daq::Board {
 public:
  MultiplexerBoard(std::shared_ptr<SubjectBank> subjects, std::string name = "USB-1024LS");

  std::string name() const override { return name_; }
  int32_t config(int32_t, int32_t, int32_t) const override { return -1; }
  void analogOut(int32_t, int32_t, float, core::Nanos) override {}
  void digitalBitOut(int32_t port, int32_t bit, int16_t value, core::Nanos at) override;
  int16_t digitalBitIn(int32_t port, int32_t bit, core::Nanos at) override;
  bool canScan() const override { return false; }
  void startScan(double, int32_t, core::Nanos) override {}
  void stopScan(core::Nanos) override {}
  bool readBlock(core::Matrix<float>&, int32_t&, core::Nanos) override { return false; }

  // The subjects the lines connect (bit n - 1 for subject n).
  static uint32_t decode(const std::array<bool, 6>& lines);
  // Test helpers: the connected subject (lowest if several, 0 if none) and the mask.
  int selectedSubject() const;
  uint32_t selection() const { return decode(lines_); }

 private:
  std::shared_ptr<SubjectBank> subjects_;
  std::string name_;
  std::array<bool, 6> lines_{};
};

}  // namespace daq::sim
