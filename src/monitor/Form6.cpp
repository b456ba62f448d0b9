#include "monitor/Form6.h"

namespace vantrel {

Form6::Form6(System& system) : Window(system, "Form6", "Quick View Trends", false) {}

}  // namespace vantrel
