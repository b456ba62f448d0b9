// Board sets from no configuration and from scenario files, with the faults they inject.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "SimDrivers.h"
#include "platform/daq/BoardLibrary.h"
#include "platform/daq/sim/Scenario.h"

namespace {

using namespace simtest;

// Builds simulated board sets from the defaults, scenario text, a file or the environment, and
// checks the boards, subjects and injected faults that come out. A setup owns its boards, and the
// tests drive them through plain pointers and references that are good while the setup lives. Time
// is an argument of the board calls, made with at(), so stalls, absences and scans of many seconds
// run without waiting. A scan has to be started before blocks can be read, and a block is due 217
// / 300 s after the one before it. Bad scenarios are judged by their ScenarioError text.
std::string serialOf(const daq::Board& b) {
  std::string s;
  // The item gives one character code per index. Index 8 gives -1, as checked below, so the loop
  // must stop at 7.
  for (int j = 0; j < 8; ++j) s += char(b.config(2, j, 224));
  return s;
}

// Looks a board up by its number, not by its place in the list. The setup keeps ownership, and a
// number not in the set gives a null pointer, which callers dereferencing the result at once must
// rule out.
const daq::Board* boardAt(const SimulatedSetup& s, int32_t number) {
  for (const auto& [n, b] : s.boards)
    if (n == number) return b.get();
  return nullptr;
}

TEST(SimDefaultSetup, HoldsTheThreeBoardsAndSixteenDifferentSubjects) {
  const SimulatedSetup s = defaultSetup();
  ASSERT_EQ(s.boards.size(), 3u);
  EXPECT_EQ(boardAt(s, 0)->name(), "USB-1408FS");
  EXPECT_EQ(boardAt(s, 1)->name(), "USB-3103");
  EXPECT_EQ(boardAt(s, 2)->name(), "USB-1024LS");
  EXPECT_EQ(serialOf(*boardAt(s, 0)), "01F3A0C7");
  // One past the last serial character.
  EXPECT_EQ(boardAt(s, 0)->config(2, 8, 224), -1);
  EXPECT_FALSE(s.refuseRevision);
  EXPECT_FALSE(s.refuseBuffer);
  ASSERT_EQ(s.subjects->count(), 16);
  EXPECT_TRUE(s.subjects->multiplexed());
  using K = SubjectKind;
  using F = SensorFamily;
  // What a default subject should be, with rates for the anesthetized state; the loop below raises
  // them for an awake one.
  struct Expected {
    K kind;
    F sensor;
    bool awake;
    double heartRate, breathRate;  // ordinary anesthetized values of the kind
  };
  const Expected mouse{K::AdultMouse, F::SmallCollar, false, 540, 100};
  // Subject n is entry n - 1. Subjects 1, 2, 3 and 5 share one description and differ just by
  // their individual spread.
  const Expected expected[16] = {mouse, mouse, mouse, {K::AdultMouse, F::SmallCollar, true, 540, 100}, mouse,
                                 {K::AdultMouse, F::SmallThroat, false, 540, 100},
                                 {K::NeonatalMouse, F::SmallCollar, false, 420, 120},
                                 {K::NeonatalMouse, F::SmallThroat, false, 420, 120},
                                 {K::MediumRat, F::RatCollar, false, 350, 70}, {K::MediumRat, F::RatCollar, false, 350, 70},
                                 {K::LargeRat, F::RatCollar, false, 320, 60}, {K::NeonatalRat, F::RatCollar, true, 380, 80},
                                 {K::LargeRat, F::RatThroat, false, 320, 60}, {K::AdultMouse, F::Thigh, false, 540, 100},
                                 {K::MediumRat, F::Foot, false, 350, 70}, {K::NeonatalMouse, F::Paw, false, 420, 120}};
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE("subject " + std::to_string(n));
    const Expected& e = expected[n - 1];
    const Subject& subject = s.subjects->subject(n);
    EXPECT_EQ(subject.params().kind, e.kind);
    EXPECT_EQ(subject.params().awake, e.awake);
    EXPECT_EQ(subject.params().sensor, e.sensor);
    const TrueValues v = subject.trueValues(60.0);
    // Awake subject 4 is expected near 540 * 1.15 = 621 beats and 100 * 1.6 = 160 breaths per
    // minute.
    const double hr = e.heartRate * (e.awake ? 1.15 : 1.0), br = e.breathRate * (e.awake ? 1.6 : 1.0);
    // The band leaves room for the spread between subjects and for drift at the moment asked: 475
    // to 626 beats per minute for an anesthetized adult mouse.
    EXPECT_GE(v.heartRate, 0.88 * hr);
    EXPECT_LE(v.heartRate, 1.16 * hr);
    EXPECT_GE(v.spo2, 93.0);
    EXPECT_LE(v.spo2, 99.5);
    EXPECT_NEAR(v.breathRate, br, 0.18 * br);
    EXPECT_NEAR(v.temperature, 37.0, 0.4);
  }
  // The subjects are not identical, in rates, saturation, light and perfusion alike.
  std::set<double> hr, spo2, light, perfusion;
  // The first six are all adult mice, so the differences looked for here are between individuals,
  // not between kinds.
  for (int n = 1; n <= 6; ++n) {
    const SubjectParams& p = s.subjects->subject(n).params();
    hr.insert(p.heartRate);
    spo2.insert(p.spo2);
    light.insert(p.lightIr);
    perfusion.insert(p.perfusion);
  }
  EXPECT_EQ(hr.size(), 6u);
  // One coincidence is allowed for saturation, and likewise for perfusion, but none for heart rate
  // or light.
  EXPECT_GE(spo2.size(), 5u);
  EXPECT_EQ(light.size(), 6u);
  EXPECT_GE(perfusion.size(), 5u);
}

TEST(SimDefaultSetup, IsTheSameForTheSameSeed) {
  SimulatedSetup a = defaultSetup(), b = defaultSetup(), c = defaultSetup(99);
  // Gives a setup one fixed series of commands at fixed times, so two fresh setups can differ only
  // through their seeds.
  auto run = [](SimulatedSetup& s) {
    s.multiplexer->digitalBitOut(kFirstPort, 3, 1, at(0));
    s.multiplexer->digitalBitOut(kFirstPort, 5, 1, at(0));
    s.oximeter->analogOut(0, 0, 0.3f, at(0));
    s.oximeter->analogOut(1, 0, 0.1f, at(0));
    sendWord(*s.oximeter, wordEntries(3, 3, 1, false), at(0));
    return scan(*s.oximeter, 0.5, 2.0).irAc;
  };
  // Compared sample for sample without a tolerance: any state shared between setups, or any chance
  // not drawn from the seed, would show here.
  EXPECT_EQ(run(a), run(b));
  EXPECT_NE(run(a), run(c));
}

// Shared by the tests of choices, of scan faults and of file loading, so a change here reaches all
// three. The fault times on board 3 are set against the block length: blocks end at 0.72, 1.45,
// 2.17, 2.89, 3.62 and 4.34 s, so the status code at 2 s and the stop at 4 s both fall between
// block ends.
constexpr const char* kGood = R"({
  "seed": 5,
  "refuseRevision": true,
  "refuseBuffer": true,
  "boards": [
    {"number": 3, "kind": "oximeter", "name": "PMD-1408FS", "serial": "X9ABC123",
     "gains": {"red": [1, 2, 3, 4, 5, 6, 7, 8], "ir": [2, 3, 4, 5, 6, 7, 8, 9]},
     "statusCode": {"code": 8, "from": 2.0}, "stopsDeliveringAt": 4.0},
    {"number": 0, "kind": "oximeter", "serialCodes": [48, 49, 50, 51, 52, 53, 54, 300]},
    {"number": 7, "kind": "multiplexer"}
  ],
  "subjectDefaults": {"kind": "medium-rat", "sensor": "rat-collar"},
  "subjects": [
    {"subject": 2, "state": "awake", "heartRate": 410, "spo2": 92.5, "breathRate": 85,
     "pulseDistention": 150, "breathDistention": 60, "temperature": 36.1, "perfusion": 0.8,
     "variability": 0.01, "lightRed": 1.5, "lightIr": 2.5, "sinusArrhythmia": 0.05, "beatJitter": 0.02,
     "events": [{"type": "apnea", "at": 20, "duration": 5},
                {"type": "desaturation", "at": 30, "duration": 20, "spo2": 75, "ramp": 4},
                {"type": "rateChange", "at": 60, "heartRate": 300},
                {"type": "motion", "at": 70, "duration": 3, "strength": 0.5},
                {"type": "slip", "at": 90},
                {"type": "heartRhythm", "at": 100, "sinusArrhythmia": 0.1, "ramp": 0}]},
    {"subject": 16, "kind": "neonatal-mouse", "sensor": "paw"}
  ]
})";

TEST(SimScenario, ChoosesBoardsSerialsSubjectsAndFaults) {
  const SimulatedSetup s = scenarioFromText(kGood, "good.json");
  EXPECT_TRUE(s.refuseRevision);
  EXPECT_TRUE(s.refuseBuffer);
  ASSERT_EQ(s.boards.size(), 3u);
  EXPECT_EQ(boardAt(s, 3)->name(), "PMD-1408FS");
  EXPECT_EQ(serialOf(*boardAt(s, 3)), "X9ABC123");
  EXPECT_EQ(boardAt(s, 0)->name(), "USB-1408FS");
  // Codes are handed back as whole numbers. 300 does not fit in a character, so this is read
  // directly and not through serialOf.
  EXPECT_EQ(boardAt(s, 0)->config(2, 7, 224), 300);  // not a character code
  EXPECT_EQ(boardAt(s, 7)->name(), "USB-1024LS");
  EXPECT_EQ(boardAt(s, 1), nullptr);  // no analog-output board
  EXPECT_EQ(s.analogOut, nullptr);
  // Boards 0 and 3 are both oximeters; 3 is chosen although it is listed first, so the order in
  // the file does not decide.
  EXPECT_EQ(s.oximeter, boardAt(s, 3));  // the highest-numbered oximeter board
  // The last entry of the infrared list, which runs from 2 to 9.
  EXPECT_EQ(s.oximeter->unitGains().ir[7], 9.0f);

  const SubjectParams& two = s.subjects->subject(2).params();
  // Subject 2 names neither kind nor sensor, so both come from subjectDefaults; its own settings
  // lie on top of them.
  EXPECT_EQ(two.kind, SubjectKind::MediumRat);
  EXPECT_TRUE(two.awake);
  EXPECT_EQ(two.sensor, SensorFamily::RatCollar);
  // Exact comparison is right here: the number in the text and the literal give the same double.
  EXPECT_EQ(two.heartRate, 410);
  EXPECT_EQ(two.spo2, 92.5);
  EXPECT_EQ(two.breathRate, 85);
  EXPECT_EQ(two.pulseDistention, 150);
  EXPECT_EQ(two.breathDistention, 60);
  EXPECT_EQ(two.temperature, 36.1);
  EXPECT_EQ(two.perfusion, 0.8);
  EXPECT_EQ(two.lightRed, 1.5);
  EXPECT_EQ(two.lightIr, 2.5);
  EXPECT_EQ(two.sinusArrhythmia, 0.05);
  EXPECT_EQ(two.beatJitter, 0.02);
  // Stops the test before events[5] is read if the list came out shorter.
  ASSERT_EQ(two.events.size(), 6u);
  EXPECT_EQ(two.events[5].type, SubjectEvent::Type::HeartRhythm);
  EXPECT_EQ(two.events[5].sinusArrhythmia, 0.1);
  EXPECT_LT(two.events[5].beatJitter, 0.0);  // unchanged
  const SubjectParams& sixteen = s.subjects->subject(16).params();
  EXPECT_EQ(sixteen.kind, SubjectKind::NeonatalMouse);
  EXPECT_EQ(sixteen.sensor, SensorFamily::Paw);
  // Unset, the rhythm is the kind's own: an anesthetized neonatal mouse's.
  EXPECT_EQ(sixteen.sinusArrhythmia, 0.004);
  EXPECT_EQ(sixteen.beatJitter, 0.004);
  // A subject the file does not list still takes the file's defaults.
  EXPECT_EQ(s.subjects->subject(5).params().kind, SubjectKind::MediumRat);

  // The events act on the subject's true values.
  const Subject& subject = s.subjects->subject(2);
  // The apnea lasts from 20 to 25 s, so 22 s is inside it and 27 s is after it.
  EXPECT_TRUE(subject.trueValues(22).apnea);
  EXPECT_EQ(subject.trueValues(22).breathRate, 0.0);
  EXPECT_FALSE(subject.trueValues(27).apnea);
  // The fall begins at 30 s and is complete by 34 s with its 4 s ramp. It ends at 50 s, so the
  // value is back by 56 s, where the wider tolerance leaves room for the subject's own
  // variability.
  EXPECT_NEAR(subject.trueValues(40).spo2, 75.0, 0.01);
  EXPECT_NEAR(subject.trueValues(56).spo2, 92.5, 0.5);
  // Without a duration the new rate stays, as does the slip below, whose sensor is still off 5 s
  // later.
  EXPECT_NEAR(subject.trueValues(66).heartRate, 300.0, 5.0);
  EXPECT_TRUE(subject.trueValues(71).motion);
  EXPECT_FALSE(subject.trueValues(74).motion);
  EXPECT_TRUE(subject.trueValues(80).sensorOn);
  EXPECT_FALSE(subject.trueValues(95).sensorOn);
}

TEST(SimScenario, InjectsScanFaults) {
  SimulatedSetup s = scenarioFromText(kGood, "good.json");
  OximeterBoard& ox = *s.oximeter;
  ox.startScan(300, 217, at(0.0));
  core::Matrix<float> m;
  std::vector<int32_t> statuses;
  // Starts at a value no block should report, so the first status recorded must have been written
  // by the read.
  int32_t status = -1;
  int k = 1;
  // The loop is capped, so a stall that failed to happen ends in a wrong count and not in an
  // endless loop.
  for (; k <= 8; ++k) {
    // Each block is asked for at the moment it is due. The third, at 2.17 s, is the first to carry
    // status 8, and the sixth, at 4.34 s, is the first to fail, which leaves k at 6.
    if (!ox.readBlock(m, status, at(k * 217 / 300.0))) break;
    statuses.push_back(status);
  }
  // Status 8 from 2 s on; nothing at all from 4 s on.
  EXPECT_EQ(statuses, (std::vector<int32_t>{0, 0, 8, 8, 8}));
  EXPECT_EQ(k, 6);
  // No time for delivering again is given, so the stall is still there much later.
  EXPECT_FALSE(ox.readBlock(m, status, at(20.0)));
}

// A stall that ends, and a board that goes away and comes back: while it is gone every read
// fails with the library's error and its outputs do nothing; the scan it lost stays lost until
// a scan is started on the board that is back.
TEST(SimScenario, AStallEndsAndABoardThatWentAwayComesBack) {
  SimulatedSetup s = scenarioFromText(R"({"boards": [{"number": 0, "kind": "oximeter",
      "stopsDeliveringAt": 2.0, "deliversAgainAt": 5.0, "disappears": {"at": 10.0, "returnsAt": 20.0}}]})",
                                      "gone.json");
  OximeterBoard& ox = *s.oximeter;
  core::Matrix<float> m;
  int32_t status = 0;
  ox.startScan(300, 217, at(0.0));
  EXPECT_TRUE(ox.readBlock(m, status, at(217 / 300.0)));
  // The second block was due at 1.45 s, before the stall, yet it is withheld: the time of the read
  // decides. Status 0 tells a silent stall from a board that is gone.
  EXPECT_FALSE(ox.readBlock(m, status, at(3.0)));
  EXPECT_EQ(status, 0);
  ox.stopScan(at(4.0));
  // A new scan after the stall counts its blocks from its own start, so the first is due at 6.72
  // s.
  ox.startScan(300, 217, at(6.0));
  EXPECT_TRUE(ox.readBlock(m, status, at(6.0 + 217 / 300.0)));
  EXPECT_EQ(status, 0);

  // Raised while the board is present, so that the two writes and reads below can tell a lost
  // command from a changed line.
  ox.digitalBitOut(kFirstPort, line::kSetUp, 1, at(9.0));
  EXPECT_FALSE(ox.readBlock(m, status, at(10.5)));
  EXPECT_EQ(status, daq::kBadBoard);
  ox.digitalBitOut(kFirstPort, line::kSetUp, 0, at(11.0));  // does not reach the gone board
  // A gone board reads as 0 even though the line was left at 1.
  EXPECT_EQ(ox.digitalBitIn(kFirstPort, line::kSetUp, at(11.0)), 0);
  // The line comes back as it was before the absence; the write at 11 s has left no trace.
  EXPECT_EQ(ox.digitalBitIn(kFirstPort, line::kSetUp, at(21.0)), 1);
  // Cleared so that the error of the earlier read cannot pass for this one's. The same is done
  // before the reads below.
  status = 0;
  EXPECT_FALSE(ox.readBlock(m, status, at(21.0)));  // the lost scan, though the board is back
  EXPECT_EQ(status, daq::kBadBoard);
  ox.stopScan(at(21.0));
  // The time given lies before the 21 s already used. It is the argument that counts, and 15 s is
  // inside the absence from 10 to 20 s.
  ox.startScan(300, 217, at(15.0 + 0.0));  // started while still gone: fails too
  status = 0;
  EXPECT_FALSE(ox.readBlock(m, status, at(21.0)));
  EXPECT_EQ(status, daq::kBadBoard);
  // Started at 22 s, with the board back, so this scan clears the error and delivers.
  ox.startScan(300, 217, at(22.0));
  status = 0;
  EXPECT_TRUE(ox.readBlock(m, status, at(22.0 + 217 / 300.0)));
  EXPECT_EQ(status, 0);
}

TEST(SimScenario, WithoutAMultiplexerTheUnitSeesSubjectOne) {
  const SimulatedSetup s = scenarioFromText(R"({"boards": [{"number": 0, "kind": "oximeter"}]})", "one.json");
  EXPECT_EQ(s.multiplexer, nullptr);
  EXPECT_FALSE(s.subjects->multiplexed());
  // With nothing to switch between subjects, the selection rests at 1.
  EXPECT_EQ(s.subjects->selection(), 1u);
  EXPECT_EQ(serialOf(*s.oximeter), "01F3A0C7");
}

TEST(SimScenario, WithNoBoardsListedNoneExist) {
  // An empty list is taken at its word: the default boards are not put in its place, and the
  // direct pointer to the oximeter is null.
  const SimulatedSetup s = scenarioFromText(R"({"boards": []})", "none.json");
  EXPECT_TRUE(s.boards.empty());
  EXPECT_EQ(s.oximeter, nullptr);
}

// A scenario text with one fault, the line the error must name, counted from 1, and a fragment its
// message must contain.
struct BadCase {
  const char* text;
  int line;
  const char* says;
};

class SimBadScenario : public ::testing::TestWithParam<BadCase> {};

TEST_P(SimBadScenario, NamesTheFileTheLineAndWhatIsWrong) {
  try {
    // The path is the name to be used in messages; the scenario itself comes from the text.
    scenarioFromText(GetParam().text, "/tmp/bad.json");
    FAIL() << "accepted";
  } catch (const ScenarioError& e) {
    const std::string m = e.what();
    // Ties the line number to the start of the message, so the right number elsewhere in it does
    // not pass.
    EXPECT_EQ(m.rfind("/tmp/bad.json:" + std::to_string(GetParam().line) + ": ", 0), 0u) << m;
    EXPECT_NE(m.find(GetParam().says), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SimBadScenario,
    ::testing::Values(
        BadCase{"{\n  \"seed\": 1\n  \"boards\": []\n}", 3, "not valid JSON"},
        BadCase{"", 1, "not valid JSON"},
        BadCase{"{\n  \"seed\": 1,\n  \"boards\": [1e999]\n}", 3, "number overflow"},
        BadCase{"{\n  \"sead\": 1\n}", 2, "sead: unknown setting"},
        BadCase{"[1, 2]", 1, "must be an object"},
        BadCase{"{\"boards\": [\n {\"number\": 0, \"kind\": \"oximeter\",\n  \"serial\": \"12345\"}]}", 3,
                "boards[0].serial: must be 8 characters"},
        BadCase{"{\"boards\": [\n {\"number\": 0, \"kind\": \"oximeter\"},\n {\"number\": 0, \"kind\": \"multiplexer\"}]}", 3,
                "used twice"},
        BadCase{"{\"boards\": [\n {\"number\": 100, \"kind\": \"oximeter\"}]}", 2, "from 0 to 99"},
        BadCase{"{\"boards\": [\n {\"number\": 1, \"kind\": \"scope\"}]}", 2, "\"scope\" is not one of"},
        BadCase{"{\"boards\": [\n {\"kind\": \"oximeter\"}]}", 2, "\"number\" is missing"},
        BadCase{"{\"boards\": [\n {\"number\": 1, \"kind\": \"analogOut\",\n   \"serial\": \"01F3A0C7\"}]}", 3,
                "applies only to an oximeter board"},
        BadCase{"{\"boards\": [{\"number\": 1, \"kind\": \"oximeter\",\n \"gains\": {\"red\": [1,2,3,4,5,6,7], \"ir\": [1,2,3,4,5,6,7,8]}}]}",
                2, "gains.red: must be a list of 8 gains"},
        BadCase{"{\"boards\": [{\"number\": 1, \"kind\": \"oximeter\",\n \"gains\": {\"red\": [1,2,3,4,5,6,7,8],\n \"ir\": [1,2,3,0,5,6,7,8]}}]}",
                3, "gains.ir[3]: must be a gain above 0"},
        BadCase{"{\"subjects\": [\n {\"subject\": 17}]}", 2, "from 1 to 16"},
        BadCase{"{\"subjects\": [\n {\"subject\": 1},\n {\"subject\": 1}]}", 3, "described twice"},
        BadCase{"{\"subjects\": [\n {\"subject\": 2,\n  \"heartRate\": \"fast\"}]}", 3, "subjects[0].heartRate: must be a number"},
        BadCase{"{\"subjects\": [\n {\"subject\": 2, \"spo2\": 101}]}", 2, "from 0 to 100"},
        BadCase{"{\"subjects\": [\n {\"subject\": 2, \"sensor\": \"tail\"}]}", 2, "\"tail\" is not one of"},
        BadCase{"{\"subjects\": [{\"subject\": 2, \"events\": [\n {\"type\": \"sneeze\", \"at\": 1}]}]}", 2, "events[0].type"},
        BadCase{"{\"subjects\": [{\"subject\": 2, \"events\": [\n {\"type\": \"apnea\"}]}]}", 2, "\"at\" is missing"},
        BadCase{"{\"subjects\": [{\"subject\": 2, \"events\": [\n {\"type\": \"apnea\", \"at\": 3,\n \"spo2\": 80}]}]}", 3,
                "does not apply"},
        BadCase{"{\"subjects\": [{\"subject\": 2, \"events\": [\n {\"type\": \"desaturation\", \"at\": 3}]}]}", 2,
                "\"spo2\" is missing"},
        BadCase{"{\"subjects\": [{\"subject\": 2, \"events\": [\n {\"type\": \"heartRhythm\", \"at\": 3}]}]}", 2,
                "needs \"sinusArrhythmia\" or \"beatJitter\""},
        BadCase{"{\"subjects\": [{\"subject\": 2, \"events\": [{\"type\": \"heartRhythm\", \"at\": 3,\n \"beatJitter\": 0.5}]}]}",
                2, "beatJitter: must be a number from 0 to 0.1"},
        BadCase{"{\"subjects\": [\n {\"subject\": 2, \"sinusArrhythmia\": -0.01}]}", 2, "from 0 to 0.3"},
        BadCase{"{\"subjectDefaults\": {\"subject\": 3}}", 1, "subjectDefaults.subject: unknown setting"},
        BadCase{"{\n \"refuseBuffer\": \"yes\"}", 2, "must be true or false"},
        BadCase{"{\"boards\": [{\"number\": 0, \"kind\": \"oximeter\",\n \"deliversAgainAt\": 5}]}", 2,
                "needs \"stopsDeliveringAt\""},
        BadCase{"{\"boards\": [{\"number\": 0, \"kind\": \"oximeter\", \"stopsDeliveringAt\": 5,\n \"deliversAgainAt\": 5}]}", 2,
                "deliversAgainAt: must be after"},
        BadCase{"{\"boards\": [{\"number\": 0, \"kind\": \"oximeter\",\n \"disappears\": {\"returnsAt\": 5}}]}", 2,
                "\"at\" is missing"},
        BadCase{"{\"boards\": [{\"number\": 0, \"kind\": \"oximeter\",\n \"disappears\": {\"at\": 5, \"returnsAt\": 4}}]}", 2,
                "disappears.returnsAt: must be after"},
        BadCase{"{\"boards\": [{\"number\": 0, \"kind\": \"oximeter\",\n \"disappears\": {\"at\": 5, \"back\": 9}}]}", 2,
                "disappears.back: unknown setting"},
        BadCase{"{\"boards\": [{\"number\": 2, \"kind\": \"multiplexer\",\n \"disappears\": {\"at\": 5}}]}", 2,
                "applies only to an oximeter board"},
        BadCase{"{\n \"seed\": 1,\n \"seed\": 2}", 3, "given twice"}));

TEST(SimScenario, DeeplyNestedTextIsRefusedWithoutExhaustingTheStack) {
  // The brackets balance, so the text is well formed and its depth is what has to be refused. A
  // stack overflow could not be caught below: it would end the whole test program.
  const std::string deep = "{\n\"subjects\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
  try {
    scenarioFromText(deep, "deep.json");
    FAIL() << "accepted";
  } catch (const ScenarioError& e) {
    // The beginning alone is checked, which leaves open the line and the wording.
    EXPECT_EQ(std::string(e.what()).rfind("deep.json:", 0), 0u) << e.what();
  }
}

TEST(SimScenario, FileIsReadAndItsErrorsNameIt) {
  const auto dir = std::filesystem::temp_directory_path() / "vantrel-sim-scenario";
  std::filesystem::create_directories(dir);
  const std::string good = (dir / "good.json").string(), bad = (dir / "bad.json").string();
  std::ofstream(good) << kGood;
  std::ofstream(bad) << "{\n\n  \"boards\": 3\n}\n";
  EXPECT_EQ(loadScenario(good).boards.size(), 3u);
  try {
    loadScenario(bad);
    FAIL();
  } catch (const ScenarioError& e) {
    // The whole message is compared, so the file must appear with the full path it was loaded by.
    EXPECT_EQ(std::string(e.what()), bad + ":3: boards: must be a list");
  }
  try {
    // A file that cannot be opened gives the same kind of error as a faulty one, so callers need
    // one handler for both.
    loadScenario((dir / "missing.json").string());
    FAIL();
  } catch (const ScenarioError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

TEST(SimScenario, EnvironmentNamesTheFileOrLeavesTheDefault) {
  const auto path = std::filesystem::temp_directory_path() / "vantrel-sim-env.json";
  std::ofstream(path) << R"({"boards": [{"number": 4, "kind": "analogOut", "name": "USB-3112"}]})";
  const char* before = std::getenv(kScenarioVariable);
  // Copied because setenv may invalidate the text getenv returned. Afterwards the old pointer
  // serves just to tell an unset variable from an empty one.
  const std::string saved = before ? before : "";
  ::setenv(kScenarioVariable, path.c_str(), 1);
  const SimulatedSetup chosen = setupFromEnvironment();
  ::setenv(kScenarioVariable, "", 1);
  // An empty variable counts as not set and gives the default three boards.
  const SimulatedSetup fallback = setupFromEnvironment();
  // Restored ahead of the checks: a failing ASSERT returns at once and would leave the changed
  // variable to later tests in this process.
  if (before)
    ::setenv(kScenarioVariable, saved.c_str(), 1);
  else
    ::unsetenv(kScenarioVariable);
  std::filesystem::remove(path);
  ASSERT_EQ(chosen.boards.size(), 1u);
  EXPECT_EQ(chosen.boards[0].first, 4);
  EXPECT_EQ(chosen.boards[0].second->name(), "USB-3112");
  EXPECT_EQ(fallback.boards.size(), 3u);
}

TEST(SimAnalogOutBoard, KeepsEveryLevelWithItsTime) {
  SimulatedSetup s = defaultSetup();
  AnalogOutBoard& ao = *s.analogOut;
  ao.analogOut(7, 100, 4.0f, at(1.0));
  ao.analogOut(7, 100, 6.5f, at(1.5));   // beyond the range: the output stays at 5 V
  ao.analogOut(7, 100, -1.0f, at(2.0));  // and at 0 V below it
  ao.analogOut(0, 100, 1.2f, at(2.0));
  ao.analogOut(8, 100, 1.0f, at(2.0));   // no such channel
  // Levels held at the edge of the range are recorded like the others, with the volts put out and
  // not those asked for.
  ASSERT_EQ(ao.history(7).size(), 3u);
  EXPECT_EQ(ao.history(7)[0].at, at(1.0));
  EXPECT_EQ(ao.history(7)[0].volts, 4.0f);
  EXPECT_EQ(ao.history(7)[1].volts, 5.0f);
  EXPECT_EQ(ao.history(7)[2].volts, 0.0f);
  EXPECT_EQ(ao.level(0), 1.2f);
  // A channel never written stands at 0 V and counts no writes.
  EXPECT_EQ(ao.level(3), 0.0f);
  EXPECT_EQ(ao.writes(7), 3u);
  EXPECT_EQ(ao.writes(0), 1u);
  EXPECT_EQ(ao.writes(3), 0u);
  EXPECT_FALSE(ao.canScan());
}

// The program writes its outputs every block for as long as it runs: the history must stay
// bounded (a day at 15 blocks a second once grew it by megabytes) while the count goes on.
TEST(SimAnalogOutBoard, ForgetsTheOldestLevelsOnALongRun) {
  SimulatedSetup s = defaultSetup();
  AnalogOutBoard& ao = *s.analogOut;
  constexpr int kWrites = 50000;  // about 55 minutes of blocks at 15 a second
  // The level climbs from 0 to 4.99 V in steps of 0.01 and starts over every 500 writes. It stays
  // inside the output range, so no level is changed on the way and each can be worked out from its
  // number.
  for (int i = 0; i < kWrites; ++i) ao.analogOut(2, 100, float(i % 500) / 100.0f, at(i / 15.0));
  // The count covers all writes, those no longer in the history included.
  EXPECT_EQ(ao.writes(2), uint64_t(kWrites));
  const auto& h = ao.history(2);
  ASSERT_FALSE(h.empty());
  EXPECT_LE(h.size(), 8192u);
  EXPECT_EQ(h.back().volts, 4.99f);  // the last write, 49999 % 500 = 499
  EXPECT_EQ(h.back().at, at((kWrites - 1) / 15.0));
  // What is kept is the newest run of writes, oldest first and none skipped.
  const int first = kWrites - int(h.size());
  // Exact equality holds because the time is worked out by the same expression as in the writing
  // loop.
  EXPECT_EQ(h.front().at, at(first / 15.0));
  EXPECT_EQ(h.front().volts, float(first % 500) / 100.0f);
  EXPECT_EQ(ao.level(2), 4.99f);
}

TEST(SimOximeterBoard, DeliversABlockOnlyOnceItsSamplesAreTaken) {
  SimulatedSetup s = defaultSetup();
  OximeterBoard& ox = *s.oximeter;
  core::Matrix<float> m;
  int32_t status = 0;
  EXPECT_FALSE(ox.readBlock(m, status, at(5.0)));  // not scanning
  ox.startScan(300, 217, at(1.0));
  // After 0.2 s just 60 of the block's 217 samples have been taken.
  EXPECT_FALSE(ox.readBlock(m, status, at(1.2)));
  // The scan block's timer runs a fraction of a nanosecond early per block.
  ASSERT_TRUE(ox.readBlock(m, status, at(1.0) + Nanos(723333333)));
  // One row for a channel, one column for a sample.
  EXPECT_EQ(m.rows, 4);
  EXPECT_EQ(m.cols, 217);
  // A block is handed out once: asking again at the same moment finds nothing new.
  EXPECT_FALSE(ox.readBlock(m, status, at(1.0) + Nanos(723333333)));
  ASSERT_TRUE(ox.readBlock(m, status, at(1.0) + Nanos(2 * 723333333)));
  EXPECT_EQ(ox.samplesGenerated(), 434);
  ox.stopScan(at(3.0));
  // The third block would have been due at 3.17 s; stopping at 3 s means it never comes, however
  // late the read.
  EXPECT_FALSE(ox.readBlock(m, status, at(4.0)));
}

TEST(SimOximeterBoard, KeepsItsLinesAndIgnoresOtherPorts) {
  SimulatedSetup s = defaultSetup();
  OximeterBoard& ox = *s.oximeter;
  ox.digitalBitOut(kFirstPort, line::kSetUp, 1, at(1.0));
  ox.digitalBitOut(kFirstPort, line::kHeldLow, 0, at(1.0));
  // The same line number on another port. If the port were ignored, this would turn the 0 just
  // written into a 1, which the read below would show.
  ox.digitalBitOut(11, line::kHeldLow, 1, at(1.0));
  EXPECT_EQ(ox.digitalBitIn(kFirstPort, line::kSetUp, at(1.0)), 1);
  EXPECT_EQ(ox.digitalBitIn(kFirstPort, line::kHeldLow, at(1.0)), 0);
  // A line that does not exist reads as 0 and raises no error.
  EXPECT_EQ(ox.digitalBitIn(kFirstPort, 40, at(1.0)), 0);
  ox.analogOut(0, 0, 0.7f, at(1.0));
  ox.analogOut(1, 0, 9.0f, at(1.0));
  EXPECT_FLOAT_EQ(ox.ledDrive(0), 0.7f);
  // 9 V was asked for; the drive is held at 5 V, the top of its range.
  EXPECT_FLOAT_EQ(ox.ledDrive(1), 5.0f);
}

}  // namespace
