/*
 * Tracks forms in two non-owning lists: one in registration order, and one in creation order that
 * created() and destroyed() maintain. Lookup by name uses the first, counting visible windows the
 * second.
 */
#include "platform/vb/Application.h"

#include <algorithm>
#include <stdexcept>

#include "platform/vb/Form.h"

namespace vb {

Application::Application(core::Runtime& runtime) : runtime_(runtime) {}

void Application::activateWiring() {
  if (!activateWiring_) throw std::logic_error("the wiring was activated before a wire table was given");
  activateWiring_();
}

std::vector<Form*> Application::existing() const {
  std::vector<Form*> out;
  for (Form* f : creationOrder_)
    if (f->exists()) out.push_back(f);
  return out;
}

Form* Application::form(std::string_view name) const {
  for (Form* f : forms_)
    if (f->name() == name) return f;
  return nullptr;
}

int16_t Application::visibleCount() const {
  int16_t n = 0;
  for (Form* f : creationOrder_)
    if (f->visible()) ++n;
  return n;
}

void Application::unregisterForm(Form* f) {
  // Both lists hold raw pointers, so a form leaving must vanish from both.
  std::erase(forms_, f);
  std::erase(creationOrder_, f);
}

void Application::created(Form* f) {
  // Removing first keeps entries unique and moves a form created again to the end: A, B becomes B,
  // A when A is created again.
  std::erase(creationOrder_, f);
  creationOrder_.push_back(f);
}

void Application::destroyed(Form* f) { std::erase(creationOrder_, f); }

}  // namespace vb
