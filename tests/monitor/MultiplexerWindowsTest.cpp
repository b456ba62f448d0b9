// The multiplexer, auto-cycle summary and scheduler windows: their design, the subject switch
// with the multiplexer lines on the simulated board, and their window buttons.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "monitor/Form34.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "platform/daq/sim/MultiplexerBoard.h"
#include "support/DesignSamples.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::expectDesign;
using test::expectTidyLayout;
using test::Harness;
using test::unstarted;
using test::HarnessOptions;
using test::kindOf;


// ---- Design ----

TEST(MultiplexerWindows, DesignSamplesAsTheTextsGiveThem) {
  // The harness stays unstarted, so the windows are compared in their design state, before
  // start-up's selection of a subject can change them.
  Harness h(unstarted());
  System& s = h.sys;
  EXPECT_EQ(s.Form28.caption(), "Manual Multiplexer");
  EXPECT_FALSE(s.Form28.closeBox());
  EXPECT_EQ(s.Form30.caption(), "Auto Cycle Summary");
  EXPECT_TRUE(s.Form30.closeBox());
  EXPECT_EQ(s.Form34.caption(), "QVT Scheduler");
  EXPECT_TRUE(s.Form34.closeBox());

  // Shorthands for the type column of the tables below. A row gives name, index, type and caption;
  // index -1 marks a control that is not part of a control array, and a false after the caption
  // marks one that starts hidden.
  const auto button = kindOf<vb::CommandButton>();
  const auto text = kindOf<vb::TextBox>();
  const auto label = kindOf<vb::Label>();
  const auto check = kindOf<vb::CheckBox>();
  const auto option = kindOf<vb::OptionButton>();
  const auto frame = kindOf<vb::Frame>();
  const auto toggle = kindOf<instruments::CToggleSwitch>();
  const auto line = kindOf<daq::DigitalBitOut>();
  // Manual mode: the options show, everything of the auto cycle is hidden.
  expectDesign(s.Form28, {
                             {"Option1", 0, option, "Subject 1"},
                             {"Option1", 15, option, "Subject 16"},
                             {"Check1", 0, check, "Subject 1", false},
                             {"Check1", 15, check, "Subject 16", false},
                             {"Frame1", -1, frame, "Custom ID "},
                             {"Text1", 0, text, "Subject 1"},
                             {"Text1", 15, text, "Subject 16"},
                             {"Frame2", -1, frame, "Time Interval", false},
                             {"Option2", -1, option, "Valid SpO2"},
                             {"Option3", -1, option, "Valid Heart Rate"},
                             {"Option4", -1, option, "Valid Breath Rate"},
                             {"Combo1", -1, kindOf<vb::ComboBox>(), "5"},
                             {"CommandButton1", -1, kindOf<blocks::CommandButton>(), "Start Auto Cycle", false},
                             {"Command6", -1, button, "Auto Cycle"},
                             {"Command4", -1, button, "Return to Manual Select", false},
                             {"Command2", -1, button, "Auto Cycle Summary", false},
                             {"Command5", -1, button, "Close "},
                             {"Command1", -1, button, "X"},
                             {"CToggleSwitch1", -1, toggle, "A2"},
                             {"CToggleSwitch2", -1, toggle, "A1"},
                             {"CToggleSwitch3", -1, toggle, "A0"},
                             {"CToggleSwitch4", -1, toggle, "Lwr EN"},
                             {"CToggleSwitch5", -1, toggle, "Upr EN"},
                             {"Label3", -1, label, "Enable Lower 8 Switches"},
                             {"Label4", -1, label, "Enable Upper 8 Switches"},
                             {"DigitalBitOut1", -1, line, ""},
                             {"DigitalBitOut6", -1, line, ""},
                             {"NumericText2", -1, kindOf<blocks::NumericText>(), "0"},
                         });
  // The temperature offset column starts hidden as a whole: its boxes, its two headings and the
  // button that applies and saves it. Sampling the first and last elements of the arrays also pins
  // their index ranges.
  expectDesign(s.Form30, {
                             {"Check1", -1, check, "Time Out Timer"},
                             {"Command2", -1, button, "Skip Subject"},
                             {"Command1", -1, button, "Subject Selection"},
                             {"Command4", -1, button, "Apply an offset to the temperature probes"},
                             {"Command3", -1, button, "Apply and Save Temperature Offsets (deg C)", false},
                             {"Label3", 0, label, "Subject 1"},
                             {"Label3", 15, label, "Subject 16"},
                             {"Text10", 15, text, "0"},
                             {"Text8", 0, text, "0"},
                             {"Text15", 15, text, "0"},
                             {"Text4", 7, text, "0"},
                             {"Text1", 0, text, "0", false},
                             {"Label1", 10, label, "(um)"},
                             {"Label1", 11, label, "(um)"},
                             {"Label1", 14, label, "Temp Offset ", false},
                             {"Label1", 15, label, "(deg C)", false},
                         });
  expectDesign(s.Form34, {
                             {"Check2", -1, check, "AUTO TIMER START"},
                             {"Text3", -1, text, "10"},
                             {"Text5", -1, text, "20"},
                             {"Frame1", -1, frame, "Timer options:"},
                             {"Check4", -1, check, "Increment FM with every new on cycle"},
                             {"Label1", -1, label, "Counter (min:sec):"},
                             {"Text1", 0, text, ""},
                             {"Text1", 1, text, ""},
                             {"Command1", -1, button, "Close"},
                             {"Timer1", -1, kindOf<vb::Timer>(), "", true, false},
                             {"Timer2", -1, kindOf<vb::Timer>(), "", true, false},
                         });
}

// Pins design values that no handler sets but that the switching code depends on: option states,
// containers, line numbers and array sizes. A changed design shows up here rather than as a wrong
// subject later.
TEST(MultiplexerWindows, DesignStatesTheHandlersRelyOn) {
  Harness h(unstarted());
  Form28& f = h.sys.Form28;
  // No subject option is set, so start-up's selection of "Subject 1" runs the switch.
  for (const auto& o : f.Option1) EXPECT_FALSE(o.value()) << o.key();
  // Option2 can be set while every Option1 is clear because option buttons exclude one another per
  // container. Outside Frame2 it would share a group with the subject options, and picking a
  // subject would clear it.
  EXPECT_TRUE(f.Option2.value());
  EXPECT_EQ(f.Option2.container(), &f.Frame2);
  for (const auto& t : f.Text1) EXPECT_EQ(t.container(), &f.Frame1) << t.key();
  EXPECT_TRUE(f.Combo1.editable());
  // The order of this array is the expected bit order: DigitalBitOut1 drives bit 0 and
  // DigitalBitOut6 bit 5. Two swapped lines would address the wrong subject without any other
  // error.
  const daq::DigitalBitOut* lines[] = {&f.DigitalBitOut1, &f.DigitalBitOut2, &f.DigitalBitOut3,
                                       &f.DigitalBitOut4, &f.DigitalBitOut5, &f.DigitalBitOut6};
  for (int32_t bit = 0; bit < 6; ++bit) EXPECT_EQ(lines[bit]->bitNum(), bit) << lines[bit]->name();

  // The summary's temperature and offset columns stop at subject 8.
  EXPECT_EQ(h.sys.Form30.Text4.count(), 8);
  EXPECT_EQ(h.sys.Form30.Text1.count(), 8);
  EXPECT_EQ(h.sys.Form30.Text10.count(), 16);

  Form34& sch = h.sys.Form34;
  EXPECT_EQ(sch.Check2.style(), vb::ButtonStyle::Graphical);
  // The counter boxes are display only, so they must be locked against typing and look that way
  // too.
  for (const auto& t : sch.Text1) {
    EXPECT_TRUE(t.locked()) << t.key();
    EXPECT_EQ(t.backColor(), vb::colors::Silver) << t.key();
  }
  EXPECT_EQ(sch.Timeronindex, 0);
  EXPECT_EQ(sch.Timeroffindex, 0);
}

TEST(MultiplexerWindows, LayoutIsTidy) {
  Harness h(unstarted());
  // The casts give the braced list one element type; three different form pointers would not let
  // the loop deduce it.
  for (vb::Form* f : {static_cast<vb::Form*>(&h.sys.Form28), static_cast<vb::Form*>(&h.sys.Form30),
                      static_cast<vb::Form*>(&h.sys.Form34)})
    expectTidyLayout(*f);
}

// ---- The subject switch ----

// The simulated boards with the multiplexer lines and the LED drives bound and the
// multiplexer enabled, as start-up leaves them.
class SubjectSwitch : public ::testing::Test {
 protected:
  // Does by hand the part of start-up that the switch needs. The address and enable lines go to
  // board 2 and the two LED drives to board 0, so a switch acts on simulated hardware and not just
  // on the controls.
  SubjectSwitch() : h(test::simulatedBoards()), s(h.sys), mux(s.Form28), engine(s.Form1) {
    for (daq::DigitalBitOut* l : {&mux.DigitalBitOut1, &mux.DigitalBitOut2, &mux.DigitalBitOut3,
                                  &mux.DigitalBitOut4, &mux.DigitalBitOut5, &mux.DigitalBitOut6})
      l->setBoardNum(2);
    // The multiplexer enable, set after the loop has bound the line to its board. The tests below
    // read the connected subject back from the board, so they rely on it.
    mux.DigitalBitOut6.setBitValue(1);
    engine.AnalogOut1.setBoardNum(0);
    engine.AnalogOut2.setBoardNum(0);
    // A switch stores the engine's state in the row of the subject being left. Starting at 1 sends
    // the first store to row 1; the start-up test sets 0 again to get row 0.
    s.Globals.CurrentSubject = 1;
  }

  // The engine's ten switches in the order of the settings columns 1 to 10.
  std::array<instruments::CToggleSwitch*, 10> switches() {
    Form1& f = engine;
    // Control numbers do not follow column order: column 3 is CToggleSwitch9 and column 7 is
    // CToggleSwitch8. Array index i belongs to column i + 1, so a reordering here would shift
    // every expected row.
    return {&f.CToggleSwitch1, &f.CToggleSwitch2, &f.CToggleSwitch9,  &f.CToggleSwitch3, &f.CToggleSwitch4,
            &f.CToggleSwitch10, &f.CToggleSwitch8, &f.CToggleSwitch7, &f.CToggleSwitch6, &f.CToggleSwitch5};
  }
  // Puts the engine in a known state using the values a settings row holds: the ten switches for
  // columns 1 to 10, then red, ir and the two goals for columns 11 to 14. Note that red is
  // CSlider2 and ir is CSlider1.
  void setEngine(std::array<bool, 10> on, float red, float ir, float redGoal, float irGoal) {
    auto sw = switches();
    for (size_t i = 0; i < sw.size(); ++i) sw[i]->setValue(on[i]);
    engine.CSlider2.setValue(red);
    engine.CSlider1.setValue(ir);
    engine.RedDCGoal = redGoal;
    engine.IRDCGoal = irGoal;
  }
  std::array<bool, 10> engineSwitches() {
    std::array<bool, 10> on{};
    auto sw = switches();
    for (size_t i = 0; i < sw.size(); ++i) on[i] = sw[i]->value();
    return on;
  }
  // The operator picks a subject in the shown window.
  void pick(int subject) {
    // Needed before each click because a switch hides the window again. Subjects count from 1 and
    // the options from 0, so pick(3) clicks Option1(2).
    mux.Show();
    h.click(mux.Option1(int16_t(subject - 1)));
  }
  // Asks the simulated board which subject its input lines select, so it checks the wiring
  // independently of the window's own labels and toggles. 0 means that none is connected.
  int connected() const { return h.simulation.multiplexer->selectedSubject(); }

  // Must stay the first member: members are initialized in declaration order, and the references
  // below point into this harness.
  Harness h;
  System& s;
  Form28& mux;
  Form1& engine;
};

// Follows the very first switch through its three parts: the old state goes to row 0, subject 1 is
// connected, and the measurement state is reset. Everything set up beforehand differs from its
// expected result, so a skipped reset cannot pass unnoticed.
TEST_F(SubjectSwitch, FirstSwitchAtStartUpStoresRowZeroAndRestartsTheMeasurement) {
  Globals& g = s.Globals;
  g.CurrentSubject = 0;  // start-up switches before the subject gets its start value
  setEngine({true, false, true, false, true, false, true, false, false, false}, 0.5f, 0.75f, 3.5f, 2.5f);
  // Small leftovers of 5 show that the counters are reloaded and not merely left to run down.
  engine.transWait = 5;
  engine.RedGainwait = 5;
  engine.IRGoalTimer = 5;
  engine.redDCMotion = engine.IRDCMotion = true;
  g.MotionShown = g.GoldenHRHeld = true;
  g.GoldenHRHistory.fill(400);
  engine.BeatWindowLength = 300;
  s.Form4.Text8.setText("97.4 %");
  mux.Show();

  mux.Option1(0).setValue(false);  // start-up has selected it already; clearing runs nothing
  mux.Option1(0).setValue(true);   // as start-up selects "Subject 1"

  // A set switch is stored as -1 and a clear one as 0. Switches 1, 3, 5 and 7 of the list are on,
  // giving -1 in those columns; column 0 stays 0, and columns 11 to 14 take the drives and goals
  // unchanged.
  const std::array<float, 15> row0 = {0, -1, 0, -1, 0, -1, 0, -1, 0, 0, 0, 0.5f, 0.75f, 3.5f, 2.5f};
  EXPECT_EQ(g.SubjectSettings[0], row0);
  EXPECT_EQ(g.CurrentSubject, 1);
  EXPECT_EQ(g.CurrentSubjectID, "Subject 1");
  EXPECT_EQ(connected(), 1);
  // Six settle counters wait for the new subject; the transimpedance wait is the restart's.
  EXPECT_EQ(engine.transWait, 868);
  for (int16_t c : {engine.RedGainwait, engine.IRGainwait, engine.RedCNTLTimer, engine.IRCNTLTimer,
                    engine.RedGoalTimer, engine.IRGoalTimer})
    EXPECT_EQ(c, 1302);
  EXPECT_FALSE(engine.redDCMotion || engine.IRDCMotion || g.MotionShown || g.GoldenHRHeld);
  // The history held 400s, and a switch must zero all ten entries so the new subject is not judged
  // by the old one's heart rate. The extra parentheses keep the comma in the template arguments
  // from splitting the macro's arguments.
  EXPECT_EQ(g.GoldenHRHistory, (std::array<float, 10>{}));
  EXPECT_EQ(engine.BeatWindowLength, 240);
  EXPECT_EQ(s.Form4.Text8.text(), "0");
  // Subject 1 had no settings: the engine keeps its state for the sensor presets.
  EXPECT_FALSE(g.SubjectSettingsRestored);
  EXPECT_EQ(engineSwitches(), (std::array<bool, 10>{true, false, true, false, true, false, true, false, false, false}));
  EXPECT_EQ(s.Form4.Text20.text(), "1");
  EXPECT_EQ(s.Form9.Text20.text(), "1");
  EXPECT_EQ(mux.Label1.caption(), "1");
  EXPECT_EQ(mux.NumericText2.value(), 1);
  EXPECT_FALSE(mux.visible());
  // The switch prepares the new measurement but does not start the scan itself.
  EXPECT_FALSE(engine.AnalogInScan1.running());
}

// A2, A1 and A0 carry (subject - 1) mod 8 in binary, and one of the two enables picks the half.
// Subject 12 gives 11 mod 8 = 3, so the address is 0, 1, 1 with the upper enable on. Subjects 1,
// 8, 9 and 16 cover the edges of both halves.
TEST_F(SubjectSwitch, AddressesEachSubjectOnTheMultiplexerLines) {
  const struct {
    int subject;
    bool a2, a1, a0, lower, upper;
  } cases[] = {
      {1, false, false, false, true, false}, {5, true, false, false, true, false},
      {8, true, true, true, true, false},    {9, false, false, false, false, true},
      {12, false, true, true, false, true},  {16, true, true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("subject " + std::to_string(c.subject));
    pick(c.subject);
    EXPECT_EQ(mux.CToggleSwitch1.value(), c.a2);
    EXPECT_EQ(mux.CToggleSwitch2.value(), c.a1);
    EXPECT_EQ(mux.CToggleSwitch3.value(), c.a0);
    EXPECT_EQ(mux.CToggleSwitch4.value(), c.lower);
    EXPECT_EQ(mux.CToggleSwitch5.value(), c.upper);
    // The toggles could be right while the lines are not, so the board's own decoding is checked
    // as well.
    EXPECT_EQ(connected(), c.subject);
    EXPECT_EQ(s.Globals.CurrentSubject, c.subject);
    EXPECT_EQ(s.Form9.Text20.text(), std::to_string(c.subject));
  }
}

// Runs 3, 5, 3 with a different engine state for each subject. The second visit to 3 has to save
// row 5 before it loads row 3; in the opposite order row 5 would receive subject 3's state.
TEST_F(SubjectSwitch, ASubjectLeftOnceIsRestoredFromItsRow) {
  // A text typed for subject 3 becomes its ID in place of the default "Subject 3". Like the
  // options, the text boxes count from 0.
  mux.Text1(2).setText("Mouse C");
  pick(3);
  const std::array<bool, 10> third = {false, true, true, false, false, true, false, true, false, false};
  setEngine(third, 0.4f, 0.6f, 3.25f, 2.75f);
  pick(5);  // leaving subject 3 stores its state
  const std::array<bool, 10> fifth = {true, true, false, true, false, false, true, false, false, false};
  // Differs from subject 3 in both drives, both goals and several switches, so a restore that
  // misses one of them leaves a visible value behind.
  setEngine(fifth, 0.9f, 0.2f, 1.5f, 1.25f);

  pick(3);

  EXPECT_EQ(engineSwitches(), third);
  EXPECT_EQ(engine.CSlider2.value(), 0.4f);
  EXPECT_EQ(engine.CSlider1.value(), 0.6f);
  // The goals come back as the goal maxima; the goals themselves are the presets' to set.
  EXPECT_EQ(s.Globals.RedDCGoalMax, 3.25f);
  EXPECT_EQ(s.Globals.IRDCGoalMax, 2.75f);
  EXPECT_EQ(engine.RedDCGoal, 1.5f);
  EXPECT_TRUE(s.Globals.SubjectSettingsRestored);
  // The drives as put out through the wiring, for the resumed start to put back.
  EXPECT_EQ(s.Globals.SavedRedDrive, 0.4f);
  EXPECT_EQ(s.Globals.SavedIRDrive, 0.6f);
  EXPECT_EQ(s.Globals.CurrentSubjectID, "Mouse C");
  // Subject 5's switches 1, 2, 4 and 7 were on, hence -1 in those columns, followed by its drives
  // 0.9 and 0.2 and its goals 1.5 and 1.25.
  const std::array<float, 15> row5 = {0, -1, -1, 0, -1, 0, 0, -1, 0, 0, 0, 0.9f, 0.2f, 1.5f, 1.25f};
  EXPECT_EQ(s.Globals.SubjectSettings[5], row5);
  EXPECT_EQ(connected(), 3);
}

// A row is restored just when both drives, columns 11 and 12, are nonzero. The three cases cover
// red missing, ir missing and both missing.
TEST_F(SubjectSwitch, ARowWithoutBothDrivesCountsAsUnsaved) {
  const struct {
    float red, ir;
  } cases[] = {{0, 0.5f}, {0.5f, 0}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.red) + " / " + std::to_string(c.ir));
    // The pick(1) that ends a round restores row 1, which was saved with both drives at 0.3, and
    // that sets the flag. Clearing it makes the check below speak for pick(4) alone.
    s.Globals.SubjectSettingsRestored = false;
    auto& row = s.Globals.SubjectSettings[4];
    // Every switch on and goals of 3 are values the engine does not have, so even a partial
    // restore from this row would show in the checks.
    row.fill(-1);
    row[11] = c.red;
    row[12] = c.ir;
    row[13] = row[14] = 3;
    s.Globals.RedDCGoalMax = 4;
    setEngine({}, 0.3f, 0.3f, 4, 4);
    // What the start after an unrestored switch puts back on the drives.
    s.Globals.SavedRedDrive = s.Globals.SavedIRDrive = 0.3f;
    pick(4);
    EXPECT_FALSE(s.Globals.SubjectSettingsRestored);
    // No sensor chosen: the start selects transimpedance step 1 (the seventh column) and no gain.
    EXPECT_EQ(engineSwitches(), (std::array<bool, 10>{false, false, false, false, false, false, true}));
    EXPECT_EQ(engine.CSlider2.value(), 0.3f);
    EXPECT_EQ(s.Globals.RedDCGoalMax, 4);
    EXPECT_EQ(connected(), 4);
    // Leaves subject 4 so that the next round's pick(4) is a real change again. The state this
    // stores in row 4 is overwritten when the next round fills the row.
    pick(1);
  }
}

// An invalid number must drop the connection and still keep the current subject, its label and the
// stored rows. 0 and 17 are the nearest numbers on either side of the valid range.
TEST_F(SubjectSwitch, ANumberOutsideTheSixteenConnectsNoSubjectAndChangesNothingElse) {
  pick(6);
  const auto before = s.Globals.SubjectSettings;
  // Unlike anything stored so far, so a stray store into another row would differ from the
  // snapshot.
  setEngine({true, true, true, true, true, true, true, true, true, true}, 0.8f, 0.8f, 2, 2);
  for (int16_t n : {int16_t(0), int16_t(17), int16_t(-1)}) {
    SCOPED_TRACE(n);
    // Called directly because option 5 is already set from the first pick. Every round has to
    // start connected; otherwise the 0 expected below could be left over from the round before.
    mux.Option1_Click(5);  // subject 6 connected again
    ASSERT_EQ(connected(), 6);
    mux.ChangeSubject(n);
    for (auto* t : {&mux.CToggleSwitch1, &mux.CToggleSwitch2, &mux.CToggleSwitch3, &mux.CToggleSwitch4,
                    &mux.CToggleSwitch5})
      EXPECT_FALSE(t->value()) << t->name();
    EXPECT_EQ(connected(), 0);
    EXPECT_EQ(s.Globals.CurrentSubject, 6);
    EXPECT_EQ(mux.Label1.caption(), "6");
  }
  // Row numbers beyond either end must be ignored and not used as an index. 0 is absent here
  // because it is a valid row, the one the first switch at start-up stores into.
  mux.StoreGains(17);
  mux.StoreGains(-1);
  // Only the real switches to subject 6 stored anything, into row 6.
  for (size_t r = 0; r < before.size(); ++r)
    if (r != 6) {
      EXPECT_EQ(s.Globals.SubjectSettings[r], before[r]) << "row " << r;
    }
}

// ---- Window buttons ----

TEST(MultiplexerWindows, WindowButtonsHideAndShow) {
  Harness h;
  System& s = h.sys;
  // Where shown is the window itself, the button merely hides it. "Subject Selection" is the
  // exception: it opens Form28 and leaves the summary open.
  const struct {
    vb::Form& window;
    vb::CommandButton& button;
    vb::Form& shown;
    bool windowStays;
  } cases[] = {
      {s.Form28, s.Form28.Command1, s.Form28, false},  // "X"
      {s.Form28, s.Form28.Command5, s.Form28, false},  // "Close "
      {s.Form34, s.Form34.Command1, s.Form34, false},  // "Close"
      {s.Form30, s.Form30.Command1, s.Form28, true},   // "Subject Selection"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.name() + "." + c.button.name());
    // Form28 starts hidden in each round, so in the last case its visibility can come only from
    // the button. In the first two cases the next line shows it again.
    s.Form28.Hide();
    c.window.Show();
    h.press(c.button);
    EXPECT_EQ(c.window.visible(), c.windowStays);
    if (&c.shown != &c.window) {
      EXPECT_TRUE(c.shown.visible());
    }
    // Closing one of these windows must not end the program.
    EXPECT_FALSE(h.ended());
  }
}

}  // namespace
}  // namespace vantrel
