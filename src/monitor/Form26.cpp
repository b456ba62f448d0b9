#include "monitor/Form26.h"

namespace vantrel {

Form26::Form26(System& system) : Window(system, "Form26", "Temperature (C)", false) {}

}  // namespace vantrel
