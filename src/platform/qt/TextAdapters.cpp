// Edit boxes, labels and combo boxes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "platform/qt/Adapters.h"
#include "platform/qt/Convert.h"
#include "platform/vb/ComboBox.h"
#include "platform/vb/Label.h"
#include "platform/vb/TextBox.h"

namespace qtui {

namespace {

// Multi-line texts hold CR LF line ends; Qt's editors hold LF.
QString toEditor(const std::string& s) {
  QString q = toQString(s);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}
// Expects bare LF line ends, as Qt's editors give them: "a\nb" becomes "a\r\nb", and toEditor
// turns that back. Text already holding CR LF would end up with CR CR LF.
std::string fromEditor(const QString& q) {
  QString s = q;
  s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return toStd(s);
}

class LineEditAdapter final : public Adapter {
 public:
  LineEditAdapter(SyncQueue& q, vb::TextBox& c, QLineEdit* w) : Adapter(q, c, w), model_(c), edit_(w) {
    // textEdited comes only from the operator's typing, not from setText, so the write in syncKind
    // does not return to the model as input.
    QObject::connect(w, &QLineEdit::textEdited,
                     [this](const QString& t) { operate([this, s = toStd(t)] { model_.userType(s); }); });
  }

 private:
  void syncKind() override {
    const QString t = toQString(model_.text());
    // setText moves the cursor to the end and drops the selection, so an unchanged text is left
    // alone while the operator types.
    if (edit_->text() != t) edit_->setText(t);
    edit_->setReadOnly(model_.locked());
    edit_->setAlignment(toQt(model_.alignment()));
    edit_->setFrame(model_.bordered());
    applyColors(*edit_, model_.foreColor(), model_.backColor(), true);
  }
  vb::TextBox& model_;
  QLineEdit* edit_;
};

class PlainTextAdapter final : public Adapter {
 public:
  PlainTextAdapter(SyncQueue& q, vb::TextBox& c, QPlainTextEdit* w) : Adapter(q, c, w), model_(c), edit_(w) {
    QObject::connect(w, &QPlainTextEdit::textChanged, [this] {
      // Unlike textEdited, textChanged also fires for the setPlainText in syncKind; without this
      // check the model's own text would come back as typing.
      if (syncing()) return;
      operate([this] { model_.userType(fromEditor(edit_->toPlainText())); });
    });
  }

 private:
  void syncKind() override {
    const QString t = toEditor(model_.text());
    // Both sides are in LF form here. Compared with the raw CR LF text, a multi-line box would
    // differ at every sync and lose its cursor and undo history.
    if (edit_->toPlainText() != t) edit_->setPlainText(t);
    edit_->setReadOnly(model_.locked());
    edit_->setFrameShape(model_.bordered() ? QFrame::StyledPanel : QFrame::NoFrame);
    applyColors(*edit_, model_.foreColor(), model_.backColor(), true);
  }
  vb::TextBox& model_;
  QPlainTextEdit* edit_;
};

class LabelAdapter final : public Adapter {
 public:
  LabelAdapter(SyncQueue& q, vb::Label& c, QLabel* w) : Adapter(q, c, w), model_(c), label_(w) {
    // By default QLabel guesses the format, and a caption that looks like HTML would be shown as
    // markup.
    w->setTextFormat(Qt::PlainText);
    w->setWordWrap(true);
  }

 private:
  void syncKind() override {
    const QString t = toQString(model_.caption());
    if (label_->text() != t) label_->setText(t);
    // Only the horizontal part comes from the model; the text always starts at the top.
    label_->setAlignment((toQt(model_.alignment()) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    label_->setFrameStyle(model_.bordered() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    applyColors(*label_, model_.foreColor(), model_.backColor(), !model_.transparent());
    keepColorsWhenDisabled(*label_, {QPalette::WindowText, QPalette::Window});
  }
  vb::Label& model_;
  QLabel* label_;
};

class ComboAdapter final : public Adapter {
 public:
  ComboAdapter(SyncQueue& q, vb::ComboBox& c, QComboBox* w) : Adapter(q, c, w), model_(c), combo_(w) {
    w->setInsertPolicy(QComboBox::NoInsert);  // the model's list is the list
    // activated fires for the operator's choice only, so setCurrentIndex in syncKind does not
    // report back.
    QObject::connect(w, &QComboBox::activated, [this](int i) { operate([this, i] { model_.userSelect(int16_t(i)); }); });
  }

 private:
  void syncKind() override {
    if (combo_->isEditable() != model_.editable()) {
      combo_->setEditable(model_.editable());
      // Qt makes a new line edit when the box becomes editable and deletes it when it stops being
      // so; connecting only on that change gives each edit one connection.
      if (QLineEdit* e = combo_->lineEdit())
        QObject::connect(e, &QLineEdit::textEdited,
                         [this](const QString& t) { operate([this, s = toStd(t)] { model_.userType(s); }); });
    }
    // Refilling disturbs the index and the edit text, so it comes before both. With items "A",
    // "B", listIndex -1 and text "C", the first addItem selects "A"; the next steps restore -1,
    // then "C".
    if (items_ != model_.items()) {
      items_ = model_.items();
      combo_->clear();
      for (const std::string& item : items_) combo_->addItem(toQString(item));
    }
    if (combo_->currentIndex() != model_.listIndex()) combo_->setCurrentIndex(model_.listIndex());
    if (combo_->isEditable() && combo_->currentText() != toQString(model_.text()))
      combo_->setEditText(toQString(model_.text()));
    applyColors(*combo_, model_.foreColor(), model_.backColor(), false);
  }
  vb::ComboBox& model_;
  QComboBox* combo_;
  std::vector<std::string> items_;
};

}  // namespace

// Returns nullptr for a control of another kind. multiLine() is read once, here, to choose the
// widget.
std::unique_ptr<Adapter> makeTextAdapter(SyncQueue& q, vb::Control& c, QWidget* parent) {
  if (auto* t = dynamic_cast<vb::TextBox*>(&c)) {
    if (t->multiLine()) return std::make_unique<PlainTextAdapter>(q, *t, new QPlainTextEdit(parent));
    return std::make_unique<LineEditAdapter>(q, *t, new QLineEdit(parent));
  }
  if (auto* l = dynamic_cast<vb::Label*>(&c)) return std::make_unique<LabelAdapter>(q, *l, new QLabel(parent));
  if (auto* b = dynamic_cast<vb::ComboBox*>(&c)) return std::make_unique<ComboAdapter>(q, *b, new QComboBox(parent));
  return nullptr;
}

}  // namespace qtui
