#pragma once
// The generic renderer: one top-level window per form of the application, one view per
// rendered control. Build it after the application's windows and destroy it before them.
#include <chrono>
#include <memory>
#include <vector>

#include "platform/qt/FormWindow.h"
#include "platform/qt/SyncQueue.h"
#include "platform/vb/Application.h"

class QWidget;

namespace qtui {

class Renderer {
 public:
  // `frame`: the shortest time between two repaints of the same view.
  explicit Renderer(vb::Application& app, std::chrono::milliseconds frame = std::chrono::milliseconds(20));
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  FormWindow* window(const vb::Form& form) const;
  // The widget of a control; nullptr for one that is not rendered.
  QWidget* widget(const vb::Control& control) const;
  // Brings every changed view up to date now.
  void flush() { queue_.flush(); }

 private:
  SyncQueue queue_;
  std::vector<std::unique_ptr<FormWindow>> windows_;
};

}  // namespace qtui
