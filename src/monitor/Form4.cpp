#include "monitor/Form4.h"

namespace vantrel {

Form4::Form4(System& system) : Window(system, "Form4", "Monitor Subject", false) {}

}  // namespace vantrel
