#include "monitor/Form16.h"

namespace vantrel {

Form16::Form16(System& system) : Window(system, "Form16", "Form16", true) {}

}  // namespace vantrel
