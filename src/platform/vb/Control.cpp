/*
 * Holds the state common to all controls and tells observers about changes. A setter stores the
 * new value first and notifies afterwards, so an observer that reads back sees the new state.
 * Registration with the form lasts from construction to destruction, so the form must outlive its
 * controls.
 */
#include "platform/vb/Control.h"

#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace vb {

Observable::Token Observable::subscribe(std::function<void()> fn) {
  // Tokens only count up, so one already unsubscribed does not come to name a newer observer.
  const Token t = next_++;
  observers_.emplace(t, std::move(fn));
  return t;
}

void Observable::unsubscribe(Token t) { observers_.erase(t); }

void Observable::notifyChanged() {
  if (observers_.empty()) return;
  // An observer may unsubscribe while being told.
  const auto copy = observers_;
  // Runs in subscription order, as the map is sorted by token; an observer added meanwhile first
  // hears of the next change.
  for (const auto& [t, fn] : copy) fn();
}

Control::Control(Form& form, std::string_view kind, std::string name, int16_t index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {
  // The derived part is not constructed yet, so registration cannot rely on overrides such as
  // rendered().
  form_.registerControl(this);
}

Control::~Control() { form_.unregisterControl(this); }

std::string Control::key() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}

void Control::setEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  changed();
  // Runs after the observers were told, and only on a real change, so a repeated setEnabled(true)
  // does not reach it.
  enabledChanged();
}

void Control::setGeometry(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Notifies even when the rectangle is the same, unlike setWidth().
  geometry_ = Geometry{left, top, width, height};
  changed();
}

void Control::setWidth(int32_t w) {
  if (geometry_.width == w) return;
  geometry_.width = w;
  changed();
}

void Control::setForeColor(Color c) {
  if (foreColor_ == c) return;
  foreColor_ = c;
  changed();
}

void Control::setBackColor(Color c) {
  if (backColor_ == c) return;
  backColor_ = c;
  changed();
}

void Control::setFont(Font f) {
  if (font_ == f) return;
  font_ = std::move(f);
  changed();
}

void Control::setFontSize(float points) {
  // Edits a copy because setFont() compares with font_; changing font_ in place would make both
  // equal and lose the notification.
  Font f = font_;
  f.size = points;
  setFont(std::move(f));
}

void Control::setFontBold(bool bold) {
  Font f = font_;
  f.bold = bold;
  setFont(std::move(f));
}

void Control::setContainer(Control* c) {
  container_ = c;
  changed();
}

bool Control::deliver(std::string_view, const core::Value&) { return false; }
bool Control::hasMember(std::string_view) const { return false; }
bool Control::hasEvent(std::string_view) const { return false; }

std::string Control::endpointPath() const { return form_.name() + "." + key(); }

bool Control::operable() const {
  if (!form_.visible() || !form_.enabled() || !enabled_ || !visible_) return false;
  // Walks outwards through the containers: a button in a disabled frame is not operable although
  // its own flags are both true.
  for (const Control* c = container_; c; c = c->container())
    if (!c->enabled() || !c->visible()) return false;
  return true;
}

void Control::raise(std::string_view event, const core::Value& value) {
  form_.app().bus().raise(*this, event, value);
}

}  // namespace vb
