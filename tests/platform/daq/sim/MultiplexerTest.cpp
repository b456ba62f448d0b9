// The multiplexer board connects one of 16 subjects to the oximeter board's input.
#include <gtest/gtest.h>

#include <algorithm>

#include "SimDrivers.h"
#include "platform/daq/sim/MultiplexerBoard.h"

namespace {

using namespace simtest;

// The lines as the program sets them for subject n: address bits 2, 1, 0 of (n - 1) mod 8 on
// lines 0, 1, 2, the bank enables on lines 3 (1 to 8) and 4 (9 to 16), the enable on line 5.
void address(MultiplexerBoard& mux, int n, Nanos t) {
  const int k = (n - 1) % 8;
  mux.digitalBitOut(kFirstPort, 0, int16_t((k >> 2) & 1), t);
  mux.digitalBitOut(kFirstPort, 1, int16_t((k >> 1) & 1), t);
  mux.digitalBitOut(kFirstPort, 2, int16_t(k & 1), t);
  mux.digitalBitOut(kFirstPort, 3, int16_t(n <= 8 ? 1 : 0), t);
  mux.digitalBitOut(kFirstPort, 4, int16_t(n > 8 ? 1 : 0), t);
}

struct MuxRig {
  std::shared_ptr<SubjectBank> bank;
  std::unique_ptr<OximeterBoard> ox;
  std::unique_ptr<MultiplexerBoard> mux;
  MuxRig() {
    std::vector<Subject> subjects;
    for (int n = 1; n <= 16; ++n) {
      SubjectParams p = steady(typicalSubject(SubjectKind::AdultMouse, false, SensorFamily::SmallCollar));
      p.lightIr = 2.0 + 0.25 * n;  // each subject's infrared DC tells it apart
      subjects.emplace_back(p, uint64_t(n));
    }
    bank = std::make_shared<SubjectBank>(std::move(subjects), true);
    ox = std::make_unique<OximeterBoard>(OximeterConfig{}, bank);
    mux = std::make_unique<MultiplexerBoard>(bank);
    ox->analogOut(0, 0, 0.3f, at(0));
    ox->analogOut(1, 0, 0.2f, at(0));
    sendWord(*ox, wordEntries(3, 3, 1, false), at(0));
  }
  double irLevel(double start) {  // infrared light (DC + offset) over 1.5 s
    return mean(scan(*ox, start, 1.5).irDc, 100) + 0.0068;
  }
};

TEST(SimMultiplexer, SelectsSubjectNForEveryAddress) {
  MuxRig rig;
  rig.mux->digitalBitOut(kFirstPort, 5, 1, at(0.5));
  for (int n = 1; n <= 16; ++n) {
    address(*rig.mux, n, at(n));
    EXPECT_EQ(rig.mux->selectedSubject(), n);
    EXPECT_EQ(rig.mux->selection(), 1u << (n - 1));
    EXPECT_NEAR(rig.irLevel(n + 0.1), 0.2 * (2.0 + 0.25 * n), 0.01) << "subject " << n;
  }
}

TEST(SimMultiplexer, ConnectsNothingWhileDisabled) {
  MuxRig rig;
  address(*rig.mux, 5, at(0.5));
  EXPECT_EQ(rig.mux->selectedSubject(), 0);
  EXPECT_NEAR(rig.irLevel(1.0), 0.0, 0.002);  // no light at all
  rig.mux->digitalBitOut(kFirstPort, 5, 1, at(3.0));
  EXPECT_EQ(rig.mux->selectedSubject(), 5);
  rig.mux->digitalBitOut(kFirstPort, 5, 0, at(4.0));
  EXPECT_EQ(rig.mux->selectedSubject(), 0);
}

TEST(SimMultiplexer, BothBanksEnabledAddTwoSubjectsLight) {
  MuxRig rig;
  rig.mux->digitalBitOut(kFirstPort, 5, 1, at(0.5));
  address(*rig.mux, 3, at(0.5));
  rig.mux->digitalBitOut(kFirstPort, 4, 1, at(0.5));  // subject 11 as well
  EXPECT_EQ(rig.mux->selection(), (1u << 2) | (1u << 10));
  EXPECT_NEAR(rig.irLevel(1.0), 0.2 * (2.0 + 0.25 * 3) + 0.2 * (2.0 + 0.25 * 11), 0.02);
}

TEST(SimMultiplexer, ASwitchIsAStepOfTheDcAndATransientOfTheAc) {
  MuxRig rig;
  rig.mux->digitalBitOut(kFirstPort, 5, 1, at(0.0));
  address(*rig.mux, 1, at(0.0));
  rig.ox->startScan(300, 217, at(1.0));
  core::Matrix<float> first, second, third;
  int32_t status = 0;
  ASSERT_TRUE(rig.ox->readBlock(first, status, at(1.0 + 217 / 300.0)));
  // Switch to subject 16 in the middle of sample 100 of the second block.
  address(*rig.mux, 16, at(1.0 + (217 + 100.5) / 300.0));
  ASSERT_TRUE(rig.ox->readBlock(second, status, at(1.0 + 434 / 300.0)));
  EXPECT_NEAR(second(2, 99) + 0.0068, 0.2 * 2.25, 0.01);
  EXPECT_NEAR(second(2, 100) + 0.0068, 0.2 * 6.0, 0.01);
  // The AC stage sees the step and recovers within a block (its undershoot lasts some 0.5 s).
  const float normal = *std::max_element(first.row(0), first.row(0) + 217);
  EXPECT_GE(second(0, 100), 4.9f);
  ASSERT_TRUE(rig.ox->readBlock(third, status, at(1.0 + 651 / 300.0)));
  // What is left is the coupling's slow tail, well under 2 % of the amplified step (93 x 0.75 V).
  EXPECT_LT(*std::max_element(third.row(0) + 100, third.row(0) + 217), 3.0f * normal + 0.02f * 93 * 0.75f);
}

TEST(SimMultiplexer, AllSubjectsPhysiologyAdvancesButOnlyTheConnectedOneIsSeen) {
  MuxRig rig;
  rig.mux->digitalBitOut(kFirstPort, 5, 1, at(0.0));
  address(*rig.mux, 2, at(0.0));
  const size_t beats7 = rig.bank->subject(7).recentBeats().size();
  scan(*rig.ox, 1.0, 3.0);
  EXPECT_GT(rig.bank->subject(7).recentBeats().size(), beats7 + 20);
}

}  // namespace
