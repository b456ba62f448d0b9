// The renderer on the offscreen platform: a window holding every control kind, model changes
// reaching the widgets, the operator's input reaching the model, and the close box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "QtTestRig.h"
#include "platform/blocks/UiNumericText.h"
#include "platform/instruments/Instruments.h"
#include "platform/qt/Canvas.h"
#include "platform/qt/Renderer.h"
#include "platform/vb/Controls.h"
#include "platform/vb/Form.h"

namespace {

using namespace std::chrono_literals;

// Drives the renderer from both ends. AllKinds lays out a form with the control kinds tested here
// and counts handler calls; Shown puts two such forms and a renderer on the test rig and shows the
// first. A test either changes the model, calls settle() so that the change reaches the widgets
// and reads the Qt side, or sends input to a widget and reads the model. The pixel positions in
// the tests follow from the geometry set in the constructor, so moving a control there shifts what
// they hit.
class AllKinds : public vb::Form {
 public:
  // The body runs after the members below are built, so the controls can be used here although
  // they are declared further down.
  AllKinds(vb::Application& app, std::string name, bool closeBox) : vb::Form(app, std::move(name), "All kinds", closeBox) {
    setSize(9000, 7000);
    Command1.setCaption("Start");
    Command1.setGeometry(150, 300, 1200, 450);
    Text1.setGeometry(1500, 300, 1200, 300);
    Text2.setMultiLine(true);
    Text2.setGeometry(3000, 300, 1500, 900);
    Label1.setGeometry(150, 900, 1200, 300);
    Check1.setGeometry(150, 1300, 1500, 300);
    Frame1.setCaption("Unit");
    Frame1.setGeometry(150, 1700, 2400, 1200);
    for (vb::OptionButton& o : Option1) {
      o.setContainer(&Frame1);
      o.setGeometry(150, 300 + 450 * o.index(), 1800, 300);
    }
    Combo1.setGeometry(3000, 1300, 1500, 300);
    Picture1.setGeometry(4800, 300, 900, 900);
    // 105 pixels wide: the plot area is 100 pixels between its first and last column.
    CScope1.setGeometry(150, 3000, 1575, 1500);
    CStripChart1.setGeometry(1800, 3000, 1500, 1500);
    // 100 pixels wide: the track runs from pixel 8 to pixel 92.
    CSlider1.setGeometry(3450, 3000, 1500, 450);
    CSlider1.setRange(0.0f, 2.0f);
    CToggleSwitch1.setGeometry(3450, 3600, 600, 900);
    CLed1.setGeometry(4200, 3600, 450, 450);
    CKnob1.setGeometry(4800, 3600, 900, 900);
    CBarMeter1.setGeometry(5850, 3600, 450, 1500);
    Grid1.setGeometry(150, 4650, 4500, 1500);
    Number1.setGeometry(6000, 300, 1200, 300);
    Command1.onClick = [this] { ++clicks; };
    Check1.onClick = [this] { ++checkClicks; };
  }

  vb::CommandButton Command1{*this, "Command1"};
  vb::TextBox Text1{*this, "Text1"};
  vb::TextBox Text2{*this, "Text2"};
  vb::Label Label1{*this, "Label1"};
  vb::CheckBox Check1{*this, "Check1"};
  vb::ControlArray<vb::OptionButton> Option1{*this, "Option1", 2};
  vb::Frame Frame1{*this, "Frame1"};
  vb::ComboBox Combo1{*this, "Combo1"};
  vb::PictureBox Picture1{*this, "Picture1"};
  instruments::CScope CScope1{*this, "CScope1"};
  instruments::CStripChart CStripChart1{*this, "CStripChart1"};
  instruments::CSlider CSlider1{*this, "CSlider1"};
  instruments::CToggleSwitch CToggleSwitch1{*this, "CToggleSwitch1"};
  instruments::CLed CLed1{*this, "CLed1"};
  instruments::CKnob CKnob1{*this, "CKnob1"};
  instruments::CBarMeter CBarMeter1{*this, "CBarMeter1"};
  instruments::Grid Grid1{*this, "Grid1"};
  blocks::NumericText Number1{*this, "Number1"};
  vb::Timer Timer1{*this, "Timer1"};

  int clicks = 0;
  int checkClicks = 0;
  bool refuseClose = false;

 protected:
  void Form_QueryUnload(int16_t& Cancel, vb::UnloadMode) override {
    if (refuseClose) Cancel = -1;
  }
};

// The order of members matters: the rig with its application comes first, then the forms, then the
// renderer that follows them. Destruction runs the other way, so the renderer goes while forms and
// runtime still exist. Form2 is not shown here, which gives tests a window that starts hidden.
struct Shown : qttest::QtRig {
  AllKinds form{app, "Form1", true};
  AllKinds boxless{app, "Form2", false};
  qtui::Renderer renderer{app, 0ms};

  Shown() {
    form.Show();
    qttest::settle();
  }
  // Gives null both when the control has no widget and when the widget is of another kind, so one
  // comparison with null checks the two at once.
  template <class W>
  W* widget(const vb::Control& c) {
    return dynamic_cast<W*>(renderer.widget(c));
  }
  QWidget* window(const vb::Form& f) { return renderer.window(f); }
};

// sendEvent runs the widget's handlers before it returns, so a test can read the model on the next
// line. Coordinates are pixels within the widget.
void mouse(QWidget* w, QEvent::Type type, QPointF at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

// Goes directly to the widget, so it needs no keyboard focus. The text is what an edit inserts;
// the key code alone would not type the character.
void key(QWidget* w, Qt::Key k, const QString& text) {
  QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &e);
}

TEST(QtRenderer, EveryRenderedControlGetsAWidgetOfItsKind) {
  Shown s;
  AllKinds& f = s.form;
  struct Case {
    const vb::Control& control;
    bool ok;
  };
  const Case cases[] = {
      {f.Command1, s.widget<QPushButton>(f.Command1) != nullptr},
      {f.Text1, s.widget<QLineEdit>(f.Text1) != nullptr},
      {f.Text2, s.widget<QPlainTextEdit>(f.Text2) != nullptr},
      {f.Number1, s.widget<QLineEdit>(f.Number1) != nullptr},
      {f.Label1, s.widget<QLabel>(f.Label1) != nullptr},
      {f.Check1, s.widget<QCheckBox>(f.Check1) != nullptr},
      {f.Option1(0), s.widget<QRadioButton>(f.Option1(0)) != nullptr},
      {f.Frame1, s.widget<QGroupBox>(f.Frame1) != nullptr},
      {f.Combo1, s.widget<QComboBox>(f.Combo1) != nullptr},
      {f.Picture1, s.widget<QFrame>(f.Picture1) != nullptr},
      {f.Grid1, s.widget<QTableView>(f.Grid1) != nullptr},
      {f.CScope1, s.widget<qtui::Canvas>(f.CScope1) != nullptr},
      {f.CStripChart1, s.widget<qtui::Canvas>(f.CStripChart1) != nullptr},
      {f.CSlider1, s.widget<qtui::Canvas>(f.CSlider1) != nullptr},
      {f.CToggleSwitch1, s.widget<qtui::Canvas>(f.CToggleSwitch1) != nullptr},
      {f.CLed1, s.widget<qtui::Canvas>(f.CLed1) != nullptr},
      {f.CKnob1, s.widget<qtui::Canvas>(f.CKnob1) != nullptr},
      {f.CBarMeter1, s.widget<qtui::Canvas>(f.CBarMeter1) != nullptr},
      {f.Timer1, s.renderer.widget(f.Timer1) == nullptr},  // not rendered
  };
  for (const Case& c : cases) EXPECT_TRUE(c.ok) << c.control.key();

  QWidget* win = s.window(f);
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(win->windowTitle(), "All kinds");
  EXPECT_EQ(s.renderer.widget(f.Command1)->geometry(), QRect(10, 20, 80, 30));  // twips / 15
  EXPECT_EQ(s.widget<QPushButton>(f.Command1)->text(), "Start");
  // Options sit in their frame, placed relative to it.
  QWidget* option = s.renderer.widget(f.Option1(1));
  EXPECT_EQ(option->parentWidget(), s.renderer.widget(f.Frame1));
  // The option with index 1: 150 / 15 = 10 across and (300 + 450 * 1) / 15 = 50 down, counted from
  // the frame and not from the window.
  EXPECT_EQ(option->geometry(), QRect(10, 50, 120, 20));
  EXPECT_FALSE(s.window(s.boxless)->isVisible());  // never shown
}

TEST(QtRenderer, ModelChangesReachTheWidgets) {
  Shown s;
  AllKinds& f = s.form;
  // The engine rewrites readouts many times between two frames; the last text shows.
  for (int i = 0; i < 100; ++i) f.Text1.setText(std::to_string(i));
  // The model keeps line ends as CR LF, while Qt's plain text has a single line feed; the renderer
  // converts on the way out.
  f.Text2.setText("first\r\nsecond");
  f.Number1.setValue(2.5);
  f.Label1.setCaption("98.5 %");
  f.Check1.setValue(vb::CheckBox::Grayed);
  f.Option1(1).setValue(true);
  f.Combo1.addItem("5");
  f.Combo1.addItem("15");
  f.Combo1.setListIndex(1);
  f.setCaption("Renamed");
  f.Command1.setEnabled(false);
  f.Label1.setVisible(false);
  f.Text1.setLocked(true);
  f.Text1.setBackColor(vb::colors::LightYellow);
  f.Grid1.setCell(2, 1, "7");
  f.Frame1.setVisible(false);
  qttest::settle();

  EXPECT_EQ(s.widget<QLineEdit>(f.Text1)->text(), "99");
  EXPECT_EQ(s.widget<QPlainTextEdit>(f.Text2)->toPlainText(), "first\nsecond");
  EXPECT_EQ(s.widget<QLineEdit>(f.Number1)->text(), "2.5");
  EXPECT_EQ(s.widget<QLabel>(f.Label1)->text(), "98.5 %");
  EXPECT_EQ(s.widget<QCheckBox>(f.Check1)->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(s.widget<QRadioButton>(f.Option1(1))->isChecked());
  EXPECT_FALSE(s.widget<QRadioButton>(f.Option1(0))->isChecked());
  QComboBox* combo = s.widget<QComboBox>(f.Combo1);
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText(), "15");
  EXPECT_EQ(s.window(f)->windowTitle(), "Renamed");
  EXPECT_FALSE(s.renderer.widget(f.Command1)->isEnabled());
  // isHidden asks for the widget's own flag, while isVisible is also false when a parent is
  // hidden. The label was hidden itself; the option further down is checked with isVisible because
  // only its frame was hidden.
  EXPECT_TRUE(s.renderer.widget(f.Label1)->isHidden());
  EXPECT_TRUE(s.widget<QLineEdit>(f.Text1)->isReadOnly());
  // Visual Basic colours hold red in the lowest byte: of &H80FFFF, FF is red, FF is green and 80,
  // or 128, is blue.
  EXPECT_EQ(s.renderer.widget(f.Text1)->palette().color(QPalette::Base), QColor(255, 255, 128));  // &H80FFFF
  QTableView* grid = s.widget<QTableView>(f.Grid1);
  ASSERT_EQ(grid->model()->rowCount(), 3);
  EXPECT_EQ(grid->model()->index(2, 1).data().toString(), "7");
  // What sits in a hidden frame is hidden with it.
  EXPECT_FALSE(s.renderer.widget(f.Option1(0))->isVisible());
}

TEST(QtRenderer, TheWindowFollowsTheFormsLifecycle) {
  Shown s;
  // The window exists before the form's first Show, and the same pointer serves through showing
  // and hiding.
  QWidget* win = s.window(s.boxless);
  // Changed while hidden, shown up to date.
  s.boxless.Text1.setText("kept");
  s.boxless.Show();
  qttest::settle();
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(s.widget<QLineEdit>(s.boxless.Text1)->text(), "kept");
  s.boxless.Hide();
  qttest::settle();
  EXPECT_FALSE(win->isVisible());
  s.form.Unload();
  qttest::settle();
  EXPECT_FALSE(s.window(s.form)->isVisible());
}

TEST(QtRenderer, OperatorInputReachesTheModel) {
  Shown s;
  AllKinds& f = s.form;
  s.widget<QPushButton>(f.Command1)->click();
  EXPECT_EQ(f.clicks, 1);

  QCheckBox* check = s.widget<QCheckBox>(f.Check1);
  check->click();
  EXPECT_EQ(f.Check1.value(), vb::CheckBox::Checked);
  EXPECT_EQ(f.checkClicks, 1);
  EXPECT_EQ(check->checkState(), Qt::Checked);

  // Qt would clear a non-exclusive radio button clicked again; the model keeps it set.
  QRadioButton* radio = s.widget<QRadioButton>(f.Option1(0));
  radio->click();
  radio->click();
  EXPECT_TRUE(f.Option1(0).value());
  EXPECT_TRUE(radio->isChecked());

  QLineEdit* edit = s.widget<QLineEdit>(f.Text1);
  key(edit, Qt::Key_4, "4");
  key(edit, Qt::Key_2, "2");
  EXPECT_EQ(f.Text1.text(), "42");

  f.Text2.setText("a\r\nb");
  qttest::settle();
  QPlainTextEdit* lines = s.widget<QPlainTextEdit>(f.Text2);
  // The typed letter lands at the text cursor, so that is put at the end first. The second line
  // then reads "bc", and the model's text has its CR LF back.
  lines->moveCursor(QTextCursor::End);
  key(lines, Qt::Key_C, "c");
  EXPECT_EQ(f.Text2.text(), "a\r\nbc");

  f.Combo1.setStyle(vb::ComboStyle::DropdownList);
  f.Combo1.addItem("5");
  f.Combo1.addItem("15");
  qttest::settle();
  // Qt emits activated for a choice made by the user, not when a program sets the current index,
  // so the signal is raised by hand to stand for picking the second entry.
  emit s.widget<QComboBox>(f.Combo1)->activated(1);
  EXPECT_EQ(f.Combo1.listIndex(), 1);
  EXPECT_EQ(f.Combo1.text(), "15");

  QWidget* slider = s.renderer.widget(f.CSlider1);
  // The right end of the track gives (92 - 8) / 84 * 2 = 2.0. The move that follows drags to the
  // middle: (50 - 8) / 84 * 2 = 1.0.
  mouse(slider, QEvent::MouseButtonPress, QPointF(92, 15));
  EXPECT_FLOAT_EQ(f.CSlider1.value(), 2.0f);
  mouse(slider, QEvent::MouseMove, QPointF(50, 15));
  EXPECT_FLOAT_EQ(f.CSlider1.value(), 1.0f);

  mouse(s.renderer.widget(f.CToggleSwitch1), QEvent::MouseButtonPress, QPointF(20, 30));
  EXPECT_TRUE(f.CToggleSwitch1.value());

  int interactions = 0;
  f.CLed1.onInteraction = [&] { ++interactions; };
  mouse(s.renderer.widget(f.CLed1), QEvent::MouseButtonPress, QPointF(15, 15));
  EXPECT_EQ(interactions, 1);
}

TEST(QtRenderer, TheModelDecidesWhatAClickDoes) {
  Shown s;
  AllKinds& f = s.form;
  // A control the operator may not use: Qt would tick the box, the model refuses.
  f.Check1.setEnabled(false);  // the model's state, before the widget follows it
  QCheckBox* check = s.widget<QCheckBox>(f.Check1);
  // No settle has run, so the widget is still enabled and Qt does toggle it. On a widget already
  // disabled click() would do nothing, and the model's refusal would go untested.
  check->click();
  EXPECT_EQ(f.Check1.value(), vb::CheckBox::Unchecked);
  EXPECT_EQ(f.checkClicks, 0);
  // Still without a settle: handling the refused click has itself put the widget back to the
  // model's state, both the tick and the enabled flag.
  EXPECT_EQ(check->checkState(), Qt::Unchecked);
  EXPECT_FALSE(check->isEnabled());
}

TEST(QtRenderer, DraggingAScopeCursorRaisesTheCursorEventOnTheHundredScale) {
  Shown s;
  instruments::CScope& scope = s.form.CScope1;
  scope.setCursorCount(2);
  scope.setCursor(1, 80.0f);
  scope.setData(std::vector<float>{0.0f, 5.0f, 10.0f});
  qttest::Probe probe;
  s.app.bus().connect(scope, "AllCursorsReady", core::Bus::Route{1, true, &probe, "Cursors"});
  qttest::settle();

  // Plot area from pixel 2 to 102: x = 2 + position.
  QWidget* w = s.renderer.widget(scope);
  mouse(w, QEvent::MouseButtonPress, QPointF(27, 40));   // nearest: cursor 0 at 0
  mouse(w, QEvent::MouseMove, QPointF(52, 40));
  mouse(w, QEvent::MouseMove, QPointF(300, 40));         // past the edge: stops at 100
  mouse(w, QEvent::MouseButtonRelease, QPointF(300, 40));
  mouse(w, QEvent::MouseButtonPress, QPointF(72, 40));   // nearest: cursor 1 at 80
  // Each value carries both cursors, moved or not, and the release adds none. The last press is at
  // 72 - 2 = 70, which is 10 from cursor 1 at 80 but 30 from cursor 0, by now at 100, so cursor 1
  // jumps there.
  const std::vector<std::vector<float>> expected = {{25.0f, 80.0f}, {50.0f, 80.0f}, {100.0f, 80.0f}, {100.0f, 70.0f}};
  ASSERT_EQ(probe.got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto* v = std::get_if<std::vector<float>>(&probe.got[i]);
    ASSERT_NE(v, nullptr) << "event " << i;
    ASSERT_EQ(v->size(), 2u);
    EXPECT_NEAR((*v)[0], expected[i][0], 1e-3) << "event " << i;
    EXPECT_NEAR((*v)[1], expected[i][1], 1e-3) << "event " << i;
  }
}

// Each channel may be off by up to 39, which allows for blended pixels yet keeps yellow well apart
// from a black ground.
bool near(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 && std::abs(a.blue() - b.blue()) < 40;
}

TEST(QtRenderer, InstrumentsPaintWhatTheModelHolds) {
  Shown s;
  AllKinds& f = s.form;
  const auto grab = [&](const vb::Control& c) {
    qttest::settle();
    return s.renderer.widget(c)->grab().toImage();
  };
  f.CLed1.setOnColor(vb::colors::Green);
  f.CLed1.setValue(true);
  EXPECT_EQ(grab(f.CLed1).pixelColor(15, 15), QColor(0, 255, 0));
  f.CLed1.setValue(false);
  EXPECT_EQ(grab(f.CLed1).pixelColor(15, 15), QColor(64, 0, 0));

  // A flat trace at the middle of the y range crosses the middle row of the plot area.
  f.CScope1.setTraceColor(0, vb::colors::Yellow);
  f.CScope1.setData(std::vector<float>{5.0f, 5.0f, 5.0f});
  const QImage scope = grab(f.CScope1);
  bool crossed = false;
  // The plot area covers rows 2 to 97, so its middle falls at 49.5; a few rows around that are
  // searched instead of one exact row.
  for (int y = 47; y <= 52; ++y) crossed = crossed || near(scope.pixelColor(40, y), QColor(255, 255, 0));
  EXPECT_TRUE(crossed);
  EXPECT_FALSE(near(scope.pixelColor(40, 20), QColor(255, 255, 0)));

  // Gaps, infinities and an empty y range draw nothing and break nothing.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Besides the gap and the infinity, 1e30 is finite but far beyond any pixel coordinate:
  // converting it straight to an int would be undefined behaviour.
  f.CScope1.setData(std::vector<float>{nan, 1e30f, -inf, 3.0f});
  f.CStripChart1.setData(core::Matrix<float>(3, 500, 1.0f));
  f.CStripChart1.setXSpacing(0.0);
  EXPECT_FALSE(grab(f.CScope1).isNull());
  EXPECT_FALSE(grab(f.CStripChart1).isNull());
  f.CScope1.setYMax(0.0);
  EXPECT_FALSE(grab(f.CScope1).isNull());

  // Half full, from the bottom.
  f.CBarMeter1.setValue(2.5);
  const QImage bar = grab(f.CBarMeter1);
  // The meter is 100 pixels high, so at half row 90 lies in the filled lower part and row 20 in
  // the empty upper one.
  EXPECT_TRUE(near(bar.pixelColor(15, 90), QColor(0, 200, 0)));
  EXPECT_FALSE(near(bar.pixelColor(15, 20), QColor(0, 200, 0)));
}

TEST(QtRenderer, CloseRequestsGoToTheModel) {
  struct Case {
    bool closeBox;
    bool refuse;
    bool staysOpen;
  };
  // Without a close box the form stays open although it would not refuse; with the box, the form's
  // own answer decides.
  for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
    Shown s;
    AllKinds& f = c.closeBox ? s.form : s.boxless;
    f.refuseClose = c.refuse;
    f.Show();
    qttest::settle();
    QWidget* win = s.window(f);
    EXPECT_EQ(bool(win->windowFlags() & Qt::WindowCloseButtonHint), c.closeBox);
    EXPECT_FALSE(win->close());  // Qt never closes it; the model hides or unloads
    qttest::settle();
    EXPECT_EQ(f.visible(), c.staysOpen) << c.closeBox << c.refuse;
    EXPECT_EQ(win->isVisible(), c.staysOpen) << c.closeBox << c.refuse;
    // Tells an unload from a mere hide: after an accepted close the form no longer exists, rather
    // than being only invisible.
    EXPECT_EQ(f.exists(), c.staysOpen);
  }
}

TEST(QtRenderer, AHandlerEndingTheProgramStopsAtTheWidgetBoundary) {
  Shown s;
  AllKinds& f = s.form;
  // Replaces the form's own handler. The count comes before the call that ends the program, so the
  // first click shows as 1 and a second run would make it 2.
  f.Command1.onClick = [&] {
    ++f.clicks;
    s.runtime.endProgram(4);
  };
  s.widget<QPushButton>(f.Command1)->click();  // must not throw into Qt
  EXPECT_TRUE(s.loop.stopped());
  EXPECT_EQ(s.loop.exitCode(), 4);
  s.widget<QPushButton>(f.Command1)->click();  // the program has ended: nothing runs
  EXPECT_EQ(f.clicks, 1);
}

TEST(QtRenderer, AFailingHandlerEndsTheProgram) {
  Shown s;
  s.form.Command1.onClick = [] { throw std::runtime_error("broken handler"); };
  // An exception that got out of click() would fail the test here. It is caught on the way and
  // turned into the end of the program with code 1, as the loop does for a failing posted task.
  s.widget<QPushButton>(s.form.Command1)->click();
  EXPECT_TRUE(s.runtime.ended());
  EXPECT_EQ(s.loop.exitCode(), 1);
}

}  // namespace
