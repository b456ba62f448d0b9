/*
 * Checks the slider and the knob through their shared ValueInstrument interface and a probe wired
 * to DataReady. Values written directly or delivered to ValueIn must be stored and carried
 * unchanged, and each such write raises the event once, while only a real change repaints. A wire
 * leading back into the slider must end after one round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "InstrumentFixture.h"

namespace instruments_test {
namespace {

using ValueInstrumentTest = InstrumentTest;

TEST_F(ValueInstrumentTest, EveryWriteRaisesDataReadyWithTheValueExactlyAsWritten) {
  // Drive levels beyond the drawn range, and the steps of a float drive, must come back bit
  // for bit; an unchanged write still raises so a directly written output follows again.
  for (instruments::ValueInstrument* control : {static_cast<instruments::ValueInstrument*>(&form.CSlider1),
                                                static_cast<instruments::ValueInstrument*>(&form.CKnob1)}) {
    SCOPED_TRACE(control->name());
    // Both controls report to the same probe, so the list is emptied to keep the count of 5 valid
    // for the second one.
    probe.got.clear();
    wire(*control, "DataReady");
    control->setRange(0.0f, 1.0f);
    // Adding 0.025f 41 times accumulates rounding, so the sum need not equal the literal 1.025f;
    // exact comparison shows that nothing is rounded or snapped to the range.
    float stepped = 0.0f;
    for (int i = 0; i < 41; ++i) stepped += 0.025f;
    for (float v : {1.025f, -3.5f, stepped, stepped, 0.0f}) {
      control->setValue(v);
      EXPECT_EQ(control->value(), v);
      ASSERT_FALSE(probe.got.empty());
      const float* carried = std::get_if<float>(&probe.got.back().value);
      ASSERT_NE(carried, nullptr);
      EXPECT_EQ(*carried, v);
    }
    // Five writes give five events, the repeated stepped value included.
    EXPECT_EQ(probe.got.size(), 5u);
  }
}

TEST_F(ValueInstrumentTest, RepaintsOnlyWhenTheValueChanges) {
  auto changes = countChanges(form.CSlider1);
  form.CSlider1.setValue(2.0f);
  form.CSlider1.setValue(2.0f);
  form.CSlider1.setValue(3.0f);
  EXPECT_EQ(*changes, 2);
}

TEST_F(ValueInstrumentTest, ValueInFromAWireSetsTheValueAndRaises) {
  wire(form.CSlider1, "DataReady");
  // The input type decides the conversion: a double is narrowed to float, the string "0.5" is
  // parsed, and true becomes -1.0f rather than 1.0f.
  const struct {
    core::Value in;
    float expected;
  } cases[] = {{core::Value(1.025f), 1.025f}, {core::Value(1.025), 1.025f}, {core::Value(int32_t(7)), 7.0f},
               {core::Value(std::string("0.5")), 0.5f}, {core::Value(true), -1.0f}};
  for (const auto& c : cases) {
    probe.got.clear();
    ASSERT_TRUE(form.CSlider1.deliver("ValueIn", c.in));
    EXPECT_EQ(form.CSlider1.value(), c.expected);
    ASSERT_EQ(probe.got.size(), 1u);
    EXPECT_EQ(std::get<float>(probe.got[0].value), c.expected);
  }
  EXPECT_TRUE(form.CKnob1.hasMember("ValueIn"));
  EXPECT_FALSE(form.CSlider1.hasMember("Value"));
  EXPECT_FALSE(form.CSlider1.deliver("Value", core::Value(1.0f)));
  EXPECT_TRUE(form.CSlider1.hasEvent("DataReady"));
  EXPECT_FALSE(form.CSlider1.hasEvent("StatusReady"));
}

TEST_F(ValueInstrumentTest, AWireBackToValueInDoesNotLoop) {
  // Slider -> adder (+1) -> slider.ValueIn: the value comes back once and stops there.
  wire(form.CSlider1, "DataReady", 23);
  app.bus().connect(probe, "StatusReady", {18, true, &form.CSlider1, "ValueIn"});
  probe.onDeliver = [&](const core::Value& v) {
    app.bus().raise(probe, "StatusReady", core::Value(float(core::asDouble(v)) + 1.0f));
  };
  // The write delivers 42 to the probe, which raises 43 into ValueIn while setValue is still
  // running. The slider ends at 43, but the probe still holds one delivery.
  form.CSlider1.setValue(42.0f);
  ASSERT_EQ(probe.got.size(), 1u);
  EXPECT_EQ(std::get<float>(probe.got[0].value), 42.0f);
  EXPECT_EQ(form.CSlider1.value(), 43.0f);
}

TEST_F(ValueInstrumentTest, NaNIsKeptAndCarried) {
  wire(form.CKnob1, "DataReady");
  form.CKnob1.setValue(std::nanf(""));
  // NaN compares unequal to itself, so equality cannot be used here.
  EXPECT_TRUE(std::isnan(form.CKnob1.value()));
  ASSERT_EQ(probe.got.size(), 1u);
  EXPECT_TRUE(std::isnan(std::get<float>(probe.got[0].value)));
}

}  // namespace
}  // namespace instruments_test
