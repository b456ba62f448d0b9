// The rail check of a channel whose DC sits high in its band: it steps the drive down until a
// reading shows the DC falling. Measured here on the simulated unit's own samples (1 mV noise,
// the pulse riding on the DC) as the hub hands them over, block by block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

#include "acquisition/CruiseRig.h"
#include "platform/daq/sim/SimDrivers.h"

namespace vantrel {
namespace {

using test::CruiseRig;
using daq::sim::SensorFamily;
using daq::sim::SubjectKind;

TEST(GETDCoutoffRAIL, FirstCallStepsOnceAndKeepsItsReading) {
  CruiseRig r;
  r.block(3.0, 3.0);
  r.f.BlockInput(3, 216) = 3.1;  // the newest sample is the reading
  r.drives(0.5f, 0.5f);
  LedColor red = LedColor::Red;
  EXPECT_FALSE(r.yields([&] { r.f.GETDCoutoffRAIL(red); }));
  EXPECT_FLOAT_EQ(r.f.CSlider2.value(), 0.475f);
  EXPECT_EQ(r.f.RedCNTLTimer, 434);
  EXPECT_EQ(r.f.RedRailCheckStarted, 1);
  EXPECT_FLOAT_EQ(r.f.RedRailLastDC, 3.1f);
  EXPECT_FALSE(r.f.redDCOK);
  EXPECT_EQ(r.f.CSlider1.value(), 0.5f);
  EXPECT_EQ(r.f.IRRailCheckStarted, 0);
}

struct RailCase {
  float last, reading, drive;
  bool ok;
  float driveAfter;
  int16_t wait;
};

TEST(GETDCoutoffRAIL, StepsWhileTheDcDoesNotFallAndStopsWhenItDoes) {
  const RailCase cases[] = {
      {3.0f, 2.9f, 0.5f, true, 0.5f, 0},      // fell: done
      {3.0f, 3.0f, 0.5f, false, 0.475f, 434},  // equal is not a fall
      {3.0f, 3.1f, 0.5f, false, 0.475f, 434},
      {3.0f, 3.1f, 0.075f, false, 0.075f, 434},  // at the rail floor: no step, still a wait
      {3.0f, 3.1f, 0.08f, false, 0.055f, 434},
  };
  for (const RailCase& c : cases)
    for (LedColor color : {LedColor::Red, LedColor::Infrared}) {
      CruiseRig r;
      const bool red = color == LedColor::Red;
      r.f.RedRailCheckStarted = r.f.IRRailCheckStarted = 1;
      (red ? r.f.RedRailLastDC : r.f.IRRailLastDC) = c.last;
      r.block(red ? c.reading : 9.0, red ? 9.0 : c.reading);
      r.drives(c.drive, c.drive);
      r.f.GETDCoutoffRAIL(color);
      EXPECT_EQ(red ? r.f.redDCOK : r.f.irDCOK, c.ok) << c.reading;
      EXPECT_FLOAT_EQ((red ? r.f.CSlider2 : r.f.CSlider1).value(), c.driveAfter) << c.reading;
      EXPECT_EQ(red ? r.f.RedCNTLTimer : r.f.IRCNTLTimer, c.wait) << c.reading;
      EXPECT_FLOAT_EQ(red ? r.f.RedRailLastDC : r.f.IRRailLastDC, c.reading);
    }
}

TEST(LedDriveStage, RailCheckRunsHighInTheBandOnlyWhileTheChannelIsNotOkAndNotWaiting) {
  struct Case {
    double dc;
    bool ok;
    int16_t wait;
    bool checks;
  };
  const Case cases[] = {
      {2.9, false, 0, true}, {2.4, false, 0, false}, {2.9, true, 0, false}, {2.9, false, 1, false},
  };
  for (const Case& c : cases) {
    CruiseRig r;
    r.f.RedDCGoal = r.f.IRDCGoal = 2.5f;  // band (2.0, 3.0)
    r.f.redDCOK = r.f.irDCOK = c.ok;
    r.f.RedCNTLTimer = r.f.IRCNTLTimer = c.wait;
    r.block(c.dc, c.dc);
    r.drives(0.5f, 0.5f);
    r.f.Text43.setText("");
    r.f.LedDriveStage(0);
    EXPECT_EQ(r.m.Text1.text(), "RED DC is happy");
    EXPECT_EQ(r.f.RedRailCheckStarted, c.checks ? 1 : 0) << c.dc;
    EXPECT_EQ(r.f.IRRailCheckStarted, c.checks ? 1 : 0) << c.dc;
    EXPECT_EQ(r.f.CSlider2.value(), c.checks ? 0.475f : 0.5f) << c.dc;
    EXPECT_EQ(r.f.Text43.text(), c.checks ? "False" : "") << "the held-low line shown before the check";
  }
}

// Below the band with the wait run out, a rail step still waiting for its reading takes it before
// the ordinary step up: a fall sets the DC-OK flag. The reading never steps the drive itself, so
// the channel takes exactly the one ordinary step of the sample.
TEST(LedDriveStage, RailStepReadingTakenBelowTheBandBeforeTheStepUp) {
  struct Case {
    const char* what;
    float stepped;  // the drive the rail step left, -1 for none
    int16_t wait;
    float last;
    bool ok;
    float lastAfter;
    float driveAfter;
    float steppedAfter;
  };
  const Case cases[] = {
      {"the step showed as a fall", 0.6f, 0, 3.02f, true, 2.89f, 0.625f, -1},
      {"no fall: no rail step below the band", 0.6f, 0, 2.80f, false, 2.89f, 0.625f, -1},
      {"no rail step made", -1, 0, 3.02f, false, 3.02f, 0.625f, -1},
      {"the drive moved since the step", 0.575f, 0, 3.02f, false, 3.02f, 0.625f, -1},
      {"not settled yet", 0.6f, 5, 3.02f, false, 3.02f, 0.6f, 0.6f},
  };
  for (const Case& c : cases)
    for (LedColor color : {LedColor::Red, LedColor::Infrared}) {
      CruiseRig r;
      const bool red = color == LedColor::Red;
      r.f.RedDCGoal = r.f.IRDCGoal = 3.5f;  // band (3.0, 4.0)
      r.g.RedDCGoalMax = r.g.IRDCGoalMax = 3.5f;
      r.f.RedDCMean = r.f.IRDCMean = 2.89f;
      r.f.RedRailCheckStarted = r.f.IRRailCheckStarted = 1;
      (red ? r.f.RedRailLastDC : r.f.IRRailLastDC) = c.last;
      (red ? r.f.RedRailSteppedDrive : r.f.IRRailSteppedDrive) = c.stepped;
      (red ? r.f.RedCNTLTimer : r.f.IRCNTLTimer) = c.wait;
      r.block(red ? 2.89 : 3.5, red ? 3.5 : 2.89);  // the other channel in its band, checked already
      (red ? r.f.irDCOK : r.f.redDCOK) = true;
      r.drives(0.6f, 0.6f);
      r.f.LedDriveStage(0);
      const char* name = red ? "red" : "infrared";
      EXPECT_EQ(red ? r.f.redDCOK : r.f.irDCOK, c.ok) << c.what << ", " << name;
      EXPECT_FLOAT_EQ(red ? r.f.RedRailLastDC : r.f.IRRailLastDC, c.lastAfter) << c.what << ", " << name;
      EXPECT_FLOAT_EQ((red ? r.f.CSlider2 : r.f.CSlider1).value(), c.driveAfter) << c.what << ", " << name;
      EXPECT_FLOAT_EQ((red ? r.f.CSlider1 : r.f.CSlider2).value(), 0.6f) << c.what << ", " << name;
      EXPECT_EQ(red ? r.f.RedRailSteppedDrive : r.f.IRRailSteppedDrive, c.steppedAfter) << c.what << ", " << name;
    }
}

// A channel whose first in-band drive lies one step above the band's lower edge, on a steady DC
// of 5.033 V per volt of drive (0.600 V gives 3.02 V, 0.575 V 2.894 V, band (3.0, 4.0)): the rail
// check steps out of the band once, sees the fall two blocks later and the drive goes back up to
// stay. Every sample of a block is taken at the drive the block started with.
TEST(LedDriveStage, RailCheckJustAboveTheLowerEdgeSettlesInsteadOfToggling) {
  CruiseRig r;
  r.f.RedDCGoal = r.f.IRDCGoal = 3.5f;
  r.g.RedDCGoalMax = r.g.IRDCGoalMax = 3.5f;
  r.f.irDCOK = true;  // the infrared channel out of the way
  r.drives(0.6f, 0.6f);
  constexpr double kVoltsPerVolt = 5.033;
  int changes = 0, lastChange = -1;
  float drive = 0.6f;
  for (int b = 0; b < 40; ++b) {
    const double dc = kVoltsPerVolt * double(r.f.CSlider2.value());
    r.block(dc, 3.5);
    r.f.RedDCMean = float(dc);
    for (int i = 0; i < 217; ++i) {
      r.countDownWaits();
      r.f.LedDriveStage(i);
    }
    const float now = r.f.CSlider2.value();
    EXPECT_LE(std::fabs(now - drive), 0.0251f) << "more than one step in block " << b;
    if (now != drive) {
      ++changes;
      lastChange = b;
    }
    drive = now;
  }
  EXPECT_TRUE(r.f.redDCOK);
  EXPECT_EQ(changes, 2) << "one rail step down and one step back up";
  EXPECT_LE(lastChange, 4);
  EXPECT_FLOAT_EQ(drive, 0.6f);
}

// How far the rail check takes a drive down over the blocks of a steady subject whose DC lies
// high in its band, with the hub's count-down of the waits. The blocks come from the simulated
// unit at fixed drives: every sample of a block was taken before any step made on it. A check
// made on every sample, comparing sample with sample, took 2 to 7 steps within one block here
// (noise and the pulse make consecutive samples rise about half the time).
struct RailWalk {
  int maxStepsInABlock = 0;
  int minStepsInABlock = 1000;
  float lowestRed = 1.0f, lowestIr = 1.0f;
};

// Only a limb sensor's goals (up to 3.5 V, band to 4.0 V) put a DC in its band above 2.5 V.
struct WalkCase {
  const char* name;
  SubjectKind kind;
  SensorFamily family;
};

// Per channel (0 red, 1 infrared): whether its DC sat in the band (3.0, 4.0), and the fewest and
// most rail steps it took down in one block.
struct ChannelWalk {
  bool inBand = false;
  int fewest = 1000, most = 0;
  float drive = 0;
};

std::array<ChannelWalk, 2> walkOverSimulatedBlocks(const WalkCase& c, uint64_t seed, int blocks) {
  using namespace simtest;
  const SubjectParams subject = typicalSubject(c.kind, false, c.family);
  // The drive that puts each DC near the goal of 3.5 V, from the light at full drive.
  std::array<ChannelWalk, 2> w;
  {
    Rig probe(subject, 0.001, seed);
    probe.drives(1.0, 1.0);
    probe.word(0, 0, 1);
    const Capture full = scan(*probe.board, 0.0, 2.0);
    const double perVolt[] = {mean(full.redDc), mean(full.irDc)};
    for (int k = 0; k < 2; ++k) w[size_t(k)].drive = std::min(1.0f, float(std::lround(3.5 / perVolt[k] / 0.025)) * 0.025f);
  }
  Rig rig(subject, 0.001, seed);
  rig.drives(w[0].drive, w[1].drive);
  rig.word(0, 0, 1);
  const Capture cap = scan(*rig.board, 0.0, blocks * 217.0 / 300.0);
  const double dc[] = {mean(cap.redDc), mean(cap.irDc)};
  for (int k = 0; k < 2; ++k) w[size_t(k)].inBand = dc[k] > 3.0 && dc[k] < 4.0;

  CruiseRig r;
  r.f.RedDCGoal = r.f.IRDCGoal = 3.5f;
  r.g.RedDCGoalMax = r.g.IRDCGoalMax = 3.5f;
  for (int b = 0; b + 1 < blocks; ++b) {
    // A fresh start for every block: the check may run again from its first call.
    r.f.RedRailCheckStarted = r.f.IRRailCheckStarted = 0;
    r.f.redDCOK = r.f.irDCOK = false;
    r.f.RedCNTLTimer = r.f.IRCNTLTimer = 0;
    r.drives(w[0].drive, w[1].drive);
    r.block(0, 0);
    for (int i = 0; i < 217; ++i) r.sample(i, cap.redDc[size_t(b * 217 + i)], cap.irDc[size_t(b * 217 + i)]);
    for (int i = 0; i < 217; ++i) {
      r.countDownWaits();
      r.f.LedDriveStage(i);
    }
    const float after[] = {r.f.CSlider2.value(), r.f.CSlider1.value()};
    for (int k = 0; k < 2; ++k) {
      const int steps = int(std::lround((w[size_t(k)].drive - after[k]) / 0.025f));
      w[size_t(k)].fewest = std::min(w[size_t(k)].fewest, steps);
      w[size_t(k)].most = std::max(w[size_t(k)].most, steps);
    }
  }
  return w;
}

TEST(GETDCoutoffRAIL, OnTheSimulatedUnitsNoiseStepsOncePerBlock) {
  const WalkCase cases[] = {
      {"adult mouse, foot", SubjectKind::AdultMouse, SensorFamily::Foot},
      {"neonatal rat, thigh", SubjectKind::NeonatalRat, SensorFamily::Thigh},
      {"medium rat, paw", SubjectKind::MediumRat, SensorFamily::Paw},
  };
  for (const WalkCase& c : cases)
    for (uint64_t seed : {3u, 11u, 29u}) {
      const auto w = walkOverSimulatedBlocks(c, seed, 30);
      int checked = 0;
      for (int k = 0; k < 2; ++k) {
        const ChannelWalk& ch = w[size_t(k)];
        std::cout << "[ rail walk ] " << c.name << ", seed " << seed << (k == 0 ? ", red" : ", infrared")
                  << " at " << ch.drive << " V" << (ch.inBand ? "" : " (DC not in the band)") << ": steps in one block "
                  << ch.fewest << " to " << ch.most << "\n";
        if (!ch.inBand) continue;
        ++checked;
        EXPECT_EQ(ch.fewest, 1) << c.name << ": the check ran in every block";
        EXPECT_EQ(ch.most, 1) << c.name << " " << seed;
      }
      EXPECT_GT(checked, 0) << c.name << ": no DC in the band to check";
    }
}

}  // namespace
}  // namespace vantrel
