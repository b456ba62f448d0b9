#pragma once
// A long unattended run: the sixteen-subject auto cycle with a text and a WinDaq trend file at
// 15 records a second and a diagnostics data set every 15 minutes, on the virtual clock. Each
// dwell's readings are judged against the subject's configured truth.
#include <cstdint>

#include "support/SoakReadings.h"

namespace vantrel::test {

struct SoakResult {
  double hours = 0;
  int64_t textRecords = 0;       // record lines in the text trend file
  int64_t windaqRecords = 0;     // records in the WinDaq file
  int64_t expectedRecords = 0;   // 15 a second of scan time
  int64_t diagnosticRows = 0;    // data-set rows in the diagnostics file
  int64_t subjectSwitches = 0;
  double residentAfterFirstHourMB = 0;
  double residentAtEndMB = 0;
  int64_t messages = 0;          // message boxes shown
  bool ended = false;            // the program ended by itself
  SoakReadings readings;         // each served subject's dwells against its truth
};

SoakResult runSoak(double hours);

// Resident memory of this process now, in megabytes.
double residentMegabytes();

}  // namespace vantrel::test
