#pragma once
// One running instance of the system: its runtime, its shared state, and every window in
// creation order. Windows reach each other through it (sys.Form4.Text19).
// Built in system/System.cpp, the one place above every window's folder.
#include <memory>

#include "platform/daq/BoardLibrary.h"
#include "platform/vb/Application.h"
#include "state/Globals.h"

namespace vantrel {

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
class Form7;
class Form8;
class Form9;
class Form10;
class Form11;
class Form12;
class Form13;
class Form14;
class Form15;
class Form16;
class Form17;
class Form18;
class Form19;
class Form20;
class Form21;
class Form22;
class Form23;
class Form24;
class Form25;
class Form26;
class Form27;
class Form28;
class Form29;
class Form30;
class Form31;
class Form33;
class Form34;

class System : public vb::Application {
 public:
  System(core::Runtime& runtime, daq::BoardLibrary& boards);
  ~System();

  daq::BoardLibrary& boards() const { return boards_; }

  // The program module's variables; made before any window, so a window may use them as it is built.
  vantrel::Globals Globals;

  // True while the close handling unloads every window, so that the windows it unloads do not
  // each start the same sweep again.
  bool unloadingAllWindows = false;

  // Starts the program as the runtime would: the engine window's Load handling is the start-up.
  void start();

 private:
  daq::BoardLibrary& boards_;
  struct Windows;
  static std::unique_ptr<Windows> makeWindows(System& s);
  std::unique_ptr<Windows> windows_;

 public:
  vantrel::Form1& Form1;
  vantrel::Form2& Form2;
  vantrel::Form3& Form3;
  vantrel::Form4& Form4;
  vantrel::Form5& Form5;
  vantrel::Form6& Form6;
  vantrel::Form7& Form7;
  vantrel::Form8& Form8;
  vantrel::Form9& Form9;
  vantrel::Form10& Form10;
  vantrel::Form11& Form11;
  vantrel::Form12& Form12;
  vantrel::Form13& Form13;
  vantrel::Form14& Form14;
  vantrel::Form15& Form15;
  vantrel::Form16& Form16;
  vantrel::Form17& Form17;
  vantrel::Form18& Form18;
  vantrel::Form19& Form19;
  vantrel::Form20& Form20;
  vantrel::Form21& Form21;
  vantrel::Form22& Form22;
  vantrel::Form23& Form23;
  vantrel::Form24& Form24;
  vantrel::Form25& Form25;
  vantrel::Form26& Form26;
  vantrel::Form27& Form27;
  vantrel::Form28& Form28;
  vantrel::Form29& Form29;
  vantrel::Form30& Form30;
  vantrel::Form31& Form31;
  vantrel::Form33& Form33;
  vantrel::Form34& Form34;
};

}  // namespace vantrel
