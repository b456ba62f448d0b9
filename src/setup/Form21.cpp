#include "setup/Form21.h"

namespace vantrel {

Form21::Form21(System& system) : Window(system, "Form21", "Weight Verification", false) {}

}  // namespace vantrel
