#include "setup/Form15.h"

namespace vantrel {

Form15::Form15(System& system) : Window(system, "Form15", "QVT", false) {}

}  // namespace vantrel
