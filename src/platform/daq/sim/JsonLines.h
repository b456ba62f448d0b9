#pragma once
// Where each value of a JSON text starts, by JSON pointer, so that a scenario file's errors can
// name their line. Runs over text the JSON parser has already accepted. Values nested deeper
// than any scenario needs are not located (their errors name the line of an enclosing value).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace daq::sim {

class JsonLines {
 public:
  explicit JsonLines(std::string_view text);
  // Line (from 1) of the value at `pointer` ("" is the whole text, "/boards/0/serial" a member),
  // or of its nearest enclosing value when the pointer names nothing in the text.
  int lineOf(std::string pointer) const;
  // The first key that an object repeats, if any.
  const std::optional<std::string>& repeatedKey() const { return repeated_; }

  static std::string escapeKey(std::string_view key);

 private:
  void value(const std::string& pointer);
  void skipSpace();
  std::string string();

  std::string_view text_;
  size_t pos_ = 0;
  int depth_ = 0;
  int line_ = 1;
  std::map<std::string, int> lines_;
  std::optional<std::string> repeated_;
};

}  // namespace daq::sim
