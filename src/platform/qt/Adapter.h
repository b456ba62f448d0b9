#pragma once
// The view of one control: a widget that follows the model (place, geometry, visible and
// enabled state, font, then what the kind shows) and hands the operator's input to the model's
// own input methods, so the model decides what the input does.
#include <functional>

#include "platform/qt/SyncQueue.h"
#include "platform/vb/Control.h"

class QWidget;

namespace qtui {

class Adapter : public Syncable {
 public:
  // Subscribes to `control`; `widget` belongs to the window's widget tree.
  Adapter(SyncQueue& queue, vb::Control& control, QWidget* widget);
  ~Adapter() override;
  Adapter(const Adapter&) = delete;
  Adapter& operator=(const Adapter&) = delete;

  vb::Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }
  // Where the controls it contains are placed; nullptr for a kind that contains none.
  virtual QWidget* content() const { return nullptr; }
  // Finds the widget that holds a control with the given container (nullptr: the form).
  void setHost(std::function<QWidget*(const vb::Control*)> host) { host_ = std::move(host); }

  // Queued updates of a control on a hidden window wait until the window is shown.
  void sync() final;
  // Shows the model's state now, hidden window or not.
  void refresh();

 protected:
  virtual void syncKind() = 0;
  // The operator's input: runs `input` on the model at the event boundary, then shows the
  // model's state at once, so a widget that changed itself (a check box ticked by Qt) is put
  // back when the model decided otherwise.
  void operate(const std::function<void()>& input);
  // True while the adapter writes into its widget, to tell Qt's change signals from the operator.
  bool syncing() const { return syncing_; }

 private:
  SyncQueue& queue_;
  vb::Control& control_;
  QWidget* widget_;
  vb::Observable::Token token_;
  std::function<QWidget*(const vb::Control*)> host_;
  vb::Font font_;
  bool fontApplied_ = false;
  bool syncing_ = false;
};

}  // namespace qtui
