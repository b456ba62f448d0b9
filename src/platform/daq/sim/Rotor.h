#pragma once
// The sine and cosine of an angle that grows by the same step from one sample to the next, by a
// rotation instead of a sin and a cos a sample. They are worked out afresh every kReseed steps
// and whenever the sequence breaks, so the rotation's rounding never builds up; a fresh value
// is exactly what std::sin and std::cos give for the angle.
#include <cmath>
#include <limits>

namespace daq::sim {

class Rotor {
 public:
  static constexpr int kReseed = 32;

  // Moves to `angle`, which is the previous one plus `step` when `follows` holds.
  void moveTo(double angle, double step, bool follows) {
    if (follows && rotations_ < kReseed && step == step_) {
      const double c = cos_ * stepCos_ - sin_ * stepSin_;
      sin_ = sin_ * stepCos_ + cos_ * stepSin_;
      cos_ = c;
      ++rotations_;
      return;
    }
    cos_ = std::cos(angle);
    sin_ = std::sin(angle);
    if (step != step_) {
      step_ = step;
      stepCos_ = std::cos(step);
      stepSin_ = std::sin(step);
    }
    rotations_ = 0;
  }
  double sin() const { return sin_; }
  double cos() const { return cos_; }

 private:
  double cos_ = 1.0, sin_ = 0.0;
  double step_ = std::numeric_limits<double>::quiet_NaN(), stepCos_ = 1.0, stepSin_ = 0.0;
  int rotations_ = 0;
};

}  // namespace daq::sim
