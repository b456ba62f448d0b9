#include "setup/Form22.h"

namespace vantrel {

Form22::Form22(System& system) : Window(system, "Form22", "Sizing Chart", false) {}

}  // namespace vantrel
