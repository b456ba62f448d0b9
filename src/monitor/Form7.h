#pragma once
// "High and Low Alarm Values": the operator's alarm limits, their on/off boxes, the temperature
// unit and the anesthesia-depth comparisons. The boxes are the alarm-enable state itself; the
// numbers take effect when a button takes them into the AlarmLimits.
#include "platform/vb/Controls.h"
#include "state/Globals.h"
#include "state/Window.h"

namespace vantrel {

class Form7 : public Window {
 public:
  explicit Form7(System& system);

  vb::Frame Frame1{*this, "Frame1"};  // "Pulse Distention"
  vb::CheckBox Check1{*this, "Check1"};
  vb::ComboBox Combo1{*this, "Combo1"};
  vb::CheckBox Check5{*this, "Check5"};
  vb::ComboBox Combo5{*this, "Combo5"};

  vb::Frame Frame2{*this, "Frame2"};  // "Heart Rate"
  vb::CheckBox Check2{*this, "Check2"};
  vb::ComboBox Combo2{*this, "Combo2"};
  vb::CheckBox Check6{*this, "Check6"};
  vb::ComboBox Combo6{*this, "Combo6"};

  vb::Frame Frame3{*this, "Frame3"};  // "Oxygen Saturation"
  vb::CheckBox Check3{*this, "Check3"};
  vb::ComboBox Combo3{*this, "Combo3"};
  vb::CheckBox Check7{*this, "Check7"};
  vb::ComboBox Combo7{*this, "Combo7"};

  vb::Frame Frame4{*this, "Frame4"};  // "Breath Rate"
  vb::CheckBox Check4{*this, "Check4"};
  vb::ComboBox Combo4{*this, "Combo4"};
  vb::CheckBox Check8{*this, "Check8"};
  vb::ComboBox Combo8{*this, "Combo8"};

  // Unit labels of the four frames above; element 0 is the distention unit.
  vb::ControlArray<vb::Label> Label9{*this, "Label9", 4};

  vb::Frame Frame5{*this, "Frame5"};  // "Temperature"
  vb::CheckBox Check11{*this, "Check11"};
  vb::CheckBox Check12{*this, "Check12"};
  vb::ComboBox Combo13{*this, "Combo13"};      // high, degrees F
  vb::ComboBox Combo14{*this, "Combo14"};      // low, degrees F
  vb::ComboBox Combo15{*this, "Combo15"};      // high, degrees C
  vb::ComboBox Combo16{*this, "Combo16"};      // low, degrees C
  vb::OptionButton Option1{*this, "Option1"};  // degrees C
  vb::OptionButton Option2{*this, "Option2"};  // degrees F

  vb::Frame Frame6{*this, "Frame6"};  // "Anesthesia Alarm Settings"
  vb::CheckBox Check9{*this, "Check9"};
  vb::Label Label1{*this, "Label1"};
  vb::Label Label2{*this, "Label2"};
  vb::Label Label3{*this, "Label3"};
  vb::ComboBox Combo10{*this, "Combo10"};
  vb::Label Label4{*this, "Label4"};
  vb::Label Label5{*this, "Label5"};
  vb::Label Label6{*this, "Label6"};
  vb::ComboBox Combo9{*this, "Combo9"};
  vb::Label Label7{*this, "Label7"};
  vb::CheckBox Check10{*this, "Check10"};
  vb::Label Label8{*this, "Label8"};
  vb::Label Label10{*this, "Label10"};
  vb::ComboBox Combo12{*this, "Combo12"};
  vb::Label Label11{*this, "Label11"};
  vb::Label Label12{*this, "Label12"};
  vb::Label Label13{*this, "Label13"};
  vb::ComboBox Combo11{*this, "Combo11"};
  vb::Label Label14{*this, "Label14"};

  vb::CommandButton Command1{*this, "Command1"};  // "Set Alarms and Close Window"
  vb::CommandButton Command2{*this, "Command2"};  // "Default Values"
  vb::CommandButton Command3{*this, "Command3"};  // "Save Alarm Settings"

  // The temperature unit switch: converts the limit fields into the unit chosen, shows that
  // unit's pair, and passes the choice on to the temperature window. The temperature limits in
  // force are converted with the fields, so an alarm never compares degrees F with a C limit.
  void Option1_Click();  // degrees C
  void Option2_Click();  // degrees F

  void Command1_Click();  // "Set Alarms and Close Window"
  void Command2_Click();  // "Default Values"
  void Command3_Click();  // "Save Alarm Settings"
  // Never called by the system; kept with the window as an alternative set of comparisons.
  void SetAlternateAnesthesiaDefaults();

 private:
  // Checks the fields and takes the valid ones into the limits in force; true when all passed.
  bool takeLimits();
};

}  // namespace vantrel
