/*
 * Turns a table row into a simulated subject, walks the program's own windows until that subject
 * is monitored, and samples the result block by block. The row becomes scenario text, which the
 * Harness loads as its boards. runRow then presses through the set-up and steps the virtual clock,
 * handing each reading to the caller. The Harness passed to runRow must have been made from the
 * same row's scenarioBoards, since the row given here only chooses the buttons and the length of
 * the run. Derived rows are copies of base rows picked by position.
 */
#include "support/Scenarios.h"

#include <cstdio>
#include <stdexcept>

#include "monitor/Form4.h"
#include "platform/daq/sim/Scenario.h"
#include "setup/Form18.h"
#include "setup/Form21.h"
#include "shell/Form1.h"
#include "support/SetupRoad.h"

namespace vantrel::test {
namespace {

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", double(v));
  return buf;
}

// The "YES" of whichever weight question shows.
bool confirmWeight(Harness& h) {
  Form21& f = h.sys.Form21;
  if (!f.visible()) return false;
  for (vb::Control* c : f.controls()) {
    auto* yes = dynamic_cast<vb::CommandButton*>(c);
    // The form can hold several such buttons, so the one whose container is visible decides. The
    // caption is compared by its first three letters only, so longer captions beginning with YES
    // match too.
    if (!yes || yes->caption().rfind("YES", 0) != 0 || !yes->container() || !yes->container()->visible()) continue;
    h.press(*yes);
    return true;
  }
  return false;
}

}  // namespace

// Optional members are written only when the row departs from the default, so the simulator's own
// values stay in force otherwise. The row's extra and board texts are pasted in unescaped: they
// must be valid JSON members without a leading comma.
std::string scenarioJson(const ScenarioRow& row) {
  const Truth& t = row.truth;
  std::string subject = R"({"subject": 1, "kind": ")" + row.kind + R"(", "sensor": ")" + row.sensor +
                        R"(", "state": ")" + (row.awake ? "awake" : "anesthetized") + R"(", "heartRate": )" +
                        number(t.heartRate) + R"(, "spo2": )" + number(t.spo2) + R"(, "breathRate": )" +
                        number(t.breathRate) + R"(, "temperature": )" + number(t.temperature);
  // The truth is what the sensor sees, so the artery's own swing is found by dividing the
  // perfusion out. The low perfusion row has 50 at 0.4 and writes 125, which the perfusion brings
  // back to 50. Perfusion must therefore be above 0.
  if (t.pulseDistention > 0) subject += R"(, "pulseDistention": )" + number(t.pulseDistention / row.perfusion);
  if (row.perfusion != 1) subject += R"(, "perfusion": )" + number(row.perfusion);
  if (t.breathDistention > 0) subject += R"(, "breathDistention": )" + number(t.breathDistention);
  if (row.strongRhythm || row.rhythm != 1) {
    // The multiples need the kind's typical figures, so the name has to be known here; an unknown
    // one throws with the row's name in the message.
    const auto kind = daq::sim::subjectKindNamed(row.kind);
    if (!kind) throw std::logic_error(row.name + ": no subject kind \"" + row.kind + "\"");
    const daq::sim::SubjectParams own = daq::sim::typicalSubject(*kind, row.awake, daq::sim::SensorFamily::SmallCollar);
    // The strong rhythm wins over the multiplier: with strongRhythm set, row.rhythm has no effect
    // on either figure.
    const double arrhythmia = row.strongRhythm ? kStrongArrhythmia : own.sinusArrhythmia * row.rhythm;
    const double jitter = row.strongRhythm ? kStrongJitter : own.beatJitter * row.rhythm;
    subject += R"(, "sinusArrhythmia": )" + number(float(arrhythmia)) + R"(, "beatJitter": )" + number(float(jitter));
  }
  // An onset of 0 counts as an apnea; only a negative one means none. A row using this must not
  // bring its own "events" in extra, or the object would hold that key twice.
  if (row.apneaFrom >= 0)
    subject += R"(, "events": [{"type": "apnea", "at": )" + number(float(row.apneaFrom)) + "}]";
  if (!row.extra.empty()) subject += ", " + row.extra;
  subject += "}";
  const std::string oximeter = row.board.empty() ? "" : ", " + row.board;
  const std::string seed = row.seed == 0 ? "" : R"("seed": )" + std::to_string(row.seed) + ", ";
  return "{" + seed + R"("boards": [{"number": 0, "kind": "oximeter")" + oximeter + R"(}, {"number": 1, "kind": "analogOut"},
             {"number": 2, "kind": "multiplexer"}], "subjects": [)" +
         subject + "]}";
}

HarnessOptions scenarioBoards(const ScenarioRow& row) {
  HarnessOptions o;
  // The text is made now, so an unknown kind in a rhythm row throws here, while the scenario is
  // parsed only when the Harness is constructed.
  o.simulated = [json = scenarioJson(row), name = row.name] { return daq::sim::scenarioFromText(json, name + ".json"); };
  return o;
}

void monitorSubject(Harness& h, const ScenarioRow& row) {
  toSensorChoice(h, row.awake, row.subjectClass);
  h.press(button(h.sys.Form18, row.sensorButton));
  // The number of weight questions varies, so this answers up to three and stops early once the
  // monitoring window shows or no YES is found. The check below turns a road that got stuck into
  // an error.
  for (int question = 0; question < 3 && !h.sys.Form4.visible(); ++question)
    if (!confirmWeight(h)) break;
  if (!h.sys.Form4.visible()) throw std::logic_error(row.name + ": the set-up did not reach the monitoring window");
  h.press(h.sys.Form4.CommandButton1);  // Start/Reset, which starts the scan through the wiring
}

// Values, validity flags and the error code come from Form1's fields, the grey flags from the text
// colours in Form4. The two can be compared, as a number may be marked valid yet shown grey.
// `seconds` is only passed along.
Readings read(const Harness& h, double seconds) {
  const vantrel::Form1& e = h.sys.Form1;
  Readings r;
  r.seconds = seconds;
  r.spo2 = e.AveragedSpO2;
  r.heartRate = e.averagePulse;
  r.breathRate = e.BreathRate;
  r.pulseDistention = e.pulse_amp;
  r.breathDistention = e.WOB;
  r.temperature = e.Temperaturecalc;
  r.spo2Valid = e.firstcalcSpO2;
  r.heartRateValid = e.firstcalcHR;
  r.breathRateValid = e.firstcalcRR;
  r.pulseDistentionValid = e.firstcalcPD;
  r.breathDistentionValid = e.firstcalcBD;
  r.errorCode = e.bad_pulse;
  const vantrel::Form4& f = h.sys.Form4;
  const auto grey = [](const vb::TextBox& t) { return t.foreColor() == vb::colors::LightGrey; };
  r.pulseDistentionGrey = grey(f.Text6);
  r.breathDistentionGrey = grey(f.Text15);
  r.heartRateGrey = grey(f.Text7);
  r.spo2Grey = grey(f.Text8);
  r.breathRateGrey = grey(f.Text9);
  return r;
}

void runRow(Harness& h, const ScenarioRow& row, const std::function<void(const Readings&)>& each) {
  constexpr double kBlock = 217.0 / 300.0;
  monitorSubject(h, row);
  // A reading is taken only for whole steps that fit: 90 s at about 0.723 s each gives 124
  // readings, the last near 89.7 s. The clock starts after monitorSubject has pressed Start/Reset.
  for (double t = kBlock; t <= row.seconds; t += kBlock) {
    h.advance(kBlock);
    // A program that ended during the step gives no reading for it.
    if (h.ended()) break;
    each(read(h, t));
  }
}

namespace {

// The first rows of the table, from which the rhythm and apnea rows are made.
const std::vector<ScenarioRow>& baseRows() {
  // Breath distention is only measured on anesthetized limb sensors; 0 leaves the simulator's own.
  static const std::vector<ScenarioRow> rows = {
      {"mouse small collar", "adult-mouse", "small-collar", false, 2, 11, {95, 560, 100, 120, 0, 37}, "", 90},
      {"mouse small collar awake", "adult-mouse", "small-collar", true, 2, 11, {97, 650, 160, 120, 0, 37.5}, "", 90},
      {"mouse throat low SpO2", "adult-mouse", "small-throat", false, 2, 12, {85, 480, 80, 110, 0, 36.5}, "", 90},
      {"mouse thigh", "adult-mouse", "thigh", false, 2, 13, {94, 520, 90, 15, 0, 37}, "", 90},
      {"mouse paw", "adult-mouse", "paw", false, 2, 7, {93, 540, 110, 18, 0, 37}, "", 90},
      {"neonatal mouse collar", "neonatal-mouse", "small-collar", false, 1, 1, {96, 420, 70, 60, 0, 35}, "", 90},
      {"medium rat collar", "medium-rat", "rat-collar", false, 4, 18, {96, 320, 60, 180, 0, 37}, "", 90},
      {"medium rat collar awake", "medium-rat", "rat-collar", true, 4, 18, {98, 380, 90, 170, 0, 38}, "", 90},
      {"large rat foot", "large-rat", "foot", false, 5, 24, {95, 300, 55, 20, 0, 37}, "", 90},
      {"large rat collar 80 %", "large-rat", "rat-collar", false, 5, 22, {80, 280, 45, 200, 0, 36}, "", 90},
      // The ends of the ranges: breath rates 40 and 250, each species' slow and fast hearts,
      // SpO2 75 and 99, low perfusion, and breath distention configured on limb sensors.
      {"large rat collar breath 40", "large-rat", "rat-collar", false, 5, 22, {95, 300, 40, 200, 0, 37}, "", 90},
      {"mouse collar awake breath 250", "adult-mouse", "small-collar", true, 2, 11, {96, 700, 250, 120, 0, 37.5}, "", 90},
      {"mouse collar slow heart", "adult-mouse", "small-collar", false, 2, 11, {95, 350, 90, 120, 0, 37}, "", 90},
      {"mouse collar fast heart", "adult-mouse", "small-collar", false, 2, 11, {95, 750, 120, 120, 0, 37}, "", 90},
      {"medium rat collar slow heart", "medium-rat", "rat-collar", false, 4, 18, {95, 220, 50, 180, 0, 37}, "", 90},
      {"medium rat collar fast heart", "medium-rat", "rat-collar", false, 4, 18, {95, 480, 80, 180, 0, 37}, "", 90},
      {"mouse collar SpO2 75", "adult-mouse", "small-collar", false, 2, 11, {75, 520, 100, 120, 0, 37}, "", 90},
      {"medium rat collar SpO2 99", "medium-rat", "rat-collar", false, 4, 18, {99, 340, 60, 180, 0, 37}, "", 90},
      // A collar distention of 40 um or less is a lost signal (code 6) by design; 50 stays above.
      {"mouse collar low perfusion", "adult-mouse", "small-collar", false, 2, 11, {95, 540, 100, 50, 0, 37}, "", 90, 0.4f},
      {"mouse thigh breath distention", "adult-mouse", "thigh", false, 2, 13, {95, 540, 100, 15, 8, 37}, "", 90},
      {"large rat foot breath distention", "large-rat", "foot", false, 5, 24, {95, 300, 55, 20, 12, 37}, "", 90},
      {"neonatal rat collar", "neonatal-rat", "small-collar", false, 3, 15, {96, 380, 80, 140, 0, 36}, "", 90},
  };
  // Other rows refer to these by position (0, 1, 5, 6, 7 and 9), so a new row belongs at the end,
  // or those numbers must move with it.
  return rows;
}

// Base row `base` again, with the kind's own rhythm times `times` (0: the strong rhythm).
ScenarioRow rhythmRow(const std::string& name, size_t base, double times) {
  ScenarioRow row = baseRows().at(base);
  row.name = name;
  // With times 0 the multiplier stays at 1 and the flag alone selects the strong rhythm.
  row.rhythm = times > 0 ? times : 1;
  row.strongRhythm = times == 0;
  return row;
}

// The run length is given anew because the base rows' 90 s would leave only 50 s after an onset at
// 40; 100 s leaves 60.
ScenarioRow apneaRow(const std::string& name, size_t base, double from, double seconds) {
  ScenarioRow row = baseRows().at(base);
  row.name = name;
  row.apneaFrom = from;
  row.seconds = seconds;
  return row;
}

}  // namespace

// Built once, on first use, and shared by reference afterwards. The 22 base rows come first and
// keep their positions; the 12 derived ones follow.
const std::vector<ScenarioRow>& scenarioTable() {
  static const std::vector<ScenarioRow> rows = [] {
    std::vector<ScenarioRow> all = baseRows();
    all.insert(all.end(), {
        // Beat rhythm beyond each kind's own: twice its sinus arrhythmia and jitter, then the strong
        // 10 % and 3 %, where a rate reading is either within 3 % or greyed out.
        rhythmRow("mouse small collar rhythm x2", 0, 2),
        rhythmRow("mouse small collar awake rhythm x2", 1, 2),
        rhythmRow("neonatal mouse collar rhythm x2", 5, 2),
        rhythmRow("medium rat collar rhythm x2", 6, 2),
        rhythmRow("medium rat collar awake rhythm x2", 7, 2),
        rhythmRow("large rat collar rhythm x2", 9, 2),
        rhythmRow("mouse small collar strong rhythm", 0, 0),
        rhythmRow("mouse small collar awake strong rhythm", 1, 0),
        rhythmRow("medium rat collar strong rhythm", 6, 0),
        rhythmRow("large rat collar strong rhythm", 9, 0),
        // An apnea from 40 s at the kind's own rhythm: the breath rate must go.
        apneaRow("mouse small collar apnea", 0, 40, 100),
        apneaRow("medium rat collar apnea", 6, 40, 100),
    });
    return all;
  }();
  return rows;
}

}  // namespace vantrel::test
