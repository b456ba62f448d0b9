/*
 * Shows a form as a top-level window and owns the adapters of its controls. Changes in the form
 * mark the window in the queue, and sync() then copies the form's state to the widget. A close
 * request goes the other way, to the form, and the window follows at a later sync.
 */
#include "platform/qt/FormWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/qt/Adapters.h"
#include "platform/qt/Boundary.h"
#include "platform/qt/Convert.h"
#include "platform/vb/Application.h"

namespace qtui {

namespace {
// The classic frame a form's outer size includes: a border each side and the title bar.
constexpr int32_t kBorderTwips = 60;
constexpr int32_t kTitleTwips = 345;

// CustomizeWindowHint drops Qt's default title bar buttons, so the close button appears just for a
// form with a close box.
Qt::WindowFlags flagsFor(const vb::Form& form) {
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint;
  if (form.closeBox()) f |= Qt::WindowCloseButtonHint;
  return f;
}
}  // namespace

FormWindow::FormWindow(SyncQueue& queue, vb::Form& form) : QWidget(nullptr, flagsFor(form)), queue_(queue), form_(form) {
  setObjectName(toQString(form.name()));
  for (vb::Control* c : form_.controls()) {
    std::unique_ptr<Adapter> a = makeAdapter(queue_, *c, this);
    if (!a) continue;
    a->widget()->setObjectName(toQString(c->key()));
    // The lookup runs when the adapter asks, so a container whose adapter is made later in this
    // loop is still found.
    a->setHost([this](const vb::Control* container) { return host(container); });
    adapters_.push_back(std::move(a));
  }
  token_ = form_.subscribe([this] { queue_.mark(*this); });
  queue_.mark(*this);
}

FormWindow::~FormWindow() {
  // Unsubscribing comes first, so no change in the form can mark the window again once the queue
  // has forgotten it.
  form_.unsubscribe(token_);
  queue_.forget(*this);
  adapters_.clear();  // before QWidget deletes the widgets they watch
}

Adapter* FormWindow::adapter(const vb::Control& control) const {
  for (const auto& a : adapters_)
    if (&a->control() == &control) return a.get();
  return nullptr;
}

// Walks outward through the containers to the nearest one with a content widget; a null container
// falls straight through to the window.
QWidget* FormWindow::host(const vb::Control* container) {
  for (const vb::Control* c = container; c; c = c->container())
    if (Adapter* a = adapter(*c); a && a->content()) return a->content();
  return this;
}

void FormWindow::sync() {
  setWindowTitle(toQString(form_.caption()));
  if (isEnabled() != form_.enabled()) setEnabled(form_.enabled());
  // Compared with the last model size applied, not the widget's own, so an unchanged model causes
  // no resize.
  if (form_.width() != width_ || form_.height() != height_) {
    width_ = form_.width();
    height_ = form_.height();
    // A 4800 by 3600 twip form gets a client area of 4680 / 15 = 312 by 3135 / 15 = 209 pixels.
    // The minimum of 1 covers forms smaller than their frame.
    resize(std::max(px(width_ - 2 * kBorderTwips), 1), std::max(px(height_ - 2 * kBorderTwips - kTitleTwips), 1));
  }
  applyColors(*this, vb::colors::WindowText, form_.backColor(), true);
  keepColorsWhenDisabled(*this, {QPalette::Window});
  if (form_.visible()) {
    if (!isVisible()) {
      // Controls of a hidden window are brought up to date before it appears.
      for (const auto& a : adapters_) a->refresh();
      // Centred on the first showing alone; later ones keep the window's place.
      if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
          move(screen->availableGeometry().center() - rect().center());
      }
      show();
    }
    // Several requests between two syncs raise the window once, and one made while it is hidden
    // waits until it is shown.
    if (form_.frontCount() != raised_) {
      raised_ = form_.frontCount();
      raise();
      activateWindow();
    }
  } else if (isVisible()) {
    hide();
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The model decides: it hides or unloads the form, or ignores the request.
  event->ignore();
  dispatch(form_.app().runtime(), [this] { form_.requestClose(); });
  // Marked whatever the form decided, so the next sync compares visibility again.
  queue_.mark(*this);
}

}  // namespace qtui
