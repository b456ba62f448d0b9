// The monitoring windows: their design, Form4's Load, "Show Error Coded Data", and the window
// buttons with the return to the main menu.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "monitor/Form11.h"
#include "monitor/Form26.h"
#include "monitor/Form28.h"
#include "monitor/Form34.h"
#include "monitor/Form4.h"
#include "monitor/Form6.h"
#include "monitor/Form9.h"
#include "support/DesignSamples.h"
#include "shell/Form1.h"
#include "shell/Form5.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace vantrel {
namespace {

using test::expectDesign;
using test::expectTidyLayout;
using test::kindOf;
using test::Harness;
using test::unstarted;
using test::HarnessOptions;
using test::ScriptedDialogs;


// ---- Design ----

TEST(MonitoringWindows, DesignSamplesAsTheTextsGiveThem) {
  // Nothing has been started, so captions, texts and states are those of the design, before
  // Form4's Load or a set-up step can change them.
  Harness h(unstarted());
  System& s = h.sys;
  const struct {
    vb::Form& form;
    const char* caption;
  } windows[] = {{s.Form4, "Monitor Subject"}, {s.Form9, "Basic Monitoring"}, {s.Form6, "Quick View Trends"}};
  for (const auto& w : windows) {
    EXPECT_EQ(w.form.caption(), w.caption);
    // None of the three windows has a close box, so the operator leaves them through their own
    // buttons, which the navigation tests below follow.
    EXPECT_FALSE(w.form.closeBox()) << w.caption;
  }

  const auto button = kindOf<vb::CommandButton>();
  // Two button classes share the name CommandButton. The controls named CommandButton1 to
  // CommandButton3 must be of the blocks kind and those named Command1 and so on of the vb kind,
  // so mixing up the two variables would fail the rows.
  const auto wired = kindOf<blocks::CommandButton>();
  const auto check = kindOf<vb::CheckBox>();
  const auto text = kindOf<vb::TextBox>();
  const auto label = kindOf<vb::Label>();
  // The optional fifth value is the expected visibility and the sixth the expected enabled state,
  // both true when left out. Command11 is therefore expected hidden, and the two timers are
  // expected disabled.
  expectDesign(s.Form4, {
                            {"CommandButton1", -1, wired, "Start/Reset"},
                            {"CommandButton2", -1, wired, "Pause"},
                            {"CommandButton3", -1, wired, "Stop"},
                            {"Command1", -1, button, "Main Menu"},
                            {"Command2", -1, button, "Summary"},
                            {"Command12", -1, button, "View Diagnostic Window"},
                            {"Command13", -1, button, "Multiplexer Menu"},
                            {"Command15", -1, button, "View Temperature Window"},
                            {"Command16", -1, button, "Sch"},
                            {"Command11", -1, button, "", false},
                            {"Command5", -1, button, "View Breath Pleth Window"},
                            {"Command10", -1, button, "Start Recording Data"},
                            {"Command4", -1, button, "Mark Trend File"},
                            {"Text11", -1, text, "0"},
                            {"Command3", -1, button, "Set Alarms"},
                            {"Command9", -1, button, "Alarm Silent"},
                            {"Command8", -1, button, "Clear Charts"},
                            {"Check11", -1, check, "Show Error Coded Data"},
                            {"Check9", -1, check, "Cruise Control"},
                            {"Check2", -1, check, "2 X"},
                            {"Check7", -1, check, "1/2 X"},
                            {"Command6", 2, button, "Up"},
                            {"Command7", 3, button, "Down"},
                            {"Text13", 0, text, "um"},
                            {"Text13", 2, text, "%"},
                            {"CScope1", -1, kindOf<instruments::CScope>(), "Pulse and Breath Distention"},
                            {"CScope3", -1, kindOf<instruments::CScope>(), "Oxygen Saturation"},
                            {"Text17", 0, text, "Pulse"},
                            {"Text17", 1, text, "Breath"},
                            {"Label2", 4, label, "Chart Data"},
                            {"Label2", 0, label, "Cursor Data"},
                            {"Label1", 0, label, "Time:"},
                            {"Label1", 2, label, "Oxygen Saturation:"},
                            {"Label1", 5, label, "Breath Distention:"},
                            {"Text8", -1, text, "0"},
                            {"Text15", -1, text, "0"},
                            {"Text16", -1, text, "-"},
                            {"Text1", -1, text, "-"},
                            {"Text19", -1, text, "Error Message Cursor Window", false},
                            {"Text20", -1, text, "1"},
                            {"Label4", -1, label, "Motion Sensitivity"},
                            {"Label5", -1, label, "Normal"},
                            {"Text14", -1, text, "[+]"},
                            {"Text18", -1, text, "[-]"},
                            {"CSlider1", -1, kindOf<instruments::CSlider>(), ""},
                            {"CStripChart1", -1, kindOf<instruments::CStripChart>(), ""},
                            {"CheckBox2", -1, kindOf<blocks::CheckBox>(), "Motion Rejection", false},
                            {"CheckBox4", -1, kindOf<blocks::CheckBox>(), "Softwire Filter", false},
                            {"CheckBox6", -1, kindOf<blocks::CheckBox>(), "WS for BR", false},
                            {"TextBox1", -1, kindOf<blocks::TextBox>(), "", false},
                            {"User1", -1, kindOf<blocks::User>(), ""},
                            {"User2", -1, kindOf<blocks::User>(), ""},
                            {"Timer1", -1, kindOf<vb::Timer>(), "", true, false},
                            {"tmrCheckStatus", -1, kindOf<vb::Timer>(), "", true, false},
                        });
  // Form9 repeats several of Form4's controls under the same names, such as Command13, Command15,
  // Command16 and Check9. The navigation tests use this, for example to find button 15 on either
  // window.
  expectDesign(s.Form9, {
                            {"CommandButton1", -1, wired, "Start/Reset"},
                            {"CommandButton3", -1, wired, "Stop"},
                            {"Command1", -1, button, "Premium Monitoring"},
                            {"Command3", -1, button, "Main Menu"},
                            {"Command13", -1, button, "Multiplexer Menu"},
                            {"Command15", -1, button, "View Temperature Window"},
                            {"Command16", -1, button, "Sch"},
                            {"Command2", -1, button, "Set Alarms"},
                            {"Command9", -1, button, "Alarm Silent"},
                            {"Command4", -1, button, "Mark Trend File"},
                            {"Check9", -1, check, "Cruise Control"},
                            {"Label1", 1, label, "Breath Distention:"},
                            {"Text2", -1, text, "0"},
                            {"Text9", -1, text, "0"},
                            {"Text20", -1, text, "1"},
                            {"CStripChart1", -1, kindOf<instruments::CStripChart>(), ""},
                        });
  expectDesign(s.Form6, {{"CStripChart1", -1, kindOf<instruments::CStripChart>(), ""}});
}

TEST(MonitoringWindows, LayoutIsTidy) {
  Harness h(unstarted());
  // The casts are needed because a braced list in a range-for must have a single element type, and
  // pointers to three different form classes do not give one.
  for (vb::Form* f : {static_cast<vb::Form*>(&h.sys.Form4), static_cast<vb::Form*>(&h.sys.Form9),
                      static_cast<vb::Form*>(&h.sys.Form6)})
    expectTidyLayout(*f);
}

TEST(MonitoringWindows, DesignStatesTheOtherWindowsRelyOn) {
  Harness h(unstarted());
  Form4& f4 = h.sys.Form4;
  // These are the spans before any sensor choice. The zoom and range tests of the monitoring
  // controls set the same four pairs by hand and count from them, so a change here has to be made
  // there too.
  const struct {
    instruments::CScope& scope;
    double yMin, yMax;
  } ranges[] = {{f4.CScope1, 0, 200}, {f4.CScope2, 300, 700}, {f4.CScope3, 60, 100}, {f4.CScope4, 0, 400}};
  for (const auto& r : ranges) {
    EXPECT_EQ(r.scope.yMin(), r.yMin) << r.scope.name();
    EXPECT_EQ(r.scope.yMax(), r.yMax) << r.scope.name();
  }
  // Both "Cruise Control" toggles start pressed, the zoom toggles and Check11 released.
  EXPECT_EQ(f4.Check9.value(), vb::CheckBox::Checked);
  // The two toggles mirror each other while the program runs, so they must also agree at the
  // start.
  EXPECT_EQ(h.sys.Form9.Check9.value(), vb::CheckBox::Checked);
  // In the graphical style a check box is drawn as a button that stays down while checked, which
  // is why these boxes are spoken of as pressed and released.
  for (vb::CheckBox* c : {&f4.Check1, &f4.Check2, &f4.Check3, &f4.Check4, &f4.Check5, &f4.Check6, &f4.Check7,
                          &f4.Check8, &f4.Check9, &f4.Check11, &h.sys.Form9.Check9})
    EXPECT_EQ(c->style(), vb::ButtonStyle::Graphical) << c->name();
  EXPECT_EQ(f4.Check11.value(), vb::CheckBox::Unchecked);
  // Check1 is the one zoom toggle whose released state is read here.
  EXPECT_EQ(f4.Check1.value(), vb::CheckBox::Unchecked);
  // The return-to-menu timer waits 1500 ms and is off until "Main Menu" arms it.
  EXPECT_EQ(f4.Timer1.interval(), 1500);
  EXPECT_FALSE(f4.Timer1.enabled());
  EXPECT_FALSE(f4.tmrCheckStatus.enabled());
  EXPECT_EQ(f4.CSlider1.value(), 3.0f);
}

// ---- Form4's Load ----

TEST(MonitoringWindows, LoadDeclaresTheRevisionReservesTheBufferAndDisablesTheScopes) {
  // A harness built without options starts the program, so Form4's Load has already run when the
  // checks begin. The assertion stops the test if that start ended the program.
  Harness h;
  ASSERT_FALSE(h.ended());
  // The f suffix matters: the revision is compared as a float, and the double 5.53 is not equal to
  // its float form.
  EXPECT_EQ(h.boards.declaredRevision(), 5.53f);
  // A handle other than 0 shows that the buffer was reserved.
  EXPECT_NE(h.sys.Form4.BufferHandle(), 0);
  Form4& f4 = h.sys.Form4;
  // The scopes are off after Load, so a test that moves a scope's cursor has to enable that scope
  // first.
  for (instruments::CScope* s : {&f4.CScope1, &f4.CScope2, &f4.CScope3, &f4.CScope4})
    EXPECT_FALSE(s->enabled()) << s->name();
}

TEST(MonitoringWindows, LoadEndsTheProgramWithAMessageWhenTheLibraryRefuses) {
  // The middle case fixes the order of the two requests. When both would be refused, only the
  // revision message appears, so the revision is declared first and its refusal ends the program
  // before the buffer is asked for.
  const struct {
    bool refuseRevision, refuseBuffer;
    const char* text;
  } cases[] = {
      {true, false, "The data acquisition library refused revision 5.53. The program will end."},
      {true, true, "The data acquisition library refused revision 5.53. The program will end."},
      {false, true,
       "The data acquisition library could not reserve a driver buffer of 248 samples. The program will end."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The harness is built unstarted so that start() can be called below and its false result
    // seen.
    HarnessOptions options = unstarted();
    // The hook reaches the board library before the windows are created, which is the only time a
    // refusal can affect Form4's Load. It holds the case by reference, which is good for this pass
    // of the loop.
    options.boards = [&](daq::BoardLibrary& lib) {
      lib.setRefuseRevision(c.refuseRevision);
      lib.setRefuseBuffer(c.refuseBuffer);
    };
    Harness h(options);
    EXPECT_FALSE(h.start());
    EXPECT_TRUE(h.ended());
    // The whole list is compared, so a second message, such as one about the buffer after a
    // refused revision, would fail too.
    EXPECT_EQ(h.dialogs.messages(), (std::vector<ScriptedDialogs::Message>{{"QVT", c.text}}));
    // Ended inside the creation of the windows: the main menu was never shown.
    EXPECT_FALSE(h.sys.Form5.visible());
  }
}

// ---- "Show Error Coded Data" ----

TEST(MonitoringWindows, ErrorCodedDataCaptionFollowsTheToggle) {
  Harness h(unstarted());
  vb::CheckBox& box = h.sys.Form4.Check11;
  // The box starts unchecked with the caption "Show Error Coded Data", so the first step alone
  // would pass even if nothing reacted to it. The later steps prove the link. Grayed counts as not
  // checked, and the last step shows that the caption also changes back.
  const struct {
    int16_t value;
    const char* caption;
  } steps[] = {{vb::CheckBox::Checked, "Show Error Coded Data"},
               {vb::CheckBox::Unchecked, "Hide Error Coded Data"},
               {vb::CheckBox::Grayed, "Hide Error Coded Data"},
               {vb::CheckBox::Checked, "Show Error Coded Data"}};
  for (const auto& s : steps) {
    box.setValue(s.value);
    EXPECT_EQ(box.caption(), s.caption) << "value " << s.value;
  }
}

// ---- Navigation ----

vb::Form& form4Of(System& s) { return s.Form4; }
// The windows are chosen through functions because the System they belong to does not exist until
// Monitoring has built its harness.
vb::Form& form9Of(System& s) { return s.Form9; }

// A monitoring window reached as the operator reaches it, on the simulated boards: the whole
// set-up sequence, then "Summary" for the summary window. The main menu stays beneath.
class Monitoring {
 public:
  // h has to stay above sys, which is a reference into it.
  Harness h{test::simulatedBoards()};
  System& sys = h.sys;

  // The work is done in enter() because the ASSERT macros return from the function they stand in
  // and so cannot be used in a constructor. A failed assertion there only leaves enter(); the test
  // body still runs.
  explicit Monitoring(vb::Form& (*window)(System&) = form4Of) { enter(window(sys)); }

 private:
  void enter(vb::Form& window) {
    test::toMonitoring(h);
    // The set-up sequence ends on Form4, so Form9 is reached by one more press.
    if (&window == &sys.Form9) h.press(sys.Form4.Command2);  // "Summary"
    // The set must match exactly, so a leftover set-up window fails here and not later in a
    // navigation check.
    ASSERT_EQ(test::shownWindows(sys), (std::set<std::string>{window.name(), "Form5"}));
    // The set-up and multiplexer-enable lines are up, as monitoring has them.
    ASSERT_EQ(sys.Form1.DigitalBitOut5.bitValue(), 1);
    // Both lines have to be at 1 first; otherwise the later checks for 0 after "Main Menu" would
    // prove nothing.
    ASSERT_EQ(sys.Form28.DigitalBitOut6.bitValue(), 1);
    ASSERT_TRUE(sys.Globals.MonitoringStopped);  // no Start/Reset yet
    // The flag is set by hand so that the return to the main menu has something to clear and a
    // refused return something to leave alone.
    sys.Globals.SensorCheckPending = true;       // as a Stop leaves it
    // Messages from the set-up are dropped, so a test counts only those its own presses cause.
    h.dialogs.clear();
  }
};

// One row for each way back to the main menu, so the same checks can run on both windows. The name
// serves only the trace.
struct MainMenuButton {
  const char* name;
  vb::Form& (*window)(System&);
  vb::CommandButton& (*button)(System&);
};
const MainMenuButton kMainMenuButtons[] = {
    {"Form4", form4Of, [](System& s) -> vb::CommandButton& { return s.Form4.Command1; }},
    {"Form9", form9Of, [](System& s) -> vb::CommandButton& { return s.Form9.Command3; }},
};

TEST(MonitoringNavigation, MainMenuRefusedWhileRecordingOrMonitoring) {
  // Either kind of recording brings the same message: the first case uses the text file, the
  // second WinDaq. When recording and monitoring both stand in the way, both messages are shown,
  // recording first. A stopped value of true means that monitoring does not block the return.
  const struct {
    bool text, windaq, stopped;
    std::vector<std::string> messages;
  } cases[] = {
      {true, false, false,
       {"Must stop recording before closing program", "Must stop data monitoring before closing program"}},
      {false, true, true, {"Must stop recording before closing program"}},
      {false, false, false, {"Must stop data monitoring before closing program"}},
  };
  for (const MainMenuButton& b : kMainMenuButtons)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(b.name) + " " + c.messages.back());
      // Each combination goes through the full set-up again, two windows by three cases, so no
      // flag carries over from one to the next.
      Monitoring m(b.window);
      m.sys.Globals.TextRecordingActive = c.text;
      m.sys.Globals.WinDaqRecordingActive = c.windaq;
      m.sys.Globals.MonitoringStopped = c.stopped;
      m.h.press(b.button(m.sys));
      EXPECT_EQ(m.h.dialogs.messageTexts(), c.messages);
      for (const auto& msg : m.h.dialogs.messages()) EXPECT_EQ(msg.title, "QVT");
      // From here on the checks show that a refused press changes nothing: the window and the
      // menu's banner stay as they were, both output lines remain at 1, the pending sensor check
      // is kept and the return timer is not armed.
      EXPECT_EQ(test::shownWindows(m.sys), (std::set<std::string>{b.window(m.sys).name(), "Form5"}));
      EXPECT_FALSE(m.sys.Form5.Label2.visible());
      EXPECT_TRUE(m.sys.Form5.Command3.enabled());
      EXPECT_EQ(m.sys.Form1.DigitalBitOut5.bitValue(), 1);
      EXPECT_EQ(m.sys.Form28.DigitalBitOut6.bitValue(), 1);
      EXPECT_TRUE(m.sys.Globals.SensorCheckPending);
      EXPECT_FALSE(m.sys.Form4.Timer1.enabled());
    }
}

TEST(MonitoringNavigation, MainMenuYieldsAfterHidingAndAfterTheBanner) {
  for (const MainMenuButton& b : kMainMenuButtons) {
    SCOPED_TRACE(b.name);
    Monitoring m(b.window);
    // A snapshot of what an outside observer would see during one yield of the button's handler.
    struct Seen {
      bool window, banner;
      int16_t setupLine;
    };
    std::vector<Seen> seen;
    auto look = [&] {
      seen.push_back({b.window(m.sys).visible(), m.sys.Form5.Label2.visible(), m.sys.Form1.DigitalBitOut5.bitValue()});
    };
    // Posted work runs when the handler yields. The second look is posted from inside the first,
    // so it waits for the next yield; posting both at once could let them run in the same one.
    m.h.loop.post([&] {
      look();
      m.h.loop.post(look);
    });
    m.h.press(b.button(m.sys));
    // This must be an ASSERT, as the lines below index both entries. A count of two also proves
    // that the handler yielded twice before the press was over.
    ASSERT_EQ(seen.size(), 2u);
    // First yield: the window is gone, the banner not yet up.
    EXPECT_FALSE(seen[0].window);
    EXPECT_FALSE(seen[0].banner);
    // Second yield: the menu's banner is up, the set-up line not yet at 0.
    EXPECT_TRUE(m.sys.Form5.visible());
    EXPECT_TRUE(seen[1].banner);
    // The set-up line is still at 1 here, so it is lowered only after the banner has had its
    // chance to appear.
    EXPECT_EQ(seen[1].setupLine, 1);
  }
}

TEST(MonitoringNavigation, MainMenuFromForm4WaitsForItsTimer) {
  Monitoring m;
  auto& menu = m.sys.Form5;
  // The press does only the first half of the return: it hides the window, shows the menu with its
  // banner and a disabled Command3, lowers both lines and arms the timer. The rest waits for the
  // tick.
  m.h.press(m.sys.Form4.Command1);
  EXPECT_TRUE(m.h.dialogs.messages().empty());
  EXPECT_FALSE(m.sys.Form4.visible());
  EXPECT_TRUE(menu.visible());
  EXPECT_TRUE(menu.Label2.visible());
  EXPECT_FALSE(menu.Command3.enabled());
  EXPECT_EQ(m.sys.Form1.DigitalBitOut5.bitValue(), 0);
  EXPECT_EQ(m.sys.Form28.DigitalBitOut6.bitValue(), 0);
  EXPECT_TRUE(m.sys.Form4.Timer1.enabled());

  // 1499 ms and then 1 ms make up the timer's 1500 ms, so the change is pinned to the exact
  // millisecond.
  m.h.advanceMs(1499);
  EXPECT_TRUE(menu.Label2.visible());
  EXPECT_FALSE(menu.Command3.enabled());
  // The pending sensor check is cleared by the tick and not by the press.
  EXPECT_TRUE(m.sys.Globals.SensorCheckPending);

  m.h.advanceMs(1);
  EXPECT_FALSE(menu.Label2.visible());
  EXPECT_TRUE(menu.Command3.enabled());
  EXPECT_FALSE(m.sys.Globals.SensorCheckPending);
  EXPECT_FALSE(m.sys.Form4.Timer1.enabled());

  // One tick only: a banner shown again later is left alone.
  menu.Label2.setVisible(true);
  // 5000 ms is more than three intervals, so a timer still running would have hidden the banner
  // again.
  m.h.advanceMs(5000);
  EXPECT_TRUE(menu.Label2.visible());
}

TEST(MonitoringNavigation, MainMenuFromForm9CountsWithoutYielding) {
  Monitoring m(form9Of);
  auto& menu = m.sys.Form5;
  // On this window the banner goes up and down within a single press, so the end state alone would
  // look as if it had never been shown. These lists record the changes while they happen.
  std::vector<bool> banner, monitorSubject;
  menu.Label2.subscribe([&] {
    // A state is added only if it differs from the last one recorded, so a notification that
    // leaves the visibility as it was adds nothing.
    if (banner.empty() || banner.back() != menu.Label2.visible()) banner.push_back(menu.Label2.visible());
  });
  menu.Command3.subscribe([&] {
    if (monitorSubject.empty() || monitorSubject.back() != menu.Command3.enabled())
      monitorSubject.push_back(menu.Command3.enabled());
  });
  // No time is advanced after this press: all that Form4 leaves to its timer must be finished when
  // it returns.
  m.h.press(m.sys.Form9.Command3);

  // The banner came up and then went, and below, Command3 was disabled and then enabled again.
  EXPECT_EQ(banner, (std::vector<bool>{true, false}));
  EXPECT_EQ(monitorSubject, (std::vector<bool>{false, true}));
  EXPECT_FALSE(m.sys.Form9.visible());
  EXPECT_TRUE(menu.visible());
  EXPECT_FALSE(m.sys.Globals.SensorCheckPending);
  EXPECT_EQ(m.sys.Form1.DigitalBitOut5.bitValue(), 0);
  EXPECT_EQ(m.sys.Form28.DigitalBitOut6.bitValue(), 0);
  // Form4's timer is not part of this route, so it must not be left armed.
  EXPECT_FALSE(m.sys.Form4.Timer1.enabled());
}

TEST(MonitoringNavigation, SwapKeepsTheTemperatureWindowInFront) {
  const struct {
    const char* name;
    vb::Form& (*from)(System&);
    vb::Form& (*to)(System&);
    vb::CommandButton& (*button)(System&);
  } swaps[] = {
      {"Summary", form4Of, form9Of,
       [](System& s) -> vb::CommandButton& { return s.Form4.Command2; }},
      {"Premium Monitoring", form9Of, form4Of,
       [](System& s) -> vb::CommandButton& { return s.Form9.Command1; }},
  };
  // Each direction runs with and without the temperature window, four runs in all.
  for (const auto& s : swaps)
    for (bool temperatureOpen : {false, true}) {
      SCOPED_TRACE(std::string(s.name) + (temperatureOpen ? " with the temperature window" : ""));
      Monitoring m(s.from);
      vb::Form& from = s.from(m.sys);
      vb::Form& to = s.to(m.sys);
      // Both windows name this button Command15, so looking it up by number works for either one.
      if (temperatureOpen) m.h.press(test::button(from, 15));  // "View Temperature Window"
      ASSERT_EQ(m.sys.Form26.visible(), temperatureOpen);

      std::vector<std::string> order;
      auto watch = [&](vb::Form& f) {
        // Each entry is the form's name with "+" for visible or "-" for hidden, and repeats in a
        // row are dropped. Going from Form4 to Form9 thus gives "Form4-" and then "Form9+".
        f.subscribe([&order, &f] {
          const std::string e = f.name() + (f.visible() ? "+" : "-");
          if (order.empty() || order.back() != e) order.push_back(e);
        });
      };
      // Watching begins only after the set-up and the opening of the temperature window, so the
      // log holds just what the swap itself does.
      watch(from);
      watch(to);
      watch(m.sys.Form26);
      m.h.press(s.button(m.sys));

      std::vector<std::string> expected = {from.name() + "-", to.name() + "+"};
      // Form26 was visible already and no "Form26-" is expected, so its entry means that it was
      // shown again after the new window. That order is what keeps it in front.
      if (temperatureOpen) expected.push_back("Form26+");
      EXPECT_EQ(order, expected);
      EXPECT_FALSE(from.visible());
      EXPECT_TRUE(to.visible());
    }
}

// Pressed by the operator on the window that shows them; the window stays up beneath.
TEST(MonitoringNavigation, WindowButtonsShowTheirWindows) {
  const struct {
    const char* name;
    vb::Form& (*window)(System&);
    vb::CommandButton& (*button)(System&);
    vb::Form& (*shown)(System&);
    // This is the expected value of the TemperatureWindowOpen flag after the press, true only for
    // the two "View Temperature Window" rows.
    bool temperatureOpen;
  } buttons[] = {
      {"Form4 View Diagnostic Window", form4Of, [](System& s) -> vb::CommandButton& { return s.Form4.Command12; },
       [](System& s) -> vb::Form& { return s.Form11; }, false},
      {"Form4 Multiplexer Menu", form4Of, [](System& s) -> vb::CommandButton& { return s.Form4.Command13; },
       [](System& s) -> vb::Form& { return s.Form28; }, false},
      {"Form9 Multiplexer Menu", form9Of, [](System& s) -> vb::CommandButton& { return s.Form9.Command13; },
       [](System& s) -> vb::Form& { return s.Form28; }, false},
      {"Form4 View Temperature Window", form4Of, [](System& s) -> vb::CommandButton& { return s.Form4.Command15; },
       [](System& s) -> vb::Form& { return s.Form26; }, true},
      {"Form9 View Temperature Window", form9Of, [](System& s) -> vb::CommandButton& { return s.Form9.Command15; },
       [](System& s) -> vb::Form& { return s.Form26; }, true},
      {"Form4 Sch", form4Of, [](System& s) -> vb::CommandButton& { return s.Form4.Command16; },
       [](System& s) -> vb::Form& { return s.Form34; }, false},
      {"Form9 Sch", form9Of, [](System& s) -> vb::CommandButton& { return s.Form9.Command16; },
       [](System& s) -> vb::Form& { return s.Form34; }, false},
  };
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.name);
    Monitoring m(b.window);
    // The window must be hidden beforehand, or its being visible afterwards would say nothing
    // about the button.
    ASSERT_FALSE(b.shown(m.sys).visible());
    m.h.press(b.button(m.sys));
    EXPECT_TRUE(b.shown(m.sys).visible());
    EXPECT_EQ(m.sys.Globals.TemperatureWindowOpen, b.temperatureOpen);
    // None of these buttons may mark the engine window as shown.
    EXPECT_FALSE(m.sys.Globals.EngineWindowShown);
    EXPECT_TRUE(b.window(m.sys).visible());
  }
}

// The engine-window button is hidden: a press does nothing, and only code runs its Click.
TEST(MonitoringNavigation, EngineWindowButtonIsOutOfTheOperatorsReach) {
  Monitoring m;
  // press acts as the operator does, so a hidden button does not respond to it.
  m.h.press(m.sys.Form4.Command11);
  EXPECT_FALSE(m.sys.Form1.visible());
  EXPECT_FALSE(m.sys.Globals.EngineWindowShown);

  // Setting a command button's value to true from code runs its Click even while it is hidden,
  // which is the one way here to reach the engine window.
  m.h.act([&] { m.sys.Form4.Command11.setValue(true); });
  EXPECT_TRUE(m.sys.Form1.visible());
  EXPECT_TRUE(m.sys.Globals.EngineWindowShown);
  EXPECT_TRUE(m.sys.Form4.visible());
}

}  // namespace
}  // namespace vantrel
