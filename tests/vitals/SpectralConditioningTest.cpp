// The conditioning of each scan block: the DC offset of the transimpedance step, the gate at
// an FFT heart rate of 80, the low-pass of the DC channels, the 254-sample lag of the
// conditioned rows, the motion call and the cursor banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "acquisition/RestartClearBuffers.h"
#include "monitor/Form12.h"
#include "monitor/Form29.h"
#include "monitor/Form4.h"
#include "support/DesignSamples.h"
#include "VitalsRig.h"

namespace vantrel {
namespace {

using test::blockOf;
using test::kBlock;
using test::VitalsRig;

TEST(SpectralConditioning, DcOffsetOfTheTransimpedanceStep) {
  struct {
    std::vector<int> on;  // CToggleSwitch5 to 8
    int32_t step;
    float offset;
  } cases[] = {{{}, 5, 0.0811f},       {{5}, 4, 0.0351f},   {{6}, 3, 0.0259f},       {{7}, 2, 0.012f},
               {{8}, 1, 0.0068f},      {{6, 8}, 1, 0.0068f}, {{5, 6}, 3, 0.0259f},   {{5, 7}, 2, 0.012f},
               {{5, 6, 7, 8}, 1, 0.0068f}};
  VitalsRig r;
  instruments::CToggleSwitch* sw[] = {&r.f1.CToggleSwitch5, &r.f1.CToggleSwitch6, &r.f1.CToggleSwitch7,
                                      &r.f1.CToggleSwitch8};
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i) sw[i]->setValue(std::find(c.on.begin(), c.on.end(), 5 + i) != c.on.end());
    r.deliverBlock(blockOf(0, [](int ch, int64_t n) { return ch < 2 ? 0.01 * double(n % 7) : 1.0 + ch * 0.5; }));
    SCOPED_TRACE(::testing::Message() << c.on.size() << " switches, step " << c.step);
    EXPECT_EQ(r.f1.TASTATE, c.step);
    EXPECT_EQ(r.f1.DCOFFSET, c.offset);
    const auto& out = r.output();
    ASSERT_EQ(out.rows, 14);
    ASSERT_EQ(out.cols, kBlock);
    for (int j = 0; j < kBlock; ++j) {
      ASSERT_EQ(out(0, j), double(float(0.01 * double(j % 7))));
      ASSERT_EQ(out(2, j), double(2.0f + c.offset));
      ASSERT_EQ(out(3, j), double(2.5f + c.offset));
      for (int row = 8; row < 14; ++row) ASSERT_EQ(out(row, j), 0.0);
    }
  }
}

// A constant DC level that fills the whole history: unchanged with the gate closed, and times
// 1 - t with it open, t the low-pass's last tap, which falls outside the transform.
TEST(SpectralConditioning, GateOpensAtEightyAndTheLowPassKeepsAConstantLevel) {
  const double t = test::referenceLowPass(1.0 / 360)[1024];
  EXPECT_NEAR(t, 2.3e-5, 0.05e-5);
  struct {
    float fftHR;
    bool open;
  } cases[] = {{0, false}, {79.9f, false}, {80, true}, {600, true}};
  for (const auto& c : cases) {
    VitalsRig r;
    r.f1.FFTHR = c.fftHR;
    for (int b = 0; b < 6; ++b)
      r.deliverBlock(blockOf(b * kBlock, [](int ch, int64_t) { return ch == 2 ? 1.5 : ch == 3 ? 2.0 : 0.0; }));
    SCOPED_TRACE(c.fftHR);
    const auto& out = r.output();
    const double scale = c.open ? 1.0 - t : 1.0;
    for (int j = 0; j < kBlock; ++j) {
      if (c.open) {
        ASSERT_NEAR(out(6, j), out(2, j) * scale, 1e-13) << j;
        ASSERT_NEAR(out(7, j), out(3, j) * scale, 1e-13) << j;
      } else {
        ASSERT_EQ(out(6, j), out(2, j)) << j;
        ASSERT_EQ(out(7, j), out(3, j)) << j;
      }
    }
    // The before-filter spectra are shown only through the open gate.
    EXPECT_EQ(r.h.sys.Form12.CScope1.pointCount(), c.open ? 1025 : 0);
  }
}

// With the gate closed the conditioned rows are the history at 41 + j, 766 samples older than
// the raw rows; the AC rows weighted by w(41 + j) / w(553 + j) with the Hamming option on.
TEST(SpectralConditioning, GateClosedRowsReadTheHistoryAt41PlusJ) {
  auto signal = [](int ch, int64_t n) { return std::sin(0.01 * double(n) * (ch + 1)) + 0.1 * ch; };
  for (bool hamming : {true, false}) {
    VitalsRig r;
    // The conditioning alone: the hub behind it would find a heart rate and open the gate.
    r.f1.User1.onRunBlock = {};
    r.h.sys.Form12.Check1.setValue(hamming ? vb::CheckBox::Checked : vb::CheckBox::Unchecked);
    const int blocks = 6;
    for (int b = 0; b < blocks; ++b) r.deliverBlock(blockOf(b * kBlock, signal));
    const int64_t newest = int64_t(blocks) * kBlock;  // one past the newest sample
    const auto& out = r.output();
    for (int j = 0; j < kBlock; ++j) {
      for (int ch = 0; ch < 4; ++ch) {
        const float raw = float(signal(ch, newest - 1024 + 41 + j));
        const double hist = double(ch >= 2 ? raw + r.f1.DCOFFSET : raw);
        const double w = ch < 2 && hamming ? test::hammingWeight(41 + j) / test::hammingWeight(553 + j) : 1.0;
        ASSERT_NEAR(out(4 + ch, j), hist * w, 1e-12) << "channel " << ch << " sample " << j;
      }
    }
    // A restart leaves the histories: a new run starts on these samples.
    const Window1025 before = r.f1.Conditioning.IRDCHistory;
    r.h.act([&] { RestartClearBuffers(r.h.sys); });
    EXPECT_EQ(r.f1.Conditioning.IRDCHistory, before);
  }
}

// A clean pulse through the open gate with the comb on: the conditioned rows are the raw
// ones 254 samples late, all four aligned. Applied once, the comb is within 1 % of the
// pulse's swing; applied eleven times ("Filter 10 times") its passband ripple, about 0.2 %,
// is raised to the eleventh power as well.
TEST(SpectralConditioning, CleanPulseComesOutOfTheCombDelayedBy254Samples) {
  const double f0 = 10.0 / 300.0;  // 600 per minute, off the FFT grid
  auto pulse = [f0](int64_t n, double phase) {
    const double x = 2 * test::kPi * f0 * double(n) + phase;
    return 0.4 * std::sin(x) + 0.2 * std::sin(2 * x + 0.3) + 0.1 * std::sin(3 * x + 0.7);
  };
  // The DC levels vary once per window, so the circular filtering wraps them cleanly.
  auto level = [](int64_t n, double mean, double phase) {
    return mean + 0.1 * std::sin(2 * test::kPi * double(n) / 1024 + phase);
  };
  auto signal = [&](int ch, int64_t n) {
    switch (ch) {
      case 0: return pulse(n, 0);
      case 1: return 0.6 * pulse(n, 0.4);
      case 2: return level(n, 2.0, 0);
      default: return level(n, 1.5, 1.0);
    }
  };
  double lo = 1e9, hi = -1e9;
  for (int64_t n = 0; n < 300; ++n) {
    lo = std::min(lo, pulse(n, 0));
    hi = std::max(hi, pulse(n, 0));
  }
  const double swing[4] = {hi - lo, 0.6 * (hi - lo), 0.2, 0.2};

  struct {
    bool tenTimes;
    double acShare;  // of the swing
  } cases[] = {{false, 0.01}, {true, 0.03}};
  for (const auto& c : cases) {
    VitalsRig r;
    r.h.sys.Form4.CheckBox5.setCheckValue(c.tenTimes);
    ASSERT_TRUE(r.h.sys.Form4.CheckBox3.checkValue());  // "New Method"
    r.f1.FFTHR = 600;
    r.g.FFTHRValid = true;
    double worst[4] = {};
    for (int b = 0; b < 9; ++b) {
      r.deliverBlock(blockOf(b * kBlock, signal));
      if (b < 5) continue;  // the history is full from the fifth block on
      const auto& out = r.output();
      for (int j = 0; j < kBlock; ++j) {
        const int64_t late = int64_t(b) * kBlock + j - 254;
        for (int ch = 0; ch < 4; ++ch) {
          const float raw = float(signal(ch, late));
          const double expected = double(ch >= 2 ? raw + r.f1.DCOFFSET : raw);
          worst[ch] = std::max(worst[ch], std::fabs(out(4 + ch, j) - expected));
        }
      }
    }
    SCOPED_TRACE(c.tenTimes ? "eleven passes" : "one pass");
    EXPECT_LT(worst[0], c.acShare * swing[0]);
    EXPECT_LT(worst[1], c.acShare * swing[1]);
    EXPECT_LT(worst[2], 0.01 * swing[2]);
    EXPECT_LT(worst[3], 0.01 * swing[3]);
  }
}

TEST(SpectralConditioning, CursorBannerHiddenDuringTheFourthBlock) {
  VitalsRig r;
  vb::TextBox& banner = r.h.sys.Form4.Text19;
  auto block = blockOf(0, [](int, int64_t) { return 0.0; });
  r.g.CursorBannerCountdown = 4;
  banner.setVisible(true);
  for (int b = 1; b <= 4; ++b) {
    r.deliverBlock(block);
    EXPECT_EQ(banner.visible(), b < 4) << b;
    EXPECT_EQ(r.g.CursorBannerCountdown, 4 - b);
  }
  banner.setVisible(true);
  r.deliverBlock(block);
  EXPECT_FALSE(banner.visible());
  EXPECT_EQ(r.g.CursorBannerCountdown, 0);
}

TEST(SpectralConditioning, MotionDetectionOnlyInAwakeMeasurementsWithNothingSettling) {
  struct {
    bool awake;
    int16_t transWait, redTimer, irTimer;
    bool called;
  } cases[] = {{true, 0, 0, 0, true}, {false, 0, 0, 0, false}, {true, 3, 0, 0, false},
               {true, 0, 1, 0, false}, {true, 0, 0, 2, false}};
  for (const auto& c : cases) {
    VitalsRig r;
    r.g.AwakeMode = c.awake;
    r.f1.transWait = c.transWait;
    r.f1.RedCNTLTimer = c.redTimer;
    r.f1.IRCNTLTimer = c.irTimer;
    r.deliverBlock(blockOf(0, [](int ch, int64_t n) { return std::sin(0.2 * double(n)) * (ch + 1); }));
    EXPECT_EQ(r.h.sys.Form29.CScope1.pointCount(), c.called ? 513 : 0)
        << c.awake << " " << c.transWait << " " << c.redTimer << " " << c.irTimer;
    if (!c.called) {
      // The windows are refreshed whether or not the detector runs.
      for (int i = 0; i <= 512; ++i) {
        ASSERT_EQ(r.f1.Conditioning.IRMotionWindow[size_t(i)], r.f1.Conditioning.IRACHistory[size_t(512 + i)]);
        ASSERT_EQ(r.f1.Conditioning.RedMotionWindow[size_t(i)], r.f1.Conditioning.RedACHistory[size_t(512 + i)]);
      }
    }
  }
}

}  // namespace
}  // namespace vantrel
