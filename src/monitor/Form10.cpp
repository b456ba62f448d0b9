#include "monitor/Form10.h"

namespace vantrel {

Form10::Form10(System& system) : Window(system, "Form10", "Breath Pleth", false) {}

}  // namespace vantrel
