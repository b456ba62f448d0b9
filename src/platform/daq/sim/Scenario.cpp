/*
 * Turns a JSON scenario text, or nothing at all, into a ready SimulatedSetup of boards and
 * subjects. The text is parsed, checked for repeated keys, then read through a Reader into
 * BoardSpec and SubjectSpec values, and build() makes the live objects from them. Subject settings
 * stay optional until then, so the built-in set, the scenario's defaults and a subject's own entry
 * can be laid over one another. A wrong setting ends the load with a ScenarioError that carries
 * file, line and setting path, so no half-read setup is returned. The setup without a scenario
 * passes through the same build().
 */
#include "platform/daq/sim/Scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/daq/sim/JsonLines.h"

namespace daq::sim {

namespace {

using nlohmann::json;

// One row of a name table. Reader::choice matches the scenario's text against `name` exactly, case
// included, and lists the names in table order when none fits.
template <class T>
struct Named {
  std::string_view name;
  T value;
};

// The array sizes in these tables must match their rows. A size that is too large still compiles
// and leaves zeroed rows with an empty name at the end.
constexpr std::array<Named<SubjectKind>, 5> kKinds{{{"neonatal-mouse", SubjectKind::NeonatalMouse},
                                                    {"adult-mouse", SubjectKind::AdultMouse},
                                                    {"neonatal-rat", SubjectKind::NeonatalRat},
                                                    {"medium-rat", SubjectKind::MediumRat},
                                                    {"large-rat", SubjectKind::LargeRat}}};
// The value is the subject's `awake` flag, so "state": "awake" is stored as true.
constexpr std::array<Named<bool>, 2> kStates{{{"anesthetized", false}, {"awake", true}}};
// Two names may share a value: "mri-thigh" and "thigh" both give Thigh, and nothing after the
// reading can tell them apart.
constexpr std::array<Named<SensorFamily>, 9> kSensors{{{"small-collar", SensorFamily::SmallCollar},
                                                       {"small-throat", SensorFamily::SmallThroat},
                                                       {"rat-collar", SensorFamily::RatCollar},
                                                       {"rat-throat", SensorFamily::RatThroat},
                                                       {"thigh", SensorFamily::Thigh},
                                                       {"paw", SensorFamily::Paw},
                                                       {"foot", SensorFamily::Foot},
                                                       {"mri-thigh", SensorFamily::Thigh},
                                                       {"mri-foot", SensorFamily::Foot}}};
// build() uses these enumerators as indexes into its three-element `highest` array, so a new kind
// needs a larger array there as well as a row below and a case in the switch.
enum class BoardKind { Oximeter, AnalogOut, Multiplexer };
constexpr std::array<Named<BoardKind>, 3> kBoardKinds{
    {{"oximeter", BoardKind::Oximeter}, {"analogOut", BoardKind::AnalogOut}, {"multiplexer", BoardKind::Multiplexer}}};
using EventType = SubjectEvent::Type;
// A new row also needs a case in readEvent, which decides the settings that apply to the type and
// whether one of them is mandatory.
constexpr std::array<Named<EventType>, 12> kEventTypes{{{"motion", EventType::Motion},
                                                        {"slip", EventType::Slip},
                                                        {"apnea", EventType::Apnea},
                                                        {"desaturation", EventType::Desaturation},
                                                        {"rateChange", EventType::RateChange},
                                                        {"remove", EventType::Remove},
                                                        {"distention", EventType::Distention},
                                                        {"perfusion", EventType::Perfusion},
                                                        {"ectopic", EventType::Ectopic},
                                                        {"missedBeat", EventType::MissedBeat},
                                                        {"pulseShape", EventType::PulseShape},
                                                        {"heartRhythm", EventType::HeartRhythm}}};
// The value goes to OximeterConfig::zeroPhaseCoupling; a board that does not say gets false, the
// same as "minimum-phase".
constexpr std::array<Named<bool>, 2> kCouplings{{{"minimum-phase", false}, {"zero-phase", true}}};

// A subject's numeric settings: scenario name, range, member of SubjectParams.
struct ValueSetting {
  std::string_view name;
  double lo, hi;
  double SubjectParams::*member;
};
// Beyond a third of the interval the swing is no longer a sinus rhythm; beyond a tenth the jitter
// is no longer a beat-to-beat spread.
constexpr double kMostArrhythmia = 0.3, kMostJitter = 0.1;
// The position in this table is the index into SubjectSpec::values, and the names are also the
// keys readSubject accepts. A new numeric setting therefore needs one row and the array size
// raised. The limits are inclusive.
constexpr std::array<ValueSetting, 19> kValues{{
    {"heartRate", 20, 1500, &SubjectParams::heartRate},
    {"spo2", 0, 100, &SubjectParams::spo2},
    {"breathRate", 1, 600, &SubjectParams::breathRate},
    {"pulseDistention", 0, 1600, &SubjectParams::pulseDistention},
    {"breathDistention", 0, 1600, &SubjectParams::breathDistention},
    {"temperature", 0, 60, &SubjectParams::temperature},
    {"perfusion", 0, 10, &SubjectParams::perfusion},
    {"variability", 0, 0.2, &SubjectParams::variability},
    {"lightRed", 0, 100, &SubjectParams::lightRed},
    {"lightIr", 0, 100, &SubjectParams::lightIr},
    {"venousDrop", 0, 100, &SubjectParams::venousDrop},
    {"upstroke", 0.05, 0.6, &SubjectParams::upstroke},
    {"lightDrift", 0, 0.5, &SubjectParams::lightDrift},
    {"motionBouts", 0, 60, &SubjectParams::motionBouts},
    {"motionStrength", 0, 3, &SubjectParams::motionStrength},
    {"leakage", 0, 1, &SubjectParams::leakage},
    {"ambient", 0, 5, &SubjectParams::ambient},
    {"sinusArrhythmia", 0, kMostArrhythmia, &SubjectParams::sinusArrhythmia},
    {"beatJitter", 0, kMostJitter, &SubjectParams::beatJitter},
}};

// The place of a value in the document, held twice: `pointer` is a JSON pointer that JsonLines
// turns into a line number, `path` is the form shown to the user. Both are empty for the root.
struct Where {
  std::string pointer;
  std::string path;
  // At the root the key stands alone, without a leading dot: "boards" there, but
  // "subjects[2].spo2" further down. The key is escaped for the pointer only, so one that contains
  // a slash does not look like two levels.
  Where member(std::string_view key) const {
    return {pointer + "/" + JsonLines::escapeKey(key), path.empty() ? std::string(key) : path + "." + std::string(key)};
  }
  Where element(size_t i) const { return {pointer + "/" + std::to_string(i), path + "[" + std::to_string(i) + "]"}; }
};

// Streams the limits instead of using std::to_string, which would show 0.05 as 0.050000.
std::string describe(std::string_view what, double lo, double hi) {
  std::ostringstream s;
  s << "must be " << what << " from " << lo << " to " << hi;
  return s.str();
}

// Checked access to the parsed JSON. The typed getters return nullopt for an absent key and fail
// for a present one of the wrong type or range, so callers can tell "not given" from "wrong". A
// null counts as present and is refused.
class Reader {
 public:
  // Keeps references, so the file name and the JsonLines must outlive the Reader; scenarioFromText
  // declares both before it.
  Reader(const std::string& file, const JsonLines& lines) : file_(file), lines_(lines) {}

  // Does not return, which is why callers may dereference an optional after required() and why
  // choice() and readReplay() can end with this call. A message reads like "s.json:12:
  // subjects[2].spo2: must be a number from 0 to 100".
  [[noreturn]] void fail(const Where& w, const std::string& what) const {
    throw ScenarioError(file_ + ":" + std::to_string(lines_.lineOf(w.pointer)) + ": " +
                        (w.path.empty() ? "" : w.path + ": ") + what);
  }

  // Takes a braced list; the vector overload serves readSubject, which puts its list together at
  // run time.
  void object(const json& j, const Where& w, std::initializer_list<std::string_view> allowed) const {
    object(j, w, std::vector<std::string_view>(allowed));
  }
  void object(const json& j, const Where& w, const std::vector<std::string_view>& allowed) const {
    if (!j.is_object()) fail(w, "must be an object");
    // A key outside the list is an error, so a misspelt setting stops the load instead of silently
    // leaving a default in force.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
        fail(w.member(it.key()), "unknown setting");
  }
  void array(const json& j, const Where& w) const {
    if (!j.is_array()) fail(w, "must be a list");
  }

  std::optional<double> number(const json& obj, const Where& w, std::string_view key, double lo, double hi) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    // The type is tested first because get<double>() throws the library's own type error on a text
    // or a list, and that would carry no file or line.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi)
      fail(w.member(key), describe("a number", lo, hi));
    return it->get<double>();
  }
  std::optional<int64_t> integer(const json& obj, const Where& w, std::string_view key, int64_t lo, int64_t hi) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    // A literal with a fraction part is not an integer to the parser, so 5.0 is refused where 5 is
    // accepted.
    if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi)
      fail(w.member(key), describe("a whole number", double(lo), double(hi)));
    return it->get<int64_t>();
  }
  std::optional<bool> flag(const json& obj, const Where& w, std::string_view key) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (!it->is_boolean()) fail(w.member(key), "must be true or false");
    return it->get<bool>();
  }
  std::optional<std::string> text(const json& obj, const Where& w, std::string_view key) const {
    const auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (!it->is_string()) fail(w.member(key), "must be a text");
    return it->get<std::string>();
  }
  template <class T, size_t N>
  std::optional<T> choice(const json& obj, const Where& w, std::string_view key, const std::array<Named<T>, N>& names) const {
    const auto t = text(obj, w, key);
    if (!t) return std::nullopt;
    for (const auto& n : names)
      if (n.name == *t) return n.value;
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
    fail(w.member(key), "\"" + *t + "\" is not one of " + list);
  }
  // Reported at the enclosing object, since a key that is not there has no line of its own.
  void required(const json& obj, const Where& w, std::string_view key) const {
    if (!obj.contains(key)) fail(w, "\"" + std::string(key) + "\" is missing");
  }

 private:
  const std::string& file_;
  const JsonLines& lines_;
};

// What a scenario says about a subject; unset items come from the defaults or the kind.
struct SubjectSpec {
  std::optional<SubjectKind> kind;
  std::optional<bool> awake;
  std::optional<SensorFamily> sensor;
  // Same order as kValues: values[i] is the setting described by kValues[i].
  std::array<std::optional<double>, kValues.size()> values;
  // An empty list differs from none. "events": [] counts as set and replaces inherited events,
  // while leaving the key out keeps them.
  std::optional<std::vector<SubjectEvent>> events;
  std::optional<std::shared_ptr<const ReplayTrace>> replay;

  // Lays this spec over `base`: what is set here stays and the gaps are filled from `base`. An
  // event list is taken whole from one side or the other; the two are not joined.
  void over(const SubjectSpec& base) {
    if (!replay) replay = base.replay;
    if (!kind) kind = base.kind;
    if (!awake) awake = base.awake;
    if (!sensor) sensor = base.sensor;
    for (size_t i = 0; i < values.size(); ++i)
      if (!values[i]) values[i] = base.values[i];
    if (!events) events = base.events;
  }
  // Subject `number` differs a little from the typical animal, as real animals do; what the
  // scenario sets is taken as it stands.
  bool set(std::string_view name) const {
    for (size_t i = 0; i < values.size(); ++i)
      if (kValues[i].name == name) return values[i].has_value();
    return false;
  }
  // Works in three steps whose order matters: the typical animal for kind, state and sensor, then
  // the individual spread, then the scenario's own values. The last step overwrites, so a
  // heartRate of 400 is exactly 400 for whichever subject sets it.
  SubjectParams params(int number) const {
    SubjectParams p = typicalSubject(kind.value_or(SubjectKind::AdultMouse), awake.value_or(false),
                                     sensor.value_or(SensorFamily::SmallCollar));
    // The spread depends on the number alone, not on the seed, so subject 5 is the same individual
    // in each run. The multipliers below are odd, so k times one of them, modulo 16, takes 16
    // different values over 16 consecutive subjects, and dividing by 15 spreads them from 0 to 1.
    const double k = double(number - 1);
    // Subject 1 has k = 0 and gets 0.926 times the typical rate. Subject 2 has fmod(7, 16) = 7 and
    // gets 0.926 + 0.185 * 7 / 15, about 1.012 times. The largest factor is 1.111.
    p.heartRate *= 0.926 + 0.185 * std::fmod(k * 7.0, 16.0) / 15.0;
    p.spo2 += -0.5 + std::fmod(k * 5.0, 16.0) / 15.0;
    p.breathRate *= 0.9 + 0.2 * std::fmod(k * 3.0, 16.0) / 15.0;
    p.temperature += -0.2 + 0.4 * std::fmod(k * 11.0, 16.0) / 15.0;
    // A second shift on top of the one above, capped because saturation is a percentage. Subject 1
    // ends 0.5 + 2.5 = 3.0 points below the typical value; subject 2 about 0.17 + 1.8 = 1.97
    // below.
    p.spo2 = std::min(100.0, p.spo2 - 2.5 + 3.5 * std::fmod(k * 3.0, 16.0) / 15.0);
    // Common to both colours, so it changes the brightness but not their ratio. Red gets a further
    // 0.97 to 1.03 of its own, which does move the ratio: subject 1 has 0.85 of the infrared and
    // 0.85 * 0.97 = 0.8245 of the red.
    const double light = 0.85 + 0.3 * std::fmod(k * 13.0, 16.0) / 15.0;
    p.lightRed *= light * (0.97 + 0.06 * std::fmod(k * 5.0, 16.0) / 15.0);
    p.lightIr *= light;
    // A pulse distention the scenario sets is the swing the sensor sees, so the animal's own
    // perfusion must not scale it again.
    if (!set("pulseDistention") && !set("perfusion")) p.perfusion *= 0.8 + 0.4 * std::fmod(k * 9.0, 16.0) / 15.0;
    // One factor for pulse and breath, so their proportion stays that of the typical animal.
    const double distention = 0.85 + 0.3 * std::fmod(k * 15.0, 16.0) / 15.0;
    p.pulseDistention *= distention;
    p.breathDistention *= distention;
    // Has to come after the spread above, or the scenario's values would be scaled along with the
    // typical ones.
    for (size_t i = 0; i < values.size(); ++i)
      if (values[i]) p.*kValues[i].member = *values[i];
    if (events) p.events = *events;
    if (replay) p.replay = *replay;
    return p;
  }
};

// Reads one entry of an "events" list. Keys unknown to events in general are refused first, then
// those that do not suit the type, so the two mistakes get different messages.
SubjectEvent readEvent(const Reader& r, const json& j, const Where& w) {
  r.object(j, w, {"type", "at", "duration", "strength", "remaining", "spo2", "heartRate", "breathRate", "ramp",
                  "pulseDistention", "breathDistention", "perfusion", "upstroke", "count", "sinusArrhythmia",
                  "beatJitter"});
  r.required(j, w, "type");
  r.required(j, w, "at");
  SubjectEvent e;
  e.type = *r.choice(j, w, "type", kEventTypes);
  // Refuses the listed settings unless the type names them in `keys`. "at" and "duration" are not
  // in the list, so a type that takes no duration must check that itself, as the ectopic and
  // missed-beat cases do.
  const auto allow = [&](std::initializer_list<std::string_view> keys) {
    for (std::string_view k : {"strength", "remaining", "spo2", "heartRate", "breathRate", "ramp", "pulseDistention",
                               "breathDistention", "perfusion", "upstroke", "count", "sinusArrhythmia", "beatJitter"})
      if (j.contains(k) && std::find(keys.begin(), keys.end(), k) == keys.end())
        r.fail(w.member(k), "does not apply to this kind of event");
  };
  e.at = *r.number(j, w, "at", 0, 1e7);
  if (auto d = r.number(j, w, "duration", 0, 1e7)) {
    // The range check above lets 0 through, but an event of no length is refused here. Without the
    // key, SubjectEvent's own default duration stays.
    if (*d <= 0) r.fail(w.member("duration"), "must be above 0");
    e.duration = *d;
  }
  switch (e.type) {
    case EventType::Motion:
      allow({"strength"});
      // value_or with the event's own field keeps the default from SubjectEvent when the setting
      // is absent; the other cases do the same for `remaining` and `ramp`.
      e.strength = r.number(j, w, "strength", 0, 3).value_or(e.strength);
      break;
    case EventType::Slip:
      allow({"remaining"});
      e.remaining = r.number(j, w, "remaining", 0, 1).value_or(e.remaining);
      break;
    case EventType::Apnea: allow({}); break;
    case EventType::Desaturation:
      allow({"spo2", "ramp"});
      r.required(j, w, "spo2");
      e.spo2 = *r.number(j, w, "spo2", 0, 100);
      e.ramp = r.number(j, w, "ramp", 0, 3600).value_or(e.ramp);
      break;
    case EventType::RateChange:
      allow({"heartRate", "breathRate", "ramp"});
      // Either rate is enough, so neither can be a plain required(); with both missing the event
      // would change nothing.
      if (!j.contains("heartRate") && !j.contains("breathRate")) r.fail(w, "a rate change needs \"heartRate\" or \"breathRate\"");
      // 0 stands for a rate that was not given. It cannot be mistaken for a real one, as the
      // accepted ranges start at 20 and at 1.
      e.heartRate = r.number(j, w, "heartRate", 20, 1500).value_or(0.0);
      e.breathRate = r.number(j, w, "breathRate", 1, 600).value_or(0.0);
      e.ramp = r.number(j, w, "ramp", 0, 3600).value_or(e.ramp);
      break;
    case EventType::Remove: allow({}); break;
    case EventType::Distention:
      allow({"pulseDistention", "breathDistention", "ramp"});
      if (!j.contains("pulseDistention") && !j.contains("breathDistention"))
        r.fail(w, "a distention change needs \"pulseDistention\" or \"breathDistention\"");
      // Here 0 is a valid setting, so an absent one is marked by -1, outside the accepted range.
      // The heart rhythm case uses the same mark for the same reason.
      e.pulseDistention = r.number(j, w, "pulseDistention", 0, 1600).value_or(-1.0);
      e.breathDistention = r.number(j, w, "breathDistention", 0, 1600).value_or(-1.0);
      e.ramp = r.number(j, w, "ramp", 0, 3600).value_or(e.ramp);
      break;
    case EventType::Perfusion:
      allow({"perfusion", "ramp"});
      r.required(j, w, "perfusion");
      e.perfusion = *r.number(j, w, "perfusion", 0, 10);
      e.ramp = r.number(j, w, "ramp", 0, 3600).value_or(e.ramp);
      break;
    case EventType::Ectopic:
    case EventType::MissedBeat:
      allow({"count"});
      // These events are measured in beats through `count`, so a length in time is refused rather
      // than ignored.
      if (j.contains("duration")) r.fail(w.member("duration"), "does not apply to this kind of event");
      e.count = int(r.integer(j, w, "count", 1, 1000).value_or(1));
      break;
    case EventType::PulseShape:
      allow({"upstroke", "ramp"});
      r.required(j, w, "upstroke");
      e.upstroke = *r.number(j, w, "upstroke", 0.05, 0.6);
      e.ramp = r.number(j, w, "ramp", 0, 3600).value_or(e.ramp);
      break;
    case EventType::HeartRhythm:
      allow({"sinusArrhythmia", "beatJitter", "ramp"});
      if (!j.contains("sinusArrhythmia") && !j.contains("beatJitter"))
        r.fail(w, "a heart rhythm change needs \"sinusArrhythmia\" or \"beatJitter\"");
      e.sinusArrhythmia = r.number(j, w, "sinusArrhythmia", 0, kMostArrhythmia).value_or(-1.0);
      e.beatJitter = r.number(j, w, "beatJitter", 0, kMostJitter).value_or(-1.0);
      e.ramp = r.number(j, w, "ramp", 0, 3600).value_or(e.ramp);
      break;
  }
  return e;
}

// A replay trace named by a scenario is found beside the scenario file unless its path is absolute.
std::shared_ptr<const ReplayTrace> readReplay(const Reader& r, const json& j, const Where& w, const std::string& scenarioFile) {
  r.object(j, w, {"file", "sampleRate", "compression"});
  r.required(j, w, "file");
  r.required(j, w, "sampleRate");
  std::filesystem::path file = *r.text(j, w, "file");
  // For the scenario "runs/a.json", "trace.csv" becomes "runs/trace.csv". With a bare scenario
  // file name the parent path is empty and the trace is looked up in the working directory.
  if (file.is_relative()) file = std::filesystem::path(scenarioFile).parent_path() / file;
  const double rate = *r.number(j, w, "sampleRate", 1, 100000);
  const double compression = r.number(j, w, "compression", 0.01, 100).value_or(1.0);
  try {
    return std::make_shared<const ReplayTrace>(loadReplayTrace(file.string(), rate, compression));
  } catch (const ReplayError& e) {
    // Turns the trace's error into a ScenarioError at the "file" setting. Its message already
    // names the trace file and line, so the user sees both places.
    r.fail(w.member("file"), e.what());
  }
}

// Serves "subjectDefaults" as well as the entries of "subjects". `numbered` lets the key "subject"
// through for the latter; its value is read by scenarioFromText, not here.
SubjectSpec readSubject(const Reader& r, const json& j, const Where& w, bool numbered, const std::string& scenarioFile) {
  std::vector<std::string_view> allowed{"kind", "state", "sensor", "events", "replay"};
  if (numbered) allowed.push_back("subject");
  for (const ValueSetting& v : kValues) allowed.push_back(v.name);
  r.object(j, w, allowed);
  SubjectSpec s;
  // Presence is tested first because operator[] on a const json must not be given a key that is
  // absent.
  if (j.contains("replay")) s.replay = readReplay(r, j["replay"], w.member("replay"), scenarioFile);
  s.kind = r.choice(j, w, "kind", kKinds);
  s.awake = r.choice(j, w, "state", kStates);
  s.sensor = r.choice(j, w, "sensor", kSensors);
  for (size_t i = 0; i < kValues.size(); ++i) s.values[i] = r.number(j, w, kValues[i].name, kValues[i].lo, kValues[i].hi);
  if (j.contains("events")) {
    const Where ew = w.member("events");
    r.array(j["events"], ew);
    std::vector<SubjectEvent> events;
    for (size_t i = 0; i < j["events"].size(); ++i) events.push_back(readEvent(r, j["events"][i], ew.element(i)));
    // Set even when the list is empty, so that an empty list overrides inherited events.
    s.events = std::move(events);
  }
  return s;
}

// A board as described, before it is built. `name` stays optional because the default depends on
// the kind: build() supplies it for the other two kinds, while an oximeter keeps the one in
// OximeterConfig. `oximeter` is not used for those other kinds.
struct BoardSpec {
  int32_t number = 0;
  BoardKind kind = BoardKind::Oximeter;
  std::optional<std::string> name;
  OximeterConfig oximeter;
};

BoardSpec readBoard(const Reader& r, const json& j, const Where& w) {
  r.object(j, w, {"number", "kind", "name", "serial", "serialCodes", "gains", "noise", "inputNoise", "mains", "acCoupling",
                  "statusCode", "stopsDeliveringAt", "deliversAgainAt", "disappears"});
  r.required(j, w, "number");
  r.required(j, w, "kind");
  BoardSpec b;
  b.number = int32_t(*r.integer(j, w, "number", 0, 99));
  b.kind = *r.choice(j, w, "kind", kBoardKinds);
  b.name = r.text(j, w, "name");
  if (b.name && b.name->size() > 64) r.fail(w.member("name"), "must be at most 64 characters");
  // The other kinds have no settings beyond number, kind and name. The oximeter ones are refused
  // by name, since the check at the top accepts them for any board.
  if (b.kind != BoardKind::Oximeter) {
    for (std::string_view k :
         {"serial", "serialCodes", "gains", "noise", "inputNoise", "mains", "acCoupling", "statusCode", "stopsDeliveringAt",
          "deliversAgainAt", "disappears"})
      if (j.contains(k)) r.fail(w.member(k), "applies only to an oximeter board");
    return b;
  }
  OximeterConfig& c = b.oximeter;
  if (b.name) c.name = *b.name;
  if (j.contains("serial") && j.contains("serialCodes")) r.fail(w.member("serialCodes"), "give either \"serial\" or \"serialCodes\"");
  // The default goes in first; "serial" or "serialCodes" then replaces it. Giving both was refused
  // just before, so neither can silently win.
  c.serialCodes = serialCodesOf(std::string(kDefaultSerial));
  if (auto serial = r.text(j, w, "serial")) {
    if (serial->size() != 8) r.fail(w.member("serial"), "must be 8 characters, not " + std::to_string(serial->size()));
    c.serialCodes = serialCodesOf(*serial);
  }
  if (j.contains("serialCodes")) {
    const Where cw = w.member("serialCodes");
    const json& codes = j["serialCodes"];
    if (!codes.is_array() || codes.size() != 8) r.fail(cw, "must be a list of 8 whole numbers");
    // Drops the default codes; without this the list would grow to 16.
    c.serialCodes.clear();
    for (size_t i = 0; i < 8; ++i) {
      if (!codes[i].is_number_integer() || codes[i].get<int64_t>() < -65536 || codes[i].get<int64_t>() > 65536)
        r.fail(cw.element(i), describe("a whole number", -65536, 65536));
      c.serialCodes.push_back(int32_t(codes[i].get<int64_t>()));
    }
  }
  if (j.contains("gains")) {
    const Where gw = w.member("gains");
    const json& g = j["gains"];
    r.object(g, gw, {"red", "ir"});
    r.required(g, gw, "red");
    r.required(g, gw, "ir");
    // Each colour is written straight into its own array in the order given, so index 0 holds the
    // gain for code 7 and index 7 the one for code 0.
    for (auto [key, target] : {std::pair{"red", &c.gains.red}, std::pair{"ir", &c.gains.ir}}) {
      const Where lw = gw.member(key);
      if (!g[key].is_array() || g[key].size() != 8) r.fail(lw, "must be a list of 8 gains, code 7 first");
      for (size_t i = 0; i < 8; ++i) {
        const json& v = g[key][i];
        if (!v.is_number() || !(v.get<double>() > 0.0) || v.get<double>() > 1e6)
          r.fail(lw.element(i), "must be a gain above 0");
        (*target)[i] = v.get<float>();
      }
    }
  }
  c.noiseVolts = r.number(j, w, "noise", 0, 0.1).value_or(c.noiseVolts);
  c.inputNoiseVolts = r.number(j, w, "inputNoise", 0, 0.01).value_or(c.inputNoiseVolts);
  if (j.contains("mains")) {
    const Where mw = w.member("mains");
    const json& m = j["mains"];
    r.object(m, mw, {"hz", "volts"});
    if (auto hz = r.integer(m, mw, "hz", 50, 60)) {
      // The range alone would let 55 pass. Only the two mains frequencies are accepted, and
      // without "hz" the configured default stays.
      if (*hz != 50 && *hz != 60) r.fail(mw.member("hz"), "must be 50 or 60");
      c.mainsHz = double(*hz);
    }
    c.mainsVolts = r.number(m, mw, "volts", 0, 1).value_or(c.mainsVolts);
  }
  c.zeroPhaseCoupling = r.choice(j, w, "acCoupling", kCouplings).value_or(false);
  if (j.contains("statusCode")) {
    const Where sw = w.member("statusCode");
    const json& s = j["statusCode"];
    r.object(s, sw, {"code", "from"});
    r.required(s, sw, "code");
    c.statusCode = int32_t(*r.integer(s, sw, "code", 0, 32767));
    // Without "from" the status code applies from time 0.
    c.statusFrom = r.number(s, sw, "from", 0, 1e7).value_or(0.0);
  }
  c.stopsDeliveringAt = r.number(j, w, "stopsDeliveringAt", 0, 1e7).value_or(c.stopsDeliveringAt);
  if (j.contains("deliversAgainAt")) {
    // A time of renewed delivery means nothing without a stop before it. The comparison below is
    // strict, so equal times are refused too.
    if (!j.contains("stopsDeliveringAt")) r.fail(w.member("deliversAgainAt"), "needs \"stopsDeliveringAt\"");
    c.deliversAgainAt = *r.number(j, w, "deliversAgainAt", 0, 1e7);
    if (!(c.deliversAgainAt > c.stopsDeliveringAt)) r.fail(w.member("deliversAgainAt"), "must be after \"stopsDeliveringAt\"");
  }
  if (j.contains("disappears")) {
    const Where dw = w.member("disappears");
    const json& d = j["disappears"];
    r.object(d, dw, {"at", "returnsAt"});
    r.required(d, dw, "at");
    c.disappearsAt = *r.number(d, dw, "at", 0, 1e7);
    c.returnsAt = r.number(d, dw, "returnsAt", 0, 1e7).value_or(c.returnsAt);
    // Also checked when "returnsAt" is absent, so the default in OximeterConfig has to lie later
    // than the accepted values of "at", which go up to 1e7.
    if (!(c.returnsAt > c.disappearsAt)) r.fail(dw.member("returnsAt"), "must be after \"at\"");
  }
  return b;
}

// Makes the live objects from the specs. The subject bank comes first because oximeter and
// multiplexer boards share it.
SimulatedSetup build(uint64_t seed, const std::vector<BoardSpec>& boards, const std::array<SubjectSpec, kMaxSubjects>& subjects) {
  SimulatedSetup setup;
  // The bank is told whether any multiplexer board exists, so the whole board list is scanned
  // before the first board is made.
  const bool multiplexed = std::any_of(boards.begin(), boards.end(), [](const BoardSpec& b) { return b.kind == BoardKind::Multiplexer; });
  std::vector<Subject> list;
  for (int n = 1; n <= kMaxSubjects; ++n)
    list.emplace_back(subjects[size_t(n - 1)].params(n), Random::derive(seed, 100 + uint64_t(n)));
  setup.subjects = std::make_shared<SubjectBank>(std::move(list), multiplexed);
  // Highest board number met so far for each kind, indexed by BoardKind. Starting at -1 lets board
  // 0 count.
  std::array<int32_t, 3> highest{-1, -1, -1};
  for (const BoardSpec& b : boards) {
    std::unique_ptr<daq::Board> board;
    const size_t kind = size_t(b.kind);
    // The setup's direct pointer goes to the highest-numbered board of a kind, whatever the order
    // of the list: with oximeters 3 and then 1, it stays on 3.
    const bool newest = b.number > highest[kind];
    if (newest) highest[kind] = b.number;
    switch (b.kind) {
      case BoardKind::Oximeter: {
        OximeterConfig c = b.oximeter;
        c.seed = Random::derive(seed, uint64_t(b.number));
        auto ox = std::make_unique<OximeterBoard>(std::move(c), setup.subjects);
        // A plain pointer without ownership, taken before the unique_ptr is moved away. The board
        // itself stays where it is on the heap and belongs to setup.boards, so the pointer is good
        // as long as that entry lives.
        if (newest) setup.oximeter = ox.get();
        board = std::move(ox);
        break;
      }
      case BoardKind::AnalogOut: {
        auto ao = std::make_unique<AnalogOutBoard>(b.name.value_or("USB-3103"));
        if (newest) setup.analogOut = ao.get();
        board = std::move(ao);
        break;
      }
      case BoardKind::Multiplexer: {
        auto mux = std::make_unique<MultiplexerBoard>(setup.subjects, b.name.value_or("USB-1024LS"));
        if (newest) setup.multiplexer = mux.get();
        board = std::move(mux);
        break;
      }
    }
    setup.boards.emplace_back(b.number, std::move(board));
  }
  return setup;
}

// One board of each kind, numbered 0 to 2. Used when there is no scenario, and also when a
// scenario has no "boards".
std::vector<BoardSpec> defaultBoards() {
  std::vector<BoardSpec> boards(3);
  boards[0].number = 0;
  boards[0].kind = BoardKind::Oximeter;
  // readBoard fills in the default serial for boards from a scenario; these do not pass through
  // it, so it is done here.
  boards[0].oximeter.serialCodes = serialCodesOf(std::string(kDefaultSerial));
  boards[1].number = 1;
  boards[1].kind = BoardKind::AnalogOut;
  boards[2].number = 2;
  boards[2].kind = BoardKind::Multiplexer;
  return boards;
}

// The default set: mostly mice on small collars, with a few rats and limb sensors, two of them
// awake, so that a subject switch meets different animals.
std::array<SubjectSpec, kMaxSubjects> defaultSubjects() {
  using K = SubjectKind;
  using S = SensorFamily;
  struct Row {
    K kind;
    S sensor;
    bool awake;
  };
  // Row i describes subject i + 1. Kind, sensor and state are all that is fixed here; the numbers
  // come from SubjectSpec::params.
  constexpr std::array<Row, kMaxSubjects> rows{{{K::AdultMouse, S::SmallCollar, false},
                                               {K::AdultMouse, S::SmallCollar, false},
                                               {K::AdultMouse, S::SmallCollar, false},
                                               {K::AdultMouse, S::SmallCollar, true},
                                               {K::AdultMouse, S::SmallCollar, false},
                                               {K::AdultMouse, S::SmallThroat, false},
                                               {K::NeonatalMouse, S::SmallCollar, false},
                                               {K::NeonatalMouse, S::SmallThroat, false},
                                               {K::MediumRat, S::RatCollar, false},
                                               {K::MediumRat, S::RatCollar, false},
                                               {K::LargeRat, S::RatCollar, false},
                                               {K::NeonatalRat, S::RatCollar, true},
                                               {K::LargeRat, S::RatThroat, false},
                                               {K::AdultMouse, S::Thigh, false},
                                               {K::MediumRat, S::Foot, false},
                                               {K::NeonatalMouse, S::Paw, false}}};
  std::array<SubjectSpec, kMaxSubjects> specs;
  for (size_t i = 0; i < specs.size(); ++i) {
    specs[i].kind = rows[i].kind;
    specs[i].sensor = rows[i].sensor;
    specs[i].awake = rows[i].awake;
  }
  return specs;
}

// "/subjects/2/events" as "subjects[2].events".
std::string displayPath(const std::string& pointer) {
  std::string out;
  // Starts behind the leading slash. At the last token find() gives npos, which is cut to the
  // length, and end + 1 then ends the loop.
  size_t pos = 1;
  while (pos <= pointer.size()) {
    const size_t end = std::min(pointer.find('/', pos), pointer.size());
    std::string token = pointer.substr(pos, end - pos);
    // "~1" must be decoded before "~0". An escaped "~01" stands for "~1"; the other way round it
    // would first become "~1" and then wrongly "/".
    for (size_t i; (i = token.find("~1")) != std::string::npos;) token.replace(i, 2, "/");
    for (size_t i; (i = token.find("~0")) != std::string::npos;) token.replace(i, 2, "~");
    // A token of digits alone is shown as a list position in brackets, anything else as a name
    // after a dot.
    const bool index = !token.empty() && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
    out += index ? "[" + token + "]" : (out.empty() ? "" : ".") + token;
    pos = end + 1;
  }
  return out;
}

int lineAt(std::string_view text, size_t byte) {
  byte = std::min(byte, text.size());
  return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(byte), '\n'));
}

}  // namespace

// Uses the scenario's own table, so callers accept the same spellings as the "kind" setting.
std::optional<SubjectKind> subjectKindNamed(std::string_view name) {
  for (const auto& k : kKinds)
    if (k.name == name) return k.value;
  return std::nullopt;
}

SimulatedSetup defaultSetup(uint64_t seed) { return build(seed, defaultBoards(), defaultSubjects()); }

// `file` is not opened here. It appears in the messages and gives the directory for relative
// replay traces. The order is parse, repeated keys, settings, build, so the later steps work on
// valid JSON.
SimulatedSetup scenarioFromText(std::string_view text, const std::string& file) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    // Keep the parser's own account, without its exception tag and position.
    if (const size_t at = what.find(": "); what.rfind("[json.exception", 0) == 0 && at != std::string::npos)
      what.erase(0, at + 2);
    // The parser counts bytes from 1 and uses 0 for an unknown position; lineAt wants an offset
    // from 0.
    const size_t byte = e.byte > 0 ? e.byte - 1 : 0;
    throw ScenarioError(file + ":" + std::to_string(lineAt(text, byte)) + ": not valid JSON: " + what);
  } catch (const json::exception& e) {
    // A number beyond double precision; the parser names the literal but not where it stands.
    std::string what = e.what();
    size_t byte = 0;
    if (const size_t open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open)
      byte = std::min(text.find(what.substr(open + 1, close - open - 1)), text.size());
    if (const size_t at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
    throw ScenarioError(file + ":" + std::to_string(lineAt(text, byte)) + ": not valid JSON: " + what);
  }
  const JsonLines lines(text);
  const Reader r(file, lines);
  const Where top;
  // Must be asked of JsonLines, because the parsed object holds a single value per key and no
  // longer shows that there were two.
  if (const auto& repeated = lines.repeatedKey())
    throw ScenarioError(file + ":" + std::to_string(lines.lineOf(*repeated)) + ": " + displayPath(*repeated) +
                        ": setting given twice");
  r.object(root, top, {"seed", "refuseRevision", "refuseBuffer", "truthLog", "boards", "subjectDefaults", "subjects"});
  const uint64_t seed = uint64_t(r.integer(root, top, "seed", 0, INT64_MAX).value_or(int64_t(kDefaultSeed)));

  // A "boards" list replaces the default boards as a whole, and an empty one gives a setup without
  // boards. Subjects differ: they are merged setting by setting below.
  std::vector<BoardSpec> boards = defaultBoards();
  if (root.contains("boards")) {
    const Where bw = top.member("boards");
    r.array(root["boards"], bw);
    boards.clear();
    std::set<int32_t> numbers;
    for (size_t i = 0; i < root["boards"].size(); ++i) {
      BoardSpec b = readBoard(r, root["boards"][i], bw.element(i));
      if (!numbers.insert(b.number).second)
        r.fail(bw.element(i).member("number"), "board number " + std::to_string(b.number) + " is used twice");
      boards.push_back(std::move(b));
    }
  }

  std::array<SubjectSpec, kMaxSubjects> subjects = defaultSubjects();
  if (root.contains("subjectDefaults")) {
    const SubjectSpec base = readSubject(r, root["subjectDefaults"], top.member("subjectDefaults"), false, file);
    for (SubjectSpec& s : subjects) {
      // "subjectDefaults" wins over the built-in rows, which fill only what it leaves open: a
      // "kind" given there applies to all subjects, while their built-in sensors stay.
      SubjectSpec merged = base;
      merged.over(s);
      s = merged;
    }
  }
  if (root.contains("subjects")) {
    const Where sw = top.member("subjects");
    r.array(root["subjects"], sw);
    std::set<int64_t> numbers;
    for (size_t i = 0; i < root["subjects"].size(); ++i) {
      const json& j = root["subjects"][i];
      const Where w = sw.element(i);
      // Checked before required(), so that an entry such as 3 is called a non-object instead of
      // one that lacks "subject".
      if (!j.is_object()) r.fail(w, "must be an object");
      r.required(j, w, "subject");
      const int64_t n = *r.integer(j, w, "subject", 1, kMaxSubjects);
      if (!numbers.insert(n).second) r.fail(w.member("subject"), "subject " + std::to_string(n) + " is described twice");
      SubjectSpec s = readSubject(r, j, w, true, file);
      // The subject's own entry goes on top of what the steps above left, so "subjects" has to be
      // handled after "subjectDefaults". Subjects without an entry keep those settings.
      s.over(subjects[size_t(n - 1)]);
      subjects[size_t(n - 1)] = s;
    }
  }

  SimulatedSetup setup = build(seed, boards, subjects);
  setup.refuseRevision = r.flag(root, top, "refuseRevision").value_or(false);
  setup.refuseBuffer = r.flag(root, top, "refuseBuffer").value_or(false);
  // The log is switched on in the subjects themselves, which exist only after build(). They are
  // numbered from 1.
  if (r.flag(root, top, "truthLog").value_or(false))
    for (int n = 1; n <= setup.subjects->count(); ++n) setup.subjects->subject(n).keepTruthLog(true);
  return setup;
}

SimulatedSetup loadScenario(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScenarioError(path + ": the scenario file cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return scenarioFromText(text.str(), path);
}

SimulatedSetup setupFromEnvironment() {
  const char* path = std::getenv(kScenarioVariable);
  // A variable set to nothing counts as unset. A path that is set but cannot be read is an error
  // from loadScenario, with no falling back to the default setup.
  if (path == nullptr || *path == '\0') return defaultSetup();
  return loadScenario(path);
}

}  // namespace daq::sim
