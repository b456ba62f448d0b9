// The two roads to the end of the program: "Close Program" and the engine window's unload.
#include "shell/Shutdown.h"

#include <initializer_list>

#include "shell/Form1.h"
#include "shell/Form5.h"
#include "state/ShutdownArrays.h"
#include "state/System.h"

namespace vantrel {

namespace {
void unloadInOrder(System& sys, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (vb::Form* f = sys.form(n)) f->Unload(vb::UnloadMode::FromCode);
}
}  // namespace

void endProgramNow(System& sys) {
  emptyShutdownArrays(sys.Globals);
  sys.runtime().endProgram();
}

void Form5::Command4_Click() {
  unloadInOrder(sys, {"Form1", "Form2", "Form3", "Form4", "Form6", "Form7", "Form8", "Form9", "Form10", "Form11",
                      "Form12", "Form13", "Form14", "Form15"});
  endProgramNow(sys);
}

}  // namespace vantrel
