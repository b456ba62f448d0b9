/*
 * Checks a scope's cursor positions in two ways: by reading them back from the scope and by
 * looking at what its AllCursorsReady wire brings the probe. Operator moves go through
 * userMoveCursor and are expected to raise the event, while moves by code change the stored
 * positions silently. Each test connects the wire first, so that the probe sees everything raised
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "InstrumentFixture.h"

namespace instruments_test {
namespace {

using CursorTest = InstrumentTest;

// Needs at least one delivery. std::get throws when the event carried anything but a float array,
// so a wrong payload type fails the test too.
const std::vector<float>& cursorsCarried(const Probe& p) {
  return std::get<std::vector<float>>(p.got.back().value);
}

TEST_F(CursorTest, MovingACursorRaisesEveryPositionOnTheZeroToHundredScale) {
  wire(form.CScope1, "AllCursorsReady", 36);
  form.CScope1.setCursorCount(2);
  form.CScope1.setData(std::vector<float>(1001, 1.0f));

  form.CScope1.userMoveCursor(1, 75.0f);
  ASSERT_EQ(probe.got.size(), 1u);
  // The event carries the unmoved cursor as well, in cursor order, and the value is a percentage:
  // 75 stays 75 although the scope holds 1001 points.
  EXPECT_EQ(cursorsCarried(probe), (std::vector<float>{0.0f, 75.0f}));

  form.CScope1.userMoveCursor(0, 50.0f);
  ASSERT_EQ(probe.got.size(), 2u);
  EXPECT_EQ(cursorsCarried(probe), (std::vector<float>{50.0f, 75.0f}));
  // Moving to where it already is is still a move.
  form.CScope1.userMoveCursor(0, 50.0f);
  EXPECT_EQ(probe.got.size(), 3u);
}

TEST_F(CursorTest, PositionsStayOnTheScaleAndBadMovesAreIgnored) {
  wire(form.CScope1, "AllCursorsReady");
  const struct {
    int16_t cursor;
    float position;
    bool raises;
    float stored;
  } cases[] = {
      {0, 100.0f, true, 100.0f},  {0, 0.0f, true, 0.0f},      {0, 250.0f, true, 100.0f},
      {0, -1.0f, true, 0.0f},     {0, 33.3f, true, 33.3f},    {0, std::nanf(""), false, 33.3f},
      {1, 10.0f, false, 33.3f},   {-1, 10.0f, false, 33.3f},  {0, INFINITY, true, 100.0f},
  };
  // The rows share one scope and run in order: 33.3 stays stored through the NaN move and the
  // moves of cursors 1 and -1, which don't exist while the count is one.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor " << c.cursor << " to " << c.position);
    const size_t before = probe.got.size();
    form.CScope1.userMoveCursor(c.cursor, c.position);
    EXPECT_EQ(probe.got.size(), before + (c.raises ? 1 : 0));
    EXPECT_EQ(form.CScope1.cursor(0), c.stored);
    if (c.raises) {
      EXPECT_EQ(cursorsCarried(probe), (std::vector<float>{c.stored}));
    }
  }
}

TEST_F(CursorTest, CodeMovesCursorsWithoutRaising) {
  wire(form.CScope1, "AllCursorsReady");
  form.CScope1.setCursor(0, 40.0f);
  form.CScope1.setCursorCount(3);
  form.CScope1.setCursor(2, 120.0f);
  EXPECT_TRUE(probe.got.empty());
  // Cursor 1 was added at 0 by the new count, and 120 was held to 100.
  EXPECT_EQ(form.CScope1.cursors(), (std::vector<float>{40.0f, 0.0f, 100.0f}));
  form.CScope1.setCursorCount(0);  // at least one cursor remains
  EXPECT_EQ(form.CScope1.cursors(), (std::vector<float>{40.0f}));
  EXPECT_EQ(form.CScope1.cursor(5), 0.0f);
}

}  // namespace
}  // namespace instruments_test
