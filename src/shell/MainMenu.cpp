// "Monitor Subject": the road from the main menu into the set-up sequence.
#include "monitor/Form28.h"
#include "setup/Form15.h"
#include "shell/Form5.h"
#include "state/System.h"

namespace vantrel {

void Form5::Command3_Click() {
  if (sys.Globals.MultiplexerFound) sys.Form28.DigitalBitOut6.setBitValue(1);
  sys.Form15.Show();
}

}  // namespace vantrel
