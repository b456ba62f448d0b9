// A scan block that comes due while the hub has yielded waits for the hub to return: through
// the real wiring on the simulated boards, with a stand-in for the conditioning that hands the
// raw channels on and a heart-rate stage that yields in the middle of the hub's first pass.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

TEST(BlockReEntry, ABlockArrivingWhileTheHubYieldsWaitsForItToReturn) {
  test::Harness h(test::simulatedBoards());
  ASSERT_FALSE(h.ended());
  Form1& f = h.sys.Form1;

  // The conditioning's place: the four raw channels as rows 0 to 3 and again as 4 to 7.
  f.User5.onRunBlock = [&] {
    const auto& raw = std::get<core::Matrix<float>>(f.User5.input());
    core::Matrix<double> out(14, raw.cols);
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t i = 0; i < raw.cols; ++i) out(r, i) = out(r + 4, i) = raw(r, i);
    f.User5.setOutput(out);
  };
  int depth = 0, maxDepth = 0, runs = 0;
  std::vector<int32_t> fftCountAtEntry;
  f.User1.onRunBlock = [&] {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    fftCountAtEntry.push_back(f.FFTSampleCount);
    f.User1_RunBlock();
    ++runs;
    --depth;
  };
  // The heart-rate window arrives inside the hub's first pass; its stage yields there while
  // two more blocks come due.
  bool yielded = false;
  int runsWhenYielded = -1;
  f.User2.onRunBlock = [&] {
    if (yielded) return;
    yielded = true;
    runsWhenYielded = runs;
    h.loop.advance(2 * f.AnalogInScan1.blockInterval());
  };

  f.AnalogInScan1.start();
  ASSERT_TRUE(f.AnalogInScan1.running());
  h.advance(10 * 217 / 300.0 + 0.01);  // ten blocks' time
  f.AnalogInScan1.stop();

  ASSERT_TRUE(yielded);
  EXPECT_EQ(runsWhenYielded, 1);  // inside the second block
  EXPECT_EQ(maxDepth, 1);
  EXPECT_EQ(runs, 10);  // none lost
  // Each block started where the last one ended: the heart-rate count moved on by 217 (mod
  // 256) from one entry to the next, so no pass was cut short or repeated.
  for (size_t k = 1; k < fftCountAtEntry.size(); ++k)
    EXPECT_EQ(fftCountAtEntry[k], (fftCountAtEntry[k - 1] + 217) % 256) << k;
}

}  // namespace
}  // namespace vantrel
