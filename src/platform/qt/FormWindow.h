#pragma once
// The top-level window of one form: caption, size and back colour as the form declares, shown,
// hidden and raised as the form is. A window without a close box has none in its title bar,
// and every close request from the window manager goes to the model, which decides by hiding
// or unloading; Qt itself never closes it.
#include <QWidget>

#include <memory>
#include <vector>

#include "platform/qt/Adapter.h"
#include "platform/qt/SyncQueue.h"
#include "platform/vb/Form.h"

namespace qtui {

class FormWindow final : public QWidget, public Syncable {
 public:
  FormWindow(SyncQueue& queue, vb::Form& form);
  ~FormWindow() override;

  vb::Form& form() const { return form_; }
  // The view of a control; nullptr for one that is not rendered.
  Adapter* adapter(const vb::Control& control) const;
  const std::vector<std::unique_ptr<Adapter>>& adapters() const { return adapters_; }

  void sync() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* host(const vb::Control* container);

  SyncQueue& queue_;
  vb::Form& form_;
  vb::Observable::Token token_;
  std::vector<std::unique_ptr<Adapter>> adapters_;
  uint64_t raised_ = 0;
  bool placed_ = false;  // centred on the screen the first time it shows
  int32_t width_ = -1, height_ = -1;
};

}  // namespace qtui
