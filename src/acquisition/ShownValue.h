#pragma once
// A developer text box that the hub rewrites at every sample: the number is formatted only
// when it differs from the one last formatted, and the box is not even compared while its text
// has not changed since it was last shown. Some boxes have a second writer (the beat detection
// writes indices into the same boxes for a while): the cached text then goes back in unformatted.
// The text a reader sees is the same as with a rewrite every time.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/vb/TextBox.h"
#include "platform/vbrt/NumberFormat.h"

namespace vantrel {

// Whether `box` still shows what was last put in it, by its change count.
class ShownBox {
 public:
  bool unchanged(const vb::TextBox& box) const { return box_ == &box && revision_ == box.textRevision(); }
  void put(vb::TextBox& box, const std::string& text) {
    if (box.text() != text) box.setText(text);
    box_ = &box;
    revision_ = box.textRevision();
  }

 private:
  const vb::TextBox* box_ = nullptr;
  uint64_t revision_ = 0;
};

template <class T>
class ShownValue {
 public:
  void show(vb::TextBox& box, T value) {
    const bool same = shown_ && value == last_;
    if (same && box_.unchanged(box)) return;
    if (!same) {
      if constexpr (std::is_same_v<T, float>)
        text_ = vbrt::formatSingle(value);
      else if constexpr (std::is_same_v<T, double>)
        text_ = vbrt::formatDouble(value);
      else
        text_ = std::to_string(value);
      last_ = value;
      shown_ = true;
    }
    box_.put(box, text_);
  }

 private:
  bool shown_ = false;
  T last_{};
  std::string text_;
  ShownBox box_;
};

// "True" or "False", compared only when the flag or the box changed.
class ShownFlag {
 public:
  void show(vb::TextBox& box, bool value) {
    if (shown_ && value == last_ && box_.unchanged(box)) return;
    static const std::string kTrue = "True", kFalse = "False";
    box_.put(box, value ? kTrue : kFalse);
    last_ = value;
    shown_ = true;
  }

 private:
  bool shown_ = false;
  bool last_ = false;
  ShownBox box_;
};

// A fixed caption (a string literal) written at every sample: put in only when another caption
// was asked for or the box changed since.
class ShownCaption {
 public:
  void show(vb::TextBox& box, const char* caption) {
    if (caption == last_ && box_.unchanged(box)) return;
    box_.put(box, caption);
    last_ = caption;
  }

 private:
  const char* last_ = nullptr;
  ShownBox box_;
};

}  // namespace vantrel

namespace vantrel {

// What the hub's per-sample texts last showed, and the LED weights as last read.
struct HubDeveloperTexts {
  ShownValue<float> redGoal, irGoal, redPtoP, irPtoP;
  ShownFlag redBig, redSmall, irBig, irSmall;
  ShownCaption redDCStatus, irDCStatus;
  ShownValue<int32_t> gainWait;
  ShownValue<double> irDCSecond, redDCSecond;
  double irDCSecondRaw = 0, redDCSecondRaw = 0, irDCSecondRounded = 0, redDCSecondRounded = 0;
  ShownValue<float> redWave, irWave, redEHb, redEHbO2, irEHb, irEHbO2;
  uint64_t etaRedRevision = 0, etaIRRevision = 0;
  float etaRed = 0, etaIR = 0;
  bool etaRead = false;
};

}  // namespace vantrel
