#pragma once
// The sensor choice of the set-up sequence: five frames at the same place, one per subject
// class, each holding the sensor buttons offered for that class.
#include "platform/vb/Controls.h"
#include "setup/SensorTable.h"
#include "state/Window.h"

namespace vantrel {

class Form18 : public Window {
 public:
  explicit Form18(System& system);

  vb::Label Label2{*this, "Label2"};  // "Select a sensor:"

  vb::Frame Frame1{*this, "Frame1"};                // "Neonatal Mouse"
  vb::CommandButton Command1{*this, "Command1"};    // "XS Collar Sensor"
  vb::CommandButton Command2{*this, "Command2"};    // "XS Throat Sensor"
  vb::CommandButton Command4{*this, "Command4"};    // "Thigh Sensor"

  vb::Frame Frame2{*this, "Frame2"};                // "Adult Mouse"
  vb::CommandButton Command11{*this, "Command11"};  // "S Collar Sensor"
  vb::CommandButton Command12{*this, "Command12"};  // "S Throat Sensor"
  vb::CommandButton Command13{*this, "Command13"};  // "Thigh Sensor"
  vb::CommandButton Command7{*this, "Command7"};    // "Paw Sensor"
  vb::CommandButton Command3{*this, "Command3"};    // "MRI Sensor with Thigh Clip"

  vb::Frame Frame3{*this, "Frame3"};                // "Neonatal Rat"
  vb::CommandButton Command15{*this, "Command15"};  // "S Collar Sensor"
  vb::CommandButton Command16{*this, "Command16"};  // "S Throat Sensor"
  vb::CommandButton Command17{*this, "Command17"};  // "Thigh Sensor"

  vb::Frame Frame4{*this, "Frame4"};                // "Medium Rat"
  vb::CommandButton Command18{*this, "Command18"};  // "M Collar Sensor"
  vb::CommandButton Command19{*this, "Command19"};  // "M Throat Sensor"
  vb::CommandButton Command20{*this, "Command20"};  // "Thigh Sensor"
  vb::CommandButton Command5{*this, "Command5"};    // "MRI Sensor with Thigh Clip"

  vb::Frame Frame5{*this, "Frame5"};                // "Large Rat"
  vb::CommandButton Command22{*this, "Command22"};  // "L, XL, 2XL Collar Sensor"
  vb::CommandButton Command23{*this, "Command23"};  // "L, XL, 2XL Throat Sensor"
  vb::CommandButton Command24{*this, "Command24"};  // "Foot Sensor"
  vb::CommandButton Command6{*this, "Command6"};    // "MRI Sensor with Foot Clip"

  // The nineteen sensor buttons; defined with the sensor choice.
  void Command1_Click(); void Command2_Click(); void Command3_Click(); void Command4_Click();
  void Command5_Click(); void Command6_Click(); void Command7_Click(); void Command11_Click();
  void Command12_Click(); void Command13_Click(); void Command15_Click(); void Command16_Click();
  void Command17_Click(); void Command18_Click(); void Command19_Click(); void Command20_Click();
  void Command22_Click(); void Command23_Click(); void Command24_Click();

  // What every sensor button does: records the sensor and its parameters, prepares the alarm
  // window's anesthesia controls and the first trend scope, then goes on to the weight-check
  // frame `next` or straight to monitoring.
  void SelectSensor(SensorType flag, SensorKind kind, int16_t next);

 private:
  void design();
  void selectSensorOf(int16_t command);
};

}  // namespace vantrel
