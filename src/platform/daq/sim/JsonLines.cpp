/*
 * Walks the text once, recursively, and records the line on which each value it reaches begins.
 * The constructor does the whole walk, with pos_ and line_ as the shared cursor; lookups
 * afterwards only read the map. There is no syntax checking, so the text must already be valid
 * JSON.
 */
#include "platform/daq/sim/JsonLines.h"

#include <set>

namespace daq::sim {

JsonLines::JsonLines(std::string_view text) : text_(text) {
  skipSpace();
  if (pos_ < text_.size()) value("");
}

std::string JsonLines::escapeKey(std::string_view key) {
  std::string out;
  for (char c : key) {
    // Escaping one character at a time keeps the two rules apart: "a/b~c" becomes "a~1b~0c".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Drops the last segment until a recorded pointer is left: "/boards/0/x" falls back to
// "/boards/0". A pointer that is not empty must contain a slash, or erase() throws.
int JsonLines::lineOf(std::string pointer) const {
  for (;;) {
    if (auto it = lines_.find(pointer); it != lines_.end()) return it->second;
    if (pointer.empty()) return 1;
    pointer.erase(pointer.rfind('/'));
  }
}

void JsonLines::skipSpace() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    // Counting here is enough, because valid JSON has no raw line break inside a string.
    if (c == '\n')
      ++line_;
    else if (c != ' ' && c != '\t' && c != '\r')
      return;
    ++pos_;
  }
}

std::string JsonLines::string() {
  std::string out;
  ++pos_;  // opening quote
  while (pos_ < text_.size() && text_[pos_] != '"') {
    char c = text_[pos_++];
    if (c == '\\' && pos_ < text_.size()) {
      c = text_[pos_++];
      switch (c) {
        case 'n': c = '\n'; break;
        case 't': c = '\t'; break;
        case 'r': c = '\r'; break;
        case 'b': c = '\b'; break;
        case 'f': c = '\f'; break;
        case 'u':  // kept as written; such keys only fall back to the enclosing line
          out += "\\u";
          continue;
        default: break;
      }
    }
    out += c;
  }
  ++pos_;  // closing quote
  return out;
}

void JsonLines::value(const std::string& pointer) {
  constexpr int kMaxDepth = 64;
  if (depth_ >= kMaxDepth) {
    // With the cursor at the end, the enclosing loops finish too, so later values are not located
    // either.
    pos_ = text_.size();  // stop here rather than recurse without bound
    return;
  }
  struct Nest {
    int& d;
    explicit Nest(int& x) : d(++x) {}
    ~Nest() { --d; }
  } nest(depth_);
  lines_.emplace(pointer, line_);
  const char c = text_[pos_];
  if (c == '{') {
    ++pos_;
    std::set<std::string> keys;
    for (;;) {
      skipSpace();
      if (pos_ >= text_.size() || text_[pos_] == '}') break;
      const std::string key = string();
      const std::string member = pointer + "/" + escapeKey(key);
      if (!keys.insert(key).second && !repeated_) {
        repeated_ = member;
        // Points the member at its repetition; the emplace in value() then leaves this line in
        // place.
        lines_[member] = line_;
      }
      skipSpace();
      ++pos_;  // ':'
      skipSpace();
      value(member);
      skipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    }
    ++pos_;
  } else if (c == '[') {
    ++pos_;
    for (int i = 0;; ++i) {
      skipSpace();
      if (pos_ >= text_.size() || text_[pos_] == ']') break;
      value(pointer + "/" + std::to_string(i));
      skipSpace();
      if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    }
    ++pos_;
  } else if (c == '"') {
    string();
  } else {
    while (pos_ < text_.size()) {
      const char d = text_[pos_];
      if (d == ',' || d == ']' || d == '}' || d == ' ' || d == '\t' || d == '\r' || d == '\n') break;
      ++pos_;
    }
  }
}

}  // namespace daq::sim
