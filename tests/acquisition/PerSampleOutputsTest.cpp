// The last per-sample stage and the block end, called directly as the hub calls them, on the
// simulated boards: traces, beat ages, the 20-sample tick with its trend records and vital-sign
// outputs, then the block end's order, trace histories, charts and beat-rate readouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/RestartClearBuffers.h"
#include "acquisition/VitalSignLevels.h"
#include "monitor/Form4.h"
#include "platform/daq/sim/AnalogOutBoard.h"
#include "platform/daq/sim/OximeterBoard.h"
#include "shell/Form1.h"
#include "support/Harness.h"
#include "support/LineProbe.h"

namespace vantrel {
namespace {

// Drives the per-sample stage and the block-end stage of the engine window and reads the results
// back from the trace matrices, the trend block, the analog output levels and the recorded line
// writes. The fixture supplies a zeroed block, runs the stage over its columns and can force a
// single tick by presetting the tick counter. Counters, validity flags and held output levels live
// in the form and the globals and run on from call to call, so the order of steps within a test
// matters. A block is 217 samples, which is not a multiple of the 20-sample tick, so ticks drift
// through successive blocks.
constexpr int32_t kBlock = 217;

TEST(VitalSignLevels, TheFileMarkerFoldsBackAboveFifty) {
  const struct {
    float count, marker;
  } cases[] = {{0, 0}, {12, 12}, {50, 50}, {51, 1}, {75, 25}, {100, 0}, {125, 25}, {150, 50}, {151, 1}, {200, 0}};
  // Multiples of 50 do not all fold alike: 50 and 150 stay 50 while 100 and 200 give 0. A plain
  // remainder by 50 would therefore fail at 50 and 150.
  for (const auto& c : cases) EXPECT_EQ(foldedFileMarker(c.count), c.marker) << c.count;
}

TEST(VitalSignLevels, TheScaleFactorIsSinglePrecisionAndOnlyTheTopIsClipped) {
  // 5 / 120 held as a float, then the product in float.
  EXPECT_EQ(vitalSignLevel(97.0f, 120), 97.0f * 0.0416666679f);
  // 96 times the float factor is about 4.00000012, less than half a float step above 4, so the
  // product rounds to exactly 4 and an exact comparison holds.
  EXPECT_EQ(vitalSignLevel(96.0f, 120), 4.0f);
  EXPECT_EQ(clippedLevel(5.5f), 5.0f);
  EXPECT_EQ(clippedLevel(5.0f), 5.0f);
  EXPECT_EQ(clippedLevel(-1.0f), -1.0f);
}

// A started system on the simulated boards with monitoring running and a hub block in place.
class Outputs : public ::testing::Test {
 protected:
  Outputs() : h(options()), s(h.sys), e(s.Form1), g(s.Globals) {
    // The tick writes no outputs while this flag is set, so the tests that check levels depend on
    // it being false here.
    g.MonitoringStopped = false;
    newBlock(kBlock);
  }

  test::HarnessOptions options() {
    test::HarnessOptions o = test::simulatedBoards();
    // Captures this while the fixture is still being constructed, so the callback may touch only
    // members declared before h.
    o.simulated = [this] {
      daq::sim::SimulatedSetup setup = daq::sim::defaultSetup();
      probe = test::probeBoard(setup, 0);
      return setup;
    };
    return o;
  }

  // What the hub creates at each entry: the input copy and the traces, all 0.
  void newBlock(int32_t samples) {
    e.BlockInput = core::Matrix<double>(8, samples);
    e.RawACTrace = core::Matrix<float>(2, samples);
    e.RedBeatTrace = core::Matrix<float>(4, samples);
    e.IRBeatTrace = core::Matrix<float>(4, samples);
    // The stage reads these vectors at the sample's index, so they must be as long as the block
    // has columns.
    for (std::vector<float>* chosen : {&e.ChosenRedAC, &e.ChosenIRAC}) chosen->assign(size_t(samples), 0.0f);
  }
  // The column restarts at 0 on each call and wraps at the block's width, but the form's counters
  // do not restart. Calling this repeatedly with 217 therefore acts like consecutive blocks.
  void runSamples(int32_t count) {
    h.act([&] {
      for (int32_t i = 0; i < count; ++i) e.PerSampleOutputsStage(i % e.BlockInput.cols);
    });
  }
  // Runs exactly one tick.
  void tick() {
    // One short of the 20 samples of a tick, so the single sample that follows completes it and
    // the count returns to 0.
    e.TrendTickCount = 19;
    runSamples(1);
  }
  float volts(int channel) const { return h.simulation.analogOut->level(channel); }
  size_t writesOn(int channel) const { return size_t(h.simulation.analogOut->writes(channel)); }

  // Declared before h because members are initialised in declaration order: placed after it, this
  // null would overwrite a pointer stored by the setup callback during h's construction.
  test::LineProbe* probe = nullptr;
  test::Harness h;
  // These references bind into h, so they must stay declared after it.
  System& s;
  Form1& e;
  Globals& g;
};

TEST_F(Outputs, TracesTakeTheRawAndTheChosenRowsAndTheBlockLevels) {
  // Each row gets its own value, from 0.125 in row 0 to 1.0 in row 7, so reading a wrong row
  // shows. Eighths are exact in binary, which allows exact comparisons after the conversion to
  // float.
  for (int32_t row = 0; row < 8; ++row) e.BlockInput(row, 5) = 0.125 * (row + 1);
  e.RedPeakLevel = 0.4f;
  e.RedValleyLevel = -0.3f;
  e.IRPeakLevel = 0.2f;
  e.IRValleyLevel = -0.1f;
  e.RedBeatTrace(1, 5) = 5.0f;  // a beat mark stays: the beat detection writes row 1
  // The flag steers only the choice the test makes in the hub's place; the stage itself sees just
  // the chosen values. The raw traces must come out the same in both cases.
  const struct {
    bool motionRejection;
    float redAC, irAC;
  } cases[] = {{true, 0.75f, 0.625f}, {false, 0.25f, 0.125f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motionRejection);
    // The hub's first pass chooses the rows: conditioned (input rows 5 and 4) or raw (1 and 0).
    e.ChosenRedAC[5] = float(e.BlockInput(c.motionRejection ? 5 : 1, 5));
    e.ChosenIRAC[5] = float(e.BlockInput(c.motionRejection ? 4 : 0, 5));
    h.act([&] { e.PerSampleOutputsStage(5); });
    EXPECT_EQ(e.RawACTrace(0, 5), 0.25f);   // raw red AC, input row 1
    EXPECT_EQ(e.RawACTrace(1, 5), 0.125f);  // raw infrared AC, input row 0
    EXPECT_EQ(e.RedBeatTrace(0, 5), c.redAC);
    EXPECT_EQ(e.IRBeatTrace(0, 5), c.irAC);
    EXPECT_EQ(e.RedBeatTrace(1, 5), 5.0f);
    EXPECT_EQ(e.RedBeatTrace(2, 5), 0.4f);
    EXPECT_EQ(e.RedBeatTrace(3, 5), -0.3f);
    EXPECT_EQ(e.IRBeatTrace(2, 5), 0.2f);
    EXPECT_EQ(e.IRBeatTrace(3, 5), -0.1f);
  }
}

TEST_F(Outputs, BeatAgesCountUpToTwoHundredSeventeen) {
  e.RedBeatAge = 0;
  // 215 reaches the limit after two samples and the other three leave it there; without the limit
  // it would end at 220.
  e.IRBeatAge = 215;
  runSamples(5);
  EXPECT_EQ(e.RedBeatAge, 5);
  EXPECT_EQ(e.IRBeatAge, 217);
}

TEST_F(Outputs, TicksFallEveryTwentySamplesAcrossBlockBorders) {
  // Starting from 0 puts the first tick at index 19. Writes on channel 0 serve as the tick
  // counter, since each tick writes that channel once.
  e.TrendTickCount = 0;
  std::vector<size_t> perBlock;
  for (int b = 0; b < 20; ++b) {
    const size_t before = writesOn(0);
    runSamples(kBlock);
    perBlock.push_back(writesOn(0) - before);
  }
  // 20 blocks hold 4340 samples: 217 ticks.
  size_t total = 0;
  for (size_t n : perBlock) {
    // 217 is 10 times 20 plus 17. The first block leaves 17 samples over, so the second needs only
    // 3 more for its first tick, at index 2, and fits 11.
    EXPECT_TRUE(n == 10 || n == 11) << n;
    total += n;
  }
  EXPECT_EQ(total, 217u);
  EXPECT_EQ(perBlock[0], 10u);  // ticks at samples 19, 39, ..., 199
  EXPECT_EQ(perBlock[1], 11u);  // the count runs on: 2, 22, ..., 202
}

TEST_F(Outputs, VitalSignOutputsOnTheAnalogOutputBoard) {
  // Each case gives the voltage for one value. 700 breaths end at the 5 V top. 12 marks give 1.2
  // V, so 60 would give 6 V and are clipped to 5; the output does not use the folded marker, which
  // would be 10.
  const struct {
    const char* what;
    void (*set)(Form1&, Globals&);
    // Two channels are shared: 6 carries the subject number with the multiplexer and the
    // temperature without it, and 1 carries pulse distention or, in activity mode, the activity.
    int channel;
    float volts;
  } cases[] = {
      {"SpO2 96 %", [](Form1& e, Globals&) { e.firstcalcSpO2 = true, e.AveragedSpO2 = 96; }, 7, 4.0f},
      {"heart rate 600", [](Form1& e, Globals&) { e.firstcalcHR = true, e.averagePulse = 600; }, 5, 3.0f},
      {"breath rate above 600", [](Form1& e, Globals&) { e.firstcalcRR = true, e.BreathRate = 700; }, 3, 5.0f},
      {"error code 9", [](Form1& e, Globals&) { e.bad_pulse = 9; }, 2, 2.25f},
      {"subject 16 with the multiplexer", [](Form1& e, Globals& g) { e.Temperaturecalc = 37, g.CurrentSubject = 16; },
       6, 4.0f},
      {"temperature without the multiplexer",
       [](Form1& e, Globals& g) { e.Temperaturecalc = 37.5f, g.MultiplexerFound = false; }, 6, 1.25f},
      {"12 file marks", [](Form1&, Globals& g) { g.FileMarkerCount = 12; }, 0, 1.2f},
      {"60 file marks", [](Form1&, Globals& g) { g.FileMarkerCount = 60; }, 0, 5.0f},
      {"pulse distention 900", [](Form1& e, Globals&) { e.firstcalcPD = true, e.pulse_amp = 900; }, 1, 2.5f},
      {"breath distention 360", [](Form1& e, Globals&) { e.firstcalcBD = true, e.WOB = 360; }, 4, 1.0f},
      {"activity while DC motion holds",
       [](Form1& e, Globals& g) { g.ActivityMode = true, g.ActivityValue = 1, e.firstcalcPD = true, e.pulse_amp = 900; },
       1, 1.0f},
      {"activity without DC motion", [](Form1&, Globals& g) { g.ActivityMode = true, g.ActivityValue = 0; }, 1, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only these two flags are put back for each case. Other values stay from earlier cases, which
    // does not matter because only the case's own channel is checked.
    g.MultiplexerFound = true;
    g.ActivityMode = false;
    c.set(e, g);
    tick();
    EXPECT_FLOAT_EQ(volts(c.channel), c.volts);
  }
}

TEST_F(Outputs, AnInvalidResultKeepsItsLastLevelUntilTheRestart) {
  e.firstcalcSpO2 = true;
  e.AveragedSpO2 = 96;
  tick();
  ASSERT_FLOAT_EQ(volts(7), 4.0f);
  e.firstcalcSpO2 = false;
  // A different value from the held 96, so a level computed from an invalid result would show as a
  // change from 4 V.
  e.AveragedSpO2 = 50;
  const size_t before = writesOn(7);
  tick();
  EXPECT_EQ(writesOn(7), before + 1) << "written again";
  EXPECT_FLOAT_EQ(volts(7), 4.0f);

  // The result was last marked invalid, so without clearing, the next tick would write the held 4
  // V again.
  h.act([&] { RestartClearBuffers(s); });
  tick();
  EXPECT_EQ(volts(7), 0.0f);
}

TEST_F(Outputs, NothingIsWrittenWithoutTheBoardOrAfterAPauseOrStopDuringTheBlock) {
  e.bad_pulse = 9;
  tick();
  // Shows that this error code does reach the board under normal conditions; otherwise the missing
  // writes below would prove nothing.
  ASSERT_FLOAT_EQ(volts(2), 2.25f);

  const struct {
    const char* what;
    bool boardFound, stopped;
  } cases[] = {{"no analog-output board", false, false}, {"paused or stopped meanwhile", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.AnalogOutBoardFound = c.boardFound;
    g.MonitoringStopped = c.stopped;
    std::vector<size_t> before;
    // Counts writes instead of comparing levels, because writing an unchanged level again would
    // not show in the voltage.
    for (int ch = 0; ch < 8; ++ch) before.push_back(writesOn(ch));
    e.bad_pulse = 4;
    tick();
    for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(writesOn(ch), before[size_t(ch)]) << "channel " << ch;
    EXPECT_EQ(e.TrendTickCount, 0) << "the tick itself still falls";
  }
}

// The hub yields inside a block (drive and gain steps); a Pause or Stop that runs there has put
// the outputs at 0, and the rest of the block must not drive them again.
TEST_F(Outputs, APauseOrStopInsideTheBlockLeavesTheOutputsAtZero) {
  Form4& f4 = s.Form4;
  const std::function<void()> commands[] = {[&] { f4.CommandButton2_Click(); }, [&] { f4.CommandButton3_Click(); }};
  for (const auto& command : commands) {
    // The command in the previous pass ended monitoring. Without this the next tick would write
    // nothing and the 2.25 V check would fail.
    g.MonitoringStopped = false;
    e.bad_pulse = 9;
    e.Temperaturecalc = 37;
    tick();
    ASSERT_FLOAT_EQ(volts(2), 2.25f);
    h.act(command);
    for (int ch = 0; ch < 8; ++ch) ASSERT_EQ(volts(ch), 0.0f);
    runSamples(100);  // five more ticks in the same block
    for (int ch = 0; ch < 8; ++ch) EXPECT_EQ(volts(ch), 0.0f) << "channel " << ch;
  }
}

// Records at the rates of the recording window: one every 1, 3 or 15 ticks into blocks of 20, 4
// or 1 records; a full block is handed on and the count starts again.
TEST_F(Outputs, TrendRecordsAtOneFiveAndFifteenPerSecond) {
  // A record takes 20 samples per tick times the decimation: 15 x 20 = 300, 3 x 20 = 60 and 1 x 20
  // = 20.
  const struct {
    int32_t hz, decimation, blockSize, samplesPerRecord;
  } rates[] = {{1, 15, 1, 300}, {5, 3, 4, 60}, {15, 1, 20, 20}};
  for (const auto& r : rates) {
    SCOPED_TRACE(std::to_string(r.hz) + " Hz");
    g.TextRecordingActive = true;
    g.TrendDecimation = r.decimation;
    g.TrendBlockSize = r.blockSize;
    g.TrendBlock.create(r.blockSize);
    g.TrendBlockCount = 0;
    // Both counters must start at 0, or the first record would fall before a full interval has
    // passed.
    e.TrendTickCount = 0;
    e.TrendRecordTickCount = 0;

    // The error code carries the sample number, so every record shows when it was taken.
    std::vector<int32_t> recordedAt;
    std::vector<float> seen(size_t(r.blockSize), 0.0f);
    for (int32_t n = 0; n < 1200; ++n) {
      // Starting at 1 keeps the code different from the zeros in a new block, so even a record at
      // the first sample would be noticed.
      e.bad_pulse = n + 1;
      h.act([&] { e.PerSampleOutputsStage(n % kBlock); });
      // Finds a new record by the one element that changed. This also works when a later block
      // reuses the same elements, because the code keeps rising.
      for (size_t k = 0; k < seen.size(); ++k)
        if (g.TrendBlock.TrendBlockError[k] != seen[k]) {
          seen[k] = g.TrendBlock.TrendBlockError[k];
          recordedAt.push_back(n);
          // The expected count is the number of records so far modulo the block size: with blocks
          // of 4, the fourth record brings it back to 0, and with blocks of 1 it is 0 after each
          // record.
          EXPECT_EQ(g.TrendBlockCount, int32_t(recordedAt.size()) % r.blockSize) << "block handed on when full";
        }
    }
    // 1200 samples give 4, 20 and 60 records. The assertion stops the test before an empty list is
    // indexed.
    ASSERT_EQ(recordedAt.size(), size_t(1200 / r.samplesPerRecord));
    EXPECT_EQ(recordedAt[0], r.samplesPerRecord - 1);
    for (size_t k = 1; k < recordedAt.size(); ++k) EXPECT_EQ(recordedAt[k] - recordedAt[k - 1], r.samplesPerRecord);
  }
}

TEST_F(Outputs, ATrendRecordHoldsTheResultsAndZeroForTheInvalidOnes) {
  // This flag alone is enough for records to be stored; text recording is not switched on here.
  g.WinDaqRecordingActive = true;
  g.TrendDecimation = 1;
  // Three ticks fill three of the four elements, so the block is not handed on and the count stays
  // at 3.
  g.TrendBlockSize = 4;
  g.TrendBlock.create(4);
  g.TrendBlockCount = 0;
  g.FileMarkerCount = 75;
  g.CurrentSubject = 7;
  g.CurrentSubjectID = "Mouse G";
  g.ActivityValue = 1;
  g.BreathDistentionEnabled = true;
  e.AveragedSpO2 = 97;
  e.averagePulse = 550;
  e.pulse_amp = 120;
  e.BreathRate = 90;
  e.WOB = 30;
  e.bad_pulse = 3;
  e.Temperaturecalc = 37.2f;
  // Stale values in the second element: pulse distention and activity keep them while invalid.
  g.TrendBlock.TrendBlockPD[1] = 44;
  g.TrendBlock.TrendBlockActivity[1] = 1;

  e.firstcalcSpO2 = e.firstcalcHR = e.firstcalcPD = e.firstcalcRR = e.firstcalcBD = true;
  tick();
  e.firstcalcSpO2 = e.firstcalcHR = e.firstcalcPD = e.firstcalcRR = e.firstcalcBD = false;
  tick();
  // Breath distention needs both its validity flag and the enable setting: the second tick had the
  // setting without the flag, this one has the flag without the setting. Both must record 0.
  e.firstcalcBD = true;
  g.BreathDistentionEnabled = false;
  tick();

  const TrendBlock& b = g.TrendBlock;
  ASSERT_EQ(g.TrendBlockCount, 3);
  const std::vector<float> spo2 = {97, 0, 0}, hr = {550, 0, 0}, br = {90, 0, 0}, bd = {30, 0, 0};
  // Invalid pulse distention and activity are skipped, not zeroed. Element 1 therefore keeps the
  // preset 44 and 1, and element 2 keeps its initial 0 although the activity value is still 1.
  const std::vector<float> pd = {120, 44, 0}, activity = {1, 1, 0};
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(b.TrendBlockMarker[k], 25);
    EXPECT_EQ(b.TrendBlockSpO2[k], spo2[k]);
    EXPECT_EQ(b.TrendBlockHR[k], hr[k]);
    EXPECT_EQ(b.TrendBlockPD[k], pd[k]);
    EXPECT_EQ(b.TrendBlockActivity[k], activity[k]);
    EXPECT_EQ(b.TrendBlockBR[k], br[k]);
    EXPECT_EQ(b.TrendBlockError[k], 3);
    EXPECT_EQ(b.TrendBlockBD[k], bd[k]);
    EXPECT_EQ(b.TrendBlockTemp[k], 37.2f);
    EXPECT_EQ(b.TrendBlockSubject[k], 7);
    EXPECT_EQ(b.TrendBlockID[k], "Mouse G");
  }
}

TEST_F(Outputs, NoRecordIsStoredWhileNothingIsRecordedOrBeyondTheBlock) {
  g.TrendDecimation = 1;
  g.TrendBlockSize = 4;
  g.TrendBlock.create(4);
  g.TrendBlockCount = 0;
  tick();
  EXPECT_EQ(g.TrendBlockCount, 0) << "not recording";

  // A block that a recording start never made has no room: the count goes on, nothing is stored.
  g.TextRecordingActive = true;
  // The size setting stays at 4 while the arrays hold nothing, so the store has to be limited by
  // the real array length and not by the setting.
  g.TrendBlock.create(0);
  tick();
  EXPECT_EQ(g.TrendBlockCount, 1);
}

TEST_F(Outputs, TheBlockEndSendsTheWordBeforeReadingTheTemperature) {
  // Changing the switch gives the block end a changed control word to send; the filter setting in
  // the last word is checked below.
  e.CToggleSwitch11.setValue(!e.CToggleSwitch11.value());
  // Drops the writes made during start-up, so the positions found below belong to this block end
  // alone.
  probe->writes.clear();
  h.act([&] { e.BlockEndStage(); });
  // The size stands for no conversion found. The order check would still pass then, so the read
  // count and the temperature below are what prove that a conversion ran.
  size_t lastWordWrite = 0, firstConverterWrite = probe->writes.size();
  for (size_t k = 0; k < probe->writes.size(); ++k) {
    const int32_t bit = probe->writes[k].bit;
    // Keeps the last write on any of the three word lines, so the whole word, not just its start,
    // must come before the first conversion.
    if (bit == daq::sim::line::kLatch || bit == daq::sim::line::kClock || bit == daq::sim::line::kData)
      lastWordWrite = k;
    if (bit == daq::sim::line::kConvertStart && firstConverterWrite == probe->writes.size()) firstConverterWrite = k;
  }
  EXPECT_GT(lastWordWrite, 0u);
  EXPECT_LT(lastWordWrite, firstConverterWrite);
  EXPECT_EQ(probe->reads, 12);
  EXPECT_TRUE(h.simulation.oximeter->controlWords().back().settings.largeAnimalFilter);
  EXPECT_NEAR(e.Temperaturecalc, 37.0, 0.5);
}

TEST_F(Outputs, TraceHistoriesHoldTheBlockBeforeAndThisBlock) {
  // Each cell encodes its place: base plus 1000 per row plus the column, so row 1, column 4 of the
  // first block is 11004. Columns stay below 1000 and rows below the step between bases, so no two
  // cells match. The infrared copy is negated to expose a swap of the channels.
  auto fill = [&](float base) {
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t i = 0; i < kBlock; ++i) {
        e.RedBeatTrace(r, i) = base + float(r * 1000 + i);
        e.IRBeatTrace(r, i) = -(base + float(r * 1000 + i));
      }
  };
  fill(10000);
  h.act([&] { e.BlockEndStage(); });
  ASSERT_EQ(e.RedTraceHistory.rows, 4);
  ASSERT_EQ(e.RedTraceHistory.cols, 2 * kBlock);
  // After the first block the older half, columns 0 to 216, is still 0 and the new samples start
  // at column 217.
  EXPECT_EQ(e.RedTraceHistory(0, 0), 0.0f);
  EXPECT_EQ(e.RedTraceHistory(3, kBlock - 1), 0.0f);
  EXPECT_EQ(e.RedTraceHistory(1, kBlock + 4), 10000 + 1004.0f);

  fill(20000);
  h.act([&] { e.BlockEndStage(); });
  // The second block end must move the first block into the older half before storing the new one,
  // or the 10000 values would be lost.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t i = 0; i < kBlock; ++i) {
      ASSERT_EQ(e.RedTraceHistory(r, i), 10000 + float(r * 1000 + i));
      ASSERT_EQ(e.RedTraceHistory(r, kBlock + i), 20000 + float(r * 1000 + i));
      ASSERT_EQ(e.IRTraceHistory(r, i), -(10000 + float(r * 1000 + i)));
      ASSERT_EQ(e.IRTraceHistory(r, kBlock + i), -(20000 + float(r * 1000 + i)));
    }
  // The engine window's charts show the current block only.
  EXPECT_EQ(e.CStripChart2.data(), e.RedBeatTrace);
  EXPECT_EQ(e.CStripChart3.data(), e.IRBeatTrace);
  EXPECT_EQ(e.CStripChart1.data(), e.RawACTrace);
  EXPECT_EQ(e.CStripChart2.pointCount(), kBlock);
}

TEST_F(Outputs, BeatRateReadoutsShowEachRateAndTheirMean) {
  // The mean takes in only channels with a nonzero rate: 480 and 0 show 480, not 240. Halves round
  // to the even number, so 480.5 shows 480, while 481.5 and 482.5 both show 482.
  const struct {
    float red, ir;
    double shownRed, shownIR, shownMean;
  } cases[] = {
      {0, 500, 0, 500, 500}, {480, 0, 480, 0, 480}, {480, 500, 480, 500, 490},
      {480.5f, 0, 480, 0, 480}, {481.5f, 482.5f, 482, 482, 482}, {0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.red) + " / " + std::to_string(c.ir));
    e.RedPulse = c.red;
    e.IRPulse = c.ir;
    h.act([&] { e.BlockEndStage(); });
    EXPECT_EQ(e.NumericText4.value(), c.shownRed);
    EXPECT_EQ(e.NumericText5.value(), c.shownIR);
    EXPECT_EQ(e.NumericText2.value(), c.shownMean);
  }
}

}  // namespace
}  // namespace vantrel
