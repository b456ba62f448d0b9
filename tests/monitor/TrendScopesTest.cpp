// The trend scopes: their redraw from a history the test fills, the cursor readout with its
// banner and grey boxes, "Clear Charts", and the redraw's yields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "monitor/Form26.h"
#include "monitor/Form3.h"
#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;

class TrendScopes : public ::testing::Test {
 protected:
  TrendScopes() : h(test::simulatedBoards()), f(h.sys.Form4), hist(h.sys.Globals.TrendHistory) {
    h.act([&] { f.Show(); });
    for (instruments::CScope* s : {&f.CScope1, &f.CScope2, &f.CScope3, &f.CScope4}) s->setEnabled(true);
    // The start-up's presets may have pressed it; the tests start from released.
    f.Check11.setValue(vb::CheckBox::Unchecked);
  }
  void redraw() { h.act([&] { f.LoadData(); }); }
  void pressErrorCoded() { h.click(f.Check11); }

  Harness h;
  Form4& f;
  TrendHistory& hist;
};

TEST_F(TrendScopes, EveryScopeDrawsItsHistoryAsThousandAndOnePoints) {
  for (size_t i = 0; i < 1000; ++i) {
    hist.HistSpO2[i] = 90.0f + float(i % 10);
    hist.HistHeartRate[i] = 400.0f + float(i);
    hist.HistBreathRate[i] = 100.0f + float(i % 7);
    hist.HistPulseDist[i] = 12.5f;
    hist.HistBreathDist[i] = 3.25f;
    hist.HistMotion[i] = float(i % 2);
  }
  redraw();
  const struct {
    instruments::CScope& scope;
    int32_t traces;
  } shapes[] = {{f.CScope1, 3}, {f.CScope2, 2}, {f.CScope3, 3}, {f.CScope4, 2}};
  for (const auto& s : shapes) {
    EXPECT_EQ(s.scope.traceCount(), s.traces) << s.scope.name();
    EXPECT_EQ(s.scope.pointCount(), 1001) << s.scope.name();
  }
  EXPECT_EQ(f.CScope3.data()(0, 7), 97.0f);
  EXPECT_EQ(f.CScope2.data()(0, 999), 1399.0f);
  EXPECT_EQ(f.CScope2.data()(0, 1000), 0.0f);  // never written
  EXPECT_EQ(f.CScope4.data()(0, 13), 106.0f);
  EXPECT_EQ(f.CScope1.data()(0, 500), 12.5f);
  EXPECT_EQ(f.CScope1.data()(1, 500), 3.25f);

  // Activity mode: the motion history and a zero trace, no distention flags.
  hist.HistPDBad[3] = 1;
  h.sys.Globals.ActivityMode = true;
  redraw();
  ASSERT_EQ(f.CScope1.traceCount(), 2);
  EXPECT_EQ(f.CScope1.data()(0, 3), 1.0f);
  EXPECT_EQ(f.CScope1.data()(0, 4), 0.0f);
  for (int32_t i = 0; i < 1001; ++i) ASSERT_EQ(f.CScope1.data()(1, i), 0.0f) << i;
}

// Flag level of one flagged and one clean point, by Check11, on every scope.
TEST_F(TrendScopes, FlaggedPointsAtOneOrAtTheScopeTopByCheck11) {
  hist.HistHRBad[10] = 1;
  hist.HistBRBad[10] = 1;
  hist.HistSpO2Bad[10] = 1;
  hist.HistBDBad[10] = 1;  // either distention flag raises CScope1's
  hist.HistSpO2Bad[20] = 1;
  hist.HistMarker[20] = 1000;  // a marked SpO2 point
  f.CScope1.setYMax(600);
  const struct {
    instruments::CScope& scope;
    int32_t flagTrace;
    float top;
  } scopes[] = {{f.CScope1, 2, 600}, {f.CScope2, 1, 700}, {f.CScope3, 2, 100}, {f.CScope4, 1, 400}};

  redraw();  // released
  for (const auto& s : scopes) {
    EXPECT_EQ(s.scope.data()(s.flagTrace, 10), 1.0f) << s.scope.name();
    EXPECT_EQ(s.scope.data()(s.flagTrace, 11), 0.0f) << s.scope.name();
  }
  EXPECT_EQ(f.CScope3.data()(2, 20), 1.0f);  // the mark does not matter while released
  EXPECT_EQ(f.CScope3.data()(1, 20), 1000.0f);

  pressErrorCoded();
  redraw();
  for (const auto& s : scopes) {
    EXPECT_EQ(s.scope.data()(s.flagTrace, 10), s.top) << s.scope.name();
    EXPECT_EQ(s.scope.data()(s.flagTrace, 11), 0.0f) << s.scope.name();
  }
  EXPECT_EQ(f.CScope3.data()(2, 20), 0.0f);  // the marked point's flag stays down
}

TEST_F(TrendScopes, Check11CaptionsFollowItsState) {
  EXPECT_EQ(f.Check11.caption(), "Hide Error Coded Data");
  pressErrorCoded();
  EXPECT_EQ(f.Check11.caption(), "Show Error Coded Data");
  h.click(f.Check11);
  EXPECT_EQ(f.Check11.caption(), "Hide Error Coded Data");
}

// A mark, three result steps, a redraw: three entries carry the mark, the next ones none.
TEST_F(TrendScopes, FileMarkShowsForTheStepsBeforeTheNextRedraw) {
  Form1& e = h.sys.Form1;
  auto step = [&] {  // the history step's shift and new entry, as far as the marker goes
    for (size_t i = 0; i < 999; ++i) hist.HistMarker[i] = hist.HistMarker[i + 1];
    hist.HistMarker[999] = e.filespike;
  };
  e.filespike = 1000;
  for (int k = 0; k < 3; ++k) step();
  redraw();
  EXPECT_EQ(e.filespike, 0.0f);
  step();
  step();
  int marked = 0;
  for (size_t i = 0; i < 1001; ++i) marked += hist.HistMarker[i] == 1000 ? 1 : 0;
  EXPECT_EQ(marked, 3);
  EXPECT_EQ(hist.HistMarker[995], 1000.0f);
  EXPECT_EQ(hist.HistMarker[997], 1000.0f);
  EXPECT_EQ(hist.HistMarker[998], 0.0f);
  EXPECT_EQ(hist.HistMarker[999], 0.0f);
}

struct CursorCase {
  float position;
  size_t entry;
};

TEST_F(TrendScopes, CursorPositionPicksTheEntry) {
  for (size_t i = 0; i < 1000; ++i) {
    hist.HistTime[i] = "t" + std::to_string(i);
    hist.HistHeartRate[i] = float(i);
  }
  const CursorCase cases[] = {{50, 500}, {100, 1000}, {0.05f, 0}, {0.15f, 2}, {0, 0}, {33.3f, 333}, {99.9f, 999}};
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.position);
    h.moveCursor(f.CScope2, 0, c.position);
    EXPECT_EQ(f.Text1.text(), c.entry == 1000 ? "" : "t" + std::to_string(c.entry));
    EXPECT_EQ(f.Text3.text(), std::to_string(c.entry == 1000 ? 0 : c.entry) + " bpm");
  }
}

TEST_F(TrendScopes, CursorColumnFormatsTheEntry) {
  hist.HistTime[500] = "12:34:56";
  hist.HistPulseDist[500] = 12.54f;
  hist.HistBreathDist[500] = 3.06f;
  hist.HistHeartRate[500] = 42.5f;
  hist.HistSpO2[500] = 97.44f;
  hist.HistBreathRate[500] = 95.5f;
  h.sys.Globals.BreathDistentionEnabled = true;
  h.moveCursor(f.CScope1, 0, 50);
  EXPECT_EQ(f.Text1.text(), "12:34:56");
  EXPECT_EQ(f.Text2.text(), "12.5 um");
  EXPECT_EQ(f.Text16.text(), "3.1 um");
  EXPECT_EQ(f.Text3.text(), "42 bpm");
  EXPECT_EQ(f.Text4.text(), "97.4 %");
  EXPECT_EQ(f.Text5.text(), "96 brpm");
  h.sys.Globals.BreathDistentionEnabled = false;
  h.moveCursor(f.CScope4, 0, 50);
  EXPECT_EQ(f.Text16.text(), "na");
  EXPECT_EQ(h.sys.Globals.CursorBannerCountdown, 4);
}

struct BannerCase {
  int32_t code;
  const char* banner;  // nullptr: hidden
  bool pd, bd, hr, spo2, br;  // grey
};

TEST_F(TrendScopes, ErrorCodeUnderTheCursorSetsTheBannerAndGreysItsBoxes) {
  const BannerCase cases[] = {
      {2, "2-Lost Pulse", true, true, true, false, true},
      {4, "4-Lost SpO2", false, false, false, true, false},
      {3, "3-Lost Breath Rate", false, true, false, false, true},
      {7, "7-Lost Breath Rate & Lost SpO2", false, true, false, true, true},
      {1, "1-Unstable Pulse", false, false, false, false, false},
      {9, "9-Signal Optimization", true, true, true, true, true},
  };
  auto colour = [](bool grey) { return grey ? vb::Color(0xE0E0E0) : vb::colors::WindowText; };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.code);
    hist.HistErrorCode[100] = c.code;
    h.moveCursor(f.CScope3, 0, 10);
    EXPECT_TRUE(f.Text19.visible());
    EXPECT_EQ(f.Text19.text(), c.banner);
    EXPECT_EQ(f.Text2.foreColor(), colour(c.pd));
    EXPECT_EQ(f.Text16.foreColor(), colour(c.bd));
    EXPECT_EQ(f.Text3.foreColor(), colour(c.hr));
    EXPECT_EQ(f.Text4.foreColor(), colour(c.spo2));
    EXPECT_EQ(f.Text5.foreColor(), colour(c.br));
  }
  // A valid entry after a greyed one: no banner, and none of its values shown as invalid.
  hist.HistErrorCode[100] = 0;
  h.moveCursor(f.CScope3, 0, 10);
  EXPECT_FALSE(f.Text19.visible());
  for (const vb::TextBox* t : {&f.Text2, &f.Text16, &f.Text3, &f.Text4, &f.Text5})
    EXPECT_EQ(t->foreColor(), vb::colors::WindowText) << t->name();
}

TEST_F(TrendScopes, DeveloperBreathScopeDrivesTheCursorReadoutToo) {
  hist.HistTime[250] = "01:02:03";
  h.act([&] { h.sys.Form3.Show(); });
  h.moveCursor(h.sys.Form3.CScope3, 0, 25);
  EXPECT_EQ(f.Text1.text(), "01:02:03");
}

TEST_F(TrendScopes, ClearChartsErasesValuesButKeepsTimesAndCodes) {
  for (size_t i = 0; i < 1001; ++i) {
    hist.HistSpO2[i] = 97;
    hist.HistHeartRate[i] = 450;
    hist.HistSpO2Bad[i] = 1;
  }
  hist.HistTime[500] = "10:00:00";
  hist.HistErrorCode[500] = 6;
  f.Text7.setText("450 bpm");
  h.sys.Form9.Text8.setText("97.0 %");
  h.sys.Globals.CurrentSubject = 3;
  h.moveCursor(f.CScope1, 0, 50);
  h.act([&] { h.sys.Form26.Show(); });
  h.sys.Globals.TemperatureWindowOpen = true;
  h.act([&] { h.sys.Form26.Hide(); });

  h.press(f.Command8);

  EXPECT_TRUE(h.sys.Form26.visible());
  for (size_t i = 0; i < 1001; ++i) {
    ASSERT_EQ(hist.HistSpO2[i], 0.0f) << i;
    ASSERT_EQ(hist.HistHeartRate[i], 0.0f) << i;
    ASSERT_EQ(hist.HistSpO2Bad[i], 0) << i;
  }
  for (vb::TextBox* t : {&f.Text1, &f.Text2, &f.Text16, &f.Text3, &f.Text4, &f.Text5}) {
    EXPECT_EQ(t->text(), "-") << t->name();
    EXPECT_EQ(t->foreColor(), vb::colors::WindowText) << t->name();
  }
  Form9& b = h.sys.Form9;
  for (vb::TextBox* t : {&f.Text6, &f.Text15, &f.Text7, &f.Text8, &f.Text9, &b.Text6, &b.Text2, &b.Text7, &b.Text8,
                         &b.Text9}) {
    EXPECT_EQ(t->text(), "0") << t->form().name() << "." << t->name();
    EXPECT_EQ(t->foreColor(), vb::Color(0xE0E0E0)) << t->form().name() << "." << t->name();
  }
  Form30& s = h.sys.Form30;
  EXPECT_EQ(s.Text7(2).foreColor(), vb::Color(0xE0E0E0));
  EXPECT_NE(s.Text7(3).foreColor(), vb::Color(0xE0E0E0));

  // The erased entry still shows its time and its banner.
  h.moveCursor(f.CScope1, 0, 50);
  EXPECT_EQ(f.Text1.text(), "10:00:00");
  EXPECT_EQ(f.Text19.text(), "6-Lost Signal");
  EXPECT_EQ(f.Text3.text(), "0 bpm");
}

// The redraw yields four times a point; what the operator does meanwhile runs in between,
// and the end of the program during a yield unwinds cleanly.
TEST_F(TrendScopes, RedrawYieldsAndTheProgramCanEndDuringIt) {
  int ran = 0;
  h.runtime.loop().post([&] {
    ++ran;
    // Check11 pressed mid-redraw: later points already use the new level.
    f.Check11.setValue(vb::CheckBox::Checked);
  });
  hist.HistSpO2Bad[0] = 1;
  hist.HistHRBad[0] = 1;
  redraw();
  EXPECT_EQ(ran, 1);
  // The SpO2 point comes first and the first yield follows it.
  EXPECT_EQ(f.CScope3.data()(2, 0), 1.0f);
  EXPECT_EQ(f.CScope2.data()(1, 0), 700.0f);

  h.runtime.loop().post([&] { h.runtime.endProgram(); });
  redraw();
  EXPECT_TRUE(h.ended());
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// Through the real wiring on the simulated boards, with Cruise Control off so the redraw is
// the hub's only yield: two blocks that come due during the redraw start no second pass, and
// follow once it returns.
TEST(TrendScopesInTheHub, BlocksComingDueDuringTheRedrawWaitForTheHub) {
  test::Harness h(test::simulatedBoards());
  ASSERT_FALSE(h.ended());
  Form1& e = h.sys.Form1;
  h.sys.Form4.Check9.setValue(vb::CheckBox::Unchecked);
  // The conditioning's place: the four raw channels as rows 0 to 3 and again as 4 to 7.
  e.User5.onRunBlock = [&] {
    const auto& raw = std::get<core::Matrix<float>>(e.User5.input());
    core::Matrix<double> out(14, raw.cols);
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t i = 0; i < raw.cols; ++i) out(r, i) = out(r + 4, i) = raw(r, i);
    e.User5.setOutput(out);
  };
  int depth = 0, maxDepth = 0, runs = 0;
  bool advancedInsideThePass = false;
  e.User1.onRunBlock = [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (runs == 1) {
      // Runs at the first yield of this pass, in the redraw.
      h.loop.post([&] {
        h.loop.advance(2 * e.AnalogInScan1.blockInterval());
        advancedInsideThePass = depth == 1;
      });
    }
    e.User1_RunBlock();
    ++runs;
    --depth;
  };

  e.AnalogInScan1.start();
  ASSERT_TRUE(e.AnalogInScan1.running());
  h.advance(6 * 217 / 300.0 + 0.01);  // six blocks' time
  e.AnalogInScan1.stop();

  EXPECT_TRUE(advancedInsideThePass);
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(runs, 6);  // none lost
}

}  // namespace
}  // namespace vantrel
