// The replay subject, the truth log, the newer events and the presets' light, through scenario
// files as the program's users write them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SignalMeasures.h"
#include "SimDrivers.h"
#include "platform/daq/sim/Scenario.h"

namespace {

using namespace simtest;

// Scenario text or files become a SimulatedSetup, which is then scanned through its oximeter board
// or asked for a subject's true values. The replay checks write a trace and the scenario naming it
// into one shared temporary folder, and both files must be closed before loading. Refused input is
// judged by the text of the ScenarioError, down to its file and line. The last test does without
// scenario text: it takes the default subjects and moves them onto other sensor families.
std::filesystem::path tempDir() {
  const auto dir = std::filesystem::temp_directory_path() / "vantrel-sim-replay";
  std::filesystem::create_directories(dir);
  return dir;
}

// A recorded pulse at 6 beats per second, 125 samples per second: red and infrared light falling
// by a sharp absorption wave once a beat.
void writeTrace(const std::filesystem::path& path) {
  // The stream closes, and so flushes, on return; the caller loads the file straight afterwards.
  std::ofstream out(path);
  out << "red,ir\n";
  // 2500 rows are 20 s of trace, or 120 whole beats. Played 1.5 times faster that is still 13.3 s,
  // longer than the 12 s scanned below.
  for (int n = 0; n < 125 * 20; ++n) {
    // A beat lasts 125 / 6 = 20.83 rows, so successive beats are sampled at slightly different
    // places of the wave.
    const double phase = std::fmod(n * 6.0 / 125.0, 1.0);
    // The wave is 1 at phase 0.2 and about 0.002 at phase 0, so one beat joins the next almost
    // without a step.
    const double wave = std::exp(-std::pow((phase - 0.2) / 0.08, 2));
    // Red dips from 3.0 to 2.988 and infrared from 8.0 to 7.944. The stream's six significant
    // digits resolve 0.00001 there, fine enough for both waves.
    out << 3.0 * (1.0 - 0.004 * wave) << "," << 8.0 * (1.0 - 0.007 * wave) << "\n";
  }
}

// Returns the beats per minute measured in the board's infrared AC signal, not read from the
// subject. The whole path is covered: trace file, scenario, drives, scan, then the period at which
// the signal repeats.
double replayRate(double compression) {
  const auto dir = tempDir();
  writeTrace(dir / "trace.csv");
  // The temporary stream closes at the end of this statement, before the load. The trace is named
  // without a folder and is found beside the scenario file.
  std::ofstream(dir / "replay.json") << R"({"boards": [{"number": 0, "kind": "oximeter"}],
    "subjects": [{"subject": 1, "replay": {"file": "trace.csv", "sampleRate": 125, "compression": )"
                                     << compression << "}}]}";
  SimulatedSetup s = loadScenario((dir / "replay.json").string());
  s.oximeter->analogOut(0, 0, 0.3f, at(0));
  s.oximeter->analogOut(1, 0, 0.1f, at(0));
  sendWord(*s.oximeter, wordEntries(3, 3, 1, false), at(0));
  const Capture cap = scan(*s.oximeter, 0.0, 12.0);
  // The infrared baseline 8.0 at drive 0.1 gives 0.8; the dips lower the mean by less than 0.001,
  // well inside the tolerance.
  EXPECT_NEAR(mean(cap.irDc) + 0.0068, 0.8, 0.02);  // the trace's light times the drive
  // Skips the first 2 s, 600 samples at 300 a second. The scan must deliver more than that, or the
  // range would start past the end.
  const std::vector<double> ac(cap.irAc.begin() + 600, cap.irAc.end());
  // 18000 is 300 samples a second times 60 s: a period of 50 samples gives 360 beats per minute,
  // 33.3 samples give 540.
  return 18000.0 / repeatPeriod(ac, 12, 120);
}

TEST(SimReplay, PlaysTheTraceAtTheBoardsRate) {
  EXPECT_NEAR(replayRate(1.0), 360.0, 3.0);
  // The tolerance needs a period finer than whole samples: 33 samples would give 18000 / 33 =
  // 545.5 and fail.
  EXPECT_NEAR(replayRate(1.5), 540.0, 5.0);  // time-compressed
}

TEST(SimReplay, ABadTraceNamesItsFileAndLine) {
  const auto dir = tempDir();
  // The semicolon stands on the third line, counting the header as the first.
  std::ofstream(dir / "bad.csv") << "red,ir\n3.0,8.0\n3.0;8.0\n";
  std::ofstream(dir / "bad.json") << R"({"subjects": [{"subject": 2,
    "replay": {"file": "bad.csv", "sampleRate": 100}}]})";
  try {
    loadScenario((dir / "bad.json").string());
    FAIL() << "accepted";
  } catch (const ScenarioError& e) {
    const std::string m = e.what();
    // One message carries two places: the scenario line holding the file setting, and then the
    // line within the trace itself.
    EXPECT_NE(m.find("bad.json:2: subjects[0].replay.file: "), std::string::npos) << m;
    EXPECT_NE(m.find("bad.csv:3: must be two numbers"), std::string::npos) << m;
  }
}

// A trace file read through the scenario: lines end with LF or CR LF alike, and whatever is no
// trace file is refused by name, without reading more than its limit.
TEST(SimReplay, TraceFilesAreReadWithinTheirLimitAndRefusedByName) {
  const auto dir = tempDir();
  // Binary mode keeps the line ends exactly as typed here.
  std::ofstream(dir / "crlf.csv", std::ios::binary) << "red,ir\r\n3.0,8.0\r\n3.5,8.5\r\n";
  std::filesystem::create_directories(dir / "folder.csv");
  // The folder outlives the run, and create_symlink throws if the name is already there. Removing
  // takes away the link, not what it points to.
  std::filesystem::remove(dir / "zero.csv");
  // This device never comes to an end of file, so reading until the end would not return.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.csv");
  {
    std::ofstream out(dir / "large.csv", std::ios::binary);
    // A row is 8 bytes, and the <= adds one row more than fits, so the file passes the limit by at
    // most 8 bytes.
    for (size_t n = 0; n <= daq::sim::kReplaySizeLimit / 8; ++n) out << "3.0,8.0\n";
  }
  const struct {
    const char* file;
    std::string says;  // empty: read
  } cases[] = {
      {"crlf.csv", ""},
      {"folder.csv", (dir / "folder.csv").string() + ": the trace file is a folder, not a file"},
      {"zero.csv", (dir / "zero.csv").string() + ": the trace file is not a regular file"},
      {"large.csv", (dir / "large.csv").string() + ": the trace file is larger than 16 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Opening the stream truncates the previous case's scenario. The file setting is on the second
    // line, hence the ":2:" expected below.
    std::ofstream(dir / "scenario.json") << R"({"subjects": [{"subject": 2,
    "replay": {"file": ")" << c.file << R"(", "sampleRate": 100}}]})";
    try {
      loadScenario((dir / "scenario.json").string());
      // Reached when the load succeeds, which is right just for a case whose text is empty; the
      // handler checks the opposite.
      EXPECT_EQ(c.says, "");
    } catch (const ScenarioError& e) {
      const std::string m = e.what();
      EXPECT_NE(c.says, "") << m;
      EXPECT_EQ(m, (dir / "scenario.json").string() + ":2: subjects[0].replay.file: " + c.says);
    }
  }
  std::filesystem::remove(dir / "large.csv");
}

TEST(SimTruthLog, KeepsEveryBeatAndBreathOfTheRun) {
  // With variability 0 the rates hold steady, so 60 s should give close to 600 beats and 90
  // breaths.
  SimulatedSetup s = scenarioFromText(R"({"truthLog": true, "boards": [{"number": 0, "kind": "oximeter"}],
    "subjects": [{"subject": 1, "heartRate": 600, "breathRate": 90, "variability": 0,
                  "events": [{"type": "missedBeat", "at": 20, "count": 3}]}]})",
                                      "log.json");
  scan(*s.oximeter, 0.0, 60.0);
  const TruthLog& log = s.subjects->subject(1).truthLog();
  ASSERT_FALSE(log.beats.empty());
  // Beats come 0.1 s apart; a log of the last 256 would begin at about 34 s.
  EXPECT_LT(log.beats.front().start, 0.2);  // from the start, not only the last 256
  EXPECT_NEAR(double(log.beats.size()), 600.0, 6.0);
  EXPECT_NEAR(double(log.breaths.size()), 90.0, 2.0);
  int missed = 0;
  // A missed beat stays in the log with a pulse distention of exactly 0, so it counts among the
  // 600 too.
  for (const BeatRecord& b : log.beats) missed += b.pulseDistention == 0.0 ? 1 : 0;
  EXPECT_EQ(missed, 3);
}

TEST(SimEventsFromScenario, AreReadAndActOnTheSubject) {
  SimulatedSetup s = scenarioFromText(R"({"boards": [{"number": 0, "kind": "oximeter"}],
    "subjects": [{"subject": 1, "variability": 0, "heartRate": 500, "perfusion": 1, "upstroke": 0.15, "venousDrop": 20,
                  "motionBouts": 0, "ambient": 0.01, "leakage": 0.05, "lightDrift": 0.01,
                  "events": [{"type": "rateChange", "at": 10, "duration": 20, "ramp": 2, "heartRate": 400},
                             {"type": "distention", "at": 40, "pulseDistention": 60, "ramp": 1},
                             {"type": "perfusion", "at": 50, "perfusion": 0.5, "duration": 5, "ramp": 1},
                             {"type": "ectopic", "at": 70, "count": 2},
                             {"type": "pulseShape", "at": 80, "upstroke": 0.3, "ramp": 0},
                             {"type": "remove", "at": 90}]}]})",
                                      "events.json");
  const Subject& one = s.subjects->subject(1);
  EXPECT_EQ(one.params().upstroke, 0.15);
  EXPECT_EQ(one.params().venousDrop, 20);
  EXPECT_EQ(one.params().ambient, 0.01);
  EXPECT_NEAR(one.trueValues(5).heartRate, 500, 0.01);
  // The change runs from 10 to 30 s with 2 s ramps, so 20 s is in its steady part and 35 s is
  // after the return.
  EXPECT_NEAR(one.trueValues(20).heartRate, 400, 0.01);
  EXPECT_NEAR(one.trueValues(35).heartRate, 500, 0.01);  // back after its duration
  EXPECT_NEAR(one.trueValues(45).pulseDistention, 60, 0.01);
  // Perfusion scales the distention set by the earlier event, 60 * 0.5 = 30, and gives it back
  // once its 5 s and ramp are over.
  EXPECT_NEAR(one.trueValues(52).pulseDistention, 30, 0.01);
  EXPECT_NEAR(one.trueValues(60).pulseDistention, 60, 0.01);
  EXPECT_TRUE(one.trueValues(89).sensorOn);
  EXPECT_FALSE(one.trueValues(90.1).sensorOn);
}

struct BadEvent {
  const char* text;
  int line;
  const char* says;
};
class SimBadEvent : public ::testing::TestWithParam<BadEvent> {};

TEST_P(SimBadEvent, NamesTheFileAndTheLine) {
  try {
    scenarioFromText(GetParam().text, "ev.json");
    FAIL() << "accepted";
  } catch (const ScenarioError& e) {
    const std::string m = e.what();
    // Searching backwards from position 0 can match only there, so this tests how the message
    // begins.
    EXPECT_EQ(m.rfind("ev.json:" + std::to_string(GetParam().line) + ": ", 0), 0u) << m;
    EXPECT_NE(m.find(GetParam().says), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Events, SimBadEvent,
    ::testing::Values(BadEvent{"{\"subjects\": [{\"subject\": 1, \"events\": [\n {\"type\": \"sneeze\", \"at\": 1}]}]}", 2,
                               "\"sneeze\" is not one of"},
                      BadEvent{"{\"subjects\": [{\"subject\": 1, \"events\": [\n {\"type\": \"ectopic\", \"at\": 1,\n  \"upstroke\": 0.2}]}]}",
                               3, "does not apply to this kind of event"},
                      BadEvent{"{\"subjects\": [{\"subject\": 1, \"events\": [\n {\"type\": \"remove\", \"at\": 1,\n  \"colour\": 2}]}]}",
                               3, "colour: unknown setting"},
                      BadEvent{"{\"subjects\": [{\"subject\": 1,\n \"venusDrop\": 20}]}", 2, "venusDrop: unknown setting"},
                      BadEvent{"{\"subjects\": [{\"subject\": 1, \"events\": [\n {\"type\": \"distention\", \"at\": 1}]}]}", 2,
                               "needs \"pulseDistention\" or \"breathDistention\""},
                      BadEvent{"{\"boards\": [{\"number\": 0, \"kind\": \"oximeter\",\n \"mains\": {\"hz\": 55}}]}", 2,
                               "must be 50 or 60"},
                      BadEvent{"{\"boards\": [{\"number\": 0, \"kind\": \"oximeter\",\n \"acCoupling\": \"linear\"}]}", 2,
                               "\"linear\" is not one of"}));

// Every kind on every family, at the family's preset drives and step 1: the DC starts off the
// rail (and well above the dark level), so the light loops have something to work with.
TEST(SimPresets, LeaveEveryFamilysDcOffTheRail) {
  struct Preset {
    SensorFamily family;
    double red, ir;
  };
  // These pair with all 16 subjects, so mice are tried on rat sensors and rats on mouse sensors as
  // well.
  const Preset presets[] = {{SensorFamily::SmallCollar, 0.3, 0.1}, {SensorFamily::SmallThroat, 0.3, 0.1},
                            {SensorFamily::RatCollar, 1.0, 1.0},   {SensorFamily::RatThroat, 1.0, 1.0},
                            {SensorFamily::Thigh, 1.0, 1.0},       {SensorFamily::Paw, 1.0, 1.0},
                            {SensorFamily::Foot, 1.0, 1.0}};
  const SimulatedSetup all = defaultSetup();
  for (const Preset& preset : presets)
    for (int n = 1; n <= 16; ++n) {
      // Each default subject's spread of light, on this family.
      SubjectParams p = all.subjects->subject(n).params();
      // Both typical subjects share kind and state and differ in family alone, so their ratio is
      // the effect of the family. A subject 10% brighter than typical on its own sensor stays 10%
      // brighter here.
      const SubjectParams own = typicalSubject(p.kind, p.awake, p.sensor), here = typicalSubject(p.kind, p.awake, preset.family);
      p.lightRed *= here.lightRed / own.lightRed;
      p.lightIr *= here.lightIr / own.lightIr;
      // Changed after the ratios are taken, since the subject's own family is read from this field
      // above.
      p.sensor = preset.family;
      Rig rig(p);
      rig.drives(preset.red, preset.ir);
      rig.word(3, 3, 1);
      const Capture cap = scan(*rig.board, 0.0, 2.0);
      for (const auto* dc : {&cap.redDc, &cap.irDc}) {
        // The extremes of the whole scan are tested, so a single sample near the rail fails the
        // preset.
        EXPECT_LT(*std::max_element(dc->begin(), dc->end()), 4.7f) << "subject " << n << ", family " << int(preset.family);
        EXPECT_GT(*std::min_element(dc->begin(), dc->end()), 0.3f) << "subject " << n << ", family " << int(preset.family);
      }
    }
}

}  // namespace
