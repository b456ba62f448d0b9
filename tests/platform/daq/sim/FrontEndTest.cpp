// The front end's serial register and temperature converter, read back through the lines as
// the program drives them.
#include <gtest/gtest.h>

#include "SimDrivers.h"
#include "platform/daq/sim/Optics.h"

namespace {

using namespace simtest;

struct WordCase {
  int red, ir, stepMask;
  bool filter;
  int step;  // what the transimpedance switches select, 0 when several are on
};

class SimControlWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(SimControlWord, IsDecodedFromTheLines) {
  const WordCase w = GetParam();
  Rig rig(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  // A different word first, so that nothing of the expected one is left over in the register.
  rig.word(w.red ^ 5, w.ir ^ 2, w.stepMask ^ 3, 0.1);
  sendWord(*rig.board, wordEntries(w.red, w.ir, w.stepMask, w.filter), at(0.2));

  const FrontEndSettings s = rig.board->latchedSettings();
  EXPECT_EQ(s.redCode, w.red);
  EXPECT_EQ(s.irCode, w.ir);
  EXPECT_EQ(s.stepMask, w.stepMask);
  EXPECT_EQ(s.largeAnimalFilter, w.filter);
  EXPECT_EQ(s.step(), w.step);
  ASSERT_EQ(rig.board->controlWords().size(), 2u);
  const DecodedWord& d = rig.board->controlWords().back();
  EXPECT_TRUE(d.accepted);
  EXPECT_EQ(d.clocks, 16);
  EXPECT_EQ(d.at, at(0.2));
  EXPECT_EQ(rig.board->rejectedWords(), 0);
}

INSTANTIATE_TEST_SUITE_P(Words, SimControlWord,
                         ::testing::Values(WordCase{0, 0, 0, false, 5},       // all switches off
                                           WordCase{3, 3, 1, false, 1},       // collar preset
                                           WordCase{7, 7, 1, false, 1},       // lowest gains
                                           WordCase{0, 0, 1, false, 1},       // limb preset
                                           WordCase{5, 2, 2, true, 2},        // filter bit
                                           WordCase{6, 1, 4, false, 3},
                                           WordCase{1, 6, 8, false, 4},
                                           WordCase{4, 4, 0b0101, false, 0}));  // two steps on

TEST(SimControlWord, RejectsWordsWhoseFixedBitsAreWrong) {
  Rig rig(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  rig.word(3, 3, 1, 0.1);
  for (int fixedEntry = 12; fixedEntry <= 16; ++fixedEntry) {
    auto entries = wordEntries(7, 7, 2, false);
    entries[size_t(fixedEntry - 1)] = 0;
    sendWord(*rig.board, entries, at(0.2 + fixedEntry));
  }
  EXPECT_EQ(rig.board->rejectedWords(), 5);
  // The amplifiers keep the last good word.
  EXPECT_EQ(rig.board->latchedSettings().redCode, 3);
  EXPECT_EQ(rig.board->latchedSettings().irCode, 3);
  EXPECT_EQ(rig.board->latchedSettings().step(), 1);
  EXPECT_FALSE(rig.board->controlWords().back().accepted);
}

TEST(SimControlWord, IgnoresClockPulsesWhileTheLatchIsHigh) {
  Rig rig(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  rig.word(2, 5, 4, 0.1);
  for (int i = 0; i < 7; ++i) {
    rig.board->digitalBitOut(kFirstPort, line::kData, int16_t(i & 1), at(0.2));
    rig.board->digitalBitOut(kFirstPort, line::kClock, 1, at(0.2));
    rig.board->digitalBitOut(kFirstPort, line::kClock, 0, at(0.2));
  }
  rig.word(6, 1, 8, 0.3);
  EXPECT_EQ(rig.board->latchedSettings().redCode, 6);
  EXPECT_EQ(rig.board->latchedSettings().irCode, 1);
  EXPECT_EQ(rig.board->latchedSettings().step(), 4);
  EXPECT_EQ(rig.board->controlWords().back().clocks, 16);
}

// A write acts from the sample whose interval holds its time: two runs with the same seed
// agree up to that sample and differ from it on.
size_t firstDifference(const Capture& a, const Capture& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a.irAc[i] != b.irAc[i] || a.irDc[i] != b.irDc[i] || a.redAc[i] != b.redAc[i] || a.redDc[i] != b.redDc[i])
      return i;
  return a.size();
}

struct TimingCase {
  double writeAt;  // seconds after the scan's start
  size_t sample;
};

class SimWriteTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SimWriteTiming, GainsTakeEffectAtTheLatchSample) {
  const auto p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  auto run = [&](bool change) {
    Rig rig(p);
    rig.drives(0.3, 0.1);
    rig.word(3, 3, 1);
    Capture c;
    rig.board->startScan(300, 217, at(1.0));
    core::Matrix<float> m;
    int32_t status = 0;
    for (int k = 1; k <= 4; ++k) {
      const double blockEnd = 1.0 + k * 217.0 / 300.0;
      if (change && GetParam().writeAt + 1.0 <= blockEnd && GetParam().writeAt + 1.0 > blockEnd - 217.0 / 300.0)
        rig.word(7, 4, 2, 1.0 + GetParam().writeAt);
      EXPECT_TRUE(rig.board->readBlock(m, status, at(blockEnd)));
      for (int i = 0; i < m.cols; ++i) {
        c.irAc.push_back(m(0, i));
        c.redAc.push_back(m(1, i));
        c.irDc.push_back(m(2, i));
        c.redDc.push_back(m(3, i));
      }
    }
    return c;
  };
  EXPECT_EQ(firstDifference(run(false), run(true)), GetParam().sample);
}

INSTANTIATE_TEST_SUITE_P(Samples, SimWriteTiming,
                         ::testing::Values(TimingCase{(300 + 0.5) / 300.0, 300},   // inside block 2
                                           TimingCase{(5 + 0.25) / 300.0, 5},      // inside block 1
                                           TimingCase{(216 + 0.9) / 300.0, 216},   // last of block 1
                                           TimingCase{(651 + 0.1) / 300.0, 651})); // block 4

TEST(SimWriteTiming, AWriteForSamplesAlreadyDeliveredActsFromTheNextOne) {
  const auto p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
  Rig a(p), b(p);
  core::Matrix<float> ma, mb;
  int32_t status = 0;
  for (Rig* r : {&a, &b}) {
    r->drives(0.3, 0.1);
    r->word(3, 3, 1);
    r->board->startScan(300, 217, at(0.0));
    ASSERT_TRUE(r->board->readBlock(ma, status, at(217.0 / 300.0)));
  }
  // The LED drive is written for a moment inside the block already read.
  b.board->analogOut(0, 0, 0.6f, at(100.5 / 300.0));
  ASSERT_TRUE(a.board->readBlock(ma, status, at(434.0 / 300.0)));
  ASSERT_TRUE(b.board->readBlock(mb, status, at(434.0 / 300.0)));
  EXPECT_NEAR(mb(3, 0) + 0.0068, 2.0 * (ma(3, 0) + 0.0068), 0.01);
}

TEST(SimTemperatureConverter, ReadsTheSubjectsTemperatureThroughTheProtocol) {
  for (double celsius = 20.0; celsius <= 40.0001; celsius += 0.5) {
    SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
    p.temperature = celsius;
    Rig rig(p);
    const int count = readTemperatureCount(*rig.board, at(3.0));
    EXPECT_EQ(count, rig.board->lastTemperatureCount());
    EXPECT_NEAR(countToCelsius(count), celsius, 0.1) << "count " << count;
  }
}

TEST(SimTemperatureConverter, AnOpenProbeInputReadsZero) {
  std::vector<Subject> subjects;
  subjects.emplace_back(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar), 1);
  // A multiplexer whose lines are all low connects nothing.
  auto bank = std::make_shared<SubjectBank>(std::move(subjects), true);
  OximeterBoard board(OximeterConfig{}, bank);
  EXPECT_EQ(readTemperatureCount(board, at(1.0)), 0);
}

TEST(SimTemperatureConverter, CountFollowsTheProbeCurve) {
  // Points of the probe's curve: count and degrees C.
  const std::pair<int, double> points[] = {{1000, 17.61}, {2048, 33.88}, {2500, 38.75}, {3000, 43.32}};
  for (auto [count, celsius] : points) EXPECT_NEAR(temperatureCount(celsius), count, 2) << celsius;
  EXPECT_EQ(temperatureCount(80.0), 4095);
  EXPECT_LT(temperatureCount(-20.0), temperatureCount(0.0));
}

}  // namespace
