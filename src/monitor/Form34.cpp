#include "monitor/Form34.h"

namespace vantrel {

Form34::Form34(System& system) : Window(system, "Form34", "QVT Scheduler", true) {}

}  // namespace vantrel
