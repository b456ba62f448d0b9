// The accuracy report: every subject of the scenario table monitored on the virtual clock through
// the operator's road, and one table of what the program reads against what the scenario set,
// with the share of each reading shown greyed out and the share of each error code.
//   vantrel_accuracy [seconds] [--row=TEXT]   (default: each row's own length; only rows whose
//   name holds TEXT)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AccuracyTargets.h"

namespace {

// "0 85% 3 12% 7 3%": the codes that came up, most common first.
std::string codeText(const std::array<double, 10>& shares) {
  std::string out;
  std::array<bool, 10> done{};
  for (;;) {
    size_t best = 10;
    for (size_t c = 0; c < shares.size(); ++c)
      if (!done[c] && shares[c] > 0 && (best == 10 || shares[c] > shares[best])) best = c;
    if (best == 10) return out.empty() ? "-" : out;
    done[best] = true;
    char cell[16];
    std::snprintf(cell, sizeof cell, "%s%zu %.0f%%", out.empty() ? "" : " ", best, 100.0 * shares[best]);
    out += cell;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantrel::bench;
  double seconds = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--row=", 6) == 0)
      only = argv[i] + 6;
    else
      seconds = std::atof(argv[i]);
  }
  std::printf("%-38s %-8s %9s %9s %9s %6s %8s  %-7s %-20s\n", "scenario", "quantity", "truth", "reading", "error",
              "grey", "first s", "verdict", "codes");
  int missed = 0;
  for (vantrel::test::ScenarioRow row : vantrel::test::scenarioTable()) {
    if (!only.empty() && row.name.find(only) == std::string::npos) continue;
    if (seconds > 0) row.seconds = seconds;
    vantrel::test::Harness h(vantrel::test::scenarioBoards(row));
    std::vector<Readings> all;
    vantrel::test::runRow(h, row, [&](const Readings& r) { all.push_back(r); });
    const double from = settledFrom(row.seconds);
    const std::string codes = codeText(codeShares(all, from));
    for (const Quantity& q : kQuantities) {
      const float truth = row.truth.*q.truth;
      if (truth <= 0) continue;  // not configured for this row
      if (row.apneaFrom >= 0 && q.reading == &Readings::breathRate) continue;  // judged below
      const Assessment a = assess(q, row, all, from);
      missed += !a.ok();
      std::printf("%-38s %-8s %9.2f %9.2f %+9.2f %5.0f%% %8s  %-7s %s\n", row.name.c_str(), q.name, a.truth, a.reading,
                  a.error, 100.0 * a.greyShare, a.first ? std::to_string(int(std::lround(*a.first))).c_str() : "never",
                  a.ok() ? "ok" : "MISSED", codes.c_str());
      if (!a.ok()) std::printf("%-38s   %s; shown %.0f%% beyond the target\n", "", describe(a.verdict), 100.0 * a.strayShare);
    }
    if (row.apneaFrom >= 0) {
      const double shown = breathShownInApnea(row, all);
      missed += shown > 0;
      std::printf("%-38s %-8s %9s %8.0f%% %9s %6s %8s  %-7s %s\n", row.name.c_str(), "BR apnea", "none", 100.0 * shown,
                  "shown", "", "", shown > 0 ? "MISSED" : "ok", codes.c_str());
    }
    std::fflush(stdout);
  }
  std::printf("%d readings outside their target\n", missed);
  return 0;
}
