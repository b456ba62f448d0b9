#include "monitor/Form13.h"

namespace vantrel {

Form13::Form13(System& system) : Window(system, "Form13", "Form13", true) {}

}  // namespace vantrel
