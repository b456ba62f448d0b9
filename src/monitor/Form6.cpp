#include "monitor/Form6.h"

#include "monitor/DesignPixels.h"

namespace vantrel {

Form6::Form6(System& system) : Window(system, "Form6", "Quick View Trends", false) {
  setSize(twipsPx(632), twipsPx(350));
  placePx(CStripChart1, 8, 8, 600, 300);
}

}  // namespace vantrel
