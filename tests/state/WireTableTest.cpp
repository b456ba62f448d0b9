/*
 * Checks the wire table as data: unique numbers, well-formed ends, names from fixed lists, and
 * selected routes that must run exactly as written. parse splits an end into window, block, name
 * and an optional value; numbersWhere applies a condition to the parsed ends of each wire and
 * gives the matching numbers, which tests compare with exact sets. It and the later tests use the
 * result of parse directly, so they count on the vocabulary test, which reports an end that does
 * not parse.
 */
#include "state/WireTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct End {
  std::string window, block, name, value;  // value: the carried value's name, source ends only
  bool carriesValue = false;
};

std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the last character so that the final part is stored too; the length test
  // comes first, so text[size] is not read. Empty parts are kept: "A..B" gives three parts, and an
  // empty text gives one.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == sep) {
      parts.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

bool isName(const std::string& s) {
  // The cast is needed because isalpha and isalnum are undefined for negative char values. Empty
  // text is ruled out before s[0] is read. Form28 passes, 28Form does not.
  return !s.empty() && std::isalpha(static_cast<unsigned char>(s[0])) &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "Window.Block.Name" with, for a source, an optional ":Value".
std::optional<End> parse(std::string_view text, bool source) {
  End e;
  std::string_view path = text;
  // Cuts at the first colon: Form1.CSlider2.DataReady:ValueOut gives window Form1, block CSlider2,
  // name DataReady and value ValueOut. A second colon would stay in the value and be refused by
  // isName, as is an empty value.
  if (auto colon = text.find(':'); colon != std::string_view::npos) {
    if (!source) return std::nullopt;
    path = text.substr(0, colon);
    e.value = std::string(text.substr(colon + 1));
    e.carriesValue = true;
    if (!isName(e.value)) return std::nullopt;
  }
  auto parts = split(path, '.');
  if (parts.size() != 3 || !isName(parts[0]) || !isName(parts[1]) || !isName(parts[2])) return std::nullopt;
  e.window = parts[0];
  e.block = parts[1];
  e.name = parts[2];
  return e;
}

// Null when no wire has the number, so callers assert first. The pointer is used after this call
// ends and needs the table's storage to stay in place.
const blocks::WireSpec* wire(int16_t number) {
  for (const auto& w : vantrel::wireTable())
    if (w.number == number) return &w;
  return nullptr;
}

// The plain function pointer admits only lambdas without captures. Numbers come out sorted and
// once each.
std::set<int16_t> numbersWhere(bool (*pred)(const End& src, const End& dst)) {
  std::set<int16_t> out;
  for (const auto& w : vantrel::wireTable())
    if (pred(*parse(w.source, true), *parse(w.destination, false))) out.insert(w.number);
  return out;
}

TEST(StateWireTable, HoldsEightyTwoWiresWithUniqueNumbers) {
  auto table = vantrel::wireTable();
  ASSERT_EQ(table.size(), 82u);
  std::set<int16_t> numbers;
  // Numbers are names, not positions: the table has 82 entries, yet wire 134 exists. Gaps are
  // fine; repeats and negative numbers fail.
  for (const auto& w : table) {
    EXPECT_GE(w.number, 0) << w.source;
    EXPECT_TRUE(numbers.insert(w.number).second) << "wire " << w.number << " twice";
  }
}

TEST(StateWireTable, EveryEndIsWellFormedAndUsesTheKnownVocabulary) {
  std::set<std::string> windows;
  // Form1 to Form34 without Form32, 33 names in all. A wire that uses a new window, event, value
  // or member needs its name added to these sets.
  for (int i = 1; i <= 34; ++i)
    if (i != 32) windows.insert("Form" + std::to_string(i));
  const std::set<std::string> events{"DataReady", "StatusReady", "RateReady", "ControlOut", "AllCursorsReady", "OKChosen"};
  const std::set<std::string> values{"Value", "StatusCode", "ActualRate", "ErrorMessage", "ValueOut",
                                     "Text", "LoopIndex", "Cursors", "TrueProperty"};
  const std::set<std::string> members{"ControlIn", "Break", "Reset", "InputX", "InputY", "Text",
                                      "BitValue", "Value", "ValueIn", "Range", "ErrorCode", "TimerEnabled",
                                      "Data", "YMin", "YMax", "XSpacing", "FileName", "InputText"};
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& w : vantrel::wireTable()) {
    SCOPED_TRACE("wire " + std::to_string(w.number));
    auto src = parse(w.source, true);
    auto dst = parse(w.destination, false);
    ASSERT_TRUE(src) << w.source;
    ASSERT_TRUE(dst) << w.destination;
    EXPECT_TRUE(windows.count(src->window)) << w.source;
    EXPECT_TRUE(windows.count(dst->window)) << w.destination;
    EXPECT_TRUE(events.count(src->name)) << w.source;
    if (src->carriesValue) {
      EXPECT_TRUE(values.count(src->value)) << w.source;
    }
    EXPECT_TRUE(members.count(dst->name)) << w.destination;
    // Two wires with the same ends would deliver twice.
    EXPECT_TRUE(seen.emplace(std::string(w.source), std::string(w.destination)).second);
  }
}

TEST(StateWireTable, StartAndPauseReachTheScanAsTriggersFromTheirButtons) {
  const auto* start = wire(0);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->source, "Form4.CommandButton1.DataReady");
  EXPECT_EQ(start->destination, "Form1.AnalogInScan1.ControlIn");

  auto starts = numbersWhere([](const End& s, const End& d) {
    return d.window == "Form1" && d.block == "AnalogInScan1" && d.name == "ControlIn" && !s.carriesValue &&
           s.block == "CommandButton1" && s.name == "DataReady";
  });
  EXPECT_EQ(starts, (std::set<int16_t>{0, 54, 56}));
  // Drops the conditions on window and source. Equal sets mean that no other block, and no wire
  // carrying a value, reaches ControlIn of a block with this name.
  auto anyStart = numbersWhere([](const End&, const End& d) { return d.block == "AnalogInScan1" && d.name == "ControlIn"; });
  EXPECT_EQ(anyStart, starts);

  auto pauses = numbersWhere([](const End& s, const End& d) {
    return d.block == "AnalogInScan1" && d.name == "Break" && !s.carriesValue && s.block == "CommandButton2";
  });
  EXPECT_EQ(pauses, (std::set<int16_t>{1, 53}));
  // Nothing in the wiring stops the scan: code does.
  EXPECT_TRUE(numbersWhere([](const End&, const End& d) { return d.block == "AnalogInScan1" && d.name != "ControlIn" && d.name != "Break"; }).empty());
}

TEST(StateWireTable, OnlyButtonsAndTriggeringEndsCarryNoValue) {
  auto triggers = numbersWhere([](const End& s, const End&) { return !s.carriesValue; });
  EXPECT_EQ(triggers, (std::set<int16_t>{0, 1, 11, 12, 48, 53, 54, 56, 61, 64, 85, 110, 116, 127}));
  // A trigger either starts at a pressed button or at a ControlOut, and always ends at a
  // trigger member.
  for (const auto& w : vantrel::wireTable()) {
    auto s = *parse(w.source, true);
    auto d = *parse(w.destination, false);
    // A wire with a value is held to one rule here, not to end at ControlIn; the checks on buttons
    // and trigger members apply to the rest.
    if (s.carriesValue) {
      EXPECT_NE(d.name, "ControlIn") << w.number;
      continue;
    }
    EXPECT_TRUE(s.name == "ControlOut" || s.block.rfind("CommandButton", 0) == 0) << w.number;
    EXPECT_TRUE(d.name == "ControlIn" || d.name == "Break" || d.name == "Reset") << w.number;
  }
}

TEST(StateWireTable, LinesAndDrivesFollowTheirSwitchesAndSliders) {
  struct Case {
    int16_t number;
    std::string_view source, destination;
  };
  // The routes that the light control and the serial protocols rely on.
  const Case cases[] = {
      {30, "Form1.CSlider2.DataReady:ValueOut", "Form1.AnalogOut1.Value"},   // red drive
      {43, "Form1.CSlider1.DataReady:ValueOut", "Form1.AnalogOut2.Value"},   // infrared drive
      {44, "Form1.Constant1.StatusReady:Value", "Form1.AnalogOut1.Range"},
      {45, "Form1.Constant1.StatusReady:Value", "Form1.AnalogOut2.Range"},
      {14, "Form27.CToggleSwitch2.DataReady:Value", "Form1.DigitalBitOut2.BitValue"},  // control-word clock
      {15, "Form27.CToggleSwitch3.DataReady:Value", "Form1.DigitalBitOut3.BitValue"},  // control-word data
      {17, "Form26.CToggleSwitch2.DataReady:Value", "Form1.DigitalBitOut6.BitValue"},  // converter clock
      {16, "Form1.DigitalBitIn1.DataReady:Value", "Form26.CToggleSwitch3.Value"},      // converter data echo
      {41, "Form28.CToggleSwitch5.DataReady:Value", "Form28.DigitalBitOut5.BitValue"}, // upper bank enable
      {115, "Form1.User5.StatusReady:Value", "Form1.User1.InputX"},                    // conditioned block to the hub
      {89, "Form1.User4.StatusReady:Value", "Form1.User3.InputX"},                     // breath window
  };
  // Ends are compared as whole text, value included, so a route that kept its blocks but carried
  // another value fails.
  for (const auto& c : cases) {
    const auto* w = wire(c.number);
    ASSERT_NE(w, nullptr) << c.number;
    EXPECT_EQ(w->source, c.source) << c.number;
    EXPECT_EQ(w->destination, c.destination) << c.number;
  }
  // Every digital output block is fed by exactly one switch; the multiplexer enable line
  // (Form28.DigitalBitOut6) and the oximeter set-up line are driven by code.
  std::map<std::string, int> feeds;
  // The window is part of the key since block names repeat: Form28.DigitalBitOut5 is fed by wire
  // 41, while Form1.DigitalBitOut5 must have no feed.
  for (const auto& w : vantrel::wireTable()) {
    auto d = *parse(w.destination, false);
    if (d.name == "BitValue") ++feeds[d.window + "." + d.block];
  }
  EXPECT_EQ(feeds.size(), 10u);
  for (const auto& [block, count] : feeds) EXPECT_EQ(count, 1) << block;
  EXPECT_FALSE(feeds.count("Form28.DigitalBitOut6"));
  EXPECT_FALSE(feeds.count("Form1.DigitalBitOut5"));
}

TEST(StateWireTable, TheHiddenWindowForm24IsWiredOnlyToItself) {
  for (const auto& w : vantrel::wireTable()) {
    auto s = *parse(w.source, true);
    auto d = *parse(w.destination, false);
    // Holds when both ends are in Form24 or neither is. The exact set after the loop keeps the
    // test from passing on a table without Form24 wires.
    EXPECT_EQ(s.window == "Form24", d.window == "Form24") << w.number;
  }
  EXPECT_EQ(numbersWhere([](const End& s, const End&) { return s.window == "Form24"; }),
            (std::set<int16_t>{131, 132, 133, 134}));
}

}  // namespace
