/*
 * Turns a system clock moment into local calendar fields and writes those fields as text. The
 * longer forms are put together from the shorter ones, so the general date ends with exactly what
 * formatLongTime gives, and the stamp takes its time part from formatHms.
 */
#include "platform/vbrt/DateTime.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace vbrt {

namespace {

constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

std::string printf2(const char* format, int a, int b, int c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return buf;
}

// Hours 0 and 12 both leave remainder 0 and read as 12; hour 16 gives 4.
int hour12(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }
const char* amPm(int hour) { return hour < 12 ? "AM" : "PM"; }

}  // namespace

LocalDateTime toLocal(std::chrono::system_clock::time_point t) {
  const std::time_t s = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&s, &tm);
  // tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime localNow() { return toLocal(std::chrono::system_clock::now()); }

int weekday(const LocalDateTime& t) {
  // Days since 1970-01-01 (a Thursday) from the civil date.
  const std::chrono::sys_days d = std::chrono::year_month_day{std::chrono::year(t.year),
                                                              std::chrono::month(unsigned(t.month)),
                                                              std::chrono::day(unsigned(t.day))};
  return int(std::chrono::weekday(d).c_encoding());
}

std::string formatHms(const LocalDateTime& t) { return printf2("%02d:%02d:%02d", t.hour, t.minute, t.second); }

std::string formatStamp(const LocalDateTime& t) {
  // The later colon is erased first, so the earlier one is still at index 2: "16:27:19",
  // "16:2719", "162719". The year term stays within 0 to 99 even for a negative year: 2026 gives
  // 26, -1 gives 99.
  return printf2("%02d%02d%02d", t.month, t.day, ((t.year % 100) + 100) % 100) + formatHms(t).erase(5, 1).erase(2, 1);
}

std::string formatLongDate(const LocalDateTime& t) {
  // A month outside 1 to 12 prints "?" instead of reading past the ends of kMonths.
  const char* month = t.month >= 1 && t.month <= 12 ? kMonths[size_t(t.month - 1)] : "?";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %s %d, %04d", kDays[size_t(weekday(t))], month, t.day, t.year);
  return buf;
}

std::string formatLongTime(const LocalDateTime& t) {
  return printf2("%d:%02d:%02d", hour12(t.hour), t.minute, t.second) + " " + amPm(t.hour);
}

std::string formatGeneralDate(const LocalDateTime& t) {
  return printf2("%d/%d/%04d", t.month, t.day, t.year) + " " + formatLongTime(t);
}

}  // namespace vbrt
