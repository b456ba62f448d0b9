#include "monitor/Form7.h"

namespace vantrel {

Form7::Form7(System& system) : Window(system, "Form7", "High and Low Alarm Values", false) {}

}  // namespace vantrel
