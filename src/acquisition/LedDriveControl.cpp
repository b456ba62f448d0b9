// LED drive control: holds each channel's DC level inside the band from goal - 0.5 V to
// goal + tolerance by 0.025 V drive steps, moves the goal once a drive is at its end, and, for
// red, asks for the next transimpedance step when even the lowest goal at full drive is too dark.
#include "acquisition/LightControl.h"
#include "monitor/Form3.h"
#include "monitor/Form4.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

// One channel's view of the engine state, so both loops share one body.
struct DcChannel {
  LedColor color;
  int32_t dcRow;
  float& goal;
  float& tolerance;
  float& goalMax;
  int16_t& cntlTimer;
  int16_t& goalTimer;
  bool& dcOK;
  instruments::CSlider& drive;
};

void showLineHeldLow(Form1& f) { f.Text43.setText(f.DigitalBitOut7.bitValue() != 0 ? "True" : "False"); }

// The rail check's reading: the newest sample of the block, taken before any step made on it.
float railReading(const Form1& f, bool isRed) { return float(f.BlockInput(isRed ? 3 : 2, f.BlockInput.cols - 1)); }

// The rail check's step down can take a DC that sat just above the band's lower edge out of the
// band, where the check is not called; the ordinary loop would then step the drive back up and
// the next check would compare two readings at the same drive, which only shows a fall by noise,
// and step again: a limit cycle across the edge with the readings lost. So once the step has
// settled, its reading is taken here before the drive goes back up; it makes no step itself. The
// reading counts only while the drive still stands where that step left it.
void railStepSettled(Form1& f, bool isRed) {
  float& stepped = isRed ? f.RedRailSteppedDrive : f.IRRailSteppedDrive;
  const float drive = (isRed ? f.CSlider2 : f.CSlider1).value();
  float& lastDC = isRed ? f.RedRailLastDC : f.IRRailLastDC;
  bool& dcOK = isRed ? f.redDCOK : f.irDCOK;
  if (stepped == kNoRailStep || dcOK) return;
  const bool standing = stepped == drive;
  stepped = kNoRailStep;
  if (!standing || f.BlockInput.cols == 0) return;
  const float reading = railReading(f, isRed);
  if (lastDC > reading) dcOK = true;
  lastDC = reading;
}

}  // namespace

bool Form1::LedDriveStage(int32_t i) {
  Globals& g = sys.Globals;
  g.MotionShown = redDCMotion || IRDCMotion;
  float irDrive = CSlider1.value();
  float redDrive = CSlider2.value();
  CompCoeffForCurrent(irDrive, redDrive);
  // One gate per sample for both drives and the gain stage: a switch-off during a yield below
  // is seen from the next sample on.
  if (g.MotionShown || sys.Form4.Check9.value() != vb::CheckBox::Checked) return false;

  const bool red[] = {true, false};
  for (bool isRed : red) {
    DcChannel c = isRed ? DcChannel{LedColor::Red, 3, RedDCGoal, g.RedDCGoalTolerance, g.RedDCGoalMax, RedCNTLTimer,
                                    RedGoalTimer, redDCOK, CSlider2}
                        : DcChannel{LedColor::Infrared, 2, IRDCGoal, g.IRDCGoalTolerance, g.IRDCGoalMax, IRCNTLTimer,
                                    IRGoalTimer, irDCOK, CSlider1};
    const double dc = BlockInput(c.dcRow, i);
    const DcBand band{c.goal, c.tolerance};
    vb::TextBox& status = isRed ? sys.Form3.Text1 : sys.Form3.Text4;

    if (band.inside(dc)) {
      (isRed ? hubTexts.redDCStatus : hubTexts.irDCStatus).show(status, isRed ? "RED DC is happy" : "IR DC is happy");
      // The rail check compares one reading with the one of its previous call, so it waits for
      // the drive step it made to show in the light before it looks again.
      if (dc > kRailCheckAbove && !c.dcOK && c.cntlTimer == 0) {
        showLineHeldLow(*this);
        GETDCoutoffRAIL(c.color);
      }
      continue;
    }
    if (!(band.below(dc) || band.above(dc)) || c.cntlTimer != 0) continue;

    vantrel::Direction up = vantrel::Direction::Up, down = vantrel::Direction::Down;
    if (dc > kHalveDriveAbove) Speedy_Controler(c.color, down);
    if (BlockAbandoned) return true;
    if (!band.above(dc)) {
      // Below the band.
      railStepSettled(*this, isRed);
      if (isRed && RedDCMean < kFastRampBelowMean && !firstcalcSpO2 && !g.DCGoalAdjusted) Speedy_Controler(c.color, up);
      if (BlockAbandoned) return true;
      if (c.drive.value() < kDriveCeiling) {
        c.drive.setValue(c.drive.value() + kDriveStep);
        showLineHeldLow(*this);
        c.cntlTimer = kDriveWait;
        (isRed ? sys.Form3.Text2 : sys.Form3.Text3)
            .setText(isRed ? "Increasing Red Drive Voltage" : "Increasing IR Drive Voltage");
        if (yieldInBlock()) return true;
      } else {
        if (isRed)
          Text11.setText("state 8");
        else
          sys.Form3.Text12.setText("IR AC is happy");
        if (c.goal > kLowestGoal && c.goalTimer == 0) {
          adjustDCGoal(c.color, down);
          c.goalTimer = kDriveWait;
        }
        if (c.goal == kLowestGoal) {
          if (!isRed) {
            status.setText("Not Enough IR DC");
          } else if (RedDCMean < g.MinRedDCMean) {
            status.setText("Not Enough RED DC");
            Transamp(up);
            RedCNTLTimer = kTransampWait;
          }
        }
      }
    } else {
      // Above the band.
      if (c.drive.value() > kDriveFloor) {
        c.drive.setValue(c.drive.value() - kDriveStep);
        showLineHeldLow(*this);
        c.cntlTimer = kDriveWait;
        if (!isRed) sys.Form3.Text3.setText("Decreasing IR Drive Voltage");
        if (yieldInBlock()) return true;
      } else {
        if (isRed)
          Text11.setText("state 7");
        else
          sys.Form3.Text12.setText("IR AC is happy");
        if (c.goal < c.goalMax && c.goalTimer == 0) {
          adjustDCGoal(c.color, up);
          c.goalTimer = kDriveWait;
        }
        if (c.goal == c.goalMax) status.setText(isRed ? "Too Much RED DC" : "Too Much IR DC");
      }
    }
  }
  return true;
}

void Form1::adjustDCGoal(LedColor& Color, vantrel::Direction& Direction) {
  sys.Globals.DCGoalAdjusted = true;
  float* goal = Color == LedColor::Red ? &RedDCGoal : Color == LedColor::Infrared ? &IRDCGoal : nullptr;
  if (goal == nullptr) return;
  if (Direction == vantrel::Direction::Up)
    *goal = raisedDCGoal(*goal);
  else if (Direction == vantrel::Direction::Down)
    *goal = loweredDCGoal(*goal);
}

void Form1::Speedy_Controler(LedColor& Color, vantrel::Direction& Direction) {
  for (LedColor color : {LedColor::Red, LedColor::Infrared}) {
    if (Color != color) continue;
    instruments::CSlider& drive = color == LedColor::Red ? CSlider2 : CSlider1;
    int16_t& wait = color == LedColor::Red ? RedCNTLTimer : IRCNTLTimer;
    const float v = drive.value();
    if (Direction == vantrel::Direction::Up && v < kDriveCeiling) {
      drive.setValue(halfwayToFullDrive(v));
    } else if (Direction == vantrel::Direction::Down && v > kDriveFloor) {
      drive.setValue(halvedDrive(v));
    } else {
      continue;
    }
    wait = kDriveWait;
    if (yieldInBlock()) return;
  }
}

void Form1::GETDCoutoffRAIL(LedColor& Color) {
  if ((Color != LedColor::Red && Color != LedColor::Infrared) || BlockInput.cols == 0) return;
  const bool isRed = Color == LedColor::Red;
  int32_t& started = isRed ? RedRailCheckStarted : IRRailCheckStarted;
  float& lastDC = isRed ? RedRailLastDC : IRRailLastDC;
  instruments::CSlider& drive = isRed ? CSlider2 : CSlider1;
  int16_t& wait = isRed ? RedCNTLTimer : IRCNTLTimer;
  bool& dcOK = isRed ? redDCOK : irDCOK;
  float& stepped = isRed ? RedRailSteppedDrive : IRRailSteppedDrive;
  // The newest reading of the block: every sample of it was taken before this call.
  const float reading = railReading(*this, isRed);
  stepped = kNoRailStep;
  auto stepDown = [&] {
    if (drive.value() > kRailStepAbove) drive.setValue(drive.value() - kDriveStep);
    wait = kDriveWait;
    stepped = drive.value();
  };
  if (started == 0) {
    // One reading per call: the first call only steps and keeps its reading.
    lastDC = reading;
    stepDown();
    started = 1;
    dcOK = false;
    return;
  }
  if (lastDC > reading)
    dcOK = true;
  else
    stepDown();
  lastDC = reading;
}

}  // namespace vantrel
