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
    int set = 0;
    for (SensorType u : all) set += flags.is(u) ? 1 : 0;
    EXPECT_EQ(set, 1);
  }
  flags.choose(SensorType::RatThroat);
  EXPECT_TRUE(flags.RatThroatSensor);
  EXPECT_FALSE(flags.FootSensor);
}

TEST(StateEnumerations, GainCodesAndTransimpedanceStepsRoundTrip) {
  for (int code = 0; code <= 7; ++code) {
    const bool b0 = code & 1, b1 = code & 2, b2 = code & 4;
    EXPECT_EQ(gainCode(b0, b1, b2), code);
    EXPECT_EQ(gainCalIndex(int16_t(code)), 7 - code);
  }
  EXPECT_EQ(gainCalIndex(kLowestGainCode), 0);

  for (int16_t step = kFirstTransStep; step <= kLastTransStep; ++step) {
    const int sw = transimpedanceSwitch(step);
    EXPECT_EQ(transimpedanceStep(sw == 8, sw == 7, sw == 6, sw == 5), step) << step;
  }
  EXPECT_EQ(transimpedanceSwitch(5), 0);
  EXPECT_EQ(transimpedanceSwitch(0), 0);
  EXPECT_EQ(transimpedanceSwitch(6), 0);
}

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
