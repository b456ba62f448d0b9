// The accuracy report: every subject of the scenario table monitored on the virtual clock through
// the operator's road, and one table of what the program reads against what the scenario set.
//   vantrel_accuracy [seconds]   (default: each row's own length)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/Scenarios.h"

namespace {

using vantrel::test::Readings;
using vantrel::test::ScenarioRow;

struct Quantity {
  const char* name;
  float vantrel::test::Truth::*truth;
  float Readings::*reading;
  bool Readings::*valid;  // nullptr: always read
  double tolerance;       // relative, or absolute when `absolute`
  bool absolute;
};

const Quantity kQuantities[] = {
    {"SpO2 %", &vantrel::test::Truth::spo2, &Readings::spo2, &Readings::spo2Valid, 1, true},
    {"HR bpm", &vantrel::test::Truth::heartRate, &Readings::heartRate, &Readings::heartRateValid, 0.01, false},
    {"BR brpm", &vantrel::test::Truth::breathRate, &Readings::breathRate, &Readings::breathRateValid, 0.03, false},
    {"PD um", &vantrel::test::Truth::pulseDistention, &Readings::pulseDistention, &Readings::pulseDistentionValid,
     0.05, false},
    {"BD um", &vantrel::test::Truth::breathDistention, &Readings::breathDistention,
     &Readings::breathDistentionValid, 0.10, false},
    {"Temp", &vantrel::test::Truth::temperature, &Readings::temperature, nullptr, 0.1, true},
};

// The mean of what the readout showed: a beat rate is 18000 over a whole number of samples, so
// single readings step between neighbouring values.
double mean(const std::vector<double>& v) {
  if (v.empty()) return NAN;
  double sum = 0;
  for (double x : v) sum += x;
  return sum / double(v.size());
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  std::printf("%-28s %-8s %9s %9s %9s %8s %7s  %s\n", "scenario", "quantity", "truth", "reading", "error",
              "first s", "code 0", "verdict");
  int missed = 0;
  for (ScenarioRow row : vantrel::test::scenarioTable()) {
    if (seconds > 0) row.seconds = seconds;
    vantrel::test::Harness h(vantrel::test::scenarioBoards(row));
    std::vector<Readings> all;
    vantrel::test::runRow(h, row, [&](const Readings& r) { all.push_back(r); });
    // The last minute (or the last half of a shorter run) is what the readout shows once settled.
    const double from = std::max(row.seconds - 60, row.seconds / 2);
    int zero = 0, counted = 0;
    for (const Readings& r : all)
      if (r.seconds >= from) {
        ++counted;
        zero += r.errorCode == 0;
      }
    for (const Quantity& q : kQuantities) {
      const float truth = row.truth.*q.truth;
      if (truth <= 0) continue;  // not configured for this row
      std::optional<double> first;
      std::vector<double> settled;
      for (const Readings& r : all) {
        const bool valid = q.valid == nullptr || r.*q.valid;
        if (valid && !first) first = r.seconds;
        if (valid && r.seconds >= from) settled.push_back(r.*q.reading);
      }
      const double reading = mean(settled);
      const double error = reading - truth;
      const double allowed = q.absolute ? q.tolerance : q.tolerance * truth;
      const bool ok = std::isfinite(reading) && std::abs(error) <= allowed && first && *first <= 30;
      missed += !ok;
      std::printf("%-28s %-8s %9.2f %9.2f %+9.2f %8s %6.0f%%  %s\n", row.name.c_str(), q.name, truth, reading, error,
                  first ? std::to_string(int(std::lround(*first))).c_str() : "never",
                  counted ? 100.0 * zero / counted : 0.0,
                  ok ? "ok" : !std::isfinite(reading) ? "MISSED: no valid reading"
                       : std::abs(error) > allowed     ? "MISSED: outside tolerance"
                                                       : "MISSED: first valid reading after 30 s");
    }
  }
  std::printf("%d readings outside their target\n", missed);
  return 0;
}
