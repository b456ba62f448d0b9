#pragma once
// The simulated oximeter board with the measurement unit behind it: two LED drive outputs, the
// front end's serial register and temperature converter on the digital lines, and a four-channel
// scan (infrared AC, red AC, infrared DC, red DC) of the light of the connected subjects.
#include <array>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/daq/Board.h"
#include "platform/daq/sim/AcCoupling.h"
#include "platform/daq/sim/FrontEnd.h"
#include "platform/daq/sim/Optics.h"
#include "platform/daq/sim/Random.h"
#include "platform/daq/sim/Rotor.h"
#include "platform/daq/sim/SubjectBank.h"

namespace daq::sim {

// The oximeter board's digital lines (port 10, bits counted from its first port).
namespace line {
inline constexpr int kTemperatureData = 0;
inline constexpr int kSetUp = 8;
inline constexpr int kLatch = 9;
inline constexpr int kClock = 10;
inline constexpr int kData = 11;
inline constexpr int kConvertStart = 12;
inline constexpr int kTemperatureClock = 13;
inline constexpr int kHeldLow = 15;
}  // namespace line

inline constexpr int32_t kFirstPort = 10;
inline constexpr int32_t kUnitIdentifierInfo = 2;
inline constexpr int32_t kUnitIdentifierItem = 224;

struct OximeterConfig {
  std::string name = "USB-1408FS";
  // Character codes of the serial identifier, device index 0 to 7.
  std::vector<int32_t> serialCodes;
  UnitGains gains = defaultUnitGains();
  // Converter noise on each channel (RMS volts), and the front end's own noise ahead of the AC
  // amplifier (RMS volts at the transimpedance output), which the gain code multiplies.
  double noiseVolts = 0.0008;
  double inputNoiseVolts = 3e-6;
  // Mains interference picked up ahead of the AC amplifier.
  double mainsHz = 50.0;
  double mainsVolts = 2e-6;
  // The AC coupling as a causal minimum-phase filter (true) or, for exact checks, as a gain per
  // harmonic of pulse and breathing without phase shift, level steps still through the filter.
  bool zeroPhaseCoupling = false;
  uint64_t seed = 1;
  // Faults: a scan status code from a time on, a time from which no block arrives (until
  // deliversAgainAt, when one is given), and a time from which the board is gone (until
  // returnsAt): every call on it fails or does nothing, and the scan it ran is lost.
  int32_t statusCode = 0;
  double statusFrom = 0.0;
  double stopsDeliveringAt = std::numeric_limits<double>::infinity();
  double deliversAgainAt = std::numeric_limits<double>::infinity();
  double disappearsAt = std::numeric_limits<double>::infinity();
  double returnsAt = std::numeric_limits<double>::infinity();
};

std::vector<int32_t> serialCodesOf(const std::string& serial);

class OximeterBoard final : public daq::Board {
 public:
  OximeterBoard(OximeterConfig config, std::shared_ptr<SubjectBank> subjects);

  std::string name() const override { return config_.name; }
  int32_t config(int32_t infoType, int32_t deviceIndex, int32_t item) const override;
  void analogOut(int32_t channel, int32_t range, float volts, core::Nanos at) override;
  void digitalBitOut(int32_t port, int32_t bit, int16_t value, core::Nanos at) override;
  int16_t digitalBitIn(int32_t port, int32_t bit, core::Nanos at) override;
  bool canScan() const override { return true; }
  void startScan(double rate, int32_t samplesPerBlock, core::Nanos at) override;
  void stopScan(core::Nanos at) override;
  // False while there is no block; `status` is then the library's error when the board or
  // its scan is gone, and left as it was when only the block is missing.
  bool readBlock(core::Matrix<float>& block, int32_t& status, core::Nanos at) override;

  // Test helpers; the program does not use them.
  const std::deque<DecodedWord>& controlWords() const { return words_; }
  int32_t rejectedWords() const { return rejected_; }
  // The settings latched last, and those in force at the last generated sample.
  FrontEndSettings latchedSettings() const { return latched_; }
  FrontEndSettings settingsInForce() const { return inForce_; }
  float ledDrive(int channel) const { return requestedDrive_.at(size_t(channel)); }
  bool lineLevel(int bit) const { return bit >= 0 && bit < kLines && lines_[size_t(bit)]; }
  int32_t lastTemperatureCount() const { return converter_.lastCount(); }
  bool scanning() const { return scanning_; }
  int64_t samplesGenerated() const { return generated_; }
  SubjectBank& subjects() { return *subjects_; }
  const UnitGains& unitGains() const { return config_.gains; }

 private:
  static constexpr int kLines = 16;
  struct Change {
    double at;  // seconds
    int channel;  // LED 0 or 1; -1 for new settings
    double drive;
    FrontEndSettings settings;
  };
  bool gone(core::Nanos at) const;
  void schedule(const Change& c);
  void apply(const Change& c);
  void generate(core::Matrix<float>& block, int32_t count);
  float quantize(double volts);

  OximeterConfig config_;
  std::shared_ptr<SubjectBank> subjects_;
  // Separate streams: converter noise per channel, input noise per colour, the temperature.
  std::array<Random, 4> converterNoise_;
  std::array<Random, 2> inputNoise_;
  Random temperatureNoise_;
  ControlRegister register_;
  TemperatureConverter converter_;
  std::array<bool, kLines> lines_{};
  std::deque<DecodedWord> words_;
  int32_t rejected_ = 0;
  FrontEndSettings latched_, inForce_;
  std::array<double, 2> requestedDrive_{}, drive_{};  // red, infrared

  bool scanning_ = false;
  bool scanLost_ = false;
  double rate_ = 300.0;
  int32_t samplesPerBlock_ = 217;
  double t0_ = 0.0;
  int64_t generated_ = 0;
  std::deque<Change> pending_;
  size_t selectionCursor_ = 0;
  // AC coupling per colour, and the block's signals per colour before and after it.
  bool couplingPrimed_ = false;
  std::unique_ptr<AcCoupling> coupling_[2];
  double couplingRate_ = 0.0;
  std::array<std::vector<double>, 2> dcIn_, acIn_, acDirect_;
  struct Gains {
    double red = 0.0, ir = 0.0, offset = 0.0;
  };
  std::vector<Gains> gains_;
  Rotor mains_;  // the interference's phase, turning on sample by sample
  int64_t mainsSample_ = -2;
};

}  // namespace daq::sim
