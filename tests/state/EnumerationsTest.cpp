/*
 * Checks the small lookup functions that turn codes, flags and switch positions into one another.
 * Most tests walk a table of inputs and expected results, including values just outside the valid
 * range, and trace or print the input so that a failing row can be found. The sensor flags are the
 * one stateful subject: there a single object is carried from choice to choice, so each step also
 * tests the clearing of the one before. The gain and step mappings are tested from code to switch
 * and from switch to code.
 */
#include "state/Enumerations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vantrel;

TEST(StateEnumerations, ErrorCodesNameThemselvesAndSayWhatStaysValid) {
  struct Case {
    int32_t code;
    std::string_view text;
    bool heartRate, spo2, breath;
  };
  // Validity does not simply follow the wording of the text. Code 1 reports an unstable pulse and
  // still leaves everything valid, and code 5 keeps the heart rate while dropping only SpO2.
  const Case cases[] = {
      {0, "", true, true, true},
      {1, "1-Unstable Pulse", true, true, true},
      {2, "2-Lost Pulse", false, true, false},
      {3, "3-Lost Breath Rate", true, true, false},
      {4, "4-Lost SpO2", true, false, true},
      {5, "5-Unstable Pulse & Lost SpO2", true, false, true},
      {6, "6-Lost Signal", false, false, false},
      {7, "7-Lost Breath Rate & Lost SpO2", true, false, false},
      {8, "8-Breathing Artifact", false, false, false},
      {9, "9-Signal Optimization", false, false, false},
      // Outside the codes: no text and nothing valid, never an out-of-range read.
      {-1, "", false, false, false},
      {10, "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(signalErrorText(c.code), c.text);
    EXPECT_EQ(heartRateValid(c.code), c.heartRate);
    // Each distention reading shares the column of its rate: pulse distention is valid exactly
    // when the heart rate is, and breath distention when the breath rate is.
    EXPECT_EQ(pulseDistentionValid(c.code), c.heartRate);
    EXPECT_EQ(spo2Valid(c.code), c.spo2);
    EXPECT_EQ(breathRateValid(c.code), c.breath);
    EXPECT_EQ(breathDistentionValid(c.code), c.breath);
  }
  EXPECT_EQ(signalErrorText(int32_t(SignalErrorCode::LostSignal)), "6-Lost Signal");
}

TEST(StateEnumerations, ChoosingASensorLeavesExactlyItsFlag) {
  const SensorType all[] = {SensorType::SmallCollar, SensorType::SmallThroat, SensorType::Thigh, SensorType::Paw,
                            SensorType::RatCollar, SensorType::RatThroat, SensorType::Foot};
  SensorTypeFlags flags;
  EXPECT_FALSE(flags.attached().has_value());
  flags.FootSensor = flags.SmallCollarSensor = true;  // a stale pair from an earlier choice
  for (SensorType t : all) {
    flags.choose(t);
    EXPECT_EQ(flags.attached(), t);
    // A matching attached() alone could hide a second flag left set, so the flags are counted as
    // well.
    int set = 0;
    for (SensorType u : all) set += flags.is(u) ? 1 : 0;
    EXPECT_EQ(set, 1);
  }
  flags.choose(SensorType::RatThroat);
  EXPECT_TRUE(flags.RatThroatSensor);
  EXPECT_FALSE(flags.FootSensor);
}

TEST(StateEnumerations, GainCodesAndTransimpedanceStepsMapToTheirSwitches) {
  for (int code = 0; code <= 7; ++code) {
    // The first switch is the lowest bit. Code 6 means b0 open with b1 and b2 closed, and its
    // calibration index is 7 - 6 = 1.
    const bool b0 = code & 1, b1 = code & 2, b2 = code & 4;
    EXPECT_EQ(gainCode(b0, b1, b2), code);
    EXPECT_EQ(gainCalIndex(int16_t(code)), 7 - code);
  }
  // The index is 7 minus the code, so index 0 means that this constant must be 7.
  EXPECT_EQ(gainCalIndex(kLowestGainCode), 0);

  EXPECT_EQ(kFirstTransStep, 1);
  EXPECT_EQ(kLastTransStep, 5);
  // Steps 1 to 4 close CToggleSwitch8, 7, 6 and 5; step 5 and steps out of range close none.
  const struct {
    int16_t step;
    int sw;
  } steps[] = {{1, 8}, {2, 7}, {3, 6}, {4, 5}, {5, 0}, {0, 0}, {6, 0}, {-1, 0}};
  for (const auto& c : steps) EXPECT_EQ(transimpedanceSwitch(c.step), c.sw) << "step " << c.step;

  // The switches read back (8, 7, 6, 5 closed): one closed gives its step, none step 5, and with
  // several closed the lowest step wins.
  const struct {
    bool sw8, sw7, sw6, sw5;
    int16_t step;
  } reads[] = {{true, false, false, false, 1},  {false, true, false, false, 2}, {false, false, true, false, 3},
               {false, false, false, true, 4},  {false, false, false, false, 5}, {false, true, false, true, 2},
               {true, true, true, true, 1},     {false, false, true, true, 3}};
  // The switch states are printed as four digits in the order 8, 7, 6, 5, so 0101 stands for
  // switches 7 and 5 closed.
  for (const auto& r : reads)
    EXPECT_EQ(transimpedanceStep(r.sw8, r.sw7, r.sw6, r.sw5), r.step) << r.sw8 << r.sw7 << r.sw6 << r.sw5;
}

// True is written as -1, but reading back accepts 1 as well, so the two functions are not strict
// inverses.
TEST(StateEnumerations, FlagsShowAsMinusOneAndZero) {
  EXPECT_EQ(flagValue(true), -1);
  EXPECT_EQ(flagValue(false), 0);
  EXPECT_TRUE(flagFromValue(-1));
  EXPECT_TRUE(flagFromValue(1));
  EXPECT_FALSE(flagFromValue(0));
  EXPECT_EQ(int16_t(LedColor::Red), -1);
  EXPECT_EQ(int16_t(Direction::Down), 0);
}

}  // namespace
