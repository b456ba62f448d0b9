// The developer windows' buttons: the y-range and width factors on the scopes they name
// (compounding), the windows they open and close, and the before-or-after filtering switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "acquisition/Form27.h"
#include "monitor/Form12.h"
#include "monitor/Form13.h"
#include "monitor/Form16.h"
#include "monitor/Form17.h"
#include "monitor/Form29.h"
#include "monitor/Form3.h"
#include "monitor/Form31.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;

// Checks the developer windows mostly from a table: each row gives a button, the scopes it acts
// on, the factor of one press and whether that factor goes to the width or the upper bound. One
// test walks the table, presses each button three times on a new system and checks what changed as
// well as what must not. Buttons and scopes are given as functions of the system, because the
// controls do not exist until the row's system is built. Two further tests cover the buttons that
// open and close windows and the filtering switch with its lamp.
struct ScaleCase {
  const char* name;
  std::function<vb::CommandButton&(System&)> button;
  std::function<std::vector<instruments::CScope*>(System&)> scopes;
  // Applied once for each press, so 0.5 takes an upper bound of 100 to 50, 25 and then 12.5.
  double factor;
  bool width;  // else the upper y bound
};

std::vector<ScaleCase> scaleCases() {
  // Form12's buttons also drive the three scopes on Form13, so a scope added to either window
  // belongs in this list if the buttons are to scale it.
  auto f12Scopes = [](System& s) -> std::vector<instruments::CScope*> {
    return {&s.Form12.CScope1, &s.Form13.CScope1, &s.Form13.CScope2, &s.Form13.CScope3};
  };
  auto f16Scopes = [](System& s) -> std::vector<instruments::CScope*> {
    return {&s.Form16.CScope1, &s.Form16.CScope2, &s.Form16.CScope3, &s.Form16.CScope4};
  };
  auto f3 = [](System& s) -> std::vector<instruments::CScope*> { return {&s.Form3.CScope1}; };
  auto f17 = [](System& s) -> std::vector<instruments::CScope*> { return {&s.Form17.CScope3}; };
  // The lambdas spell out their return type because deduction would drop the reference and return
  // a copy of the button. The wording of a row does not settle its factor: "zoom in X" is 1.5 on
  // Form3 but 0.75 on Form12, Form16 and Form17.
  return {
      {"Form3 bigger", [](System& s) -> vb::CommandButton& { return s.Form3.Command2; }, f3, 2.0, false},
      {"Form3 smaller", [](System& s) -> vb::CommandButton& { return s.Form3.Command3; }, f3, 0.5, false},
      {"Form3 zoom out X", [](System& s) -> vb::CommandButton& { return s.Form3.Command4; }, f3, 0.75, true},
      {"Form3 zoom in X", [](System& s) -> vb::CommandButton& { return s.Form3.Command5; }, f3, 1.5, true},
      {"Form12 zoom in Y", [](System& s) -> vb::CommandButton& { return s.Form12.Command2; }, f12Scopes, 2.0, false},
      {"Form12 zoom out Y", [](System& s) -> vb::CommandButton& { return s.Form12.Command3; }, f12Scopes, 0.5, false},
      {"Form12 zoom in X", [](System& s) -> vb::CommandButton& { return s.Form12.Command4; }, f12Scopes, 0.75, true},
      {"Form12 zoom out X", [](System& s) -> vb::CommandButton& { return s.Form12.Command5; }, f12Scopes, 1.5, true},
      {"Form16 +", [](System& s) -> vb::CommandButton& { return s.Form16.Command1; }, f16Scopes, 1.1, false},
      {"Form16 -", [](System& s) -> vb::CommandButton& { return s.Form16.Command2; }, f16Scopes, 0.9, false},
      {"Form16 zoom in X", [](System& s) -> vb::CommandButton& { return s.Form16.Command4; }, f16Scopes, 0.75, true},
      {"Form16 zoom out X", [](System& s) -> vb::CommandButton& { return s.Form16.Command5; }, f16Scopes, 1.5, true},
      {"Form17 zoom in Y", [](System& s) -> vb::CommandButton& { return s.Form17.Command2; }, f17, 2.0, false},
      {"Form17 zoom out Y", [](System& s) -> vb::CommandButton& { return s.Form17.Command3; }, f17, 0.5, false},
      {"Form17 zoom in X", [](System& s) -> vb::CommandButton& { return s.Form17.Command4; }, f17, 0.75, true},
      {"Form17 zoom out X", [](System& s) -> vb::CommandButton& { return s.Form17.Command5; }, f17, 1.5, true},
  };
}

// Three clicks compound the factor; the lower bound stays; Form13 follows Form12 while hidden.
TEST(DeveloperButtons, ScaleTheNamedScopesByTheirFactorThreeTimesOver) {
  for (const ScaleCase& c : scaleCases()) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new system, so the factors of one row cannot pile up on scopes that
    // another row shares.
    Harness h(test::simulatedBoards());
    vb::CommandButton& b = c.button(h.sys);
    // Shows only the window that holds the button. For the Form12 rows this leaves Form13 hidden,
    // which is the case the last check relies on.
    h.act([&] { b.form().Show(); });
    for (instruments::CScope* s : c.scopes(h.sys)) {
      // Set after the window is shown, so nothing done on showing can replace the starting values.
      // A lower bound other than 0 matters: scaled by mistake it would move, at 2.0 from -3 to
      // -24, while 0 would hide the error.
      s->setYMin(-3);
      s->setYMax(100);
      s->setWidth(4000);
    }
    for (int k = 0; k < 3; ++k) h.press(b);
    const double cube = c.factor * c.factor * c.factor;
    for (instruments::CScope* s : c.scopes(h.sys)) {
      // A row can cover four scopes, so a failure has to name the one it met.
      SCOPED_TRACE(s->form().name() + "." + s->name());
      EXPECT_EQ(s->yMin(), -3);
      if (c.width) {
        // With 0.75 the width goes 4000, 3000, 2250, 1687.5. The tolerance of 1 leaves room for a
        // width rounded to whole units.
        EXPECT_NEAR(s->width(), 4000 * cube, 1.0);
        EXPECT_NEAR(s->yMax(), 100, 1e-9);
      } else {
        // 1.1 takes 100 to 133.1 and 0.9 takes it to 72.9. The tolerance is wider than for an
        // untouched bound, to leave room for rounding in the repeated multiplication.
        EXPECT_NEAR(s->yMax(), 100 * cube, 1e-4);
        EXPECT_EQ(s->width(), 4000);
      }
    }
    EXPECT_FALSE(h.sys.Form13.visible());
  }
}

TEST(DeveloperButtons, OpenAndCloseTheirWindows) {
  Harness h(test::simulatedBoards());
  System& s = h.sys;
  h.act([&] { s.Form12.Show(); });
  h.press(s.Form12.Command7);
  EXPECT_TRUE(s.Form13.visible());
  h.press(s.Form12.Command8);
  EXPECT_TRUE(s.Form16.visible());
  h.press(s.Form12.Command9);
  EXPECT_TRUE(s.Form17.visible());
  h.press(s.Form17.Command1);
  EXPECT_FALSE(s.Form17.visible());
  // Pressed after the other Form12 buttons, because it closes the window they sit on.
  h.press(s.Form12.Command1);
  EXPECT_FALSE(s.Form12.visible());
  h.act([&] { s.Form29.Show(); });
  h.press(s.Form29.Command1);
  EXPECT_TRUE(s.Form31.visible());
  h.act([&] { s.Form3.Show(); });
  h.press(s.Form3.Command1);
  EXPECT_FALSE(s.Form3.visible());
  h.act([&] { s.Form27.Show(); });
  h.press(s.Form27.Command1);
  EXPECT_FALSE(s.Form27.visible());
}

TEST(DeveloperButtons, BeforeAfterFilteringSwitchesTheToggleAndItsLamp) {
  Harness h(test::simulatedBoards());
  System& s = h.sys;
  h.act([&] { s.Form12.Show(); });
  // The starting state is read and not assumed, so the test holds whichever way the switch begins.
  // Flag and lamp are both compared after each press, which catches a lamp that toggles by itself
  // and falls out of step.
  const bool initial = s.Globals.FilterComparisonToggle;
  h.press(s.Form12.Command6);
  EXPECT_EQ(s.Globals.FilterComparisonToggle, !initial);
  EXPECT_EQ(s.Form12.CLed1.value(), !initial);
  h.press(s.Form12.Command6);
  EXPECT_EQ(s.Globals.FilterComparisonToggle, initial);
  EXPECT_EQ(s.Form12.CLed1.value(), initial);
}

}  // namespace
}  // namespace vantrel
