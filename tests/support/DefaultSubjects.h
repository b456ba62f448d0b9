#pragma once
// The sixteen default subjects as the README's table gives them: anesthetized adult mice on S
// collar sensors, subject 10 with a weak pulse and subject 12 at a low saturation.
namespace vantrel::test {

struct DefaultSubject {
  double heartRate, spo2, breathRate;
};

inline constexpr DefaultSubject kDefaultSubjects[16] = {
    {500, 94.0, 90},  {547, 95.0, 94},  {593, 96.1, 98},  {533, 97.1, 102}, {580, 97.1, 106}, {520, 98.1, 110},
    {567, 95.4, 93},  {507, 95.4, 97},  {553, 96.4, 101}, {600, 97.4, 105}, {540, 97.4, 109}, {587, 86.0, 91},
    {527, 95.7, 95},  {573, 95.7, 99},  {513, 96.7, 103}, {560, 97.8, 107}};
inline constexpr int kWeakPulseSubject = 10;
inline constexpr double kWeakPulsePerfusion = 0.45;

}  // namespace vantrel::test
