// How the soak judges its readings: dwell by dwell against each served subject's configured
// truth, subjects the set-up cannot serve named and left out, and garbage never passing.
#include "support/SoakReadings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using daq::sim::SensorFamily;
using daq::sim::SubjectKind;
using daq::sim::SubjectParams;
using test::Readings;

// The soak's own set-up: anesthetized adult mice on S collars.
constexpr test::SetUpFor kSetUp = test::kToMonitoringSetUp;

SubjectParams subject(SubjectKind kind, bool awake, SensorFamily sensor) {
  return daq::sim::typicalSubject(kind, awake, sensor);
}
const SubjectParams kServed = subject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar);

// A dwell of 20 s read after every block, each readout on the subject's truth and valid from
// the start; `spoil` may change any reading.
std::vector<Readings> dwell(const SubjectParams& s, const std::function<void(Readings&)>& spoil = {}) {
  const test::Truth t = test::configuredTruth(s);
  std::vector<Readings> out;
  for (double sec = 0.72; sec <= 20; sec += 0.72) {
    Readings r;
    r.seconds = sec;
    r.spo2 = t.spo2, r.heartRate = t.heartRate, r.breathRate = t.breathRate;
    r.pulseDistention = t.pulseDistention, r.breathDistention = t.breathDistention, r.temperature = t.temperature;
    r.spo2Valid = r.heartRateValid = r.breathRateValid = r.pulseDistentionValid = r.breathDistentionValid = true;
    if (spoil) spoil(r);
    out.push_back(r);
  }
  return out;
}

TEST(SoakReadings, SubjectsTheSetUpCannotServeAreNamedWithTheReason) {
  struct Case {
    SubjectParams s;
    const char* reason;  // empty: served
  };
  SubjectParams replayed = kServed;
  replayed.replay = std::make_shared<daq::sim::ReplayTrace>();
  SubjectParams scripted = kServed;
  scripted.events.push_back({});
  const Case cases[] = {
      {kServed, ""},
      {subject(SubjectKind::NeonatalMouse, false, SensorFamily::SmallCollar),
       "kind neonatal-mouse, not adult-mouse"},
      {subject(SubjectKind::AdultMouse, true, SensorFamily::SmallCollar), "state awake, not anesthetized"},
      {subject(SubjectKind::AdultMouse, false, SensorFamily::Paw), "sensor paw, not small-collar"},
      {subject(SubjectKind::MediumRat, true, SensorFamily::RatCollar),
       "kind medium-rat, not adult-mouse; state awake, not anesthetized; sensor rat-collar, not small-collar"},
      {replayed, "a replayed light trace"},
      {scripted, "scripted events change its values"},
  };
  std::vector<SubjectParams> all;
  for (const Case& c : cases) all.push_back(c.s);
  const test::SoakReadings judge(all, kSetUp, false);
  ASSERT_EQ(judge.subjects().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(judge.subjects()[i].number, int(i + 1));
    EXPECT_EQ(judge.subjects()[i].excluded, cases[i].reason) << i;
  }
  // The report names each left-out subject with its reason.
  for (size_t i = 1; i < std::size(cases); ++i)
    EXPECT_NE(judge.report().find("subject  " + std::to_string(i + 1)), std::string::npos) << judge.report();
  EXPECT_NE(judge.report().find(std::string("excluded: ") + cases[1].reason), std::string::npos) << judge.report();
}

TEST(SoakReadings, TheConfiguredTruthIsWhatTheSensorSees) {
  SubjectParams s = kServed;
  s.pulseDistention = 200;
  s.perfusion = 0.4;
  const test::Truth t = test::configuredTruth(s);
  EXPECT_FLOAT_EQ(t.pulseDistention, 80);
  EXPECT_FLOAT_EQ(t.spo2, float(s.spo2));
  EXPECT_FLOAT_EQ(t.heartRate, float(s.heartRate));
  EXPECT_FLOAT_EQ(t.breathRate, float(s.breathRate));
  EXPECT_FLOAT_EQ(t.temperature, float(s.temperature));
}

// Eight dwells on the one served subject (configured with `variability`), `spoiled` of them
// read through `spoil`.
struct SpoiledRun {
  const char* name;
  int spoiled;
  std::function<void(Readings&)> spoil;
  bool breathDistentionMeasured;
  bool passes;
  double variability = 0.02;
};

TEST(SoakReadings, ADwellOffItsTargetCountsAndGarbageFails) {
  const SpoiledRun runs[] = {
      {"all on the truth", 0, {}, true, true},
      {"two of eight off by 4 % in heart rate", 2, [](Readings& r) { r.heartRate *= 1.04f; }, true, true},
      {"three of eight off by 4 % in heart rate", 3, [](Readings& r) { r.heartRate *= 1.04f; }, true, false},
      // A dwell's mean rate may stand off by the configured drift, and no further.
      {"heart rate 2.5 % high throughout, 2 % drift", 8, [](Readings& r) { r.heartRate *= 1.025f; }, true, true},
      {"heart rate 2.5 % high throughout, no drift", 8, [](Readings& r) { r.heartRate *= 1.025f; }, true, false,
       0.0},
      {"breath rate 4 % low throughout, 2 % drift", 8, [](Readings& r) { r.breathRate *= 0.96f; }, true, true},
      {"breath rate 7 % low throughout, 2 % drift", 8, [](Readings& r) { r.breathRate *= 0.93f; }, true, false},
      {"breath rate 4 % low throughout, 0.5 % drift", 8, [](Readings& r) { r.breathRate *= 0.96f; }, true, false,
       0.005},
      // Pulse distention is held to what the design reads, 2 to 7 % low, and its own drift.
      {"pulse distention 6 % low throughout, no drift", 8, [](Readings& r) { r.pulseDistention *= 0.94f; }, true,
       true, 0.0},
      {"pulse distention 10 % low throughout, no drift", 8, [](Readings& r) { r.pulseDistention *= 0.90f; }, true,
       false, 0.0},
      {"pulse distention 10 % low throughout, 2 % drift", 8, [](Readings& r) { r.pulseDistention *= 0.90f; }, true,
       true},
      {"pulse distention 14 % low throughout, 2 % drift", 8, [](Readings& r) { r.pulseDistention *= 0.86f; }, true,
       false},
      {"code 2 in two of eight dwells", 2, [](Readings& r) { r.errorCode = 2; }, true, true},
      {"code 2 in three of eight dwells", 3, [](Readings& r) { r.errorCode = 2; }, true, false},
      {"code 4 throughout, readouts on the truth", 8, [](Readings& r) { r.errorCode = 4; }, true, false},
      // After a switch the breath's code 3 stands until its rate forms; the codes count from then.
      {"code 3 until the breath rate forms at 12 s", 8,
       [](Readings& r) {
         if (r.seconds < 12) r.breathRateValid = false, r.errorCode = 3;
       },
       true, true},
      // The breath history still holds the subject left for 13.7 s: a 3 until the breath path
      // has judged this subject alone is honest, one standing longer is not.
      {"code 3 until 14 s, the breath rate formed at 9 s", 8,
       [](Readings& r) {
         if (r.seconds < 9) r.breathRateValid = false;
         if (r.seconds < 14) r.errorCode = 3;
       },
       true, true},
      {"code 3 until 16 s, the breath rate formed at 9 s", 8,
       [](Readings& r) {
         if (r.seconds < 9) r.breathRateValid = false;
         if (r.seconds < 16) r.errorCode = 3;
       },
       true, false},
      {"never a breath rate", 8, [](Readings& r) { r.breathRateValid = false; }, true, false},
      {"SpO2 half a point high throughout", 8, [](Readings& r) { r.spo2 += 0.5f; }, true, true},
      {"SpO2 two points low throughout", 8, [](Readings& r) { r.spo2 -= 2; }, true, false},
      {"never a valid SpO2", 8, [](Readings& r) { r.spo2Valid = false; }, true, false},
      {"breath rate garbage", 8, [](Readings& r) { r.breathRate = 0; }, true, false},
      {"pulse distention garbage", 8, [](Readings& r) { r.pulseDistention *= 3; }, true, false},
      {"temperature garbage", 8, [](Readings& r) { r.temperature = 0; }, true, false},
      {"breath distention garbage where it is measured", 8, [](Readings& r) { r.breathDistention = 0; }, true,
       false},
      {"breath distention garbage where it is not measured", 8, [](Readings& r) { r.breathDistention = 0; }, false,
       true},
  };
  for (const SpoiledRun& run : runs) {
    SubjectParams s = kServed;
    s.variability = run.variability;
    test::SoakReadings judge({s}, kSetUp, run.breathDistentionMeasured);
    for (int d = 0; d < 8; ++d) judge.dwellEnded(1, d < run.spoiled ? dwell(s, run.spoil) : dwell(s));
    EXPECT_EQ(judge.subjects()[0].dwells, 8) << run.name;
    EXPECT_EQ(judge.passed(), run.passes) << run.name << "\n" << judge.report();
  }
}

TEST(SoakReadings, NothingServedOrNeverVisitedIsNoPass) {
  const SubjectParams rat = subject(SubjectKind::MediumRat, false, SensorFamily::RatCollar);
  test::SoakReadings noneServed({rat, rat}, kSetUp, false);
  noneServed.dwellEnded(1, dwell(rat));
  noneServed.dwellEnded(2, dwell(rat));
  EXPECT_EQ(noneServed.subjects()[0].dwells, 0);
  EXPECT_FALSE(noneServed.passed());

  test::SoakReadings oneNeverVisited({kServed, kServed}, kSetUp, false);
  oneNeverVisited.dwellEnded(1, dwell(kServed));
  EXPECT_FALSE(oneNeverVisited.passed()) << oneNeverVisited.report();
  oneNeverVisited.dwellEnded(2, dwell(kServed));
  EXPECT_TRUE(oneNeverVisited.passed()) << oneNeverVisited.report();
}

}  // namespace
}  // namespace vantrel
