// The temperature window's buttons, and the probe offsets entered there or in the auto-cycle
// summary. The offsets are degrees C for probes 1 to 8 and live for the run.
#include <cmath>
#include <string>

#include "monitor/Form26.h"
#include "monitor/Form30.h"
#include "monitor/Form7.h"
#include "platform/vbrt/NumberParse.h"
#include "state/System.h"

namespace vantrel {
namespace {

constexpr const char* kOffsetRange = "Please enter an Offset Value between -10 and 10 deg C";
constexpr int32_t kOptionsOpenHeight = 6420, kOptionsClosedHeight = 2535, kNarrowWidth = 1980;

void showOffsetEntry(Form30& f, bool entering) {
  f.Command4.setVisible(!entering);
  f.Command3.setVisible(entering);
  for (int16_t k = 0; k < 8; ++k) f.Text1(k).setVisible(entering);
  f.Label1(14).setVisible(entering);
  f.Label1(15).setVisible(entering);
}

}  // namespace

void Form26::Command4_Click() {
  setSize(width(), kOptionsOpenHeight);
  Command4.setVisible(false);
  Command1.setVisible(true);
}

void Form26::Command1_Click() {
  setSize(width(), kOptionsClosedHeight);
  Command4.setVisible(true);
  Command1.setVisible(false);
}

void Form26::Command3_Click() {
  Hide();
  sys.Globals.TemperatureWindowOpen = false;
}

void Form26::Command2_Click() { sys.Form7.Show(); }

// The alarm window owns the unit: selecting its button runs the conversion, which selects the
// matching button here again (no change then, so no second round).
void Form26::Option1_Click() { sys.Form7.Option1.setValue(true); }
void Form26::Option2_Click() { sys.Form7.Option2.setValue(true); }

void Form26::Command6_Click() { setSize(kNarrowWidth, height()); }

void Form26::Command5_Click() {
  if (!vbrt::isNumeric(Text1.text())) Text1.setText("100");
  const double offset = vbrt::val(Text1.text());
  if (std::abs(offset) > 10) {
    sys.runtime().messageBox("QVT", kOffsetRange);
    return;
  }
  const int16_t subject = sys.Globals.CurrentSubject;
  if (subject >= 1 && subject <= 8) sys.Globals.TemperatureOffsets[subject - 1] = static_cast<float>(offset);
}

void Form30::Command4_Click() { showOffsetEntry(*this, true); }

void Form30::Command3_Click() {
  // All or nothing: a field that holds no number is refused before any offset changes, and
  // the fields stay open for the correction.
  for (int16_t k = 0; k < 8; ++k) {
    if (!vbrt::isNumeric(Text1(k).text())) {
      sys.runtime().messageBox("QVT", kOffsetRange);
      return;
    }
  }
  for (int16_t k = 0; k < 8; ++k) sys.Globals.TemperatureOffsets[k] = static_cast<float>(vbrt::val(Text1(k).text()));
  showOffsetEntry(*this, false);
}

}  // namespace vantrel
