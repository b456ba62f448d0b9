#include "monitor/Form17.h"

namespace vantrel {

Form17::Form17(System& system) : Window(system, "Form17", "Form17", true) {}

}  // namespace vantrel
