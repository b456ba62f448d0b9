#include "platform/daq/sim/Subject.h"

#include <algorithm>
#include <cmath>

namespace daq::sim {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Harmonics at or above this frequency would fold back at 300 samples per second.
constexpr double kHighestHarmonicHz = 140.0;

struct KindValues {
  double heartRate, breathRate, pulseDistention, breathDistention, light;
};

KindValues valuesOf(SubjectKind kind) {
  switch (kind) {
    case SubjectKind::NeonatalMouse: return {420, 120, 60, 25, 1.6};
    case SubjectKind::AdultMouse: return {540, 100, 120, 40, 1.0};
    case SubjectKind::NeonatalRat: return {380, 80, 140, 50, 1.2};
    case SubjectKind::MediumRat: return {350, 70, 180, 70, 0.9};
    case SubjectKind::LargeRat: return {320, 60, 220, 90, 0.7};
  }
  return {540, 100, 120, 40, 1.0};
}

// Rises from 0 to 1 over `ramp` seconds after `at`, holds for `duration`, falls back over `ramp`.
double envelope(double t, double at, double duration, double ramp) {
  if (t < at) return 0.0;
  double e = ramp > 0.0 ? std::min(1.0, (t - at) / ramp) : 1.0;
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
      p.lightRed = 3.4 * k.light;
      p.lightIr = 3.6 * k.light;
      // The small arteries of a limb swing far less than those of the neck.
      p.pulseDistention *= 0.05;
      p.breathDistention *= 0.05;
      break;
  }
  return p;
}

double Subject::Drift::at(double t) const {
  double v = 0.0;
  for (size_t i = 0; i < amp.size(); ++i) v += amp[i] * std::sin(kTwoPi * t / period[i] + phase[i]);
  return v;
}

Subject::Drift Subject::makeDrift() {
  Drift d;
  double sum = 0.0;
  for (size_t i = 0; i < d.amp.size(); ++i) {
    d.amp[i] = rng_.uniform(0.3, 1.0);
    sum += d.amp[i];
    d.period[i] = rng_.uniform(40.0, 400.0);
    d.phase[i] = rng_.uniform(0.0, kTwoPi);
  }
  for (double& a : d.amp) a /= sum;
  return d;
}

Subject::Subject(const SubjectParams& params, uint64_t seed) : p_(params), rng_(seed) {
  std::stable_sort(p_.events.begin(), p_.events.end(),
                   [](const SubjectEvent& a, const SubjectEvent& b) { return a.at < b.at; });
  hrDrift_ = makeDrift();
  spo2Drift_ = makeDrift();
  brDrift_ = makeDrift();
  pdDrift_ = makeDrift();
  bdDrift_ = makeDrift();
  tempDrift_ = makeDrift();
  for (size_t j = 0; j < motionHz_.size(); ++j) {
    motionHz_[j] = rng_.uniform(0.7, 4.0);
    for (auto& colour : motionPhase_) colour[j] = rng_.uniform(0.0, kTwoPi);
  }
  newBeat(0.0);
  newBreath(0.0);
  beatPhase_ = rng_.uniform();
  breathPhase_ = rng_.uniform();
}

double Subject::heartRateAt(double t) const {
  double r = p_.heartRate;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::RateChange && e.heartRate > 0.0 && t > e.at)
      r += (e.heartRate - r) * (e.ramp > 0.0 ? std::min(1.0, (t - e.at) / e.ramp) : 1.0);
  return r * (1.0 + p_.variability * hrDrift_.at(t));
}

double Subject::breathRateAt(double t) const {
  double r = p_.breathRate;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::RateChange && e.breathRate > 0.0 && t > e.at)
      r += (e.breathRate - r) * (e.ramp > 0.0 ? std::min(1.0, (t - e.at) / e.ramp) : 1.0);
  return r * (1.0 + 1.5 * p_.variability * brDrift_.at(t));
}

double Subject::spo2At(double t) const {
  double s = p_.spo2 + 25.0 * p_.variability * spo2Drift_.at(t);
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Desaturation) s += (e.spo2 - s) * envelope(t, e.at, e.duration, e.ramp);
  return std::clamp(s, 0.0, 100.0);
}

double Subject::apneaFactor(double t) const {
  double f = 1.0;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Apnea) f = std::min(f, 1.0 - envelope(t, e.at, e.duration, 1.0));
  return f;
}

double Subject::slipFactor(double t) const {
  double f = 1.0;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Slip)
      f = std::min(f, 1.0 - (1.0 - e.remaining) * envelope(t, e.at, e.duration, 0.3));
  return f;
}

double Subject::motionStrength(double t) const {
  double m = 0.0;
  for (const SubjectEvent& e : p_.events)
    if (e.type == SubjectEvent::Type::Motion) m = std::max(m, e.strength * envelope(t, e.at, e.duration, 0.5));
  return m;
}

void Subject::updateAbsorption(double spo2) {
  if (std::abs(spo2 - absorptionSpo2_) < 0.002) return;
  absorptionSpo2_ = spo2;
  // Beer-Lambert through arterial blood: infrared as the blood's saturation gives it, red at
  // the ratio the calibrated sensor shows for that saturation.
  const double ir = irExtinction(spo2 / 100.0) * kAbsorbancePerMicrometre;
  absorptionPerMicrometre_ = {opticalRatio(p_.sensor, spo2) * ir, ir};
}

void Subject::newBeat(double t) {
  const double v = p_.variability;
  const double hr = std::max(10.0, heartRateAt(t) * (1.0 + 0.5 * v * rng_.normal()));
  beatPeriod_ = 60.0 / hr;
  beatDistention_ = std::max(0.0, p_.pulseDistention * p_.perfusion * (1.0 + 2.0 * v * pdDrift_.at(t)) *
                                      (1.0 + 1.5 * v * rng_.normal()));
  const double s = spo2At(t);
  updateAbsorption(s);
  pulseWeightsDirty_ = true;
  beats_.push_back({t, beatPeriod_, s, beatDistention_});
  if (beats_.size() > 256) beats_.pop_front();
}

void Subject::newBreath(double t) {
  const double v = p_.variability;
  const double br = std::max(1.0, breathRateAt(t) * (1.0 + 1.5 * v * rng_.normal()));
  breathPeriod_ = 60.0 / br;
  breathDistention_ = std::max(0.0, p_.breathDistention * (1.0 + 2.0 * v * bdDrift_.at(t)) *
                                        (1.0 + 1.5 * v * rng_.normal()));
  breathWeightsDirty_ = true;
}

void Subject::advance(double t, double dt) {
  beatPhase_ += dt / beatPeriod_;
  if (beatPhase_ >= 1.0) {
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
void couplingWeights(const HarmonicShape& shape, double period, HarmonicWeights& plain, HarmonicWeights& shaped) {
  for (int k = 0; k < shape.count; ++k) {
    const double hz = double(k + 1) / period;
    plain[size_t(k)] = hz < kHighestHarmonicHz ? 1.0 : 0.0;
    shaped[size_t(k)] = plain[size_t(k)] * acCouplingResponse(hz);
  }
}
}  // namespace

LightSample Subject::light(double t) {
  if (pulseWeightsDirty_) {
    couplingWeights(pulseShape(), beatPeriod_, pulsePlain_, pulseWeights_);
    pulseWeightsDirty_ = false;
  }
  if (breathWeightsDirty_) {
    couplingWeights(breathShape(), breathPeriod_, breathPlain_, breathWeights_);
    breathWeightsDirty_ = false;
  }
  const SeriesValue pulse = evaluate(pulseShape(), beatPhase_, pulsePlain_, pulseWeights_);
  const SeriesValue breath = evaluate(breathShape(), breathPhase_, breathPlain_, breathWeights_);
  const double breathing = p_.events.empty() ? 1.0 : apneaFactor(t);
  // Breathing swings the path length and, through the chest's pressure, the pulse's size.
  const double pulseSize = beatDistention_ * (1.0 + 0.1 * (breath.plain - 0.5) * breathing);
  const double breathSize = breathDistention_ * breathing;
  const double plainPath = pulseSize * pulse.plain + breathSize * breath.plain;
  const double shapedPath = pulseSize * pulse.shaped + breathSize * breath.shaped;

  LightSample s;
  const double slip = p_.events.empty() ? 1.0 : slipFactor(t);
  const double motion = p_.events.empty() ? 0.0 : motionStrength(t);
  const std::array<double, 2> light{p_.lightRed, p_.lightIr};
  for (size_t c = 0; c < 2; ++c) {
    double coupling = 1.0;
    if (motion > 0.0) {
      double swing = 0.0;
      for (size_t j = 0; j < motionHz_.size(); ++j) swing += std::sin(kTwoPi * motionHz_[j] * t + motionPhase_[c][j]);
      coupling = std::max(0.02, 1.0 + 0.5 * motion * swing);
    }
    s.transmission[c] = light[c] * slip * coupling;
    s.absorbance[c] = absorptionPerMicrometre_[c] * plainPath;
    s.acAbsorbance[c] = absorptionPerMicrometre_[c] * shapedPath;
  }
  return s;
}

TrueValues Subject::trueValues(double t) const {
  TrueValues v;
  const double var = p_.variability;
  const double breathing = apneaFactor(t);
  v.heartRate = heartRateAt(t);
  v.spo2 = spo2At(t);
  v.apnea = breathing < 0.5;
  v.breathRate = v.apnea ? 0.0 : breathRateAt(t);
  v.pulseDistention = p_.pulseDistention * p_.perfusion * (1.0 + 2.0 * var * pdDrift_.at(t));
  v.breathDistention = v.apnea ? 0.0 : p_.breathDistention * (1.0 + 2.0 * var * bdDrift_.at(t));
  v.temperature = p_.temperature + 5.0 * var * tempDrift_.at(t);
  v.motion = motionStrength(t) > 0.0;
  v.sensorOn = slipFactor(t) > 0.5;
  return v;
}

}  // namespace daq::sim
