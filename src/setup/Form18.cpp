#include "setup/Form18.h"

namespace vantrel {

Form18::Form18(System& system) : Window(system, "Form18", "Sensor Selection", false) {}

}  // namespace vantrel
