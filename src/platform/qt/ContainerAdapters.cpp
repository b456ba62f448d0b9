// Frames and picture boxes: the controls placed in them sit inside their widgets.
#include <QFrame>
#include <QGroupBox>

#include "platform/qt/Adapters.h"
#include "platform/qt/Convert.h"
#include "platform/vb/Frame.h"
#include "platform/vb/PictureBox.h"

namespace qtui {

namespace {

class FrameAdapter final : public Adapter {
 public:
  FrameAdapter(SyncQueue& q, vb::Frame& c, QGroupBox* w) : Adapter(q, c, w), model_(c), box_(w) {}
  // FormWindow makes this widget the parent of the controls in the frame, so their positions count
  // from its top left corner.
  QWidget* content() const override { return box_; }

 private:
  void syncKind() override {
    box_->setTitle(toQString(model_.caption()));
    applyColors(*box_, model_.foreColor(), model_.backColor(), true);
  }
  vb::Frame& model_;
  QGroupBox* box_;
};

class PictureBoxAdapter final : public Adapter {
 public:
  PictureBoxAdapter(SyncQueue& q, vb::PictureBox& c, QFrame* w) : Adapter(q, c, w), model_(c), frame_(w) {}
  QWidget* content() const override { return frame_; }

 private:
  void syncKind() override {
    // Written on each refresh, so NoFrame also takes away a border that was drawn earlier.
    frame_->setFrameStyle(model_.bordered() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    applyColors(*frame_, model_.foreColor(), model_.backColor(), true);
  }
  vb::PictureBox& model_;
  QFrame* frame_;
};

}  // namespace

// A control of another kind gets nullptr, which lets makeAdapter try its next maker. The widget is
// created only after the cast has succeeded, so a maker that declines leaves nothing behind in the
// parent.
std::unique_ptr<Adapter> makeContainerAdapter(SyncQueue& q, vb::Control& c, QWidget* parent) {
  if (auto* f = dynamic_cast<vb::Frame*>(&c)) return std::make_unique<FrameAdapter>(q, *f, new QGroupBox(parent));
  if (auto* p = dynamic_cast<vb::PictureBox*>(&c)) return std::make_unique<PictureBoxAdapter>(q, *p, new QFrame(parent));
  return nullptr;
}

}  // namespace qtui
