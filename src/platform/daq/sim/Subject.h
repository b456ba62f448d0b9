#pragma once
// One simulated laboratory animal with its sensor: heart, breathing, arterial and venous blood,
// core temperature, with slow drift, beat-to-beat and breath-to-breath variability, spontaneous
// motion when awake and scripted events, and the light its sensor passes to the front end.
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "platform/daq/sim/Optics.h"
#include "platform/daq/sim/Random.h"
#include "platform/daq/sim/ReplayTrace.h"
#include "platform/daq/sim/Rotor.h"
#include "platform/daq/sim/Waveform.h"

namespace daq::sim {

enum class SubjectKind : uint8_t { NeonatalMouse, AdultMouse, NeonatalRat, MediumRat, LargeRat };

inline constexpr double kForever = std::numeric_limits<double>::infinity();

// A scripted event; times in seconds of the runtime's clock. Events with a `ramp` reach their
// value over it, hold it for `duration` and return over the same ramp.
struct SubjectEvent {
  enum class Type : uint8_t {
    Motion, Slip, Apnea, Desaturation, RateChange,
    Remove,       // the sensor taken off the animal at once
    Distention,   // new pulse and/or breath distention
    Perfusion,    // new perfusion
    Ectopic,      // `count` premature beats, each followed by a compensating pause
    MissedBeat,   // `count` beats without ejection
    PulseShape,   // new share of the beat taken by the upstroke
    HeartRhythm,  // new sinus arrhythmia and/or beat jitter
  };
  Type type = Type::Motion;
  double at = 0.0;
  double duration = kForever;
  double strength = 0.03;  // motion: relative swing of the sensor's coupling (RMS)
  double remaining = 0.0;  // slip: share of the tissue's light still reaching the detector
  double spo2 = 80.0;      // desaturation: the saturation reached
  double heartRate = 0.0;  // rate change: new rates (0 = unchanged)
  double breathRate = 0.0;
  double pulseDistention = -1.0;   // distention: new values (negative = unchanged)
  double breathDistention = -1.0;
  double perfusion = 1.0;          // perfusion: new value
  double upstroke = kTypicalUpstroke;  // pulse shape: new upstroke share
  double sinusArrhythmia = -1.0;   // heart rhythm: new values (negative = unchanged)
  double beatJitter = -1.0;
  int count = 1;                   // ectopic and missed beats
  double ramp = 5.0;       // seconds to reach the new value
};

struct SubjectParams {
  SubjectKind kind = SubjectKind::AdultMouse;
  bool awake = false;
  SensorFamily sensor = SensorFamily::SmallCollar;
  double heartRate = 540.0;        // per minute
  double spo2 = 97.0;              // arterial, percent
  double breathRate = 100.0;       // per minute
  double pulseDistention = 120.0;  // micrometres of arterial path, peak to peak
  double breathDistention = 60.0;  // micrometres of venous path, peak to peak
  double temperature = 37.0;       // degrees C
  double perfusion = 1.0;          // scales the pulse the sensor sees
  double variability = 0.02;       // size of the slow drift and of each beat's and breath's size (relative)
  // The beat interval's swing with the subject's own breathing, peak to trough as a share of the
  // mean interval, shortest late in inspiration; and each interval's own random spread (standard
  // deviation, as a share), independent from beat to beat. An anesthetized adult mouse's here.
  double sinusArrhythmia = 0.008;
  double beatJitter = 0.006;
  // DC volts per volt of LED drive at transimpedance step 1 (sensor coupling and tissue).
  double lightRed = 3.0;
  double lightIr = 8.0;
  // Venous blood, whose path swings with the breathing: its saturation is this far below the
  // arterial one (percentage points).
  double venousDrop = 30.0;
  double upstroke = kTypicalUpstroke;  // share of the beat taken by the pulse's upstroke
  double lightDrift = 0.03;        // slow relative drift of each colour's transmission
  double motionBouts = 0.0;        // spontaneous motion bouts per minute (awake animals)
  double motionStrength = 0.03;    // their typical strength (as an event's `strength`)
  // Light that reaches the detector without crossing tissue: LED light leaking round the
  // sensor once it is off, as a share of the tissue's light, and room light (volts at step 1).
  double leakage = 0.015;
  double ambient = 0.003;
  std::vector<SubjectEvent> events;
  // A recorded trace played instead of the modelled light (events and physiology then unused).
  std::shared_ptr<const ReplayTrace> replay;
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
  bool motion = false;   // scripted motion, and spontaneous bouts once the run has come near them
  bool sensorOn = true;
  bool apnea = false;
};

struct BeatRecord {
  double start = 0.0;   // seconds
  double period = 0.0;  // seconds
  double spo2 = 0.0;
  double pulseDistention = 0.0;  // 0 for a missed beat
  bool ectopic = false;
};

struct BreathRecord {
  double start = 0.0;
  double period = 0.0;
  double breathDistention = 0.0;
};

// Every beat and breath of a run, kept when asked for (long runs grow it without bound).
struct TruthLog {
  std::vector<BeatRecord> beats;
  std::vector<BreathRecord> breaths;
};

// The light of one sample, per colour (0 red, 1 infrared), for 1 V of LED drive at step 1.
struct LightSample {
  std::array<double, 2> transmission{};  // through tissue, before the blood's varying absorbance
  std::array<double, 2> absorbance{};    // the blood's varying absorbance (natural log)
  std::array<double, 2> acAbsorbance{};  // its varying part weighted by the coupling, harmonic by
                                         // harmonic without phase shift (zero-phase coupling only)
  std::array<double, 2> leakage{};       // light round the tissue: no pulse
  std::array<double, 2> ambient{};       // room light, volts at step 1 whatever the drive
};

class Subject {
 public:
  Subject(const SubjectParams& params, uint64_t seed);

  const SubjectParams& params() const { return p_; }
  // Moves heart and breathing on by one sample period `dt` ending at time `t` (seconds).
  void advance(double t, double dt);
  // The sensor's light at time `t`, after advance() for that sample; `zeroPhase` also works out
  // acAbsorbance.
  LightSample light(double t, bool zeroPhase = false);
  TrueValues trueValues(double t) const;
  // The latest beats, oldest first (at most 256).
  const std::deque<BeatRecord>& recentBeats() const { return beats_; }
  void keepTruthLog(bool keep) { keepLog_ = keep; }
  const TruthLog& truthLog() const { return log_; }

 private:
  struct Drift {
    std::array<double, 3> amp{}, period{}, phase{};
    double at(double t) const;
  };
  struct Bout {
    double at, duration, strength;
  };
  Drift makeDrift(bool wholeMinutes);
  double heartRateAt(double t) const;
  double breathRateAt(double t) const;
  double spo2At(double t) const;
  double pulseDistentionAt(double t) const;
  double breathDistentionAt(double t) const;
  double upstrokeAt(double t) const;
  double heartRhythmAt(double t, double setting, double SubjectEvent::*eventValue) const;
  double sinusArrhythmiaAt(double t) const;
  double beatJitterAt(double t) const;
  double apneaFactor(double t) const;
  double slipFactor(double t) const;
  double motionStrength(double t) const;
  void planBouts(double until);
  void newBeat(double t);
  void newBreath(double t);
  void updateAbsorption(double spo2);

  SubjectParams p_;
  Random rng_, motionRng_;
  Drift hrDrift_, spo2Drift_, brDrift_, pdDrift_, bdDrift_, tempDrift_;
  std::array<Drift, 2> lightDrift_;
  // Motion: a few incommensurate swings common to both colours and a smaller part per colour;
  // the common part both jolts and, as the body shifts in the collar, moves the seating slowly.
  std::array<double, 4> motionHz_{}, motionPhase_{};
  std::array<double, 2> seatingHz_{}, seatingPhase_{};
  std::array<std::array<double, 2>, 2> ownHz_{}, ownPhase_{};
  std::vector<Bout> bouts_;
  double boutsPlannedTo_ = 0.0;

  double beatPhase_ = 0.0, beatPeriod_ = 0.1, beatDistention_ = 0.0;
  double breathPhase_ = 0.0, breathPeriod_ = 0.6, breathDistention_ = 0.0;
  size_t nextBeatEvent_ = 0;
  int ectopicLeft_ = 0, missedLeft_ = 0;
  bool compensate_ = false;
  const HarmonicShape* pulse_ = nullptr;
  bool pulseWeightsDirty_ = true, breathWeightsDirty_ = true;
  HarmonicWeights pulsePlain_{}, pulseWeights_{}, breathPlain_{}, breathWeights_{};
  double absorptionSpo2_ = -1.0;
  std::array<double, 2> arterialPerMicrometre_{}, venousPerMicrometre_{};
  std::deque<BeatRecord> beats_;
  bool keepLog_ = false;
  TruthLog log_;

  // The sines light() needs each sample (the beat's and the breath's fundamentals, each colour's
  // drift, the motion's swings) turn on by rotation while it is asked for sample after sample.
  int64_t steps_ = 0;  // advance() calls so far
  double stepDt_ = 0.0;
  int64_t lightStep_ = -2, motionStep_ = -2;  // steps_ at the latest light() and motion
  double lightT_ = 0.0;
  uint64_t beatCount_ = 0, breathCount_ = 0, beatSeen_ = 0, breathSeen_ = 0;
  Rotor beatRotor_, breathRotor_;
  PlainSeries pulseSeries_, breathSeries_;  // the plain series with their weights
  std::array<std::array<Rotor, 3>, 2> driftRotor_{};
  std::array<Rotor, 4> motionRotor_{};
  std::array<Rotor, 2> seatingRotor_{};
  std::array<std::array<Rotor, 2>, 2> ownRotor_{};
};

}  // namespace daq::sim
