// Replayed pleths built beat by beat, with sinus arrhythmia locked to the breathing and a random
// share in every interval: the breath rate through them while the subject breathes, and the lost
// breath rate through an apnea, which the beats' irregularity must not hide.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "support/BeatByBeatTrace.h"
#include "support/Scenarios.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

struct Rhythm {
  const char* name;
  double rsaDepth, jitter;
  uint64_t seed;
};

const Rhythm kRhythms[] = {
    {"rsa3_jitter2", 0.03, 0.02, 1},
    {"rsa3_jitter2_other_seed", 0.03, 0.02, 2},
    {"rsa10_jitter3", 0.10, 0.03, 1},
    {"jitter5", 0.0, 0.05, 1},
};

class IrregularBeats : public ::testing::TestWithParam<Rhythm> {
 protected:
  void TearDown() override { fs::remove_all(dir_); }

  // Replays the trace through the operator's road for `seconds`, handing every block's readings.
  void run(const test::BeatByBeat& b, double seconds, const std::function<void(const test::Readings&)>& each) {
    fs::create_directories(dir_);
    test::writeBeatByBeatTrace(dir_ / "trace.csv", b);
    test::Harness h(test::replayBoards((dir_ / "beats.json").string(), "trace.csv", b.sampleRate));
    test::runRow(h, test::replayRoad(seconds), each);
  }

  test::BeatByBeat trace() const {
    test::BeatByBeat b;
    b.rsaDepth = GetParam().rsaDepth;
    b.jitter = GetParam().jitter;
    b.seed = GetParam().seed;
    return b;
  }

  fs::path dir_ = fs::temp_directory_path() / ("vantrel-e2e-beats-" + std::to_string(getpid()));
};

// Strong variability loses the odd beat window (code 2, which greys every reading); the breath
// rate itself is never lost.
TEST_P(IrregularBeats, TheBreathingIsRead) {
  int steps = 0, lost = 0;
  double sum = 0;
  run(trace(), 90, [&](const test::Readings& r) {
    if (r.seconds < 30) return;
    ++steps;
    lost += r.errorCode == 3 || r.errorCode == 7 || !r.breathRateValid;
    sum += r.breathRate;
  });
  std::printf("[beats] %s breathing 100/min: BR %.1f, lost in %d of %d blocks\n", GetParam().name, sum / steps, lost,
              steps);
  EXPECT_EQ(lost, 0);
  EXPECT_NEAR(sum / steps, 100, 3);
}

// An apnea from 40 to 70 s of a trace breathing at 100 a minute. What the design's own windows
// allow before the breath rate is lost (see EventsEndToEnd.ApneaGivesLostBreathRate): the
// detector's series trail the newest sample by 3.4 s and the spectrum holds the last 13.7 s, so
// the breathing leaves the breath path's view some 17 s in; 20.7 s is the steadiness rule's own
// budget. From then on the breath rate stays greyed until the breathing is back.
TEST_P(IrregularBeats, AnApneaIsALostBreathRateForItsLength) {
  test::BeatByBeat b = trace();
  b.seconds = 100;
  b.apneaAt = 40;
  b.apneaSeconds = 30;
  double firstLost = -1;
  int lostBefore = 0, shownInApnea = 0;
  test::Readings last;
  run(b, 100, [&](const test::Readings& r) {
    if (r.seconds >= 30 && r.seconds < 40) lostBefore += r.breathRateGrey;
    if (firstLost < 0 && r.seconds >= 40 && r.errorCode == 3) firstLost = r.seconds;
    if (firstLost >= 0 && r.seconds < 70) shownInApnea += !r.breathRateGrey;
    last = r;
  });
  std::printf("[beats] %s apnea 40-70 s: code 3 from %.1f s, BR shown in %d blocks after; at 100 s BR %.1f code %d\n",
              GetParam().name, firstLost, shownInApnea, last.breathRate, last.errorCode);
  EXPECT_EQ(lostBefore, 0);
  ASSERT_GE(firstLost, 40);
  EXPECT_LE(firstLost, 40 + 20.7);
  EXPECT_EQ(shownInApnea, 0);
  EXPECT_FALSE(last.breathRateGrey);
  EXPECT_NEAR(last.breathRate, 100, 3);
}

INSTANTIATE_TEST_SUITE_P(Rhythms, IrregularBeats, ::testing::ValuesIn(kRhythms),
                         [](const ::testing::TestParamInfo<Rhythm>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vantrel
