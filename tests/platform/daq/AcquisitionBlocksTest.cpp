/*
 * Drives the digital, analog output and scan blocks against a recording board in slot 2 of a board
 * library, and checks both what each block reports and what reached the board. Values arrive
 * either through wires, once activateWiring has run, or through direct calls. A block finds its
 * board by number through the application's library, so the board number has to be set before a
 * write counts. The last tests cover blocks that find no board.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/blocks/BlockRig.h"
#include "platform/blocks/Constant.h"
#include "platform/blocks/User.h"
#include "platform/blocks/Wiring.h"
#include "platform/daq/AnalogInScan.h"
#include "platform/daq/AnalogOut.h"
#include "platform/daq/BoardLibrary.h"
#include "platform/daq/DigitalBits.h"
#include "platform/daq/FakeBoard.h"

namespace {

using blocktest::Rig;
using blocktest::Source;
using daqtest::FakeBoard;
using namespace std::chrono_literals;

struct DaqRig : Rig {
  daq::BoardLibrary library;
  FakeBoard* board;
  DaqRig() {
    // The raw pointer is taken before the move, because b is empty afterwards. The library then
    // owns the board, and the pointer is good only while slot 2 keeps it.
    auto b = std::make_unique<FakeBoard>();
    board = b.get();
    library.install(2, std::move(b));
    app.setBoardLibrary(&library);
  }
};

TEST(DigitalBitOut, SwitchedLinesChangeBeforeTheWritersNextStatement) {
  // Clock and data lines of the control word, each driven by a switch through a wire.
  DaqRig rig;
  auto& f1 = rig.form("Form1");
  auto& f27 = rig.form("Form27");
  Source clock(f27, "CToggleSwitch2"), data(f27, "CToggleSwitch3");
  daq::DigitalBitOut clockLine(f1, "DigitalBitOut2"), dataLine(f1, "DigitalBitOut3");
  // The tests set only the bit number. The port, the 10 before the dot in "D10.11=1", is supplied
  // by the block.
  for (auto [line, bit] : {std::pair{&clockLine, 10}, std::pair{&dataLine, 11}}) {
    line->setBoardNum(2);
    line->setBitNum(bit);
  }
  static constexpr std::array<blocks::WireSpec, 2> t{{
      {14, "Form27.CToggleSwitch2.DataReady:Value", "Form1.DigitalBitOut2.BitValue"},
      {15, "Form27.CToggleSwitch3.DataReady:Value", "Form1.DigitalBitOut3.BitValue"},
  }};
  blocks::activateWiring(rig.app, t);
  clock.set(core::Value(true));
  // The loop is not advanced between set() and this check, so the write must have happened inside
  // set() itself.
  EXPECT_EQ(rig.board->log, (std::vector<std::string>{"D10.10=1"}));
  data.set(core::Value(true));
  EXPECT_EQ(rig.board->log.back(), "D10.11=1");
  clock.set(core::Value(false));
  data.set(core::Value(false));
  clock.set(core::Value(false));  // written again: the line is driven again
  EXPECT_EQ(rig.board->log, (std::vector<std::string>{"D10.10=1", "D10.11=1", "D10.10=0", "D10.11=0", "D10.10=0"}));
  EXPECT_EQ(clockLine.bitValue(), 0);
  dataLine.setBitValue(-1);  // a VB True from code
  EXPECT_EQ(dataLine.bitValue(), 1);
  EXPECT_EQ(rig.board->log.back(), "D10.11=1");
}

TEST(DigitalBitIn, EachRequestReadsTheLineAndRaisesIt) {
  DaqRig rig;
  auto& f1 = rig.form("Form1");
  daq::DigitalBitIn in(f1, "DigitalBitIn1");
  blocks::User shown(f1, "Shown");
  std::vector<core::Value> got;
  shown.onRunBlock = [&] { got.push_back(shown.input()); };
  in.setBoardNum(2);
  in.setBitNum(0);
  static constexpr std::array<blocks::WireSpec, 1> t{{{16, "Form1.DigitalBitIn1.DataReady:Value", "Form1.Shown.InputX"}}};
  blocks::activateWiring(rig.app, t);
  rig.board->lines[0] = 1;
  // The argument is 0 and the line is still read: the call is the request, whatever value it
  // carries.
  in.setRequest(0);
  EXPECT_TRUE(in.bitValue());
  rig.board->lines[0] = 0;
  in.request();
  EXPECT_FALSE(in.bitValue());
  EXPECT_EQ(got, (std::vector<core::Value>{true, false}));
}

TEST(AnalogOut, ReadsBackTheLevelPutOutByCodeOrWireInTheRangeInForce) {
  DaqRig rig;
  auto& f1 = rig.form("Form1");
  blocks::Constant range(f1, "Constant1");
  // Set before the wiring is activated. Activation carries 101 to the output block, and the empty
  // log below shows that a change of range alone puts nothing out.
  range.setValue(core::Value(int32_t(101)));
  Source slider(f1, "CSlider2");
  daq::AnalogOut red(f1, "AnalogOut1");
  red.setBoardNum(2);
  red.setChannel(0);
  static constexpr std::array<blocks::WireSpec, 2> t{{
      {30, "Form1.CSlider2.DataReady:ValueOut", "Form1.AnalogOut1.Value"},
      {44, "Form1.Constant1.StatusReady:Value", "Form1.AnalogOut1.Range"},
  }};
  blocks::activateWiring(rig.app, t);
  EXPECT_EQ(red.range(), 101);
  EXPECT_TRUE(rig.board->log.empty());

  // Moves the clock off zero, so that the recorded time of 5 ms proves the write carries the
  // loop's time and not a default.
  rig.loop.advance(5ms);
  float level = 0;
  for (int i = 0; i < 40; ++i) level += 0.025f;  // does not land on 1.0 in single precision
  slider.set(core::Value(level));
  // Widening a float to double is exact, so equality holds only if the block keeps the value as
  // given, without rounding it to a step of the range.
  EXPECT_EQ(red.value(), double(level));
  EXPECT_EQ(rig.board->log.back(), "AO0 r101 " + std::to_string(level));
  EXPECT_EQ(rig.board->times.back(), core::Nanos(5ms));

  red.setValue(1.0);
  EXPECT_EQ(red.value(), 1.0);
  // One entry for the wire and one for the code: reading value() back costs no write to the board.
  EXPECT_EQ(rig.board->log.size(), 2u);
}

TEST(BoardBlocks, BlocksBoundToNoBoardIgnoreWritesAndReadZero) {
  struct Case {
    const char* name;
    int32_t boardNum;
    bool withLibrary;
  };
  // Number 5 is valid but its slot is empty, and 100 lies past the last slot, 99. In the last case
  // slot 2 is filled, but the application has no library to look it up in.
  const Case cases[] = {{"unbound", -1, true}, {"empty number", 5, true}, {"out of range", 100, true},
                        {"no library", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DaqRig rig;
    if (!c.withLibrary) rig.app.setBoardLibrary(nullptr);
    auto& f = rig.form("Form1");
    daq::AnalogOut out(f, "AnalogOut3");
    daq::DigitalBitOut dout(f, "DigitalBitOut5");
    daq::DigitalBitIn din(f, "DigitalBitIn1");
    daq::AnalogInScan scan(f, "AnalogInScan1");
    for (daq::BoardBlock* b : std::initializer_list<daq::BoardBlock*>{&out, &dout, &din, &scan}) {
      b->setBoardNum(c.boardNum);
      EXPECT_EQ(b->board(), nullptr);
      EXPECT_FALSE(b->rendered());
    }
    // With the line high, an input block that reached the board after all would read 1 and fail
    // the check below.
    rig.board->lines[0] = 1;
    out.setValue(2.5);
    dout.setBitValue(1);
    din.request();
    scan.start();
    // Ten seconds cover more than a dozen block intervals, so a scan that had started would have
    // read blocks by now.
    rig.loop.advance(10s);
    EXPECT_EQ(out.value(), 0.0);
    EXPECT_EQ(dout.bitValue(), 0);
    EXPECT_FALSE(din.bitValue());
    EXPECT_FALSE(scan.running());
    EXPECT_TRUE(rig.board->log.empty());
    EXPECT_EQ(rig.board->blocksRead, 0);
  }
}

TEST(BoardBlocks, ABlockBoundLaterStartsFromZero) {
  DaqRig rig;
  daq::AnalogOut out(rig.form("Form1"), "AnalogOut1");
  out.setValue(3.0);  // unbound: ignored
  out.setBoardNum(2);
  // The 3.0 written while unbound is neither remembered nor sent once the board is found.
  EXPECT_EQ(out.value(), 0.0);
  EXPECT_TRUE(rig.board->log.empty());
}

}  // namespace
