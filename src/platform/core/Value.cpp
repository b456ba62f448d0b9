/*
 * Each conversion visits the variant with one lambda per scalar type and a generic one that
 * catches the arrays. Truth is decided through the numeric conversion, which in turn parses text,
 * so unreadable text ends up as 0 and false rather than an error.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace core {

namespace {
// An exact-type lambda beats the generic one in overload resolution, so their order in the list
// does not matter.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

double leadingNumber(const std::string& s) {
  // Leading number with "." as the decimal point, whatever the locale.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  double d = 0;
  const char* first = s.data() + i;
  const char* last = s.data() + s.size();
  // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over first.
  if (first != last && *first == '+') ++first;
  auto res = std::from_chars(first, last, d);
  // What follows the number is ignored: " +12.5 Hz" gives 12.5. No number, or one outside the
  // range of double, gives 0.
  return res.ec == std::errc() ? d : 0.0;
}
}  // namespace

double asDouble(const Value& v) {
  return std::visit(Overload{[](std::monostate) { return 0.0; }, [](bool b) { return b ? -1.0 : 0.0; },
                             [](int32_t i) { return double(i); }, [](float f) { return double(f); },
                             [](double d) { return d; }, [](const std::string& s) { return leadingNumber(s); },
                             [](const auto&) { return 0.0; }},
                    v);
}

bool asBool(const Value& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return asDouble(v) != 0.0;
}

std::string asText(const Value& v) {
  return std::visit(Overload{[](std::monostate) { return std::string(); },
                             [](bool b) { return std::string(b ? "True" : "False"); },
                             [](int32_t i) { return std::to_string(i); },
                             [](float f) {
                               // Formatted as a float, 0.1f gives "0.1"; widened to double first
                               // it would give "0.10000000149011612". to_chars writes no
                               // terminating NUL, so r.ptr marks the end.
                               char buf[32];
                               auto r = std::to_chars(buf, buf + sizeof buf, f);
                               return std::string(buf, r.ptr);
                             },
                             [](double d) {
                               char buf[32];
                               auto r = std::to_chars(buf, buf + sizeof buf, d);
                               return std::string(buf, r.ptr);
                             },
                             [](const std::string& s) { return s; }, [](const auto&) { return std::string(); }},
                    v);
}

}  // namespace core
