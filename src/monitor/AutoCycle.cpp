// The auto cycle over the multiplexer's subjects: the window's modes, "Start Auto Cycle", the
// per-result step that decides when to move on, and "Skip Subject" on the summary.
#include <algorithm>
#include <string>

#include "monitor/Form28.h"
#include "monitor/Form30.h"
#include "platform/vbrt/NumberParse.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {
namespace {

constexpr float kMinTimeout = 30;  // seconds

bool ticked(const vb::CheckBox& c) { return c.value() == vb::CheckBox::Checked; }

void showAutoMode(Form28& f, bool autoMode) {
  for (int16_t i = 0; i < 16; ++i) {
    f.Option1(i).setVisible(!autoMode);
    f.Check1(i).setVisible(autoMode);
  }
  f.Command6.setVisible(!autoMode);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&f.Frame2, &f.Command2, &f.CommandButton1, &f.Command4})
    c->setVisible(autoMode);
}

// Which error codes count as valid signal for the quantity the cycle waits for.
bool validFor(const Form28& f, int32_t code) {
  if (code < 0 || code > 9) return false;
  const auto in = [code](std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  };
  if (f.Option3.value()) return in({0, 1, 3, 4, 5, 7});
  if (f.Option2.value()) return in({0, 1, 2, 3});
  if (f.Option4.value()) return in({0, 1, 4, 5});
  return false;
}

}  // namespace

void Form28::Command6_Click() {
  setCaption("Auto Cycle Multiplexer");
  showAutoMode(*this, true);
  Show();
}

void Form28::Command4_Click() {
  setCaption("Manual Multiplexer");
  showAutoMode(*this, false);
  sys.Globals.AutoCycleActive = false;
}

void Form28::Command2_Click() {
  for (int16_t i = 0; i < 16; ++i) sys.Form30.Label3(i).setCaption(Text1(i).text());
  sys.Form30.Show();
}

void Form28::CommandButton1_Click() {
  Globals& g = sys.Globals;
  if (!vbrt::isNumeric(Combo1.text())) Combo1.setText("10000");
  const double interval = vbrt::val(Combo1.text());
  if (interval >= 5 && interval <= 9999) {
    Combo1.setBackColor(vb::colors::WindowBackground);
    g.AutoCycleInterval = float(interval);
    g.AutoCycleActive = true;
    for (int16_t i = 15; i >= 0; --i)
      if (ticked(Check1(i))) g.CurrentSubject = int16_t(i + 1);
    // The subject is already the new one when the switch saves the outgoing state: the present
    // state goes into the new subject's row and comes back from it.
    Option1_Click(int16_t(g.CurrentSubject - 1));
  } else {
    sys.runtime().messageBox("QVT", "Time Interval Constraint Invalid");
    Combo1.setText("5");
    Combo1.setBackColor(vb::colors::Yellow);
  }
  Show();
}

void Form30::Command2_Click() {
  sys.Globals.AdvanceSubject = true;
  float beatTime = 10;
  int32_t code = 0;
  sys.Form1.AutoMux(beatTime, code);
}

void Form1::AutoMux(float& BeatTime, int32_t& ErrorCodeValue) {
  Globals& g = sys.Globals;
  Form28& mux = sys.Form28;
  Form30& summary = sys.Form30;
  const float timeout = std::max(3 * g.AutoCycleInterval, kMinTimeout);

  for (int16_t i = 0; i < 16; ++i) {
    if (ticked(mux.Check1(i))) {
      g.AutoCycleSubjects[size_t(i)] = i + 1;
      summary.Text10(i).setForeColor(vb::colors::ButtonText);
      if (i < 8) summary.Text4(i).setForeColor(vb::colors::ButtonText);
    } else {
      g.AutoCycleSubjects[size_t(i)] = 0;
    }
  }

  if (validFor(mux, ErrorCodeValue) && !g.AdvanceSubject) {
    g.ValidTimeAccumulated += BeatTime;
    if (g.ValidTimeAccumulated >= g.AutoCycleInterval) g.AdvanceSubject = true;
  }
  if (ticked(summary.Check1)) {
    g.TimeoutAccumulated += BeatTime;
    if (g.TimeoutAccumulated > timeout) {
      g.AdvanceSubject = true;
      g.TimeoutAccumulated = 0;
    }
  }

  if (g.AdvanceSubject) {
    int16_t next = 0;
    for (int16_t n = int16_t(g.CurrentSubject + 1); n <= 16 && next == 0; ++n)
      if (n >= 1 && ticked(mux.Check1(int16_t(n - 1)))) next = n;
    for (int16_t n = 1; n <= 16 && next == 0; ++n)
      if (ticked(mux.Check1(int16_t(n - 1)))) next = n;
    if (next != 0) mux.Option1_Click(int16_t(next - 1));
    g.AdvanceSubject = false;
    g.ValidTimeAccumulated = 0;
    g.TimeoutAccumulated = 0;
  }
}

}  // namespace vantrel
