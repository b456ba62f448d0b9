// Every frame has the same shape: its texts from the top, the two answers side by side at the
// bottom. Frame 1 shows by design.
#include "setup/Form21.h"

#include <initializer_list>

#include "state/WindowDesign.h"

namespace vantrel {

using design::place;
using design::placeIn;

namespace {

// design() makes the client area 32 larger than the frame in both directions, 456 by 248, which
// leaves a margin of 16 on every side.
constexpr int32_t kFrameWidth = 424, kFrameHeight = 216;
constexpr int32_t kLineHeight = 22;
// Texts have to end above kButtonTop. The fullest frame, Frame5, ends its question at 132, which
// leaves 28 free.
constexpr int32_t kButtonTop = 160, kButtonWidth = 192, kButtonHeight = 40;

constexpr const char* kWeightRange = "Sensor Weight Range";
constexpr const char* kCorrectSensor = "Are you sure that the correct sensor is in use?";
constexpr const char* kSeeChart = "NO, see sizing chart";

// label is an index into Label1. All frames share that array, so an index used twice would
// overwrite the earlier caption. lines is the height to reserve, and the caller must judge how
// often the caption wraps.
struct Text {
  int16_t label;
  const char* caption;
  int32_t lines = 1;
};

// Column 0 starts at 12 and column 1 at 12 + 208 = 220. The second button ends at 412, so the
// frame keeps 12 free on both sides.
void answer(vb::Frame& frame, vb::CommandButton& b, const char* caption, int column) {
  b.setCaption(caption);
  b.setFontSize(10);
  b.setFontBold(true);
  placeIn(frame, b, 12 + column * (kButtonWidth + 16), kButtonTop, kButtonWidth, kButtonHeight);
}

}  // namespace

Form21::Form21(System& system) : Window(system, "Form21", "Weight Verification", false) {
  design();
  // Odd-numbered buttons are the YES answers and even-numbered ones the NO answers, as paired in
  // design(). The handlers capture this, so the window must stay at its address while they can
  // run.
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  Command6.onClick = [this] { Command6_Click(); };
  Command7.onClick = [this] { Command7_Click(); };
  Command8.onClick = [this] { Command8_Click(); };
  Command9.onClick = [this] { Command9_Click(); };
  Command10.onClick = [this] { Command10_Click(); };
  Command11.onClick = [this] { Command11_Click(); };
  Command12.onClick = [this] { Command12_Click(); };
  Command13.onClick = [this] { Command13_Click(); };
  Command14.onClick = [this] { Command14_Click(); };
  Command15.onClick = [this] { Command15_Click(); };
  Command16.onClick = [this] { Command16_Click(); };
}

void Form21::design() {
  design::clientSize(*this, kFrameWidth + 32, kFrameHeight + 32);

  // The weight texts come first in each frame, the question last, a line apart from them.
  auto frame = [this](vb::Frame& f, const char* caption, std::initializer_list<Text> texts, Text question,
                      vb::CommandButton& yes, vb::CommandButton& no, const char* noCaption, bool shown) {
    f.setCaption(caption);
    // All eight frames take the same rectangle, so just one may be visible at a time;
    // showOnlyFrame() and the shaved answers keep to that later.
    place(f, 16, 16, kFrameWidth, kFrameHeight);
    f.setVisible(shown);
    int32_t top = 28;
    for (const Text& t : texts) {
      vb::Label& l = Label1(t.label);
      l.setCaption(t.caption);
      l.setFontSize(10);
      l.setFontBold(true);
      placeIn(f, l, 24, top, kFrameWidth - 48, t.lines * kLineHeight);
      top += t.lines * kLineHeight + 2;
    }
    // Without weight texts, as in Frame7 and Frame8, the question moves up to 28, where the first
    // text would stand.
    if (texts.size() > 0) top += 10;
    vb::Label& q = Label1(question.label);
    q.setCaption(question.caption);
    q.setFontSize(10);
    placeIn(f, q, 24, top, kFrameWidth - 48, kLineHeight);
    answer(f, yes, "YES", 0);
    answer(f, no, noCaption, 1);
  };

  // Label 2 holds only a starting text here: the answers in Frame7 rewrite it before they show
  // this frame. Label 3 in Frame2 is treated the same way from Frame8.
  frame(Frame1, kWeightRange, {{2, "XS Sensor:   1 to 15 grams"}}, {15, kCorrectSensor}, Command1, Command2, kSeeChart,
        true);
  frame(Frame2, kWeightRange, {{3, "S Sensor:   > 15 grams"}}, {14, kCorrectSensor}, Command3, Command4, kSeeChart,
        false);
  frame(Frame3, kWeightRange, {{4, "S Sensor:   5 to 30 grams"}}, {13, kCorrectSensor}, Command5, Command6, kSeeChart,
        false);
  frame(Frame4, kWeightRange, {{5, "M Sensor:   31 to 100 grams"}}, {12, kCorrectSensor}, Command7, Command8,
        kSeeChart, false);
  // Three texts stand at 28, 52 and 76; top then reaches 100, and the extra 10 puts the question
  // at 110.
  frame(Frame5, kWeightRange,
        {{6, "L Sensor:   101 to 300 grams"}, {7, "XL Sensor:   301 to 500 grams"}, {8, "2XL Sensor:   > 500 grams"}},
        {11, kCorrectSensor}, Command9, Command10, kSeeChart, false);
  // The long caption reserves two lines, 44 high, so the question follows at 28 + 44 + 2 + 10 =
  // 84.
  frame(Frame6, kWeightRange, {{9, "The Thigh Sensor can be used on Thighs of rats <= 100 grams", 2}},
        {10, "Are you sure that this rat is <= 100 grams?"}, Command11, Command12, kSeeChart, false);
  frame(Frame7, "", {}, {0, "Is this subject shaved?"}, Command13, Command14, "NO", false);
  frame(Frame8, "", {}, {1, "Is this subject shaved?"}, Command15, Command16, "NO", false);
}

}  // namespace vantrel
