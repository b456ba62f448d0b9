// The result readouts of both monitoring windows and the summary row, and the trend history:
// its shift, its never-written last element, its invalid flags.
#include <gtest/gtest.h>

#include <string>

#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "monitor/ReadoutsAndHistory.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

namespace colors = vb::colors;

// Sets up one complete, valid set of results; each test changes the few values it is about and
// calls update() once per simulated result.
class Readouts : public ::testing::Test {
 protected:
  Readouts() : e(h.sys.Form1), g(h.sys.Globals) {
    // These flags tell the update that a value is valid. With one of them clear, the text and the
    // history keep the previous value, so all are set here.
    e.firstcalcPD = e.firstcalcBD = e.firstcalcHR = e.firstcalcSpO2 = e.firstcalcRR = true;
    g.BreathDistentionEnabled = true;
    e.pulse_amp = 12.5f;
    e.WOB = 7.25f;
    e.AveragedSpO2 = 97.4f;
    e.averagePulse = 412.4f;
    e.BreathRate = 96;
  }
  void update() { UpdateReadoutsAndHistory(h.sys); }
  const TrendHistory& hist() const { return g.TrendHistory; }

  // Declared before the references because they are initialized from it, in declaration order.
  test::Harness h;
  Form1& e;
  Globals& g;
  Form4& f4 = h.sys.Form4;
  Form9& f9 = h.sys.Form9;
  Form30& f30 = h.sys.Form30;
};

TEST_F(Readouts, TextsWithUnitsOnBothWindows) {
  update();
  // Both windows must read alike, but breath distention sits in Text15 on Form4 and in Text2 on
  // Form9; the other four use the same names.
  for (auto [pd, bd, hr, spo2, br] : {std::tuple{&f4.Text6, &f4.Text15, &f4.Text7, &f4.Text8, &f4.Text9},
                                      std::tuple{&f9.Text6, &f9.Text2, &f9.Text7, &f9.Text8, &f9.Text9}}) {
    EXPECT_EQ(pd->text(), "12.5 um");
    // 7.25 lies exactly between 7.2 and 7.3, and the tie goes to the even digit.
    EXPECT_EQ(bd->text(), "7.2 um");
    EXPECT_EQ(hr->text(), "412 bpm");
    EXPECT_EQ(spo2->text(), "97.4 %");
    EXPECT_EQ(br->text(), "96 brpm");
  }
}

TEST_F(Readouts, HeartRateHalvesGoToTheEvenNeighbour) {
  // 42.5 is the telling case: rounding halves up would give 43, while 43.5 gives 44 under either
  // rule.
  e.averagePulse = 42.5f;
  update();
  EXPECT_EQ(f4.Text7.text(), "42 bpm");
  e.averagePulse = 43.5f;
  update();
  EXPECT_EQ(f4.Text7.text(), "44 bpm");
}

TEST_F(Readouts, AnInvalidValueKeepsTheLastText) {
  e.firstcalcSpO2 = false;
  e.firstcalcHR = false;
  update();
  EXPECT_EQ(f4.Text8.text(), "0");  // the design text
  EXPECT_EQ(f9.Text7.text(), "0");
  e.firstcalcHR = true;
  update();
  e.firstcalcHR = false;
  // A new number without its valid flag must not appear, so the 412 of the last valid update
  // stays.
  e.averagePulse = 100;
  update();
  EXPECT_EQ(f4.Text7.text(), "412 bpm");
}

TEST_F(Readouts, BreathDistentionNotMeasuredReadsNa) {
  g.BreathDistentionEnabled = false;
  // The summary row is written only during an auto cycle, so Form30 would otherwise keep its old
  // text.
  g.AutoCycleActive = true;
  update();
  EXPECT_EQ(f4.Text15.text(), "na");
  EXPECT_EQ(f9.Text2.text(), "na");
  EXPECT_EQ(f30.Text15(0).text(), "na");
  // The measured 7.25 is still present and flagged valid, yet the history records 0 while the
  // measurement is off.
  EXPECT_EQ(hist().HistBreathDist[999], 0);
}

TEST_F(Readouts, SummaryRowOfTheCurrentSubjectDuringAnAutoCycle) {
  update();
  EXPECT_EQ(f30.Text8(0).text(), "0");  // not running: untouched
  EXPECT_NE(f30.Text8(0).backColor(), colors::Green);

  g.AutoCycleActive = true;
  // A slot holds its own subject number when that subject takes part and 0 when it does not, so
  // index 7 holds 8.
  g.AutoCycleSubjects.fill(0);
  g.AutoCycleSubjects[7] = 8;
  g.AutoCycleSubjects[8] = 9;
  g.CurrentSubject = 8;
  update();
  for (vb::TextBox* t : {&f30.Text10(7), &f30.Text6(7), &f30.Text15(7), &f30.Text8(7), &f30.Text7(7), &f30.Text9(7),
                         &f30.Text4(7)})
    EXPECT_EQ(t->backColor(), colors::Green) << t->name();
  EXPECT_EQ(f30.Text10(7).text(), "8");
  EXPECT_EQ(f30.Text6(7).text(), "12.5");
  EXPECT_EQ(f30.Text8(7).text(), "97.4");
  EXPECT_EQ(f30.Text7(7).text(), "412");
  EXPECT_EQ(f30.Text9(7).text(), "96");
  EXPECT_EQ(f30.Text8(8).backColor(), colors::WindowBackground);  // in the cycle
  EXPECT_EQ(f30.Text8(0).backColor(), colors::LightGrey);         // not in it
  EXPECT_EQ(f30.Text4(0).backColor(), colors::LightGrey);

  g.CurrentSubject = 9;
  update();
  EXPECT_EQ(f30.Text8(8).backColor(), colors::Green);
  EXPECT_EQ(f30.Text8(7).backColor(), colors::WindowBackground);
  // Subject 9 has no box in this column, which ends at subject 8. The update has to skip the
  // missing box and still take the green off subject 8's.
  EXPECT_EQ(f30.Text4(7).backColor(), colors::WindowBackground);
}

// New entries go in at index 999 and older ones move down by one per call. The 321 of call 1
// therefore reaches index 0 at call 1000 and drops out at call 1001, while index 1000 keeps its
// initial value.
TEST_F(Readouts, HistoryShiftsTowardIndexZeroAndNeverWritesItsLastElement) {
  e.averagePulse = 321;
  update();
  EXPECT_EQ(hist().HistHeartRate[999], 321);
  EXPECT_EQ(hist().HistTime[999].size(), 8u);  // "hh:mm:ss"
  e.averagePulse = 400;
  for (int i = 2; i <= 1000; ++i) update();
  EXPECT_EQ(hist().HistHeartRate[0], 321);  // the first entry after 1000 calls
  EXPECT_EQ(hist().HistHeartRate[1], 400);
  update();
  EXPECT_EQ(hist().HistHeartRate[0], 400);  // gone at the 1001st
  EXPECT_EQ(hist().HistHeartRate[1000], 0);
  EXPECT_EQ(hist().HistTime[1000], "");
  EXPECT_EQ(hist().HistErrorCode[1000], 0);
}

TEST_F(Readouts, AnInvalidValueRepeatsThePreviousEntry) {
  e.firstcalcSpO2 = false;
  update();
  // With nothing recorded before, the repeated entry is the initial 0.
  EXPECT_EQ(hist().HistSpO2[999], 0);
  e.firstcalcSpO2 = true;
  update();
  e.firstcalcSpO2 = false;
  e.AveragedSpO2 = 50;
  update();
  // The entry before, 97.4, is repeated and the unflagged 50 is dropped.
  EXPECT_EQ(hist().HistSpO2[999], 97.4f);
  EXPECT_EQ(hist().HistSpO2[998], 97.4f);
}

TEST_F(Readouts, EntryContents) {
  e.filespike = 1000;
  g.ActivityValue = 1;
  g.MotionDetected = 1;
  update();
  EXPECT_EQ(hist().HistMarker[999], 1000);
  EXPECT_EQ(hist().HistActivity[999], 1);
  EXPECT_EQ(hist().HistMotion[999], 1);
  EXPECT_EQ(hist().HistPulseDist[999], 12.5f);
  // The history keeps the full value, although the readout shows 7.2.
  EXPECT_EQ(hist().HistBreathDist[999], 7.25f);
  EXPECT_EQ(hist().HistBreathRate[999], 96);
  EXPECT_EQ(hist().HistSpO2[999], 97.4f);
}

// Codes 0 and 1 mark nothing, 4 and 5 mark SpO2 alone, and 6, 8 and 9 mark all five values; the
// error code itself is recorded in every case.
TEST_F(Readouts, InvalidFlagsByErrorCode) {
  struct Case {
    int32_t code;
    int32_t pd, bd, hr, spo2, br;
  } cases[] = {
      {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 0, 1}, {3, 0, 1, 0, 0, 1}, {4, 0, 0, 0, 1, 0},
      {5, 0, 0, 0, 1, 0}, {6, 1, 1, 1, 1, 1}, {7, 0, 1, 0, 1, 1}, {8, 1, 1, 1, 1, 1}, {9, 1, 1, 1, 1, 1},
  };
  // The rounds share one history, so flags must also be written back to 0: code 2 marks pulse
  // distention, and code 3 right after it expects that flag clear.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    e.bad_pulse = c.code;
    update();
    EXPECT_EQ(hist().HistErrorCode[999], c.code);
    EXPECT_EQ(hist().HistPDBad[999], c.pd);
    EXPECT_EQ(hist().HistBDBad[999], c.bd);
    EXPECT_EQ(hist().HistHRBad[999], c.hr);
    EXPECT_EQ(hist().HistSpO2Bad[999], c.spo2);
    EXPECT_EQ(hist().HistBRBad[999], c.br);
  }
}

}  // namespace
}  // namespace vantrel
