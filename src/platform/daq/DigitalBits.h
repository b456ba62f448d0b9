#pragma once
// One line of a digital port. DigitalBitOut drives it at once on every write (BitValue from a
// wire, or setBitValue); DigitalBitIn reads it on request and raises DataReady with the level.
#include <cstdint>

#include "platform/daq/BoardBlock.h"

namespace daq {

inline constexpr int32_t kFirstPortA = 10;  // the port code the system's lines use

class DigitalBitOut : public BoardBlock {
 public:
  DigitalBitOut(vb::Form& form, std::string name, int16_t index = -1)
      : BoardBlock(form, "DigitalBitOut", std::move(name), index) {}

  int32_t portType() const { return port_; }
  void setPortType(int32_t p) { port_ = p; }
  int32_t bitNum() const { return bit_; }
  void setBitNum(int32_t b) { bit_ = b; }

  // Any value other than 0 drives the line to 1. The last value written; 0 without a board.
  int16_t bitValue() const;
  void setBitValue(int16_t v);

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "BitValue"; }

 private:
  int32_t port_ = kFirstPortA;
  int32_t bit_ = 0;
  int16_t value_ = 0;
};

class DigitalBitIn : public BoardBlock {
 public:
  DigitalBitIn(vb::Form& form, std::string name, int16_t index = -1)
      : BoardBlock(form, "DigitalBitIn", std::move(name), index) {}

  int32_t portType() const { return port_; }
  void setPortType(int32_t p) { port_ = p; }
  int32_t bitNum() const { return bit_; }
  void setBitNum(int32_t b) { bit_ = b; }

  // Reads the line now (0 without a board), keeps it and raises DataReady with it as a flag.
  void request();
  // The read-request member: any value asks for a reading.
  void setRequest(int16_t) { request(); }
  // The line's level at the last request.
  bool bitValue() const { return level_; }

  bool hasEvent(std::string_view event) const override { return event == "DataReady"; }

 private:
  int32_t port_ = kFirstPortA;
  int32_t bit_ = 0;
  bool level_ = false;
};

}  // namespace daq
