#include "platform/daq/sim/Subject.h"

#include <algorithm>
#include <cmath>

namespace daq::sim {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Harmonics at or above this frequency would fold back at 300 samples per second.
constexpr double kHighestHarmonicHz = 140.0;

struct KindValues {
  double heartRate, breathRate;
  double pulseDistention, breathDistention, light;  // on a neck sensor
  double limbPulse, limbBreath, limbLight;          // on a limb sensor
  // Sinus arrhythmia and beat jitter, anesthetized and awake (shares of the beat interval).
  double arrhythmia, jitter, awakeArrhythmia, awakeJitter;
};

// Limb arteries swing some 10 to 25 micrometres; the light through a limb differs less between
// kinds than through a neck, so that the limb presets' full drive stays below the rail.
KindValues valuesOf(SubjectKind kind) {
  switch (kind) {
    case SubjectKind::NeonatalMouse: return {420, 120, 60, 35, 1.6, 10, 6, 0.85, 0.004, 0.004, 0.008, 0.008};
    case SubjectKind::AdultMouse: return {540, 100, 120, 60, 1.0, 15, 8, 1.0, 0.008, 0.006, 0.015, 0.012};
    case SubjectKind::NeonatalRat: return {380, 80, 140, 70, 1.2, 18, 9, 0.95, 0.006, 0.005, 0.012, 0.010};
    case SubjectKind::MediumRat: return {350, 70, 180, 100, 0.9, 22, 11, 1.05, 0.012, 0.008, 0.025, 0.015};
    case SubjectKind::LargeRat: return {320, 60, 220, 130, 0.7, 25, 12, 1.1, 0.015, 0.010, 0.030, 0.015};
  }
  return {540, 100, 120, 60, 1.0, 15, 8, 1.0, 0.008, 0.006, 0.015, 0.012};
}

// Rises from 0 to 1 over `ramp` seconds after `at`, holds for `duration`, falls back over `ramp`.
double envelope(double t, double at, double duration, double ramp) {
  // `duration` counts from `at`, so it includes the rise. With at 10, duration 20 and ramp 5 the
  // result is 0.4 at 12 s, 1 from 15 to 30 s, 0.5 at 32.5 s and 0 from 35 s.
  if (t < at) return 0.0;
  double e = ramp > 0.0 ? std::min(1.0, (t - at) / ramp) : 1.0;
  // Taking the smaller of rise and fall keeps the curve continuous when the duration is shorter
  // than the ramp: with duration 2 and ramp 5 it peaks at 0.7, 3.5 s after `at`. An infinite
  // duration never falls back.
  if (std::isfinite(duration) && t > at + duration)
    e = std::min(e, ramp > 0.0 ? std::max(0.0, 1.0 - (t - at - duration) / ramp) : 0.0);
  return e;
}

}  // namespace

SubjectParams typicalSubject(SubjectKind kind, bool awake, SensorFamily sensor) {
  const KindValues k = valuesOf(kind);
  SubjectParams p;
  p.kind = kind;
  p.awake = awake;
  p.sensor = sensor;
  p.heartRate = k.heartRate * (awake ? 1.15 : 1.0);
  p.breathRate = k.breathRate * (awake ? 1.6 : 1.0);
  p.pulseDistention = k.pulseDistention;
  p.breathDistention = k.breathDistention;
  p.variability = awake ? 0.04 : 0.02;
  p.sinusArrhythmia = awake ? k.awakeArrhythmia : k.arrhythmia;
  p.beatJitter = awake ? k.awakeJitter : k.jitter;
  p.motionBouts = awake ? 2.0 : 0.0;
  switch (sensor) {
    case SensorFamily::SmallCollar:
    case SensorFamily::SmallThroat:
      p.lightRed = 3.0 * k.light;
      p.lightIr = 8.0 * k.light;
      break;
    case SensorFamily::RatCollar:
    case SensorFamily::RatThroat:
      p.lightRed = 1.0 * k.light;
      p.lightIr = 1.1 * k.light;
      break;
    case SensorFamily::Thigh:
    case SensorFamily::Paw:
    case SensorFamily::Foot:
      p.lightRed = 3.2 * k.limbLight;
      p.lightIr = 3.4 * k.limbLight;
      p.pulseDistention = k.limbPulse;
      p.breathDistention = k.limbBreath;
      break;
  }
  return p;
}

// The amplitudes sum to 1, so the result stays within -1 to 1 and the factor a caller puts on it
// is the largest excursion.
double Subject::Drift::at(double t) const {
  double v = 0.0;
  for (size_t i = 0; i < amp.size(); ++i) v += amp[i] * std::sin(kTwoPi * t / period[i] + phase[i]);
  return v;
}

Subject::Drift Subject::makeDrift(bool wholeMinutes) {
  Drift d;
  double sum = 0.0;
  for (size_t i = 0; i < d.amp.size(); ++i) {
    d.amp[i] = rng_.uniform(0.3, 1.0);
    sum += d.amp[i];
    // The heart rate drifts in whole fractions of a minute (60, 30 or 20 s): every minute then
    // holds whole swings, so the mean beat rate of any minute is the configured one. The other
    // quantities wander slowly, over minutes.
    const double u = rng_.uniform();
    // With u = 0.5 the heart rate gets 60 / 2 = 30 s, another quantity 40 + 180 = 220 s.
    d.period[i] = wholeMinutes ? 60.0 / std::floor(1.0 + 3.0 * u) : 40.0 + 360.0 * u;
    d.phase[i] = rng_.uniform(0.0, kTwoPi);
  }
  for (double& a : d.amp) a /= sum;
  return d;
}

Subject::Subject(const SubjectParams& params, uint64_t seed)
    : p_(params), rng_(seed), motionRng_(Random::derive(seed, 0x6d6f74)) {
  std::stable_sort(p_.events.begin(), p_.events.end(),
                   [](const SubjectEvent& a, const SubjectEvent& b) { return a.at < b.at; });
  hrDrift_ = makeDrift(true);
  spo2Drift_ = makeDrift(false);
  brDrift_ = makeDrift(false);
  pdDrift_ = makeDrift(false);
  bdDrift_ = makeDrift(false);
  tempDrift_ = makeDrift(false);
  for (size_t j = 0; j < motionHz_.size(); ++j) {
    motionHz_[j] = rng_.uniform(0.7, 4.0);
    motionPhase_[j] = rng_.uniform(0.0, kTwoPi);
  }
  // The seating shifts over periods of about 1.7 to 7 s; drawn on a stream of their own, so
  // every other draw of the subject stays as it was.
  Random seating(Random::derive(seed, 0x736561));
  for (size_t j = 0; j < seatingHz_.size(); ++j) {
    seatingHz_[j] = seating.uniform(0.15, 0.6);
    seatingPhase_[j] = seating.uniform(0.0, kTwoPi);
  }
  for (size_t c = 0; c < 2; ++c)
    for (size_t j = 0; j < 2; ++j) {
      ownHz_[c][j] = rng_.uniform(0.5, 5.0);
      ownPhase_[c][j] = rng_.uniform(0.0, kTwoPi);
    }
  for (Drift& d : lightDrift_) d = makeDrift(false);
  newBeat(0.0);
  newBreath(0.0);
  beatPhase_ = rng_.uniform();
  breathPhase_ = rng_.uniform();
}

// Each event pulls the rate reached so far towards its own target, so of two fully held changes
// the later one wins. From 540 towards 300 at half envelope gives 420; the drift then scales the
// result.
double Subject::heartRateAt(double t) const {
  double r = p_.heartRate;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::RateChange && e.heartRate > 0.0)
      r += (e.heartRate - r) * envelope(t, e.at, e.duration, e.ramp);
  return r * (1.0 + p_.variability * hrDrift_.at(t));
}

double Subject::breathRateAt(double t) const {
  double r = p_.breathRate;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::RateChange && e.breathRate > 0.0)
      r += (e.breathRate - r) * envelope(t, e.at, e.duration, e.ramp);
  return r * (1.0 + 1.5 * p_.variability * brDrift_.at(t));
}

// Drift is added before the events, so a fully reached desaturation sits exactly on its target. At
// variability 0.02 the drift is at most 0.5 points either way.
double Subject::spo2At(double t) const {
  double s = p_.spo2 + 25.0 * p_.variability * spo2Drift_.at(t);
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Desaturation) s += (e.spo2 - s) * envelope(t, e.at, e.duration, e.ramp);
  return std::clamp(s, 0.0, 100.0);
}

// Pulse distention as the sensor sees it: the artery's swing times the perfusion.
double Subject::pulseDistentionAt(double t) const {
  // Distention and perfusion are blended separately and multiplied at the end, so events of both
  // types can overlap. A target of 0 is valid; only a negative one means unchanged.
  double d = p_.pulseDistention, perfusion = p_.perfusion;
  for (const SubjectEvent& e : p_.events) {
    if (e.type == SubjectEvent::Type::Distention && e.pulseDistention >= 0.0)
      d += (e.pulseDistention - d) * envelope(t, e.at, e.duration, e.ramp);
    if (e.type == SubjectEvent::Type::Perfusion) perfusion += (e.perfusion - perfusion) * envelope(t, e.at, e.duration, e.ramp);
  }
  return d * perfusion * (1.0 + 2.0 * p_.variability * pdDrift_.at(t));
}

// Perfusion has no part here: it scales the pulse alone.
double Subject::breathDistentionAt(double t) const {
  double d = p_.breathDistention;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Distention && e.breathDistention >= 0.0)
      d += (e.breathDistention - d) * envelope(t, e.at, e.duration, e.ramp);
  return d * (1.0 + 2.0 * p_.variability * bdDrift_.at(t));
}

double Subject::upstrokeAt(double t) const {
  double u = p_.upstroke;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::PulseShape) u += (e.upstroke - u) * envelope(t, e.at, e.duration, e.ramp);
  return u;
}

// A heart-rhythm event sets only the settings it names (the others are negative).
double Subject::heartRhythmAt(double t, double setting, double SubjectEvent::*eventValue) const {
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::HeartRhythm && e.*eventValue >= 0.0)
      setting += (e.*eventValue - setting) * envelope(t, e.at, e.duration, e.ramp);
  return setting;
}

double Subject::sinusArrhythmiaAt(double t) const {
  return heartRhythmAt(t, p_.sinusArrhythmia, &SubjectEvent::sinusArrhythmia);
}

double Subject::beatJitterAt(double t) const { return heartRhythmAt(t, p_.beatJitter, &SubjectEvent::beatJitter); }

// 1 is normal breathing and 0 none. The ramp is fixed at 1 s whatever the event's `ramp`, and
// overlapping events take the lowest factor instead of multiplying.
double Subject::apneaFactor(double t) const {
  double f = 1.0;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Apnea) f = std::min(f, 1.0 - envelope(t, e.at, e.duration, 1.0));
  return f;
}

double Subject::slipFactor(double t) const {
  double f = 1.0;
  for (const SubjectEvent& e : p_.events) {
    if (e.type == SubjectEvent::Type::Slip)
      f = std::min(f, 1.0 - (1.0 - e.remaining) * envelope(t, e.at, e.duration, 0.3));
    else if (e.type == SubjectEvent::Type::Remove)
      f = std::min(f, 1.0 - envelope(t, e.at, e.duration, 0.05));
  }
  return f;
}

// Overlapping motion does not add up: the strongest source at `t` counts.
double Subject::motionStrength(double t) const {
  double m = 0.0;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Motion) m = std::max(m, e.strength * envelope(t, e.at, e.duration, 0.5));
  // Bouts are in time order and short: only the few starting just before `t` can cover it.
  auto it = std::upper_bound(bouts_.begin(), bouts_.end(), t, [](double x, const Bout& b) { return x < b.at; });
  for (int k = 0; k < 3 && it != bouts_.begin(); ++k) {
    --it;
    m = std::max(m, it->strength * envelope(t, it->at, it->duration, 0.5));
  }
  return m;
}

// Gaps are exponentially distributed: at 2 bouts per minute the mean gap is 30 s, counted from 1 s
// after the previous bout ends. That second outlasts the 0.5 s fall in motionStrength(), so bouts
// stay in order and do not overlap.
void Subject::planBouts(double until) {
  if (p_.motionBouts <= 0.0) return;
  const double meanGap = 60.0 / p_.motionBouts;
  while (boutsPlannedTo_ < until) {
    double u = 0.0;
    // Zero is drawn again because its logarithm would make the gap infinite and end all planning.
    do u = motionRng_.uniform(); while (u <= 0.0);
    const double at = boutsPlannedTo_ - meanGap * std::log(u);
    const double duration = motionRng_.uniform(1.0, 4.0);
    bouts_.push_back({at, duration, p_.motionStrength * motionRng_.uniform(0.5, 2.0)});
    boutsPlannedTo_ = at + duration + 1.0;
  }
}

void Subject::updateAbsorption(double spo2) {
  // The comparison is with the saturation last computed, not last asked for, so a slow drift still
  // triggers an update once it adds up to 0.002. The initial -1 forces the first computation.
  if (std::abs(spo2 - absorptionSpo2_) < 0.002) return;
  absorptionSpo2_ = spo2;
  // Beer-Lambert through the blood: infrared as the blood's saturation gives it, red at the
  // ratio the calibrated sensor shows for that saturation. The venous blood is less saturated.
  const double ir = irExtinction(spo2 / 100.0) * kAbsorbancePerMicrometre;
  arterialPerMicrometre_ = {opticalRatio(p_.sensor, spo2) * ir, ir};
  // A saturation of 97 with a drop of 30 gives venous blood at 67; the floor matters in deep
  // desaturation.
  const double venous = std::max(0.0, spo2 - p_.venousDrop);
  const double irV = irExtinction(venous / 100.0) * kAbsorbancePerMicrometre;
  venousPerMicrometre_ = {opticalRatio(p_.sensor, venous) * irV, irV};
}

void Subject::newBeat(double t) {
  const double v = p_.variability;
  while (nextBeatEvent_ < p_.events.size() && p_.events[nextBeatEvent_].at <= t) {
    const SubjectEvent& e = p_.events[nextBeatEvent_++];
    if (e.type == SubjectEvent::Type::Ectopic) ectopicLeft_ += e.count;
    if (e.type == SubjectEvent::Type::MissedBeat) missedLeft_ += e.count;
  }
  // Each interval spreads on its own about the mean one, and swings with the breathing: shortest
  // late in inspiration, a quarter of the way into the breath, at the beat's middle. Beats come
  // the closer the shorter they are, so the swing leaves the mean rate as it is. No breathing, no
  // swing.
  double period = 60.0 / std::max(10.0, heartRateAt(t)) * std::max(0.3, 1.0 + beatJitterAt(t) * rng_.normal());
  if (const double swing = sinusArrhythmiaAt(t) * apneaFactor(t); swing > 0.0) {
    const double middle = breathPhase_ + 0.5 * period / breathPeriod_;
    period /= 1.0 + 0.5 * swing * std::cos(kTwoPi * (middle - 0.25));
  }
  beatPeriod_ = period;
  beatDistention_ = std::max(0.0, pulseDistentionAt(t) * (1.0 + 1.5 * v * rng_.normal()));
  bool ectopic = false;
  if (compensate_) {
    beatPeriod_ *= 1.4;  // the pause after a premature beat
    compensate_ = false;
  } else if (ectopicLeft_ > 0) {
    --ectopicLeft_;
    beatPeriod_ *= 0.6;
    beatDistention_ *= 0.6;  // less filling, a smaller pulse
    compensate_ = ectopic = true;
  }
  if (missedLeft_ > 0) {
    --missedLeft_;
    beatDistention_ = 0.0;
  }
  const double s = spo2At(t);
  updateAbsorption(s);
  pulse_ = &pulseShape(upstrokeAt(t));
  pulseWeightsDirty_ = true;
  ++beatCount_;
  const BeatRecord record{t, beatPeriod_, s, beatDistention_, ectopic};
  beats_.push_back(record);
  if (beats_.size() > 256) beats_.pop_front();
  if (keepLog_) log_.beats.push_back(record);
}

void Subject::newBreath(double t) {
  const double v = p_.variability;
  const double br = std::max(1.0, breathRateAt(t) * (1.0 + 1.5 * v * rng_.normal()));
  breathPeriod_ = 60.0 / br;
  breathDistention_ = std::max(0.0, breathDistentionAt(t) * (1.0 + 1.5 * v * rng_.normal()));
  breathWeightsDirty_ = true;
  ++breathCount_;
  // Breaths go on being drawn during apnea. The member stays unscaled because light() applies the
  // apnea factor at each sample; only the record includes it here.
  if (keepLog_) log_.breaths.push_back({t, breathPeriod_, breathDistention_ * apneaFactor(t)});
}

void Subject::advance(double t, double dt) {
  if (p_.replay) return;
  ++steps_;
  stepDt_ = dt;
  // Planning ahead of `t` ensures that a bout is in the list before its start is reached.
  planBouts(t + 10.0);
  // Phases count cycles: at 540 beats per minute and 300 samples per second each step adds 0.03.
  beatPhase_ += dt / beatPeriod_;
  if (beatPhase_ >= 1.0) {
    // Keeping the fraction, such as 0.02 from 1.02, stops the timing error of whole samples from
    // building up over beats.
    beatPhase_ -= std::floor(beatPhase_);
    newBeat(t);
  }
  breathPhase_ += dt / breathPeriod_;
  if (breathPhase_ >= 1.0) {
    breathPhase_ -= std::floor(breathPhase_);
    newBreath(t);
  }
}

namespace {
// Entry k belongs to harmonic k + 1. At 9 Hz the 15th harmonic (135 Hz) is kept and the 16th (144
// Hz) is dropped from both sets of weights.
void couplingWeights(const HarmonicShape& shape, double period, HarmonicWeights& plain, HarmonicWeights& shaped) {
  for (int k = 0; k < shape.count; ++k) {
    const double hz = double(k + 1) / period;
    plain[size_t(k)] = hz < kHighestHarmonicHz ? 1.0 : 0.0;
    shaped[size_t(k)] = plain[size_t(k)] * acCouplingResponse(hz);
  }
}
}  // namespace

LightSample Subject::light(double t, bool zeroPhase) {
  LightSample s;
  if (p_.replay) {
    const auto [red, ir] = p_.replay->at(t);
    s.transmission = {red, ir};
    s.ambient = {p_.ambient, p_.ambient};
    return s;
  }
  if (pulseWeightsDirty_) {
    couplingWeights(*pulse_, beatPeriod_, pulsePlain_, pulseWeights_);
    pulseSeries_ = plainSeries(*pulse_, pulsePlain_);
    pulseWeightsDirty_ = false;
  }
  if (breathWeightsDirty_) {
    couplingWeights(breathShape(), breathPeriod_, breathPlain_, breathWeights_);
    breathSeries_ = plainSeries(breathShape(), breathPlain_);
    breathWeightsDirty_ = false;
  }
  // The phases move on by one sample period from the latest call (and no new beat or breath for
  // the fundamentals): the sines turn on; otherwise they are worked out afresh.
  const bool next = steps_ == lightStep_ + 1 && std::abs(t - lightT_ - stepDt_) <= 1e-6 * stepDt_;
  lightStep_ = steps_;
  lightT_ = t;
  beatRotor_.moveTo(kTwoPi * beatPhase_, kTwoPi * (stepDt_ / beatPeriod_), next && beatSeen_ == beatCount_);
  breathRotor_.moveTo(kTwoPi * breathPhase_, kTwoPi * (stepDt_ / breathPeriod_), next && breathSeen_ == breathCount_);
  beatSeen_ = beatCount_;
  breathSeen_ = breathCount_;
  SeriesValue pulse{}, breath{};
  if (zeroPhase) {
    pulse = evaluate(*pulse_, beatRotor_.cos(), beatRotor_.sin(), pulsePlain_, pulseWeights_);
    breath = evaluate(breathShape(), breathRotor_.cos(), breathRotor_.sin(), breathPlain_, breathWeights_);
  } else {
    pulse.plain = evaluate(pulseSeries_, beatRotor_.cos(), beatRotor_.sin());
    breath.plain = evaluate(breathSeries_, breathRotor_.cos(), breathRotor_.sin());
  }
  const bool events = !p_.events.empty();
  const double breathing = events ? apneaFactor(t) : 1.0;
  // Breathing swings the venous path and, through the chest's pressure, the pulse's size.
  const double pulseSize = beatDistention_ * (1.0 + 0.1 * (breath.plain - 0.5) * breathing);
  const double breathSize = breathDistention_ * breathing;
  const double slip = events ? slipFactor(t) : 1.0;
  const double motion = events || !bouts_.empty() ? motionStrength(t) : 0.0;
  const bool motionNext = next && motionStep_ + 1 == steps_;
  double common = 0.0;
  if (motion > 0.0) {
    motionStep_ = steps_;
    double jolts = 0.0, seating = 0.0;
    for (size_t j = 0; j < motionHz_.size(); ++j) {
      Rotor& r = motionRotor_[j];
      r.moveTo(kTwoPi * motionHz_[j] * t + motionPhase_[j], kTwoPi * motionHz_[j] * stepDt_, motionNext);
      jolts += r.sin();
    }
    for (size_t j = 0; j < seatingHz_.size(); ++j) {
      Rotor& r = seatingRotor_[j];
      r.moveTo(kTwoPi * seatingHz_[j] * t + seatingPhase_[j], kTwoPi * seatingHz_[j] * stepDt_, motionNext);
      seating += r.sin();
    }
    // Unit RMS in all: the jolts carry 0.64 of the power, the seating 0.36.
    common = 0.8 * 0.7071067811865476 * jolts + 0.6 * seating;
  }
  const std::array<double, 2> light{p_.lightRed, p_.lightIr};
  for (size_t c = 0; c < 2; ++c) {
    double coupling = 1.0;
    if (motion > 0.0) {
      double own = 0.0;
      for (size_t j = 0; j < 2; ++j) {
        Rotor& r = ownRotor_[c][j];
        r.moveTo(kTwoPi * ownHz_[c][j] * t + ownPhase_[c][j], kTwoPi * ownHz_[c][j] * stepDt_, motionNext);
        own += r.sin();
      }
      // Mostly common to both colours: the sensor moves as one.
      coupling = std::max(0.02, 1.0 + motion * (0.9 * common + 0.35 * own));
    }
    double drift = 0.0;
    if (p_.lightDrift != 0.0) {
      const Drift& d = lightDrift_[c];
      for (size_t i = 0; i < d.amp.size(); ++i) {
        Rotor& r = driftRotor_[c][i];
        r.moveTo(kTwoPi * t / d.period[i] + d.phase[i], kTwoPi * stepDt_ / d.period[i], next);
        drift += d.amp[i] * r.sin();
      }
    }
    const double tissue = light[c] * (1.0 + p_.lightDrift * drift);
    s.transmission[c] = tissue * slip * coupling;
    s.leakage[c] = tissue * (1.0 - slip) * p_.leakage;
    s.ambient[c] = p_.ambient;
    s.absorbance[c] = arterialPerMicrometre_[c] * pulseSize * pulse.plain + venousPerMicrometre_[c] * breathSize * breath.plain;
    if (zeroPhase)
      s.acAbsorbance[c] =
          arterialPerMicrometre_[c] * pulseSize * pulse.shaped + venousPerMicrometre_[c] * breathSize * breath.shaped;
  }
  return s;
}

// Changes no state and leaves out the random variation of single beats and breaths. For a replay
// it returns the defaults: zeros, with sensorOn true.
TrueValues Subject::trueValues(double t) const {
  TrueValues v;
  if (p_.replay) return v;
  const double breathing = apneaFactor(t);
  v.heartRate = heartRateAt(t);
  v.spo2 = spo2At(t);
  // Apnea counts from the half-way point of its ramp, and from there breath rate and distention
  // read 0.
  v.apnea = breathing < 0.5;
  v.breathRate = v.apnea ? 0.0 : breathRateAt(t);
  v.pulseDistention = pulseDistentionAt(t);
  v.breathDistention = v.apnea ? 0.0 : breathDistentionAt(t);
  v.temperature = p_.temperature + 5.0 * p_.variability * tempDrift_.at(t);
  v.motion = motionStrength(t) > 0.0;
  // A slip that leaves more than half of the light still counts as a sensor in place.
  v.sensorOn = slipFactor(t) > 0.5;
  return v;
}

}  // namespace daq::sim
