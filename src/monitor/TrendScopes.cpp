// The trend scopes of the monitoring window: their redraw from the trend history once per
// block, the cursor readout of the entry under the first cursor, and "Clear Charts".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "monitor/Form30.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "monitor/MonitoringNavigation.h"
#include "monitor/ReadoutTexts.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr int32_t kPoints = int32_t(kTrendHistorySize);
constexpr float kFlagReleased = 1.0f;

struct CursorBanner {
  const char* text;
  // Greyed boxes, in the order Text2, Text16, Text3, Text4, Text5.
  bool pd, bd, hr, spo2, br;
};

// By error code 0 to 9; the grey boxes are the values the code makes invalid.
constexpr std::array<CursorBanner, 10> kBanners = {{
    {"", false, false, false, false, false},
    {"1-Unstable Pulse", false, false, false, false, false},
    {"2-Lost Pulse", true, true, true, false, true},
    {"3-Lost Breath Rate", false, true, false, false, true},
    {"4-Lost SpO2", false, false, false, true, false},
    {"5-Unstable Pulse & Lost SpO2", false, false, false, true, false},
    {"6-Lost Signal", true, true, true, true, true},
    {"7-Lost Breath Rate & Lost SpO2", false, true, false, true, true},
    {"8-Breathing Artifact", true, true, true, true, true},
    {"9-Signal Optimization", true, true, true, true, true},
}};

vb::Color boxColor(bool grey) { return grey ? vb::colors::LightGrey : vb::colors::WindowText; }

}  // namespace

void Form4::LoadData() {
  const TrendHistory& h = sys.Globals.TrendHistory;
  core::Runtime& rt = sys.runtime();
  // A flagged point is drawn at the scope's top while error-coded data is shown, at 1 otherwise.
  auto flag = [this](bool raised, const instruments::CScope& scope) -> float {
    if (!raised) return 0.0f;
    return Check11.value() == vb::CheckBox::Checked ? float(scope.yMax()) : kFlagReleased;
  };

  for (int32_t i = 0; i < kPoints; ++i) {
    const size_t k = size_t(i);
    spo2Traces_(0, i) = h.HistSpO2[k];
    spo2Traces_(1, i) = h.HistMarker[k];
    // A marked point keeps its flag at 0 so the file mark stands out above it.
    const bool spo2Flag = h.HistSpO2Bad[k] > 0;
    float spo2Level = flag(spo2Flag, CScope3);
    if (spo2Flag && Check11.value() == vb::CheckBox::Checked && h.HistMarker[k] != 0) spo2Level = 0.0f;
    spo2Traces_(2, i) = spo2Level;
    rt.doEvents();

    heartRateTraces_(0, i) = h.HistHeartRate[k];
    heartRateTraces_(1, i) = flag(h.HistHRBad[k] > 0, CScope2);
    rt.doEvents();

    breathRateTraces_(0, i) = h.HistBreathRate[k];
    breathRateTraces_(1, i) = flag(h.HistBRBad[k] > 0, CScope4);
    rt.doEvents();

    distentionTraces_(0, i) = h.HistPulseDist[k];
    distentionTraces_(1, i) = h.HistBreathDist[k];
    distentionTraces_(2, i) = flag(h.HistPDBad[k] > 0 || h.HistBDBad[k] > 0, CScope1);
    rt.doEvents();

    motionTraces_(0, i) = h.HistMotion[k];
  }

  CScope1.assignData(sys.Globals.ActivityMode ? motionTraces_ : distentionTraces_);
  CScope2.assignData(heartRateTraces_);
  CScope3.assignData(spo2Traces_);
  CScope4.assignData(breathRateTraces_);
  if (sys.Form1.filespike == 1000) sys.Form1.filespike = 0;
}

void Form4::User1_RunBlock() {
  float p = 0;
  if (const auto* cursors = std::get_if<std::vector<float>>(&User1.input()); cursors && !cursors->empty())
    p = (*cursors)[0];
  else if (const auto* wide = std::get_if<std::vector<double>>(&User1.input()); wide && !wide->empty())
    p = float((*wide)[0]);
  else
    return;
  if (std::isnan(p)) return;
  // Single precision, as the position arrives: 0.05 lands on exactly 0.5 and so on entry 0.
  float scaled = p * 1000.0f;
  scaled = scaled / 100.0f;
  // A position past either end reads the end entry rather than outside the history.
  const double index = std::clamp(vbrt::roundHalfEven(double(scaled)), 0.0, double(kPoints - 1));
  const size_t k = size_t(index);

  const Globals& g = sys.Globals;
  const TrendHistory& h = g.TrendHistory;
  Text1.setText(h.HistTime[k]);
  Text2.setText(readout::distention(h.HistPulseDist[k]));
  Text16.setText(g.BreathDistentionEnabled ? readout::distention(h.HistBreathDist[k]) : "na");
  Text3.setText(readout::heartRate(h.HistHeartRate[k]));
  Text4.setText(readout::spo2(h.HistSpO2[k]));
  Text5.setText(readout::breathRate(h.HistBreathRate[k]));

  const int32_t code = h.HistErrorCode[k];
  if (code >= 0 && code <= 9) {
    // Code 0 greys nothing: a valid entry must not keep the grey of the one read before it.
    const CursorBanner& b = kBanners[size_t(code)];
    if (code > 0) {
      Text19.setText(b.text);
      Text19.setVisible(true);
    } else {
      Text19.setVisible(false);
    }
    Text2.setForeColor(boxColor(b.pd));
    Text16.setForeColor(boxColor(b.bd));
    Text3.setForeColor(boxColor(b.hr));
    Text4.setForeColor(boxColor(b.spo2));
    Text5.setForeColor(boxColor(b.br));
  } else {
    Text19.setVisible(false);
  }
  sys.Globals.CursorBannerCountdown = 4;
}

void Form4::Command8_Click() {
  keepTemperatureWindowInFront(sys);
  Globals& g = sys.Globals;
  g.TrendHistory.clearCharts();
  for (vb::TextBox* t : {&Text1, &Text2, &Text16, &Text3, &Text4, &Text5}) {
    t->setForeColor(vb::colors::WindowText);
    t->setText("-");
  }
  vantrel::Form9& basic = sys.Form9;
  const std::array<vb::TextBox*, 10> readouts = {&Text6,       &Text15,      &Text7,      &Text8,      &Text9,
                                                 &basic.Text6, &basic.Text2, &basic.Text7, &basic.Text8, &basic.Text9};
  for (vb::TextBox* t : readouts) t->setForeColor(vb::colors::LightGrey);
  const int16_t row = int16_t(g.CurrentSubject - 1);
  if (row >= 0 && row < 16) {
    vantrel::Form30& s = sys.Form30;
    for (vb::TextBox* t : {&s.Text6(row), &s.Text15(row), &s.Text7(row), &s.Text8(row), &s.Text9(row)})
      t->setForeColor(vb::colors::LightGrey);
  }
  for (vb::TextBox* t : readouts) t->setText("0");
}

}  // namespace vantrel
