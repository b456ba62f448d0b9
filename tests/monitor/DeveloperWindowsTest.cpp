// The developer windows: captions, close boxes, the controls the computation writes, their
// layout, and the two windows without shell handling.
#include <gtest/gtest.h>

#include <vector>

#include "acquisition/Form27.h"
#include "monitor/Form10.h"
#include "monitor/Form12.h"
#include "monitor/Form13.h"
#include "monitor/Form16.h"
#include "monitor/Form17.h"
#include "monitor/Form24.h"
#include "monitor/Form25.h"
#include "monitor/Form29.h"
#include "monitor/Form3.h"
#include "monitor/Form31.h"
#include "support/DesignSamples.h"
#include "shell/Form5.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::expectDesign;
using test::Harness;
using test::unstarted;
using test::HarnessOptions;
using test::kindOf;


// Checks developer windows mostly as designed, on a harness that has not been started, and then
// starts the program only to try the close boxes. Captions, sampled controls and first values are
// read straight from the forms of a System. The eleven pointers returned here feed the layout
// check alone and are good only while that System lives. The caption table and the design samples
// are separate lists, so a window added here still needs its own row in them.
std::vector<vb::Form*> developerWindows(System& s) {
  return {&s.Form3, &s.Form10, &s.Form12, &s.Form13, &s.Form16, &s.Form17,
          &s.Form24, &s.Form25, &s.Form27, &s.Form29, &s.Form31};
}

// Form10 is the one window expected to have no close box; its Command1 button is the way to close
// it.
TEST(DeveloperWindows, CaptionsAndCloseBoxes) {
  Harness h(unstarted());
  const struct {
    // The rows hold references into the harness, so the table has to come after h and must not
    // outlive it.
    vb::Form& form;
    const char* caption;
    bool closeBox;
  } windows[] = {{h.sys.Form3, "Message Center", true}, {h.sys.Form10, "Breath Pleth", false},
                 {h.sys.Form12, "Form12", true},        {h.sys.Form13, "Form13", true},
                 {h.sys.Form16, "Form16", true},        {h.sys.Form17, "Form17", true},
                 {h.sys.Form24, "Form24", true},        {h.sys.Form25, "Form25", true},
                 {h.sys.Form27, "Form27", true},        {h.sys.Form29, "Form29", true},
                 {h.sys.Form31, "Form31", true}};
  for (const auto& w : windows) {
    // The form's name is added to the failure text because the loop would otherwise not tell which
    // row failed.
    EXPECT_EQ(w.form.caption(), w.caption) << w.form.name();
    EXPECT_EQ(w.form.closeBox(), w.closeBox) << w.form.name();
  }
}

TEST(DeveloperWindows, DesignSamplesAsTheTextsGiveThem) {
  // The harness is left unstarted, so what is compared is the design itself and not something a
  // Load or a later step has written over it.
  Harness h(unstarted());
  System& s = h.sys;
  const auto button = kindOf<vb::CommandButton>();
  const auto scope = kindOf<instruments::CScope>();
  const auto text = kindOf<vb::TextBox>();
  const auto label = kindOf<vb::Label>();
  // Each row gives a control's name, its array index, its kind and the text expected on it. An
  // index of -1 stands for a control outside an array, while the Label1 rows need an index because
  // several labels share that name. The rows are samples, so a control without a row is not
  // covered here.
  expectDesign(s.Form3, {
                            {"Command1", -1, button, "Close"},
                            {"Command2", -1, button, "Make BR FFT y scale bigger"},
                            {"Command3", -1, button, "Make BR FFT y scale bigger"},
                            {"Command4", -1, button, "Zoom out X scale"},
                            {"Command5", -1, button, "Zoom in X scale"},
                            {"CScope1", -1, scope, "Heart-rate spectrum"},
                            {"CScope3", -1, scope, "Breath spectrum"},
                            {"CStripChart1", -1, kindOf<instruments::CStripChart>(), "Block view"},
                            {"Grid1", -1, kindOf<instruments::Grid>(), "Harmonic peaks"},
                            {"Text1", -1, text, ""},
                            {"Text12", -1, text, ""},
                            {"Label1", 6, label, "Beer's Law SpO2:"},
                            {"Label1", 7, label, "FFT Based SpO2 Calc"},
                            {"Label1", 8, label, "Pulse Amp"},
                        });
  // The leading space in " Close Window" belongs to the expected caption.
  expectDesign(s.Form10, {{"Command1", -1, button, " Close Window"}, {"CScope1", -1, scope, ""}, {"Text1", -1, text, ""}});
  expectDesign(s.Form12, {
                             {"Command1", -1, button, "Close"},
                             {"Command2", -1, button, "zoom in Y"},
                             {"Command5", -1, button, "zoom out X"},
                             {"Command6", -1, button, "Before / After filtering"},
                             {"Command7", -1, button, "See Breath Filters"},
                             {"Command8", -1, button, "triple ffts"},
                             {"Command9", -1, button, "Sin Comp TD"},
                             {"Check1", -1, kindOf<vb::CheckBox>(), "apply hamming on time domain"},
                             {"CLed1", -1, kindOf<instruments::CLed>(), "Before filtering"},
                             {"CScope2", -1, scope, "Filter kernel"},
                             {"Text4", -1, text, ""},
                         });
  expectDesign(s.Form13, {{"CScope1", -1, scope, "Breath"}, {"CScope3", -1, scope, "Distention"}});
  expectDesign(s.Form16, {
                             {"Command1", -1, button, "+"},
                             {"Command2", -1, button, "-"},
                             {"Command4", -1, button, "zoom in X"},
                             {"Command5", -1, button, "zoom out X"},
                             {"Label1", 0, label, "1024 point IR rail evaluation"},
                             {"Label1", 1, label, "# of samples in the rail"},
                             {"Label1", 2, label, "% of samples in the rail"},
                             {"Label1", 3, label, "# of times in the rail"},
                             {"Grid3", -1, kindOf<instruments::Grid>(), ""},
                             {"CScope4", -1, scope, ""},
                         });
  // Form16's button names run 1, 2, 4, 5. Looking up a name the form does not have gives nullptr,
  // and this line holds the gap open: adding a Command3 fails the test.
  EXPECT_EQ(s.Form16.control("Command3"), nullptr);
  expectDesign(s.Form17, {{"Command1", -1, button, "close"}, {"Command3", -1, button, "zoom out Y"}, {"CScope2", -1, scope, "Conditioned IR AC"}});
  expectDesign(s.Form27, {
                             {"CToggleSwitch1", -1, kindOf<instruments::CToggleSwitch>(), "Latch"},
                             {"CToggleSwitch2", -1, kindOf<instruments::CToggleSwitch>(), "Clock"},
                             {"CToggleSwitch3", -1, kindOf<instruments::CToggleSwitch>(), "SData"},
                             {"CLed18", -1, kindOf<instruments::CLed>(), ""},
                             {"Label1", 0, label, "Duty Adj"},
                             {"Label1", 1, label, "Program Loop Index"},
                             {"Label1", 2, label, "Bit number"},
                             {"Label1", 3, label, "Bit value"},
                             {"NumericText2", -1, kindOf<blocks::NumericText>(), "0"},
                             {"Command1", -1, button, "Hide"},
                         });
  // The Label1 rows go from index 4 to index 6, so nothing here speaks for an index 5.
  expectDesign(s.Form29, {
                             {"Command1", -1, button, "filtered signal FFT"},
                             {"Label1", 0, label, "Red Amplitude Centroid:"},
                             {"Label1", 1, label, "Red Freq Centroid:"},
                             {"Label1", 2, label, "IR Amplitude Centroid:"},
                             {"Label1", 3, label, "IR Freq Centroid:"},
                             {"Label1", 4, label, "Factor:"},
                             {"Label1", 6, label, "Trigger point"},
                             {"Text5", -1, text, ""},
                             {"CScope4", -1, scope, "IR spectrum"},
                         });
  expectDesign(s.Form31, {{"CScope1", -1, scope, ""}, {"Text4", -1, text, ""}});
  // Form25 has no samples in this test; its caption, close box and layout are covered by the other
  // tests.
  expectDesign(s.Form24, {{"CScope1", -1, scope, ""}, {"User2", -1, kindOf<blocks::User>(), ""}});
}

// What the conditioning, the breath path and the lamp's reader rely on from the start.
TEST(DeveloperWindows, DesignStatesTheComputationReadsFromTheStart) {
  // No start is made, so these values must come from the design and not from start-up code.
  Harness h(unstarted());
  EXPECT_EQ(h.sys.Form12.Check1.value(), vb::CheckBox::Checked);  // Hamming weights on
  EXPECT_TRUE(h.sys.Form12.CLed1.value());                       // spectra shown before filtering
  // The design samples caption these three switches Latch, Clock and SData. All of them must begin
  // at false, and the name in the message tells which one did not.
  for (instruments::CToggleSwitch* s :
       {&h.sys.Form27.CToggleSwitch1, &h.sys.Form27.CToggleSwitch2, &h.sys.Form27.CToggleSwitch3})
    EXPECT_FALSE(s->value()) << s->name();
}

// One unstarted harness serves all eleven windows, since the check needs no state from a running
// program.
TEST(DeveloperWindows, LayoutIsTidy) {
  Harness h(unstarted());
  for (vb::Form* f : developerWindows(h.sys)) test::expectTidyLayout(*f);
}

// With the main menu shown too, closing a developer window only hides it; the two windows
// without shell handling are unloaded by their close box, and the program goes on.
TEST(DeveloperWindows, CloseBoxHidesOrUnloads) {
  // The windows are given as functions and not as references because each case builds its own
  // harness, and so its own System, inside the loop. The lambdas capture nothing, which lets them
  // convert to plain function pointers.
  const struct {
    vb::Form& (*window)(System&);
    bool staysLoaded;
  } cases[] = {{[](System& s) -> vb::Form& { return s.Form3; }, true},
               {[](System& s) -> vb::Form& { return s.Form27; }, true},
               {[](System& s) -> vb::Form& { return s.Form24; }, false},
               {[](System& s) -> vb::Form& { return s.Form25; }, false}};
  for (const auto& c : cases) {
    // A new started program for each case keeps a window unloaded in one case from affecting the
    // next.
    Harness h;
    vb::Form& w = c.window(h.sys);
    SCOPED_TRACE(w.name());
    // The main menu is shown first so that a visible window remains when w closes. The later check
    // that the program has not ended is made under that condition.
    h.act([&] {
      h.sys.Form5.Show();
      w.Show();
    });
    h.close(w);
    // Both kinds of window are invisible after the close, so visibility cannot tell them apart.
    // Only exists() separates hidden (still loaded) from unloaded. The reference w stays usable
    // either way, because unloading does not destroy the form object held by the System.
    EXPECT_FALSE(w.visible());
    EXPECT_EQ(w.exists(), c.staysLoaded);
    EXPECT_FALSE(h.ended());
    EXPECT_TRUE(h.sys.Form5.visible());
  }
}

}  // namespace
}  // namespace vantrel
