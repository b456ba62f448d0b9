// Push buttons, check boxes and option buttons.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <type_traits>

#include "platform/qt/Adapters.h"
#include "platform/qt/Convert.h"
#include "platform/vb/CheckBox.h"
#include "platform/vb/CommandButton.h"
#include "platform/vb/OptionButton.h"

namespace qtui {

namespace {

class CommandButtonAdapter final : public Adapter {
 public:
  CommandButtonAdapter(SyncQueue& q, vb::CommandButton& c, QPushButton* w) : Adapter(q, c, w), model_(c), button_(w) {
    QObject::connect(w, &QPushButton::clicked, [this] { operate([this] { model_.press(); }); });
  }

 private:
  void syncKind() override {
    // Room the button's frame leaves for its caption.
    constexpr int kMargin = 12;
    // refresh has set geometry and font by now, so width and metrics are current: a button 1200
    // twips wide is 80 pixels, which leaves 68 for a caption line.
    button_->setText(wrapped(button_->fontMetrics(), toQString(model_.caption()), button_->width() - kMargin));
    // A button shows its back colour only in the graphical style.
    if (model_.style() == vb::ButtonStyle::Graphical)
      applyColors(*button_, model_.foreColor(), model_.backColor(), true);
  }
  vb::CommandButton& model_;
  QPushButton* button_;
};

class CheckBoxAdapter final : public Adapter {
 public:
  CheckBoxAdapter(SyncQueue& q, vb::CheckBox& c, QCheckBox* w) : Adapter(q, c, w), model_(c), box_(w) {
    w->setTristate(true);  // to show Grayed; the operator's click never reaches it
    // Qt emits clicked for the operator's click but not for setCheckState, so syncKind can write
    // the box without calling userClick again, and no test of syncing() is needed.
    QObject::connect(w, &QCheckBox::clicked, [this] { operate([this] { model_.userClick(); }); });
  }

 private:
  void syncKind() override {
    box_->setText(toQString(model_.caption()));
    const Qt::CheckState s = model_.value() == vb::CheckBox::Checked  ? Qt::Checked
                             : model_.value() == vb::CheckBox::Grayed ? Qt::PartiallyChecked
                                                                      : Qt::Unchecked;
    // By the time clicked arrives Qt has already moved the tick: a tristate box goes from
    // unchecked to partially checked. If userClick leaves the model Checked, the refresh in
    // operate finds the difference here and writes Checked.
    if (box_->checkState() != s) box_->setCheckState(s);
    applyColors(*box_, model_.foreColor(), model_.backColor(), true);
  }
  vb::CheckBox& model_;
  QCheckBox* box_;
};

// A check or option button in the graphical style: a push button that stays down while set.
template <class Model>
class PressedButtonAdapter final : public Adapter {
 public:
  PressedButtonAdapter(SyncQueue& q, Model& c, QPushButton* w) : Adapter(q, c, w), model_(c), button_(w) {
    w->setCheckable(true);
    QObject::connect(w, &QPushButton::clicked, [this] { operate([this] { model_.userClick(); }); });
  }

 private:
  void syncKind() override {
    constexpr int kMargin = 12;
    button_->setText(wrapped(button_->fontMetrics(), toQString(model_.caption()), button_->width() - kMargin));
    // Qt toggles the button on a click before the model answers; the model's state wins.
    if (button_->isChecked() != down()) button_->setChecked(down());
    applyColors(*button_, model_.foreColor(), model_.backColor(), true);
  }
  // A check box has a third state, so its value is compared, not converted: Grayed shows the
  // button up, as Unchecked does. An option's value is used as it is.
  bool down() const {
    if constexpr (std::is_same_v<Model, vb::CheckBox>)
      return model_.value() == vb::CheckBox::Checked;
    else
      return model_.value();
  }
  Model& model_;
  QPushButton* button_;
};

class OptionButtonAdapter final : public Adapter {
 public:
  OptionButtonAdapter(SyncQueue& q, vb::OptionButton& c, QRadioButton* w) : Adapter(q, c, w), model_(c), radio_(w) {
    // With auto-exclusion Qt would clear the other radio buttons of the same parent by itself, and
    // would refuse to clear the one that is set when the model asks for it.
    w->setAutoExclusive(false);  // the model groups the options
    QObject::connect(w, &QRadioButton::clicked, [this] { operate([this] { model_.userClick(); }); });
  }

 private:
  void syncKind() override {
    radio_->setText(toQString(model_.caption()));
    // Without auto-exclusion a click on a set radio button clears it in Qt; if the model still
    // holds true, this sets it again.
    if (radio_->isChecked() != model_.value()) radio_->setChecked(model_.value());
    applyColors(*radio_, model_.foreColor(), model_.backColor(), true);
  }
  vb::OptionButton& model_;
  QRadioButton* radio_;
};

}  // namespace

// Each new widget has the parent as its Qt owner; the adapter keeps a plain pointer and does not
// delete it.
std::unique_ptr<Adapter> makeButtonAdapter(SyncQueue& q, vb::Control& c, QWidget* parent) {
  if (auto* b = dynamic_cast<vb::CommandButton*>(&c))
    return std::make_unique<CommandButtonAdapter>(q, *b, new QPushButton(parent));
  if (auto* b = dynamic_cast<vb::CheckBox*>(&c)) {
    // The style is read here once and fixes the widget class for the adapter's life; syncKind
    // changes only what that widget shows.
    if (b->style() == vb::ButtonStyle::Graphical)
      return std::make_unique<PressedButtonAdapter<vb::CheckBox>>(q, *b, new QPushButton(parent));
    return std::make_unique<CheckBoxAdapter>(q, *b, new QCheckBox(parent));
  }
  if (auto* b = dynamic_cast<vb::OptionButton*>(&c)) {
    if (b->style() == vb::ButtonStyle::Graphical)
      return std::make_unique<PressedButtonAdapter<vb::OptionButton>>(q, *b, new QPushButton(parent));
    return std::make_unique<OptionButtonAdapter>(q, *b, new QRadioButton(parent));
  }
  return nullptr;
}

}  // namespace qtui
