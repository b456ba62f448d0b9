// The set-up windows and the LED wavelength window: captions, controls, the frames their
// buttons and texts sit in, a tidy layout whichever frame shows, and the wavelength lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/Form15.h"
#include "setup/Form18.h"
#include "setup/Form2.h"
#include "setup/Form20.h"
#include "setup/Form21.h"
#include "setup/Form22.h"
#include "setup/Form23.h"
#include "support/DesignSamples.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::expectDesign;
using test::expectTidyLayout;
using test::Harness;
using test::HarnessOptions;
using test::kindOf;

// Options with start switched off, used by the tests that look at the windows as they are
// designed. The wavelength list test takes the default options instead, because it needs lists
// that are filled during start-up.
HarnessOptions unstarted() {
  HarnessOptions o;
  o.start = false;
  return o;
}

const auto button = kindOf<vb::CommandButton>();
const auto label = kindOf<vb::Label>();
const auto frame = kindOf<vb::Frame>();

TEST(SetupWindows, CaptionsAndCloseBoxes) {
  Harness h(unstarted());
  System& s = h.sys;
  // The form is held by reference, so each row looks at the harness's own window. A row must not
  // outlive the harness, and the form's name is added to a failure because the loop shares one
  // line between seven windows.
  const struct {
    vb::Form& form;
    const char* caption;
    bool closeBox;
  } windows[] = {
      {s.Form2, "Set LED Wavelengths", true}, {s.Form15, "QVT", false},         {s.Form18, "Sensor Selection", false},
      {s.Form20, "Subject Selection", false}, {s.Form21, "Weight Verification", false},
      {s.Form22, "Sizing Chart", false},      {s.Form23, "Sensor Check", false},
  };
  for (const auto& w : windows) {
    EXPECT_EQ(w.form.caption(), w.caption) << w.form.name();
    EXPECT_EQ(w.form.closeBox(), w.closeBox) << w.form.name();
  }
}

TEST(SetupWindows, DesignSamplesAsTheTextsGiveThem) {
  Harness h(unstarted());
  System& s = h.sys;
  // In each row the number after the name is the index within a control array, and -1 stands for a
  // control that is not in an array. The rows are samples, so a control left out of a table is not
  // checked by it.
  expectDesign(s.Form15, {
                             {"Label1", -1, label, "Is the subject you wish to monitor anesthetized or awake?"},
                             {"Command1", -1, button, "Anesthetized Measurements"},
                             {"Command2", -1, button, "Awake Measurements"},
                         });
  expectDesign(s.Form20, {
                             {"Label1", -1, label, "Choose the subject that you wish to monitor:"},
                             {"Frame1", -1, frame, "Mouse"},
                             {"Command1", -1, button, "Neonatal Mouse"},
                             {"Command2", -1, button, "Adult Mouse"},
                             {"Frame2", -1, frame, "Rat"},
                             {"Command3", -1, button, "Neonatal Rat"},
                             {"Command4", -1, button, "Medium Rat <= 100 grams"},
                             {"Command5", -1, button, "Large Rat > 100 grams"},
                         });
  expectDesign(s.Form18, {
                             {"Label2", -1, label, "Select a sensor:"},
                             {"Frame1", -1, frame, "Neonatal Mouse"},
                             {"Frame2", -1, frame, "Adult Mouse", false},
                             {"Frame5", -1, frame, "Large Rat", false},
                             {"Command1", -1, button, "XS Collar Sensor"},
                             {"Command3", -1, button, "MRI Sensor with Thigh Clip"},
                             {"Command7", -1, button, "Paw Sensor"},
                             {"Command22", -1, button, "L, XL, 2XL Collar Sensor"},
                             {"Command6", -1, button, "MRI Sensor with Foot Clip"},
                         });
  // Label1 is a control array here, so its rows carry real indexes. The index says nothing about
  // the place on screen: 2 and 15 are the weight text and the question of the same frame, as the
  // frame test below spells out.
  expectDesign(s.Form21, {
                             {"Frame1", -1, frame, "Sensor Weight Range"},
                             {"Frame6", -1, frame, "Sensor Weight Range", false},
                             {"Frame7", -1, frame, "", false},
                             {"Label1", 2, label, "XS Sensor:   1 to 15 grams"},
                             {"Label1", 3, label, "S Sensor:   > 15 grams"},
                             {"Label1", 8, label, "2XL Sensor:   > 500 grams"},
                             {"Label1", 10, label, "Are you sure that this rat is <= 100 grams?"},
                             {"Label1", 15, label, "Are you sure that the correct sensor is in use?"},
                             {"Label1", 0, label, "Is this subject shaved?"},
                             {"Command1", -1, button, "YES"},
                             {"Command2", -1, button, "NO, see sizing chart"},
                             {"Command12", -1, button, "NO, see sizing chart"},
                             {"Command14", -1, button, "NO"},
                         });
  expectDesign(s.Form22, {
                             {"Label1", -1, label, "CAUTION:"},
                             {"Text1", -1, kindOf<vb::TextBox>(),
                              "Use of any sensor outside of its intended weight range is known to result in "
                              "inaccurate arterial oxygen saturation readings"},
                             {"Command1", -1, button, "Back to Subject Selection"},
                         });
  expectDesign(s.Form23, {
                             {"Label1", -1, label, "Did you change sensor size or type?"},
                             {"Command1", -1, button, "YES"},
                             {"Command2", -1, button, "NO"},
                         });
  // The combo boxes are checked for their design texts before any list is filled. The last test in
  // this file checks that the same two texts survive the filling.
  expectDesign(s.Form2, {
                            {"Label1", -1, label, "RED:"},
                            {"Combo1", -1, kindOf<vb::ComboBox>(), "666"},
                            {"Label2", -1, label, "IR:"},
                            {"Combo2", -1, kindOf<vb::ComboBox>(), "906"},
                            {"Command2", -1, button, "Insert Defaults"},
                            {"Command1", -1, button, "SET"},
                        });
  // Colours and the lock have no column in the tables above, so they are checked one by one.
  EXPECT_EQ(s.Form2.backColor(), vb::colors::Blue);
  EXPECT_EQ(s.Form22.Label1.foreColor(), vb::colors::Red);
  EXPECT_TRUE(s.Form22.Text1.locked());
}

// Frame by frame, the controls the choice of one frame shows.
struct FrameContents {
  // Both members point at controls owned by the form, so an entry is usable only while the harness
  // that holds the form is alive.
  vb::Frame& frame;
  std::vector<vb::Control*> controls;
};

// Checks that the frames lie exactly on top of each other, so that showing another one changes the
// contents without moving anything. The first entry gives the rectangle to match, which means the
// list must not be empty: front() on an empty vector is undefined.
void expectStackedFrames(const vb::Form& form, const std::vector<FrameContents>& frames) {
  const vb::Geometry& first = frames.front().frame.geometry();
  for (const FrameContents& f : frames) {
    SCOPED_TRACE(form.name() + "." + f.frame.name());
    const vb::Geometry& g = f.frame.geometry();
    // The four edges are joined in one check, so a failure does not say which edge differs; the
    // trace set above tells which frame it was.
    EXPECT_TRUE(g.left == first.left && g.top == first.top && g.width == first.width && g.height == first.height);
    // The container is compared by address. A control drawn over the right frame but placed on the
    // form itself fails here, and it would also stay on screen when the frame is hidden.
    for (const vb::Control* c : f.controls) EXPECT_EQ(c->container(), &f.frame) << c->key();
  }
}

TEST(SetupWindows, SensorButtonsSitInTheFrameOfTheirSubjectClass) {
  Harness h(unstarted());
  Form18& f = h.sys.Form18;
  expectStackedFrames(f, {
                             {f.Frame1, {&f.Command1, &f.Command2, &f.Command4}},
                             {f.Frame2, {&f.Command11, &f.Command12, &f.Command13, &f.Command7, &f.Command3}},
                             {f.Frame3, {&f.Command15, &f.Command16, &f.Command17}},
                             {f.Frame4, {&f.Command18, &f.Command19, &f.Command20, &f.Command5}},
                             {f.Frame5, {&f.Command22, &f.Command23, &f.Command24, &f.Command6}},
                         });
  // The count closes the table above. Its rows hold 3 + 5 + 3 + 4 + 4 = 19 different buttons, so
  // one added to the window without a row makes this fail, even though the frame check alone would
  // pass.
  int buttons = 0;
  for (const vb::Control* c : f.controls())
    if (dynamic_cast<const vb::CommandButton*>(c)) ++buttons;
  EXPECT_EQ(buttons, 19);
}

TEST(SetupWindows, WeightTextsAndAnswersSitInTheirFrame) {
  Harness h(unstarted());
  Form21& f = h.sys.Form21;
  // Gives an element of the label array as a plain control pointer, so that labels and buttons can
  // stand in one list.
  auto l = [&](int16_t i) -> vb::Control* { return &f.Label1(i); };
  // The answers go in pairs: frame n holds Command(2n-1) and Command(2n), so Frame5 holds Command9
  // and Command10. The labels use each index from 0 to 15 once. Frame5 has three weight texts
  // before its question, while Frame7 and Frame8 have one label each.
  expectStackedFrames(f, {
                             {f.Frame1, {l(2), l(15), &f.Command1, &f.Command2}},
                             {f.Frame2, {l(3), l(14), &f.Command3, &f.Command4}},
                             {f.Frame3, {l(4), l(13), &f.Command5, &f.Command6}},
                             {f.Frame4, {l(5), l(12), &f.Command7, &f.Command8}},
                             {f.Frame5, {l(6), l(7), l(8), l(11), &f.Command9, &f.Command10}},
                             {f.Frame6, {l(9), l(10), &f.Command11, &f.Command12}},
                             {f.Frame7, {l(0), &f.Command13, &f.Command14}},
                             {f.Frame8, {l(1), &f.Command15, &f.Command16}},
                         });
  // Within a frame the weight text comes before the question, which comes before the answers.
  EXPECT_LT(f.Label1(2).geometry().top, f.Label1(15).geometry().top);
  // Frame5 is the fullest case, with Label1(8) the last of its three weight texts. Both sides of
  // each comparison share a container, so their positions are measured from the same origin.
  EXPECT_LT(f.Label1(8).geometry().top, f.Label1(11).geometry().top);
  EXPECT_LT(f.Label1(11).geometry().top, f.Command9.geometry().top);
  // The two answers are compared by their left edges, YES side before NO side, and not by height.
  EXPECT_LT(f.Command9.geometry().left, f.Command10.geometry().left);
}

TEST(SetupWindows, SizingChartReadsAsTheTable) {
  Harness h(unstarted());
  Form22& f = h.sys.Form22;
  // Row 0 holds the column headings and column 0 the row names. The samples include cells that
  // must stay blank, such as (1, 3) and (3, 1), so text that slipped into a neighbouring cell is
  // noticed.
  const struct {
    int16_t row, column;
    const char* text;
  } cells[] = {
      {0, 1, "Mouse, unshaven"}, {0, 3, "Rat"},        {1, 0, "XS"},        {1, 1, "1-15 g"},
      {1, 2, "1-20 g"},          {1, 3, ""},           {2, 2, "over 20 g"}, {3, 1, ""},
      {6, 3, "over 500 g"},      {7, 1, "under 60 g"}, {7, 3, "up to 100 g"}, {8, 0, "Foot"},
      {8, 3, "over 100 g"},
  };
  for (const auto& c : cells)
    EXPECT_EQ(f.cell(c.row, c.column).caption(), c.text) << c.row << "," << c.column;
  EXPECT_EQ(f.Label2.caption(), "Sizing Chart");
  // The cells form a grid: rows top to bottom, columns left to right, all on the chart.
  EXPECT_LT(f.cell(1, 0).geometry().top, f.cell(2, 0).geometry().top);
  // Equal tops show that the first and last columns of row 4 are on one line; the next check shows
  // that columns 2 and 3 do not share a left edge.
  EXPECT_EQ(f.cell(4, 0).geometry().top, f.cell(4, 3).geometry().top);
  EXPECT_LT(f.cell(4, 2).geometry().left, f.cell(4, 3).geometry().left);
  // Unlike the samples above, this goes through the whole label array, so a single cell placed
  // outside the picture box fails.
  for (const auto& cell : f.Label3) EXPECT_EQ(cell.container(), &f.Picture1) << cell.key();
}

TEST(SetupWindows, LayoutIsTidyWhicheverFrameShows) {
  Harness h(unstarted());
  System& s = h.sys;
  // The casts are needed because a braced list in a range-for must have one element type, and
  // pointers to different form classes do not give one. Form18 and Form21 are left out here
  // because their stacked frames need the loop below.
  for (vb::Form* f : {static_cast<vb::Form*>(&s.Form2), static_cast<vb::Form*>(&s.Form15),
                      static_cast<vb::Form*>(&s.Form20), static_cast<vb::Form*>(&s.Form22),
                      static_cast<vb::Form*>(&s.Form23)})
    expectTidyLayout(*f);

  // Checks the layout once for each frame, with that frame shown and the others in the list
  // hidden. Visibility is set for the whole list on each pass, so nothing is left over from the
  // pass before. A frame missing from the list would keep its own visibility and could lie over
  // the one being checked.
  auto eachFrame = [](vb::Form& form, const std::vector<vb::Frame*>& frames) {
    for (vb::Frame* shown : frames) {
      SCOPED_TRACE(form.name() + "." + shown->name() + " shown");
      for (vb::Frame* other : frames) other->setVisible(other == shown);
      expectTidyLayout(form);
    }
  };
  Form18& f18 = s.Form18;
  eachFrame(f18, {&f18.Frame1, &f18.Frame2, &f18.Frame3, &f18.Frame4, &f18.Frame5});
  Form21& f21 = s.Form21;
  eachFrame(f21,
            {&f21.Frame1, &f21.Frame2, &f21.Frame3, &f21.Frame4, &f21.Frame5, &f21.Frame6, &f21.Frame7, &f21.Frame8});
}

TEST(SetupWindows, LoadFillsTheWavelengthListsInHalfNanometres) {
  Harness h;
  // Assertions stop the test here and at the counts, since the entries below are read by index up
  // to 70 and 110 and mean nothing if the lists are short.
  ASSERT_FALSE(h.ended());
  const vb::ComboBox& red = h.sys.Form2.Combo1;
  const vb::ComboBox& ir = h.sys.Form2.Combo2;
  // With half-nanometre steps and both ends included, 650 to 685 gives 35 * 2 + 1 = 71 entries,
  // and 890 to 945 gives 55 * 2 + 1 = 111.
  ASSERT_EQ(red.listCount(), 71);
  ASSERT_EQ(ir.listCount(), 111);
  // An entry is the first wavelength plus half the index: red 32 is 650 + 16 = 666 and infrared 21
  // is 890 + 10.5 = 900.5. Whole values are written without a decimal part, so "650.0" would fail.
  const struct {
    const vb::ComboBox& list;
    int16_t index;
    const char* entry;
  } entries[] = {
      {red, 0, "650"}, {red, 1, "650.5"}, {red, 32, "666"}, {red, 70, "685"},
      {ir, 0, "890"},  {ir, 21, "900.5"}, {ir, 32, "906"},  {ir, 110, "945"},
  };
  for (const auto& e : entries) EXPECT_EQ(e.list.list(e.index), e.entry) << e.list.name() << "(" << e.index << ")";
  // Filling selects nothing: the boxes keep their design texts.
  EXPECT_EQ(red.text(), "666");
  // The text equals entry 32 of the list, yet the index checked next stays at -1: a matching text
  // does not count as a selection.
  EXPECT_EQ(ir.text(), "906");
  EXPECT_EQ(red.listIndex(), -1);
}

}  // namespace
}  // namespace vantrel
