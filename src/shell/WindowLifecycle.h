#pragma once
// The shared open and close behaviour of the windows.
#include <cstdint>

namespace vantrel {

class System;
class Window;

// Creates, hidden and in number order, every window that does not exist yet (each one's Load
// handling runs before the next is taken), then brings the wiring into force through the
// calling window's Wire1.
void LoadAllForms(System& sys, Window& caller);

// The close handling of the windows: only hides `w` while another window is still visible;
// when it was the last one, unloads every window (the engine window's Unload ends the program).
void CloseOrHideForm(System& sys, Window& w, int16_t& Cancel);

}  // namespace vantrel
