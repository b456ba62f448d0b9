#include "platform/core/Bus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A bare endpoint that records what reaches it and can react by raising an event of its own.
struct Probe : core::Endpoint {
  std::string path;
  std::vector<std::string>* log;
  std::function<void(std::string_view, const core::Value&)> onDeliver;
  Probe(std::string p, std::vector<std::string>* l) : path(std::move(p)), log(l) {}
  bool deliver(std::string_view member, const core::Value& v) override {
    if (member == "Missing") return false;
    log->push_back(path + "." + std::string(member) + "=" + core::asText(v));
    if (onDeliver) onDeliver(member, v);
    return true;
  }
  bool hasMember(std::string_view) const override { return true; }
  bool hasEvent(std::string_view) const override { return true; }
  std::string endpointPath() const override { return path; }
};

TEST(Bus, DeliversDepthFirstAndSynchronously) {
  core::Bus bus;
  std::vector<std::string> log;
  Probe a("A", &log), b("B", &log), c("C", &log), d("D", &log);
  bus.connect(a, "Out", {1, true, &b, "In"});
  bus.connect(a, "Out", {2, true, &d, "In"});
  bus.connect(b, "Out", {3, true, &c, "In"});
  b.onDeliver = [&](std::string_view, const core::Value& v) { bus.raise(b, "Out", v); };

  bus.raise(a, "Out", core::Value(2.5));
  // B's own event reaches C before A's second wire reaches D.
  EXPECT_EQ(log, (std::vector<std::string>{"B.In=2.5", "C.In=2.5", "D.In=2.5"}));
}

TEST(Bus, ConnectingTheSameWireAgainChangesNothing) {
  core::Bus bus;
  std::vector<std::string> log;
  Probe a("A", &log), b("B", &log);
  for (int i = 0; i < 31; ++i) bus.connect(a, "Out", {7, true, &b, "In"});
  bus.raise(a, "Out", core::Value(int32_t(1)));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(bus.wireCount(), 1u);
}

TEST(Bus, TriggerWireCarriesNoValueAndUnwiredEventIsDropped) {
  core::Bus bus;
  std::vector<std::string> log;
  Probe a("A", &log), b("B", &log);
  bus.connect(a, "Pressed", {0, false, &b, "ControlIn"});
  bus.raise(a, "Pressed", core::Value(std::string("ignored")));
  bus.raise(a, "Other", core::Value(1.0));
  bus.raise(b, "Pressed", core::Value(1.0));
  EXPECT_EQ(log, (std::vector<std::string>{"B.ControlIn="}));
}

TEST(Bus, ValueSetThroughAWireNeverRaisesItsSourceAgain) {
  // A slider feeds an adder whose result comes back to the slider's input: without the guard
  // this would loop for ever.
  core::Bus bus;
  std::vector<std::string> log;
  Probe slider("Slider", &log), adder("Adder", &log);
  bus.connect(slider, "DataReady", {23, true, &adder, "InputY"});
  bus.connect(adder, "StatusReady", {18, true, &slider, "ValueIn"});
  adder.onDeliver = [&](std::string_view, const core::Value& v) {
    bus.raise(adder, "StatusReady", core::Value(core::asDouble(v) + 1));
  };
  slider.onDeliver = [&](std::string_view, const core::Value& v) { bus.raise(slider, "DataReady", v); };

  bus.raise(slider, "DataReady", core::Value(1.0));
  EXPECT_EQ(log, (std::vector<std::string>{"Adder.InputY=1", "Slider.ValueIn=2"}));
  // The guard is released afterwards: the next change travels again.
  log.clear();
  bus.raise(slider, "DataReady", core::Value(5.0));
  EXPECT_EQ(log.size(), 2u);
}

TEST(Bus, UnknownMemberAtDeliveryFailsLoudly) {
  core::Bus bus;
  std::vector<std::string> log;
  Probe a("A", &log), b("B", &log);
  bus.connect(a, "Out", {9, true, &b, "Missing"});
  EXPECT_THROW(bus.raise(a, "Out", core::Value(1.0)), std::logic_error);
  // A failed delivery does not leave the event marked as under way.
  EXPECT_THROW(bus.raise(a, "Out", core::Value(1.0)), std::logic_error);
}

}  // namespace
