#include "shell/Form1.h"

namespace vantrel {

Form1::Form1(System& system) : Window(system, "Form1", "Tavorine SpO2", true) {}

}  // namespace vantrel
