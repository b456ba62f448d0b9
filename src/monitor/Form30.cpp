#include "monitor/Form30.h"

namespace vantrel {

Form30::Form30(System& system) : Window(system, "Form30", "Auto Cycle Summary", true) {}

}  // namespace vantrel
