/*
 * Checks what an operator's act does compared with the same change made by code. A table of acts
 * is run against a window whose events are all wired to one probe, and three results are compared:
 * the instrument's value, the probe's deliveries and the calls of the onInteraction hook. An
 * operable control must show all three, a blocked one none, and a plain display only the hook.
 */
#include <gtest/gtest.h>

#include <functional>

#include "InstrumentFixture.h"

namespace instruments_test {
namespace {

using OperatorTest = InstrumentTest;

// One operator act per instrument that has one, with a view of what it would change.
struct Act {
  const char* what;
  std::function<void(InstrumentForm&)> act;
  // Must be false on a fresh window, or the blocked cases could not tell an ignored act from one
  // that worked.
  std::function<bool(InstrumentForm&)> tookEffect;
};

// The targets 60, 4 and 6 and the switched-on state all differ from what a new window holds.
std::vector<Act> acts() {
  return {
      {"move cursor", [](InstrumentForm& f) { f.CScope1.userMoveCursor(0, 60.0f); },
       [](InstrumentForm& f) { return f.CScope1.cursor(0) == 60.0f; }},
      {"drag slider", [](InstrumentForm& f) { f.CSlider1.userSetValue(4.0f); },
       [](InstrumentForm& f) { return f.CSlider1.value() == 4.0f; }},
      {"turn knob", [](InstrumentForm& f) { f.CKnob1.userSetValue(6.0f); },
       [](InstrumentForm& f) { return f.CKnob1.value() == 6.0f; }},
      {"flip switch", [](InstrumentForm& f) { f.CToggleSwitch1.userClick(); },
       [](InstrumentForm& f) { return f.CToggleSwitch1.value(); }},
  };
}

// All four events end at the same probe, so its delivery count covers whichever instrument was
// acted on.
void wireAll(InstrumentForm& f, core::Bus& bus, Probe& probe) {
  bus.connect(f.CScope1, "AllCursorsReady", {1, true, &probe, "In"});
  bus.connect(f.CSlider1, "DataReady", {2, true, &probe, "In"});
  bus.connect(f.CKnob1, "DataReady", {3, true, &probe, "In"});
  bus.connect(f.CToggleSwitch1, "DataReady", {4, true, &probe, "In"});
}

TEST_F(OperatorTest, AnOperableControlActsRaisesAndRunsItsHook) {
  wireAll(form, app.bus(), probe);
  for (const Act& a : acts()) {
    SCOPED_TRACE(a.what);
    probe.got.clear();
    int hooks = 0;
    // The cast is unchecked and relies on InstrumentForm holding nothing but instruments. Every
    // control gets the hook, so a count of one also shows that no other control reacted.
    for (vb::Control* c : form.controls())
      static_cast<instruments::Instrument*>(c)->onInteraction = [&] { ++hooks; };
    a.act(form);
    EXPECT_TRUE(a.tookEffect(form));
    EXPECT_EQ(probe.got.size(), 1u);
    EXPECT_EQ(hooks, 1);
  }
}

TEST_F(OperatorTest, DisabledHiddenOrOnAHiddenWindowBlocksTheOperatorNotTheCode) {
  wireAll(form, app.bus(), probe);
  const struct {
    const char* why;
    std::function<void(InstrumentForm&)> block;
  } blocks[] = {
      {"disabled", [](InstrumentForm& f) { for (vb::Control* c : f.controls()) c->setEnabled(false); }},
      {"hidden", [](InstrumentForm& f) { for (vb::Control* c : f.controls()) c->setVisible(false); }},
      {"window hidden", [](InstrumentForm& f) { f.Hide(); }},
  };
  for (const auto& b : blocks) {
    for (const Act& a : acts()) {
      SCOPED_TRACE(testing::Message() << b.why << ": " << a.what);
      // Blocking lasts, so each pair of block and act gets its own window. It is shown first,
      // leaving the block as the only reason for the act to fail.
      InstrumentForm fresh(app);
      fresh.Show();
      wireAll(fresh, app.bus(), probe);
      int hooks = 0;
      for (vb::Control* c : fresh.controls())
        static_cast<instruments::Instrument*>(c)->onInteraction = [&] { ++hooks; };
      b.block(fresh);
      // Cleared after blocking, so that only deliveries caused by the act are counted.
      probe.got.clear();
      a.act(fresh);
      EXPECT_FALSE(a.tookEffect(fresh));
      EXPECT_TRUE(probe.got.empty());
      EXPECT_EQ(hooks, 0);
    }
  }
  // Code still reaches a disabled control, and it still drives its wire.
  form.CSlider1.setEnabled(false);
  form.CSlider1.setValue(0.5f);
  EXPECT_EQ(form.CSlider1.value(), 0.5f);
  // The last pass left the probe empty, so the one delivery is the slider's own, through the wire
  // made at the top of the test.
  EXPECT_EQ(probe.got.size(), 1u);
}

TEST_F(OperatorTest, ClickingAPlainDisplayRunsOnlyTheHook) {
  int hooks = 0;
  form.CStripChart1.onInteraction = [&] { ++hooks; };
  form.CLed1.onInteraction = [&] { ++hooks; };
  form.CStripChart1.userClick();
  form.CLed1.userClick();
  EXPECT_EQ(hooks, 2);
  // A click runs the lamp's hook but does not toggle it as it would a switch.
  EXPECT_FALSE(form.CLed1.value());
  form.CStripChart1.setEnabled(false);
  form.CStripChart1.userClick();
  EXPECT_EQ(hooks, 2);
  // Code changes run no hook.
  form.CToggleSwitch1.onInteraction = [&] { ++hooks; };
  form.CToggleSwitch1.setValue(true);
  EXPECT_EQ(hooks, 2);
}

}  // namespace
}  // namespace instruments_test
