#pragma once
// What the whole-program benchmarks share: a subject monitored through the set-up sequence and
// Start/Reset, the scan block's length, the process's peak memory.
#include <sys/resource.h>

#include <memory>

#include "monitor/Form4.h"
#include "support/Harness.h"
#include "support/SetupRoad.h"

namespace bench {

constexpr double kBlockSeconds = 217.0 / 300.0;

inline double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

// Monitoring a subject, settled for `warmUp` s.
inline std::unique_ptr<vantrel::test::Harness> monitoring(double warmUp) {
  auto h = std::make_unique<vantrel::test::Harness>(vantrel::test::simulatedBoards());
  vantrel::test::toMonitoring(*h);
  h->press(h->sys.Form4.CommandButton1);
  h->advance(warmUp);
  return h;
}

}  // namespace bench
