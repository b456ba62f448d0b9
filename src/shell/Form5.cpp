#include "shell/Form5.h"

namespace vantrel {

Form5::Form5(System& system) : Window(system, "Form5", "Vantrel Main", true) {}

}  // namespace vantrel
