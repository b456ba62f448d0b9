#pragma once
// Measures of the generated signals that the simulation's tests compute on their own: the
// program's per-beat SpO2 formula and calibration curves as its description gives them, and
// repetition rates by autocorrelation.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "SimDrivers.h"
#include "platform/daq/sim/Optics.h"

namespace simtest {

using daq::sim::SensorFamily;

inline constexpr double kRedGain[] = {16, 33, 81, 161, 263, 524, 1289, 2583};
inline constexpr double kIrGain[] = {9.5, 19, 46, 93, 153, 303, 741, 1490};

// Per-beat SpO2 as the program computes it from one beat's extremes and DC levels.
inline double perBeatSpo2(double redMax, double redMin, double redDcMax, double redDcMin, double redGain, double irMax,
                   double irMin, double irDcMax, double irDcMin, double irGain) {
  auto logRatio = [](double max, double min, double dcMax, double dcMin, double g) {
    const double dc = (dcMax + dcMin) / 2, mid = (max + min) / 2;
    return std::log(((min - mid) / g + dc) / ((max - mid) / g + dc));
  };
  const double r = logRatio(redMax, redMin, redDcMax, redDcMin, redGain) / logRatio(irMax, irMin, irDcMax, irDcMin, irGain);
  return (0.81 - r * 0.24) / (r * (0.3 - 0.24) + (0.81 - 0.09)) * 100.0;
}

// The sensor families' calibration curves as the program applies them.
inline double calibrate(SensorFamily f, double x) {
  struct Row {
    double a, b, k, c, o, t, slope, intercept;
  };
  Row r{};
  switch (f) {
    case SensorFamily::SmallCollar:
    case SensorFamily::SmallThroat: r = {100.017, 1, 0.5717, 69.1737, 12 / 1.2618, 12 / 1.2618 + 75.976, 1.2618, -0.8662 - 12}; break;
    case SensorFamily::Foot: r = {100.017, 1, 0.5717, 69.1737, 0, 75.976, 1.2618, -0.8662}; break;
    case SensorFamily::Thigh:
    case SensorFamily::Paw: r = {100.1791, 1.0656, 0.46, 69.9457, 0, 76.716, 1.34, -10.3}; break;
    case SensorFamily::RatCollar:
    case SensorFamily::RatThroat: r = {100.419, 1, 0.458578, 72.1907, 0, 78.141, 1.8192, -52.155}; break;
  }
  if (x >= 0) x = x > r.t ? r.a * (1 - std::exp(-r.b * std::pow(x - r.o - r.c, r.k))) : r.slope * x + r.intercept;
  x = std::clamp(x, 0.0, 100.0);
  if (f == SensorFamily::Paw) x = std::clamp(0.002533 * x * x + 0.4544 * x + 31.1899, 0.0, 100.0);
  return x;
}

// The period, in samples, at which a series repeats best within [minLag, maxLag]: the first
// autocorrelation peak that comes near the highest one.
inline double repeatPeriod(const std::vector<double>& x, int minLag, int maxLag) {
  const double m = std::accumulate(x.begin(), x.end(), 0.0) / double(x.size());
  std::vector<double> r(size_t(maxLag + 2), 0.0);
  for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    double s = 0.0;
    for (size_t i = 0; i + size_t(lag) < x.size(); ++i) s += (x[i] - m) * (x[i + size_t(lag)] - m);
    r[size_t(lag)] = s / double(x.size() - size_t(lag));
  }
  const double best = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
  for (int lag = minLag; lag <= maxLag; ++lag)
    if (r[size_t(lag)] >= r[size_t(lag - 1)] && r[size_t(lag)] >= r[size_t(lag + 1)] && r[size_t(lag)] > 0.7 * best) {
      // Parabolic refinement around the peak.
      const double a = r[size_t(lag - 1)], b = r[size_t(lag)], c = r[size_t(lag + 1)];
      const double den = a - 2 * b + c;
      return lag + (den != 0.0 ? 0.5 * (a - c) / den : 0.0);
    }
  return 0.0;
}

inline std::vector<double> movingAverage(const std::vector<float>& v, int width) {
  std::vector<double> out;
  double s = 0.0;
  for (size_t i = 0; i < v.size(); ++i) {
    s += v[i];
    if (i >= size_t(width)) s -= v[i - size_t(width)];
    if (i + 1 >= size_t(width)) out.push_back(s / width);
  }
  return out;
}

// The uncalibrated per-beat SpO2 of the samples [first, last) of a capture at step 1, each
// channel's extremes taken on its own as the program's beat detector does.
inline double beatSpo2(const Capture& cap, size_t first, size_t last, int redCode, int irCode) {
  auto extremes = [&](const std::vector<float>& ac) {
    const auto [lo, hi] = std::minmax_element(ac.begin() + std::ptrdiff_t(first), ac.begin() + std::ptrdiff_t(last));
    return std::pair{size_t(hi - ac.begin()), size_t(lo - ac.begin())};
  };
  const auto [rMax, rMin] = extremes(cap.redAc);
  const auto [iMax, iMin] = extremes(cap.irAc);
  const double offset = 0.0068;  // step 1's offset, added back to the DC as the program does
  return perBeatSpo2(cap.redAc[rMax], cap.redAc[rMin], cap.redDc[rMax] + offset, cap.redDc[rMin] + offset,
                     kRedGain[7 - redCode], cap.irAc[iMax], cap.irAc[iMin], cap.irDc[iMax] + offset,
                     cap.irDc[iMin] + offset, kIrGain[7 - irCode]);
}

}  // namespace simtest

namespace simtest {

// The series less its centred moving average over `width` samples, twice (the second pass takes
// out what the first left of a slow wave): a beat-long window removes the breathing and drift
// and keeps the pulse. Element j of the result is sample j + 2 x (width / 2) of the series.
inline std::vector<double> withoutSlowPart(const std::vector<float>& v, int width) {
  auto once = [width](const std::vector<double>& x) {
    std::vector<double> out;
    const size_t half = size_t(width / 2);
    double s = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
      s += x[i];
      if (i >= size_t(width)) s -= x[i - size_t(width)];
      if (i + 1 >= size_t(width)) out.push_back(x[i + 1 - size_t(width) + half] - s / width);
    }
    return out;
  };
  const std::vector<double> x(v.begin(), v.end());
  return once(once(x));
}

// Samples lowest (or highest) within `reach` on either side, each more than `minSpacing`
// samples after the one before.
inline std::vector<size_t> localExtremes(const std::vector<double>& v, size_t reach, double minSpacing, bool highest) {
  std::vector<size_t> out;
  for (size_t i = reach; i + reach < v.size(); ++i) {
    bool extreme = true;
    for (size_t k = i - reach; k <= i + reach && extreme; ++k) extreme = highest ? v[k] <= v[i] : v[k] >= v[i];
    if (extreme && (out.empty() || double(i - out.back()) > minSpacing)) out.push_back(i);
  }
  return out;
}

// Samples where the pulse's light is lowest, one a beat: minima at least `minGap` of a beat apart.
inline std::vector<size_t> beatTroughs(const std::vector<double>& pulse, double beatLag, double minGap = 0.6) {
  return localExtremes(pulse, size_t(beatLag * 0.3), minGap * beatLag, false);
}

// Magnitude of the discrete-time Fourier transform of `v` (300 samples per second) at `hz`,
// as the amplitude of a sinusoid there.
inline double dft(const std::vector<float>& v, double hz) {
  double re = 0.0, im = 0.0;
  for (size_t n = 0; n < v.size(); ++n) {
    const double a = 6.283185307179586 * hz * double(n) / 300.0;
    re += v[n] * std::cos(a);
    im -= v[n] * std::sin(a);
  }
  return 2.0 * std::hypot(re, im) / double(v.size());
}

inline double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Calibrated per-beat SpO2 of a capture at step 1 found from the signal alone: the breath taken
// out of both AC channels, beats found in the infrared, each beat's extremes and DC levels
// through the ratio formula and the family's curve.
inline std::vector<double> signalSpo2(const Capture& cap, SensorFamily family, int code, double beatLag) {
  const int w = int(std::lround(beatLag));
  const std::vector<double> red = withoutSlowPart(cap.redAc, w), ir = withoutSlowPart(cap.irAc, w);
  const size_t o = size_t(2 * (w / 2));  // where the cleaned series start
  const std::vector<size_t> troughs = beatTroughs(ir, beatLag);
  std::vector<double> spo2;
  for (size_t b = 1; b < troughs.size(); ++b) {
    const size_t first = troughs[b - 1], last = troughs[b];
    auto extremes = [&](const std::vector<double>& v) {
      const auto [lo, hi] = std::minmax_element(v.begin() + std::ptrdiff_t(first), v.begin() + std::ptrdiff_t(last));
      return std::pair{size_t(hi - v.begin()), size_t(lo - v.begin())};
    };
    const auto [rMax, rMin] = extremes(red);
    const auto [iMax, iMin] = extremes(ir);
    const double x = perBeatSpo2(red[rMax], red[rMin], cap.redDc[rMax + o] + 0.0068, cap.redDc[rMin + o] + 0.0068,
                                 kRedGain[7 - code], ir[iMax], ir[iMin], cap.irDc[iMax + o] + 0.0068,
                                 cap.irDc[iMin + o] + 0.0068, kIrGain[7 - code]);
    spo2.push_back(calibrate(family, x));
  }
  return spo2;
}

}  // namespace simtest
