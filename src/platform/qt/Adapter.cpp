/*
 * A change in the control only marks the adapter in the queue. When sync runs later, refresh
 * copies place, size, font and state to the widget and lets syncKind add what the kind shows.
 * Operator input goes through operate, which refreshes at once instead of waiting for the queue.
 */
#include "platform/qt/Adapter.h"

#include <QWidget>

#include <algorithm>

#include "platform/qt/Boundary.h"
#include "platform/qt/Convert.h"
#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace qtui {

Adapter::Adapter(SyncQueue& queue, vb::Control& control, QWidget* widget)
    : queue_(queue), control_(control), widget_(widget) {
  token_ = control_.subscribe([this] { queue_.mark(*this); });
  queue_.mark(*this);
}

Adapter::~Adapter() {
  control_.unsubscribe(token_);
  queue_.forget(*this);
}

void Adapter::sync() {
  if (widget_->window()->isVisible()) refresh();
}

void Adapter::refresh() {
  syncing_ = true;
  // Clears the flag on the way out even when syncKind throws.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{syncing_};

  QWidget* want = host_ ? host_(control_.container()) : widget_->parentWidget();
  if (want && widget_->parentWidget() != want) widget_->setParent(want);  // hides it; shown again below
  const vb::Geometry& g = control_.geometry();
  widget_->setGeometry(px(g.left), px(g.top), std::max(px(g.width), 1), std::max(px(g.height), 1));
  if (!fontApplied_ || !(font_ == control_.font())) {
    font_ = control_.font();
    fontApplied_ = true;
    applyFont(*widget_, font_);
  }
  if (widget_->testAttribute(Qt::WA_Disabled) == control_.enabled()) widget_->setEnabled(control_.enabled());
  syncKind();
  // isHidden tells the widget's own state; isVisible would also be false for a shown widget inside
  // a hidden window.
  if (widget_->isHidden() == control_.visible()) widget_->setVisible(control_.visible());
}

void Adapter::operate(const std::function<void()>& input) {
  dispatch(control_.form().app().runtime(), input);
  refresh();
}

}  // namespace qtui
