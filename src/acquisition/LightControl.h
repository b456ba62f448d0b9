#pragma once
// The numbers and the pure arithmetic of Cruise Control (LED drives, DC goals, transimpedance
// steps, gain codes), shared by its three stages. Single precision throughout: a drive stepped
// by 0.025 from 0.1 does not land on 1.0, and the stages rely on the same float results.
#include <cstdint>

namespace vantrel {

// Wait counters, in samples (one block is 217).
inline constexpr int16_t kDriveWait = 434;      // after a drive or goal change
inline constexpr int16_t kTransampWait = 1302;  // after the LED stage's transimpedance step
inline constexpr int16_t kGainCodeWait = 1302;  // after a gain-code step
inline constexpr int16_t kTransWait = 868;      // after the gain stage's transimpedance step

// LED drives, volts.
inline constexpr float kDriveStep = 0.025f;
inline constexpr float kDriveCeiling = 1.0f;
inline constexpr float kDriveFloor = 0.025f;
inline constexpr float kRailStepAbove = 0.075f;  // the rail check steps only above this
inline constexpr float kNoRailStep = -1.0f;      // no rail step waiting for its reading

// DC levels and goals, volts.
inline constexpr float kBandBelowGoal = 0.5f;
inline constexpr double kRailCheckAbove = 2.5;
inline constexpr double kHalveDriveAbove = 4.5;
inline constexpr float kFastRampBelowMean = 0.3f;
inline constexpr float kLowestGoal = 0.8f;
inline constexpr float kGoalStep = 0.5f;
inline constexpr float kHighestGoal = 4.0f;
inline constexpr float kDefaultTolerance = 0.5f;
inline constexpr float kBandBelowTolerance = -0.1f;  // puts the whole band below the goal

// AC swing, volts peak to peak: below this a cycle is too small.
inline constexpr float kSmallestSwing = 0.5f;

// The DC band of a channel: (goal - 0.5, goal + tolerance), both ends excluded. A DC sample
// (double) is compared with goal - 0.5 in double precision and with the single sum
// goal + tolerance; a DC mean (single) with both ends in single precision.
struct DcBand {
  float goal;
  float tolerance;
  double lower() const { return double(goal) - double(kBandBelowGoal); }
  float upper() const { return goal + tolerance; }
  bool inside(double dc) const { return dc > lower() && dc < double(upper()); }
  bool below(double dc) const { return dc < lower(); }
  bool above(double dc) const { return dc > double(upper()); }
  float lowerSingle() const { return goal - kBandBelowGoal; }
  bool meanInside(float m) const { return m > lowerSingle() && m < upper(); }
  bool meanBelow(float m) const { return m < lowerSingle(); }
  bool meanAbove(float m) const { return m > upper(); }
};

// One goal step up: 0.8 -> 1.0, 1.0 -> 1.5, ... 3.5 -> 4.0; 4.0 and above stay.
constexpr float raisedDCGoal(float goal) {
  if (goal < kHighestGoal && goal >= 1.0f) goal += kGoalStep;
  if (goal < 1.0f) goal = 1.0f;
  return goal;
}
// One goal step down: 2.0 -> 1.5, 1.5 -> 1.0; anything below 1.5 -> 0.8.
constexpr float loweredDCGoal(float goal) { return goal < 1.5f ? kLowestGoal : goal - kGoalStep; }

// The fast drive moves: halfway to full drive (at most 1.0), half the drive (at least 0.025).
constexpr float halfwayToFullDrive(float drive) {
  const float v = drive + (kDriveCeiling - drive) / 2.0f;
  return v > kDriveCeiling ? kDriveCeiling : v;
}
constexpr float halvedDrive(float drive) {
  const float v = drive / 2.0f;
  return v < kDriveFloor ? kDriveFloor : v;
}

}  // namespace vantrel
