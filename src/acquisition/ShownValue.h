#pragma once
// A developer text box that the hub rewrites at every sample: the number is formatted only
// when it differs from the one shown, which keeps 300 rewrites a second cheap. The text a
// reader sees is the same as with a rewrite every time.
#include <cstdint>
#include <string>

#include "platform/vb/TextBox.h"
#include "platform/vbrt/NumberFormat.h"

namespace vantrel {

template <class T>
class ShownValue {
 public:
  void show(vb::TextBox& box, T value) {
    if (shown_ && value == last_ && box.text() == text_) return;
    if constexpr (std::is_same_v<T, float>)
      text_ = vbrt::formatSingle(value);
    else if constexpr (std::is_same_v<T, double>)
      text_ = vbrt::formatDouble(value);
    else
      text_ = std::to_string(value);
    box.setText(text_);
    last_ = value;
    shown_ = true;
  }

 private:
  bool shown_ = false;
  T last_{};
  std::string text_;
};

}  // namespace vantrel

namespace vantrel {

// What the hub's per-sample texts last showed, and the LED weights as last read.
struct HubDeveloperTexts {
  ShownValue<float> redGoal, irGoal, redPtoP, irPtoP;
  ShownValue<int32_t> gainWait;
  ShownValue<double> irDCSecond, redDCSecond;
  double irDCSecondRaw = 0, redDCSecondRaw = 0, irDCSecondRounded = 0, redDCSecondRounded = 0;
  ShownValue<float> redWave, irWave, redEHb, redEHbO2, irEHb, irEHbO2;
  std::string etaRedText, etaIRText;
  float etaRed = 0, etaIR = 0;
  bool etaRead = false;
};

}  // namespace vantrel
