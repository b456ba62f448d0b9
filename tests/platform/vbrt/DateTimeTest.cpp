/*
 * Checks the date and time texts against fixed moments, then the conversion from a system clock
 * time to local fields. The formatters get their fields directly, so only the conversion test
 * depends on the machine's time zone.
 */
#include "platform/vbrt/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using vbrt::LocalDateTime;

TEST(VbrtDateTime, FormatsThePatternsTheSystemWrites) {
  struct Case {
    // The moments sit on the edges of the 12-hour clock: hour 0 reads 12 AM and hour 12 reads 12
    // PM. The stamp pads each part to two digits, so January 5 starts "0105", while the general
    // form writes "1/5".
    LocalDateTime t;
    const char *hms, *stamp, *longDate, *longTime, *general;
  } cases[] = {
      {{2026, 12, 21, 16, 27, 19}, "16:27:19", "122126162719", "Monday, December 21, 2026", "4:27:19 PM",
       "12/21/2026 4:27:19 PM"},
      {{2026, 1, 5, 0, 5, 9}, "00:05:09", "010526000509", "Monday, January 5, 2026", "12:05:09 AM",
       "1/5/2026 12:05:09 AM"},
      {{2000, 2, 29, 12, 0, 0}, "12:00:00", "022900120000", "Tuesday, February 29, 2000", "12:00:00 PM",
       "2/29/2000 12:00:00 PM"},
      {{2023, 7, 4, 23, 59, 59}, "23:59:59", "070423235959", "Tuesday, July 4, 2023", "11:59:59 PM",
       "7/4/2023 11:59:59 PM"},
      // Midnight keeps its time in the general form.
      {{2024, 3, 1, 0, 0, 0}, "00:00:00", "030124000000", "Friday, March 1, 2024", "12:00:00 AM",
       "3/1/2024 12:00:00 AM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vbrt::formatHms(c.t), c.hms);
    EXPECT_EQ(vbrt::formatStamp(c.t), c.stamp);
    EXPECT_EQ(vbrt::formatLongDate(c.t), c.longDate);
    EXPECT_EQ(vbrt::formatLongTime(c.t), c.longTime);
    EXPECT_EQ(vbrt::formatGeneralDate(c.t), c.general);
  }
}

TEST(VbrtDateTime, ConvertsAClockTimeToLocalFields) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 11;
  tm.tm_mday = 21;
  tm.tm_hour = 16;
  tm.tm_min = 27;
  tm.tm_sec = 19;
  // Lets mktime work out whether daylight saving applies on that day.
  tm.tm_isdst = -1;
  const std::time_t s = std::mktime(&tm);
  // The 999 milliseconds must be cut off; rounding would give second 20.
  const auto t = std::chrono::system_clock::from_time_t(s) + std::chrono::milliseconds(999);
  EXPECT_EQ(vbrt::toLocal(t), (LocalDateTime{2026, 12, 21, 16, 27, 19}));
}

}  // namespace
