#include "acquisition/Form27.h"

namespace vantrel {

Form27::Form27(System& system) : Window(system, "Form27", "Form27", true) {}

}  // namespace vantrel
