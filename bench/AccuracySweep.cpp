// The accuracy sweep: random subjects nobody tuned for, each monitored on the virtual clock through
// the operator's road, their readouts over the last minute against what they were configured with.
//   vantrel_sweep [count] [seed] [seconds] [--json] [--subject=N] [--zero-phase] [--trace] [--extra=...] [--set=name=value]
// Subject N of a seed is drawn from that seed and N alone, so --subject=N runs it again by itself;
// --json prints the scenario file of every subject that misses a target; --zero-phase runs the
// same subjects behind an AC coupling without phase shift, to tell its phase from other causes;
// --trace prints the light control's state, the readouts, motion (the subject's and the
// detectors') and the breath-rate history after every block; --extra adds subject settings to
// every subject (JSON members: --extra='"motionBouts": 0'); --set=name=value replaces a drawn
// heartRate, spo2, breathRate, temperature or breathDistention.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AccuracyTargets.h"
#include "DesignEnvelope.h"
#include "shell/Form1.h"
#include "platform/daq/sim/Optics.h"
#include "platform/daq/sim/Random.h"
#include "platform/daq/sim/Subject.h"

namespace {

using namespace vantrel::bench;
using daq::sim::SensorFamily;
using daq::sim::SubjectKind;
using vantrel::test::ScenarioRow;

struct SensorChoice {
  int button;          // Command<n> of the sensor choice
  const char* sensor;  // the simulator's sensor
  SensorFamily family;
  bool limb;
  bool awakeToo;       // the set-up offers it for awake subjects (no throat, MRI clip, foot or
                       // adult-mouse and medium-rat thigh sensors)
};

// A heart and breath rate drawn together, as the animal in that state has them: the heart rate
// across its range and the heart beats per breath across theirs, the breath rate kept in its own.
struct StateRange {
  double hrLo, hrHi;
  double brLo, brHi;
  double beatsPerBreathLo, beatsPerBreathHi;
};

struct KindRange {
  const char* kind;
  SubjectKind simKind;
  int subjectClass;  // Command<n> of the subject choice
  StateRange anesthetized, awake;
  std::vector<SensorChoice> sensors;
};

// Anesthetized (isoflurane, a surgical plane) and awake at rest, with some arousal; a resting
// awake rat can take five beats or more to a breath, beyond the band the design gives the awake.
const std::vector<KindRange>& kinds() {
  constexpr SensorFamily kSC = SensorFamily::SmallCollar, kST = SensorFamily::SmallThroat,
                         kRC = SensorFamily::RatCollar, kRT = SensorFamily::RatThroat, kThigh = SensorFamily::Thigh,
                         kPaw = SensorFamily::Paw, kFoot = SensorFamily::Foot;
  static const std::vector<KindRange> k = {
      {"neonatal-mouse", SubjectKind::NeonatalMouse, 1, {300, 550, 50, 150, 3, 8}, {400, 700, 100, 220, 2.5, 4.5},
       {{1, "small-collar", kSC, false, true}, {2, "small-throat", kST, false, false}, {4, "thigh", kThigh, true, true}}},
      {"adult-mouse", SubjectKind::AdultMouse, 2, {350, 650, 50, 150, 3.5, 9}, {500, 800, 130, 260, 2.7, 4.8},
       {{11, "small-collar", kSC, false, true},
        {12, "small-throat", kST, false, false},
        {13, "thigh", kThigh, true, false},
        {7, "paw", kPaw, true, true},
        {3, "mri-thigh", kThigh, true, false}}},
      {"neonatal-rat", SubjectKind::NeonatalRat, 3, {250, 450, 40, 110, 3, 8}, {300, 500, 70, 150, 2.7, 5},
       {{15, "small-collar", kSC, false, true}, {16, "small-throat", kST, false, false}, {17, "thigh", kThigh, true, true}}},
      {"medium-rat", SubjectKind::MediumRat, 4, {250, 420, 40, 100, 3.5, 8}, {300, 500, 70, 150, 3, 5.5},
       {{18, "rat-collar", kRC, false, true},
        {19, "rat-throat", kRT, false, false},
        {20, "thigh", kThigh, true, false},
        {5, "mri-thigh", kThigh, true, false}}},
      {"large-rat", SubjectKind::LargeRat, 5, {220, 400, 35, 90, 3.5, 9}, {300, 480, 65, 140, 3, 5.5},
       {{22, "rat-collar", kRC, false, true},
        {23, "rat-throat", kRT, false, false},
        {24, "foot", kFoot, true, false},
        {6, "mri-foot", kFoot, true, false}}},
  };
  return k;
}

struct Drawn {
  int number = 0;
  ScenarioRow row;
  std::string sensorName;
  float artery = 0;  // the artery's swing before perfusion
  float breathDistention = 0;
  float lightScale = 1;
  float variability = 0;
};

std::string fixed(double v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// Drawn values replaced by hand (--set=breathRate=90), after every draw so the rest stays as drawn.
using Overrides = std::map<std::string, double>;

Drawn draw(uint64_t seed, int number, double seconds, const Overrides& set) {
  daq::sim::Random rng(daq::sim::Random::derive(seed, uint64_t(number)));
  const auto pick = [&](size_t n) { return std::min(n - 1, size_t(rng.uniform() * double(n))); };
  const KindRange& k = kinds()[pick(kinds().size())];
  const bool awake = rng.uniform() < 0.4;
  std::vector<const SensorChoice*> offered;
  for (const SensorChoice& c : k.sensors)
    if (!awake || c.awakeToo) offered.push_back(&c);
  const SensorChoice& s = *offered[pick(offered.size())];
  const daq::sim::SubjectParams typical = daq::sim::typicalSubject(k.simKind, awake, s.family);

  Drawn d;
  d.number = number;
  d.sensorName = s.sensor;
  ScenarioRow& r = d.row;
  r.name = "sweep " + std::to_string(number);
  r.kind = k.kind;
  r.sensor = s.sensor;
  r.awake = awake;
  r.subjectClass = k.subjectClass;
  r.sensorButton = s.button;
  r.seconds = seconds;
  // The scenario file takes whole seeds up to 2^63.
  r.seed = rng.next() >> 16;
  // Whole numbers where the operator would set them, so a reading can be checked by eye.
  const StateRange& range = awake ? k.awake : k.anesthetized;
  r.truth.heartRate = float(std::round(rng.uniform(range.hrLo, range.hrHi)));
  r.truth.spo2 = float(std::min(std::round(rng.uniform(75, 99) * 10) / 10, daq::sim::highestSaturation(s.family)));
  double breathRate = 0;
  for (int tries = 0; tries < 20; ++tries) {
    breathRate = r.truth.heartRate / rng.uniform(range.beatsPerBreathLo, range.beatsPerBreathHi);
    if (breathRate >= range.brLo && breathRate <= range.brHi) break;
  }
  r.truth.breathRate = float(std::round(std::clamp(breathRate, range.brLo, range.brHi)));
  r.truth.temperature = float(std::round(rng.uniform(34, 39) * 10) / 10);
  r.perfusion = float(std::round(rng.uniform(0.3, 1.5) * 100) / 100);
  d.artery = float(std::round(typical.pulseDistention * rng.uniform(0.7, 1.3) * 10) / 10);
  r.truth.pulseDistention = d.artery * r.perfusion;
  d.breathDistention = float(std::round(typical.breathDistention * rng.uniform(0.6, 1.5) * 10) / 10);
  // Breath distention is a readout only for anesthetized limb sensors; elsewhere it is configured
  // (it shapes the light) but not compared.
  const bool bdMeasured = s.limb && !awake;
  if (bdMeasured) r.truth.breathDistention = d.breathDistention;
  d.lightScale = float(rng.uniform(0.6, 1.4));
  const double red = typical.lightRed * d.lightScale * rng.uniform(0.9, 1.1);
  const double ir = typical.lightIr * d.lightScale * rng.uniform(0.9, 1.1);
  d.variability = float(rng.uniform(0.001, 0.005));
  // The beat rhythm from half to twice the kind's own sinus arrhythmia and jitter.
  r.rhythm = std::round(rng.uniform(0.5, 2.0) * 100) / 100;
  const auto override = [&](const char* name, float& value) {
    if (auto it = set.find(name); it != set.end()) value = float(it->second);
  };
  override("heartRate", r.truth.heartRate);
  override("spo2", r.truth.spo2);
  override("breathRate", r.truth.breathRate);
  override("temperature", r.truth.temperature);
  override("breathDistention", d.breathDistention);
  if (bdMeasured) r.truth.breathDistention = d.breathDistention;
  r.extra = R"("lightRed": )" + fixed(red, 3) + R"(, "lightIr": )" + fixed(ir, 3) + R"(, "variability": )" +
            fixed(d.variability, 4);
  if (!bdMeasured) r.extra += R"(, "breathDistention": )" + fixed(d.breathDistention, 1);
  return d;
}

// The errors as the line shows them: points for SpO2, degrees for the temperature, per cent of
// the truth for the rest.
std::string errorText(const Quantity& q, const Assessment& a) {
  if (a.truth <= 0) return "-";
  if (a.verdict == Verdict::NoValidReading) return "none!";
  const double e = q.absolute ? a.error : 100.0 * a.error / a.truth;
  char late[16] = "";
  if (a.verdict == Verdict::LateFirstReading) std::snprintf(late, sizeof late, "@%lds", std::lround(*a.first));
  char text[48];
  std::snprintf(text, sizeof text, "%+.*f%s%s%s%s", q.absolute ? 2 : 1, e, q.absolute ? "" : "%",
                a.verdict == Verdict::OutsideTolerance ? "!" : "", late, a.ownedUp() ? "~" : "");
  return text;
}

struct Count {
  int tested = 0, missed = 0, shown = 0;
};

struct Tally {
  int tested = 0, missed = 0, shown = 0, outside = 0, none = 0, late = 0;
  std::map<std::string, Count> groups;  // by kind, sensor and state
};

// The light control's state after a block, to see where a slow start spends its time, and the
// motion and breath-rate state, to see how long a bout stays in the breath rate.
void traceBlock(const vantrel::test::Harness& h, const Readings& r) {
  const vantrel::Form1& e = h.sys.Form1;
  std::printf("  t %6.1f code %d step %.0f DC red %.3f ir %.3f goal %.2f/%.2f waits trans %d red %d ir %d settle %d "
              "rail %d gain %d/%d drive %.3f/%.3f ok %d/%d comb %d R %.1f D %.1f  SpO2 %.1f%s HR %.0f%s BR %.0f%s PD %.1f%s\n",
              r.seconds, int(r.errorCode), double(e.currentgain), double(e.RedDCMean), double(e.IRDCMean),
              double(e.RedDCGoal), double(e.IRDCGoal), e.transWait, e.RedCNTLTimer, e.IRCNTLTimer, e.PostSettleWait,
              e.RailHoldCount, e.RedGainwait, e.IRGainwait, double(e.CSlider2.value()), double(e.CSlider1.value()),
              int(e.redDCOK), int(e.irDCOK), int(e.Conditioning.CombBandsKept.comb), double(e.Conditioning.CombBandsKept.R),
              double(e.Conditioning.CombBandsKept.D), double(r.spo2), r.spo2Valid ? "" : "?",
              double(r.heartRate), r.heartRateValid ? "" : "?", double(r.breathRate), r.breathRateValid ? "" : "?",
              double(r.pulseDistention), r.pulseDistentionValid ? "" : "?");
  // Motion and the breath rate's history beside it: whether the subject was moving, what the
  // detectors made of it, and the ten rates the displayed breath rate is the average of.
  if (h.simulation.subjects) {
    const auto truth = h.simulation.subjects->subject(1).trueValues(r.seconds);
    const vantrel::Globals& g = h.sys.Globals;
    std::printf("         moving %d (BR %.1f) motion %.0f hold %d DC motion %d/%d hold %d | BR grey %d misses %d history",
                int(truth.motion), truth.breathRate, double(g.MotionDetected), g.MotionHoldCount, int(e.redDCMotion),
                int(e.IRDCMotion), g.DCMotionHold, int(r.breathRateGrey), e.BreathRateMissCount);
    for (float v : e.BreathRateHistory) std::printf(" %.0f", double(v));
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<const char*> positional;
  bool json = false;
  int only = 0;
  bool zeroPhase = false, trace = false;
  std::string extra;
  Overrides set;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") == 0)
      json = true;
    else if (std::strncmp(argv[i], "--set=", 6) == 0) {
      const std::string a = argv[i] + 6;
      if (const size_t eq = a.find('='); eq != std::string::npos) set[a.substr(0, eq)] = std::atof(a.c_str() + eq + 1);
    }
    else if (std::strncmp(argv[i], "--extra=", 8) == 0)
      extra = argv[i] + 8;
    else if (std::strcmp(argv[i], "--trace") == 0)
      trace = true;
    else if (std::strcmp(argv[i], "--zero-phase") == 0)
      zeroPhase = true;
    else if (std::strncmp(argv[i], "--subject=", 10) == 0)
      only = std::atoi(argv[i] + 10);
    else
      positional.push_back(argv[i]);
  }
  const int count = positional.size() > 0 ? std::atoi(positional[0]) : 50;
  const uint64_t seed = positional.size() > 1 ? std::strtoull(positional[1], nullptr, 10) : 1;
  const double seconds = positional.size() > 2 ? std::atof(positional[2]) : 120;

  std::printf("sweep: %d subjects, seed %llu, %.0f s each%s; errors in points (SpO2), degrees (T), %% of truth "
              "(rest); ! outside target, @s first valid reading late, none! no valid reading, ~ outside only "
              "through readings shown greyed out\n",
              only ? 1 : count, static_cast<unsigned long long>(seed), seconds, zeroPhase ? ", zero-phase coupling" : "");
  std::printf("%4s %-14s %-5s %-12s %4s %5s %4s %6s %4s %5s %5s %4s %5s %4s | %6s %6s %6s %6s %6s %6s %5s %4s | %s\n",
              "n", "kind", "state", "sensor", "btn", "SpO2", "HR", "BR", "PD", "perf", "BD", "T", "light", "rhy", "SpO2",
              "HR", "BR", "PD", "BD", "T", "code0", "1st", "misses");
  // Subjects inside the design's envelope [0] and outside it [1].
  Tally tally[2][std::size(kQuantities)];
  int subjectsMissing[2] = {0, 0}, subjects[2] = {0, 0};
  struct RuleCount {
    int subjects = 0, missing = 0;
  };
  std::map<std::string, RuleCount> rules;
  for (int n = only ? only : 1; n <= (only ? only : count); ++n) {
    Drawn d = draw(seed, n, seconds, set);
    if (zeroPhase) d.row.board = R"("acCoupling": "zero-phase")";
    if (!extra.empty()) d.row.extra += ", " + extra;
    const ScenarioRow& row = d.row;
    std::vector<Readings> all;
    std::string failure;
    int step = 1;
    try {
      vantrel::test::Harness h(vantrel::test::scenarioBoards(row));
      vantrel::test::runRow(h, row, [&](const Readings& r) {
        all.push_back(r);
        if (trace) traceBlock(h, r);
      });
      step = int(h.sys.Form1.currentgain);
    } catch (const std::exception& e) {
      failure = e.what();
    }
    const std::vector<std::string> outside = outsideEnvelope(
        {row.truth.heartRate, row.truth.breathRate, row.truth.pulseDistention, d.breathDistention, row.awake,
         limbSensor(d.sensorName), step});
    const size_t side = outside.empty() ? 0 : 1;
    ++subjects[side];
    const double from = settledFrom(row.seconds);
    std::string errors, misses = failure.empty() ? "" : "SETUP";
    std::optional<double> firstSpO2;
    const std::string group = row.kind + " " + d.sensorName + " " + (row.awake ? "awake" : "anesth");
    for (size_t i = 0; i < std::size(kQuantities); ++i) {
      const Quantity& q = kQuantities[i];
      const float truth = row.truth.*q.truth;
      Assessment a;
      if (truth > 0) {
        a = assess(q, truth, all, from);
        if (i == 0) firstSpO2 = a.first;
        Tally& t = tally[side][i];
        ++t.tested;
        Count& g = t.groups[group];
        ++g.tested;
        if (!a.ok()) {
          ++t.missed, ++g.missed;
          if (!a.ownedUp()) ++t.shown, ++g.shown;
          t.outside += a.verdict == Verdict::OutsideTolerance;
          t.none += a.verdict == Verdict::NoValidReading;
          t.late += a.verdict == Verdict::LateFirstReading;
          misses += std::string(misses.empty() ? "" : " ") + q.shortName;
        }
      }
      char cell[16];
      std::snprintf(cell, sizeof cell, " %6s", errorText(q, a).c_str());
      errors += cell;
    }
    subjectsMissing[side] += !misses.empty();
    for (const std::string& rule : outside) {
      ++rules[rule].subjects;
      rules[rule].missing += !misses.empty();
    }
    std::string beyond;
    for (const std::string& rule : outside) beyond += (beyond.empty() ? "  outside: " : ", ") + rule;
    const vantrel::test::Truth& t = row.truth;
    std::printf("%4d %-14s %-5s %-12s %4d %5.1f %4.0f %6.0f %4.0f %5.2f %5.1f %4.1f %5.2f %4.2f |%s %4.0f%% %4.0f | %s%s\n",
                n, row.kind.c_str(), row.awake ? "awake" : "anest", d.sensorName.c_str(), row.sensorButton, t.spo2,
                t.heartRate, t.breathRate, t.pulseDistention, row.perfusion, d.breathDistention, t.temperature,
                d.lightScale, row.rhythm, errors.c_str(), 100.0 * cleanShare(all, from), firstSpO2 ? *firstSpO2 : NAN,
                misses.empty() ? "-" : misses.c_str(), beyond.c_str());
    if (!failure.empty()) std::printf("     %s\n", failure.c_str());
    if (json && !misses.empty()) std::printf("     %s\n", vantrel::test::scenarioJson(row).c_str());
    std::fflush(stdout);
  }

  std::printf("\nsummary: %d of %d subjects miss at least one target\n", subjectsMissing[0] + subjectsMissing[1],
              only ? 1 : count);
  std::printf("(~: outside the target only through readings shown greyed out; \"shown\" counts the other misses)\n");
  for (size_t side = 0; side < 2; ++side) {
    std::printf("\n%s the design's envelope: %d subjects, %d miss at least one target\n",
                side == 0 ? "inside" : "outside", subjects[side], subjectsMissing[side]);
    std::printf("%-6s %6s %6s %6s %8s %9s %6s\n", "target", "tested", "missed", "shown", "outside", "no value", "late");
    for (size_t i = 0; i < std::size(kQuantities); ++i) {
      const Tally& t = tally[side][i];
      std::printf("%-6s %6d %6d %6d %8d %9d %6d\n", kQuantities[i].shortName, t.tested, t.missed, t.shown, t.outside,
                  t.none, t.late);
    }
    for (size_t i = 0; i < std::size(kQuantities); ++i) {
      for (const auto& [group, c] : tally[side][i].groups)
        if (c.missed > 0)
          std::printf("  %-5s missed %3d (shown %3d) of %3d  %s\n", kQuantities[i].shortName, c.missed, c.shown,
                      c.tested, group.c_str());
    }
  }
  if (!rules.empty()) std::printf("\nrules the outside subjects fall outside (subjects, of them missing a target):\n");
  for (const auto& [rule, c] : rules) std::printf("  %-28s %4d %4d\n", rule.c_str(), c.subjects, c.missing);
  return 0;
}
