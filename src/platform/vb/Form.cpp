/*
 * Runs a window's life: load, show, hide and unload, telling the application and the window's
 * controls as it is created and destroyed. Show loads first, and requestClose goes through Unload,
 * so the handling that may cancel gets its say there too. Flags keep Load and Unload from entering
 * themselves.
 */
#include "platform/vb/Form.h"

#include <algorithm>

#include "platform/vb/Application.h"

namespace vb {

Form::Form(Application& app, std::string name, std::string caption, bool closeBox)
    : app_(app), name_(std::move(name)), caption_(std::move(caption)), closeBox_(closeBox) {
  app_.registerForm(this);
}

Form::~Form() { app_.unregisterForm(this); }

void Form::setCaption(std::string c) {
  if (caption_ == c) return;
  caption_ = std::move(c);
  notifyChanged();
}

void Form::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  notifyChanged();
}

void Form::setSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  notifyChanged();
}

void Form::setBackColor(Color c) {
  backColor_ = c;
  notifyChanged();
}

void Form::Load() {
  if (exists_ || loading_) return;
  loading_ = true;
  exists_ = true;
  visible_ = false;
  app_.created(this);
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{loading_};
  // Runs after exists_ is set, since a timer arms only when its form exists. The loop walks a
  // copy, so a change to controls_ on the way cannot invalidate the iteration.
  for (Control* c : std::vector<Control*>(controls_)) c->formLoaded();
  Form_Load();
}

void Form::Show() {
  Load();
  // The Load handling may have unloaded the window again; then there is nothing to show.
  if (!exists_) return;
  if (!visible_) {
    visible_ = true;
    notifyChanged();
  }
  ZOrder();
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  notifyChanged();
}

bool Form::Unload(UnloadMode mode) {
  if (!exists_ || unloading_) return false;
  unloading_ = true;
  // Clears the flag on each way out, a cancel or an exception included, so a later Unload can run.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{unloading_};
  int16_t cancel = 0;
  Form_QueryUnload(cancel, mode);
  if (cancel != 0 || !exists_) return false;
  Form_Unload(cancel);
  if (cancel != 0) return false;
  exists_ = false;
  visible_ = false;
  app_.destroyed(this);
  for (Control* c : std::vector<Control*>(controls_)) c->formUnloaded();
  notifyChanged();
  return true;
}

void Form::ZOrder() {
  ++front_;
  notifyChanged();
}

void Form::requestClose() {
  if (!closeBox_ || !exists_) return;
  Unload(UnloadMode::FormControlMenu);
}

Control* Form::control(std::string_view name, int16_t index) const {
  for (Control* c : controls_)
    if (c->name() == name && c->index() == index) return c;
  return nullptr;
}

void Form::registerControl(Control* c) { controls_.push_back(c); }

void Form::unregisterControl(Control* c) { std::erase(controls_, c); }

}  // namespace vb
