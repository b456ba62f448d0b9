#include "monitor/Form12.h"

namespace vantrel {

Form12::Form12(System& system) : Window(system, "Form12", "Form12", true) {}

}  // namespace vantrel
