// Check and option buttons in the graphical style ("2 X", "Cruise Control", the unit switch)
// look like push buttons that stay down while set, and a click reaches the model once.
#include <gtest/gtest.h>

#include <QPushButton>

#include <chrono>

#include "QtTestRig.h"
#include "platform/qt/Renderer.h"
#include "platform/vb/Controls.h"
#include "platform/vb/Form.h"

namespace {

using namespace std::chrono_literals;

class Toggles : public vb::Form {
 public:
  explicit Toggles(vb::Application& app) : vb::Form(app, "Form1", "Toggles", true) {
    setSize(6000, 3000);
    Check1.setStyle(vb::ButtonStyle::Graphical);
    Check1.setCaption("2 X");
    Check1.setGeometry(120, 120, 1500, 420);
    Option1.setStyle(vb::ButtonStyle::Graphical);
    Option1.setCaption("Celsius");
    Option1.setGeometry(120, 720, 1500, 420);
    Check1.onClick = [this] { ++clicks; };
  }
  vb::CheckBox Check1{*this, "Check1"};
  vb::OptionButton Option1{*this, "Option1"};
  int clicks = 0;
};

struct Shown : qttest::QtRig {
  Toggles form{app};
  qtui::Renderer renderer{app, 0ms};
  Shown() { form.Show(); }
  QPushButton* button(const vb::Control& c) { return dynamic_cast<QPushButton*>(renderer.widget(c)); }
};

TEST(QtGraphicalButtons, AreCheckablePushButtonsThatFollowTheModel) {
  Shown s;
  qttest::settle();
  QPushButton* check = s.button(s.form.Check1);
  QPushButton* option = s.button(s.form.Option1);
  ASSERT_NE(check, nullptr);
  ASSERT_NE(option, nullptr);
  EXPECT_TRUE(check->isCheckable());
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(check->text().toStdString(), "2 X");

  // Set from code: the buttons go down.
  s.form.Check1.setValue(vb::CheckBox::Checked);
  s.form.Option1.setValue(true);
  qttest::settle();
  EXPECT_TRUE(check->isChecked());
  EXPECT_TRUE(option->isChecked());

  // The operator's click releases it through the model, once.
  const int before = s.form.clicks;
  check->click();  // as a mouse click: Qt toggles, then emits clicked
  qttest::settle();
  EXPECT_EQ(s.form.Check1.value(), vb::CheckBox::Unchecked);
  EXPECT_FALSE(check->isChecked());
  EXPECT_EQ(s.form.clicks, before + 1);
}

}  // namespace
