// Scripted events as they show in the generated signals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SignalMeasures.h"
#include "SimDrivers.h"

namespace {

using namespace simtest;

// A mouse on a collar sensor, scanned from 0 to `seconds` with the collar set-up.
struct EventRun {
  // The rig is kept beside its capture because spo2() takes the beat times from the rig's subject.
  // Sample i of the capture is the moment i / 300 s only because the scan starts at 0; slice() and
  // spo2() both rely on that.
  Rig rig;
  Capture cap;
  EventRun(const SubjectEvent& e, double seconds) : rig(withEvent(e)) {
    rig.drives(0.3, 0.1);
    rig.word(3, 3, 1);
    cap = scan(*rig.board, 0.0, seconds);
  }
  // Static because it runs in the initialiser list, before the rig it supplies exists.
  static SubjectParams withEvent(const SubjectEvent& e) {
    SubjectParams p = typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar);
    p.events = {e};
    return p;
  }
  // There is no bounds check, so `to` must not exceed the seconds scanned. Times become indices at
  // 300 samples a second: 11.5 s is sample 3450.
  std::vector<float> slice(const std::vector<float>& v, double from, double to) const {
    return {v.begin() + std::ptrdiff_t(from * 300), v.begin() + std::ptrdiff_t(to * 300)};
  }
  // Mean calibrated per-beat SpO2 of the beats between two times.
  double spo2(double from, double to) const {
    double sum = 0.0;
    int n = 0;
    for (const BeatRecord& b : rig.bank->subject(1).recentBeats()) {
      // Beats that straddle either end are left out whole, so that a window next to a ramp takes
      // in no light from outside it.
      if (b.start < from || b.start + b.period > to) continue;
      // Rounded inwards to stay within the beat: one that starts at 2.001 s (600.3 samples) is
      // read from sample 601.
      const auto first = size_t(std::ceil(b.start * 300.0)), last = size_t(std::floor((b.start + b.period) * 300.0));
      // The two 3s must match the gain codes the constructor writes; with another word there, the
      // AC samples would be scaled back by the wrong gains.
      sum += calibrate(SensorFamily::SmallCollar, beatSpo2(cap, first, last, 3, 3));
      ++n;
    }
    // With no whole beat in the window the answer is -1, which fails any comparison with a real
    // saturation.
    return n > 0 ? sum / n : -1.0;
  }
};

// Standard deviation over the size of the mean. It suits the DC channels, whose mean is well away
// from zero; the AC channels swing around zero and are measured by span() instead.
double relativeSpread(const std::vector<float>& v) {
  const double m = mean(v);
  double var = 0.0;
  for (float x : v) var += (x - m) * (x - m);
  return std::sqrt(var / double(v.size())) / std::abs(m);
}

// Needs at least one sample, as it dereferences both iterators.
double span(const std::vector<float>& v) {
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return *hi - *lo;
}

// Sets only what the scripted events share; the caller fills in strength, ramp or target values,
// and whatever it leaves keeps SubjectEvent's defaults.
SubjectEvent event(SubjectEvent::Type type, double at, double duration) {
  SubjectEvent e;
  e.type = type;
  e.at = at;
  e.duration = duration;
  return e;
}

TEST(SimEvents, MotionDisturbsDcAndAcHeavily) {
  SubjectEvent e = event(SubjectEvent::Type::Motion, 6.0, 4.0);
  e.strength = 0.4;
  const EventRun run(e, 14.0);
  EXPECT_LT(relativeSpread(run.slice(run.cap.irDc, 1, 5.5)), 0.01);
  EXPECT_GT(relativeSpread(run.slice(run.cap.irDc, 7, 9.5)), 0.1);
  EXPECT_GT(relativeSpread(run.slice(run.cap.redDc, 7, 9.5)), 0.1);
  EXPECT_LT(span(run.slice(run.cap.irAc, 1, 5.5)), 3.0);
  EXPECT_GE(span(run.slice(run.cap.irAc, 7, 9.5)), 9.8);  // from rail to rail
  // Afterwards the signal is quiet again.
  EXPECT_LT(relativeSpread(run.slice(run.cap.irDc, 11.5, 14)), 0.01);
}

TEST(SimEvents, ASlippingSensorLosesTheLight) {
  // The coupling's memory of the lost level lasts as long as its response (under 7 s).
  const EventRun run(event(SubjectEvent::Type::Slip, 6.0, kForever), 18.0);
  // The offset is added back so that a ratio of two DC means is a ratio of light; without it the
  // small level left after the slip would be misjudged most.
  const double before = mean(run.slice(run.cap.irDc, 1, 5.5)) + 0.0068;
  const double after = mean(run.slice(run.cap.irDc, 8, 12)) + 0.0068;
  EXPECT_LT(after, 0.05 * before);
  // The AC window opens at 13.5 s, 7.5 s after the slip, when the coupling's response to the lost
  // level is over. The DC can be read from 8 s.
  EXPECT_LT(span(run.slice(run.cap.irAc, 13.5, 18)), 0.05 * span(run.slice(run.cap.irAc, 1, 5.5)));
}

TEST(SimEvents, ApneaStopsTheBreathing) {
  const EventRun run(event(SubjectEvent::Type::Apnea, 10.0, 10.0), 30.0);
  // The breathing swing of the DC once the pulse is averaged out over two beats.
  auto breathing = [&](double from, double to) {
    // 66 samples are 0.22 s, two beats at about 545 a minute: long enough to flatten the pulse,
    // short enough to leave the breathing.
    const std::vector<double> slow = movingAverage(run.slice(run.cap.irDc, from, to), 66);
    const double m = std::accumulate(slow.begin(), slow.end(), 0.0) / double(slow.size());
    double var = 0.0;
    for (double x : slow) var += (x - m) * (x - m);
    return std::sqrt(var / double(slow.size()));
  };
  // The apnea runs from 10 to 20 s. All three windows last 7 s and keep at least 1 s away from its
  // ends.
  const double before = breathing(2, 9), during = breathing(12, 19), after = breathing(23, 30);
  EXPECT_LT(during, 0.3 * before);
  EXPECT_GT(after, 0.7 * before);
  // The heart goes on beating through it: the pulse on the AC channel keeps its size.
  const double pulseBefore = span(run.slice(run.cap.irAc, 2, 9)), pulseDuring = span(run.slice(run.cap.irAc, 12, 19));
  EXPECT_GT(pulseDuring, 0.7 * pulseBefore);
  EXPECT_LT(pulseDuring, 1.1 * pulseBefore);
}

TEST(SimEvents, DesaturationLowersThePerBeatSpo2) {
  SubjectEvent e = event(SubjectEvent::Type::Desaturation, 5.0, 15.0);
  e.spo2 = 82.0;
  e.ramp = 3.0;
  const EventRun run(e, 30.0);
  const double baseline = run.rig.bank->subject(1).params().spo2;
  EXPECT_NEAR(run.spo2(1, 5), baseline, 1.0);
  // The fall begins at 5 s and takes 3 s, so from 9 s the saturation is on its plateau, which
  // holds until 20 s.
  EXPECT_NEAR(run.spo2(9, 19), 82.0, 1.0);
  EXPECT_NEAR(run.spo2(25, 30), baseline, 1.0);
}

TEST(SimEvents, ARateChangeShowsInTheHeartAndBreathRates) {
  SubjectEvent e = event(SubjectEvent::Type::RateChange, 5.0, kForever);
  e.heartRate = 420.0;
  e.breathRate = 60.0;
  e.ramp = 2.0;
  const EventRun run(e, 40.0);
  auto ac = run.slice(run.cap.irAc, 10, 40);
  // Lags of 15 to 120 samples cover 1200 down to 150 beats a minute; 420 a minute is a lag of
  // about 43, since 18000 samples make a minute.
  const double lag = repeatPeriod(std::vector<double>(ac.begin(), ac.end()), 15, 120);
  EXPECT_NEAR(18000.0 / lag, 420.0, 0.03 * 420.0);
  // Averaging over the beat just measured removes the pulse, so that the search finds the breath:
  // 60 a minute is a lag of 300 samples, within 45 to 900.
  const double breathLag = repeatPeriod(movingAverage(run.slice(run.cap.irDc, 10, 40), int(std::lround(lag))), 45, 900);
  EXPECT_NEAR(18000.0 / breathLag, 60.0, 0.06 * 60.0);
}

}  // namespace

namespace {

using namespace simtest;

// Beat-to-beat intervals (samples) of a quiet, breathless mouse's pulse found in its infrared
// AC, premature beats included: troughs that lie well below the light of the half beat around.
std::vector<double> intervalsOf(const Capture& cap, double beatLag) {
  const std::vector<double> ac(cap.irAc.begin(), cap.irAc.end());
  const std::vector<size_t> candidates = beatTroughs(ac, beatLag, 0.4);
  std::vector<double> depth;
  const size_t half = size_t(beatLag / 2);
  for (size_t i : candidates) {
    const size_t from = i >= half ? i - half : 0, to = std::min(ac.size(), i + half);
    // Depth is taken from the brightest sample within half a beat either side, cut short at the
    // ends of the capture.
    depth.push_back(*std::max_element(ac.begin() + std::ptrdiff_t(from), ac.begin() + std::ptrdiff_t(to)) - ac[i]);
  }
  const double typical = median(depth);
  std::vector<size_t> t;
  // The median depth stands for a real beat, hardly moved by a few false troughs; shallow dips,
  // which would split one interval into two, fall below 0.3 of it.
  for (size_t k = 0; k < candidates.size(); ++k)
    if (depth[k] > 0.3 * typical) t.push_back(candidates[k]);
  std::vector<double> out;
  for (size_t i = 1; i < t.size(); ++i) out.push_back(double(t[i] - t[i - 1]));
  return out;
}

Capture quietRun(const std::vector<SubjectEvent>& events, double seconds, bool zeroPhase = false) {
  SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  p.heartRate = 450;  // 40 samples a beat
  p.breathDistention = 0.0;
  p.events = events;
  Rig rig(p, 0.001, 7, zeroPhase);
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  // The rig ends with this function, so callers have only the signals to measure, not the
  // subject's beat records.
  return scan(*rig.board, 0.0, seconds);
}

TEST(SimBeatEvents, EctopicAndMissedBeatsShowInTheIntervals) {
  SubjectEvent missed = event(SubjectEvent::Type::MissedBeat, 10.0, kForever);
  SubjectEvent ectopic = event(SubjectEvent::Type::Ectopic, 20.0, kForever);
  const std::vector<double> iv = intervalsOf(quietRun({missed, ectopic}, 30.0), 40.0);
  int doubled = 0, premature = 0, paused = 0;
  for (size_t i = 0; i < iv.size(); ++i) {
    doubled += iv[i] > 1.8 * 40 && iv[i] < 2.2 * 40 ? 1 : 0;
    // Of 40 samples a beat, a premature one comes after 20 to 28 and its pause lasts 52 to 60: 24
    // and 56, say, make up two ordinary beats. Only the interval directly after the early one
    // counts as its pause.
    if (iv[i] > 0.5 * 40 && iv[i] < 0.7 * 40) {
      ++premature;
      paused += i + 1 < iv.size() && iv[i + 1] > 1.3 * 40 && iv[i + 1] < 1.5 * 40 ? 1 : 0;
    }
  }
  EXPECT_EQ(doubled, 1);    // the missed beat: no pulse, twice the interval
  EXPECT_EQ(premature, 1);  // the premature beat ...
  EXPECT_EQ(paused, 1);     // ... and its compensating pause
}

TEST(SimBeatEvents, ARateChangeLastsItsDuration) {
  SubjectEvent e = event(SubjectEvent::Type::RateChange, 10.0, 20.0);
  e.heartRate = 600.0;
  e.ramp = 1.0;
  const Capture cap = quietRun({e}, 50.0);
  auto rate = [&](double from, double to) {
    const std::vector<double> ac(cap.irAc.begin() + std::ptrdiff_t(from * 300), cap.irAc.begin() + std::ptrdiff_t(to * 300));
    return 18000.0 / repeatPeriod(ac, 12, 120);
  };
  EXPECT_NEAR(rate(2, 10), 450.0, 9.0);
  // The change runs from 10 to 30 s with a 1 s ramp; the windows stay clear of both transitions.
  // At 600 a minute the lag is 30 samples, against 40 before and after.
  EXPECT_NEAR(rate(14, 29), 600.0, 12.0);
  EXPECT_NEAR(rate(34, 50), 450.0, 9.0);
}

TEST(SimBeatEvents, PulseShapeSetsTheUpstrokesShareOfTheBeat) {
  SubjectEvent e = event(SubjectEvent::Type::PulseShape, 10.0, kForever);
  e.upstroke = 0.35;
  e.ramp = 0.0;
  // Zero-phase coupling, because a filter that delays some frequencies more than others would move
  // the peak against the trough and alter the share measured.
  const Capture cap = quietRun({e}, 20.0, true);
  // The light's fall (absorption rising) from a beat's peak to its trough, as a share of the beat.
  auto fallShare = [&](double from, double to) {
    const std::vector<double> pulse = withoutSlowPart(
        std::vector<float>(cap.irAc.begin() + std::ptrdiff_t(from * 300), cap.irAc.begin() + std::ptrdiff_t(to * 300)), 40);
    const std::vector<size_t> troughs = beatTroughs(pulse, 40.0);
    std::vector<double> shares;
    for (size_t b = 1; b < troughs.size(); ++b) {
      const auto peak = std::max_element(pulse.begin() + std::ptrdiff_t(troughs[b - 1]), pulse.begin() + std::ptrdiff_t(troughs[b]));
      // Trough minus peak over trough to trough: in a 40-sample beat a share of 0.35 is 14 samples
      // and 0.12 about 5. One sample is 0.025, so the tolerance of 0.05 allows two.
      shares.push_back(double(troughs[b] - size_t(peak - pulse.begin())) / double(troughs[b] - troughs[b - 1]));
    }
    return median(shares);
  };
  EXPECT_NEAR(fallShare(2, 10), 0.12, 0.05);
  EXPECT_NEAR(fallShare(11, 20), 0.35, 0.05);
}

TEST(SimBeatEvents, DistentionAndPerfusionScaleThePulse) {
  SubjectEvent d = event(SubjectEvent::Type::Distention, 10.0, kForever);
  d.pulseDistention = 60.0;  // half of the mouse's 120
  d.ramp = 0.5;
  SubjectEvent f = event(SubjectEvent::Type::Perfusion, 20.0, kForever);
  f.perfusion = 0.5;
  f.ramp = 0.5;
  const Capture cap = quietRun({d, f}, 30.0);
  auto size = [&](double from, double to) {
    const std::vector<float> v(cap.irAc.begin() + std::ptrdiff_t(from * 300), cap.irAc.begin() + std::ptrdiff_t(to * 300));
    // 7.5 Hz is the pulse's fundamental at 450 beats a minute. The windows compared are all 7.5 s
    // long, so their magnitudes can be divided directly.
    return dft(v, 7.5);
  };
  const double full = size(2, 9.5);
  EXPECT_NEAR(size(12, 19.5) / full, 0.5, 0.05);
  // The distention event is still in force when the perfusion halves, so the two factors multiply:
  // 0.5 x 0.5.
  EXPECT_NEAR(size(22, 29.5) / full, 0.25, 0.03);
}

// Limb sensors see the small arteries of a limb: 10 to 25 micrometres of swing, measured from
// the pulse's share of the light.
TEST(SimLimbSensors, SeeTenToTwentyFiveMicrometres) {
  for (SubjectKind kind : {SubjectKind::NeonatalMouse, SubjectKind::AdultMouse, SubjectKind::NeonatalRat,
                           SubjectKind::MediumRat, SubjectKind::LargeRat}) {
    SubjectParams p = steady(typicalSubject(kind, false, SensorFamily::Thigh));
    p.breathDistention = 0.0;
    // Fixed here because the 0.03 and 0.97 in the extinction below are this saturation's shares.
    p.spo2 = 97.0;
    Rig rig(p, 0.001, 7, true);
    rig.drives(1.0, 1.0);
    rig.word(3, 3, 1);
    const Capture cap = scan(*rig.board, 2.0, 6.0);
    const auto [lo, hi] = std::minmax_element(cap.irAc.begin(), cap.irAc.end());
    // Gain code 3 is entry 7 - 3 = 4 of the gain table. Over its gain and the DC, the swing is a
    // relative change of light, which for changes this small equals the change in absorbance.
    const double swing = double(*hi - *lo) / kIrGain[7 - 3] / (mean(cap.irDc) + 0.0068);
    // The mixed extinction is 0.2982, or about 6.94e-5 of absorbance per micrometre, so a relative
    // swing of 0.00104 reads as 15 micrometres.
    const double micrometres = swing / ((0.03 * 0.24 + 0.97 * 0.3) * 2.326e-4);
    EXPECT_GE(micrometres, 9.0) << "kind " << int(kind);
    EXPECT_LE(micrometres, 26.0) << "kind " << int(kind);
  }
}

}  // namespace
