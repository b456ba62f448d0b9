#include "shell/Form19.h"

namespace vantrel {

Form19::Form19(System& system) : Window(system, "Form19", "Insufficient Light", false) {}

}  // namespace vantrel
