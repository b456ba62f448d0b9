// The developer windows' own buttons: closing, opening each other, the zoom of their scopes
// and the before-or-after filtering switch.
#include <cstdint>

#include "acquisition/Form27.h"
#include "monitor/Form12.h"
#include "monitor/Form13.h"
#include "monitor/Form16.h"
#include "monitor/Form17.h"
#include "monitor/Form29.h"
#include "monitor/Form3.h"
#include "monitor/Form31.h"
#include "monitor/ScopeScaling.h"
#include "platform/vbrt/Round.h"
#include "state/System.h"

namespace vantrel {

// Only the upper end of each axis moves, from its present value, so clicks accumulate: 2 followed
// by 0.5 returns to the start. Scopes with different ranges keep their proportion to each other.
void ScaleScopeRange(std::initializer_list<instruments::CScope*> scopes, float factor) {
  for (instruments::CScope* s : scopes) s->setYMax(s->yMax() * double(factor));
}

void ScaleScopeWidth(std::initializer_list<instruments::CScope*> scopes, float factor) {
  for (instruments::CScope* s : scopes) {
    // Changes the width of the control itself, not its axis. The result is rounded to whole units
    // on every click, halves to even: 1001 by 1.5 is 1501.5 and becomes 1502, while 1003 gives
    // 1504.5 and becomes 1504.
    const float width = float(s->width()) * factor;
    s->setWidth(int32_t(vbrt::roundHalfEven(double(width))));
  }
}

void Form3::Command1_Click() { Hide(); }
void Form3::Command2_Click() { ScaleScopeRange({&CScope1}, 2.0f); }
void Form3::Command3_Click() { ScaleScopeRange({&CScope1}, 0.5f); }
// The two width steps do not cancel out: 4000 becomes 3000 and then 4500.
void Form3::Command4_Click() { ScaleScopeWidth({&CScope1}, 0.75f); }
void Form3::Command5_Click() { ScaleScopeWidth({&CScope1}, 1.5f); }

// Form12's zoom reaches the breath filter stages on Form13 too, shown or not.
void Form12::Command1_Click() { Hide(); }
// Each scope is scaled from its own range, so the filter stages need not start out equal to
// CScope1.
void Form12::Command2_Click() {
  ScaleScopeRange({&CScope1, &sys.Form13.CScope1, &sys.Form13.CScope2, &sys.Form13.CScope3}, 2.0f);
}
void Form12::Command3_Click() {
  ScaleScopeRange({&CScope1, &sys.Form13.CScope1, &sys.Form13.CScope2, &sys.Form13.CScope3}, 0.5f);
}
void Form12::Command4_Click() {
  ScaleScopeWidth({&CScope1, &sys.Form13.CScope1, &sys.Form13.CScope2, &sys.Form13.CScope3}, 0.75f);
}
void Form12::Command5_Click() {
  ScaleScopeWidth({&CScope1, &sys.Form13.CScope1, &sys.Form13.CScope2, &sys.Form13.CScope3}, 1.5f);
}
void Form12::Command6_Click() {
  // A reference, so the negation changes the shared switch itself and the lamp then shows the new
  // state.
  bool& toggle = sys.Globals.FilterComparisonToggle;
  toggle = !toggle;
  CLed1.setValue(toggle);
}
void Form12::Command7_Click() { sys.Form13.Show(); }
void Form12::Command8_Click() { sys.Form16.Show(); }
void Form12::Command9_Click() { sys.Form17.Show(); }

// Finer steps than on the other windows, and not exact inverses: 1.1 followed by 0.9 leaves 99 %
// of the range.
void Form16::Command1_Click() { ScaleScopeRange({&CScope4, &CScope1, &CScope2, &CScope3}, 1.1f); }
void Form16::Command2_Click() { ScaleScopeRange({&CScope4, &CScope1, &CScope2, &CScope3}, 0.9f); }
void Form16::Command4_Click() { ScaleScopeWidth({&CScope1, &CScope2, &CScope3, &CScope4}, 0.75f); }
void Form16::Command5_Click() { ScaleScopeWidth({&CScope1, &CScope2, &CScope3, &CScope4}, 1.5f); }

void Form17::Command1_Click() { Hide(); }
void Form17::Command2_Click() { ScaleScopeRange({&CScope3}, 2.0f); }
void Form17::Command3_Click() { ScaleScopeRange({&CScope3}, 0.5f); }
void Form17::Command4_Click() { ScaleScopeWidth({&CScope3}, 0.75f); }
void Form17::Command5_Click() { ScaleScopeWidth({&CScope3}, 1.5f); }

void Form27::Command1_Click() { Hide(); }

void Form29::Command1_Click() { sys.Form31.Show(); }

}  // namespace vantrel
