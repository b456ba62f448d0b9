/*
 * Stands in for real hardware behind the daq::Board interface: writes become text lines that tests
 * compare whole, while public fields set in advance decide what reads return. A scan block is
 * sized by the last startScan(), and its number comes from a count that runs on across restarts.
 */
#pragma once
// A board that records every call in order, with the loop time it was made at, and serves
// numbered scan blocks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/daq/Board.h"

namespace daqtest {

class FakeBoard : public daq::Board {
 public:
  explicit FakeBoard(std::string name = "USB-1408FS", bool scans = true) : name_(std::move(name)), scans_(scans) {}

  std::string name() const override { return name_; }
  int32_t config(int32_t infoType, int32_t deviceIndex, int32_t item) const override {
    // An unknown item or a position past the serial gives -1, which can't be confused with a
    // character code, since the cast below keeps those from 0 to 255.
    if (infoType != 2 || item != 224 || deviceIndex < 0 || deviceIndex >= int32_t(serial.size())) return -1;
    return int32_t(static_cast<unsigned char>(serial[size_t(deviceIndex)]));
  }
  void analogOut(int32_t channel, int32_t range, float volts, daq::Nanos at) override {
    log.push_back("AO" + std::to_string(channel) + " r" + std::to_string(range) + " " + std::to_string(volts));
    times.push_back(at);
  }
  void digitalBitOut(int32_t port, int32_t bit, int16_t value, daq::Nanos at) override {
    log.push_back("D" + std::to_string(port) + "." + std::to_string(bit) + "=" + std::to_string(value));
    times.push_back(at);
    // A written bit can be read back through digitalBitIn(). A bit outside 0 to 31 is logged but
    // not stored.
    if (bit >= 0 && bit < 32) lines[size_t(bit)] = value;
  }
  int16_t digitalBitIn(int32_t, int32_t bit, daq::Nanos at) override {
    // Reads add a time but no log line, so entries of times and log don't pair up by index once a
    // line has been read.
    times.push_back(at);
    return bit >= 0 && bit < 32 ? lines[size_t(bit)] : int16_t(0);
  }
  bool canScan() const override { return scans_; }
  void startScan(double rate, int32_t samplesPerBlock, daq::Nanos at) override {
    // The rate is cut to a whole number in the log: 300.7 would show as 300.
    log.push_back("start " + std::to_string(int(rate)) + " " + std::to_string(samplesPerBlock));
    times.push_back(at);
    samples_ = samplesPerBlock;
  }
  void stopScan(daq::Nanos at) override {
    log.push_back("stop");
    times.push_back(at);
  }
  // Block k (from 1) holds k in every sample.
  bool readBlock(core::Matrix<float>& block, int32_t& status, daq::Nanos at) override {
    // A failure hands out its status without a block. When the board merely delivers nothing,
    // status is left as the caller had it.
    if (failStatus != 0) status = failStatus;
    if (!delivering || failStatus != 0) return false;
    ++blocksRead;
    readTimes.push_back(at);
    block = core::Matrix<float>(4, samples_, float(blocksRead));
    status = statusCode;
    return true;
  }
  // Differs from the requested rate so that a test can tell which of the two was reported.
  double actualRate(double requested) const override { return requested - 0.5; }

  std::vector<std::string> log;
  std::vector<daq::Nanos> times;
  std::vector<daq::Nanos> readTimes;
  int16_t lines[32] = {};
  std::string serial = "0A1B2C3D";
  int32_t statusCode = 0;
  int32_t failStatus = 0;  // a scan that failed on the board: no block, this status
  int blocksRead = 0;
  bool delivering = true;

 private:
  std::string name_;
  bool scans_;
  // Zero until the first startScan(), so a block read before that has no columns.
  int32_t samples_ = 0;
};

}  // namespace daqtest
