#include "support/SoakReadings.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "AccuracyTargets.h"
#include "platform/daq/sim/Scenario.h"
#include "support/DesignLimits.h"

namespace vantrel::test {

namespace {

static_assert(std::size(bench::kQuantities) == kJudgedQuantities);

std::string describe(const daq::sim::SubjectParams& s) {
  return std::string(daq::sim::stateName(s.awake)) + " " + std::string(daq::sim::kindName(s.kind)) + " on " +
         std::string(daq::sim::sensorName(s.sensor));
}

bool isBreathDistention(const bench::Quantity& q) { return q.truth == &Truth::breathDistention; }

// Seconds after a switch until the breath path has judged a history of this subject alone.
constexpr double kOwnBreathHistorySeconds = (4096.0 + 257.0) / 300.0;

bool oftenEnough(const SubjectRecord& r, int dwells) {
  return r.dwells > 0 && double(dwells) >= kOnTargetShare * double(r.dwells);
}

}  // namespace

std::string whyNotServed(const daq::sim::SubjectParams& s, const SetUpFor& setUp) {
  using daq::sim::kindName, daq::sim::stateName, daq::sim::sensorName;
  std::string why;
  const auto differs = [&why](const char* what, std::string_view is, std::string_view setFor) {
    if (is == setFor) return;
    why += (why.empty() ? "" : "; ") + std::string(what) + " " + std::string(is) + ", not " + std::string(setFor);
  };
  differs("kind", kindName(s.kind), kindName(setUp.kind));
  differs("state", stateName(s.awake), stateName(setUp.awake));
  differs("sensor", sensorName(s.sensor), sensorName(setUp.sensor));
  if (s.replay) why += (why.empty() ? "" : "; ") + std::string("a replayed light trace");
  return why;
}

// A dwell is 15 to 30 s of a subject whose configured variability moves its heart rate by up to
// once, its breath rate by up to 1.5 times and its pulse swing by up to twice that share, slowly:
// one dwell's mean may sit anywhere in that swing, so the target widens by it.
double dwellTolerance(const daq::sim::SubjectParams& s, size_t q) {
  const bench::Quantity& quantity = bench::kQuantities[q];
  if (quantity.truth == &Truth::heartRate) return quantity.tolerance + s.variability;
  if (quantity.truth == &Truth::breathRate) return quantity.tolerance + 1.5 * s.variability;
  if (quantity.truth == &Truth::pulseDistention) return kPulseDistentionShare + 2.0 * s.variability;
  return quantity.tolerance;
}

Truth configuredTruth(const daq::sim::SubjectParams& s) {
  Truth t;
  t.spo2 = float(s.spo2);
  t.heartRate = float(s.heartRate);
  t.breathRate = float(s.breathRate);
  t.pulseDistention = float(s.pulseDistention * s.perfusion);
  t.breathDistention = float(s.breathDistention);
  t.temperature = float(s.temperature);
  return t;
}

SoakReadings::SoakReadings(const std::vector<daq::sim::SubjectParams>& subjects, const SetUpFor& setUp,
                           bool breathDistention) {
  for (size_t i = 0; i < subjects.size(); ++i) {
    const daq::sim::SubjectParams& s = subjects[i];
    SubjectRecord r;
    r.number = int(i + 1);
    r.description = describe(s);
    r.excluded = whyNotServed(s, setUp);
    r.truth = configuredTruth(s);
    // A subject with scripted events is not the steady subject its configuration describes.
    if (r.excluded.empty() && !s.events.empty()) r.excluded = "scripted events change its values";
    for (size_t q = 0; q < kJudgedQuantities; ++q) {
      const bench::Quantity& quantity = bench::kQuantities[q];
      r.judged[q] = r.truth.*quantity.truth > 0 && (breathDistention || !isBreathDistention(quantity));
      r.tolerance[q] = dwellTolerance(s, q);
    }
    records_.push_back(std::move(r));
  }
}

void SoakReadings::dwellEnded(int subject, const std::vector<Readings>& readings) {
  if (subject < 1 || size_t(subject) > records_.size() || readings.empty()) return;
  SubjectRecord& r = records_[size_t(subject - 1)];
  if (!r.excluded.empty()) return;
  ++r.dwells;
  const double from = bench::settledFrom(readings.back().seconds);
  for (size_t q = 0; q < kJudgedQuantities; ++q) {
    if (!r.judged[q]) continue;
    bench::Quantity quantity = bench::kQuantities[q];
    quantity.tolerance = r.tolerance[q];
    const bench::Assessment a = bench::assess(quantity, double(r.truth.*quantity.truth), readings, from);
    r.onTarget[q] += a.ok();
    r.lastVerdict[q] = bench::describe(a.verdict);
    r.lastReading[q] = a.reading;
  }
  // Until every judged readout has formed the program is still finding the signal after the
  // switch, and says so in its code. The breath path keeps its 4096-sample history across a
  // switch, so until that history holds this subject alone and the path has judged it once (257
  // samples on) its band mixes two animals, and the breath's 3 there is honest. The codes count
  // from the later of the two, within the judged half.
  const auto formed = std::find_if(readings.begin(), readings.end(), [&r](const Readings& reading) {
    for (size_t q = 0; q < kJudgedQuantities; ++q) {
      const bench::Quantity& quantity = bench::kQuantities[q];
      if (r.judged[q] && quantity.valid != nullptr && !(reading.*quantity.valid)) return false;
    }
    return true;
  });
  if (formed != readings.end())
    r.clean += bench::cleanShare(readings, std::max({from, formed->seconds, kOwnBreathHistorySeconds})) >= kCleanShare;
}

bool SoakReadings::passed() const {
  int judged = 0;
  for (const SubjectRecord& r : records_) {
    if (!r.excluded.empty()) continue;
    ++judged;
    if (!oftenEnough(r, r.clean)) return false;
    for (size_t q = 0; q < kJudgedQuantities; ++q)
      if (r.judged[q] && !oftenEnough(r, r.onTarget[q])) return false;
  }
  return judged > 0;
}

std::string SoakReadings::report() const {
  std::string out;
  char line[160];
  for (const SubjectRecord& r : records_) {
    std::snprintf(line, sizeof line, "subject %2d  %-38s ", r.number, r.description.c_str());
    out += line;
    if (!r.excluded.empty()) {
      out += "excluded: " + r.excluded + "\n";
      continue;
    }
    std::snprintf(line, sizeof line, "%3d dwells:", r.dwells);
    out += line;
    for (size_t q = 0; q < kJudgedQuantities; ++q) {
      if (!r.judged[q]) continue;
      const bench::Quantity& quantity = bench::kQuantities[q];
      std::snprintf(line, sizeof line, " %s %d", quantity.shortName, r.onTarget[q]);
      out += line;
      if (oftenEnough(r, r.onTarget[q])) continue;
      std::snprintf(line, sizeof line, " (too few; last: %s, %.2f for %.2f)", r.lastVerdict[q].c_str(),
                    r.lastReading[q], double(r.truth.*quantity.truth));
      out += line;
    }
    std::snprintf(line, sizeof line, " clean %d%s", r.clean, oftenEnough(r, r.clean) ? "" : " (too few)");
    out += line;
    out += "\n";
  }
  return out;
}

}  // namespace vantrel::test
