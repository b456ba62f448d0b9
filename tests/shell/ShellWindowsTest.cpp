// The main menu and the three message windows: their design, the training notice, the buttons
// that hide their own windows, "Open Windaq" and the hidden developer settings.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "setup/Form2.h"
#include "support/DesignSamples.h"
#include "shell/Form14.h"
#include "shell/Form19.h"
#include "shell/Form33.h"
#include "shell/Form5.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::DesignSample;
using test::expectDesign;
using test::Harness;
using test::unstarted;
using test::HarnessOptions;
using test::kindOf;


// The harness is built from unstarted(), so the controls still hold their design texts. Text1 on
// the menu reads "Detecting Hardware.........." here, while a default harness that has gone
// through the start-up without boards shows "Vantrel and Multiplexer not Detected" in the same
// box.
TEST(ShellWindowsDesign, SamplesAsTheTextsGiveThem) {
  Harness h(unstarted());
  System& s = h.sys;
  EXPECT_EQ(s.Form5.caption(), "Vantrel Main");
  EXPECT_TRUE(s.Form5.closeBox());
  EXPECT_EQ(s.Form19.caption(), "Insufficient Light");
  EXPECT_FALSE(s.Form19.closeBox());

  // A row gives name, index, kind, text and, where it ends in false, that the control is hidden.
  // The kind matters as much as the text, because the menu mixes vb::CommandButton and
  // blocks::CommandButton under similar names. Command1 and Command5 are among the hidden rows,
  // and a later test relies on that when pressing them has no effect.
  expectDesign(s.Form5, {
                            {"Command3", -1, kindOf<vb::CommandButton>(), "Monitor Subject"},
                            {"CommandButton2", -1, kindOf<blocks::CommandButton>(), "Free Training"},
                            {"CommandButton1", -1, kindOf<blocks::CommandButton>(), "Open Windaq"},
                            {"Command4", -1, kindOf<vb::CommandButton>(), "Close Program"},
                            {"Text1", -1, kindOf<vb::TextBox>(), "Detecting Hardware.........."},
                            {"Label2", -1, kindOf<vb::Label>(), "Returning to Main Menu, please wait .....", false},
                            {"Label6", -1, kindOf<vb::Label>(), "Version: 1.6"},
                            {"CBExecute1", -1, kindOf<blocks::CBExecute>(), ""},
                            {"Command1", -1, kindOf<vb::CommandButton>(), "Set Wavelengths", false},
                            {"Text3", -1, kindOf<vb::TextBox>(), "25", false},
                            {"Command5", -1, kindOf<vb::CommandButton>(), "Set New Breathing Cutoff", false},
                            {"Frame1", -1, kindOf<vb::Frame>(), "Coefficient", false},
                            {"Option1", -1, kindOf<vb::OptionButton>(), "QVT Method"},
                            {"Option2", -1, kindOf<vb::OptionButton>(), "Webster Method"},
                            {"Check5", -1, kindOf<vb::CheckBox>(), "Temperature compensate LED's", false},
                            {"TextBox3", -1, kindOf<blocks::TextBox>(), "", false},
                            {"TextBox1", -1, kindOf<blocks::TextBox>(), "", false},
                        });
  EXPECT_TRUE(s.Form5.Text1.locked());
  // This is the path that the "Open Windaq" test expects to see launched and quoted in the error
  // message, so a change here has to be made there too.
  EXPECT_EQ(s.Form5.CBExecute1.command(), "C:\\WINDAQ\\windaq32.exe");
  EXPECT_TRUE(s.Form5.Option1.value());
  EXPECT_FALSE(s.Form5.Option2.value());
  EXPECT_EQ(s.Form5.Check5.value(), vb::CheckBox::Unchecked);
  const vb::Label& banner = s.Form5.Label2;
  EXPECT_EQ(banner.foreColor(), vb::colors::White);
  EXPECT_EQ(banner.backColor(), vb::colors::DarkBlue);
  EXPECT_TRUE(banner.font().bold);
  EXPECT_EQ(banner.alignment(), vb::Alignment::Center);
  const vb::Font& version = s.Form5.Label6.font();
  EXPECT_EQ(version.name, "Arial");
  EXPECT_EQ(version.size, 12.0f);
  // Both styles are joined in one check, so a failure does not tell which of the two is missing.
  EXPECT_TRUE(version.bold && version.italic);

  expectDesign(s.Form14, {
                             {"Text2", -1, kindOf<vb::TextBox>(),
                              "- Learn proper sensor placement on a variety of body locations and animal species"},
                             {"Text3", -1, kindOf<vb::TextBox>(),
                              "- Learn the latest animal handling and preparation techniques"},
                             {"Command1", -1, kindOf<vb::CommandButton>(), "Continue"},
                         });
  // The text is compared character for character, including the CR LF pairs. Two pairs in a row
  // make the blank line between the steps, so a bare LF in the design would fail.
  expectDesign(s.Form19, {
                             {"Text1", -1, kindOf<vb::TextBox>(),
                              "To Improve Signals, try the Following:\r\n\r\n"
                              "   1] Squeeze and/or Reposition Sensor\r\n\r\n"
                              "   2] Replace Sensor\r\n\r\n"
                              "   3] Remove Hair from Sensor Site"},
                             {"Command1", -1, kindOf<vb::CommandButton>(), "OK"},
                         });
  EXPECT_TRUE(s.Form19.Text1.locked());
  expectDesign(s.Form33, {
                             {"Label1", -1, kindOf<vb::Label>(), ""},
                             {"Command1", -1, kindOf<vb::CommandButton>(), "OK"},
                         });
}

// The two numbers are tested in two ways. Finding the TrainingContacts constants ties the texts to
// the shared values, but it would also pass if both constants were equal. The pattern search
// further down closes that gap by reading a number from each text and comparing the two.
TEST(ShellWindowsDesign, TrainingNoticeIsSevenBorderlessBlocksWithBothTelephoneNumbers) {
  Harness h(unstarted());
  Form14& f = h.sys.Form14;
  for (vb::TextBox* t : {&f.Text1, &f.Text2, &f.Text3, &f.Text4, &f.Text5, &f.Text6, &f.Text7}) {
    // All seven blocks share the same four checks, so the trace is what names the block that
    // failed.
    SCOPED_TRACE(t->name());
    EXPECT_TRUE(t->multiLine());
    EXPECT_FALSE(t->bordered());
    EXPECT_TRUE(t->locked());
    EXPECT_FALSE(t->text().empty());
  }
  EXPECT_NE(f.Text6.text().find(TrainingContacts::Booking), std::string::npos);
  EXPECT_NE(f.Text7.text().find(TrainingContacts::International), std::string::npos);
  EXPECT_NE(f.Text6.text().find("book a training appointment"), std::string::npos);
  EXPECT_NE(f.Text7.text().find("outside the United States, Canada and Puerto Rico"), std::string::npos);
  // Each line shows a telephone number of its own, as the operator reads it off the window.
  const std::regex phone(R"(\+?\d[\d -]{6,}\d)");
  // The pattern takes an optional plus, a digit, at least six digits, spaces or hyphens, and a
  // closing digit. The shortest match therefore has eight characters, such as "12 34-56", and
  // shorter figures in the text are passed over.
  std::smatch booking, international;
  // The match results keep iterators into the searched string, and str() reads through them later.
  // The texts are therefore held in named locals that outlive both searches.
  const std::string text6 = f.Text6.text(), text7 = f.Text7.text();
  ASSERT_TRUE(std::regex_search(text6, booking, phone)) << text6;
  ASSERT_TRUE(std::regex_search(text7, international, phone)) << text7;
  EXPECT_NE(booking.str(), international.str());
}

TEST(ShellWindowsDesign, ShownControlsFitTheirWindowsWithoutCoveringEachOther) {
  Harness h(unstarted());
  System& s = h.sys;
  // The list type is spelled out because the four addresses have different form types, and a plain
  // braced list could not deduce a common vb::Form pointer.
  for (vb::Form* f : std::initializer_list<vb::Form*>{&s.Form5, &s.Form14, &s.Form19, &s.Form33})
    test::expectTidyLayout(*f);
}

// ---- Behaviour ----

class ShellWindows : public ::testing::Test {
 protected:
  // The harness member is already constructed when this runs. A fatal failure here makes the test
  // framework skip the test body, so no test presses buttons on a program that has ended. Each
  // test gets a fixture of its own, so no window state carries over.
  void SetUp() override {
    ASSERT_FALSE(h.ended());
    h.act([&] { h.sys.Form5.Show(); });
  }
  Harness h;
  // This refers into h, so it must stay declared after it: members are initialised in order of
  // declaration.
  System& s = h.sys;
};

// The notice opens beside the menu rather than replacing it, so the menu has to be visible both
// before and after Continue.
TEST_F(ShellWindows, FreeTrainingShowsTheNoticeAndContinueHidesIt) {
  h.press(s.Form5.CommandButton2);
  EXPECT_TRUE(s.Form14.visible());
  EXPECT_TRUE(s.Form5.visible());

  h.press(s.Form14.Command1);
  EXPECT_FALSE(s.Form14.visible());
  EXPECT_TRUE(s.Form5.visible());
  EXPECT_FALSE(h.ended());
}

TEST_F(ShellWindows, OwnButtonsHideTheirWindowsAndEndNothingEvenAsTheLastOneVisible) {
  // Each window is paired with the button that belongs to it. The members are references, so the
  // loop acts on the live forms of the fixture.
  const struct {
    vb::Form& form;
    vb::CommandButton& button;
  } cases[] = {{s.Form14, s.Form14.Command1}, {s.Form19, s.Form19.Command1}, {s.Form33, s.Form33.Command1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form.name());
    // Every existing form, the menu included, is hidden before the one under test is shown. This
    // is what makes it the last visible window in each round.
    h.act([&] {
      for (vb::Form* f : s.existing()) f->Hide();
      c.form.Show();
    });
    // Without exactly one visible window, the zero count after the press would not prove that the
    // last one was hidden.
    ASSERT_EQ(s.visibleCount(), 1);
    h.press(c.button);
    EXPECT_FALSE(c.form.visible());
    EXPECT_EQ(s.visibleCount(), 0);
    // No window is left on screen at this point, yet the program must still be running. The next
    // round depends on it, because it shows another form of the same harness.
    EXPECT_FALSE(h.ended());
  }
}

TEST_F(ShellWindows, OpenWindaqStartsTheProgramOnceAndSaysSoWhenItIsMissing) {
  // The launcher is handed the path translated to the test drive, while the message shown on
  // failure keeps the Windows spelling. The two expectations below differ for that reason.
  const auto program = h.drive.native("C:\\WINDAQ\\windaq32.exe");
  h.launcher.setAnswer(true);
  h.press(s.Form5.CommandButton1);
  ASSERT_EQ(h.launcher.launched().size(), 1u);
  EXPECT_EQ(h.launcher.launched()[0], program);
  EXPECT_TRUE(h.dialogs.messages().empty());

  h.launcher.setAnswer(false);
  h.press(s.Form5.CommandButton1);
  // The launcher lists attempts, not successes: one accepted and one refused start make two
  // entries. Only the refused one adds a message.
  EXPECT_EQ(h.launcher.launched().size(), 2u);
  ASSERT_EQ(h.dialogs.messages().size(), 1u);
  EXPECT_EQ(h.dialogs.messages()[0].title, "Execute");
  EXPECT_EQ(h.dialogs.messages()[0].text, "The program could not be started: C:\\WINDAQ\\windaq32.exe");
}

TEST_F(ShellWindows, HiddenDeveloperButtonsCannotBePressedButWorkFromCode) {
  const float before = s.Globals.BreathingCutoff;
  // The text is set from code, so the box need not be visible. 32.5 has an exact binary form,
  // which allows the plain equality check on the float later.
  h.act([&] { s.Form5.Text3.setText("32.5"); });
  h.press(s.Form5.Command5);
  h.press(s.Form5.Command1);
  // The cutoff is compared with the value read at the start, not with a fixed number, so the test
  // does not depend on the preset.
  EXPECT_EQ(s.Globals.BreathingCutoff, before);
  EXPECT_FALSE(s.Form2.visible());

  // Calling the handler directly bypasses the press that had no effect. It picks up the 32.5 still
  // standing in Text3, which also shows that the earlier presses left the text alone.
  h.act([&] { s.Form5.Command5_Click(); });
  EXPECT_EQ(s.Globals.BreathingCutoff, 32.5f);
  h.act([&] { s.Form5.Command1_Click(); });
  EXPECT_TRUE(s.Form2.visible());
}

}  // namespace
}  // namespace vantrel
