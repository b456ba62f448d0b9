/*
 * Builds the running system: it creates all its windows, publishes each one as a reference member,
 * and hands over the board library and the fixed wiring. The windows live in one heap-held struct
 * that System owns, and the Form references are plain aliases into it, valid exactly as long as
 * that struct. Construction comes first and only sets things up; start() then sets the program
 * going by loading Form1. Every window is constructed with the System itself, so windows reach
 * each other and the shared state through it.
 */
#include "state/System.h"

#include "platform/blocks/Wiring.h"
#include "state/WireTable.h"

#include "shell/Form1.h"
#include "setup/Form2.h"
#include "monitor/Form3.h"
#include "monitor/Form4.h"
#include "shell/Form5.h"
#include "monitor/Form6.h"
#include "monitor/Form7.h"
#include "monitor/Form8.h"
#include "monitor/Form9.h"
#include "monitor/Form10.h"
#include "monitor/Form11.h"
#include "monitor/Form12.h"
#include "monitor/Form13.h"
#include "shell/Form14.h"
#include "setup/Form15.h"
#include "monitor/Form16.h"
#include "monitor/Form17.h"
#include "setup/Form18.h"
#include "shell/Form19.h"
#include "setup/Form20.h"
#include "setup/Form21.h"
#include "setup/Form22.h"
#include "setup/Form23.h"
#include "monitor/Form24.h"
#include "monitor/Form25.h"
#include "monitor/Form26.h"
#include "acquisition/Form27.h"
#include "monitor/Form28.h"
#include "monitor/Form29.h"
#include "monitor/Form30.h"
#include "monitor/Form31.h"
#include "shell/Form33.h"
#include "monitor/Form34.h"

namespace vantrel {

// Owns one instance of each window. The struct is completed only here, so code that merely uses
// System need not include every window header. Members are destroyed in reverse order of
// declaration, form34 first and form1 last. The numbering has a gap: no form32 exists.
struct System::Windows {
  std::unique_ptr<vantrel::Form1> form1;
  std::unique_ptr<vantrel::Form2> form2;
  std::unique_ptr<vantrel::Form3> form3;
  std::unique_ptr<vantrel::Form4> form4;
  std::unique_ptr<vantrel::Form5> form5;
  std::unique_ptr<vantrel::Form6> form6;
  std::unique_ptr<vantrel::Form7> form7;
  std::unique_ptr<vantrel::Form8> form8;
  std::unique_ptr<vantrel::Form9> form9;
  std::unique_ptr<vantrel::Form10> form10;
  std::unique_ptr<vantrel::Form11> form11;
  std::unique_ptr<vantrel::Form12> form12;
  std::unique_ptr<vantrel::Form13> form13;
  std::unique_ptr<vantrel::Form14> form14;
  std::unique_ptr<vantrel::Form15> form15;
  std::unique_ptr<vantrel::Form16> form16;
  std::unique_ptr<vantrel::Form17> form17;
  std::unique_ptr<vantrel::Form18> form18;
  std::unique_ptr<vantrel::Form19> form19;
  std::unique_ptr<vantrel::Form20> form20;
  std::unique_ptr<vantrel::Form21> form21;
  std::unique_ptr<vantrel::Form22> form22;
  std::unique_ptr<vantrel::Form23> form23;
  std::unique_ptr<vantrel::Form24> form24;
  std::unique_ptr<vantrel::Form25> form25;
  std::unique_ptr<vantrel::Form26> form26;
  std::unique_ptr<vantrel::Form27> form27;
  std::unique_ptr<vantrel::Form28> form28;
  std::unique_ptr<vantrel::Form29> form29;
  std::unique_ptr<vantrel::Form30> form30;
  std::unique_ptr<vantrel::Form31> form31;
  std::unique_ptr<vantrel::Form33> form33;
  std::unique_ptr<vantrel::Form34> form34;
};

// Runs while System is still under construction, so a window constructor may store the reference
// it gets but must not use the Form members of System, which are not bound yet. The windows are
// made in ascending order; if one constructor throws, those already made are released with w. A
// new window needs a line here as well as in the struct and in the initializer list below, since
// binding a reference through an empty pointer is undefined.
std::unique_ptr<System::Windows> System::makeWindows(System& s) {
  auto w = std::make_unique<Windows>();
  w->form1 = std::make_unique<vantrel::Form1>(s);
  w->form2 = std::make_unique<vantrel::Form2>(s);
  w->form3 = std::make_unique<vantrel::Form3>(s);
  w->form4 = std::make_unique<vantrel::Form4>(s);
  w->form5 = std::make_unique<vantrel::Form5>(s);
  w->form6 = std::make_unique<vantrel::Form6>(s);
  w->form7 = std::make_unique<vantrel::Form7>(s);
  w->form8 = std::make_unique<vantrel::Form8>(s);
  w->form9 = std::make_unique<vantrel::Form9>(s);
  w->form10 = std::make_unique<vantrel::Form10>(s);
  w->form11 = std::make_unique<vantrel::Form11>(s);
  w->form12 = std::make_unique<vantrel::Form12>(s);
  w->form13 = std::make_unique<vantrel::Form13>(s);
  w->form14 = std::make_unique<vantrel::Form14>(s);
  w->form15 = std::make_unique<vantrel::Form15>(s);
  w->form16 = std::make_unique<vantrel::Form16>(s);
  w->form17 = std::make_unique<vantrel::Form17>(s);
  w->form18 = std::make_unique<vantrel::Form18>(s);
  w->form19 = std::make_unique<vantrel::Form19>(s);
  w->form20 = std::make_unique<vantrel::Form20>(s);
  w->form21 = std::make_unique<vantrel::Form21>(s);
  w->form22 = std::make_unique<vantrel::Form22>(s);
  w->form23 = std::make_unique<vantrel::Form23>(s);
  w->form24 = std::make_unique<vantrel::Form24>(s);
  w->form25 = std::make_unique<vantrel::Form25>(s);
  w->form26 = std::make_unique<vantrel::Form26>(s);
  w->form27 = std::make_unique<vantrel::Form27>(s);
  w->form28 = std::make_unique<vantrel::Form28>(s);
  w->form29 = std::make_unique<vantrel::Form29>(s);
  w->form30 = std::make_unique<vantrel::Form30>(s);
  w->form31 = std::make_unique<vantrel::Form31>(s);
  w->form33 = std::make_unique<vantrel::Form33>(s);
  w->form34 = std::make_unique<vantrel::Form34>(s);
  return w;
}

// The Form references dereference windows_, so windows_ has to be initialized before them. C++
// initializes members in the order the class declares them, whatever the order of this list, so
// the class must keep windows_ declared ahead of the references.
System::System(core::Runtime& runtime, daq::BoardLibrary& boards)
    : vb::Application(runtime),
      boards_(boards),
      windows_(makeWindows(*this)),
      Form1(*windows_->form1),
      Form2(*windows_->form2),
      Form3(*windows_->form3),
      Form4(*windows_->form4),
      Form5(*windows_->form5),
      Form6(*windows_->form6),
      Form7(*windows_->form7),
      Form8(*windows_->form8),
      Form9(*windows_->form9),
      Form10(*windows_->form10),
      Form11(*windows_->form11),
      Form12(*windows_->form12),
      Form13(*windows_->form13),
      Form14(*windows_->form14),
      Form15(*windows_->form15),
      Form16(*windows_->form16),
      Form17(*windows_->form17),
      Form18(*windows_->form18),
      Form19(*windows_->form19),
      Form20(*windows_->form20),
      Form21(*windows_->form21),
      Form22(*windows_->form22),
      Form23(*windows_->form23),
      Form24(*windows_->form24),
      Form25(*windows_->form25),
      Form26(*windows_->form26),
      Form27(*windows_->form27),
      Form28(*windows_->form28),
      Form29(*windows_->form29),
      Form30(*windows_->form30),
      Form31(*windows_->form31),
      Form33(*windows_->form33),
      Form34(*windows_->form34) {
  // Reached only after every window has been constructed, so a window constructor cannot count on
  // the board library or the wire table being set.
  setBoardLibrary(&boards_);
  // The table has to be in place before start() loads the first window.
  blocks::setWireTable(*this, wireTable());
}

// Defaulted here and not in the class, because deleting the Windows struct needs its complete
// type, which exists only in this file.
System::~System() = default;

// Loads Form1 alone; the other windows already exist as objects by now, and no further window is
// named here.
void System::start() { Form1.Load(); }

}  // namespace vantrel
