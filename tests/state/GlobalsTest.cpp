/*
 * Checks how the shared state is sized, cleared and emptied, and how alarm flags are grouped. The
 * clearing tests start from a state in which the trend arrays hold non-zero values, so an array
 * that was missed, or one cleared by mistake, shows up. Two kinds of storage behave differently:
 * trend-block columns are vectors that can shrink to nothing, while history columns keep their
 * length and are only zeroed. The tests therefore look at sizes for the former and at contents for
 * the latter.
 */
#include "state/Globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/ShutdownArrays.h"

namespace {

using vantrel::Globals;

// Every trend-block and history array filled with non-zero values.
std::unique_ptr<Globals> filled() {
  auto g = std::make_unique<Globals>();
  g->TrendBlock.create(4);
  auto& b = g->TrendBlock;
  // The float columns share one loop through a common pointer type. The ID column holds strings
  // and is filled separately.
  for (auto* f : {&b.TrendBlockMarker, &b.TrendBlockSpO2, &b.TrendBlockHR, &b.TrendBlockPD, &b.TrendBlockActivity,
                  &b.TrendBlockBR, &b.TrendBlockError, &b.TrendBlockBD, &b.TrendBlockTemp, &b.TrendBlockSubject})
    f->assign(4, 7.0f);
  b.TrendBlockID.assign(4, "M1");
  auto& h = g->TrendHistory;
  h.HistTime.fill("12:00:00");
  for (auto* f : {&h.HistSpO2, &h.HistMarker, &h.HistHeartRate, &h.HistPulseDist, &h.HistActivity, &h.HistMotion,
                  &h.HistBreathRate, &h.HistBreathDist})
    f->fill(3.0f);
  for (auto* f : {&h.HistErrorCode, &h.HistPDBad, &h.HistBDBad, &h.HistHRBad, &h.HistSpO2Bad, &h.HistBRBad}) f->fill(1);
  return g;
}

template <class A>
bool allZero(const A& a) {
  // Compares with a value-initialised element, so it serves float and integer columns alike. An
  // empty container also passes, so this cannot tell zeroed from emptied.
  for (const auto& x : a)
    if (x != typename A::value_type{}) return false;
  return true;
}

// Thirteen is the eight value columns plus the five "Bad" columns. The times and error codes must
// keep what filled() put there.
TEST(StateGlobals, ClearChartsZeroesThirteenArraysAndKeepsTimesAndCodes) {
  auto g = filled();
  auto& h = g->TrendHistory;
  h.clearCharts();
  for (const auto* f : {&h.HistSpO2, &h.HistMarker, &h.HistHeartRate, &h.HistPulseDist, &h.HistActivity, &h.HistMotion,
                        &h.HistBreathRate, &h.HistBreathDist})
    EXPECT_TRUE(allZero(*f));
  for (const auto* f : {&h.HistPDBad, &h.HistBDBad, &h.HistHRBad, &h.HistSpO2Bad, &h.HistBRBad}) EXPECT_TRUE(allZero(*f));
  EXPECT_EQ(h.HistTime[999], "12:00:00");
  EXPECT_EQ(h.HistErrorCode[999], 1);
  EXPECT_EQ(h.HistSpO2.size(), 1001u);
}

TEST(StateGlobals, TrendBlockIsCreatedAnewAtItsSize) {
  Globals g;
  g.TrendBlock.create(20);
  // Marks the last of 20 records, so that the smaller block made next would differ if old contents
  // or the old length survived.
  g.TrendBlock.TrendBlockHR[19] = 400;
  g.TrendBlock.create(4);
  EXPECT_EQ(g.TrendBlock.TrendBlockHR, std::vector<float>(4, 0.0f));
  EXPECT_EQ(g.TrendBlock.TrendBlockID, std::vector<std::string>(4));
  EXPECT_EQ(g.TrendBlock.TrendBlockSubject.size(), 4u);
  g.TrendBlock.create(-1);  // a size that cannot be: no records rather than a huge allocation
  EXPECT_TRUE(g.TrendBlock.TrendBlockSpO2.empty());
}

TEST(StateGlobals, AlarmGroupsAreTheBeepGroups) {
  vantrel::AlarmActive a;
  EXPECT_FALSE(a.any());
  a.BRLowAlarm = true;  // also the temperature-low alarm
  EXPECT_TRUE(a.anyLow());
  EXPECT_FALSE(a.anyHigh() || a.anyDepth());
  // Resetting the whole struct drops the flag from the previous step. Otherwise anyLow() would
  // still be true and the groups could not be told apart.
  a = {};
  a.RateAlarm = true;
  EXPECT_TRUE(a.anyDepth());
  EXPECT_FALSE(a.anyLow() || a.anyHigh());
  a = {};
  a.SpO2HighAlarm = true;
  EXPECT_TRUE(a.anyHigh() && a.any());
}

TEST(StateShutdown, EmptiesTheTwentyArraysAndNothingElse) {
  auto names = vantrel::shutdownArrayNames();
  ASSERT_EQ(names.size(), 20u);
  // A set drops duplicates, so 20 distinct names prove that no array is listed twice.
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 20u);
  // The trend block goes first, then the history.
  EXPECT_EQ(names.front(), "TrendBlockBR");
  // Seven trend-block arrays take positions 0 to 6, so the history starts at 7. Its thirteen
  // arrays complete the 20.
  EXPECT_EQ(names[7], "HistSpO2");
  EXPECT_EQ(names.back(), "HistBRBad");

  auto g = filled();
  vantrel::emptyShutdownArrays(*g);
  const auto& b = g->TrendBlock;
  for (const auto* f : {&b.TrendBlockBR, &b.TrendBlockError, &b.TrendBlockMarker, &b.TrendBlockHR, &b.TrendBlockPD,
                        &b.TrendBlockSpO2, &b.TrendBlockActivity})
    EXPECT_TRUE(f->empty());
  // These columns and the IDs are not among the twenty, so they must keep their four records after
  // the shutdown.
  EXPECT_EQ(b.TrendBlockBD.size(), 4u);
  EXPECT_EQ(b.TrendBlockTemp.size(), 4u);
  EXPECT_EQ(b.TrendBlockSubject.size(), 4u);
  EXPECT_EQ(b.TrendBlockID, std::vector<std::string>(4, "M1"));

  const auto& h = g->TrendHistory;
  for (const auto* f : {&h.HistSpO2, &h.HistMarker, &h.HistHeartRate, &h.HistPulseDist, &h.HistActivity, &h.HistMotion,
                        &h.HistBreathRate, &h.HistBreathDist})
    EXPECT_TRUE(allZero(*f));
  for (const auto* f : {&h.HistPDBad, &h.HistBDBad, &h.HistHRBad, &h.HistSpO2Bad, &h.HistBRBad}) EXPECT_TRUE(allZero(*f));
  EXPECT_EQ(h.HistTime[0], "12:00:00");
  EXPECT_EQ(h.HistErrorCode[0], 1);
  // A reader that runs after the emptying still finds every index.
  EXPECT_EQ(h.HistSpO2[999], 0.0f);
}

}  // namespace
