#include "shell/Form33.h"

namespace vantrel {

Form33::Form33(System& system) : Window(system, "Form33", "QVT", true) {}

}  // namespace vantrel
