#pragma once
// One analog output channel. Every write (Value from a wire, or setValue) goes to the board at
// once with the loop's time; a read returns the level last put out, 0 without a board. Range
// from a wire replaces the stored range code for the writes that follow.
#include <cstdint>

#include "platform/daq/BoardBlock.h"

namespace daq {

class AnalogOut : public BoardBlock {
 public:
  AnalogOut(vb::Form& form, std::string name, int16_t index = -1)
      : BoardBlock(form, "AnalogOut", std::move(name), index) {}

  int32_t channel() const { return channel_; }
  void setChannel(int32_t c) { channel_ = c; }
  int32_t range() const { return range_; }
  void setRange(int32_t r) { range_ = r; }

  // Volts. A single-precision write reads back exactly; the board receives the level as a
  // single-precision value.
  double value() const;
  void setValue(double volts);

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "Value" || member == "Range"; }

 private:
  int32_t channel_ = 0;
  int32_t range_ = 0;
  double value_ = 0;
};

}  // namespace daq
