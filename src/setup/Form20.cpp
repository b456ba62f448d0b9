#include "setup/Form20.h"

namespace vantrel {

Form20::Form20(System& system) : Window(system, "Form20", "Subject Selection", false) {}

}  // namespace vantrel
