/*
 * Sizes the window and places its single strip chart inside, leaving a margin around.
 */
#include "monitor/Form6.h"

#include "state/WindowDesign.h"

namespace vantrel {

Form6::Form6(System& system) : Window(system, "Form6", "Quick View Trends", false) {
  setSize(design::px(632), design::px(350));
  design::place(CStripChart1, 8, 8, 600, 300);
}

}  // namespace vantrel
