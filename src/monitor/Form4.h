#pragma once
// The monitoring window: trend scopes with their range controls, the result and cursor
// readouts, the live pleth chart, the motion-sensitivity slider and the window buttons.
#include <array>
#include <cstdint>

#include "platform/blocks/UiBlocks.h"
#include "platform/blocks/User.h"
#include "platform/instruments/CScope.h"
#include "platform/instruments/CSlider.h"
#include "platform/instruments/CStripChart.h"
#include "platform/outside/WriteDataqFile.h"
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form4 : public Window {
 public:
  explicit Form4(System& system);

  // Start, pause and stop (wired to the scan).
  blocks::CommandButton CommandButton1{*this, "CommandButton1"};  // "Start/Reset"
  blocks::CommandButton CommandButton2{*this, "CommandButton2"};  // "Pause"
  blocks::CommandButton CommandButton3{*this, "CommandButton3"};  // "Stop"

  // Recording and alarms.
  vb::CommandButton Command10{*this, "Command10"};  // "Start Recording Data"
  vb::CommandButton Command4{*this, "Command4"};    // "Mark Trend File"
  vb::TextBox Text11{*this, "Text11"};              // file-mark count
  vb::CommandButton Command3{*this, "Command3"};    // "Set Alarms"
  vb::CommandButton Command9{*this, "Command9"};    // "Alarm Silent"

  // Window buttons.
  vb::CommandButton Command1{*this, "Command1"};    // "Main Menu"
  vb::CommandButton Command2{*this, "Command2"};    // "Summary"
  vb::CommandButton Command12{*this, "Command12"};  // "View Diagnostic Window"
  vb::CommandButton Command13{*this, "Command13"};  // "Multiplexer Menu"
  vb::CommandButton Command15{*this, "Command15"};  // "View Temperature Window"
  vb::CommandButton Command16{*this, "Command16"};  // "Sch"
  vb::CommandButton Command5{*this, "Command5"};    // "View Breath Pleth Window"
  vb::CommandButton Command11{*this, "Command11"};  // hidden, shows the engine window

  // Trend scopes, each with its unit label, range buttons and zoom toggles (index = scope - 1).
  instruments::CScope CScope1{*this, "CScope1"};  // pulse and breath distention, or activity
  instruments::CScope CScope2{*this, "CScope2"};  // heart rate
  instruments::CScope CScope3{*this, "CScope3"};  // SpO2 and file marks
  instruments::CScope CScope4{*this, "CScope4"};  // breath rate
  vb::ControlArray<vb::TextBox> Text13{*this, "Text13", 4};             // "um", "bpm", "%", "brpm"
  vb::ControlArray<vb::CommandButton> Command6{*this, "Command6", 4};  // "Up"
  vb::ControlArray<vb::CommandButton> Command7{*this, "Command7", 4};  // "Down"
  vb::CheckBox Check1{*this, "Check1"};  // "2 X" of CScope1 .. Check4 of CScope4
  vb::CheckBox Check2{*this, "Check2"};
  vb::CheckBox Check3{*this, "Check3"};
  vb::CheckBox Check4{*this, "Check4"};
  vb::CheckBox Check5{*this, "Check5"};  // "1/2 X" of CScope1 .. Check8 of CScope4
  vb::CheckBox Check6{*this, "Check6"};
  vb::CheckBox Check7{*this, "Check7"};
  vb::CheckBox Check8{*this, "Check8"};
  vb::CommandButton Command8{*this, "Command8"};       // "Clear Charts"
  vb::CheckBox Check11{*this, "Check11"};               // "Show Error Coded Data"
  vb::ControlArray<vb::TextBox> Text17{*this, "Text17", 2};  // legends "Pulse", "Breath"

  // Readouts: row heads, the chart-data column and the cursor-data column.
  vb::ControlArray<vb::Label> Label2{*this, "Label2", {0, 4}};  // "Cursor Data", "Chart Data"
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 6};       // "Time:" .. "Breath Distention:"
  vb::TextBox Text10{*this, "Text10"};  // time
  vb::TextBox Text6{*this, "Text6"};    // pulse distention
  vb::TextBox Text15{*this, "Text15"};  // breath distention
  vb::TextBox Text7{*this, "Text7"};    // heart rate
  vb::TextBox Text8{*this, "Text8"};    // SpO2
  vb::TextBox Text9{*this, "Text9"};    // breath rate
  vb::TextBox Text1{*this, "Text1"};    // cursor: time
  vb::TextBox Text2{*this, "Text2"};    // cursor: pulse distention
  vb::TextBox Text16{*this, "Text16"};  // cursor: breath distention
  vb::TextBox Text3{*this, "Text3"};    // cursor: heart rate
  vb::TextBox Text4{*this, "Text4"};    // cursor: SpO2
  vb::TextBox Text5{*this, "Text5"};    // cursor: breath rate
  vb::TextBox Text12{*this, "Text12"};  // error message of the current result
  vb::TextBox Text19{*this, "Text19"};  // error message of the entry under the cursor
  blocks::User User1{*this, "User1"};   // cursor readout
  vb::Label Label3{*this, "Label3"};    // "Subject:"
  vb::TextBox Text20{*this, "Text20"};  // multiplexer subject number

  // Live pleth chart.
  instruments::CStripChart CStripChart1{*this, "CStripChart1"};

  // Motion sensitivity and the light-level control.
  vb::Label Label4{*this, "Label4"};    // "Motion Sensitivity"
  vb::TextBox Text14{*this, "Text14"};  // "[+]"
  instruments::CSlider CSlider1{*this, "CSlider1"};
  vb::TextBox Text18{*this, "Text18"};  // "[-]"
  vb::Label Label5{*this, "Label5"};    // the slider's setting
  vb::CheckBox Check9{*this, "Check9"};  // "Cruise Control"

  // Processing options read by the per-block code (hidden).
  blocks::CheckBox CheckBox2{*this, "CheckBox2"};  // "Motion Rejection"
  blocks::CheckBox CheckBox3{*this, "CheckBox3"};  // "New Method"
  blocks::CheckBox CheckBox4{*this, "CheckBox4"};  // "Softwire Filter"
  blocks::CheckBox CheckBox5{*this, "CheckBox5"};  // "Filter 10 times"
  blocks::CheckBox CheckBox6{*this, "CheckBox6"};  // "WS for BR"

  // Scan status: its warning block and the hidden box that receives its message text.
  blocks::User User2{*this, "User2"};
  blocks::TextBox TextBox1{*this, "TextBox1"};

  // The WinDaq trend file's writer.
  outside::WriteDataqFile WriteDataqFile1;

  vb::Timer Timer1{*this, "Timer1"};                // return-to-menu wait
  vb::Timer tmrCheckStatus{*this, "tmrCheckStatus"};  // never enabled

  // The driver buffer reserved at Load; 0 until then.
  int32_t BufferHandle() const { return bufferHandle_; }

  // "Start/Reset": puts the light path, the gain switches and the monitoring flags into the state
  // the hub begins from (presets unless resuming, clearing unless resuming). Called from code by
  // the subject switch and the scheduler; it never starts the scan itself.
  void CommandButton1_Click();
  // "Pause": keeps the drive levels for the next start and puts the outputs at 0. Called from
  // code by the scheduler; it never breaks the scan itself.
  void CommandButton2_Click();
  // "Stop": refused while a trend file is written; otherwise every output to 0 and the scan stopped.
  void CommandButton3_Click();
  // Redraws the four trend scopes from the history; the hub calls it once per block.
  void LoadData();

  void Command1_Click();   // "Main Menu"
  void Command2_Click();   // "Summary"
  void Command11_Click();  // engine window
  void Command12_Click();  // "View Diagnostic Window"
  void Command13_Click();  // "Multiplexer Menu"
  void Command15_Click();  // "View Temperature Window"
  void Command16_Click();  // "Sch"
  void Check11_Click();
  void Command3_Click();   // "Set Alarms"
  void Command9_Click();   // "Alarm Silent"
  void Command10_Click();  // "Start Recording Data" / stop the recording
  void Command4_Click();   // "Mark Trend File"; the scheduler calls it too
  void WriteDataqFile1_WriterError(int32_t code);
  void Timer1_Timer();

  // The trend scopes' own controls.
  void User1_RunBlock();   // cursor readout of the entry under the first cursor
  void Command8_Click();   // "Clear Charts"
  void Check1_Click();     // "2 X" of CScope1 .. Check4_Click of CScope4
  void Check2_Click();
  void Check3_Click();
  void Check4_Click();
  void Check5_Click();     // "1/2 X" of CScope1 .. Check8_Click of CScope4
  void Check6_Click();
  void Check7_Click();
  void Check8_Click();
  void Command6_Click(int16_t Index);  // "Up"
  void Command7_Click(int16_t Index);  // "Down"
  void Check9_Click();     // "Cruise Control", mirrored on the basic window
  void Command5_Click();   // "View Breath Pleth Window": does nothing
  void User2_RunBlock();   // scan status warning
  // Averages the valid recent results over a window that smoothingfactor (1 to 4) steers,
  // shows them, then runs the history step. Nothing calls it.
  void Smooth_Data(int32_t& smoothingfactor);
  // A counter and its reload value; nothing counts it down. DelayAndReloadCounter lets the
  // message loop run 2001 times, then reloads the running element. Nothing calls it.
  static constexpr size_t kReloadCounterRunning = 0, kReloadCounterReload = 1;
  static constexpr int32_t kReloadDelayYields = 2001;
  std::array<int32_t, 2> ReloadCounter{800, 800};
  void DelayAndReloadCounter();

 protected:
  void Loaded() override;

 private:
  void design();
  void connectWindowControls();
  void zoom(instruments::CScope& scope, const vb::CheckBox& toggle, float pressedFactor, bool upperFixed);

  int32_t bufferHandle_ = 0;
  // The redraw's own traces, sized once: point i of each row is history element i.
  core::Matrix<float> distentionTraces_{3, 1001};  // CScope1: pulse, breath, flag
  core::Matrix<float> motionTraces_{2, 1001};      // CScope1 in activity mode: motion, zero
  core::Matrix<float> heartRateTraces_{2, 1001};   // CScope2: heart rate, flag
  core::Matrix<float> spo2Traces_{3, 1001};        // CScope3: SpO2, marker, flag
  core::Matrix<float> breathRateTraces_{2, 1001};  // CScope4: breath rate, flag
  bool warningShown_ = false;             // the scan status warning is up
};

}  // namespace vantrel
