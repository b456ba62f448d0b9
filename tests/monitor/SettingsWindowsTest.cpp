// The alarm-limits, file-type, diagnostics and temperature windows: their design, the
// temperature unit switch of the alarm window and "New File" during a diagnostics auto run.
#include <gtest/gtest.h>

#include <string>

#include "monitor/Form11.h"
#include "monitor/Form26.h"
#include "monitor/Form7.h"
#include "monitor/Form8.h"
#include "support/DesignSamples.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::expectDesign;
using test::Harness;
using test::unstarted;
using test::HarnessOptions;
using test::kindOf;


// ---- Design ----

TEST(SettingsWindowsDesign, AlarmWindowSamples) {
  // The harness is built without running the program's start-up, so the properties read below are
  // the designed values, before start-up code or a handler changes them.
  Harness h(unstarted());
  Form7& f = h.sys.Form7;
  EXPECT_EQ(f.caption(), "High and Low Alarm Values");
  EXPECT_FALSE(f.closeBox());
  // Index -1 marks a control standing alone, while Label9 0 and 3 pick elements of a control
  // array. The false after Combo13 and Combo14 means they start hidden: they hold the temperature
  // limits in Fahrenheit, and Combo15 and Combo16 hold the same limits in Celsius.
  expectDesign(f, {
                      {"Frame1", -1, kindOf<vb::Frame>(), "Pulse Distention"},
                      {"Frame2", -1, kindOf<vb::Frame>(), "Heart Rate"},
                      {"Frame3", -1, kindOf<vb::Frame>(), "Oxygen Saturation"},
                      {"Frame4", -1, kindOf<vb::Frame>(), "Breath Rate"},
                      {"Frame5", -1, kindOf<vb::Frame>(), "Temperature"},
                      {"Frame6", -1, kindOf<vb::Frame>(), "Anesthesia Alarm Settings"},
                      {"Check1", -1, kindOf<vb::CheckBox>(), "High Alarm On"},
                      {"Check8", -1, kindOf<vb::CheckBox>(), "Low Alarm On"},
                      {"Check11", -1, kindOf<vb::CheckBox>(), "High Alarm On"},
                      {"Check12", -1, kindOf<vb::CheckBox>(), "Low Alarm On"},
                      {"Check9", -1, kindOf<vb::CheckBox>(), "Enable Distention Compare Alarm"},
                      {"Check10", -1, kindOf<vb::CheckBox>(), "Enable Rate Compare Alarm"},
                      {"Label9", 0, kindOf<vb::Label>(), "(um)"},
                      {"Label9", 3, kindOf<vb::Label>(), "(brpm)"},
                      {"Combo13", -1, kindOf<vb::ComboBox>(), "", false},
                      {"Combo14", -1, kindOf<vb::ComboBox>(), "", false},
                      {"Combo15", -1, kindOf<vb::ComboBox>(), ""},
                      {"Combo16", -1, kindOf<vb::ComboBox>(), ""},
                      {"Option1", -1, kindOf<vb::OptionButton>(), "C"},
                      {"Option2", -1, kindOf<vb::OptionButton>(), "F"},
                      {"Command1", -1, kindOf<vb::CommandButton>(), "Set Alarms and Close Window"},
                      {"Command2", -1, kindOf<vb::CommandButton>(), "Default Values"},
                      {"Command3", -1, kindOf<vb::CommandButton>(), "Save Alarm Settings"},
                  });
  // The anesthesia frame reads as sentences around its entries.
  std::string words;
  // Only labels inside Frame6 whose top lies exactly 45 below that of Combo10 are collected, in
  // the order controls() gives them. Moving a label off that row, or changing its place in that
  // order, therefore fails the text comparison. The bars show where one label ends, so the leading
  // blank of " of Pulse Distention" is checked as well.
  for (const vb::Control* c : f.controls())
    if (c->container() == &f.Frame6 && dynamic_cast<const vb::Label*>(c) &&
        c->geometry().top == f.Combo10.geometry().top + 45)
      words += test::textOf(*c) + "|";
  EXPECT_EQ(words, "Anesthesia Too Deep|Breath Distention is GREATER than| of Pulse Distention|");

  // Looking the controls up by name covers the whole row from Combo1 to Combo16, where the samples
  // above name only four. A missing control or one of another type gives null and stops the test
  // before it is used. Combo9 and Combo10 are the two that accept no typed text.
  for (int16_t n = 1; n <= 16; ++n) {
    SCOPED_TRACE("Combo" + std::to_string(n));
    auto* combo = dynamic_cast<vb::ComboBox*>(f.control("Combo" + std::to_string(n)));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->editable(), n != 9 && n != 10);
  }
  // Check1 to Check12 must start unchecked, including the six that the samples leave out.
  for (int16_t n = 1; n <= 12; ++n) {
    auto* box = dynamic_cast<vb::CheckBox*>(f.control("Check" + std::to_string(n)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value(), vb::CheckBox::Unchecked) << "Check" << n;
  }
  // Neither unit is selected yet: the start-up's selection must run its handler.
  EXPECT_FALSE(f.Option1.value());
  EXPECT_FALSE(f.Option2.value());
}

TEST(SettingsWindowsDesign, FileTypeDiagnosticsAndTemperatureSamples) {
  Harness h(unstarted());
  System& s = h.sys;
  EXPECT_EQ(s.Form8.caption(), "Save File Type");
  EXPECT_FALSE(s.Form8.closeBox());
  expectDesign(s.Form8, {
                            {"Label1", -1, kindOf<vb::Label>(), "In which format would you like to save data?"},
                            {"Command1", -1, kindOf<vb::CommandButton>(), "Text File"},
                            {"Command2", -1, kindOf<vb::CommandButton>(), "Windaq File"},
                            {"Command3", -1, kindOf<vb::CommandButton>(), "Cancel"},
                            {"Frame1", -1, kindOf<vb::Frame>(), "Data File Sample Rate"},
                            {"Option1", -1, kindOf<vb::OptionButton>(), "1 Hz"},
                            {"Option2", -1, kindOf<vb::OptionButton>(), "5 Hz"},
                            {"Option3", -1, kindOf<vb::OptionButton>(), "15 Hz"},
                            {"Label2", -1, kindOf<vb::Label>(),
                             "NOTE: Only the text file type has the ability to save custom ID labels and computer "
                             "time data."},
                            {"CbFileSaveDlg1", -1, kindOf<blocks::CbFileSaveDlg>(), ""},
                            {"TextBox1", -1, kindOf<blocks::TextBox>(), "", false},
                            {"Inhibit1", -1, kindOf<blocks::Inhibit>(), ""},
                        });
  // 1 Hz is selected in the design, so a file type can be chosen without touching the rate group
  // first.
  EXPECT_TRUE(s.Form8.Option1.value());

  EXPECT_EQ(s.Form11.caption(), "Quick Averaging Diagnostics");
  expectDesign(s.Form11, {
                             {"CSlider1", -1, kindOf<instruments::CSlider>(), "Average (sec)"},
                             {"Command1", -1, kindOf<vb::CommandButton>(), "Begin Diagnostics"},
                             {"Label3", -1, kindOf<vb::Label>(), "Pulse Distention:"},
                             {"Label6", -1, kindOf<vb::Label>(), "Oxygen Saturation:"},
                             {"Text15", -1, kindOf<vb::TextBox>(), ""},
                             {"Command3", -1, kindOf<vb::CommandButton>(), "Write Data to File"},
                             {"Option2", -1, kindOf<vb::OptionButton>(), "New File"},
                             {"Option1", -1, kindOf<vb::OptionButton>(), "Append to File", true, false},
                             {"Label1", -1, kindOf<vb::Label>(), "Data Set"},
                             {"Frame2", -1, kindOf<vb::Frame>(), "Auto Run Diagnostic"},
                             {"Option4", -1, kindOf<vb::OptionButton>(), "5 Minute"},
                             {"Option6", -1, kindOf<vb::OptionButton>(), "15 Minute"},
                             {"Command5", -1, kindOf<vb::CommandButton>(), "Start Auto Run Diagnostic"},
                             {"Command4", -1, kindOf<vb::CommandButton>(), "Stop "},
                             {"Text2", -1, kindOf<vb::TextBox>(), "Auto Run Diagnostic is Active"},
                             {"Command2", -1, kindOf<vb::CommandButton>(), "Close Window"},
                             {"CbFileSaveDlg1", -1, kindOf<blocks::CbFileSaveDlg>(), ""},
                             {"Timer1", -1, kindOf<blocks::TimerBlock>(), ""},
                             {"Timer2", -1, kindOf<blocks::TimerBlock>(), ""},
                             {"User1", -1, kindOf<blocks::User>(), ""},
                             {"User2", -1, kindOf<blocks::User>(), ""},
                         });
  EXPECT_EQ(s.Form11.Text2.backColor(), 0x00C000u);
  EXPECT_FALSE(s.Form11.Timer1.enabled());
  EXPECT_FALSE(s.Form11.Timer2.enabled());
  // The two option groups are apart: a file choice leaves the interval alone.
  s.Form11.Option4.setValue(true);
  s.Form11.Option2.setValue(true);
  // Option buttons clear the others in their own container only. If Option2 shared a container
  // with Option4, selecting it would have cleared the 5 minute choice.
  EXPECT_TRUE(s.Form11.Option4.value());

  EXPECT_EQ(s.Form26.caption(), "Temperature (C)");
  EXPECT_FALSE(s.Form26.closeBox());
  EXPECT_EQ(s.Form26.width(), 1980);
  EXPECT_EQ(s.Form26.height(), 2535);
  expectDesign(s.Form26, {
                             {"Label4", -1, kindOf<vb::Label>(), "0"},
                             {"Command3", -1, kindOf<vb::CommandButton>(), "Close"},
                             {"Command4", -1, kindOf<vb::CommandButton>(), "Options"},
                             {"Command1", -1, kindOf<vb::CommandButton>(), "Hide Options", false},
                             {"Frame1", -1, kindOf<vb::Frame>(), "Units"},
                             {"Option1", -1, kindOf<vb::OptionButton>(), "Celsius"},
                             {"Option2", -1, kindOf<vb::OptionButton>(), "Fahrenheit"},
                             {"Command2", -1, kindOf<vb::CommandButton>(), "Set Alarms"},
                             {"Text1", -1, kindOf<vb::TextBox>(), "0"},
                             {"Command5", -1, kindOf<vb::CommandButton>(), "Apply and Save Temperature Offset (deg C)"},
                             {"Command6", -1, kindOf<vb::CommandButton>(), "HIDE"},
                             {"CToggleSwitch1", -1, kindOf<instruments::CToggleSwitch>(), "CONVST"},
                             {"CToggleSwitch2", -1, kindOf<instruments::CToggleSwitch>(), "CLK"},
                             {"CToggleSwitch3", -1, kindOf<instruments::CToggleSwitch>(), "SData"},
                             {"CLed14", -1, kindOf<instruments::CLed>(), ""},
                             {"NumericText1", -1, kindOf<blocks::NumericText>(), "0"},
                             {"NumericText6", -1, kindOf<blocks::NumericText>(), "0"},
                         });
  EXPECT_EQ(s.Form26.Label4.backColor(), vb::colors::White);
  EXPECT_EQ(s.Form26.Option1.style(), vb::ButtonStyle::Graphical);
}

TEST(SettingsWindowsDesign, ShownControlsFitTheirWindowsWithoutCoveringEachOther) {
  Harness h(unstarted());
  System& s = h.sys;
  for (vb::Form* f : std::initializer_list<vb::Form*>{&s.Form7, &s.Form8, &s.Form11}) test::expectTidyLayout(*f);
  // The temperature window with its options closed, then open: "Options" and "Hide Options"
  // share one place, one at a time.
  Form26& t = s.Form26;
  const vb::Geometry& last = t.Command3.geometry();
  // 2535 - 465 = 2070 is the lower edge used for the closed window. The Close button must end at
  // or above it and the Units frame must begin below it, so that the options stay out of sight
  // until the window grows.
  EXPECT_LE(last.top + last.height, 2535 - 465);
  EXPECT_GT(t.Frame1.geometry().top, 2535 - 465);
  // These two calls do by hand what pressing Options does to the buttons. The window itself is
  // still 2535 high, so the opened height of 6420 is passed to the layout check.
  t.Command4.setVisible(false);
  t.Command1.setVisible(true);
  test::expectTidyLayout(t, 6420);
  // "HIDE" narrows the window to what lies left of the converter panel.
  EXPECT_GE(t.Command6.geometry().left, 1980);
}

// ---- Temperature unit ----

class AlarmWindowUnits : public ::testing::Test {
 protected:
  // The two pairs hold the same limits in both units: 43 x 1.8 + 32 = 109.4 and 32 x 1.8 + 32 =
  // 89.6. Combo13 and Combo15 are the high limit, Combo14 and Combo16 the low one.
  void SetUp() override {
    f.Combo15.setText("43");
    f.Combo16.setText("32");
    f.Combo13.setText("109.4");
    f.Combo14.setText("89.6");
  }
  // The references below point into h, and members are built in the order of their declaration, so
  // h has to stay first.
  Harness h{unstarted()};
  Globals& g = h.sys.Globals;
  Form7& f = h.sys.Form7;
  Form26& t = h.sys.Form26;
};

// Selecting Option2 runs its click handler, which carries out the whole switch: it fills the
// Fahrenheit fields from the Celsius ones, swaps the visible pair, sets the two unit flags,
// converts the limits in force and brings the temperature window's caption and option buttons into
// line. Selecting Option1 afterwards takes the same path the other way.
TEST_F(AlarmWindowUnits, FahrenheitConvertsTheCelsiusFieldsAndTellsTheTemperatureWindow) {
  // The limits in force are kept apart from the text fields, and SetUp fills only the fields, so
  // the matching Celsius values are set here.
  g.AlarmLimits.TempHighLimit = 43;
  g.AlarmLimits.TempLowLimit = 32;
  f.Option2.setValue(true);
  EXPECT_EQ(f.Combo13.text(), "109.4");
  EXPECT_EQ(f.Combo14.text(), "89.6");
  EXPECT_TRUE(f.Combo13.visible() && f.Combo14.visible());
  EXPECT_FALSE(f.Combo15.visible() || f.Combo16.visible());
  EXPECT_TRUE(g.UseFahrenheit);
  EXPECT_TRUE(g.TempUnitChosen);
  EXPECT_EQ(t.caption(), "Temperature (F)");
  EXPECT_TRUE(t.Option2.value());
  EXPECT_FALSE(t.Option1.value());
  EXPECT_FALSE(f.Option1.value());
  // The limits in force follow the unit, so none is compared with a reading in the other.
  EXPECT_EQ(g.AlarmLimits.TempHighLimit, 109.4f);
  // EXPECT_EQ allows floats no tolerance: the limits must be exactly the floats nearest to 109.4
  // and 89.6, with no residue from the conversion.
  EXPECT_EQ(g.AlarmLimits.TempLowLimit, 89.6f);

  // On the way back (109.4 - 32) / 1.8 = 43 and (89.6 - 32) / 1.8 = 32. Whole results are written
  // without a decimal part, so the round trip ends with the original texts.
  f.Option1.setValue(true);
  EXPECT_EQ(f.Combo15.text(), "43");
  EXPECT_EQ(f.Combo16.text(), "32");
  EXPECT_TRUE(f.Combo15.visible() && f.Combo16.visible());
  EXPECT_FALSE(f.Combo13.visible() || f.Combo14.visible());
  EXPECT_FALSE(g.UseFahrenheit);
  EXPECT_EQ(t.caption(), "Temperature (C)");
  EXPECT_TRUE(t.Option1.value());
  EXPECT_FALSE(t.Option2.value());
  EXPECT_EQ(g.AlarmLimits.TempHighLimit, 43.0f);
  EXPECT_EQ(g.AlarmLimits.TempLowLimit, 32.0f);
}

TEST_F(AlarmWindowUnits, ConversionsRoundToOneDecimalHalvesToEven) {
  // 38.3 gives 68.94 + 32 = 100.94 and is shown as 100.9. 0.25 gives 0.45 + 32 = 32.45, a tie
  // between 32.4 and 32.5, and goes to the even digit, 32.4; rounding halves up would give 32.5.
  // The entry -0.5 covers a value below zero: -0.9 + 32 = 31.1.
  const struct {
    const char* celsius;
    const char* fahrenheit;
  } toF[] = {{"37.5", "99.5"}, {"38.3", "100.9"}, {"4", "39.2"}, {"-0.5", "31.1"}, {"0.25", "32.4"}, {"49", "120.2"}};
  for (const auto& c : toF) {
    SCOPED_TRACE(c.celsius);
    // Each pass has to be a real change of unit. With UseFahrenheit still set from the pass
    // before, the handler would convert nothing, and Option2 is deselected so that selecting it is
    // a change again.
    g.UseFahrenheit = false;
    f.Option2.setValue(false);
    f.Combo15.setText(c.celsius);
    f.Option2.setValue(true);
    EXPECT_EQ(f.Combo13.text(), c.fahrenheit);
  }
  // 100 gives 68 / 1.8 = 37.78, shown as 37.8, and 60 gives 28 / 1.8 = 15.56, shown as 15.6. 98.6
  // gives 37, written without ".0".
  const struct {
    const char* fahrenheit;
    const char* celsius;
  } toC[] = {{"100", "37.8"}, {"98.6", "37"}, {"60", "15.6"}, {"120", "48.9"}};
  for (const auto& c : toC) {
    SCOPED_TRACE(c.fahrenheit);
    // The way back converts only while UseFahrenheit is set, and the previous pass cleared it, so
    // both flags are put back to how a Fahrenheit choice leaves them.
    g.UseFahrenheit = true;
    g.TempUnitChosen = true;
    f.Option1.setValue(false);
    f.Combo13.setText(c.fahrenheit);
    f.Option1.setValue(true);
    EXPECT_EQ(f.Combo15.text(), c.celsius);
  }
}

TEST_F(AlarmWindowUnits, CelsiusAtStartConvertsNothing) {
  // The start-up's selection: degrees F not in use yet, so the fields stay as they are.
  f.Combo13.setText("1");
  // The two texts do not match each other, so a conversion in either direction would show: 2 C
  // would put 35.6 into Combo13, and 1 F would put -17.2 into Combo15.
  f.Combo15.setText("2");
  f.Option1.setValue(true);
  EXPECT_EQ(f.Combo13.text(), "1");
  EXPECT_EQ(f.Combo15.text(), "2");
  EXPECT_FALSE(g.UseFahrenheit);
  // Though no field is converted, the selection still counts as a choice of unit and still sets
  // the temperature window's caption and option.
  EXPECT_TRUE(g.TempUnitChosen);
  EXPECT_EQ(t.caption(), "Temperature (C)");
  EXPECT_TRUE(t.Option1.value());
}

// Text that is not a number as a whole is copied to the other unit's field, so a switch neither
// loses what was typed nor turns it into 0.
TEST_F(AlarmWindowUnits, AFieldWithoutANumberIsCarriedOverAsItStands) {
  f.Combo15.setText("warm");
  f.Combo16.setText("");
  f.Option2.setValue(true);
  EXPECT_EQ(f.Combo13.text(), "warm");
  EXPECT_EQ(f.Combo14.text(), "");
  // The leading digits are not taken for 43: the text comes back whole and replaces the "warm"
  // left in Combo15.
  f.Combo13.setText("43abc");
  f.Option1.setValue(true);
  EXPECT_EQ(f.Combo15.text(), "43abc");
}

// Option2 is already selected at the second call, so the handler is called directly and not
// through setValue.
TEST_F(AlarmWindowUnits, SwitchingTwiceToTheSameUnitConvertsOnce) {
  f.Option2.setValue(true);
  f.Combo13.setText("104");
  // The temperature window's button selects the alarm window's option again: nothing new.
  f.Option2_Click();
  // Combo15 still holds 43, so a second conversion would write 109.4 over the 104 typed since the
  // switch.
  EXPECT_EQ(f.Combo13.text(), "104");
  EXPECT_TRUE(g.UseFahrenheit);
}

// ---- Diagnostics "New File" ----

TEST(DiagnosticsNewFile, DuringAnAutoRunTheChoiceGoesBackToAppend) {
  // Without an auto run the choice of New File stands. During one, Option2's handler selects
  // Option1 again, and as the two exclude each other this clears Option2.
  const struct {
    bool autoRun;
    bool newFile, append;
  } cases[] = {{false, true, false}, {true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autoRun);
    // Each case needs a fresh harness: after the first one Option2 would already be selected, and
    // selecting it again would be no change to react to.
    Harness h(unstarted());
    Form11& f = h.sys.Form11;
    // The flag has to be set before the selection, because the handler looks at it when Option2 is
    // selected.
    h.sys.Globals.AutoRunInProgress = c.autoRun;
    f.Option2.setValue(true);
    EXPECT_EQ(f.Option2.value(), c.newFile);
    EXPECT_EQ(f.Option1.value(), c.append);
  }
}

}  // namespace
}  // namespace vantrel
