#pragma once
// The engine window "Tavorine SpO2": hidden for the whole run, it holds the measurement state,
// the acquisition and dataflow blocks, the hidden switches and sliders the light and gain
// control works through, and a developer panel that is reached only through the monitoring
// window's hidden button.
#include <array>
#include <span>
#include <string>

#include "acquisition/ShownValue.h"
#include "platform/blocks/Constant.h"
#include "platform/blocks/Count.h"
#include "platform/blocks/ErrorMap.h"
#include "platform/blocks/FirFilter.h"
#include "platform/blocks/IdleBlocks.h"
#include "platform/blocks/MathBlocks.h"
#include "platform/blocks/ReadFile.h"
#include "platform/blocks/UiBlocks.h"
#include "platform/blocks/User.h"
#include "platform/daq/AnalogInScan.h"
#include "platform/daq/AnalogOut.h"
#include "platform/daq/DigitalBits.h"
#include "platform/instruments/Instruments.h"
#include "platform/outside/FFTX.h"
#include "platform/outside/SortX.h"
#include "platform/vb/ControlArray.h"
#include "platform/vb/Controls.h"
#include "state/EngineState.h"
#include "state/Enumerations.h"
#include "state/Window.h"
#include "vitals/BreathPathWork.h"
#include "vitals/ConditioningState.h"


namespace vantrel {

class Form1 : public Window, public EngineState {
 public:
  explicit Form1(System& system);

  // True when the length of the file can be read: an empty file exists; a missing file, a
  // folder, a path below a missing folder or any failure of the query gives false, silently.
  bool FileExist(const std::string& sTestFile) const;

  // Selects the unit's calibrated gains by the calibration key (the last 7 characters of the
  // oximeter board's identifier) and shows them in Label11.
  void GetGainValues1(std::string& boardnumber);

  // ---- Acquisition on the oximeter board ----
  daq::AnalogInScan AnalogInScan1{*this, "AnalogInScan1"};
  daq::AnalogOut AnalogOut1{*this, "AnalogOut1"};  // red LED drive
  daq::AnalogOut AnalogOut2{*this, "AnalogOut2"};  // infrared LED drive
  daq::DigitalBitOut DigitalBitOut1{*this, "DigitalBitOut1"};  // control word latch
  daq::DigitalBitOut DigitalBitOut2{*this, "DigitalBitOut2"};  // control word clock
  daq::DigitalBitOut DigitalBitOut3{*this, "DigitalBitOut3"};  // control word data
  daq::DigitalBitOut DigitalBitOut4{*this, "DigitalBitOut4"};  // converter start
  daq::DigitalBitOut DigitalBitOut5{*this, "DigitalBitOut5"};  // set-up line
  daq::DigitalBitOut DigitalBitOut6{*this, "DigitalBitOut6"};  // converter clock
  daq::DigitalBitOut DigitalBitOut7{*this, "DigitalBitOut7"};  // line held at 0
  daq::DigitalBitIn DigitalBitIn1{*this, "DigitalBitIn1"};     // converter data
  daq::DigitalBitIn DigitalBitIn2{*this, "DigitalBitIn2"};
  daq::DigitalBitIn DigitalBitIn3{*this, "DigitalBitIn3"};
  daq::DigitalBitIn DigitalBitIn4{*this, "DigitalBitIn4"};

  // ---- The vital-sign outputs on the analog-output board ----
  daq::AnalogOut AnalogOut3{*this, "AnalogOut3"};
  daq::AnalogOut AnalogOut4{*this, "AnalogOut4"};
  daq::AnalogOut AnalogOut5{*this, "AnalogOut5"};
  daq::AnalogOut AnalogOut6{*this, "AnalogOut6"};
  daq::AnalogOut AnalogOut7{*this, "AnalogOut7"};
  daq::AnalogOut AnalogOut8{*this, "AnalogOut8"};
  daq::AnalogOut AnalogOut9{*this, "AnalogOut9"};
  daq::AnalogOut AnalogOut10{*this, "AnalogOut10"};

  // ---- The sample path: conditioning, hub, heart rate, breath path, breath window ----
  blocks::User User1{*this, "User1"};
  blocks::User User2{*this, "User2"};
  blocks::User User3{*this, "User3"};
  blocks::User User4{*this, "User4"};
  blocks::User User5{*this, "User5"};
  blocks::CFIRFilter CFIRFilter1{*this, "CFIRFilter1"};  // red DC
  blocks::CFIRFilter CFIRFilter2{*this, "CFIRFilter2"};  // infrared DC
  blocks::CFIRFilter CFIRFilter3{*this, "CFIRFilter3"};  // red AC
  blocks::CFIRFilter CFIRFilter4{*this, "CFIRFilter4"};  // infrared AC
  outside::FFTX FFTX1;
  outside::SortX SortX1;

  // ---- Scan status, LED drive range, file readers and writer ----
  blocks::Constant Constant1{*this, "Constant1"};
  blocks::CBErrorMap CBErrorMap1{*this, "CBErrorMap1"};
  blocks::CBErrorMap CBErrorMap2{*this, "CBErrorMap2"};
  blocks::CBReadFile CBReadFile1{*this, "CBReadFile1"};
  blocks::CBReadFile CBReadFile3{*this, "CBReadFile3"};  // the presets file
  blocks::CBReadFile CBReadFile4{*this, "CBReadFile4"};  // the calibration library file
  blocks::CBWriteFile CBWriteFile1{*this, "CBWriteFile1"};
  blocks::TextBox TextBox1{*this, "TextBox1"};
  blocks::TextBox TextBox2{*this, "TextBox2"};

  // ---- Hidden state: LED drive levels and the front-end switches ----
  instruments::CSlider CSlider1{*this, "CSlider1"};  // "IR Ref"
  instruments::CSlider CSlider2{*this, "CSlider2"};  // "RED Ref"
  instruments::CToggleSwitch CToggleSwitch1{*this, "CToggleSwitch1"};
  instruments::CToggleSwitch CToggleSwitch2{*this, "CToggleSwitch2"};
  instruments::CToggleSwitch CToggleSwitch3{*this, "CToggleSwitch3"};
  instruments::CToggleSwitch CToggleSwitch4{*this, "CToggleSwitch4"};
  instruments::CToggleSwitch CToggleSwitch5{*this, "CToggleSwitch5"};
  instruments::CToggleSwitch CToggleSwitch6{*this, "CToggleSwitch6"};
  instruments::CToggleSwitch CToggleSwitch7{*this, "CToggleSwitch7"};
  instruments::CToggleSwitch CToggleSwitch8{*this, "CToggleSwitch8"};
  instruments::CToggleSwitch CToggleSwitch9{*this, "CToggleSwitch9"};
  instruments::CToggleSwitch CToggleSwitch10{*this, "CToggleSwitch10"};
  instruments::CToggleSwitch CToggleSwitch11{*this, "CToggleSwitch11"};
  instruments::CLed CLed3{*this, "CLed3"};  // "IR Against Rail"
  instruments::CLed CLed4{*this, "CLed4"};  // "Red Against Rail"
  instruments::CLed CLed5{*this, "CLed5"};  // beat period test failed

  // ---- Developer panel ----
  vb::CommandButton Command1{*this, "Command1"};  // "HR FFT screen"
  vb::CommandButton Command2{*this, "Command2"};  // "FFT Screen"
  vb::CommandButton Command3{*this, "Command3"};  // "TRENDS"
  vb::CommandButton Command4{*this, "Command4"};  // "See Serial Control Form"
  vb::CommandButton Command5{*this, "Command5"};  // "See Centroids"

  vb::Frame Frame1{*this, "Frame1"};  // light and gain stages
  vb::Frame Frame2{*this, "Frame2"};  // optics and calibration
  vb::Frame Frame3{*this, "Frame3"};  // unit gains, lines and lamps
  vb::Frame Frame4{*this, "Frame4"};  // front-end switches
  vb::Frame Frame5{*this, "Frame5"};  // LED drives
  vb::Frame Frame6{*this, "Frame6"};  // block charts
  vb::Frame Frame7{*this, "Frame7"};  // chart scaling and counters

  // Light and gain stages.
  vb::TextBox Text1{*this, "Text1"};    // RedDCGoal
  vb::TextBox Text2{*this, "Text2"};    // IRDCGoal
  vb::TextBox Text3{*this, "Text3"};    // transimpedance step
  vb::TextBox Text4{*this, "Text4"};    // "red big"
  vb::TextBox Text5{*this, "Text5"};    // "red small"
  vb::TextBox Text6{*this, "Text6"};    // "ir big"
  vb::TextBox Text7{*this, "Text7"};    // "ir small"
  vb::TextBox Text8{*this, "Text8"};    // "Gain Wait"
  vb::TextBox Text9{*this, "Text9"};    // "Red AC P to P raw"
  vb::TextBox Text10{*this, "Text10"};  // "Ir AC P to P raw"
  vb::TextBox Text11{*this, "Text11"};  // "Red State"
  vb::TextBox Text12{*this, "Text12"};  // raw infrared DC
  vb::TextBox Text13{*this, "Text13"};  // raw red DC
  // Optics and calibration.
  vb::TextBox Text35{*this, "Text35"};  // "eta Red:"
  vb::TextBox Text36{*this, "Text36"};  // "eta IR:"
  vb::TextBox Text33{*this, "Text33"};  // REDWave
  vb::TextBox Text34{*this, "Text34"};  // IRWave
  vb::TextBox Text37{*this, "Text37"};  // "Coeficients:" RedEHb
  vb::TextBox Text38{*this, "Text38"};  // RedEHbO2
  vb::TextBox Text39{*this, "Text39"};  // IREHb
  vb::TextBox Text40{*this, "Text40"};  // IREHbO2
  vb::TextBox Text27{*this, "Text27"};  // "OG Cal"
  vb::TextBox Text28{*this, "Text28"};  // "R5 Cal"
  vb::TextBox Text41{*this, "Text41"};  // collar curve on NewSpO2
  vb::TextBox Text42{*this, "Text42"};  // collar curve on FFTNewSpO2
  // Lines and holds.
  vb::TextBox Text43{*this, "Text43"};  // the line held at 0, as True or False
  vb::TextBox Text44{*this, "Text44"};  // SpO2 jump countdown
  // The unit's calibrated gains: red codes 7 to 4, then infrared codes 7 to 4.
  vb::ControlArray<vb::Label> Label11{*this, "Label11", 8};
  // Captions beside the fields above, in the order the design lays them out.
  vb::ControlArray<vb::Label> Label1{*this, "Label1", 57};

  // Block charts and their scaling.
  instruments::CStripChart CStripChart1{*this, "CStripChart1"};  // raw AC
  instruments::CStripChart CStripChart2{*this, "CStripChart2"};  // red beats
  instruments::CStripChart CStripChart3{*this, "CStripChart3"};  // infrared beats
  instruments::CKnob CKnob1{*this, "CKnob1"};                     // "Y Scale"
  instruments::CKnob CKnob2{*this, "CKnob2"};                     // "Y Offset"
  instruments::CSlider CSlider3{*this, "CSlider3"};               // "View Compression"
  blocks::CBMultiply CBMultiply1{*this, "CBMultiply1"};           // -scale
  blocks::CBAdd CBAdd1{*this, "CBAdd1"};                          // offset - scale
  blocks::CBAdd CBAdd2{*this, "CBAdd2"};                          // offset + scale
  blocks::CBAdd CBAdd3{*this, "CBAdd3"};                          // compression + 1
  blocks::CBDivide CBDivide2{*this, "CBDivide2"};                 // 1 / compression

  // Beat-rate readouts, the achieved scan rate, and the file-marker counter.
  blocks::NumericText NumericText1{*this, "NumericText1"};  // file marks
  blocks::NumericText NumericText2{*this, "NumericText2"};  // mean beat rate
  blocks::NumericText NumericText3{*this, "NumericText3"};  // achieved scan rate
  blocks::NumericText NumericText4{*this, "NumericText4"};  // red beat rate
  blocks::NumericText NumericText5{*this, "NumericText5"};  // infrared beat rate
  blocks::CommandButton CommandButton3{*this, "CommandButton3"};  // "File Marker"
  blocks::CommandButton CommandButton4{*this, "CommandButton4"};  // "(Re)Start Recording"
  blocks::Count Count1{*this, "Count1"};

  void Command1_Click();  // "HR FFT screen"
  void Command2_Click();  // "FFT Screen"
  void Command3_Click();  // "TRENDS"
  void Command4_Click();  // "See Serial Control Form"
  void Command5_Click();  // "See Centroids"

  // ---- Per-beat results ----
  // One beat window to the operator's results, in five stages: results, error code, alarms,
  // error display, hand-off. The arguments are the infrared AC extremes of the window with the
  // other channels at the same two samples, and the window's sample count.
  void CalcBeatResults(float& WinRedACAtMax, float& WinRedACAtMin, float& WinRedDCAtMax,
                       float& WinRedDCAtMin, float& WinIRMax, float& WinIRMin, float& WinIRDCAtMax,
                       float& WinIRDCAtMin, int32_t& BeatWindowCount);
  void WindowResultsStage(float& WinRedACAtMax, float& WinRedACAtMin, float& WinRedDCAtMax,
                          float& WinRedDCAtMin, float& WinIRMax, float& WinIRMin,
                          float& WinIRDCAtMax, float& WinIRDCAtMin);
  void SignalErrorCodeStage();
  void AlarmEvaluationStage();
  void ErrorDisplayStage();
  void ResultHandOffStage(int32_t& BeatWindowCount);
  // Accumulates one result step into the running quick averages.
  void UpdateQuickAveraging(float& BeatTime, int32_t& ErrorCodeValue);
  // ---- Block hub and beat path ----
  // The hub: run for every conditioned block set as User1's input.
  void User1_RunBlock();
  // The hub's per-sample stages, each on sample i of the block.
  void AnalysisWindowsStage(int32_t i);
  void GainSettleStage(int32_t i);
  bool RailGuardStage(int32_t i);  // true when beat detection may run this sample
  void BeatDetectionStage(int32_t i);
  void CalcRMSSpO2(float& ACred, float& ACIR, float& DCRed, float& DCIR);
  void CheckRedBeatRate(int32_t& period, float& rate, float& newRate, float& h1, float& h2, float& h3, float& h4,
                        float& h5, int16_t& misses);
  void CheckIRBeatRate(int32_t& period, float& rate, float& newRate, float& h1, float& h2, float& h3, float& h4,
                       float& h5, int16_t& misses);
  void CalcRedBeatRatios(float& peak, float& valley, float& peakDC, float& valleyDC, float& ratio1, float& ratio2,
                         float& ratio3);
  void CalcIRBeatRatios(float& peak, float& valley, float& peakDC, float& valleyDC, float& ratio1, float& ratio2,
                        float& ratio3);
  void CalcSpO2FromRatios(float& red1, float& ir1, float& red2, float& ir2, float& red3, float& ir3, float& spo2);
  void IERatioError(int32_t& mintomin, int32_t& maxlocation, int32_t& minlocation,
                    std::array<float, 4>& SlopeArrayPoints);
  void CompCoeffForCurrent(float& IrDrive, float& RedDrive);
  // Stages of the per-sample loop and the block end that other work defines.
  // The LED stage returns whether the Cruise Control gate was open for the sample; the gain
  // stage runs only behind that same gate.
  bool LedDriveStage(int32_t i);
  void GainCodeStage(int32_t i);
  // Developer readouts of the beat ratios and the per-beat SpO2, right of the panel.
  vb::Frame Frame8{*this, "Frame8"};  // beat ratios
  vb::Frame Frame9{*this, "Frame9"};  // DC means
  vb::TextBox Text16{*this, "Text16"};  // "red max"
  vb::TextBox Text17{*this, "Text17"};  // "red min"
  vb::TextBox Text18{*this, "Text18"};  // "IR Max"
  vb::TextBox Text19{*this, "Text19"};  // "IR Min"
  vb::TextBox Text20{*this, "Text20"};  // "RedH"
  vb::TextBox Text21{*this, "Text21"};  // "RedL"
  vb::TextBox Text22{*this, "Text22"};  // "IRH"
  vb::TextBox Text23{*this, "Text23"};  // "IRL"
  vb::TextBox Text24{*this, "Text24"};  // "ATred"
  vb::TextBox Text25{*this, "Text25"};  // "ATIR"
  vb::TextBox Text26{*this, "Text26"};  // "R"
  vb::Label Label12{*this, "Label12"};  // "BL Raw"
  blocks::NumericText NumericText9{*this, "NumericText9"};    // "Red Gain"
  blocks::NumericText NumericText10{*this, "NumericText10"};  // "IR Gain"
  instruments::CBarMeter CBarMeter1{*this, "CBarMeter1"};     // mean red DC
  instruments::CBarMeter CBarMeter2{*this, "CBarMeter2"};     // mean infrared DC
  HubDeveloperTexts hubTexts;
  // ---- Front-end lines, per-sample outputs and block end ----
  // Last stage of the hub's per-sample loop: traces, beat ages, and every 20th sample the trend
  // record and the vital-sign outputs.
  void PerSampleOutputsStage(int32_t i);
  // After the block's last sample: control word, trend scopes, temperature, trace histories,
  // the engine window's charts and beat-rate readouts.
  void BlockEndStage();
  // Sends the front-end control word over the serial lines when the switches changed.
  void CheckAndOutputControlArray();
  // Reads the probe temperature into Temperaturecalc and the temperature readouts.
  void MakeTempMeasurement();

  // ---- Auto cycle ----
  // One result step of the current subject: BeatTime seconds with its error code count towards
  // the subject's valid time and time-out; when either is reached the next ticked subject follows.
  void AutoMux(float& BeatTime, int32_t& ErrorCodeValue);

  // ---- Breath path: spectrum conditioning, breath detector, breath rate and distention ----
  void User3_RunBlock();
  // The three filtered series of 1025 samples (the last one is not a sample).
  void PeakAndValleyDetection(std::span<const double> BreathSignal, std::span<const double> WOBSignal,
                              std::span<const double> extradisplay);
  void UpdateBreathRate(int32_t& interval);
  void UpdateBreathDistention(double& meanPeak, double& meanValley, float& peakLevel, float& valleyLevel, float& spo2);
  BreathPathWork BreathWork;
  // ---- Spectral conditioning, FFT heart rate, motion detection, heart-rate comb ----
  // Conditions each scan block (4 x 217 singles) and outputs 14 rows of doubles to the hub:
  // rows 0-3 raw (DC rows with DCOFFSET), 4-7 conditioned and 254 samples late, 8-13 zero.
  void User5_RunBlock();
  // The FFT heart rate of the hub's 1025-sample infrared window (FFTWindow, also called
  // IRWindow): FFTHR, FFTHRValid, BeatWindowLength (also called BeatWindow), the golden rate.
  void User2_RunBlock();
  // Its last steps, on the peak table and the long pass's spectrum in HeartRateFft: the
  // spacing vote, the golden rate, the dominant-peak fallback.
  void FftHeartRateDecision();
  // A kernel of filtersize + 1 taps (see dsp::WindowedSincDesigner); valid until the next call
  // with the same filtersize.
  std::span<const double> WindowedSincFilterKernel(int32_t& filtersize, double& Fc, double& LPFc);
  void SecondMotionDetection(int32_t& arraysize);
  void CheckForGoldenHR(float& GoldenFc);
  void ResetMotionFilter();
  // Filters the two AC spectra of the block in Conditioning around the heart rate.
  void HeartRateComb();
  SpectralConditioningState Conditioning;
  FftHeartRateState HeartRateFft;
  MotionDetectionState Motion;

  // ---- Cruise Control: LED drives, transimpedance steps, gain codes ----
  // The helpers of LedDriveStage and GainCodeStage (declared with the hub's stages above).
  void Transamp(vantrel::Direction& Direction);
  void adjustDCGoal(LedColor& Color, vantrel::Direction& Direction);
  void Speedy_Controler(LedColor& Color, vantrel::Direction& Direction);
  void GETDCoutoffRAIL(LedColor& Color);

  // ---- The hub's yields ----
  // Lets pending events run. When one of them paused or stopped the monitoring, the rest of the
  // block is abandoned: nothing writes a drive, a slider or an output again (true is returned).
  bool yieldInBlock();

 protected:
  // The start-up of the whole system (StartUp.cpp).
  void Loaded() override;
  // The first road to the end of the program (Shutdown.cpp).
  void Form_Unload(int16_t& Cancel) override;

 private:
  // The design-time settings, in Form1Design.cpp.
  void designBlocks();
  void designPanel();
};

}  // namespace vantrel
