#include "monitor/Form8.h"

namespace vantrel {

Form8::Form8(System& system) : Window(system, "Form8", "Save File Type", false) {}

}  // namespace vantrel
