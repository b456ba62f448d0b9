#pragma once
// The targets the accuracy report and the sweep hold the readouts to, and how one run's readings
// are judged against a configured truth: the mean of what each readout showed once settled, and
// the time to its first valid reading.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "support/Scenarios.h"

namespace vantrel::bench {

using test::Readings;
using test::Truth;

struct Quantity {
  const char* name;
  const char* shortName;
  float Truth::*truth;
  float Readings::*reading;
  bool Readings::*valid;  // nullptr: always read
  bool Readings::*grey;   // nullptr: never greyed
  double tolerance;       // relative, or absolute when `absolute`
  bool absolute;
};

inline const Quantity kQuantities[] = {
    {"SpO2 %", "SpO2", &Truth::spo2, &Readings::spo2, &Readings::spo2Valid, &Readings::spo2Grey, 1, true},
    {"HR bpm", "HR", &Truth::heartRate, &Readings::heartRate, &Readings::heartRateValid, &Readings::heartRateGrey,
     0.01, false},
    {"BR brpm", "BR", &Truth::breathRate, &Readings::breathRate, &Readings::breathRateValid,
     &Readings::breathRateGrey, 0.03, false},
    {"PD um", "PD", &Truth::pulseDistention, &Readings::pulseDistention, &Readings::pulseDistentionValid,
     &Readings::pulseDistentionGrey, 0.05, false},
    {"BD um", "BD", &Truth::breathDistention, &Readings::breathDistention, &Readings::breathDistentionValid,
     &Readings::breathDistentionGrey, 0.10, false},
    {"Temp", "T", &Truth::temperature, &Readings::temperature, nullptr, nullptr, 0.1, true},
};

inline constexpr double kFirstValidSeconds = 30;

// The last minute (or the last half of a shorter run) is what the readout shows once settled.
inline double settledFrom(double seconds) { return std::max(seconds - 60, seconds / 2); }

enum class Verdict { Ok, NoValidReading, OutsideTolerance, LateFirstReading };

inline const char* describe(Verdict v) {
  switch (v) {
    case Verdict::Ok: return "ok";
    case Verdict::NoValidReading: return "MISSED: no valid reading";
    case Verdict::OutsideTolerance: return "MISSED: outside tolerance";
    case Verdict::LateFirstReading: return "MISSED: first valid reading after 30 s";
  }
  return "?";
}

struct Assessment {
  double truth = 0;
  double reading = NAN;  // the mean of the valid readings once settled
  double error = NAN;    // reading - truth
  double allowed = 0;    // the tolerance in the quantity's unit
  std::optional<double> first;
  double greyShare = 0;  // of the valid readings once settled, those the window showed greyed
  double shownReading = NAN;  // the mean of those it did not
  double strayShare = 0;  // of the valid readings once settled, those shown beyond the tolerance
  Verdict verdict = Verdict::Ok;
  bool ok() const { return verdict == Verdict::Ok; }
  // Outside its target only through readings the window showed greyed out: the program said
  // they were not to be trusted.
  bool ownedUp() const {
    return verdict == Verdict::OutsideTolerance &&
           (!std::isfinite(shownReading) || std::abs(shownReading - truth) <= allowed);
  }
};

// The mean of what the readout showed: a beat rate is 18000 over a whole number of samples, so
// single readings step between neighbouring values.
inline Assessment assess(const Quantity& q, double truth, const std::vector<Readings>& all, double from) {
  Assessment a;
  a.truth = truth;
  a.allowed = q.absolute ? q.tolerance : q.tolerance * truth;
  double sum = 0;
  double shownSum = 0;
  int n = 0, grey = 0, stray = 0;
  for (const Readings& r : all) {
    const bool valid = q.valid == nullptr || r.*q.valid;
    if (valid && !a.first) a.first = r.seconds;
    if (valid && r.seconds >= from) {
      sum += double(r.*q.reading);
      ++n;
      const bool greyed = q.grey != nullptr && r.*q.grey;
      grey += greyed;
      if (!greyed) shownSum += double(r.*q.reading);
      stray += !greyed && std::abs(double(r.*q.reading) - truth) > a.allowed;
    }
  }
  if (n > 0) {
    a.reading = sum / n;
    a.greyShare = double(grey) / n;
    a.strayShare = double(stray) / n;
    if (grey < n) a.shownReading = shownSum / (n - grey);
  }
  a.error = a.reading - truth;
  a.verdict = !std::isfinite(a.reading)         ? Verdict::NoValidReading
              : std::abs(a.error) > a.allowed   ? Verdict::OutsideTolerance
              : !a.first || *a.first > kFirstValidSeconds ? Verdict::LateFirstReading
                                                          : Verdict::Ok;
  return a;
}

// With the strong beat rhythm a rate reading is either within 3 % of the truth or greyed out:
// the program may say it cannot follow, not show a wrong number.
inline constexpr double kStrongRhythmShare = 0.03;

inline bool rhythmRate(const Quantity& q) {
  return q.reading == &Readings::heartRate || q.reading == &Readings::breathRate;
}

// The quantity judged as the row asks: its own target, or under the strong rhythm the rates by
// what the window shows.
inline Assessment assess(const Quantity& q, const test::ScenarioRow& row, const std::vector<Readings>& all,
                         double from) {
  if (!row.strongRhythm || !rhythmRate(q)) return assess(q, row.truth.*q.truth, all, from);
  Quantity strong = q;
  strong.tolerance = kStrongRhythmShare;
  Assessment a = assess(strong, row.truth.*q.truth, all, from);
  if (a.verdict == Verdict::OutsideTolerance || a.verdict == Verdict::Ok)
    a.verdict = a.strayShare == 0 ? Verdict::Ok : Verdict::OutsideTolerance;
  return a;
}

// An apnea leaves no breath rate to read: from `settle` seconds into it, the share of readings
// that still show one (valid and not greyed out).
inline constexpr double kApneaSettleSeconds = 21;
inline double breathShownInApnea(const test::ScenarioRow& row, const std::vector<Readings>& all) {
  int shown = 0, counted = 0;
  for (const Readings& r : all)
    if (r.seconds >= row.apneaFrom + kApneaSettleSeconds) {
      ++counted;
      shown += r.breathRateValid && !r.breathRateGrey;
    }
  return counted ? double(shown) / counted : 1.0;
}

// The share of readings since `from` under each error code.
inline std::array<double, 10> codeShares(const std::vector<Readings>& all, double from) {
  std::array<double, 10> share{};
  int counted = 0;
  for (const Readings& r : all)
    if (r.seconds >= from && r.errorCode >= 0 && r.errorCode < 10) {
      ++counted;
      share[size_t(r.errorCode)] += 1;
    }
  for (double& v : share) v = counted ? v / counted : 0.0;
  return share;
}

// The share of readings since `from` with error code 0.
inline double cleanShare(const std::vector<Readings>& all, double from) { return codeShares(all, from)[0]; }

}  // namespace vantrel::bench
