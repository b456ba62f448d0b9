#include "monitor/Form28.h"

namespace vantrel {

Form28::Form28(System& system) : Window(system, "Form28", "Manual Multiplexer", false) {}

}  // namespace vantrel
