/*
 * Sends a window's load and close handling through the shared shell routines when shellHandling_
 * is set; Loaded() runs either way, after LoadAllForms when that applies.
 */
#include "state/Window.h"

#include "shell/WindowLifecycle.h"
#include "state/System.h"

namespace vantrel {

Window::Window(System& system, std::string name, std::string caption, bool closeBox, bool shellHandling)
    : vb::Form(system, std::move(name), std::move(caption), closeBox), sys(system), shellHandling_(shellHandling) {}

void Window::Form_Load() {
  if (shellHandling_) LoadAllForms(sys, *this);
  Loaded();
}

void Window::Form_QueryUnload(int16_t& Cancel, vb::UnloadMode) {
  if (shellHandling_) CloseOrHideForm(sys, *this, Cancel);
}

}  // namespace vantrel
