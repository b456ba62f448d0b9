// The temperature window's options and the probe offsets entered there and in the auto-cycle
// summary.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "monitor/Form26.h"
#include "monitor/Form30.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;

class TemperatureWindow : public ::testing::Test {
 protected:
  // The window is shown directly here, so the flag that marks it as open is set by hand. The first
  // test checks that Close clears it.
  void SetUp() override {
    t.Show();
    g.TemperatureWindowOpen = true;
  }
  Harness h{test::simulatedBoards()};
  Globals& g = h.sys.Globals;
  Form26& t = h.sys.Form26;
};

TEST_F(TemperatureWindow, OptionsOpenAndCloseTheLowerPart) {
  h.press(t.Command4);
  EXPECT_EQ(t.height(), 6420);
  EXPECT_FALSE(t.Command4.visible());
  EXPECT_TRUE(t.Command1.visible());
  h.press(t.Command1);
  EXPECT_EQ(t.height(), 2535);
  EXPECT_TRUE(t.Command4.visible());
  h.press(t.Command3);
  EXPECT_FALSE(t.visible());
  EXPECT_FALSE(g.TemperatureWindowOpen);
}

TEST_F(TemperatureWindow, AnOffsetIsStoredForProbesOneToEightWithinTenDegrees) {
  h.press(t.Command4);
  // The rows build on each other, as offsets stay from one row to the next: the refused "10.1" and
  // "warm" leave the 10 that the row before them stored for subject 3. Both ends of the range, -10
  // and 10, are accepted. A refused number stays in the field, while text that is no number is
  // replaced by 100.
  const struct {
    int16_t subject;
    const char* entry;
    bool refused;
    const char* shown;
    float stored;  // at the subject's probe, when it has one
  } cases[] = {{3, "-2.5", false, "-2.5", -2.5f}, {3, "10", false, "10", 10.0f},    {3, "10.1", true, "10.1", 10.0f},
               {3, "warm", true, "100", 10.0f},   {8, "-10", false, "-10", -10.0f}, {11, "2", false, "2", 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    h.dialogs.clear();
    g.CurrentSubject = c.subject;
    h.type(t.Text1, c.entry);
    h.press(t.Command5);
    EXPECT_EQ(t.Text1.text(), c.shown);
    EXPECT_EQ(h.dialogs.messageTexts(),
              c.refused ? std::vector<std::string>{"Please enter an Offset Value between -10 and 10 deg C"}
                        : std::vector<std::string>{});
    // Subject 8 uses element 7, the last one. Subject 11 would index past the array, so its stored
    // column is not read.
    if (c.subject <= 8) {
      EXPECT_EQ(g.TemperatureOffsets[c.subject - 1], c.stored);
    }
  }
  // Subject 11 has no probe offset: nothing anywhere changed for it.
  EXPECT_EQ(g.TemperatureOffsets, (std::array<float, 8>{0, 0, 10, 0, 0, 0, 0, -10}));
}

TEST_F(TemperatureWindow, TheSummaryStoresAllEightOffsetsOrNone) {
  Form30& s = h.sys.Form30;
  s.Show();
  h.press(s.Command4);
  EXPECT_FALSE(s.Command4.visible());
  EXPECT_TRUE(s.Command3.visible());
  EXPECT_TRUE(s.Text1(7).visible());
  EXPECT_TRUE(s.Label1(14).visible());

  const char* entries[] = {"0", "0.5", "15", "0", "0", "0", "0", "x"};
  for (int16_t k = 0; k < 8; ++k) h.type(s.Text1(k), entries[k]);
  h.press(s.Command3);
  EXPECT_EQ(h.dialogs.messageTexts(), std::vector<std::string>{"Please enter an Offset Value between -10 and 10 deg C"});
  // The "x" in the last field makes the first press fail. The offsets are still all 0, so none of
  // the seven fields before it was stored.
  EXPECT_EQ(g.TemperatureOffsets, (std::array<float, 8>{}));
  EXPECT_TRUE(s.Command3.visible());

  // The other seven fields kept their entries, so correcting the last one is enough for the second
  // press to store all eight.
  h.type(s.Text1(7), "-1");
  h.press(s.Command3);
  EXPECT_EQ(g.TemperatureOffsets, (std::array<float, 8>{0, 0.5f, 15, 0, 0, 0, 0, -1}));
  EXPECT_TRUE(s.Command4.visible());
  EXPECT_FALSE(s.Command3.visible());
  EXPECT_FALSE(s.Text1(0).visible());
  EXPECT_FALSE(s.Label1(15).visible());
}

}  // namespace
}  // namespace vantrel
