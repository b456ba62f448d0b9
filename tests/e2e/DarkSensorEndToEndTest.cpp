// A sensor that passes too little light for its family: even with the LEDs at full drive and the
// highest transimpedance step its DC level stays below the family's minimum. The operator must see the lost-signal code and greyed
// readouts, and no alarm may sound, although every low limit lies above what the engine computes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "support/Scenarios.h"

namespace vantrel {
namespace {

using test::Readings;
using test::ScenarioRow;

TEST(DarkSensorEndToEnd, ShowsTheLostSignalWithGreyReadoutsAndNoAlarm) {
  // A small collar sensor that passes 0.004 V per volt of drive at step 1: some 0.08 V at full
  // drive on the top step, below the collar family's 0.1 V.
  ScenarioRow row{"dark collar", "adult-mouse", "small-collar", false, 2, 11, {95, 560, 100, 120, 0, 37}, "", 90};
  row.extra = R"("variability": 0.002, "lightRed": 0.004, "lightIr": 0.004)";
  test::Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);

  // Every low alarm on, each limit above the subject's value, so any reading let through
  // as valid would raise one.
  h.press(h.sys.Form4.Command3);  // "Set Alarms"
  Form7& f = h.sys.Form7;
  const struct {
    vb::CheckBox& on;
    vb::ComboBox& limit;
    const char* value;
  } lows[] = {{f.Check5, f.Combo5, "200"}, {f.Check6, f.Combo6, "700"}, {f.Check7, f.Combo7, "99"},
              {f.Check8, f.Combo8, "150"}};
  for (const auto& low : lows) {
    h.click(low.on);
    h.type(low.limit, low.value);
  }
  h.press(f.Command3);  // "Save Alarm Settings"
  ASSERT_TRUE(h.dialogs.messages().empty());
  h.sound.reset();

  constexpr double kBlock = 217.0 / 300.0;
  int lostSteps = 0, blocks = 0, validCode = 0, shownValid = 0, alarms = 0;
  bool bannerLost = false;
  for (double t = kBlock; t <= row.seconds; t += kBlock) {
    h.advance(kBlock);
    ASSERT_FALSE(h.ended());
    const Readings r = test::read(h, t);
    alarms += h.sys.Globals.AlarmActive.any();
    if (t < 30) continue;  // the light control's first search
    ++blocks;
    lostSteps += r.errorCode == 6;
    // Only the lost-signal code or the light control still searching may stand.
    validCode += r.errorCode != 6 && r.errorCode != 9;
    shownValid += !(r.spo2Grey && r.heartRateGrey && r.pulseDistentionGrey && r.breathRateGrey);
    bannerLost |= h.sys.Form4.Text12.visible() && h.sys.Form4.Text12.text() == "6-Lost Signal";
  }
  std::printf("[dark] collar: code 6 in %d of %d blocks, other codes %d, readouts shown valid %d, alarms %d, beeps %d\n",
              lostSteps, blocks, validCode, shownValid, alarms, h.sound.beeps());
  EXPECT_GT(lostSteps, 0);
  EXPECT_TRUE(bannerLost);
  EXPECT_EQ(validCode, 0);
  EXPECT_EQ(shownValid, 0);
  EXPECT_EQ(alarms, 0);
  EXPECT_EQ(h.sound.beeps(), 0);
}

}  // namespace
}  // namespace vantrel
