// The front-end control word on the simulated front end: what goes out on the three lines, in
// what order, what the register decodes, and when nothing is sent.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "acquisition/Form27.h"
#include "monitor/Form4.h"
#include "monitor/Form9.h"
#include "platform/daq/sim/OximeterBoard.h"
#include "shell/Form1.h"
#include "support/Harness.h"
#include "support/LineProbe.h"

namespace vantrel {
namespace {

constexpr int32_t kLatch = 9, kClock = 10, kData = 11;

using Word = std::array<int, 16>;

class ControlWord : public ::testing::Test {
 protected:
  ControlWord() : h(options()), s(h.sys), e(s.Form1) {}

  test::HarnessOptions options() {
    test::HarnessOptions o = test::simulatedBoards();
    o.simulated = [this] {
      daq::sim::SimulatedSetup setup = daq::sim::defaultSetup();
      probe = test::probeBoard(setup, 0);
      return setup;
    };
    return o;
  }

  // The engine's eleven switches, in the order of the word's first eleven entries.
  std::array<instruments::CToggleSwitch*, 11> wordSwitches() {
    return {&e.CToggleSwitch1, &e.CToggleSwitch2, &e.CToggleSwitch9, &e.CToggleSwitch3,
            &e.CToggleSwitch4, &e.CToggleSwitch10, &e.CToggleSwitch8, &e.CToggleSwitch7,
            &e.CToggleSwitch6, &e.CToggleSwitch5, &e.CToggleSwitch11};
  }
  void setSwitches(const Word& w) {
    auto sw = wordSwitches();
    for (size_t k = 0; k < sw.size(); ++k) sw[k]->setValue(w[k] == 1);
  }
  // The 16-bit register content of a word, entry 1 in the top bit.
  static uint16_t registerOf(const Word& w) {
    uint16_t r = 0;
    for (int j = 0; j < 16; ++j) r = uint16_t(r | (w[size_t(j)] << (15 - j)));
    return r;
  }
  size_t wordsSeen() const { return h.simulation.oximeter->controlWords().size(); }
  const daq::sim::DecodedWord& lastWord() const { return h.simulation.oximeter->controlWords().back(); }
  void send() {
    h.act([&] { e.CheckAndOutputControlArray(); });
  }

  test::LineProbe* probe = nullptr;
  test::Harness h;
  System& s;
  Form1& e;
};

TEST_F(ControlWord, TheFirstWordGoesOutBitByBitAndTheRegisterDecodesIt) {
  // As at program start: nothing sent yet.
  s.Globals.LastControlWord.fill(0);
  const Word w = {1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1};
  setSwitches(w);
  e.SentRedGainBit0 = e.SentRedGainBit2 = e.SentIRGainBit1 = 0;
  probe->writes.clear();
  const size_t before = wordsSeen();
  send();

  // Follow the lines through the send.
  bool latch = true, clock = true, data = false;
  int rises = 0, latchRises = 0, latchFalls = 0;
  bool dataChangedWhileClockHigh = false, clockedAfterLatch = false;
  for (const auto& wr : probe->writes) {
    if (wr.bit == kClock) {
      if (wr.level && !clock) {
        ASSERT_LT(rises, 16);
        EXPECT_EQ(data, w[size_t(rises)] == 1) << "entry " << rises + 1 << " on rising edge " << rises + 1;
        EXPECT_FALSE(latch) << "a clock edge while latched";
        if (latchRises > 0) clockedAfterLatch = true;
        ++rises;
      }
      clock = wr.level;
    } else if (wr.bit == kData) {
      if (clock && wr.level != data) dataChangedWhileClockHigh = true;
      data = wr.level;
    } else if (wr.bit == kLatch) {
      if (wr.level && !latch) ++latchRises;
      if (!wr.level && latch) ++latchFalls;
      latch = wr.level;
    }
  }
  EXPECT_EQ(rises, 16);
  EXPECT_EQ(latchFalls, 1);
  EXPECT_EQ(latchRises, 1);
  EXPECT_FALSE(clockedAfterLatch);
  EXPECT_FALSE(dataChangedWhileClockHigh);
  // 35 steps: latch and clock on each, data on the 16 presenting steps.
  EXPECT_EQ(probe->writes.size(), 35u * 2 + 16);
  // The last step raises the latch, then writes the clock low.
  ASSERT_GE(probe->writes.size(), 2u);
  const auto& rise = probe->writes[probe->writes.size() - 2];
  EXPECT_EQ(rise.bit, kLatch);
  EXPECT_TRUE(rise.level);
  EXPECT_EQ(probe->writes.back().bit, kClock);
  EXPECT_FALSE(probe->writes.back().level);
  EXPECT_EQ(s.Form27.NumericText1.value(), 35);
  EXPECT_EQ(s.Form27.NumericText2.value(), 16);

  // Lines at rest: latch high, clock low, data high (entry 16).
  EXPECT_TRUE(h.simulation.oximeter->lineLevel(kLatch));
  EXPECT_FALSE(h.simulation.oximeter->lineLevel(kClock));
  EXPECT_TRUE(h.simulation.oximeter->lineLevel(kData));

  ASSERT_EQ(wordsSeen(), before + 1);
  const daq::sim::DecodedWord& d = lastWord();
  EXPECT_TRUE(d.accepted);
  EXPECT_EQ(d.clocks, 16);
  EXPECT_EQ(d.word, registerOf(w));
  EXPECT_EQ(d.settings.redCode, 1 + 4);
  EXPECT_EQ(d.settings.irCode, 2 + 4);
  EXPECT_EQ(d.settings.stepMask, 0b0010);  // "p26": step 2
  EXPECT_TRUE(d.settings.largeAnimalFilter);

  // The gain codes now in force in the front end.
  EXPECT_EQ(e.SentRedGainBit0, 1);
  EXPECT_EQ(e.SentRedGainBit1, 0);
  EXPECT_EQ(e.SentRedGainBit2, 1);
  EXPECT_EQ(e.SentIRGainBit0, 0);
  EXPECT_EQ(e.SentIRGainBit1, 1);
  EXPECT_EQ(e.SentIRGainBit2, 1);
  const std::array<int16_t, 16> kept = {1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(s.Globals.LastControlWord, kept);
}

TEST_F(ControlWord, AllSwitchesOffSendsElevenZerosAndFiveOnes) {
  s.Globals.LastControlWord.fill(0);
  setSwitches({});
  send();
  EXPECT_EQ(lastWord().word, 0x001F);
  EXPECT_TRUE(lastWord().accepted);
  EXPECT_EQ(lastWord().settings.step(), 5);
}

TEST_F(ControlWord, NothingGoesOutUntilASwitchDiffersAtTheCall) {
  const Word w = {1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1};
  setSwitches(w);
  send();
  const size_t sent = wordsSeen();
  e.SentRedGainBit0 = 0;  // a stale copy shows that no send rewrote it

  probe->writes.clear();
  send();
  EXPECT_EQ(wordsSeen(), sent) << "unchanged";
  EXPECT_TRUE(probe->writes.empty());
  EXPECT_EQ(e.SentRedGainBit0, 0);

  // On and back off between two calls: only the state at the call counts.
  e.CToggleSwitch9.setValue(true);
  e.CToggleSwitch9.setValue(false);
  send();
  EXPECT_EQ(wordsSeen(), sent) << "switched and back";
  EXPECT_TRUE(probe->writes.empty());

  // The large-animal filter alone: sent, and the gain bits rewritten with what they are.
  e.CToggleSwitch11.setValue(true);
  send();
  ASSERT_EQ(wordsSeen(), sent + 1);
  EXPECT_TRUE(lastWord().settings.largeAnimalFilter);
  EXPECT_EQ(lastWord().settings.redCode, 3);
  EXPECT_EQ(e.SentRedGainBit0, 1);
}

// The words the sensor presets produce, as the front end receives them.
TEST_F(ControlWord, SensorPresetsReachTheFrontEndAsTheirWords) {
  const struct {
    const char* what;
    SensorType sensor;
    bool compact;
    Word word;
    int code;
  } cases[] = {
      {"monitoring, small collar", SensorType::SmallCollar, false, {1, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 3},
      {"monitoring, thigh", SensorType::Thigh, false, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 0},
      {"compact, small collar", SensorType::SmallCollar, true, {1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Something else in force before, so the preset's word is a change.
    setSwitches({0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 0});
    send();
    const size_t before = wordsSeen();
    s.Globals.SensorTypeFlags.choose(c.sensor);
    s.Globals.MonitoringPaused = false;
    if (c.compact) {
      h.act([&] { s.Form9.CommandButton1_Click(); });
      EXPECT_EQ(wordsSeen(), before) << "the compact window leaves the send to the block end";
      send();
    } else {
      h.act([&] { s.Form4.CommandButton1_Click(); });
    }
    ASSERT_EQ(wordsSeen(), before + 1);
    EXPECT_EQ(lastWord().word, registerOf(c.word));
    EXPECT_EQ(lastWord().settings.redCode, c.code);
    EXPECT_EQ(lastWord().settings.irCode, c.code);
    EXPECT_EQ(lastWord().settings.step(), 1);
  }
}

}  // namespace
}  // namespace vantrel
