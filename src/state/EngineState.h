#pragma once
// The engine window's state: its public variables (every window reads and writes them through
// the engine window) and the fields its own steps keep from one call to the next. The engine
// window class derives from this struct, so its code names them directly.
//
// Everything starts at zero; start-up gives the listed ones their start values (StartValues.h).
// Widths as the system defines them: Single float, Double double, Integer int16_t, Long int32_t;
// flags bool.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "state/ShiftRing.h"

namespace vantrel {

// Per-block phase of the gain stage's peak and valley tracker of one AC channel.
enum class AcPhase : int16_t { Idle, Peak, Valley };

inline constexpr std::string_view kBetweenThresholds = "between thresholds";

struct EngineState {
  // ---- Public variables, in declaration order ----
  float NewSpO2 = 0;             // %, per-beat SpO2
  float IRPulse = 0;             // beats per minute, validated infrared beat rate
  float REDWave = 0;             // nm
  float IRWave = 0;              // nm
  float RedEHb = 0;              // extinction coefficients at the red and infrared wavelengths
  float RedEHbO2 = 0;
  float IREHb = 0;
  float IREHbO2 = 0;
  float FFTNewSpO2 = 0;          // %, SpO2 of the beat window
  float pulse_amp = 0;           // micrometres, 0 to 1600
  float BreathRate = 0;          // breaths per minute
  float AveragedSpO2 = 0;        // %, displayed SpO2
  float OLdCalAveragedSpO2 = 0;
  float RedDCGoal = 0;           // V, 0.8 to 4
  float IRDCGoal = 0;
  float currentgain = 0;         // transimpedance step 1 to 5, a whole number
  int32_t TASTATE = 0;           // step read back from the switches
  float DCOFFSET = 0;            // V
  int16_t transWait = 0;         // wait counters, samples
  int16_t RedGainwait = 0;
  int16_t IRGainwait = 0;
  int16_t RedCNTLTimer = 0;
  int16_t IRCNTLTimer = 0;
  int16_t RedGoalTimer = 0;
  int16_t IRGoalTimer = 0;
  float blSpO2 = 0;
  float redDCdeltaThres = 0;     // V, DC motion thresholds
  float IrDCdeltaThres = 0;
  bool redDCMotion = false;
  bool IRDCMotion = false;
  float averagePulse = 0;        // beats per minute
  int32_t bad_pulse = 0;         // the signal error code, 0 to 9
  float filespike = 0;           // 1000 while a file marker is shown
  float FFTHR = 0;               // beats per minute
  bool firstcalcPD = false;      // validity of the displayed results
  bool firstcalcBD = false;
  bool firstcalcHR = false;
  bool firstcalcSpO2 = false;
  bool firstcalcRR = false;
  float Goldenbreath = 0;        // breaths per minute, averaged
  float WOB = 0;                 // micrometres, breath distention, 0 to 1600
  float GoldenWOB = 0;
  int32_t waitforcalc = 0;       // samples counted while the breath rate is above 25
  bool redDCOK = false;
  bool irDCOK = false;
  float Temperaturecalc = 0;     // degrees in the selected unit; 0 = no valid reading

  // ---- Boards and calibration ----
  int32_t OximeterBoard = 0;     // board numbers found by the scan
  int32_t AnalogOutBoard = 0;
  int32_t MultiplexerBoard = 0;
  std::array<float, 8> RedGainCal{};  // index = 7 - gain code
  std::array<float, 8> IRGainCal{};

  // ---- Block hub: input, traces and block statistics ----
  core::Matrix<double> BlockInput;                 // 8 rows x samples, V
  core::Matrix<float> RawACTrace;                  // 2 rows x samples
  core::Matrix<float> RedBeatTrace, IRBeatTrace;   // 4 rows x samples
  core::Matrix<float> RedTraceHistory, IRTraceHistory;  // 4 rows x two blocks
  std::array<float, 257> FFTNewSamples{};
  int32_t FFTSampleCount = 0;                      // 0 to 255
  std::array<float, 1025> FFTWindow{};             // index 1024 stays 0
  float RedPeakLevel = 0, IRPeakLevel = 0;         // V
  float RedValleyLevel = 0, IRValleyLevel = 0;
  bool RedBig = false, RedSmall = false, IRBig = false, IRSmall = false;
  float RedDCMean = 0, IRDCMean = 0;               // V
  std::array<float, 8> RedDCMeanHistory{}, IRDCMeanHistory{};
  std::array<float, 8> VitalSignOutputLevels{};    // V
  int32_t TrendTickCount = 0;                      // samples since the last trend tick, 0 to 19
  int32_t TrendRecordTickCount = 0;

  // ---- Analysis windows and the beat-result trigger ----
  std::array<float, 257> BreathNewSamples{};
  std::array<std::array<float, 257>, 3> BreathAuxNewSamples{};
  int32_t BreathSampleCount = 0;                   // 0 to 256
  std::array<float, 1025> BreathWindow{};          // index 1024 stays 0
  std::array<std::array<float, 1025>, 3> BreathAuxWindow{};
  core::Matrix<float> BeatWindowSamples;           // 5 rows x (BeatWindowCount + 1)
  int32_t BeatWindowCount = 0;
  float BeatWindowLength = 0;                      // samples, 1.2 heart periods
  float WinIRMax = 0, WinIRMin = 0;                // V
  float WinRedACAtMax = 0, WinIRDCAtMax = 0, WinRedDCAtMax = 0;
  float WinRedACAtMin = 0, WinIRDCAtMin = 0, WinRedDCAtMin = 0;

  // ---- Beat detection, red and infrared ----
  std::string RedBeatPhase, IRBeatPhase;           // "Peak", "Valley", "between thresholds", "Against Rail"
  float RedPeakValue = 0, RedPeakDC = 0, IRPeakValue = 0, IRPeakDC = 0;
  float RedValleyValue = 0, RedValleyDC = 0, IRValleyValue = 0, IRValleyDC = 0;
  int32_t RedPeakIndex = 0, IRPeakIndex = 0, RedValleyIndex = 0, IRValleyIndex = 0;
  int32_t RedLastPeakIndex = 0, IRLastPeakIndex = 0, RedLastValleyIndex = 0, IRLastValleyIndex = 0;
  int32_t RedPeakPeriod = 0, IRPeakPeriod = 0, RedValleyPeriod = 0, IRValleyPeriod = 0;
  float RedPeriodMismatch = 0, IRPeriodMismatch = 0;
  int32_t RedBeatAge = 0, IRBeatAge = 0, RedLastBeatAge = 0, IRLastBeatAge = 0;
  float RedPulse = 0;                              // beats per minute (IRPulse is public)
  float RedNewBeatRate = 0, IRNewBeatRate = 0;
  std::array<float, 5> RedRateHistory{}, IRRateHistory{};  // newest first
  int16_t RedRateMisses = 0, IRRateMisses = 0;
  bool RedRateAgreed = false, IRRateAgreed = false;
  std::array<float, 3> RedBeatRatios{}, IRBeatRatios{};
  int16_t RedAcceptedPeak = 0, RedAcceptedValley = 0, IRAcceptedPeak = 0, IRAcceptedValley = 0;
  int32_t SpO2HoldOff = 0;                         // samples during which new ratios are discarded
  std::array<float, 4> IRSlopePoints{};
  int16_t SlopeCountdown = 0;
  bool SlopeArmed = false, SlopeRiseTaken = false, SlopeFallTaken = false;
  bool IERatioFlag = false;

  // ---- LED drive, gain-code and rail stages ----
  int32_t RedRailCheckStarted = 0, IRRailCheckStarted = 0;
  float RedRailLastDC = 0, IRRailLastDC = 0;
  float RedACPeak = 0, RedACValley = 0, IRACPeak = 0, IRACValley = 0;
  float RedACPtoP = 0, IRACPtoP = 0;
  AcPhase RedACPhase = AcPhase::Idle, IRACPhase = AcPhase::Idle;
  ShiftRing<float, 256> RedGainHistory{}, IRGainHistory{};  // index 255 newest
  // Gain-code bits (1 or 0) as last sent to the front end, and as of the last detected change.
  int16_t SentRedGainBit0 = 0, SentRedGainBit1 = 0, SentRedGainBit2 = 0;
  int16_t SentIRGainBit0 = 0, SentIRGainBit1 = 0, SentIRGainBit2 = 0;
  int16_t LastRedGainBit0 = 0, LastRedGainBit1 = 0, LastRedGainBit2 = 0;
  int16_t LastIRGainBit0 = 0, LastIRGainBit1 = 0, LastIRGainBit2 = 0;
  int32_t GainSettleCount = 0;                     // samples
  int16_t PostSettleWait = 0;
  int16_t RailHoldCount = 0;                       // counted up to 255

  // ---- Per-beat results (computation) ----
  float RawPulseDistention = 0;                    // micrometres
  int16_t PulseDistentionRejectCount = 0;
  std::array<float, 10> WindowSpO2History{}, BeatSpO2History{};
  float WindowRedLogRatio = 0, WindowIRLogRatio = 0;
  int32_t BeatAcceptHold = 0;
  int32_t SpO2ChangeHold = 0;
  int32_t BeatSpO2ChangeHold = 0;
  int32_t BreathSteadyCount = 0;

  // ---- Breath path ----
  bool BreathWindowReady = false;
  int32_t BreathPeakCounter = 0;
  int32_t BreathRateMissCount = 0;
  float AcceptedBreathRate = 0;                    // the steady rate, per minute
  float PreviousBreathRate = 0;
  float CurrentBreathRate = 0;
  std::array<float, 10> BreathRateHistory{};       // newest in slot 0
  int32_t BreathDistentionMissCount = 0;
  float AcceptedBreathDistention = 0;              // micrometres
  float PreviousBreathDistention = 0;
  float CurrentBreathDistention = 0;
  std::array<float, 10> BreathDistentionHistory{};

  // ---- Per-beat results, error code and alarms ----
  // Some of what these stages use goes by a second name elsewhere: BeatAcceptHold is
  // BeatCountdown, SpO2ChangeHold BlSpO2Countdown, BeatSpO2ChangeHold NewSpO2Countdown,
  // WindowSpO2History FFTSpO2History, WindowRedLogRatio / WindowIRLogRatio RedWindowLogRatio /
  // IRWindowLogRatio, RawPulseDistention NewPulseDistention, PulseDistentionRejectCount
  // PDRejects, RedRateAgreed / IRRateAgreed RedBeatAccepted / IRBeatAccepted, RedLastBeatAge /
  // IRLastBeatAge RedValleyGap / IRValleyGap, RailHoldCount RailFreeCount, PostSettleWait
  // GainSettleWait, RedSmall / IRSmall RedACSmall / IRACSmall, BeatWindowLength BeatWindow,
  // IERatioFlag RiseSteeper.
  int32_t SignalErrorCode = 0;                     // this window's code, 0 to 9
  std::array<float, 10> PDHistory{};               // accepted distentions, newest in slot 0
  float MotionFloorSpO2 = 0;                       // blSpO2 of the last window without motion
  float LastBlSpO2 = 0;                            // blSpO2 at its last change
  float LastNewSpO2 = 0;                           // NewSpO2 at its last change
  float LastBreathRate = 0;                        // BreathRate at its last change
  int32_t BreathSteadyLimit = 0;                   // windows, 6 heart beats per breath
  bool SlowBeatsBlanked = false;                   // this window's results were blanked as too slow
  bool HeartRateBelowGolden = false;               // this window's heart rate is under 2/3 of the golden one

  // ---- Block hub and beat path ----
  // Other names some texts give the hub's state: PostSettleWait is GainSettleWait, RailHoldCount
  // RailFreeCount, BeatWindowLength BeatWindow, FFTWindow IRWindow, BreathAuxWindow
  // BreathSideWindow, RedRateAgreed/IRRateAgreed RedBeatAccepted/IRBeatAccepted, RedNewBeatRate
  // RedBeatRate, RedRateHistory RedPulseHistory, RedRateMisses RedPulseRejects, RedBeatRatios[0]
  // RedBeatLogRatio (the same for infrared), RedSmall/IRSmall RedACSmall/IRACSmall,
  // RedLastBeatAge/IRLastBeatAge RedValleyGap/IRValleyGap, IERatioFlag RiseSteeper.
  // The four rows the stages work on, chosen per sample and optionally filtered (one block).
  std::vector<float> ChosenRedAC, ChosenIRAC, ChosenRedDC, ChosenIRDC;
  // Beat-window storage, 5 rows x kBeatWindowCap; BeatWindowSamples is the window handed on.
  core::Matrix<float> BeatWindowBuffer;
  std::array<float, 3> IERatioHistory{};           // index 0 oldest
  float MeanIERatio = 0;                           // IERatioFlag is the rise-steeper flag (RiseSteeper)
  float IRBeatLightRatio = 0;                      // Imin / Imax of the latest infrared beat

  // ---- Breath path: spectrum history and breath detector (breath path stage) ----
  // Elsewhere the side window BreathAuxWindow goes by BreathSideWindow, RailHoldCount by
  // RailFreeCount, BreathWindowReady by BreathDataReady, bad_pulse by SignalErrorCode.
  std::array<double, 4097> BreathHistory{};        // raw infrared AC, V; 4095 newest, 4096 never written
  // The side window's DC level and rail-free count of the same samples, kept index for index
  // with BreathHistory so the detector reads them beside the samples they belong to. Before
  // any sample the history counts as clear of the rail.
  std::array<float, 4097> BreathSideDCHistory{};
  std::array<float, 4097> BreathSideRailHistory = [] {
    std::array<float, 4097> a{};
    a.fill(255.0f);
    return a;
  }();
  std::string BreathDetectorState;                 // "Peak", "Valley", "between thresholds"; empty at start
  float BreathPeakLevel = 0, BreathValleyLevel = 0;  // rounded to 3 decimals
  int32_t BreathPeakIndex = 0, BreathValleyIndex = 0;
  int32_t LastBreathPeakIndex = 0, LastBreathValleyIndex = 0;
  int32_t BreathPeakInterval = 0, BreathValleyInterval = 0;  // samples
  float BreathIntervalMismatch = 0;                // 10 when a cycle failed the interval bounds
  int32_t BreathDistentionHold = 0;                // positions left of the hold after a rail event

  // ---- A block that a Pause or Stop ended while the hub had yielded ----
  bool BlockAbandoned = false;

  // ---- LED drive rail check: the drive its own step left, while its reading after that step is
  // still to be taken (-1: none) ----
  float RedRailSteppedDrive = -1, IRRailSteppedDrive = -1;
};

}  // namespace vantrel
