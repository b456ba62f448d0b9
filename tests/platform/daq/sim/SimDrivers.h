#pragma once
// Drives the simulated boards' lines the way the program does, and captures scans, for the
// simulation's tests. The program's own line sequences are written out here from its
// description so that the boards are checked against what will really arrive.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/daq/sim/OximeterBoard.h"
#include "platform/daq/sim/SubjectBank.h"

namespace simtest {

using core::Nanos;
using namespace daq::sim;

inline Nanos at(double seconds) { return Nanos(std::llround(seconds * 1e9)); }

// The front-end word as 16 entries, entry 1 sent first: red code, infrared code (bits 0, 1, 2
// each), transimpedance switches of steps 1 to 4, the large-animal filter, five fixed 1s.
inline std::array<int, 16> wordEntries(int redCode, int irCode, int stepMask, bool filter) {
  return {redCode & 1, (redCode >> 1) & 1, (redCode >> 2) & 1, irCode & 1, (irCode >> 1) & 1, (irCode >> 2) & 1,
          stepMask & 1, (stepMask >> 1) & 1, (stepMask >> 2) & 1, (stepMask >> 3) & 1, filter ? 1 : 0,
          1, 1, 1, 1, 1};
}

// The 35-step send: latch low, each entry presented while the clock is low and clocked in on a
// rising edge, then the latch raised.
inline void sendWord(daq::Board& b, const std::array<int, 16>& entries, Nanos t) {
  auto out = [&](int bit, int v) { b.digitalBitOut(kFirstPort, bit, int16_t(v), t); };
  int j = 0;
  for (int step = 1; step <= 35; ++step) {
    if (step == 35) {
      out(line::kLatch, 1);
      out(line::kClock, 0);
    } else if (step == 1 || step == 34) {
      out(line::kLatch, 0);
      out(line::kClock, 0);
    } else if (step % 2 == 0) {
      out(line::kLatch, 0);
      out(line::kClock, 0);
      out(line::kData, entries[size_t(j++)]);
    } else {
      out(line::kLatch, 0);
      out(line::kClock, 1);
    }
  }
}

// The 35-step conversion read: one convert-start pulse, 16 clock pulses, the data line read
// after pulses 5 to 16. Returns the count.
inline int readTemperatureCount(daq::Board& b, Nanos t) {
  auto out = [&](int bit, int v) { b.digitalBitOut(kFirstPort, bit, int16_t(v), t); };
  int count = 0, k = 0;
  for (int step = 1; step <= 34; ++step) {
    const bool clockHigh = step >= 3 && step % 2 == 1;
    out(line::kConvertStart, step == 1 ? 1 : 0);
    out(line::kTemperatureClock, clockHigh ? 1 : 0);
    if (clockHigh && step >= 11) {
      ++k;
      if (b.digitalBitIn(kFirstPort, line::kTemperatureData, t) != 0) count += 1 << (12 - k);
    }
  }
  return count;
}

// The probe curve the program applies to a count, in single precision, in degrees C.
inline float countToCelsius(int count) {
  if (count <= 0) return (0.0f - 32.0f) * 5.0f / 9.0f;
  const float t1 = float(42.649 * std::log(double(count)) - 231.42);
  const float t2 = float(0.001831 * double(t1) * double(t1) + 0.67053 * double(t1) + 10.862);
  const float tF = t2 + 3.16f;
  return (tF - 32.0f) * 5.0f / 9.0f;
}

struct Capture {
  std::vector<float> irAc, redAc, irDc, redDc;
  size_t size() const { return irAc.size(); }
};

// Scans `seconds` from `start` in 217-sample blocks at 300 per second, asking for each block
// when its time has come.
inline Capture scan(daq::Board& b, double start, double seconds) {
  Capture c;
  b.startScan(300.0, 217, at(start));
  const int blocks = int(std::ceil(seconds * 300.0 / 217.0));
  core::Matrix<float> m;
  for (int k = 1; k <= blocks; ++k) {
    int32_t status = 0;
    if (!b.readBlock(m, status, at(start + k * 217.0 / 300.0))) break;
    for (int i = 0; i < m.cols; ++i) {
      c.irAc.push_back(m(0, i));
      c.redAc.push_back(m(1, i));
      c.irDc.push_back(m(2, i));
      c.redDc.push_back(m(3, i));
    }
  }
  b.stopScan(at(start + blocks * 217.0 / 300.0));
  return c;
}

// One oximeter board on its own bank of subjects (no multiplexer: subject 1 is connected).
struct Rig {
  std::shared_ptr<SubjectBank> bank;
  std::unique_ptr<OximeterBoard> board;

  explicit Rig(const std::vector<SubjectParams>& subjects, double noise = 0.001, uint64_t seed = 7, bool zeroPhase = false) {
    std::vector<Subject> list;
    for (size_t i = 0; i < subjects.size(); ++i) list.emplace_back(subjects[i], seed + 31 * i);
    bank = std::make_shared<SubjectBank>(std::move(list), false);
    OximeterConfig c;
    c.serialCodes = serialCodesOf("01F3A0C7");
    c.noiseVolts = noise;
    c.seed = seed;
    c.zeroPhaseCoupling = zeroPhase;
    board = std::make_unique<OximeterBoard>(c, bank);
  }
  explicit Rig(const SubjectParams& p, double noise = 0.001, uint64_t seed = 7, bool zeroPhase = false)
      : Rig(std::vector<SubjectParams>{p}, noise, seed, zeroPhase) {}

  void drives(double red, double ir, double t = 0.0) {
    board->analogOut(0, 0, float(red), at(t));
    board->analogOut(1, 0, float(ir), at(t));
  }
  void word(int redCode, int irCode, int stepMask, double t = 0.0) {
    sendWord(*board, wordEntries(redCode, irCode, stepMask, false), at(t));
  }
};

// A steady subject in a dark room: no drift, beat-to-beat variation or room light, so that
// levels can be compared exactly.
inline SubjectParams steady(SubjectParams p) {
  p.variability = 0.0;
  p.sinusArrhythmia = 0.0;
  p.beatJitter = 0.0;
  p.lightDrift = 0.0;
  p.ambient = 0.0;
  return p;
}

inline double mean(const std::vector<float>& v, size_t from = 0) {
  double s = 0.0;
  for (size_t i = from; i < v.size(); ++i) s += v[i];
  return s / double(v.size() - from);
}

}  // namespace simtest
