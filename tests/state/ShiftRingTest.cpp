#include "state/TrendTimeSeries.h"

#include "state/ShiftRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

// The history as a plain array shifted element by element: what every reader must keep seeing.
struct PlainColumn {
  std::array<std::string, 1001> s{};
  void shiftIn(const std::string& t) {
    std::move(s.begin() + 1, s.begin() + 1000, s.begin());
    s[999] = t;
  }
};

void expectSame(const vantrel::TrendTimeSeries& ring, const PlainColumn& plain, int step) {
  for (size_t i = 0; i < 1001; ++i) ASSERT_EQ(ring[i], plain.s[i]) << "index " << i << " after step " << step;
  size_t i = 0;
  for (const std::string& t : ring) ASSERT_EQ(t, plain.s[i++]) << "walk, step " << step;
  EXPECT_EQ(i, 1001u);
}

// More steps than the ring holds, twice round, with writes by index between steps (as the
// tests and the trend scopes' readers do) and a fill part way.
TEST(TrendTimeSeries, ReadsLikeAnArrayShiftedAtEveryStep) {
  vantrel::TrendTimeSeries ring;
  PlainColumn plain;
  expectSame(ring, plain, 0);
  ring[1000] = plain.s[1000] = "never shifted";
  for (int step = 1; step <= 2300; ++step) {
    const std::string t = "t" + std::to_string(step);
    ring.shiftIn(t);
    plain.shiftIn(t);
    if (step % 97 == 0) {
      const size_t k = size_t(step * 7) % 1001;
      ring[k] = plain.s[k] = "w" + std::to_string(step);
    }
    if (step == 1500) {
      ring.fill("12:00:00");
      plain.s.fill("12:00:00");
    }
    if (step % 250 == 0 || step < 3 || step == 999 || step == 1000 || step == 1001) expectSame(ring, plain, step);
  }
  expectSame(ring, plain, 2300);
}

TEST(TrendTimeSeries, WritesThroughTheWalkLandByIndex) {
  vantrel::TrendTimeSeries ring;
  for (int step = 0; step < 640; ++step) ring.shiftIn("x");
  for (std::string& t : ring) t = "mark";
  ring.shiftIn("new");
  EXPECT_EQ(ring[998], "mark");
  EXPECT_EQ(ring[999], "new");
  EXPECT_EQ(ring[1000], "mark");
  EXPECT_EQ(std::count(ring.begin(), ring.end(), std::string("mark")), 1000);
}

// The gain histories: a float ring of 256 against an array shifted with std::copy, through
// fills and single writes by index between appends, well past a full turn.
TEST(ShiftRing, ReadsLikeAnArrayShiftedAtEveryAppend) {
  vantrel::ShiftRing<float, 256> ring;
  std::array<float, 256> plain{};
  for (int step = 1; step <= 700; ++step) {
    const float v = float(step) * 0.5f;
    ring.push(v);
    std::copy(plain.begin() + 1, plain.end(), plain.begin());
    plain.back() = v;
    if (step % 31 == 0) ring[size_t(step) % 256] = plain[size_t(step) % 256] = -float(step);
    if (step == 300) {
      ring.fill(9.0f);
      plain.fill(9.0f);
    }
    for (size_t i = 0; i < 256; ++i) ASSERT_EQ(ring[i], plain[i]) << "index " << i << " after " << step;
  }
  EXPECT_TRUE(std::equal(ring.begin(), ring.end(), plain.begin(), plain.end()));
}

}  // namespace
