/*
 * Arranges four untitled scopes in two rows of two, each with its text box below.
 */
#include "monitor/Form31.h"

#include "monitor/DeveloperLayout.h"

namespace vantrel {

Form31::Form31(System& system) : Window(system, "Form31", "Form31", true) {
  setSize(9630, 5910);

  // Each scope with its text box below it.
  const struct {
    instruments::CScope& scope;
    vb::TextBox& text;
    int32_t left, top;
  } cells[] = {{CScope1, Text1, 120, 120}, {CScope2, Text2, 4800, 120}, {CScope3, Text3, 120, 2760},
               {CScope4, Text4, 4800, 2760}};
  for (const auto& c : cells) {
    devlayout::plot(c.scope, "", c.left, c.top, 4560, 2160);
    // 2220 is the plot height of 2160 plus a gap of 60; the box ends 255 above the second row.
    c.text.setGeometry(c.left, c.top + 2220, 4560, 285);
  }
}

}  // namespace vantrel
