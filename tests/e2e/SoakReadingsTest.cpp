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

constexpr test::SetUpFor kRatSetUp{SubjectKind::MediumRat, false, SensorFamily::RatCollar};

SubjectParams subject(SubjectKind kind, bool awake, SensorFamily sensor) {
  return daq::sim::typicalSubject(kind, awake, sensor);
}
const SubjectParams kServed = subject(SubjectKind::MediumRat, false, SensorFamily::RatCollar);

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
      {subject(SubjectKind::LargeRat, false, SensorFamily::RatCollar),
       "kind large-rat, not medium-rat"},
      {subject(SubjectKind::MediumRat, true, SensorFamily::RatCollar), "state awake, not anesthetized"},
      {subject(SubjectKind::MediumRat, false, SensorFamily::Foot), "sensor foot, not rat-collar"},
      {subject(SubjectKind::AdultMouse, true, SensorFamily::SmallCollar),
       "kind adult-mouse, not medium-rat; state awake, not anesthetized; sensor small-collar, not rat-collar"},
      {replayed, "a replayed light trace"},
      {scripted, "scripted events change its values"},
  };
  std::vector<SubjectParams> all;
  for (const Case& c : cases) all.push_back(c.s);
  const test::SoakReadings judge(all, kRatSetUp, false);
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

// Eight dwells on the one served subject, `spoiled` of them read through `spoil`.
struct SpoiledRun {
  const char* name;
  int spoiled;
  std::function<void(Readings&)> spoil;
  bool breathDistentionMeasured;
  bool passes;
};

TEST(SoakReadings, ADwellOffItsTargetCountsAndGarbageFails) {
  const SpoiledRun runs[] = {
      {"all on the truth", 0, {}, true, true},
      {"two of eight off by 2 % in heart rate", 2, [](Readings& r) { r.heartRate *= 1.02f; }, true, true},
      {"three of eight off by 2 % in heart rate", 3, [](Readings& r) { r.heartRate *= 1.02f; }, true, false},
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
    test::SoakReadings judge({kServed}, kRatSetUp, run.breathDistentionMeasured);
    for (int d = 0; d < 8; ++d) judge.dwellEnded(1, d < run.spoiled ? dwell(kServed, run.spoil) : dwell(kServed));
    EXPECT_EQ(judge.subjects()[0].dwells, 8) << run.name;
    EXPECT_EQ(judge.passed(), run.passes) << run.name << "\n" << judge.report();
  }
}

TEST(SoakReadings, NothingServedOrNeverVisitedIsNoPass) {
  const SubjectParams mouse = subject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar);
  test::SoakReadings noneServed({mouse, mouse}, kRatSetUp, false);
  noneServed.dwellEnded(1, dwell(mouse));
  noneServed.dwellEnded(2, dwell(mouse));
  EXPECT_EQ(noneServed.subjects()[0].dwells, 0);
  EXPECT_FALSE(noneServed.passed());

  test::SoakReadings oneNeverVisited({kServed, kServed}, kRatSetUp, false);
  oneNeverVisited.dwellEnded(1, dwell(kServed));
  EXPECT_FALSE(oneNeverVisited.passed()) << oneNeverVisited.report();
  oneNeverVisited.dwellEnded(2, dwell(kServed));
  EXPECT_TRUE(oneNeverVisited.passed()) << oneNeverVisited.report();
}

}  // namespace
}  // namespace vantrel
