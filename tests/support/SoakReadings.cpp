#include "support/SoakReadings.h"

#include <cstdio>
#include <iterator>

#include "AccuracyTargets.h"
#include "platform/daq/sim/Scenario.h"

namespace vantrel::test {

namespace {

static_assert(std::size(bench::kQuantities) == kJudgedQuantities);

std::string describe(const daq::sim::SubjectParams& s) {
  return std::string(daq::sim::stateName(s.awake)) + " " + std::string(daq::sim::kindName(s.kind)) + " on " +
         std::string(daq::sim::sensorName(s.sensor));
}

bool isBreathDistention(const bench::Quantity& q) { return q.truth == &Truth::breathDistention; }

bool metItsTarget(const SubjectRecord& r, size_t q) {
  return r.dwells > 0 && double(r.onTarget[q]) >= kOnTargetShare * double(r.dwells);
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
    const bench::Quantity& quantity = bench::kQuantities[q];
    const bench::Assessment a = bench::assess(quantity, double(r.truth.*quantity.truth), readings, from);
    r.onTarget[q] += a.ok();
    r.lastVerdict[q] = bench::describe(a.verdict);
    r.lastReading[q] = a.reading;
  }
}

bool SoakReadings::passed(std::string_view except) const {
  int judged = 0;
  for (const SubjectRecord& r : records_) {
    if (!r.excluded.empty()) continue;
    ++judged;
    for (size_t q = 0; q < kJudgedQuantities; ++q)
      if (r.judged[q] && bench::kQuantities[q].shortName != except && !metItsTarget(r, q)) return false;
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
      if (metItsTarget(r, q)) continue;
      std::snprintf(line, sizeof line, " (too few; last: %s, %.2f for %.2f)", r.lastVerdict[q].c_str(),
                    r.lastReading[q], double(r.truth.*quantity.truth));
      out += line;
    }
    out += "\n";
  }
  return out;
}

}  // namespace vantrel::test
