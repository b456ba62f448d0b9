// The signal error code of a beat window: ordered rules, each later one overriding the earlier,
// then the blanking of implausibly slow results.
#include "monitor/Form4.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

// The breath rate is lost: no error becomes "Lost Breath Rate", "Lost SpO2" becomes both.
void flagBreath(int32_t& code) {
  if (code == 0) code = 3;
  else if (code == 4) code = 7;
}

constexpr int32_t kBeatCountdownReload = 20;
constexpr int32_t kBlSpO2CountdownReload = 10;
constexpr int32_t kNewSpO2CountdownReload = 20;

}  // namespace

void Form1::SignalErrorCodeStage() {
  Globals& g = sys.Globals;
  const SensorTypeFlags& sensor = g.SensorTypeFlags;
  int32_t& code = SignalErrorCode;

  // 1-2. How recently a beat was accepted, and how recently each SpO2 changed.
  if (RedRateAgreed || IRRateAgreed) BeatAcceptHold = kBeatCountdownReload;
  else if (BeatAcceptHold > 0) --BeatAcceptHold;
  if (blSpO2 != LastBlSpO2) {
    LastBlSpO2 = blSpO2;
    SpO2ChangeHold = kBlSpO2CountdownReload;
  } else if (SpO2ChangeHold > 0) {
    --SpO2ChangeHold;
  }
  if (NewSpO2 != LastNewSpO2) {
    LastNewSpO2 = NewSpO2;
    BeatSpO2ChangeHold = kNewSpO2CountdownReload;
  } else if (BeatSpO2ChangeHold > 0) {
    --BeatSpO2ChangeHold;
  }

  // 3. Breath steadiness: a rate that has not moved over six heartbeats' worth of windows.
  if (BreathRate > 0) BreathSteadyLimit = int32_t(vbrt::roundHalfEven(6.0 * averagePulse / BreathRate));
  if (BreathRate != LastBreathRate) {
    LastBreathRate = BreathRate;
    BreathSteadyCount = 0;
  } else if (BreathSteadyCount < BreathSteadyLimit) {
    ++BreathSteadyCount;
  }

  // 4. Counter code.
  const bool spo2Changing = SpO2ChangeHold > 0 && BeatSpO2ChangeHold > 0;
  if (BeatAcceptHold > 15) code = spo2Changing ? 0 : 4;
  else code = spo2Changing ? 2 : 6;

  // 5. Heart rate below two thirds of the golden heart rate. Kept apart from the code, which a
  // later rule may replace with one that leaves the heart rate valid.
  HeartRateBelowGolden = g.GoldenHR - g.GoldenHR * 300 / 900 > averagePulse;
  if (HeartRateBelowGolden) code = 2;

  // 6. Foot sensor: a low SpO2 with a small distention is not a reading.
  if (sensor.FootSensor && ((AveragedSpO2 < 60 && pulse_amp <= 20) || (AveragedSpO2 < 50 && pulse_amp <= 25) ||
                            (AveragedSpO2 < 40 && pulse_amp <= 35) || (AveragedSpO2 < 30 && pulse_amp <= 50)))
    code = 4;

  // 7-13. Breath rules.
  if (BreathSteadyCount >= BreathSteadyLimit) flagBreath(code);
  if (BreathRate <= 25) flagBreath(code);
  if (g.AwakeMode && averagePulse / 5 >= BreathRate) flagBreath(code);
  if (!g.AwakeMode && WOB > 0) {
    const bool highStep = currentgain == 5;
    const bool lowStep = currentgain < 5;
    if (averagePulse / 6 >= BreathRate) {
      if (highStep && (pulse_amp < 7.5f || WOB < 7.5f)) flagBreath(code);
      if (lowStep && (pulse_amp < 5 || WOB < 5)) flagBreath(code);
    }
    if (averagePulse / 12 >= BreathRate) {
      if (highStep && (pulse_amp < 15 || WOB < 15)) flagBreath(code);
      if (lowStep && (pulse_amp < 7.5f || WOB < 7.5f)) flagBreath(code);
    }
  }
  if (!firstcalcRR) flagBreath(code);
  if (averagePulse / 16 >= BreathRate) flagBreath(code);
  if (g.BreathLostRequest) flagBreath(code);

  // 14. Motion and an SpO2 jump. The breath path's request is not taken away here: it stands
  // until the breath path judges the spectrum again, so a lost breathing peak greys the breath
  // rate for as long as it stays lost, not for one step in six.
  if (g.MotionDetected > 0) code = 7;
  if (g.SpO2JumpHold) code = 7;

  // 16. Breathing artifact: a beat shape that the breathing distorts.
  if (MeanIERatio > 0.55f && averagePulse < 450 && IERatioFlag) code = 8;

  // 17. Distention too small for the transimpedance step.
  const bool limbSensor = sensor.ThighSensor || sensor.PawSensor || sensor.FootSensor;
  if (currentgain == 5) {
    if (pulse_amp < (limbSensor ? 15.0f : 60.0f)) code = 6;
  } else if (currentgain < 5) {
    if (pulse_amp <= (limbSensor ? 5.0f : 40.0f)) code = 6;
  }

  // 18-20. Lost signal: the latch, a small AC swing, a DC level below the sensor's minimum.
  if (g.LostSignalLatch) code = 6;
  if (RedSmall || IRSmall) code = 6;
  if (RedDCMean < g.MinRedDCMean || IRDCMean < g.MinRedDCMean) code = 6;

  // 21. The light control is still settling.
  if (sys.Form4.Check9.value() == 1 && (transWait >= 1 || RedCNTLTimer >= 1 || IRCNTLTimer >= 1)) code = 9;

  // 22. Both channels' beats too far apart for the rate shown: blank the results, keep the code.
  SlowBeatsBlanked = RailHoldCount >= 255 && PostSettleWait == 0 && IRLastBeatAge > 200 && RedLastBeatAge > 200 &&
                     averagePulse < 118;
  if (SlowBeatsBlanked) {
    pulse_amp = 0;
    AveragedSpO2 = 0;
    averagePulse = 0;
    if (BreathRate > 25) BreathRate = 0;
  }
}

}  // namespace vantrel
