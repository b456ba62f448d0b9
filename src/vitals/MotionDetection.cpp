// Motion in awake measurements: movement moves the spectral centroid of the AC channels below
// the heart rate. A centroid at or below a trigger point set by the heart rate and the
// operator's sensitivity raises MotionDetected, held for one further check.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "monitor/Form29.h"
#include "monitor/Form4.h"
#include "platform/vbrt/NumberFormat.h"
#include "shell/Form1.h"
#include "state/System.h"
#include "vitals/dsp/MotionTrigger.h"

namespace vantrel {

void Form1::SecondMotionDetection(int32_t& arraysize) {
  SpectralConditioningState& c = Conditioning;
  MotionDetectionState& m = Motion;
  Globals& g = sys.Globals;
  const int32_t N = arraysize;
  if (N != 512) return;  // the windows hold 513 elements
  const int32_t half = N / 2;

  // 1, 2. Blackman window; elements 0 and 511 get 0, element 512 lies outside the transform.
  if (m.BlackmanPi != g.Pi) {
    m.BlackmanPi = g.Pi;
    for (int32_t i = 0; i <= N; ++i)
      m.Blackman[size_t(i)] =
          0.42 - 0.5 * std::cos(2 * g.Pi * i / (N - 1)) + 0.08 * std::cos(4 * g.Pi * i / (N - 1));
  }
  for (int32_t i = 0; i <= N; ++i) {
    c.RedMotionWindow[size_t(i)] *= m.Blackman[size_t(i)];
    c.IRMotionWindow[size_t(i)] *= m.Blackman[size_t(i)];
  }
  sys.Form29.CScope1.setData(std::vector<double>(c.RedMotionWindow.begin(), c.RedMotionWindow.end()));
  sys.Form29.CScope2.setData(std::vector<double>(c.IRMotionWindow.begin(), c.IRMotionWindow.end()));

  // 3 to 5. Spectra.
  c.RedMotionImag.fill(0);
  c.IRMotionImag.fill(0);
  FFTX1.forward(c.RedMotionWindow.data(), c.RedMotionImag.data(), N);
  FFTX1.forward(c.IRMotionWindow.data(), c.IRMotionImag.data(), N);
  for (int32_t k = 0; k <= half; ++k) {
    const size_t i = size_t(k);
    m.RedMotionMagnitude[i] =
        std::sqrt(c.RedMotionWindow[i] * c.RedMotionWindow[i] + c.RedMotionImag[i] * c.RedMotionImag[i]) / half;
    m.IRMotionMagnitude[i] =
        std::sqrt(c.IRMotionWindow[i] * c.IRMotionWindow[i] + c.IRMotionImag[i] * c.IRMotionImag[i]) / half;
  }

  // 6, 7. The breathing is no motion: its two bins count half.
  if (BreathRate > 60) {
    const int32_t b = dsp::breathBin(BreathRate);
    if (b >= 0 && b + 1 <= half) {
      for (int32_t k : {b, b + 1}) {
        m.RedMotionMagnitude[size_t(k)] /= 2;
        m.IRMotionMagnitude[size_t(k)] /= 2;
      }
    }
  }
  sys.Form29.CScope3.setData(std::vector<double>(m.RedMotionMagnitude.begin(), m.RedMotionMagnitude.end()));
  sys.Form29.CScope4.setData(std::vector<double>(m.IRMotionMagnitude.begin(), m.IRMotionMagnitude.end()));

  // 8, 9. Centroids over 0 to 50 Hz; flat-zero spectra (no samples yet) decide nothing.
  double SR = 0, MR = 0, SI = 0, MI = 0, SK = 0;
  for (int32_t k = 0; k <= N / 6; ++k) {
    SR += m.RedMotionMagnitude[size_t(k)];
    MR += k * m.RedMotionMagnitude[size_t(k)];
    SI += m.IRMotionMagnitude[size_t(k)];
    MI += k * m.IRMotionMagnitude[size_t(k)];
    SK += k;
  }
  if (SR == 0 || SI == 0 || SK == 0) return;

  // 10. Centroids in bins.
  m.RedFrequencyCentroid = MR / SR;
  m.IRFrequencyCentroid = MI / SI;
  m.RedAmplitudeCentroid = MR / SK;
  m.IRAmplitudeCentroid = MI / SK;
  sys.Form29.Text1.setText(vbrt::formatDouble(m.RedAmplitudeCentroid));
  sys.Form29.Text2.setText(vbrt::formatDouble(m.RedFrequencyCentroid));
  sys.Form29.Text3.setText(vbrt::formatDouble(m.IRAmplitudeCentroid));
  sys.Form29.Text4.setText(vbrt::formatDouble(m.IRFrequencyCentroid));

  // 11. The operator's sensitivity; a slider value outside 1 to 5 leaves the factor at 0.
  const bool rat = g.SensorTypeFlags.RatCollarSensor || g.SensorTypeFlags.RatThroatSensor;
  const dsp::Sensitivity sensitivity = dsp::motionSensitivity(sys.Form4.CSlider1.value(), rat);
  m.SensitivityFactor = sensitivity.factor;
  if (!sensitivity.caption.empty()) sys.Form4.Label5.setCaption(std::string(sensitivity.caption));

  // 12 to 15. The decision, held for one further check after a detection.
  float result = 0;
  m.TriggerPoint = 0;
  if (const std::optional<float> trigger = dsp::motionTriggerPoint(averagePulse, m.SensitivityFactor)) {
    m.TriggerPoint = *trigger;
    m.WeightedCentroid = float(0.4 * m.IRFrequencyCentroid + 0.6 * m.RedFrequencyCentroid);
    if (m.WeightedCentroid <= m.TriggerPoint) {
      result = 1;
      g.MotionHoldCount = 2;
    } else if (g.MotionHoldCount == 0) {
      result = 0;
    } else {
      result = g.MotionDetected;
    }
  }
  if (g.MotionHoldCount > 0) --g.MotionHoldCount;

  // 16, 17.
  sys.Form29.Text7.setText(vbrt::formatDouble(0.4 * m.IRFrequencyCentroid + 0.6 * m.RedFrequencyCentroid));
  sys.Form29.Text5.setText(vbrt::formatSingle(m.TriggerPoint));
  g.MotionDetected = result;
}

}  // namespace vantrel
