#pragma once
// The base of every window of the system: it knows the running system, and carries the shared
// open and close behaviour (LoadAllForms first in the Load handling, CloseOrHideForm as the close
// handling) for the windows that have them.
#include <string>

#include "platform/blocks/Wire.h"
#include "platform/vb/Form.h"

namespace vantrel {

class System;

class Window : public vb::Form {
 public:
  // `shellHandling` false: the window has no Load and no close handling of its own.
  Window(System& system, std::string name, std::string caption, bool closeBox, bool shellHandling = true);

  // Brings the wire table into force; every window carries one.
  blocks::Wire Wire1{*this, "Wire1"};

 protected:
  // The window's own Load steps, after LoadAllForms.
  virtual void Loaded() {}

  void Form_Load() override;
  void Form_QueryUnload(int16_t& Cancel, vb::UnloadMode mode) override;

  System& sys;

 private:
  bool shellHandling_;
};

}  // namespace vantrel
