#pragma once
// A started system without boards whose engine state a test fills by hand before it drives
// the per-beat result step, or one stage of it, directly.
#include <gtest/gtest.h>

#include <cmath>

#include "monitor/Form4.h"
#include "monitor/Form7.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel::test {

// The nine values the hub hands over: the infrared AC extremes of the window, the other
// channels at the same two samples, and the window's sample count.
struct BeatWindow {
  float redACAtMax = 0.1f, redACAtMin = -0.1f, redDCAtMax = 2, redDCAtMin = 2;
  float irMax = 0.2f, irMin = -0.2f, irDCAtMax = 2, irDCAtMin = 2;
  int32_t count = 241;
};

// Coefficients the engine holds while a scan runs.
inline constexpr float kRedEHb = 0.81f, kRedEHbO2 = 0.09f, kIREHb = 0.24f, kIREHbO2 = 0.3f;

// A window whose ratio of log light ratios gives `spo2` through those coefficients (worked out
// here in double precision from the saturation formula, with unit gains).
inline BeatWindow windowForSpO2(double spo2) {
  const double s = spo2 / 100;
  const double R = (kRedEHb - s * (kRedEHb - kRedEHbO2)) / (s * (kIREHbO2 - kIREHb) + kIREHb);
  BeatWindow w;
  const double irLog = std::log((2.0 - 0.2) / (2.0 + 0.2));
  const double q = std::exp(R * irLog);
  const double a = 2.0 * (1 - q) / (1 + q);
  w.redACAtMax = float(a);
  w.redACAtMin = float(-a);
  return w;
}

class ResultStep : public ::testing::Test {
 protected:
  ResultStep() : e(h.sys.Form1), g(h.sys.Globals) {
    // A settled scan: no waits, rail-free, unit gains, the coefficients in force.
    e.RedGainHistory.fill(1);
    e.IRGainHistory.fill(1);
    e.RedEHb = kRedEHb;
    e.RedEHbO2 = kRedEHbO2;
    e.IREHb = kIREHb;
    e.IREHbO2 = kIREHbO2;
    e.transWait = e.RedCNTLTimer = e.IRCNTLTimer = 0;
    e.RailHoldCount = 255;
    e.PostSettleWait = 0;
    e.IRGainwait = 0;
  }

  void windowResults(BeatWindow w) {
    e.WindowResultsStage(w.redACAtMax, w.redACAtMin, w.redDCAtMax, w.redDCAtMin, w.irMax, w.irMin, w.irDCAtMax,
                         w.irDCAtMin);
  }
  void calcBeatResults(BeatWindow w) {
    e.CalcBeatResults(w.redACAtMax, w.redACAtMin, w.redDCAtMax, w.redDCAtMin, w.irMax, w.irMin, w.irDCAtMax,
                      w.irDCAtMin, w.count);
  }

  Harness h;
  Form1& e;
  Globals& g;
};

}  // namespace vantrel::test
