// Cruise Control in a closed loop with the simulated measurement unit: its blocks come in, the
// stages run on every sample, and what they set (drives, codes, transimpedance step) goes back
// to the unit after each block. A small stand-in does the block hub's part that the stages read
// (per-block levels, range flags, DC means, wait count-down) until the hub itself is wired up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "acquisition/CruiseRig.h"
#include "platform/daq/sim/SimDrivers.h"

namespace vantrel {
namespace {

using test::CruiseRig;
using namespace simtest;

// The start a sensor's Start/Reset gives the light path (the monitoring window's presets).
struct Preset {
  SensorType sensor;
  SensorFamily family;
  int16_t code;
  int32_t acUpper;
  float goalMax, redDrive, irDrive, goal, minRedMean;
};
const Preset kPresets[] = {
    {SensorType::SmallCollar, SensorFamily::SmallCollar, 3, 3, 2.0f, 0.3f, 0.1f, 0.8f, 0.1f},
    {SensorType::SmallThroat, SensorFamily::SmallThroat, 3, 8, 2.0f, 0.3f, 0.1f, 0.8f, 0.1f},
    {SensorType::RatCollar, SensorFamily::RatCollar, 3, 3, 2.0f, 1.0f, 1.0f, 0.8f, 0.1f},
    {SensorType::RatThroat, SensorFamily::RatThroat, 3, 8, 2.0f, 1.0f, 1.0f, 0.8f, 0.1f},
    {SensorType::Thigh, SensorFamily::Thigh, 0, 6, 3.5f, 1.0f, 1.0f, 3.5f, 0.2f},
    {SensorType::Paw, SensorFamily::Paw, 0, 6, 3.5f, 1.0f, 1.0f, 3.5f, 0.2f},
    {SensorType::Foot, SensorFamily::Foot, 0, 6, 3.5f, 1.0f, 1.0f, 3.5f, 0.2f},
};

struct Outcome {
  double settledAt = -1;  // seconds; -1 when never settled
  int redCodeChanges = 0, irCodeChanges = 0, stepChanges = 0;  // after settling
  int blocksOutOfBand = 0, blocksAfter = 0;
  std::string last;
};

class ClosedLoop {
 public:
  ClosedLoop(const SubjectParams& p, const Preset& preset, uint64_t seed) : rig_(p, 0.001, seed), preset_(preset) {
    Form1& f = r_.f;
    Globals& g = r_.g;
    g.SensorTypeFlags.choose(preset.sensor);
    g.ACUpperLimit = preset.acUpper;
    g.RedDCGoalMax = g.IRDCGoalMax = preset.goalMax;
    g.RedDCGoalTolerance = g.IRDCGoalTolerance = 0.5f;
    g.MinRedDCMean = preset.minRedMean;
    g.DCGoalAdjusted = false;
    f.RedDCGoal = f.IRDCGoal = preset.goal;
    f.currentgain = 1.0f;
    f.firstcalcSpO2 = false;
    f.redDCOK = f.irDCOK = false;
    r_.drives(preset.redDrive, preset.irDrive);
    r_.setCodes(preset.code, preset.code);
    Direction keep = static_cast<Direction>(1);  // sets the switches of step 1 again
    f.Transamp(keep);
    f.RedDCGoal = f.IRDCGoal = preset.goal;
    f.RedDCMeanHistory.fill(0);
    f.IRDCMeanHistory.fill(0);
    rig_.board->startScan(300.0, 217, at(0.0));
    sendSettings(0.0);
  }

  CruiseRig& rig() { return r_; }

  // Runs `seconds` of blocks; `settle` is the time by which both channels must be in their bands.
  Outcome run(double seconds, double settleWindow = 45.0) {
    Outcome o;
    const int blocks = int(seconds * 300.0 / 217.0);
    int inBandRun = 0;
    int16_t lastRed = r_.redCode(), lastIr = r_.irCode();
    float lastStep = r_.f.currentgain;
    for (int k = 0; k < blocks; ++k) {
      const double t = (k + 1) * 217.0 / 300.0;
      const bool ok = step(t);
      if (o.settledAt < 0) {
        inBandRun = ok ? inBandRun + 1 : 0;
        // Settled: in both bands for the last 10 blocks (about 7 s).
        if (inBandRun >= 10) {
          o.settledAt = t - 9 * 217.0 / 300.0;
          lastRed = r_.redCode();
          lastIr = r_.irCode();
          lastStep = r_.f.currentgain;
        }
        if (t > settleWindow + 10.0 && o.settledAt < 0) break;
        continue;
      }
      ++o.blocksAfter;
      if (!ok) ++o.blocksOutOfBand;
      o.redCodeChanges += r_.redCode() != lastRed;
      o.irCodeChanges += r_.irCode() != lastIr;
      o.stepChanges += r_.f.currentgain != lastStep;
      lastRed = r_.redCode();
      lastIr = r_.irCode();
      lastStep = r_.f.currentgain;
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "drives %.3f/%.3f codes %d/%d step %g goals %g/%g dc %.2f/%.2f ac %.2f/%.2f",
                  r_.f.CSlider2.value(), r_.f.CSlider1.value(), r_.redCode(), r_.irCode(), r_.f.currentgain,
                  r_.f.RedDCGoal, r_.f.IRDCGoal, redDC_, irDC_, redSwing_, irSwing_);
    o.last = buf;
    return o;
  }

  // One block: read it, the hub's per-block part, the stages per sample, the settings back.
  // True when both DC means and both AC swings of this block are in their bands.
  bool step(double t) {
    core::Matrix<float> m;
    int32_t status = 0;
    EXPECT_TRUE(rig_.board->readBlock(m, status, at(t)));
    Form1& f = r_.f;
    const int32_t n = m.cols;
    f.BlockInput = core::Matrix<double>(8, n);
    float acMax[2] = {0, 0}, acMin[2] = {0, 0};
    float dcSum[2] = {0, 0};
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t row = 0; row < 4; ++row) f.BlockInput(row, i) = f.BlockInput(row + 4, i) = m(row, i);
      for (int c = 0; c < 2; ++c) {  // c 0 red (row 1), 1 infrared (row 0)
        const float ac = m(c == 0 ? 1 : 0, i);
        acMax[c] = std::max(acMax[c], ac);
        acMin[c] = std::min(acMin[c], ac);
      }
      dcSum[0] += m(3, i);
      dcSum[1] += m(2, i);
    }
    const float redSpan = acMax[0] - acMin[0], irSpan = acMax[1] - acMin[1];
    f.RedBig = redSpan > 9.25f;
    f.RedSmall = redSpan < 0.25f;
    f.IRBig = irSpan > 9.25f;
    f.IRSmall = irSpan < 0.25f;
    f.Text11.setText("");
    f.RedDCMean = blockMean(f.RedDCMeanHistory, dcSum[0] / float(n));
    f.IRDCMean = blockMean(f.IRDCMeanHistory, dcSum[1] / float(n));
    f.RedPeakLevel = float(acMin[0] + redSpan * 0.6);
    f.RedValleyLevel = float(acMin[0] + redSpan * 0.3);
    f.IRPeakLevel = float(acMin[1] + irSpan * 0.6);
    f.IRValleyLevel = float(acMin[1] + irSpan * 0.3);
    for (int32_t i = 0; i < n; ++i) {
      r_.countDownWaits();
      if (f.LedDriveStage(i)) f.GainCodeStage(i);
      for (float d : {f.CSlider1.value(), f.CSlider2.value()}) {
        EXPECT_GE(d, 0.0f);
        EXPECT_LE(d, 1.1f);
      }
    }
    sendSettings(t);

    redDC_ = dcSum[0] / float(n);
    irDC_ = dcSum[1] / float(n);
    redSwing_ = redSpan;
    irSwing_ = irSpan;
    const Globals& g = r_.g;
    auto inBand = [](float dc, float goal, float tolerance) { return dc > goal - 0.5f && dc < goal + tolerance; };
    const bool dcOk = inBand(redDC_, f.RedDCGoal, g.RedDCGoalTolerance) && inBand(irDC_, f.IRDCGoal, g.IRDCGoalTolerance);
    const float upper = float(g.ACUpperLimit);
    const bool acOk = redSpan >= 0.5f && redSpan <= upper && irSpan >= 0.5f && irSpan <= upper;
    return dcOk && acOk;
  }

 private:
  static float blockMean(std::array<float, 8>& history, float mean) {
    for (int k = 0; k < 7; ++k) history[size_t(k)] = history[size_t(k + 1)];
    history[7] = mean;
    if (history[0] == 0) return mean;
    float s = 0;
    for (float h : history) s += h;
    return s / 8.0f;
  }

  void sendSettings(double t) {
    Form1& f = r_.f;
    rig_.drives(f.CSlider2.value(), f.CSlider1.value(), t);
    const int mask = (f.CToggleSwitch8.value() ? 1 : 0) | (f.CToggleSwitch7.value() ? 2 : 0) |
                     (f.CToggleSwitch6.value() ? 4 : 0) | (f.CToggleSwitch5.value() ? 8 : 0);
    rig_.word(r_.redCode(), r_.irCode(), mask, t);
  }

  CruiseRig r_;
  Rig rig_;
  Preset preset_;
  float redDC_ = 0, irDC_ = 0, redSwing_ = 0, irSwing_ = 0;
};

SubjectParams subjectOn(SubjectKind kind, SensorFamily family) { return typicalSubject(kind, false, family); }

SubjectKind kindFor(const Preset& p) {
  return p.family == SensorFamily::RatCollar || p.family == SensorFamily::RatThroat ? SubjectKind::MediumRat
                                                                                    : SubjectKind::AdultMouse;
}

const char* nameOf(SensorType t) {
  switch (t) {
    case SensorType::SmallCollar: return "small collar";
    case SensorType::SmallThroat: return "small throat";
    case SensorType::Thigh: return "thigh";
    case SensorType::Paw: return "paw";
    case SensorType::RatCollar: return "rat collar";
    case SensorType::RatThroat: return "rat throat";
    case SensorType::Foot: return "foot";
  }
  return "?";
}

void expectSettlesAndStays(const Outcome& o, const std::string& label, double within = 45.0) {
  std::printf("[ closed loop ] %-36s settled at %5.1f s; after: %d/%d blocks out of band, code changes %d/%d, "
              "steps %d; %s\n",
              label.c_str(), o.settledAt, o.blocksOutOfBand, o.blocksAfter, o.redCodeChanges, o.irCodeChanges,
              o.stepChanges, o.last.c_str());
  EXPECT_GE(o.settledAt, 0.0) << label << ": " << o.last;
  EXPECT_LE(o.settledAt, within) << label;
  EXPECT_LE(o.redCodeChanges, 2) << label;
  EXPECT_LE(o.irCodeChanges, 2) << label;
  EXPECT_EQ(o.stepChanges, 0) << label;
  EXPECT_LE(o.blocksOutOfBand, o.blocksAfter / 20) << label;
}

TEST(CruiseClosedLoop, FromEachSensorsPresetsSettlesWithin45SecondsAndStays) {
  for (const Preset& p : kPresets) {
    ClosedLoop loop(subjectOn(kindFor(p), p.family), p, 5);
    expectSettlesAndStays(loop.run(45.0 + 300.0), std::string("presets, ") + nameOf(p.sensor));
  }
}

bool isLimb(const Preset& p) { return p.goal == p.goalMax; }

TEST(CruiseClosedLoop, FromLowDrivesCollarAndThroatSensorsSettleWithin45SecondsAndStay) {
  for (const Preset& p : kPresets) {
    if (isLimb(p)) continue;
    Preset low = p;
    low.redDrive = low.irDrive = 0.1f;
    ClosedLoop loop(subjectOn(kindFor(p), p.family), low, 9);
    expectSettlesAndStays(loop.run(45.0 + 300.0), std::string("0.1 V, ") + nameOf(p.sensor));
  }
}

// A limb sensor's band (3.0 to 4.0 V at goal 3.5) needs nearly full drive; from 0.1 V that is
// over 30 ordinary steps, 434 samples apart (about 1.45 s each), since infrared never takes the
// fast ramp and red takes it only below a mean of 0.3 V. Once in the band above 2.5 V the rail
// check's first step puts it out again at the band's lower edge, and a full-drive swing above
// the code band takes a code step. So these settle in about 45 to 70 s, not within 45 s:
// measured and held here, not hidden.
TEST(CruiseClosedLoop, FromLowDrivesLimbSensorsSettleWithin80SecondsAndStay) {
  for (const Preset& p : kPresets) {
    if (!isLimb(p)) continue;
    Preset low = p;
    low.redDrive = low.irDrive = 0.1f;
    ClosedLoop loop(subjectOn(kindFor(p), p.family), low, 9);
    expectSettlesAndStays(loop.run(80.0 + 300.0, 80.0), std::string("0.1 V, ") + nameOf(p.sensor), 80.0);
  }
}

TEST(CruiseClosedLoop, LargeRatNeonatalMouseAndLowPerfusionSettle) {
  struct Case {
    const char* name;
    SubjectKind kind;
    int preset;  // index into kPresets
    double perfusion;
  };
  const Case cases[] = {
      {"large rat, rat collar", SubjectKind::LargeRat, 2, 1.0},
      {"large rat, rat throat", SubjectKind::LargeRat, 3, 1.0},
      {"neonatal mouse, small collar", SubjectKind::NeonatalMouse, 0, 1.0},
      {"low perfusion adult mouse, collar", SubjectKind::AdultMouse, 0, 0.3},
      {"low perfusion adult mouse, foot", SubjectKind::AdultMouse, 6, 0.3},
  };
  for (const Case& c : cases) {
    SubjectParams s = subjectOn(c.kind, kPresets[c.preset].family);
    s.perfusion = c.perfusion;
    ClosedLoop loop(s, kPresets[c.preset], 13);
    expectSettlesAndStays(loop.run(45.0 + 300.0), c.name);
  }
}

TEST(CruiseClosedLoop, ASlippedSensorClimbsTheStepsAdvisesAndSettlesWhenPutBack) {
  struct Case {
    SensorType sensor;
    double remaining;  // share of the light left while slipped
  };
  const Case cases[] = {{SensorType::SmallCollar, 0.02}, {SensorType::SmallCollar, 0.004}, {SensorType::RatCollar, 0.02}};
  for (const Case& c : cases) {
    const Preset& preset = *std::find_if(std::begin(kPresets), std::end(kPresets),
                                         [&](const Preset& p) { return p.sensor == c.sensor; });
    SubjectParams s = subjectOn(kindFor(preset), preset.family);
    SubjectEvent slip;
    slip.type = SubjectEvent::Type::Slip;
    slip.at = 20.0;
    slip.duration = 120.0;
    slip.remaining = c.remaining;
    s.events.push_back(slip);
    ClosedLoop loop(s, preset, 21);
    const int adviseAt = c.sensor == SensorType::RatCollar ? 5 : 4;
    float highest = 1.0f;
    bool advisedEarly = false;
    double settledAgain = -1;
    int inBand = 0;
    for (int k = 0; k < int(260.0 * 300.0 / 217.0); ++k) {
      const double t = (k + 1) * 217.0 / 300.0;
      const bool ok = loop.step(t);
      highest = std::max(highest, loop.rig().f.currentgain);
      if (highest < float(adviseAt) && loop.rig().h.sys.Form19.visible()) advisedEarly = true;
      if (t > 141.0 && settledAgain < 0) {
        inBand = ok ? inBand + 1 : 0;
        if (inBand >= 10) settledAgain = t - 9 * 217.0 / 300.0 - 140.0;
      }
    }
    std::printf("[ closed loop ] slip to %.3f, %s: highest step %g, advice %s, settled again %.1f s after\n",
                c.remaining, nameOf(c.sensor), highest, loop.rig().h.sys.Form19.visible() ? "shown" : "not shown",
                settledAgain);
    EXPECT_GT(highest, 1.0f) << "the loop climbs the steps";
    EXPECT_FALSE(advisedEarly);
    EXPECT_EQ(loop.rig().h.sys.Form19.visible(), highest >= float(adviseAt));
    EXPECT_GE(settledAgain, 0.0);
    EXPECT_LE(settledAgain, 90.0);  // measured 25 to 60 s: the way down from a high step takes its waits
  }
}

}  // namespace
}  // namespace vantrel
