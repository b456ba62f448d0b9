#pragma once
// A data-acquisition board as the board library and the acquisition blocks see it. Real
// hardware is not reachable here; the simulated boards (daq/sim) implement this.
#include <cstdint>
#include <string>

#include "platform/core/EventLoop.h"
#include "platform/core/Value.h"

namespace daq {

using core::Nanos;

class Board {
 public:
  virtual ~Board() = default;

  // The name the board library reports, e.g. "USB-1408FS".
  virtual std::string name() const = 0;
  // cbGetConfig: for the unit identifier (info type 2, item 224) one character code of the
  // serial identifier per device index; -1 when the board has no such item.
  virtual int32_t config(int32_t infoType, int32_t deviceIndex, int32_t item) const = 0;

  // Analog output, volts; `at` is the runtime's clock, so a board can tell when it happened.
  virtual void analogOut(int32_t channel, int32_t range, float volts, Nanos at) = 0;
  // One line of a digital port.
  virtual void digitalBitOut(int32_t port, int32_t bit, int16_t value, Nanos at) = 0;
  virtual int16_t digitalBitIn(int32_t port, int32_t bit, Nanos at) = 0;

  // Scanning: channels 0..channelCount-1 at `rate` samples per second per channel.
  virtual bool canScan() const = 0;
  virtual void startScan(double rate, int32_t samplesPerBlock, Nanos at) = 0;
  virtual void stopScan(Nanos at) = 0;
  // The next block of consecutive samples (channels x samplesPerBlock, volts) of the running
  // scan, covering the time up to `at`. False when the board delivers nothing (a fault).
  // `status` is the scan's status code, 0 when all is well; with false, a status other than 0
  // means the scan has failed on the board (a library error) and delivers nothing more.
  virtual bool readBlock(core::Matrix<float>& block, int32_t& status, Nanos at) = 0;
  // The sample rate the board achieves for a requested one.
  virtual double actualRate(double requested) const { return requested; }
};

}  // namespace daq
