// An hour of the unattended run: every record reaches both trend files, the diagnostics set is
// written every 15 minutes, the cycle goes round, nothing grows or complains, and every subject
// the set-up serves reads its configured truth.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/Soak.h"

namespace vantrel {
namespace {

TEST(Soak, AnHourOfTheSixteenSubjectCycleWithBothTrendFiles) {
  const test::SoakResult r = test::runSoak(1.0);
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(r.messages, 0);
  // 15 records a second of scan time, give or take the block the hour ends in.
  EXPECT_LE(std::llabs(r.textRecords - r.expectedRecords), 15);
  EXPECT_EQ(r.windaqRecords, r.textRecords);
  EXPECT_EQ(r.diagnosticRows, 4);  // at 15, 30, 45 and 60 minutes
  EXPECT_GT(r.subjectSwitches, 16);
  EXPECT_TRUE(r.readings.passed()) << r.readings.report();
}

}  // namespace
}  // namespace vantrel
