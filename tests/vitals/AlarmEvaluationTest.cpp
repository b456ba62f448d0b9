// The alarm evaluation: limits strict, flags kept outside their codes' validity sets, the
// anesthesia-depth compares, the silent switch, the temperature alarms and their own flags.
#include <gtest/gtest.h>

#include "monitor/Form26.h"
#include "monitor/Form9.h"
#include "vitals/ResultDisplay.h"
#include "vitals/ResultStepFixture.h"

namespace vantrel {
namespace {

namespace colors = vb::colors;

// Runs the alarm evaluation stage by hand against one set of limits and checks which flags it
// raises, clears or leaves alone, and how the captions and colors follow. The constructor puts
// every reading in range with signal code 0, so a test changes only the inputs it is about and
// then calls evaluate(). Flags persist from one evaluate() to the next within a test, and several
// tests depend on that: they set a flag by hand and see whether the step clears it or holds it.
class AlarmEvaluation : public test::ResultStep {
 protected:
  AlarmEvaluation() {
    AlarmLimits& L = g.AlarmLimits;
    // The values are positional: five low limits, five high limits in the same order (distention,
    // heart rate, SpO2, breath rate, temperature), then the bounds of the two compares. Heart
    // rate, for example, gets 120 and 900. Reordering the struct's fields would silently shift
    // them.
    L = AlarmLimits{10, 120, 70, 40, 80, 800, 900, 100, 450, 120, 1.0f, 0.2f, 1 / 7.5f, 1 / 3.5f};
    // Check9 and Check10 are left out on purpose: they switch the distention and rate compares,
    // which their own tests turn on.
    for (vb::CheckBox* box : {&f7.Check1, &f7.Check2, &f7.Check3, &f7.Check4, &f7.Check5, &f7.Check6, &f7.Check7,
                              &f7.Check8, &f7.Check11, &f7.Check12})
      box->setValue(1);
    // Without its validity flag a reading raises nothing, as ValidityFlagsGateRaising shows for
    // the heart rate.
    e.firstcalcPD = e.firstcalcBD = e.firstcalcHR = e.firstcalcSpO2 = e.firstcalcRR = true;
    // Everything in range: HR 400, SpO2 95, PD 100, BR 80 (5 beats per breath), BD 50, 98 F.
    e.averagePulse = 400;
    e.AveragedSpO2 = 95;
    e.pulse_amp = 100;
    e.BreathRate = 80;
    e.WOB = 50;
    e.Temperaturecalc = 98;
    e.SignalErrorCode = 0;
  }
  void evaluate() { e.AlarmEvaluationStage(); }
  AlarmActive& flags() { return g.AlarmActive; }

  // These references are bound before the constructor body runs, although they are declared below
  // it, so the body may use f7.
  Form7& f7 = h.sys.Form7;
  Form4& f4 = h.sys.Form4;
};

TEST_F(AlarmEvaluation, InRangeRaisesNothing) {
  evaluate();
  EXPECT_EQ(flags(), AlarmActive{});
  EXPECT_EQ(f4.CScope2.caption(), "Heart Rate");
  // The two spaces are part of the expected caption.
  EXPECT_EQ(f4.CScope3.caption(), "Oxygen  Saturation");
}

TEST_F(AlarmEvaluation, LimitsAreStrict) {
  struct Case {
    const char* name;
    // Pointers to members let one loop drive all eight limits: each row names the reading to
    // change and the flag to watch.
    float Form1::*value;
    float at, beyond;
    bool AlarmActive::*flag;
    AlarmGroup group;
    const char* caption;
  } cases[] = {
      {"heart rate low", &Form1::averagePulse, 120, 119.9f, &AlarmActive::HRLowAlarm, AlarmGroup::HeartRate,
       "Low Heart Rate"},
      {"heart rate high", &Form1::averagePulse, 900, 900.5f, &AlarmActive::HRHighAlarm, AlarmGroup::HeartRate,
       "High Heart Rate"},
      {"SpO2 low", &Form1::AveragedSpO2, 70, 69.9f, &AlarmActive::SpO2LowAlarm, AlarmGroup::SpO2,
       "Low Oxygen Saturation"},
      {"SpO2 high", &Form1::AveragedSpO2, 100, 100.1f, &AlarmActive::SpO2HighAlarm, AlarmGroup::SpO2,
       "High Oxygen Saturation"},
      {"distention low", &Form1::pulse_amp, 10, 9.9f, &AlarmActive::PDLowAlarm, AlarmGroup::Distention,
       "Low Pulse Distention or Sensor Dislodged"},
      {"distention high", &Form1::pulse_amp, 800, 800.5f, &AlarmActive::PDHighAlarm, AlarmGroup::Distention,
       "High Pulse Distention"},
      {"breath rate low", &Form1::BreathRate, 40, 39.9f, &AlarmActive::BRLowAlarm, AlarmGroup::BreathRate,
       "Low Breath Rate"},
      {"breath rate high", &Form1::BreathRate, 450, 450.5f, &AlarmActive::BRHighAlarm, AlarmGroup::BreathRate,
       "High Breath Rate"},
  };
  // Indexed by the AlarmGroup value, as is Text13, so this order must match the enum: distention,
  // heart rate, SpO2, breath rate.
  instruments::CScope* scopes[] = {&f4.CScope1, &f4.CScope2, &f4.CScope3, &f4.CScope4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int group = int(c.group);
    // Kept so that the reading can be put back in range; otherwise its alarm would carry over into
    // the next case.
    const float saved = e.*c.value;
    // Raised before; a value at the limit clears it and raises nothing.
    flags().*c.flag = true;
    e.*c.value = c.at;
    evaluate();
    EXPECT_FALSE(flags().*c.flag);
    EXPECT_EQ(f4.Text13(int16_t(group)).backColor(), colors::White);
    // Beyond it: raised, with the group's raised look.
    e.*c.value = c.beyond;
    evaluate();
    EXPECT_TRUE(flags().*c.flag);
    EXPECT_EQ(scopes[group]->caption(), c.caption);
    EXPECT_EQ(scopes[group]->foreColor(), colors::Red);
    EXPECT_EQ(scopes[group]->frameColor(), colors::LightYellow);
    EXPECT_EQ(f4.Text13(int16_t(group)).backColor(), colors::LightYellow);
    // Box clear: cleared again, normal look.
    e.*c.value = saved;
    evaluate();
    EXPECT_FALSE(flags().*c.flag);
    EXPECT_EQ(scopes[group]->foreColor(), colors::Black);
  }
}

TEST_F(AlarmEvaluation, FlagsOutsideTheirValiditySetKeepTheirState) {
  // Code 7: heart rate and distention steps run; SpO2 and breath-rate steps do not.
  flags().HRLowAlarm = flags().SpO2LowAlarm = flags().BRLowAlarm = flags().PDLowAlarm = true;
  // All readings are in range, so a flag that clears proves its step ran, and one that stays
  // proves its step was skipped.
  e.SignalErrorCode = 7;
  evaluate();
  EXPECT_FALSE(flags().HRLowAlarm);
  EXPECT_FALSE(flags().PDLowAlarm);
  EXPECT_TRUE(flags().SpO2LowAlarm);
  EXPECT_TRUE(flags().BRLowAlarm);  // a temperature in range leaves it alone

  // Code 6: nothing is valid; a low heart rate neither clears nor raises.
  e.SignalErrorCode = 6;
  // 50 is far below the limit of 120 and would raise the flag under code 0.
  e.averagePulse = 50;
  evaluate();
  EXPECT_FALSE(flags().HRLowAlarm);
  flags().HRLowAlarm = true;
  e.averagePulse = 400;
  evaluate();
  EXPECT_TRUE(flags().HRLowAlarm);
}

TEST_F(AlarmEvaluation, ValidityFlagsGateRaising) {
  e.firstcalcHR = false;
  // The code is still 0 here, so only the cleared validity flag can hold the alarm back.
  e.averagePulse = 50;
  evaluate();
  EXPECT_FALSE(flags().HRLowAlarm);
}

TEST_F(AlarmEvaluation, SilentShowsTheLookButRaisesNoFlag) {
  g.AlarmSilent = true;
  e.averagePulse = 100;
  evaluate();
  EXPECT_FALSE(flags().HRLowAlarm);
  EXPECT_EQ(f4.CScope2.caption(), "Low Heart Rate");
  EXPECT_EQ(h.sys.Form9.Text7.backColor(), colors::LightYellow);
  // A flag raised before stays until it clears.
  flags().SpO2LowAlarm = true;
  // 60 is under the limit of 70, so the flag has no reason to clear; at 95 it does, even while
  // silent.
  e.AveragedSpO2 = 60;
  evaluate();
  EXPECT_TRUE(flags().SpO2LowAlarm);
  e.AveragedSpO2 = 95;
  evaluate();
  EXPECT_FALSE(flags().SpO2LowAlarm);
}

TEST_F(AlarmEvaluation, DistentionCompare) {
  // The compare sets breath distention against pulse distention with bounds 1.0 and 0.2: 100.5 /
  // 100 = 1.005 is too deep, 19.9 / 100 = 0.199 too light.
  f7.Check9.setValue(1);
  struct Case {
    const char* name;
    float pd, bd;
    bool raised;
    const char* caption;
  } cases[] = {
      {"too deep", 100, 100.5f, true, "Anesthesia Possibly Too Deep"},
      {"too light", 100, 19.9f, true, "Anesthesia Possibly Too Light"},
      {"at the deep bound", 100, 100, false, "Pulse and Breath Distention"},
      {"at the light bound", 100, 20, false, "Pulse and Breath Distention"},
      {"distention 25 is below the floor", 25, 100, false, "Pulse and Breath Distention"},
      {"distention 25.5 is above it", 25.5f, 100, true, "Anesthesia Possibly Too Deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset by hand because a pulse distention at the floor of 25 skips the compare and would keep
    // the flag of an earlier case.
    flags().DistentionAlarm = false;
    e.pulse_amp = c.pd;
    e.WOB = c.bd;
    evaluate();
    EXPECT_EQ(flags().DistentionAlarm, c.raised);
    EXPECT_EQ(f4.CScope1.caption(), c.caption);
  }
  // At 25 with the breath distention far above, an earlier alarm is not cleared either.
  flags().DistentionAlarm = true;
  e.pulse_amp = 25;
  e.WOB = 100;
  evaluate();
  EXPECT_TRUE(flags().DistentionAlarm);
  // Switching the compare off clears it whatever the code.
  e.SignalErrorCode = 6;
  f7.Check9.setValue(0);
  evaluate();
  EXPECT_FALSE(flags().DistentionAlarm);
}

TEST_F(AlarmEvaluation, RateCompare) {
  // Here a low breath rate means too deep, whereas in the distention compare a high breath
  // distention does.
  f7.Check10.setValue(1);
  struct Case {
    const char* name;
    float br;
    bool raised;
    const char* caption;
  } cases[] = {
      {"more than 7.5 beats per breath", 53, true, "Anesthesia Possibly Too Deep"},   // 400 / 7.5 = 53.3
      {"fewer than 3.5 beats per breath", 115, true, "Anesthesia Possibly Too Light"},  // 400 / 3.5 = 114.3
      {"in range", 80, false, "Breath Rate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 53 and 115 both lie within the breath-rate limits of 40 and 450, so the caption comes from
    // the compare alone. The flag is not reset between cases, so the last one also shows that it
    // clears.
    e.BreathRate = c.br;
    evaluate();
    EXPECT_EQ(flags().RateAlarm, c.raised);
    EXPECT_EQ(f4.CScope4.caption(), c.caption);
  }
  // A breath-rate limit alarm of the same step takes the caption over.
  e.BreathRate = 30;
  evaluate();
  EXPECT_TRUE(flags().RateAlarm);
  EXPECT_TRUE(flags().BRLowAlarm);
  EXPECT_EQ(f4.CScope4.caption(), "Low Breath Rate");
}

TEST_F(AlarmEvaluation, TemperatureAlarmsHaveTheirOwnFlags) {
  e.Temperaturecalc = 79;
  evaluate();
  EXPECT_TRUE(flags().TempLowAlarm);
  EXPECT_FALSE(flags().BRLowAlarm);
  EXPECT_EQ(h.sys.Form26.Label4.backColor(), colors::LightYellow);
  EXPECT_TRUE(flags().anyLow());

  e.Temperaturecalc = 121;
  evaluate();
  EXPECT_FALSE(flags().TempLowAlarm);
  EXPECT_TRUE(flags().TempHighAlarm);
  EXPECT_FALSE(flags().BRHighAlarm);
  EXPECT_TRUE(flags().anyHigh());
  EXPECT_FALSE(flags().anyLow());

  // A fine temperature does not drop a breath-rate alarm held outside its validity set.
  flags().BRHighAlarm = true;
  e.SignalErrorCode = 7;
  e.Temperaturecalc = 98;
  evaluate();
  // The flag was left raised by the 121 above; its clearing shows that the temperature step runs
  // under code 7 too.
  EXPECT_FALSE(flags().TempHighAlarm);
  EXPECT_TRUE(flags().BRHighAlarm);
  EXPECT_EQ(h.sys.Form26.Label4.backColor(), colors::White);
}

TEST_F(AlarmEvaluation, NoTemperatureReadingRaisesNoTemperatureAlarm) {
  flags().TempLowAlarm = true;
  // 0 is below the low limit of 80 but counts as no reading, so it even clears a flag raised
  // earlier.
  e.Temperaturecalc = 0;
  evaluate();
  EXPECT_FALSE(flags().TempLowAlarm);
  EXPECT_FALSE(flags().TempHighAlarm);
  EXPECT_EQ(h.sys.Form26.Label4.backColor(), colors::White);
}

TEST_F(AlarmEvaluation, BlankedSlowBeatsRaiseNoLowAlarm) {
  // The same zero readings are evaluated twice, so the difference in the flags comes from the
  // blanking alone. The temperature stays at 98 and adds nothing to anyLow().
  e.SlowBeatsBlanked = true;
  e.averagePulse = 0;
  e.AveragedSpO2 = 0;
  e.pulse_amp = 0;
  e.BreathRate = 0;
  evaluate();
  EXPECT_FALSE(flags().anyLow());
  e.SlowBeatsBlanked = false;
  evaluate();
  EXPECT_TRUE(flags().HRLowAlarm && flags().SpO2LowAlarm && flags().PDLowAlarm && flags().BRLowAlarm);
}

}  // namespace
}  // namespace vantrel
