/*
 * Holds two constant tables of start values for the light path, one per monitoring window, in
 * which each row pairs a test on the sensor flags with the settings that go with it.
 */
#include "acquisition/SensorPresets.h"

namespace vantrel {

namespace {

bool smallCollar(const SensorTypeFlags& f) { return f.SmallCollarSensor; }
bool ratCollar(const SensorTypeFlags& f) { return f.RatCollarSensor; }
bool smallThroat(const SensorTypeFlags& f) { return f.SmallThroatSensor; }
bool ratThroat(const SensorTypeFlags& f) { return f.RatThroatSensor; }
// Thigh and paw share one row, so six rows cover seven sensor flags.
bool thighOrPaw(const SensorTypeFlags& f) { return f.ThighSensor || f.PawSensor; }
bool foot(const SensorTypeFlags& f) { return f.FootSensor; }

// Elements are bits 0, 1 and 2 in that order: {true, true, false} is 1 + 2 = 3, and three times
// true is 7.
constexpr std::array<bool, 3> kCode0 = {false, false, false};
constexpr std::array<bool, 3> kCode3 = {true, true, false};
constexpr std::array<bool, 3> kCode7 = {true, true, true};

// Collar and throat goals start below their maximum; limb goals start at it.
const SensorPresetTable kMonitoring = {{
    {smallCollar, kCode3, 3, 2.0f, 0.3, 0.1, 0.8f},
    {ratCollar, kCode3, 3, 2.0f, 1.0, 1.0, 0.8f},
    {smallThroat, kCode3, 8, 2.0f, 0.3, 0.1, 0.8f},
    {ratThroat, kCode3, 8, 2.0f, 1.0, 1.0, 0.8f},
    {thighOrPaw, kCode0, 6, 3.5f, 1.0, 1.0, 3.5f},
    {foot, kCode0, 6, 3.5f, 1.0, 1.0, 3.5f},
}};

// Differs from the monitoring table in gain code 7 for collars and throats, an AC limit of 5 for
// collars, and 4.0 V for the limbs' maximum and goal.
const SensorPresetTable kCompact = {{
    {smallCollar, kCode7, 5, 2.0f, 0.3, 0.1, 0.8f},
    {ratCollar, kCode7, 5, 2.0f, 1.0, 1.0, 0.8f},
    {smallThroat, kCode7, 8, 2.0f, 0.3, 0.1, 0.8f},
    {ratThroat, kCode7, 8, 2.0f, 1.0, 1.0, 0.8f},
    {thighOrPaw, kCode0, 6, 4.0f, 1.0, 1.0, 4.0f},
    {foot, kCode0, 6, 4.0f, 1.0, 1.0, 4.0f},
}};

}  // namespace

const SensorPresetTable& monitoringPresets() { return kMonitoring; }
const SensorPresetTable& compactPresets() { return kCompact; }

}  // namespace vantrel
