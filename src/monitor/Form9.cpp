#include "monitor/Form9.h"

namespace vantrel {

Form9::Form9(System& system) : Window(system, "Form9", "Basic Monitoring", false) {}

}  // namespace vantrel
