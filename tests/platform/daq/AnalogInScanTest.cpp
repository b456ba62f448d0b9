/*
 * Runs the analog scan block against a fake board, from the start and pause buttons through real
 * wiring to taps on its data, status and rate events. A start arms a timer, each tick reads the
 * board, and what it delivers goes out through the events to the taps, whose handlers log it or
 * call back into the scan. Most tests use the virtual loop, where time moves only when a test
 * advances it. Ticks that arrive in the middle of a delivery are tested with a loop fired by hand.
 */
#include "platform/daq/AnalogInScan.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/blocks/BlockRig.h"
#include "platform/blocks/User.h"
#include "platform/blocks/Wiring.h"
#include "platform/daq/BoardLibrary.h"
#include "platform/daq/FakeBoard.h"

namespace {

using blocktest::Source;
using daqtest::FakeBoard;

// 217 / 300 s is 0.72333... s, cut to whole nanoseconds; expected times are multiples of this cut
// value, so the third block is due at 2169999999 ns.
constexpr core::Nanos kInterval{723333333};  // 217 samples at 300 per second

// The scan block on Form1, wired as the system wires it, with taps on its three events.
template <class RigBase>
struct ScanRig : RigBase {
  daq::BoardLibrary library;
  // Borrowed: the library owns the board once it is installed. The library is declared before the
  // scan and so is destroyed after it.
  FakeBoard* board;
  std::unique_ptr<Source> startButton, pauseButton;
  std::unique_ptr<daq::AnalogInScan> scan;
  std::unique_ptr<blocks::User> data, status, rate;

  ScanRig() {
    auto b = std::make_unique<FakeBoard>();
    board = b.get();
    library.install(0, std::move(b));
    // The base depends on the template parameter, so its members are found only through "this->".
    this->app.setBoardLibrary(&library);
    auto& f1 = this->form("Form1");
    auto& f4 = this->form("Form4");
    startButton = std::make_unique<Source>(f4, "CommandButton1");
    pauseButton = std::make_unique<Source>(f4, "CommandButton2");
    scan = std::make_unique<daq::AnalogInScan>(f1, "AnalogInScan1");
    scan->setBoardNum(0);
    data = std::make_unique<blocks::User>(f1, "User5");
    status = std::make_unique<blocks::User>(f4, "User2");
    rate = std::make_unique<blocks::User>(f1, "NumericText3");
    static constexpr std::array<blocks::WireSpec, 5> table{{
        {0, "Form4.CommandButton1.DataReady", "Form1.AnalogInScan1.ControlIn"},
        {1, "Form4.CommandButton2.DataReady", "Form1.AnalogInScan1.Break"},
        {2, "Form1.AnalogInScan1.DataReady:Value", "Form1.User5.InputX"},
        {62, "Form1.AnalogInScan1.StatusReady:StatusCode", "Form4.User2.InputX"},
        {46, "Form1.AnalogInScan1.RateReady:ActualRate", "Form1.NumericText3.InputX"},
    }};
    blocks::activateWiring(this->app, table);
  }
  // The first sample of each block delivered, which numbers the blocks.
  static float blockNumber(const blocks::User& u) {
    const auto& m = std::get<core::Matrix<float>>(u.input());
    return m(0, 0);
  }
};

using VirtualScanRig = ScanRig<blocktest::Rig>;

TEST(AnalogInScan, OneBlockPerBlockIntervalAndNothingInsideTheStart) {
  VirtualScanRig rig;
  std::vector<std::string> log;
  rig.data->onRunBlock = [&] {
    const auto& m = std::get<core::Matrix<float>>(rig.data->input());
    EXPECT_EQ(m.rows, 4);
    EXPECT_EQ(m.cols, 217);
    // The last cell of the 4 by 217 block also holds the block's number, which shows that the
    // block arrived filled to its end.
    log.push_back("data " + std::to_string(int(m(3, 216))));
  };
  rig.status->onRunBlock = [&] { log.push_back("status " + core::asText(rig.status->input())); };
  rig.rate->onRunBlock = [&] { log.push_back("rate " + core::asText(rig.rate->input())); };

  EXPECT_EQ(rig.scan->blockInterval(), kInterval);
  rig.startButton->set({});
  EXPECT_TRUE(rig.scan->running());
  EXPECT_TRUE(log.empty());
  rig.startButton->set({});  // a second start while running
  rig.scan->setStart(true);
  EXPECT_EQ(rig.board->log, (std::vector<std::string>{"start 300 217"}));

  // One nanosecond short of the third interval, so only two blocks are out. The rate comes with
  // the first block alone. The next advance adds that nanosecond and 97 intervals, ending exactly
  // on block 100.
  rig.loop.advance(kInterval * 3 - core::Nanos(1));
  EXPECT_EQ(log, (std::vector<std::string>{"data 1", "status 0", "rate 299.5", "data 2", "status 0"}));
  rig.loop.advance(core::Nanos(1) + kInterval * 97);
  EXPECT_EQ(rig.board->blocksRead, 100);
  ASSERT_EQ(rig.board->readTimes.size(), 100u);
  for (size_t k = 0; k < 100; ++k) EXPECT_EQ(rig.board->readTimes[k], kInterval * int64_t(k + 1)) << k;
  EXPECT_EQ(log.back(), "status 0");
}

TEST(AnalogInScan, BreakAndStopEndTheBlocksUntilTheNextStart) {
  VirtualScanRig rig;
  int blocks = 0;
  rig.data->onRunBlock = [&] { ++blocks; };
  rig.startButton->set({});
  rig.loop.advance(kInterval * 2);
  rig.pauseButton->set({});
  EXPECT_TRUE(rig.scan->paused());
  rig.loop.advance(kInterval * 10);
  EXPECT_EQ(blocks, 2);

  rig.startButton->set({});  // resumes, one interval from now
  rig.loop.advance(kInterval);
  EXPECT_EQ(blocks, 3);
  rig.scan->setStop(true);
  EXPECT_FALSE(rig.scan->running());
  EXPECT_FALSE(rig.scan->paused());
  rig.loop.advance(kInterval * 10);
  EXPECT_EQ(blocks, 3);
  rig.pauseButton->set({});  // a pause of a stopped scan is nothing
  EXPECT_FALSE(rig.scan->paused());
  // Pause and resume together add one stop and one start; the second pause, on a stopped scan,
  // adds nothing.
  EXPECT_EQ(rig.board->log, (std::vector<std::string>{"start 300 217", "stop", "start 300 217", "stop"}));

  rig.scan->setStart(true);
  rig.loop.advance(kInterval);
  EXPECT_EQ(blocks, 4);
}

TEST(AnalogInScan, AStopFromInsideTheDeliveryEndsTheScanAtOnce) {
  VirtualScanRig rig;
  int blocks = 0;
  rig.data->onRunBlock = [&] {
    // The stop falls between the data and status events of block 2, with three more intervals
    // still to pass.
    if (++blocks == 2) rig.scan->setStop(true);
  };
  rig.status->onRunBlock = [&] { EXPECT_TRUE(blocks <= 2); };
  rig.scan->setStart(true);
  rig.loop.advance(kInterval * 5);
  EXPECT_EQ(blocks, 2);
}

TEST(AnalogInScan, BlocksWaitWhileAHandlerHasYieldedAsTheClockMoves) {
  VirtualScanRig rig;
  // The depth shows whether a delivery starts inside another one; a maximum of 1 means the handler
  // is never re-entered.
  int depth = 0, maxDepth = 0;
  std::vector<float> order;
  std::vector<core::Nanos> seenAt;
  rig.data->onRunBlock = [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    order.push_back(VirtualScanRig::blockNumber(*rig.data));
    if (order.size() == 1) {
      // A long handler: three block intervals pass while it yields to the loop.
      rig.loop.advance(kInterval * 3);
      rig.loop.doEvents();
      EXPECT_EQ(order.size(), 1u);
    }
    seenAt.push_back(rig.loop.now());
    --depth;
  };
  rig.scan->setStart(true);
  rig.loop.advance(kInterval * 5);
  EXPECT_EQ(maxDepth, 1);
  // The blocks that came due during the long handler follow in order, with none lost or repeated.
  EXPECT_EQ(order, (std::vector<float>{1, 2, 3, 4, 5}));
}

// A loop whose timers the test fires by hand, also from inside a handler, as a real-time
// loop does when a handler yields and the timer has come due meanwhile.
class ManualLoop : public core::EventLoop {
 public:
  core::Nanos now() const override { return now_; }
  void post(std::function<void()>) override {}
  // Interval and repeat flag are ignored: a timer stays until it is stopped and ticks only in
  // fireAll.
  TimerId startTimer(core::Nanos, bool, std::function<void()> tick) override {
    timers_[next_] = std::move(tick);
    return next_++;
  }
  void stopTimer(TimerId id) override { timers_.erase(id); }
  void doEvents() override {}
  int run() override { return 0; }
  void quit(int) override {}
  // Fires every timer once, as if each had come due.
  void fireAll() {
    // A tick may start or stop timers, or call fireAll again, so the pass runs over a copy, which
    // also keeps a callback alive when it stops its own timer. The lookup skips timers stopped
    // earlier in the pass.
    const auto copy = timers_;
    for (auto& [id, fn] : copy)
      if (timers_.count(id)) fn();
  }
  size_t timers() const { return timers_.size(); }
  core::Nanos now_{0};

 private:
  std::map<TimerId, std::function<void()>> timers_;
  TimerId next_ = 1;
};

// Offers the scan rig the same app and form() as the usual rig. Members are built in the order
// declared, so the runtime must follow the loop and services it is given, and the app must follow
// the runtime. Unlike the usual rig, form() makes a new form on each call, so a name should be
// asked for once.
struct ManualRigBase {
  ManualLoop loop;
  vantrel::test::ScriptedDialogs dialogs;
  vantrel::test::CountingSound sound;
  vantrel::test::RecordingLauncher launcher;
  core::Runtime runtime{loop, dialogs, sound, launcher, core::PathMap("/nonexistent")};
  vb::Application app{runtime};
  std::vector<std::unique_ptr<blocktest::TestForm>> forms;
  blocktest::TestForm& form(const std::string& name) {
    forms.push_back(std::make_unique<blocktest::TestForm>(app, name));
    return *forms.back();
  }
};

TEST(AnalogInScan, TicksDuringADeliveryAreQueuedAndOverrunIsReported) {
  ScanRig<ManualRigBase> rig;
  std::vector<float> order;
  std::vector<int32_t> statuses;
  int depth = 0, maxDepth = 0;
  // The lists expected below assume a limit of 4: six nested ticks read blocks 2 to 7 while block
  // 1 is being delivered, the two oldest give way, and 4 to 7 remain. Another limit needs other
  // lists.
  const int nested = int(daq::AnalogInScan::kQueueLimit) + 2;  // two more than the queue holds
  rig.data->onRunBlock = [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    order.push_back(decltype(rig)::blockNumber(*rig.data));
    if (order.size() == 1)
      for (int i = 0; i < nested; ++i) rig.loop.fireAll();
    EXPECT_LE(rig.scan->queued(), daq::AnalogInScan::kQueueLimit);
    --depth;
  };
  rig.status->onRunBlock = [&] { statuses.push_back(std::get<int32_t>(rig.status->input())); };
  rig.scan->setStart(true);
  EXPECT_TRUE(order.empty());
  // This one tick delivers block 1 and then the blocks queued during it, all before fireAll
  // returns.
  rig.loop.fireAll();
  EXPECT_EQ(maxDepth, 1);
  // Blocks 2 and 3 were dropped; the first block after the loss says so.
  EXPECT_EQ(order, (std::vector<float>{1, 4, 5, 6, 7}));
  EXPECT_EQ(statuses, (std::vector<int32_t>{0, daq::kStatusOverrun, 0, 0, 0}));
  EXPECT_EQ(rig.scan->queued(), 0u);

  // A stop inside a delivery also throws away what waits.
  order.clear();
  rig.data->onRunBlock = [&] {
    order.push_back(decltype(rig)::blockNumber(*rig.data));
    if (order.size() == 1) {
      rig.loop.fireAll();
      rig.loop.fireAll();
      rig.scan->setStop(true);
    }
  };
  rig.loop.fireAll();
  // Blocks 9 and 10 were read while 8 was being delivered; the stop discards both and removes the
  // timer.
  EXPECT_EQ(order, (std::vector<float>{8}));
  EXPECT_EQ(rig.loop.timers(), 0u);
}

TEST(AnalogInScan, ABoardThatDeliversNothingRaisesNothing) {
  VirtualScanRig rig;
  int events = 0;
  rig.data->onRunBlock = rig.status->onRunBlock = rig.rate->onRunBlock = [&] { ++events; };
  rig.board->delivering = false;
  rig.scan->setStart(true);
  // Three empty intervals must stay below kStallTicks, or the scan would end and raise a status.
  rig.loop.advance(kInterval * 3);
  EXPECT_EQ(events, 0);
  rig.board->delivering = true;
  rig.loop.advance(kInterval);
  EXPECT_EQ(events, 3);
}

TEST(AnalogInScan, ABoardThatCannotScanOrABadRateStartsNothing) {
  VirtualScanRig rig;
  rig.library.install(1, std::make_unique<FakeBoard>("USB-3103", false));
  rig.scan->setBoardNum(1);
  rig.scan->setStart(true);
  EXPECT_FALSE(rig.scan->running());
  rig.scan->setBoardNum(0);
  rig.scan->setRate(0);
  rig.scan->setStart(true);
  EXPECT_FALSE(rig.scan->running());
  // This is the log of board 0 alone: the zero rate is refused before that board is asked to
  // start.
  EXPECT_TRUE(rig.board->log.empty());
}

// A scan ends on its own when the board fails it or delivers nothing for kStallTicks intervals:
// one status event says so, without a block, and the next start begins the scan anew.
struct ScanEnd {
  const char* name;
  int32_t failStatus;  // 0: the board just delivers nothing
  int emptyTicksBefore;  // intervals with nothing before the report
  int32_t reported;
};
// The report is due one interval after emptyTicksBefore: on the kStallTicks-th empty tick for a
// stall, on the very first for a failure, whose code is passed on unchanged.
const ScanEnd kScanEnds[] = {
    {"stalled", 0, daq::AnalogInScan::kStallTicks - 1, daq::kStatusStalled},
    {"failed on the board", 1, 0, 1},
};

class AnalogInScanEnd : public ::testing::TestWithParam<ScanEnd> {};

TEST_P(AnalogInScanEnd, IsReportedOnceAndTheNextStartBeginsAnew) {
  const ScanEnd& c = GetParam();
  VirtualScanRig rig;
  std::vector<std::string> log;
  rig.data->onRunBlock = [&] { log.push_back("data " + std::to_string(int(VirtualScanRig::blockNumber(*rig.data)))); };
  rig.status->onRunBlock = [&] { log.push_back("status " + core::asText(rig.status->input())); };
  rig.scan->setStart(true);
  rig.loop.advance(kInterval);
  EXPECT_EQ(log, (std::vector<std::string>{"data 1", "status 0"}));
  log.clear();

  rig.board->delivering = false;
  rig.board->failStatus = c.failStatus;
  rig.loop.advance(kInterval * c.emptyTicksBefore);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(rig.scan->running());
  EXPECT_FALSE(rig.scan->endedByItself());
  // Sampled inside the status handler, because a listener must already be able to tell an ended
  // scan from an ordinary code when the event reaches it.
  bool endedWhenReported = false;
  rig.status->onRunBlock = [&] {
    log.push_back("status " + core::asText(rig.status->input()));
    endedWhenReported = rig.scan->endedByItself();
  };
  rig.loop.advance(kInterval);
  EXPECT_EQ(log, (std::vector<std::string>{"status " + std::to_string(c.reported)}));
  EXPECT_TRUE(endedWhenReported);
  EXPECT_FALSE(rig.scan->running());
  EXPECT_EQ(rig.board->log, (std::vector<std::string>{"start 300 217", "stop"}));
  rig.loop.advance(kInterval * 20);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(rig.loop.activeTimers(), 0u);

  // The board is back: Start/Reset begins the scan again.
  log.clear();
  rig.board->delivering = true;
  rig.board->failStatus = 0;
  rig.startButton->set({});
  EXPECT_FALSE(rig.scan->endedByItself());
  rig.loop.advance(kInterval);
  // The fake board numbers blocks across starts, and the empty ticks used up no number, so the new
  // scan begins with 2.
  EXPECT_EQ(log, (std::vector<std::string>{"data 2", "status 0"}));
  // The same handler ran again for this status 0 and overwrote the flag, now that the scan is
  // running.
  EXPECT_FALSE(endedWhenReported);
}

// A code that comes with a block is the board's report on that block, not an end of the scan,
// even when a handler of that block stops the scan before the code goes out.
TEST(AnalogInScan, ACodeWithABlockIsNoEndOfTheScan) {
  VirtualScanRig rig;
  rig.board->statusCode = 3;
  std::vector<std::string> log;
  int blocks = 0;
  rig.data->onRunBlock = [&] {
    // Stops the scan between the third block and its code; the third "3" in the log shows that the
    // code still goes out.
    if (++blocks == 3) rig.scan->setStop(true);
  };
  rig.status->onRunBlock = [&] {
    log.push_back(core::asText(rig.status->input()) + (rig.scan->endedByItself() ? " ended" : ""));
  };
  rig.scan->setStart(true);
  rig.loop.advance(kInterval * 10);
  EXPECT_EQ(log, (std::vector<std::string>{"3", "3", "3"}));
  EXPECT_FALSE(rig.scan->running());
  EXPECT_FALSE(rig.scan->endedByItself());
}

INSTANTIATE_TEST_SUITE_P(Ends, AnalogInScanEnd, ::testing::ValuesIn(kScanEnds),
                         [](const ::testing::TestParamInfo<ScanEnd>& p) {
                           // Test names may hold only letters, digits and underscores, so "failed
                           // on the board" becomes "failed_on_the_board".
                           std::string n = p.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
