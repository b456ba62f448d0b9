#pragma once
// Local date and time, and the text forms the system writes, as a US English Windows
// installation shows them.
#include <chrono>
#include <string>

namespace vbrt {

// A moment of local time. Fields are not checked: give a real date.
struct LocalDateTime {
  int year = 2000;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// The computer's local time now, whole seconds.
LocalDateTime localNow();
LocalDateTime toLocal(std::chrono::system_clock::time_point t);

// 0 = Sunday ... 6 = Saturday.
int weekday(const LocalDateTime& t);

// "Hh:Mm:Ss": 24-hour clock, two digits each: "16:27:19".
std::string formatHms(const LocalDateTime& t);
// "mmddyyhhmmss": month, day, two-digit year, 24-hour clock, two digits each: "122126162719".
std::string formatStamp(const LocalDateTime& t);
// Long date: "Monday, December 21, 2026".
std::string formatLongDate(const LocalDateTime& t);
// Long time: "4:27:19 PM", "12:05:00 AM".
std::string formatLongTime(const LocalDateTime& t);
// General date with its time: "12/21/2026 4:27:19 PM". Unlike VB's own general form, which
// drops the time at exactly midnight, the time is always there, so every record written with
// it has the same shape ("12/21/2026 12:00:00 AM").
std::string formatGeneralDate(const LocalDateTime& t);

}  // namespace vbrt
