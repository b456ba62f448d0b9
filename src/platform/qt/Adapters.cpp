#include "platform/qt/Adapters.h"

#include <QLabel>

#include "platform/qt/Convert.h"
#include "platform/instruments/Instrument.h"

namespace qtui {

namespace {

// A rendered kind without a view of its own still shows where it sits and what it says.
class PlaceholderAdapter final : public Adapter {
 public:
  PlaceholderAdapter(SyncQueue& q, vb::Control& c, QLabel* w) : Adapter(q, c, w), label_(w) {
    w->setFrameStyle(QFrame::Box | QFrame::Plain);
    w->setAlignment(Qt::AlignCenter);
  }

 private:
  void syncKind() override {
    const auto* i = dynamic_cast<const instruments::Instrument*>(&control());
    label_->setText(toQString(i && !i->caption().empty() ? i->caption() : control().key()));
  }
  QLabel* label_;
};

}  // namespace

std::unique_ptr<Adapter> makeAdapter(SyncQueue& q, vb::Control& c, QWidget* parent) {
  if (!c.rendered()) return nullptr;
  for (auto make : {makeButtonAdapter, makeTextAdapter, makeContainerAdapter, makePlotAdapter, makeGaugeAdapter,
                    makeGridAdapter})
    if (std::unique_ptr<Adapter> a = make(q, c, parent)) return a;
  return std::make_unique<PlaceholderAdapter>(q, c, new QLabel(parent));
}

}  // namespace qtui
