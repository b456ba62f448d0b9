#include "shell/Form14.h"

namespace vantrel {

Form14::Form14(System& system) : Window(system, "Form14", "QVT", true) {}

}  // namespace vantrel
