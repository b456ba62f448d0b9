/*
 * Builds the engine window by applying its design settings and then tying block and button events
 * to its methods. The button handlers open other windows held by the shared System.
 */
#include "shell/Form1.h"

#include <exception>

#include "acquisition/Form27.h"
#include "monitor/Form12.h"
#include "monitor/Form29.h"
#include "monitor/Form3.h"
#include "monitor/Form4.h"
#include "platform/vbrt/FileSystem.h"
#include "state/System.h"

namespace vantrel {

Form1::Form1(System& system) : Window(system, "Form1", "Tavorine SpO2", true) {
  designBlocks();
  designPanel();
  // The handlers capture this, so the window has to stay at one address; a copy would call back
  // into the old object.
  User1.onRunBlock = [this] { User1_RunBlock(); };

  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Command5.onClick = [this] { Command5_Click(); };
  User3.onRunBlock = [this] { User3_RunBlock(); };
  User5.onRunBlock = [this] { User5_RunBlock(); };
  User2.onRunBlock = [this] { User2_RunBlock(); };
}

bool Form1::FileExist(const std::string& sTestFile) const {
  // Any failure of the query only means the file cannot be used: no message, no error.
  try {
    // The path conversion sits inside the try as well, so a failure there also gives false.
    return vbrt::fileLength(sys.runtime().paths().toNative(sTestFile)).has_value();
  } catch (const std::exception&) {
    return false;
  }
}

void Form1::Command1_Click() { sys.Form12.Show(); }

void Form1::Command2_Click() { sys.Form3.Show(); }

void Form1::Command3_Click() {
  // Of the five button handlers, only this one hides the engine window before showing another.
  Hide();
  sys.Form4.Show();
}

void Form1::Command4_Click() { sys.Form27.Show(); }

void Form1::Command5_Click() { sys.Form29.Show(); }

}  // namespace vantrel
