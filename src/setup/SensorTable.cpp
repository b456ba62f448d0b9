#include "setup/SensorTable.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr SensorKind C = SensorKind::CollarOrThroat;
constexpr SensorKind L = SensorKind::Limb;
constexpr int16_t kMonitor = kStraightToMonitoring;

// The MRI clips count as the plain sensor of their site.
constexpr std::array<SensorButtonRow, 19> kRows{{
    // Neonatal mouse
    {1, SensorType::SmallCollar, C, 7},
    {2, SensorType::SmallThroat, C, 7},
    {4, SensorType::Thigh, L, kMonitor},
    // Adult mouse
    {11, SensorType::SmallCollar, C, 8},
    {12, SensorType::SmallThroat, C, 8},
    {13, SensorType::Thigh, L, kMonitor},
    {7, SensorType::Paw, L, kMonitor},
    {3, SensorType::Thigh, L, kMonitor},
    // Neonatal rat
    {15, SensorType::SmallCollar, C, 3},
    {16, SensorType::SmallThroat, C, 3},
    {17, SensorType::Thigh, L, 6},
    // Medium rat
    {18, SensorType::RatCollar, C, 4},
    {19, SensorType::RatThroat, C, 4},
    {20, SensorType::Thigh, L, 6},
    {5, SensorType::Thigh, L, 6},
    // Large rat
    {22, SensorType::RatCollar, C, 5},
    {23, SensorType::RatThroat, C, 5},
    {24, SensorType::Foot, L, kMonitor},
    {6, SensorType::Foot, L, kMonitor},
}};

}  // namespace

const std::array<SensorButtonRow, 19>& sensorButtonRows() { return kRows; }

const SensorButtonRow* sensorButtonRow(int16_t command) {
  const auto* it = std::find_if(kRows.begin(), kRows.end(), [&](const SensorButtonRow& r) { return r.command == command; });
  return it == kRows.end() ? nullptr : it;
}

SensorParameters sensorParameters(SensorKind kind, bool awake) {
  // Breath distention only for limb sensors under anesthesia; the activity trend only for
  // collar and throat sensors on awake subjects.
  const bool limb = kind == SensorKind::Limb;
  return SensorParameters{
      .BreathDistentionEnabled = limb && !awake,
      .MinRedDCMean = limb ? 0.2f : 0.1f,
      .MaxBreathRate = 450.0f,
      .ActivityMode = !limb && awake,
  };
}

}  // namespace vantrel
