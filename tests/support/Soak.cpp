#include "support/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "monitor/Form11.h"
#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "platform/vbrt/TextFile.h"
#include "support/Scenarios.h"
#include "support/SetupRoad.h"
#include "support/WdqReader.h"

namespace vantrel::test {

// The second number in statm is the resident page count; with 4096-byte pages, 25600 of them make
// 100 MB. An unreadable file gives 0.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

SoakResult runSoak(double hours) {
  constexpr const char* kText = "C:\\zar\\Kavid Text Files\\soak.txt";
  constexpr const char* kWindaq = "C:\\Windaq\\soak.wdq";
  constexpr const char* kDiagnostics = "C:\\zar\\Kavid Text Files\\soak diagnostics.txt";
  Harness h(simulatedBoards());
  SoakResult result;
  result.hours = hours;

  toMonitoring(h);
  h.press(h.sys.Form4.CommandButton1);

  // "15" from the interval list: the breath-rate readout is valid only once ten breath rates
  // stand in its history, which at an anesthetized mouse's 100 a minute takes most of 10 s
  // after the switch, so with less valid SpO2 a dwell often ends before its breath rate forms
  // and its judged second half holds none.
  startAutoCycleOverAll(h, "15");

  // Both trend files at 15 records a second.
  h.sys.Form4.Show();
  h.press(h.sys.Form4.Command10);
  h.click(h.sys.Form8.Option3);
  h.dialogs.queueSave(std::string(kText));
  h.press(h.sys.Form8.Command1);
  h.sys.Form8.Show();
  h.dialogs.queueSave(std::string(kWindaq));
  h.press(h.sys.Form8.Command2);

  // A diagnostics data set every 15 minutes into a new file.
  Form11& diag = h.sys.Form11;
  diag.Show();
  h.click(diag.Option6);
  h.dialogs.queueSave(std::string(kDiagnostics));
  h.press(diag.Command5);

  // Read once, before the run: looking at a subject moves it on to the present.
  std::vector<daq::sim::SubjectParams> subjects;
  for (int n = 1; n <= h.simulation.subjects->count(); ++n) subjects.push_back(h.simulation.subjects->subject(n).params());
  result.readings = SoakReadings(subjects, kToMonitoringSetUp, h.sys.Globals.BreathDistentionEnabled);

  // Read after every block; a subject switch ends the dwell, whose readings are then judged.
  constexpr double kBlock = 217.0 / 300.0;
  int16_t subject = h.sys.Globals.CurrentSubject;
  std::vector<Readings> dwell;
  double dwellStart = 0, clock = 0;
  const auto run = [&](double seconds) {
    for (double t = 0; t < seconds && !h.ended();) {
      const double step = std::min(kBlock, seconds - t);
      h.advance(step);
      t += step;
      clock += step;
      if (h.sys.Globals.CurrentSubject != subject) {
        ++result.subjectSwitches;
        result.readings.dwellEnded(subject, dwell);
        dwell.clear();
        dwellStart = clock;
        subject = h.sys.Globals.CurrentSubject;
      }
      dwell.push_back(read(h, clock - dwellStart));
    }
  };
  const double firstHour = std::min(hours, 1.0) * 3600;
  run(firstHour);
  result.residentAfterFirstHourMB = residentMegabytes();
  run(hours * 3600 - firstHour);
  result.residentAtEndMB = residentMegabytes();
  result.ended = h.ended();

  // Stopping the recording writes the records of the unfinished block too.
  h.sys.Form4.Show();
  h.press(h.sys.Form4.Command10);
  result.textRecords = int64_t(vbrt::readLines(h.drive.native(kText)).size()) - 3;
  if (const auto wdq = readWdq(h.drive.native(kWindaq))) result.windaqRecords = wdq->records();
  result.expectedRecords = int64_t(hours * 3600 * 15);
  result.diagnosticRows = int64_t(vbrt::readLines(h.drive.native(kDiagnostics)).size()) - 3;
  result.messages = int64_t(h.dialogs.messages().size());
  // The dwell the run ended in is unfinished and not judged.
  return result;
}

}  // namespace vantrel::test
