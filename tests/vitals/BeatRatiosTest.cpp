// The per-beat routines of the engine window: the rate checks with the shared flags, the
// ratio routines with the gain in force 255 samples back, the SpO2 with its jump hold, the
// beat-shape test, and the optical constants from the drive levels.
#include <gtest/gtest.h>

#include <cmath>

#include "acquisition/HubTestSupport.h"

namespace vantrel {
namespace {

using test::HubTest;

TEST_F(HubTest, RateCheckSetsTheAgreedFlagOnlyForATestedBeat) {
  f.RedRateAgreed = false;
  int32_t period = 40;
  for (int beat = 0; beat < 5; ++beat) {
    f.CheckRedBeatRate(period, f.RedPulse, f.RedNewBeatRate, f.RedRateHistory[0], f.RedRateHistory[1],
                       f.RedRateHistory[2], f.RedRateHistory[3], f.RedRateHistory[4], f.RedRateMisses);
    EXPECT_FALSE(f.RedRateAgreed);
  }
  f.CheckRedBeatRate(period, f.RedPulse, f.RedNewBeatRate, f.RedRateHistory[0], f.RedRateHistory[1],
                     f.RedRateHistory[2], f.RedRateHistory[3], f.RedRateHistory[4], f.RedRateMisses);
  EXPECT_TRUE(f.RedRateAgreed);

  // The lost-signal latch restarts the infrared history at every beat.
  g.LostSignalLatch = true;
  f.IRRateHistory = {450, 450, 450, 450, 450};
  period = 100;
  f.CheckIRBeatRate(period, f.IRPulse, f.IRNewBeatRate, f.IRRateHistory[0], f.IRRateHistory[1],
                    f.IRRateHistory[2], f.IRRateHistory[3], f.IRRateHistory[4], f.IRRateMisses);
  EXPECT_EQ(f.IRPulse, 180.0f);
  EXPECT_EQ(f.IRRateHistory, (std::array<float, 5>{180, 0, 0, 0, 0}));
}

TEST_F(HubTest, RatiosUseTheGainOfEntryZeroAndKeepTheirValueWithoutAQuotient) {
  f.RedGainHistory.fill(99.0f);
  f.RedGainHistory[0] = 10.0f;
  float peak = 1.0f, valley = -1.0f, dc = 2.0f, r1 = 0, r2 = 0, r3 = 0;
  f.CalcRedBeatRatios(peak, valley, dc, dc, r1, r2, r3);
  EXPECT_NEAR(r1, std::log(1.9 / 2.1), 1e-6);
  EXPECT_NEAR(r2, 1.9 / 2.1, 1e-6);
  EXPECT_NEAR(r3, 2.0 / 10.0 / 2.0, 1e-6);
  EXPECT_EQ(f.Text20.text(), "2.1");

  const struct {
    const char* name;
    float gain, dc;
    bool infraredToo;  // the DC-and-gain guard is the red routine's alone
  } none[] = {{"zero gain", 0.0f, 2.0f, true},
              {"negative gain", -10.0f, 2.0f, true},
              {"DC and gain sum to 0", 2.0f, -2.0f, false},
              {"no positive quotient", 10.0f, 0.05f, true}};
  for (const auto& c : none) {
    SCOPED_TRACE(c.name);
    f.RedGainHistory[0] = f.IRGainHistory[0] = c.gain;
    float red1 = 0.5f, ir1 = 0.5f, x2 = 0, x3 = 0, d = c.dc;
    f.CalcRedBeatRatios(peak, valley, d, d, red1, x2, x3);
    f.CalcIRBeatRatios(peak, valley, d, d, ir1, x2, x3);
    EXPECT_EQ(red1, 0.5f);
    EXPECT_TRUE(std::isfinite(f.IRBeatLightRatio));
    if (!c.infraredToo) continue;
    EXPECT_EQ(ir1, 0.5f);
    EXPECT_LE(f.IRBeatLightRatio, 0.0f);
  }
}

TEST_F(HubTest, SpO2FromRatiosAndItsJumpHold) {
  f.RedEHb = 0.81f, f.RedEHbO2 = 0.09f, f.IREHb = 0.24f, f.IREHbO2 = 0.3f;
  const struct {
    float red, ir;  // log ratios
    float last;
    float spo2;
    bool hold;
  } cases[] = {
      {-0.05f, -0.1f, 92.0f, 92.0f, false},   // R 0.5
      {-0.1f, -0.1f, 73.08f, 73.08f, false},  // R 1
      {-0.03f, -0.1f, 93.0f, 100.0f, false},  // R 0.3: exactly 7 points up
      {-0.03f, -0.1f, 92.99f, 100.0f, true},  // 7.01 points
      {-0.05f, -0.1f, 100.0f, 92.0f, true},   // the first beat after start-up below 93
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spo2);
    g.LastSpO2 = c.last;
    g.SpO2JumpCountdown = 0;
    g.SpO2JumpHold = false;
    float red = c.red, ir = c.ir, unused = 0;
    f.CalcSpO2FromRatios(red, ir, unused, unused, unused, unused, f.NewSpO2);
    EXPECT_NEAR(f.NewSpO2, c.spo2, 0.005);
    EXPECT_EQ(g.SpO2JumpHold, c.hold);
    EXPECT_EQ(g.SpO2JumpCountdown, c.hold ? 900 : 0);
    EXPECT_EQ(g.LastSpO2, f.NewSpO2);
  }
  // The hold ends at the first beat after the countdown has run out.
  g.SpO2JumpCountdown = 0;
  float red = -0.05f, ir = -0.1f, unused = 0;
  f.CalcSpO2FromRatios(red, ir, unused, unused, unused, unused, f.NewSpO2);
  EXPECT_FALSE(g.SpO2JumpHold);
  EXPECT_EQ(f.Label12.caption(), "92");
}

TEST_F(HubTest, UnformedSpO2LeavesEveryResult) {
  f.RedEHb = 1, f.RedEHbO2 = 1, f.IREHb = 0, f.IREHbO2 = 1;  // denominator R x 1 + 0
  f.NewSpO2 = 95.0f;
  g.LastSpO2 = 95.0f;
  float red = 0.0f, ir = -0.1f, unused = 0;
  f.CalcSpO2FromRatios(red, ir, unused, unused, unused, unused, f.NewSpO2);
  EXPECT_EQ(f.NewSpO2, 95.0f);
  EXPECT_EQ(g.LastSpO2, 95.0f);
  EXPECT_FALSE(g.SpO2JumpHold);
}

TEST_F(HubTest, BeatShapeAveragesThreeBeatsWithTheMaximumFirst) {
  std::array<float, 4> points{0.1f, 0.7f, 0.5f, 0.4f};  // rise 0.2, fall 0.033
  int32_t period = 40, maxAt = 10, minAt = 30;
  f.IERatioError(period, maxAt, minAt, points);
  EXPECT_TRUE(f.IERatioFlag);
  EXPECT_EQ(f.MeanIERatio, 0.0f);  // entry 0 still empty
  f.IERatioError(period, maxAt, minAt, points);
  minAt = 20;
  f.IERatioError(period, maxAt, minAt, points);
  EXPECT_FLOAT_EQ(f.MeanIERatio, (0.5f + 0.5f + 0.25f) / 3.0f);
  // The minimum first: only the slope flag changes.
  maxAt = 50;
  points = {0.5f, 0.6f, 0.9f, 0.1f};
  f.IERatioError(period, maxAt, minAt, points);
  EXPECT_FLOAT_EQ(f.MeanIERatio, (0.5f + 0.5f + 0.25f) / 3.0f);
  EXPECT_FALSE(f.IERatioFlag);
}

TEST_F(HubTest, OpticalConstantsFollowTheSensorAndTheDrives) {
  auto model = [](double k0, double d, double c0) { return k0 - d + 0.8 * c0; };  // both drives at 0
  const struct {
    SensorType sensor;
    double red, ir;
  } cases[] = {{SensorType::Foot, model(657.97, 0.5, -0.790025), model(932.59, 1.4, -0.832848)},
               {SensorType::Thigh, model(657.97, 0.5, -0.790025), model(932.59, 1.4, -0.832848)},
               {SensorType::RatCollar, model(658.69, 1.6, -1.561259), model(932.61, 2.9, -0.39)},
               {SensorType::RatThroat, 0, 0},
               {SensorType::Paw, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.sensor));
    g.SensorTypeFlags.choose(c.sensor);
    f.RedEHb = f.IREHbO2 = 0;
    float ir = 0, red = 0;
    f.CompCoeffForCurrent(ir, red);
    EXPECT_NEAR(f.REDWave, c.red, 1e-3);
    EXPECT_NEAR(f.IRWave, c.ir, 1e-3);
    EXPECT_EQ(f.RedEHb, 0.81f);
    EXPECT_EQ(f.RedEHbO2, 0.09f);
    EXPECT_EQ(f.IREHb, 0.24f);
    EXPECT_EQ(f.IREHbO2, 0.3f);
    EXPECT_EQ(f.Text37.text(), "0.81");
  }
  // The weights are read at every call.
  g.SensorTypeFlags.choose(SensorType::Foot);
  f.Text35.setText("0");
  float ir = 0.5f, red = 0.5f;
  f.CompCoeffForCurrent(ir, red);
  EXPECT_NEAR(f.REDWave, 4.1018 * 0.25 + 5.6067 * 0.5 + 657.97 - 0.5, 1e-3);
}

}  // namespace
}  // namespace vantrel
