// Motion detection on the newest half of the AC histories: the decision against the trigger
// point with its hold, the low heart rate, the breath bins, flat spectra and the slider word.
#include <gtest/gtest.h>

#include <cmath>

#include "monitor/Form29.h"
#include "monitor/Form4.h"
#include "VitalsRig.h"

namespace vantrel {
namespace {

using test::VitalsRig;

struct MotionRig {
  VitalsRig r;
  MotionRig() {
    r.f1.averagePulse = 600;  // trigger point about 15.4 bins at the middle sensitivity
    r.h.sys.Form4.CSlider1.setValue(3);
  }
  // Both motion windows a tone at `bin` of the 512-point spectra.
  void tone(double bin) {
    auto& c = r.f1.Conditioning;
    for (int i = 0; i <= 512; ++i) {
      c.RedMotionWindow[size_t(i)] = i < 512 ? 0.3 * std::cos(2 * test::kPi * bin * i / 512) : 0.0;
      c.IRMotionWindow[size_t(i)] = i < 512 ? 0.5 * std::cos(2 * test::kPi * bin * i / 512 + 0.4) : 0.0;
    }
  }
  void check() {
    int32_t n = 512;
    r.h.act([&] { r.f1.SecondMotionDetection(n); });
  }
};

TEST(MotionDetection, CentroidBelowTheTriggerPointRaisesMotionHeldForOneMoreCheck) {
  MotionRig m;
  struct {
    double bin;
    float detected;
    int32_t holdAfter;
  } sequence[] = {{10, 1, 1}, {25, 1, 0}, {25, 0, 0}, {15, 1, 1}, {16, 1, 0}, {16, 0, 0}};
  for (const auto& s : sequence) {
    m.tone(s.bin);
    m.check();
    EXPECT_NEAR(m.r.f1.Motion.WeightedCentroid, s.bin, 0.05) << s.bin;
    EXPECT_NEAR(m.r.f1.Motion.TriggerPoint, 15.38, 0.01);
    EXPECT_EQ(m.r.g.MotionDetected, s.detected) << s.bin;
    EXPECT_EQ(m.r.g.MotionHoldCount, s.holdAfter) << s.bin;
  }
  EXPECT_EQ(m.r.h.sys.Form4.Label5.caption(), "Normal");
  EXPECT_EQ(m.r.h.sys.Form29.CScope3.pointCount(), 257);
}

TEST(MotionDetection, SensorAndSliderSetTheTriggerPoint) {
  struct {
    float slider;
    bool rat;
    float trigger;
    const char* caption;
  } cases[] = {{3, true, 23.07f, "Normal"}, {5, false, 23.07f, "Most"}, {1, false, 7.69f, "Least"},
               {2.5f, false, 0, "was"}};
  for (const auto& c : cases) {
    MotionRig m;
    m.r.h.sys.Form4.Label5.setCaption("was");
    m.r.h.sys.Form4.CSlider1.setValue(c.slider);
    m.r.g.SensorTypeFlags.RatCollarSensor = c.rat;
    m.tone(5);  // well below any trigger point
    m.check();
    EXPECT_NEAR(m.r.f1.Motion.TriggerPoint, c.trigger, 0.01) << c.slider;
    EXPECT_EQ(m.r.h.sys.Form4.Label5.caption(), c.caption);
    // A trigger point of 0 (no factor) detects nothing.
    EXPECT_EQ(m.r.g.MotionDetected, c.trigger > 0 ? 1.0f : 0.0f) << c.slider;
  }
}

TEST(MotionDetection, LowHeartRateClearsTheFlagAtOnce) {
  MotionRig m;
  m.r.f1.averagePulse = 249.9f;
  m.r.g.MotionDetected = 1;
  m.r.g.MotionHoldCount = 1;
  m.tone(5);
  m.check();
  EXPECT_EQ(m.r.g.MotionDetected, 0.0f);
  EXPECT_EQ(m.r.g.MotionHoldCount, 0);
  EXPECT_EQ(m.r.f1.Motion.TriggerPoint, 0.0f);
  EXPECT_EQ(m.r.h.sys.Form29.Text5.text(), "0");
}

TEST(MotionDetection, FlatSpectraDecideNothing) {
  MotionRig m;
  m.r.g.MotionDetected = 1;
  m.r.g.MotionHoldCount = 1;
  m.r.f1.Conditioning.RedMotionWindow.fill(0);
  m.r.f1.Conditioning.IRMotionWindow.fill(0);
  m.check();
  EXPECT_EQ(m.r.g.MotionDetected, 1.0f);
  EXPECT_EQ(m.r.g.MotionHoldCount, 1);
}

TEST(MotionDetection, BreathingCountsHalfInItsTwoBins) {
  struct {
    float breathRate;
    int halved;  // first halved bin, or -1
  } cases[] = {{60, -1}, {90, 3}, {200, 6}};
  for (const auto& c : cases) {
    MotionRig ref, m;
    ref.tone(4.3);
    ref.check();
    m.r.f1.BreathRate = c.breathRate;
    m.tone(4.3);
    m.check();
    for (int k = 0; k <= 256; ++k) {
      const bool halved = k == c.halved || k == c.halved + 1;
      const double factor = c.halved >= 0 && halved ? 0.5 : 1.0;
      // Two systems may transform with different plans: equal to rounding.
      const double red = ref.r.f1.Motion.RedMotionMagnitude[size_t(k)] * factor;
      const double ir = ref.r.f1.Motion.IRMotionMagnitude[size_t(k)] * factor;
      ASSERT_NEAR(m.r.f1.Motion.RedMotionMagnitude[size_t(k)], red, 1e-12 * (1 + red)) << c.breathRate << " bin " << k;
      ASSERT_NEAR(m.r.f1.Motion.IRMotionMagnitude[size_t(k)], ir, 1e-12 * (1 + ir)) << c.breathRate << " bin " << k;
    }
  }
}

}  // namespace
}  // namespace vantrel
