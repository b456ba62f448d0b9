// The motion detector's trigger point and sensitivity table.
#include <gtest/gtest.h>

#include "vitals/dsp/MotionTrigger.h"

namespace vantrel::dsp {
namespace {

// A slider setting and the kind of sensor give a sensitivity factor, and that factor scales the
// trigger point derived from the average pulse. Slider values without a row of their own, such as
// 2.5 or 0, give factor 0 and an empty caption.
TEST(MotionTrigger, SensitivityBySliderAndSensor) {
  struct {
    float slider;
    bool rat;
    float factor;
    const char* caption;
  } cases[] = {{5, false, 1.5f, "Most"},   {4, false, 1.25f, "More"}, {3, false, 1, "Normal"},
               {2, false, 0.75f, "Less"},  {1, false, 0.5f, "Least"}, {5, true, 1.8f, "Most"},
               {3, true, 1.5f, "Normal"},  {1, true, 1.2f, "Least"},  {2.5f, false, 0, ""},
               {0, true, 0, ""}};
  for (const auto& c : cases) {
    const Sensitivity s = motionSensitivity(c.slider, c.rat);
    EXPECT_EQ(s.factor, c.factor) << c.slider << " " << c.rat;
    EXPECT_EQ(s.caption, c.caption) << c.slider << " " << c.rat;
  }
}

TEST(MotionTrigger, TriggerPointFromTheHeartRate) {
  struct {
    float averagePulse, factor;
    bool formed;
    float trigger;
  } cases[] = {{600, 1, true, 15.38f}, {600, 1.5f, true, 23.07f}, {249.9f, 1, false, 0},
               {250, 1, true, 6.99f},   {600, 0, true, 0}};
  // Below 250 there is no trigger point at all, while factor 0 still forms one, with the value 0.
  // The factor scales linearly: 15.38 x 1.5 = 23.07.
  for (const auto& c : cases) {
    const auto t = motionTriggerPoint(c.averagePulse, c.factor);
    ASSERT_EQ(t.has_value(), c.formed) << c.averagePulse;
    if (c.formed) {
      EXPECT_NEAR(*t, c.trigger, 0.01) << c.averagePulse << " " << c.factor;
    }
  }
  EXPECT_EQ(breathBin(90), 3);  // 2.56 bins
  // 61 comes to about 1.74 bins; cutting off the fraction would give 1 here and 2 for 90.
  EXPECT_EQ(breathBin(61), 2);
}

}  // namespace
}  // namespace vantrel::dsp
