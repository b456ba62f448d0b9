#pragma once
// A shown window with one instrument of each kind, over a runtime on the virtual loop,
// and a probe endpoint that records what the wires bring it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bus.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/instruments/Instruments.h"
#include "platform/vb/Application.h"
#include "platform/vb/Form.h"
#include "support/ScriptedDialogs.h"

namespace instruments_test {

struct Delivery {
  std::string member;
  core::Value value;
};

struct Probe : core::Endpoint {
  std::vector<Delivery> got;
  std::function<void(const core::Value&)> onDeliver;
  bool deliver(std::string_view member, const core::Value& v) override {
    got.push_back({std::string(member), v});
    if (onDeliver) onDeliver(v);
    return true;
  }
  bool hasMember(std::string_view) const override { return true; }
  bool hasEvent(std::string_view) const override { return true; }
  std::string endpointPath() const override { return "Probe"; }
};

struct InstrumentForm : vb::Form {
  explicit InstrumentForm(vb::Application& app) : vb::Form(app, "Form9", "Instruments", true) {}
  instruments::CScope CScope1{*this, "CScope1"};
  instruments::CStripChart CStripChart1{*this, "CStripChart1"};
  instruments::CSlider CSlider1{*this, "CSlider1"};
  instruments::CToggleSwitch CToggleSwitch1{*this, "CToggleSwitch1"};
  instruments::CLed CLed1{*this, "CLed1"};
  instruments::CKnob CKnob1{*this, "CKnob1"};
  instruments::CBarMeter CBarMeter1{*this, "CBarMeter1"};
  instruments::Grid Grid1{*this, "Grid1"};
};

class InstrumentTest : public ::testing::Test {
 protected:
  core::VirtualLoop loop;
  vantrel::test::ScriptedDialogs dialogs;
  vantrel::test::CountingSound sound;
  vantrel::test::RecordingLauncher launcher;
  core::Runtime runtime{loop, dialogs, sound, launcher, core::PathMap("/nonexistent-drive-c")};
  vb::Application app{runtime};
  InstrumentForm form{app};
  Probe probe;

  void SetUp() override { form.Show(); }

  // One wire from `event` of `source` to the probe.
  void wire(const core::Endpoint& source, std::string_view event, int16_t number = 1) {
    app.bus().connect(source, event, {number, true, &probe, "In"});
  }
  // How often `control` told its observers that something changed, from now on.
  std::shared_ptr<int> countChanges(vb::Observable& control) {
    auto n = std::make_shared<int>(0);
    control.subscribe([n] { ++*n; });
    return n;
  }
};

}  // namespace instruments_test
