#pragma once
// A running application over a virtual loop, and a small window holding one of each kind of
// control, whose handlers write what ran into a log.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/blocks/UiBlocks.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/vb/Application.h"
#include "platform/vb/Controls.h"
#include "platform/vb/Form.h"
#include "support/ScriptedDialogs.h"

namespace vbtest {

// The loop type is a parameter so that a test can decide itself when timers fire. Members are
// built from top to bottom: the runtime takes the four above it and the application takes the
// runtime, so this order must be kept.
template <class Loop = core::VirtualLoop>
struct Rig {
  Loop loop;
  vantrel::test::ScriptedDialogs dialogs;
  vantrel::test::CountingSound sound;
  vantrel::test::RecordingLauncher launcher;
  // Paths are mapped below the system's temporary folder.
  core::Runtime runtime{loop, dialogs, sound, launcher, core::PathMap(std::filesystem::temp_directory_path())};
  vb::Application app{runtime};
};

// Records every value and trigger that reaches it, as "member=value".
struct Probe : core::Endpoint {
  std::vector<std::string> got;
  std::function<void(std::string_view)> onDeliver;
  // The delivery is recorded before the hook runs, so a hook that raises further events finds its
  // own entry already in got. Every member name is accepted.
  bool deliver(std::string_view member, const core::Value& v) override {
    got.push_back(std::string(member) + "=" + core::asText(v));
    if (onDeliver) onDeliver(member);
    return true;
  }
  bool hasMember(std::string_view) const override { return true; }
  bool hasEvent(std::string_view) const override { return false; }
  std::string endpointPath() const override { return "Probe"; }
};

class TestForm : public vb::Form {
 public:
  // The controls are member initializers, so they all exist by the time this body runs.
  // Containers, style and items are set before the handlers are attached, which keeps this
  // preparation out of the log.
  explicit TestForm(vb::Application& app, std::string name = "TestForm") : vb::Form(app, std::move(name), "Test", true) {
    // The container decides which option buttons exclude each other; those given none belong to
    // the form's group.
    Option4.setContainer(&Frame1);
    Option5.setContainer(&Frame1);
    for (vb::OptionButton& o : Option8) o.setContainer(&Picture1);
    Combo2.setStyle(vb::ComboStyle::DropdownList);
    for (vb::ComboBox* c : {&Combo1, &Combo2})
      for (const char* item : {"5", "15", "30", "Off"}) c->addItem(item);

    Command1.onClick = [this] { log.push_back("Command1_Click"); };
    Text1.onChange = [this] { log.push_back("Text1_Change"); };
    Check1.onClick = [this] { log.push_back("Check1_Click"); };
    // The pointer o is captured by value because the handler outlives the loop; a reference to the
    // loop variable would dangle.
    for (auto* o : {&Option1, &Option2, &Option3, &Option4, &Option5})
      o->onClick = [this, o] { log.push_back(o->name() + "_Click"); };
    // One handler serves the whole array, and Index tells which element was clicked.
    Option8.onClick = [this](int16_t Index) { log.push_back("Option8_Click(" + std::to_string(Index) + ")"); };
    Command6.onClick = [this](int16_t Index) { log.push_back("Command6_Click(" + std::to_string(Index) + ")"); };
    Combo1.onClick = [this] { log.push_back("Combo1_Click"); };
    Combo1.onChange = [this] { log.push_back("Combo1_Change"); };
    Combo2.onClick = [this] { log.push_back("Combo2_Click"); };
    Combo2.onChange = [this] { log.push_back("Combo2_Change"); };
    Timer1.onTimer = [this] { log.push_back("Timer1_Timer"); };
    CommandButton1.onClick = [this] { log.push_back("CommandButton1_Click"); };
    CheckBox1.onClick = [this] { log.push_back("CheckBox1_Click"); };
    TextBox1.onChange = [this] { log.push_back("TextBox1_Change"); };
  }

  // Declared ahead of the controls so that it is built before them and destroyed after them, as
  // their handlers write to it.
  std::vector<std::string> log;

  vb::Frame Frame1{*this, "Frame1"};
  vb::PictureBox Picture1{*this, "Picture1"};
  vb::CommandButton Command1{*this, "Command1"};
  vb::TextBox Text1{*this, "Text1"};
  vb::Label Label1{*this, "Label1"};
  vb::CheckBox Check1{*this, "Check1"};
  vb::OptionButton Option1{*this, "Option1"};  // the form's group
  vb::OptionButton Option2{*this, "Option2"};
  vb::OptionButton Option3{*this, "Option3"};
  vb::OptionButton Option4{*this, "Option4"};  // Frame1's group
  vb::OptionButton Option5{*this, "Option5"};
  vb::ControlArray<vb::OptionButton> Option8{*this, "Option8", 3};  // Picture1's group
  vb::ControlArray<vb::CommandButton> Command6{*this, "Command6", {5, 0, 2}};
  vb::ComboBox Combo1{*this, "Combo1"};  // editable
  vb::ComboBox Combo2{*this, "Combo2"};  // list only
  vb::Timer Timer1{*this, "Timer1"};
  blocks::CommandButton CommandButton1{*this, "CommandButton1"};
  blocks::CheckBox CheckBox1{*this, "CheckBox1"};
  blocks::TextBox TextBox1{*this, "TextBox1"};
  blocks::NumericText NumericText1{*this, "NumericText1"};
  blocks::Label Label2{*this, "Label2"};
};

// A rig with one test window, shown so the operator can reach it, and the log cleared.
struct Shown {
  // Must come before the form, which is built on rig.app and has to be gone before the application
  // is.
  Rig<> rig;
  TestForm form{rig.app};
  Shown() { form.Show(); }
  // Hands over the entries and leaves the log empty, so each call returns only what ran since the
  // one before.
  std::vector<std::string> takeLog() { return std::exchange(form.log, {}); }
};

}  // namespace vbtest
