#include "setup/Form2.h"

namespace vantrel {

Form2::Form2(System& system) : Window(system, "Form2", "Set LED Wavelengths", true) {}

}  // namespace vantrel
