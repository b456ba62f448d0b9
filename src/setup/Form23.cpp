#include "setup/Form23.h"

namespace vantrel {

Form23::Form23(System& system) : Window(system, "Form23", "Sensor Check", false) {}

}  // namespace vantrel
