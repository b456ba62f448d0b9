// The long unattended run as a program of its own (Release): vantrel_soak [hours, default 24].
// Prints what reached the files, how the memory moved after the first hour, and how each
// subject's readings held to its configured truth dwell by dwell.
#include <cstdio>
#include <cstdlib>

#include "support/Soak.h"

int main(int argc, char** argv) {
  const double hours = argc > 1 ? std::atof(argv[1]) : 24;
  const vantrel::test::SoakResult r = vantrel::test::runSoak(hours);
  std::printf("virtual hours            %.1f\n", r.hours);
  std::printf("text trend records       %lld (expected %lld)\n", (long long)r.textRecords, (long long)r.expectedRecords);
  std::printf("WinDaq trend records     %lld\n", (long long)r.windaqRecords);
  std::printf("diagnostics rows         %lld\n", (long long)r.diagnosticRows);
  std::printf("subject switches         %lld\n", (long long)r.subjectSwitches);
  std::printf("messages shown           %lld\n", (long long)r.messages);
  std::printf("resident after hour 1    %.1f MB\n", r.residentAfterFirstHourMB);
  std::printf("resident at the end      %.1f MB (growth %.2f MB)\n", r.residentAtEndMB,
              r.residentAtEndMB - r.residentAfterFirstHourMB);
  std::printf("readings per subject (dwells on target):\n%s", r.readings.report().c_str());
  const bool readingsOk = r.readings.passed();
  std::printf("readings                 %s\n", readingsOk ? "on target" : "OFF TARGET");
  const bool ok = !r.ended && r.messages == 0 && r.windaqRecords == r.textRecords && readingsOk &&
                  std::llabs(r.textRecords - r.expectedRecords) <= 15 &&
                  r.residentAtEndMB - r.residentAfterFirstHourMB <= 1.0;
  std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
  return ok ? 0 : 1;
}
