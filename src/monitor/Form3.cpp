#include "monitor/Form3.h"

namespace vantrel {

Form3::Form3(System& system) : Window(system, "Form3", "Message Center", true) {}

}  // namespace vantrel
