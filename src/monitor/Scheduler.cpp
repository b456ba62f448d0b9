// The scheduler: while "AUTO TIMER START" is armed, ON and OFF phases of whole ticks a second
// alternate; the end of an ON phase pauses the monitoring and stops the scan, the end of an OFF
// phase restarts both.
#include <cmath>
#include <string>

#include "monitor/Form34.h"
#include "monitor/Form4.h"
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {
namespace {

// Marks the entry box of the running phase: Text3 during ON, Text5 during OFF.
constexpr vb::Color kPhaseGrey = vb::colors::Silver;

// Zero is refused as well as text, because the seconds derived from the entry later divide the
// milliseconds when the tick interval is worked out.
bool positiveMinutes(const vb::TextBox& t) { return vbrt::isNumeric(t.text()) && vbrt::val(t.text()) > 0; }

// The countdown: whole minutes left, and ":" with the seconds beyond them in two digits.
void showCountdown(Form34& f, double left) {
  // Subtracting 0.49 makes the rounding act as a floor for whole seconds: 119 left gives 1.983 -
  // 0.49 = 1.493, so 1 and :59, while 120 gives 1.51, so 2 and :00.
  const double minutes = vbrt::roundHalfEven(left / 60 - 0.49);
  f.Text1(0).setText(vbrt::formatDouble(minutes));
  const double seconds = vbrt::roundHalfEven(left - 60 * minutes);
  std::string text = ":" + std::string(seconds < 10 && seconds >= 0 ? "0" : "") + vbrt::formatDouble(seconds);
  if (text == ":60") text = ":00";
  f.Text1(1).setText(text);
}

}  // namespace

void Form34::Check2_Click() {
  Globals& g = sys.Globals;
  Label1.setCaption("Counter (min:sec):");
  Text1(0).setText("");
  Text1(1).setText("");
  Text3.setBackColor(vb::colors::WindowBackground);
  Text5.setBackColor(vb::colors::WindowBackground);

  if (Check2.value() == vb::CheckBox::Checked) {
    // An invalid entry unticks the box, which runs this handler again at once.
    const bool onValid = positiveMinutes(Text3);
    if (!onValid) {
      Text3.setBackColor(vb::colors::Yellow);
      sys.runtime().messageBox("QVT", "Time ON needs to be a positive number in minutes");
      // The nested run takes the off branch and clears the yellow; control then returns here and
      // the OFF entry is still checked, so one click can report both.
      Check2.setValue(vb::CheckBox::Unchecked);
    }
    const bool offValid = positiveMinutes(Text5);
    if (!offValid) {
      Text5.setBackColor(vb::colors::Yellow);
      sys.runtime().messageBox("QVT", "Time OFF needs to be a positive number in minutes");
      Check2.setValue(vb::CheckBox::Unchecked);
    }
    if (onValid && offValid) {
      Text3.setBackColor(vb::colors::WindowBackground);
      Text5.setBackColor(vb::colors::WindowBackground);
      Timeronindex = 0;
      Timeroffindex = 0;
      Check2.setCaption("AUTO TIMER is ACTIVE");
      g.OnTimeMs = vbrt::val(Text3.text()) * 1000 * 60;
      g.OffTimeMs = vbrt::val(Text5.text()) * 1000 * 60;
      // The entries stay locked while armed, since the timers work from the copies in Globals and
      // would not follow an edit.
      Text3.setLocked(true);
      Text5.setLocked(true);
      g.OnTimeSeconds = float(g.OnTimeMs / 1000);
      g.OffTimeSeconds = float(g.OffTimeMs / 1000);
      // Milliseconds over seconds comes out at 1000: 2 minutes give 120000 / 120.
      Timer1.setInterval(int32_t(vbrt::roundHalfEven(g.OnTimeMs / g.OnTimeSeconds)));
      Timer2.setInterval(int32_t(vbrt::roundHalfEven(g.OffTimeMs / g.OffTimeSeconds)));
      // Timer1 alone starts the cycle, with an ON phase; after that the two timers hand over to
      // each other.
      Timer1.setEnabled(true);
    }
  }
  if (Check2.value() != vb::CheckBox::Checked) {
    Check2.setCaption("AUTO TIMER is OFF");
    Text3.setLocked(false);
    Text5.setLocked(false);
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
  }
}

void Form34::Timer1_Timer() {
  Globals& g = sys.Globals;
  const double T = g.OnTimeSeconds;
  showCountdown(*this, T - Timeronindex);
  // The seconds need not be whole, so equality could be missed: 0.33 minutes give 19.8, and the
  // phase ends at index 20.
  if (Timeronindex >= T) {
    Timer1.setInterval(int32_t(vbrt::roundHalfEven(g.OnTimeMs / g.OnTimeSeconds)));
    // The timers are swapped before waiting events are let in, so whatever runs there already
    // finds the OFF timer in force.
    Timer1.setEnabled(false);
    Timer2.setEnabled(true);
    sys.runtime().doEvents();
    sys.Form4.CommandButton2_Click();
    sys.Form1.AnalogInScan1.setStop(true);
    Timeronindex = 0;
    if (Check4.value() == vb::CheckBox::Checked) sys.Form4.Command4_Click();
  }
  // This also runs after the reset above, so later ON phases start at 1: a one-minute entry counts
  // from 60 the first time and from 59 after that.
  ++Timeronindex;
  Label1.setCaption("ON Counter (min:sec):");
  Text3.setBackColor(kPhaseGrey);
  Text5.setBackColor(vb::colors::WindowBackground);
}

// Works as Timer1_Timer does, with its own index and seconds; its last tick hands back to Timer1,
// then restarts the monitoring before the scan.
void Form34::Timer2_Timer() {
  Globals& g = sys.Globals;
  const double T = g.OffTimeSeconds;
  showCountdown(*this, T - Timeroffindex);
  if (Timeroffindex >= T) {
    Timer2.setInterval(int32_t(vbrt::roundHalfEven(g.OffTimeMs / g.OffTimeSeconds)));
    Timer2.setEnabled(false);
    Timer1.setEnabled(true);
    sys.runtime().doEvents();
    sys.Form4.CommandButton1_Click();
    sys.Form1.AnalogInScan1.setStart(true);
    Timeroffindex = 0;
  }
  ++Timeroffindex;
  Label1.setCaption("OFF Counter (min:sec):");
  Text3.setBackColor(vb::colors::WindowBackground);
  Text5.setBackColor(kPhaseGrey);
}

}  // namespace vantrel
