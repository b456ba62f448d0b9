#pragma once
// The fields of a text trend file's line: split at the commas outside double quotes, the
// quotes taken off.
#include <string>
#include <vector>

namespace vantrel::test {

inline std::vector<std::string> trendFields(const std::string& line) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) out.emplace_back();
    else out.back() += c;
  }
  return out;
}

}  // namespace vantrel::test
