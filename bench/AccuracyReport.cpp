// The accuracy report: every subject of the scenario table monitored on the virtual clock through
// the operator's road, and one table of what the program reads against what the scenario set.
//   vantrel_accuracy [seconds]   (default: each row's own length)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AccuracyTargets.h"

int main(int argc, char** argv) {
  using namespace vantrel::bench;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
  std::printf("%-28s %-8s %9s %9s %9s %8s %7s  %s\n", "scenario", "quantity", "truth", "reading", "error",
              "first s", "code 0", "verdict");
  int missed = 0;
  for (vantrel::test::ScenarioRow row : vantrel::test::scenarioTable()) {
    if (seconds > 0) row.seconds = seconds;
    vantrel::test::Harness h(vantrel::test::scenarioBoards(row));
    std::vector<Readings> all;
    vantrel::test::runRow(h, row, [&](const Readings& r) { all.push_back(r); });
    const double from = settledFrom(row.seconds);
    const double clean = cleanShare(all, from);
    for (const Quantity& q : kQuantities) {
      const float truth = row.truth.*q.truth;
      if (truth <= 0) continue;  // not configured for this row
      const Assessment a = assess(q, truth, all, from);
      missed += !a.ok();
      std::printf("%-28s %-8s %9.2f %9.2f %+9.2f %8s %6.0f%%  %s\n", row.name.c_str(), q.name, a.truth, a.reading,
                  a.error, a.first ? std::to_string(int(std::lround(*a.first))).c_str() : "never", 100.0 * clean,
                  describe(a.verdict));
    }
  }
  std::printf("%d readings outside their target\n", missed);
  return 0;
}
