#include "monitor/Form24.h"

namespace vantrel {

Form24::Form24(System& system) : Window(system, "Form24", "Form24", true, false) {}

}  // namespace vantrel
