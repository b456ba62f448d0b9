#pragma once
// What the end-to-end checks take from the last minute of a run: the mean of each readout the
// operator saw, whether the readouts stayed valid, and the share of result steps with code 0.
#include <algorithm>
#include <cmath>
#include <string>

#include "monitor/Form4.h"
#include "state/Globals.h"
#include "support/Harness.h"
#include "support/Scenarios.h"

namespace vantrel::test {

struct Means {
  double spo2 = 0, heartRate = 0, breathRate = 0, pulseDistention = 0, breathDistention = 0, temperature = 0;
  bool spo2AndHeartRateValid = true, breathRateValid = true, pulseDistentionValid = true;
  bool allValid(bool /*awake*/) const { return spo2AndHeartRateValid && breathRateValid && pulseDistentionValid; }
};

// Counts the result steps of the window by marking the time column of the trend history at its
// start: every step shifts one entry in, so the unmarked entries at the top are the window's.
class LastMinute {
 public:
  LastMinute(Harness& h, double endSeconds, double window = 60) : h_(h), from_(endSeconds - window) {}

  void take(const Readings& r) {
    if (r.seconds < from_) return;
    if (!marked_) {
      for (std::string& s : h_.sys.Globals.TrendHistory.HistTime) s = kMark;
      marked_ = true;
    }
    ++n_;
    sum_.spo2 += r.spo2;
    sum_.heartRate += r.heartRate;
    sum_.breathRate += r.breathRate;
    sum_.pulseDistention += r.pulseDistention;
    sum_.breathDistention += r.breathDistention;
    sum_.temperature += r.temperature;
    sum_.spo2AndHeartRateValid &= r.spo2Valid && r.heartRateValid;
    sum_.breathRateValid &= r.breathRateValid;
    sum_.pulseDistentionValid &= r.pulseDistentionValid;
  }

  Means means() const {
    Means m = sum_;
    const double n = std::max(1, n_);
    m.spo2 /= n, m.heartRate /= n, m.breathRate /= n, m.pulseDistention /= n, m.breathDistention /= n;
    m.temperature /= n;
    if (n_ == 0) m.spo2AndHeartRateValid = m.breathRateValid = m.pulseDistentionValid = false;
    return m;
  }

  // Result steps since the mark (the newest entry is at 999; index 1000 is never written).
  int steps() const {
    const auto& time = h_.sys.Globals.TrendHistory.HistTime;
    int n = 0;
    for (int i = 999; i >= 0 && time[size_t(i)] != kMark; --i) ++n;
    return n;
  }

  double cleanShare() const {
    const int n = steps();
    if (n == 0) return 0;
    int clean = 0;
    for (int i = 999; i > 999 - n; --i) clean += h_.sys.Globals.TrendHistory.HistErrorCode[size_t(i)] == 0;
    return double(clean) / n;
  }

 private:
  static constexpr const char* kMark = "#";
  Harness& h_;
  double from_;
  bool marked_ = false;
  int n_ = 0;
  Means sum_;
};

// Monitoring resumed with Start/Reset: a minute on, read every half second into `after`. Gives
// the seconds until the readouts first show the truth again (code 0, SpO2 within 1 point, heart
// rate within 1.5 %), or -1, and the last reading in `last`.
inline double secondsUntilBack(Harness& h, const Truth& truth, LastMinute& after, Readings& last) {
  h.press(h.sys.Form4.CommandButton1);
  double back = -1;
  for (double t = 0; t < 60; t += 0.5) {
    h.advance(0.5);
    last = read(h, t + 0.5);
    after.take(last);
    if (back < 0 && last.errorCode == 0 && last.spo2Valid && last.heartRateValid &&
        std::fabs(last.spo2 - truth.spo2) <= 1 && std::fabs(last.heartRate - truth.heartRate) <= 0.015 * truth.heartRate)
      back = t + 0.5;
  }
  return back;
}

}  // namespace vantrel::test
