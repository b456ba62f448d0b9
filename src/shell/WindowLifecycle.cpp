#include "shell/WindowLifecycle.h"

#include "platform/core/Runtime.h"
#include "state/System.h"
#include "state/Window.h"

namespace vantrel {

void LoadAllForms(System& sys, Window& caller) {
  for (vb::Form* f : sys.forms())
    if (!f->exists() && !f->loading()) f->Load();
  caller.Wire1.activate();
}

void CloseOrHideForm(System& sys, Window& w, int16_t& Cancel) {
  const int16_t visible = sys.visibleCount();
  if (visible >= 2) {
    Cancel = -1;
    w.Hide();
    return;
  }
  if (sys.unloadingAllWindows) return;  // part of a sweep already under way: the unload goes on
  sys.unloadingAllWindows = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{sys.unloadingAllWindows};
  for (vb::Form* f : sys.existing()) {
    try {
      f->Unload(vb::UnloadMode::FromCode);
    } catch (const core::ProgramEnded&) {
      throw;
    } catch (...) {
      // A window that fails to unload is passed over; the next one is taken.
    }
  }
}

}  // namespace vantrel
