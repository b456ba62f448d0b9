#include "monitor/Form31.h"

namespace vantrel {

Form31::Form31(System& system) : Window(system, "Form31", "Form31", true) {}

}  // namespace vantrel
