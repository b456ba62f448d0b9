/*
 * Constructs an empty window by passing fixed settings to the base.
 */
#include "monitor/Form25.h"

namespace vantrel {

Form25::Form25(System& system) : Window(system, "Form25", "Form25", true, false) {}

}  // namespace vantrel
