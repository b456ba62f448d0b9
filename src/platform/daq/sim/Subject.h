#pragma once
// One simulated laboratory animal with its sensor: heart, breathing, blood saturation, core
// temperature, with slow drift, beat-to-beat and breath-to-breath variability and scripted
// events, and the light its sensor passes to the front end.
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

#include "platform/daq/sim/Optics.h"
#include "platform/daq/sim/Random.h"
#include "platform/daq/sim/Waveform.h"

namespace daq::sim {

enum class SubjectKind : uint8_t { NeonatalMouse, AdultMouse, NeonatalRat, MediumRat, LargeRat };

inline constexpr double kForever = std::numeric_limits<double>::infinity();

// A scripted event; times in seconds of the runtime's clock.
struct SubjectEvent {
  enum class Type : uint8_t { Motion, Slip, Apnea, Desaturation, RateChange };
  Type type = Type::Motion;
  double at = 0.0;
  double duration = kForever;
  double strength = 0.3;   // motion: relative swing of the sensor's coupling
  double remaining = 0.02; // slip: share of the light still reaching the detector
  double spo2 = 80.0;      // desaturation: the saturation reached
  double heartRate = 0.0;  // rate change: new rates (0 = unchanged)
  double breathRate = 0.0;
  double ramp = 5.0;       // desaturation and rate change: seconds to reach the new value
};

struct SubjectParams {
  SubjectKind kind = SubjectKind::AdultMouse;
  bool awake = false;
  SensorFamily sensor = SensorFamily::SmallCollar;
  double heartRate = 540.0;        // per minute
  double spo2 = 97.0;              // percent
  double breathRate = 100.0;       // per minute
  double pulseDistention = 120.0;  // micrometres of arterial path, peak to peak
  double breathDistention = 40.0;  // micrometres, peak to peak
  double temperature = 37.0;       // degrees C
  double perfusion = 1.0;          // scales the pulse the sensor sees
  double variability = 0.02;       // size of drift and beat-to-beat variation (relative)
  // DC volts per volt of LED drive at transimpedance step 1 (sensor coupling and tissue).
  double lightRed = 3.0;
  double lightIr = 8.0;
  std::vector<SubjectEvent> events;
};

// Ordinary values for a subject of this kind and state on this sensor.
SubjectParams typicalSubject(SubjectKind kind, bool awake, SensorFamily sensor);

// What the subject really is doing at a moment: the values the program's readouts approach.
struct TrueValues {
  double heartRate = 0.0;
  double spo2 = 0.0;
  double breathRate = 0.0;
  double pulseDistention = 0.0;
  double breathDistention = 0.0;
  double temperature = 0.0;
  bool motion = false;
  bool sensorOn = true;
  bool apnea = false;
};

struct BeatRecord {
  double start = 0.0;   // seconds
  double period = 0.0;  // seconds
  double spo2 = 0.0;
  double pulseDistention = 0.0;
};

// The light of one sample, per colour (0 red, 1 infrared), for 1 V of LED drive at step 1.
struct LightSample {
  std::array<double, 2> transmission{};  // DC volts without the blood's pulsatile absorbance
  std::array<double, 2> absorbance{};    // pulsatile and breathing absorbance (natural log)
  std::array<double, 2> acAbsorbance{};  // its varying part as the AC coupling passes it
};

class Subject {
 public:
  Subject(const SubjectParams& params, uint64_t seed);

  const SubjectParams& params() const { return p_; }
  // Moves heart and breathing on by one sample period `dt` ending at time `t` (seconds).
  void advance(double t, double dt);
  // The sensor's light at time `t`, after advance() for that sample.
  LightSample light(double t);
  TrueValues trueValues(double t) const;
  // The latest beats, oldest first (at most 256).
  const std::deque<BeatRecord>& recentBeats() const { return beats_; }

 private:
  struct Drift {
    std::array<double, 3> amp{}, period{}, phase{};
    double at(double t) const;
  };
  Drift makeDrift();
  double heartRateAt(double t) const;
  double breathRateAt(double t) const;
  double spo2At(double t) const;
  double apneaFactor(double t) const;
  double slipFactor(double t) const;
  double motionStrength(double t) const;
  void newBeat(double t);
  void newBreath(double t);
  void updateAbsorption(double spo2);

  SubjectParams p_;
  Random rng_;
  Drift hrDrift_, spo2Drift_, brDrift_, pdDrift_, bdDrift_, tempDrift_;
  // Motion: a few incommensurate swings per colour.
  std::array<double, 4> motionHz_{};
  std::array<std::array<double, 4>, 2> motionPhase_{};

  double beatPhase_ = 0.0, beatPeriod_ = 0.1, beatDistention_ = 0.0;
  double breathPhase_ = 0.0, breathPeriod_ = 0.6, breathDistention_ = 0.0;
  bool pulseWeightsDirty_ = true, breathWeightsDirty_ = true;
  HarmonicWeights pulsePlain_{}, pulseWeights_{}, breathPlain_{}, breathWeights_{};
  double absorptionSpo2_ = -1.0;
  std::array<double, 2> absorptionPerMicrometre_{};
  std::deque<BeatRecord> beats_;
};

}  // namespace daq::sim
