#pragma once
// A started system on the simulated boards whose engine state the Cruise Control stages read
// is filled in by the test: the block, the means and levels, the goals, the waits, the drives
// and the switches. The stages are called directly, sample by sample, as the hub would.
#include <gtest/gtest.h>

#include <cstdint>

#include "monitor/Form3.h"
#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "shell/Form19.h"
#include "support/Harness.h"

namespace vantrel::test {

struct CruiseRig {
  Harness h{simulatedBoards()};
  Form1& f = h.sys.Form1;
  Globals& g = h.sys.Globals;
  Form3& m = h.sys.Form3;

  CruiseRig() {
    EXPECT_EQ(h.sys.Form4.Check9.value(), vb::CheckBox::Checked);  // "Cruise Control" on from start-up
    // A quiet engine: every wait run out, a collar sensor's band at goal 2.0.
    f.transWait = f.RedGainwait = f.IRGainwait = 0;
    f.RedCNTLTimer = f.IRCNTLTimer = f.RedGoalTimer = f.IRGoalTimer = 0;
    g.SensorTypeFlags.choose(SensorType::SmallCollar);
    g.RedDCGoalMax = g.IRDCGoalMax = 2.0f;
    f.RedDCGoal = f.IRDCGoal = 2.0f;
    g.RedDCGoalTolerance = g.IRDCGoalTolerance = 0.5f;
    g.MinRedDCMean = 0.1f;
    g.ACUpperLimit = 3;
    f.RedDCMean = f.IRDCMean = 2.0f;
    f.currentgain = 1.0f;
    f.firstcalcSpO2 = true;  // no fast ramp unless a test asks for it
    block(2.0, 2.0);
  }

  // A block of `n` samples with these DC levels and AC samples on the raw rows.
  void block(double redDC, double irDC, double redAC = 0.0, double irAC = 0.0, int32_t n = 217) {
    f.BlockInput = core::Matrix<double>(8, n);
    for (int32_t i = 0; i < n; ++i) {
      f.BlockInput(0, i) = irAC;
      f.BlockInput(1, i) = redAC;
      f.BlockInput(2, i) = irDC;
      f.BlockInput(3, i) = redDC;
    }
  }
  void sample(int32_t i, double redDC, double irDC, double redAC = 0.0, double irAC = 0.0) {
    f.BlockInput(0, i) = irAC;
    f.BlockInput(1, i) = redAC;
    f.BlockInput(2, i) = irDC;
    f.BlockInput(3, i) = redDC;
  }

  void drives(float red, float ir) {
    f.CSlider2.setValue(red);
    f.CSlider1.setValue(ir);
  }

  int16_t redCode() const {
    return gainCode(f.CToggleSwitch1.value(), f.CToggleSwitch2.value(), f.CToggleSwitch9.value());
  }
  int16_t irCode() const {
    return gainCode(f.CToggleSwitch3.value(), f.CToggleSwitch4.value(), f.CToggleSwitch10.value());
  }
  void setCodes(int16_t red, int16_t ir) {
    f.CToggleSwitch1.setValue(red & 1);
    f.CToggleSwitch2.setValue(red & 2);
    f.CToggleSwitch9.setValue(red & 4);
    f.CToggleSwitch3.setValue(ir & 1);
    f.CToggleSwitch4.setValue(ir & 2);
    f.CToggleSwitch10.setValue(ir & 4);
  }
  // The transimpedance step the four switches select, 0 when they select none consistently.
  int16_t switchedStep() const {
    const bool on[] = {f.CToggleSwitch8.value(), f.CToggleSwitch7.value(), f.CToggleSwitch6.value(),
                       f.CToggleSwitch5.value()};
    int count = 0, step = 5;
    for (int k = 0; k < 4; ++k)
      if (on[k]) {
        ++count;
        step = k + 1;
      }
    return count > 1 ? 0 : int16_t(step);
  }

  // True when the stage yielded to the message loop while running `fn`.
  template <class F>
  bool yields(F&& fn) {
    bool ran = false;
    h.loop.post([&] { ran = true; });
    fn();
    const bool yielded = ran;
    h.loop.doEvents();  // leave nothing pending for the next check
    return yielded;
  }

  // The hub's count-down of the seven waits before the stages of a sample.
  void countDownWaits() {
    for (int16_t* w : {&f.transWait, &f.RedGainwait, &f.IRGainwait, &f.RedCNTLTimer, &f.IRCNTLTimer, &f.RedGoalTimer,
                       &f.IRGoalTimer})
      if (*w > 0) --*w;
  }
};

}  // namespace vantrel::test
