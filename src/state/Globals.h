#pragma once
// The program-wide variables: run state, subject, boards, alarms, sensor, LED control, motion,
// signal, recording, history, diagnostics. One instance per running system; everything starts
// at zero and start-up gives the listed ones their start values (StartValues.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/Enumerations.h"
#include "state/SmoothingWindows.h"
#include "state/TrendTimeSeries.h"

namespace vantrel {

// The operator's limits. Temperature limits hold the numbers of the unit shown; the four
// ratios are the anesthesia-depth comparisons.
struct AlarmLimits {
  float PDLowLimit = 0;
  float HRLowLimit = 0;
  float SpO2LowLimit = 0;
  float BRLowLimit = 0;
  float TempLowLimit = 0;
  float PDHighLimit = 0;
  float HRHighLimit = 0;
  float SpO2HighLimit = 0;
  float BRHighLimit = 0;
  float TempHighLimit = 0;
  float DeepDistentionRatio = 0;
  float LightDistentionRatio = 0;
  float DeepRateRatio = 0;
  float LightRateRatio = 0;
  bool operator==(const AlarmLimits&) const = default;
};

// Raised by the per-beat alarm evaluation. The temperature alarms have flags of their own, in
// the low and high beep groups, so a temperature in range never drops a breath-rate alarm.
struct AlarmActive {
  bool PDLowAlarm = false;
  bool HRLowAlarm = false;
  bool SpO2LowAlarm = false;
  bool BRLowAlarm = false;
  bool PDHighAlarm = false;
  bool HRHighAlarm = false;
  bool SpO2HighAlarm = false;
  bool BRHighAlarm = false;
  bool DistentionAlarm = false;
  bool RateAlarm = false;
  // ---- Temperature alarms ----
  bool TempLowAlarm = false;
  bool TempHighAlarm = false;

  // The three groups the alarm beep sounds for.
  bool anyLow() const { return PDLowAlarm || HRLowAlarm || SpO2LowAlarm || BRLowAlarm || TempLowAlarm; }
  bool anyHigh() const { return PDHighAlarm || HRHighAlarm || SpO2HighAlarm || BRHighAlarm || TempHighAlarm; }
  bool anyDepth() const { return DistentionAlarm || RateAlarm; }
  bool any() const { return anyLow() || anyHigh() || anyDepth(); }
  bool operator==(const AlarmActive&) const = default;
};

// The last 1000 results, oldest at index 0, newest at 999; index 1000 is never written.
// The five invalid flags hold 1 for invalid, 0 for valid.
inline constexpr size_t kTrendHistorySize = 1001;
struct TrendHistory {
  template <class T>
  using Series = std::array<T, kTrendHistorySize>;
  TrendTimeSeries HistTime{};  // "Hh:Mm:Ss"
  Series<float> HistSpO2{};
  Series<float> HistMarker{};
  Series<float> HistHeartRate{};
  Series<float> HistPulseDist{};
  Series<float> HistActivity{};
  Series<float> HistMotion{};
  Series<float> HistBreathRate{};
  Series<float> HistBreathDist{};
  Series<int32_t> HistErrorCode{};
  Series<int32_t> HistPDBad{};
  Series<int32_t> HistBDBad{};
  Series<int32_t> HistHRBad{};
  Series<int32_t> HistSpO2Bad{};
  Series<int32_t> HistBRBad{};

  // What "Clear Charts" and a clearing start do: thirteen arrays to 0, HistTime and
  // HistErrorCode kept, every size kept.
  void clearCharts();
};

// One trend-file write block of TrendBlockSize records, created anew by each recording start.
struct TrendBlock {
  std::vector<float> TrendBlockMarker;
  std::vector<float> TrendBlockSpO2;
  std::vector<float> TrendBlockHR;
  std::vector<float> TrendBlockPD;
  std::vector<float> TrendBlockActivity;
  std::vector<float> TrendBlockBR;
  std::vector<float> TrendBlockError;
  std::vector<float> TrendBlockBD;
  std::vector<float> TrendBlockTemp;
  std::vector<float> TrendBlockSubject;
  std::vector<std::string> TrendBlockID;

  // Every array `size` records of zero (empty texts).
  void create(int32_t size);
};

// Quick averaging, per quantity: accumulated seconds, count, the sum that becomes the mean
// once the quantity is final, and its final flag.
struct QuickAverage {
  float AvgPulseDistentionTime = 0;
  int32_t AvgPulseDistentionCount = 0;
  float AvgPulseDistention = 0;
  bool PulseDistentionFinal = false;

  float AvgBreathDistentionTime = 0;
  int32_t AvgBreathDistentionCount = 0;
  float AvgBreathDistention = 0;
  bool BreathDistentionFinal = false;

  float AvgHeartRateTime = 0;
  int32_t AvgHeartRateCount = 0;
  float AvgHeartRate = 0;
  bool HeartRateFinal = false;

  float AvgSpO2Time = 0;
  int32_t AvgSpO2Count = 0;
  float AvgSpO2 = 0;
  bool SpO2Final = false;

  float AvgBreathRateTime = 0;
  int32_t AvgBreathRateCount = 0;
  float AvgBreathRate = 0;
  bool BreathRateFinal = false;
};

// Rows 0 to 16 (the subject number; row 0 unused by the multiplexer), columns 0 to 14.
using SubjectSettingsTable = std::array<std::array<float, 15>, 17>;

struct Globals {
  // ---- Run state ----
  bool MonitoringStopped = false;
  bool MonitoringPaused = false;
  bool ClearOnNextStart = false;
  bool SensorCheckPending = false;
  bool EngineWindowShown = false;
  bool TemperatureWindowOpen = false;
  bool AlarmSilent = false;
  bool AwakeMode = false;
  bool AutoCycleActive = false;

  // ---- Subject ----
  int16_t CurrentSubject = 0;            // 1 to 16
  std::string CurrentSubjectID;
  bool SubjectSettingsRestored = false;
  std::array<int16_t, 16> SubjectMarked{};
  SubjectSettingsTable SubjectSettings{};
  std::array<int32_t, 16> AutoCycleSubjects{};  // subject number when ticked for the cycle, else 0

  // ---- Boards ----
  bool OximeterFound = false;
  bool AnalogOutBoardFound = false;
  bool MultiplexerFound = false;

  // ---- Alarms ----
  vantrel::AlarmLimits AlarmLimits;
  vantrel::AlarmActive AlarmActive;
  bool AlarmLimitInvalid = false;
  bool UseFahrenheit = false;
  bool TempUnitChosen = false;

  // ---- Sensor ----
  vantrel::SensorTypeFlags SensorTypeFlags;
  bool BreathDistentionEnabled = false;
  bool ActivityMode = false;
  float MinRedDCMean = 0;                // V
  float MaxBreathRate = 0;               // per minute

  // ---- LED control ----
  int32_t ACUpperLimit = 0;
  float RedDCGoalMax = 0, IRDCGoalMax = 0;              // V
  float RedDCGoalTolerance = 0, IRDCGoalTolerance = 0;  // V
  float SavedRedDrive = 0, SavedIRDrive = 0;            // V
  bool DCGoalAdjusted = false;
  std::array<int16_t, 16> LastControlWord{};            // entries 1 to 16 of the last word built

  // ---- Motion ----
  bool MotionShown = false;
  bool ForcedMotion = false;
  float ActivityValue = 0;               // 1.0 while DC motion holds
  float MotionDetected = 0;              // 0 or 1
  int32_t MotionHoldCount = 0;
  int32_t DCMotionHold = 0;              // blocks

  // ---- Signal ----
  bool LostSignalLatch = false;
  bool BreathLostRequest = false;
  bool FFTHRValid = false;
  bool BeatSpO2Valid = false;
  bool GoldenHRHeld = false;
  float GoldenHR = 0;                    // beats per minute
  float HeldGoldenHR = 0;
  std::array<float, 10> GoldenHRHistory{};
  int32_t GoldenHRHoldCount = 0;         // samples
  int32_t GoldenHRHoldReload = 0;
  float LastSpO2 = 0;                    // %
  int32_t SpO2JumpCountdown = 0;         // samples
  bool SpO2JumpHold = false;
  int32_t CursorBannerCountdown = 0;     // blocks
  bool FilterComparisonToggle = false;
  double Pi = 0;

  // ---- Recording ----
  bool TextRecordingActive = false;
  bool WinDaqRecordingActive = false;
  float FileMarkerCount = 0;
  int32_t TrendRateHz = 0;               // 1, 5 or 15 records per second
  int32_t TrendBlockCount = 0;
  int32_t TrendBlockSize = 0;            // 1, 4 or 20
  int32_t TrendDecimation = 0;           // 15, 3 or 1 ticks per record
  vantrel::TrendBlock TrendBlock;
  bool WindaqRestart = false;
  std::string TrendFilePath;
  // Records written to the text file; its elapsed column is this count over the rate (a float
  // that grows by 1 / rate at each record drifts by minutes over a day).
  int64_t TrendRecordCount = 0;

  // ---- Display ----
  vantrel::TrendHistory TrendHistory;

  // ---- Diagnostics ----
  bool AutoRunInProgress = false;
  bool DiagnosticRunActive = false;
  bool DiagnosticFileDialogCancelled = false;
  bool QuickAveragingActive = false;
  float AveragingSeconds = 0;
  vantrel::QuickAverage QuickAverage;
  bool DataSetWritten = false;
  float DiagnosticSubjectNumber = 0;
  float DiagnosticCoreTemperature = 0;   // in the unit selected, taken at the run start

  // ---- Auto cycle ----
  float AutoCycleInterval = 0;           // seconds of valid signal per subject, 5 to 9999
  float ValidTimeAccumulated = 0;        // seconds
  float TimeoutAccumulated = 0;          // seconds
  bool AdvanceSubject = false;

  // ---- Scheduler, main menu, probes ----
  bool AutoTimerActive = false;
  double OnTimeMs = 0, OffTimeMs = 0;          // the scheduler's phases
  float OnTimeSeconds = 0, OffTimeSeconds = 0;
  float BreathingCutoff = 0;             // written by a hidden main-menu button; nothing reads it
  std::array<float, 8> TemperatureOffsets{};  // degrees C, element k for probe k + 1

  // ---- Front-end lines, outputs and monitoring commands ----
  vantrel::SmoothingWindows SmoothingWindows;  // filled by the monitoring window's smoothing
};

}  // namespace vantrel
