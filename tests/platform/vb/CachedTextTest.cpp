// Texts kept from one write to the next: a number is formatted once per value, and whatever
// else writes the box in between (another stage, the operator), the next write shows the
// number's text again, with one Change for each real change of the text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VbTestRig.h"
#include "acquisition/ShownValue.h"

namespace {

using Log = std::vector<std::string>;

// One step on Text1: the cached writer shows a number (or a flag), or someone else writes it.
struct Step {
  enum Kind { Number, Flag, Caption, Other, Operator } kind;
  float number = 0;
  const char* other = "";
  const char* text;  // what the box shows after the step
  bool change;       // whether the step ran Text1_Change
};

struct CachedText : vbtest::Shown {
  vantrel::ShownValue<float> value;
  vantrel::ShownFlag flag;
  vantrel::ShownCaption caption;

  void run(const std::vector<Step>& steps) {
    int n = 0;
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::Number: value.show(form.Text1, s.number); break;
        case Step::Flag: flag.show(form.Text1, s.number != 0); break;
        case Step::Caption: caption.show(form.Text1, s.other); break;
        case Step::Other: form.Text1.setText(s.other); break;
        case Step::Operator: form.Text1.userType(s.other); break;
      }
      EXPECT_EQ(form.Text1.text(), s.text) << "step " << n;
      EXPECT_EQ(takeLog(), s.change ? Log{"Text1_Change"} : Log{}) << "step " << n;
      ++n;
    }
  }
};

TEST(CachedText, ShowsTheNumberAgainAfterAnotherWriter) {
  CachedText t;
  t.run({
      {Step::Number, 33.3f, "", "33.3", true},
      {Step::Number, 33.3f, "", "33.3", false},
      {Step::Other, 0, "12", "12", true},        // the beat detection's index in the same box
      {Step::Number, 33.3f, "", "33.3", true},   // same value: back without reformatting
      {Step::Other, 0, "33.3", "33.3", false},   // the same text written by someone else
      {Step::Number, 33.3f, "", "33.3", false},
      {Step::Operator, 0, "abc", "abc", true},
      {Step::Number, 33.3f, "", "33.3", true},
      {Step::Number, -0.0f, "", "0", true},
      {Step::Number, 0.0f, "", "0", false},
      {Step::Number, 1e-5f, "", "1E-05", true},
  });
}

TEST(CachedText, FlagShowsTrueOrFalseAgainAfterAnotherWriter) {
  CachedText t;
  t.run({
      {Step::Flag, 0, "", "False", true},
      {Step::Flag, 0, "", "False", false},
      {Step::Flag, 1, "", "True", true},
      {Step::Other, 0, "x", "x", true},
      {Step::Flag, 1, "", "True", true},
      {Step::Other, 0, "True", "True", false},
      {Step::Flag, 1, "", "True", false},
  });
}

TEST(CachedText, CaptionIsPutBackAfterAnotherWriter) {
  CachedText t;
  static const char* const kHappy = "RED DC is happy";
  static const char* const kTooMuch = "Too Much RED DC";
  t.run({
      {Step::Caption, 0, kHappy, "RED DC is happy", true},
      {Step::Caption, 0, kHappy, "RED DC is happy", false},
      {Step::Other, 0, "Not Enough RED DC", "Not Enough RED DC", true},
      {Step::Caption, 0, kHappy, "RED DC is happy", true},
      {Step::Caption, 0, kTooMuch, "Too Much RED DC", true},
      {Step::Caption, 0, kHappy, "RED DC is happy", true},
      {Step::Operator, 0, "typed", "typed", true},
      {Step::Caption, 0, kHappy, "RED DC is happy", true},
  });
}

// Two writers on one box, each with its own cache, alternate without losing either text.
TEST(CachedText, TwoCachedWritersOnOneBox) {
  CachedText t;
  vantrel::ShownValue<double> second;
  for (int i = 0; i < 3; ++i) {
    t.value.show(t.form.Text1, 97.25f);
    EXPECT_EQ(t.form.Text1.text(), "97.25");
    second.show(t.form.Text1, 0.1 + 0.2);
    EXPECT_EQ(t.form.Text1.text(), "0.3");
  }
  EXPECT_EQ(t.takeLog().size(), 6u);
}

TEST(CachedText, NumericTextShowsItsValueAgainAfterAnotherWriter) {
  vbtest::Shown s;
  blocks::NumericText& box = s.form.NumericText1;
  box.setValue(0.25);
  EXPECT_EQ(box.text(), "0.25");
  box.setText("other");
  box.setValue(0.25);
  EXPECT_EQ(box.text(), "0.25");
  EXPECT_TRUE(box.deliver("InputText", core::Value(2.5f)));  // a single arrives: its own text
  EXPECT_EQ(box.text(), "2.5");
  box.setValue(0.25);
  EXPECT_EQ(box.text(), "0.25");
  box.setValue(-1.0 / 3);
  EXPECT_EQ(box.text(), "-0.333333333333333");
}

}  // namespace
