// The rail and DC side data reach the breath detector beside the samples they belong to. The
// hub's side window holds the newest 1024 samples, while the series the detector searches end
// 1022 samples earlier; read by position alone, a rail event would reset the detector and hold
// the distention 3.4 s before its artifact reaches the series, and release them while it is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "support/Harness.h"
#include "vitals/BreathPathFixture.h"

namespace vantrel::test {
namespace {

// The hub's hand-off: every sample collected with its DC level and rail-free count; at the
// 257th, the window and the side window shift by 256 and take the first 256 collected.
class HubHandOff {
 public:
  HubHandOff(Harness& h, Form1& f1) : h_(h), f1_(f1) {}

  // True when the sample completed a group and the breath path ran.
  bool sample(double ac, double dc) {
    railFree_ = std::abs(ac) >= 4.9 || std::abs(dc) >= 4.9 ? 0 : std::min(railFree_ + 1, 255);
    ac_[size_t(count_)] = float(ac);
    dc_[size_t(count_)] = float(dc);
    rail_[size_t(count_)] = float(railFree_);
    if (++count_ < 257) return false;
    count_ = 0;
    auto& side = f1_.BreathAuxWindow;
    for (size_t i = 0; i < 768; ++i) {
      window_[i] = window_[i + 256];
      side[0][i] = side[0][i + 256];
      side[2][i] = side[2][i + 256];
    }
    for (size_t i = 0; i < 256; ++i) {
      window_[768 + i] = ac_[i];
      side[0][768 + i] = dc_[i];
      side[2][768 + i] = rail_[i];
    }
    h_.act([&] { f1_.User4.setOutput(window_); });
    return true;
  }

 private:
  Harness& h_;
  Form1& f1_;
  std::vector<float> window_ = std::vector<float>(1025, 0.0f);
  std::array<float, 257> ac_{}, dc_{}, rail_{};
  int32_t count_ = 0;
  int32_t railFree_ = 255;
};

class BreathSideAlignment : public BreathPathFixture {
 protected:
  void SetUp() override {
    BreathPathFixture::SetUp();
    f1.averagePulse = 400;
    f1.firstcalcSpO2 = true;
    f1.AveragedSpO2 = 95;
  }
};

TEST_F(BreathSideAlignment, ARailEventGatesTheCallsWhoseSeriesHoldIt) {
  HubHandOff hub(h, f1);
  const int64_t railAt = 257 * 40 + 100;  // 20 samples at the rail
  struct Call {
    double artifact;  // largest breath sample (about 0.44 without the event)
    bool disturbed;
    float newRate;    // a rate the detector passed on, or 0
  };
  std::vector<Call> calls;
  for (int64_t s = 0; s < 257 * 60; ++s) {
    const double t = double(s) / 300;
    double ac = 0.3 * std::sin(2 * kTestPi * 100 / 60 * t) + 0.5 * std::sin(2 * kTestPi * 400 / 60 * t);
    if (s >= railAt && s < railAt + 20) ac = 4.95;
    const float before = f1.CurrentBreathRate;
    if (!hub.sample(ac, 2.0)) continue;
    const auto& w = f1.BreathWork;
    Call c{0, false, f1.CurrentBreathRate != before ? f1.CurrentBreathRate : 0.0f};
    for (size_t k = 0; k < 1024; ++k) {
      c.artifact = std::max(c.artifact, std::abs(w.BreathSignal[k]));
      c.disturbed = c.disturbed || w.SideRailFree[k] < 255;
    }
    calls.push_back(c);
  }
  size_t firstArtifact = calls.size();
  for (size_t n = 0; n < calls.size(); ++n)
    if (calls[n].artifact > 0.5) {
      firstArtifact = n;
      break;
    }
  ASSERT_LT(firstArtifact, calls.size());
  int heldCalls = 0;
  for (size_t n = 0; n < calls.size(); ++n) {
    // Nothing is gated before the artifact reaches the series; all of it is while it is there.
    if (n < firstArtifact) {
      EXPECT_FALSE(calls[n].disturbed) << "call " << n;
    }
    if (calls[n].artifact > 1.0) {
      EXPECT_TRUE(calls[n].disturbed) << "call " << n;
      ++heldCalls;
    }
    // No interval from a disturbed window reaches the rate.
    if (calls[n].disturbed) {
      EXPECT_EQ(calls[n].newRate, 0.0f) << "call " << n;
    }
  }
  EXPECT_GE(heldCalls, 3);
}

TEST_F(BreathSideAlignment, TheDistentionUsesTheDCLevelOfItsOwnSamples) {
  // A sensor that slips to half its DC level: the distention measured just before the slip
  // reaches the series still uses the DC level of the samples it measured.
  HubHandOff hub(h, f1);
  const int64_t slipAt = 257 * 45;
  float lastBeforeSlipReachesSeries = 0;
  for (int64_t s = 0; s < 257 * 48; ++s) {
    const double t = double(s) / 300;
    const double ac = 0.3 * std::sin(2 * kTestPi * 100 / 60 * t) + 0.5 * std::sin(2 * kTestPi * 400 / 60 * t);
    const double dc = s < slipAt ? 2.0 : 1.0;
    if (hub.sample(ac, dc)) lastBeforeSlipReachesSeries = f1.BreathWork.SideDC[1023];
  }
  // Three calls after the slip most of the hub's side window is at 1 V, the series not yet.
  EXPECT_EQ(f1.BreathAuxWindow[0][300], 1.0f);
  EXPECT_EQ(f1.BreathAuxWindow[0][1023], 1.0f);
  EXPECT_EQ(lastBeforeSlipReachesSeries, 2.0f);
  for (float v : f1.BreathWork.SideDC) EXPECT_EQ(v, 2.0f);
}

}  // namespace
}  // namespace vantrel::test
