#pragma once
// The dataflow numeric readout: drawn as a vb::TextBox (kind "NumericText"), showing its
// numeric value as the system's texts show numbers (vbrt), "0" at creation. A wire on
// "InputText" sets the value; a single-precision number is shown with single precision.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/vb/TextBox.h"

namespace blocks {

class NumericText : public vb::TextBox {
 public:
  NumericText(vb::Form& form, std::string name, int16_t index = -1);

  double value() const { return value_; }
  void setValue(double v);

  // Members: "InputText". Events: none.
  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "InputText"; }

 private:
  double value_ = 0;
  // The text last formatted by setValue, the bits of its value and the text's change count when
  // it was last shown: a repeated value is not formatted again, nor compared while still shown.
  std::string formatted_;
  uint64_t formattedBits_ = 0;
  uint64_t formattedRevision_ = 0;
  bool hasFormatted_ = false;
};

}  // namespace blocks
