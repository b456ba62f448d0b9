#include "monitor/Form11.h"

namespace vantrel {

Form11::Form11(System& system) : Window(system, "Form11", "Quick Averaging Diagnostics", false) {}

}  // namespace vantrel
