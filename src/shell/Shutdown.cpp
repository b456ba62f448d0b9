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

void Form1::Form_Unload(int16_t& Cancel) {
  (void)Cancel;
  // Every window but this one and the main menu; each goes through its own close handling.
  unloadInOrder(sys, {"Form2",  "Form3",  "Form4",  "Form6",  "Form7",  "Form8",  "Form9",  "Form10",
                      "Form11", "Form12", "Form13", "Form14", "Form15", "Form16", "Form17", "Form18",
                      "Form19", "Form20", "Form21", "Form22", "Form23", "Form24", "Form25", "Form26",
                      "Form27", "Form28", "Form29", "Form30", "Form31", "Form33", "Form34"});
  endProgramNow(sys);
}

void Form5::Command4_Click() {
  unloadInOrder(sys, {"Form1", "Form2", "Form3", "Form4", "Form6", "Form7", "Form8", "Form9", "Form10", "Form11",
                      "Form12", "Form13", "Form14", "Form15"});
  endProgramNow(sys);
}

}  // namespace vantrel
