// The four channels' levels against the unit's model: DC follows LED drive, tissue light and the
// transimpedance step, less the step's offset; AC is the same light's pulse times the gain of
// the code in force.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimDrivers.h"

namespace {

using namespace simtest;

// The unit's hardware as its description gives it: output offset of each transimpedance step
// (the gain of a step follows its offset), and the default unit's gains, index = 7 - code.
constexpr double kOffset[] = {0.0068, 0.012, 0.0259, 0.0351, 0.0811};
constexpr double kRedGain[] = {16, 33, 81, 161, 263, 524, 1289, 2583};
constexpr double kIrGain[] = {9.5, 19, 46, 93, 153, 303, 741, 1490};

int stepOf(int mask) { return mask == 0 ? 5 : mask == 1 ? 1 : mask == 2 ? 2 : mask == 4 ? 3 : 4; }

struct LevelCase {
  double redDrive, irDrive;
  int redCode, irCode, stepMask;
};

class SimLevels : public ::testing::TestWithParam<LevelCase> {};

SubjectParams pulseOnly() {
  SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  p.breathDistention = 0.0;
  p.spo2 = 97.0;
  return p;  // light 3.0 V/V red, 8.0 V/V infrared at step 1
}

TEST_P(SimLevels, FollowTheModel) {
  const LevelCase c = GetParam();
  const SubjectParams p = pulseOnly();
  Rig rig(p, 0.001, 7, true);  // exact: the coupling's gain per harmonic without phase shift
  rig.drives(c.redDrive, c.irDrive);
  rig.word(c.redCode, c.irCode, c.stepMask);
  const Capture cap = scan(*rig.board, 0.0, 4.0);

  const int step = stepOf(c.stepMask);
  const double offset = kOffset[step - 1];
  const double stepGain = offset / kOffset[0];
  const double red = c.redDrive * p.lightRed * stepGain, ir = c.irDrive * p.lightIr * stepGain;
  // The pulse takes a little light on average; the DC sits just under the unabsorbed level.
  EXPECT_NEAR(mean(cap.redDc) + offset, red, 0.01 * red + 0.002);
  EXPECT_NEAR(mean(cap.irDc) + offset, ir, 0.01 * ir + 0.002);
  EXPECT_LT(mean(cap.redDc) + offset, red);

  // The AC swing per volt of light is the pulse's absorbance swing, whatever drive, step or gain.
  auto swing = [](const std::vector<float>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return double(*hi - *lo);
  };
  const double irAbsorbanceSwing = swing(cap.irAc) / kIrGain[7 - c.irCode] / ir;
  const double redAbsorbanceSwing = swing(cap.redAc) / kRedGain[7 - c.redCode] / red;
  // Infrared absorbance of blood at 97 % per micrometre, times the pulse's swing; the AC
  // coupling passes a mouse's heart rate almost whole.
  const double expectedIr = (0.03 * 0.24 + 0.97 * 0.3) * 2.326e-4 * p.pulseDistention;
  // The extremes of a small swing carry a few millivolts of noise.
  const double noise = 0.006 / (kIrGain[7 - c.irCode] * ir);
  EXPECT_NEAR(irAbsorbanceSwing, expectedIr, 0.05 * expectedIr + noise);
  // Red swings less than infrared at this saturation, by the same ratio at every setting.
  EXPECT_NEAR(redAbsorbanceSwing / irAbsorbanceSwing, 0.612, 0.03);
}

INSTANTIATE_TEST_SUITE_P(Settings, SimLevels,
                         ::testing::Values(LevelCase{0.3, 0.1, 3, 3, 1}, LevelCase{0.15, 0.05, 3, 3, 1},
                                           LevelCase{0.3, 0.1, 7, 6, 1}, LevelCase{0.3, 0.1, 2, 2, 1},
                                           LevelCase{0.1, 0.04, 3, 3, 2}, LevelCase{0.05, 0.02, 4, 4, 4},
                                           LevelCase{0.03, 0.01, 4, 4, 8}, LevelCase{0.01, 0.005, 4, 4, 0}));

TEST(SimLevels, DarkChannelsReadMinusTheStepOffset) {
  for (int mask : {1, 2, 4, 8, 0}) {
    Rig rig(pulseOnly());
    rig.drives(0.0, 0.0);
    rig.word(3, 3, mask);
    const Capture cap = scan(*rig.board, 0.0, 1.5);
    EXPECT_NEAR(mean(cap.redDc), -kOffset[stepOf(mask) - 1], 0.0005) << "step " << stepOf(mask);
    EXPECT_NEAR(mean(cap.irDc), -kOffset[stepOf(mask) - 1], 0.0005);
    EXPECT_NEAR(mean(cap.irAc), 0.0, 0.0005);
  }
}

TEST(SimLevels, ChannelsCarryAboutOneMillivoltOfNoise) {
  Rig rig(pulseOnly());
  rig.drives(0.0, 0.0);
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 0.0, 3.0);
  for (const auto* ch : {&cap.irAc, &cap.redAc, &cap.irDc, &cap.redDc}) {
    const double m = mean(*ch);
    double var = 0.0;
    for (float v : *ch) var += (v - m) * (v - m);
    const double sd = std::sqrt(var / double(ch->size()));
    EXPECT_GT(sd, 0.0007);
    EXPECT_LT(sd, 0.0014);
  }
}

TEST(SimLevels, TooMuchLightSaturatesTheStageAndFlattensThePulse) {
  Rig rig(pulseOnly());
  rig.drives(0.3, 1.0);  // infrared would give 8 V
  rig.word(3, 3, 1);
  const Capture cap = scan(*rig.board, 0.0, 2.0);
  EXPECT_GE(*std::min_element(cap.irDc.begin(), cap.irDc.end()), 4.9f);
  EXPECT_LT(*std::max_element(cap.irAc.begin(), cap.irAc.end()) - *std::min_element(cap.irAc.begin(), cap.irAc.end()), 0.02f);
  EXPECT_GT(*std::max_element(cap.redAc.begin(), cap.redAc.end()), 0.2f);  // red is unaffected
}

TEST(SimLevels, TooMuchGainClipsTheAcChannelAtFiveVolts) {
  Rig rig(pulseOnly());
  rig.drives(0.5, 0.1);
  rig.word(0, 3, 1);  // red at the highest gain
  const Capture cap = scan(*rig.board, 0.0, 2.0);
  EXPECT_EQ(*std::max_element(cap.redAc.begin(), cap.redAc.end()), 5.0f);
  EXPECT_EQ(*std::min_element(cap.redAc.begin(), cap.redAc.end()), -5.0f);
}

TEST(SimLevels, ADriveStepDisturbsTheAcChannelUntilTheCouplingRecovers) {
  Rig rig(pulseOnly());
  rig.drives(0.3, 0.1);
  rig.word(3, 3, 1);
  rig.board->startScan(300, 217, at(0.0));
  core::Matrix<float> m;
  int32_t status = 0;
  ASSERT_TRUE(rig.board->readBlock(m, status, at(217 / 300.0)));
  const float before = *std::max_element(m.row(1), m.row(1) + 217);
  rig.board->analogOut(0, 0, 0.325f, at(217 / 300.0));  // one 0.025 V step of the red drive
  ASSERT_TRUE(rig.board->readBlock(m, status, at(434 / 300.0)));
  EXPECT_GT(*std::max_element(m.row(1), m.row(1) + 10), 4.9f);  // the step drives the AC stage to its rail
  ASSERT_TRUE(rig.board->readBlock(m, status, at(651 / 300.0)));
  EXPECT_LT(*std::max_element(m.row(1), m.row(1) + 217), before * 1.3f);  // recovered a block later
}

}  // namespace
