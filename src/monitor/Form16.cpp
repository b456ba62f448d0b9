/*
 * Places four scopes in a two-by-two block, three grids beside them, and the rail readouts and
 * buttons underneath. The constructor connects the buttons but puts no data in the scopes or
 * grids.
 */
#include "monitor/Form16.h"

#include "monitor/DeveloperLayout.h"

namespace vantrel {

using namespace devlayout;

Form16::Form16(System& system) : Window(system, "Form16", "Form16", true) {
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  setSize(13350, 6630);

  plot(CScope1, "Long pass", 120, 120, 4560, 2160);
  plot(CScope2, "Medium pass", 4800, 120, 4560, 2160);
  plot(CScope3, "Short pass", 120, 2400, 4560, 2160);
  plot(CScope4, "", 4800, 2400, 4560, 2160);
  int32_t top = 120;
  for (instruments::Grid* g : {&Grid1, &Grid2, &Grid3}) {
    g->setGeometry(9480, top, 3600, 1440);
    g->resize(61, 3);
    // Tops are 120, 1620 and 3120, so the third grid ends at 4560, level with the lower scopes.
    top += 1500;
  }

  Label1(0).setCaption("1024 point IR rail evaluation");
  Label1(0).setGeometry(120, 4740, 4560, 270);
  Label1(0).setFontBold(true);
  // Element 0 is the title, so the readout labels start at index 1, each beside the box of the
  // same number.
  field(Label1(1), "# of samples in the rail", Text1, 120, 5040, 2640, 1200);
  field(Label1(2), "% of samples in the rail", Text2, 120, 5040 + kRowHeight, 2640, 1200);
  field(Label1(3), "# of times in the rail", Text3, 120, 5040 + 2 * kRowHeight, 2640, 1200);

  button(Command1, "+", 4800, 4740, 600);
  button(Command2, "-", 5520, 4740, 600);
  button(Command4, "zoom in X", 6240, 4740, 1440);
  button(Command5, "zoom out X", 7800, 4740, 1440);
}

}  // namespace vantrel
