#pragma once
// The wire table and its activation. A wire is three texts: its source "Window.Block.Event" with
// ":ValueName" behind when it carries the event's value (none: it only triggers), and its
// destination "Window.Block.Member". A block of a control array is named "Block(i)".
#include <cstdint>
#include <span>
#include <string_view>

namespace vb {
class Application;
}

namespace blocks {

struct WireSpec {
  int16_t number;
  std::string_view source;
  std::string_view destination;
};

// Resolves every wire by name and connects it on the application's bus, then marks the wiring
// active. Nothing is connected unless every wire resolves: an unknown window, block, event or
// member throws std::invalid_argument naming the wire's number and text. Calling it again
// changes nothing. On the first activation every Constant raises its value, so what it feeds
// (the range of an output) is in force before anything else is delivered.
void activateWiring(vb::Application& app, std::span<const WireSpec> table);

// Gives the application the table that every window's Wire1 brings into force. The table's
// texts must outlive the application.
void setWireTable(vb::Application& app, std::span<const WireSpec> table);

}  // namespace blocks
