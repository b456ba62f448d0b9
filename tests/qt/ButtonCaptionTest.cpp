// A caption wider than its button wraps at its blanks, as on Windows, instead of being cut off
// at both edges (the temperature window's "Apply and Save Temperature Offset (deg C)").
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>

#include <chrono>
#include <string>

#include "QtTestRig.h"
#include "platform/qt/Renderer.h"
#include "platform/vb/Controls.h"
#include "platform/vb/Form.h"

namespace {

using namespace std::chrono_literals;

const char* const kLong = "Apply and Save Temperature Offset (deg C)";

class Buttons : public vb::Form {
 public:
  explicit Buttons(vb::Application& app) : vb::Form(app, "Form1", "Buttons", true) {
    setSize(9000, 3000);
    Narrow.setGeometry(120, 120, 1500, 1080);  // 100 by 72 pixels, as in the temperature window
    Wide.setGeometry(1800, 120, 6000, 420);
    Word.setGeometry(120, 1500, 450, 420);  // 30 pixels: narrower than its one word
  }
  vb::CommandButton Narrow{*this, "Narrow"};
  vb::CommandButton Wide{*this, "Wide"};
  vb::CommandButton Word{*this, "Word"};
};

struct Shown : qttest::QtRig {
  Buttons form{app};
  qtui::Renderer renderer{app, 0ms};
  Shown() { form.Show(); }
  QPushButton* button(const vb::Control& c) { return dynamic_cast<QPushButton*>(renderer.widget(c)); }
};

// Every line fits the button, no word is lost or split, and the lines read as the caption.
void expectWrappedToFit(QPushButton* b, const std::string& caption) {
  const QStringList lines = b->text().split('\n');
  EXPECT_GT(lines.size(), 1) << b->text().toStdString();
  const QFontMetrics m = b->fontMetrics();
  for (const QString& line : lines) EXPECT_LE(m.horizontalAdvance(line), b->width()) << line.toStdString();
  EXPECT_EQ(lines.join(' ').toStdString(), caption);
}

TEST(QtButtonCaption, ACaptionWiderThanItsButtonWrapsAtItsBlanks) {
  Shown s;
  s.form.Narrow.setCaption(kLong);
  s.form.Wide.setCaption(kLong);
  s.form.Word.setCaption("Temperature");
  qttest::settle();

  expectWrappedToFit(s.button(s.form.Narrow), kLong);
  EXPECT_EQ(s.button(s.form.Wide)->text().toStdString(), kLong);  // fits: one line, as it stands
  EXPECT_EQ(s.button(s.form.Word)->text().toStdString(), "Temperature");  // nothing to break at
}

TEST(QtButtonCaption, ACaptionIsWrappedAgainWhenItOrTheButtonChanges) {
  Shown s;
  s.form.Narrow.setCaption("Start");
  qttest::settle();
  EXPECT_EQ(s.button(s.form.Narrow)->text().toStdString(), "Start");

  s.form.Narrow.setCaption(kLong);
  qttest::settle();
  expectWrappedToFit(s.button(s.form.Narrow), kLong);

  s.form.Narrow.setGeometry(120, 120, 7500, 420);
  qttest::settle();
  EXPECT_EQ(s.button(s.form.Narrow)->text().toStdString(), kLong);
}

}  // namespace
