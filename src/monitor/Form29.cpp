#include "monitor/Form29.h"

namespace vantrel {

Form29::Form29(System& system) : Window(system, "Form29", "Form29", true) {}

}  // namespace vantrel
