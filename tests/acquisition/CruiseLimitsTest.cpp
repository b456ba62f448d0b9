// Whatever the light does, Cruise Control keeps its outputs in range: LED drives between 0 and
// 1.1 V, a transimpedance step of 1 to 5 with exactly its switch closed, and gain codes that
// move by at most one per sample. Random blocks, the hub's count-down of the waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "acquisition/CruiseRig.h"

namespace vantrel {
namespace {

using test::CruiseRig;

TEST(CruiseControl, KeepsDrivesStepsAndCodesInRangeWhateverItMeasures) {
  const SensorType sensors[] = {SensorType::SmallCollar, SensorType::RatThroat, SensorType::Foot, SensorType::Paw};
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    CruiseRig r;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dcLevel(-0.2, 5.0), ac(-6.0, 6.0), unit(0.0, 1.0);
    r.g.SensorTypeFlags.choose(sensors[seed - 1]);
    r.g.ACUpperLimit = seed % 2 == 0 ? 3 : 8;
    r.f.firstcalcSpO2 = false;
    r.drives(float(unit(rng)), float(unit(rng)));
    int changes = 0;
    for (int b = 0; b < 60; ++b) {
      // Each block its own light: levels, means and range flags as the hub would leave them.
      const double redDC = dcLevel(rng), irDC = dcLevel(rng), swing = 6.0 * unit(rng);
      r.f.RedDCMean = float(redDC);
      r.f.IRDCMean = float(irDC);
      r.f.RedPeakLevel = r.f.IRPeakLevel = float(0.2 * swing);
      r.f.RedValleyLevel = r.f.IRValleyLevel = float(-0.2 * swing);
      r.f.RedBig = unit(rng) < 0.1;
      r.f.RedSmall = unit(rng) < 0.1;
      r.f.IRBig = unit(rng) < 0.1;
      r.f.IRSmall = unit(rng) < 0.1;
      r.block(0, 0);
      for (int i = 0; i < 217; ++i)
        r.sample(i, redDC + 0.01 * ac(rng), irDC + 0.01 * ac(rng), swing / 6.0 * ac(rng), swing / 6.0 * ac(rng));
      for (int i = 0; i < 217; ++i) {
        r.countDownWaits();
        if (unit(rng) < 0.05) r.f.transWait = r.f.RedCNTLTimer = r.f.IRCNTLTimer = r.f.RedGainwait = r.f.IRGainwait = 0;
        const int16_t redBefore = r.redCode(), irBefore = r.irCode();
        const float stepBefore = r.f.currentgain;
        const float redDriveBefore = r.f.CSlider2.value(), irDriveBefore = r.f.CSlider1.value();
        if (r.f.LedDriveStage(i)) r.f.GainCodeStage(i);
        for (float d : {r.f.CSlider1.value(), r.f.CSlider2.value()}) {
          ASSERT_GE(d, 0.0f) << "seed " << seed << " block " << b << " sample " << i;
          ASSERT_LE(d, 1.1f) << "seed " << seed << " block " << b << " sample " << i;
        }
        ASSERT_GE(r.f.currentgain, 1.0f);
        ASSERT_LE(r.f.currentgain, 5.0f);
        ASSERT_EQ(r.switchedStep(), int16_t(r.f.currentgain));
        // A wrap from step 5 presets the codes by sensor; otherwise one code step at most.
        if (!(stepBefore == 5.0f && r.f.currentgain == 1.0f)) {
          ASSERT_LE(std::abs(r.redCode() - redBefore), 1);
          ASSERT_LE(std::abs(r.irCode() - irBefore), 1);
        }
        changes += (r.redCode() != redBefore) + (r.irCode() != irBefore) + (r.f.currentgain != stepBefore) +
                   (r.f.CSlider2.value() != redDriveBefore) + (r.f.CSlider1.value() != irDriveBefore);
        for (float goal : {r.f.RedDCGoal, r.f.IRDCGoal}) {
          ASSERT_GE(goal, 0.8f);
          ASSERT_LE(goal, 4.0f);
        }
      }
    }
    EXPECT_GT(changes, 100) << "the random light exercised the stages";
  }
}

}  // namespace
}  // namespace vantrel
