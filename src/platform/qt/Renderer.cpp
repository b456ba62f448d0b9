/*
 * Builds one window for each form registered at construction and afterwards only looks them up, so
 * a form registered later gets no window here.
 */
#include "platform/qt/Renderer.h"

#include "platform/vb/Form.h"

namespace qtui {

Renderer::Renderer(vb::Application& app, std::chrono::milliseconds frame) : queue_(frame) {
  for (vb::Form* f : app.forms()) windows_.push_back(std::make_unique<FormWindow>(queue_, *f));
}

Renderer::~Renderer() = default;

FormWindow* Renderer::window(const vb::Form& form) const {
  // Matches by address, so two forms with equal names stay distinct.
  for (const auto& w : windows_)
    if (&w->form() == &form) return w.get();
  return nullptr;
}

QWidget* Renderer::widget(const vb::Control& control) const {
  FormWindow* w = window(control.form());
  Adapter* a = w ? w->adapter(control) : nullptr;
  return a ? a->widget() : nullptr;
}

}  // namespace qtui
