#pragma once
// The view for each control kind.
#include <memory>

#include "platform/qt/Adapter.h"

class QWidget;

namespace qtui {

// The view of `control`, its widget made in `parent`; nullptr for a control that is not
// rendered (the dataflow blocks, timers).
std::unique_ptr<Adapter> makeAdapter(SyncQueue& queue, vb::Control& control, QWidget* parent);

// One maker per group of kinds; each answers nullptr for a control not of its group.
std::unique_ptr<Adapter> makeButtonAdapter(SyncQueue& queue, vb::Control& control, QWidget* parent);
std::unique_ptr<Adapter> makeTextAdapter(SyncQueue& queue, vb::Control& control, QWidget* parent);
std::unique_ptr<Adapter> makeContainerAdapter(SyncQueue& queue, vb::Control& control, QWidget* parent);
std::unique_ptr<Adapter> makePlotAdapter(SyncQueue& queue, vb::Control& control, QWidget* parent);
std::unique_ptr<Adapter> makeGaugeAdapter(SyncQueue& queue, vb::Control& control, QWidget* parent);
std::unique_ptr<Adapter> makeGridAdapter(SyncQueue& queue, vb::Control& control, QWidget* parent);

}  // namespace qtui
