#pragma once
// A small running system for block tests: a virtual loop, scripted dialogs, a recording
// launcher, a temporary drive, and windows to put blocks on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/blocks/Block.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/vb/Application.h"
#include "platform/vb/Form.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"

namespace blocktest {

class TestForm : public vb::Form {
 public:
  TestForm(vb::Application& app, std::string name) : vb::Form(app, name, name, true) {}
};

struct Rig {
  core::VirtualLoop loop;
  vantrel::test::ScriptedDialogs dialogs;
  vantrel::test::CountingSound sound;
  vantrel::test::RecordingLauncher launcher{true};
  vantrel::test::TempDrive drive{false};
  core::Runtime runtime{loop, dialogs, sound, launcher, drive.paths()};
  vb::Application app{runtime};
  std::vector<std::unique_ptr<TestForm>> forms;

  TestForm& form(const std::string& name) {
    for (auto& f : forms)
      if (f->name() == name) return *f;
    forms.push_back(std::make_unique<TestForm>(app, name));
    return *forms.back();
  }
  // Writes a file below the drive root; `relative` uses "/".
  void writeFile(const std::string& relative, const std::string& bytes) {
    const auto p = drive.root() / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
};

// A source that raises whenever it is set, from code or through a wire, as the switches and
// sliders do; "Value" sets it, "DataReady" carries it.
class Source : public blocks::Block {
 public:
  Source(vb::Form& form, std::string name, int16_t index = -1) : Block(form, "TestSource", std::move(name), index) {}
  void set(const core::Value& v) {
    value = v;
    raise("DataReady", v);
  }
  bool deliver(std::string_view member, const core::Value& v) override {
    if (member != "Value") return false;
    set(v);
    return true;
  }
  bool hasMember(std::string_view m) const override { return m == "Value"; }
  bool hasEvent(std::string_view e) const override { return e == "DataReady"; }
  core::Value value;
};

// A text-box-like block: a wire sets its Text without raising; ControlIn makes it raise
// ControlOut (a trigger).
class TextHolder : public blocks::Block {
 public:
  TextHolder(vb::Form& form, std::string name) : Block(form, "TestText", std::move(name)) {}
  bool deliver(std::string_view member, const core::Value& v) override {
    if (member == "Text") {
      text = v;
      ++textSets;
      return true;
    }
    if (member == "ControlIn") {
      raise("ControlOut");
      return true;
    }
    return false;
  }
  bool hasMember(std::string_view m) const override { return m == "Text" || m == "ControlIn"; }
  bool hasEvent(std::string_view e) const override { return e == "ControlOut"; }
  core::Value text;
  int textSets = 0;
};

}  // namespace blocktest
