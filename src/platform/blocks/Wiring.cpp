/*
 * Turns a table of textual wires into routes on the application's bus. setWireTable() only stores
 * the activation; when that runs, activateWiring() resolves both ends of each wire to a control
 * and a part, connects them, and on the first activation lets the constants send their values. A
 * malformed or unknown end throws std::invalid_argument naming the wire.
 */
#include "platform/blocks/Wiring.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/blocks/Constant.h"
#include "platform/vb/Application.h"
#include "platform/vb/Form.h"

namespace blocks {

namespace {

// One resolved side of a wire; control is not null once resolve() has returned.
struct End {
  vb::Control* control = nullptr;
  std::string part;       // the event or the member
  bool carriesValue = false;
};

[[noreturn]] void fail(const WireSpec& w, std::string_view text, const std::string& why) {
  throw std::invalid_argument("wire " + std::to_string(w.number) + " \"" + std::string(text) + "\": " + why);
}

// "Window.Block.Part" or "Window.Block(i).Part", with ":ValueName" allowed behind a source.
End resolve(const vb::Application& app, const WireSpec& w, std::string_view text, bool isSource) {
  std::string_view rest = text;
  End end;
  if (isSource) {
    if (const size_t colon = rest.find(':'); colon != std::string_view::npos) {
      // The value name must be present but is then dropped; only carriesValue records that it was
      // there.
      if (colon + 1 == rest.size()) fail(w, text, "empty value name");
      end.carriesValue = true;
      rest = rest.substr(0, colon);
    }
  }
  const size_t dot1 = rest.find('.');
  const size_t dot2 = dot1 == std::string_view::npos ? dot1 : rest.find('.', dot1 + 1);
  // Demands exactly two dots with text around each: "Main.Sum.InputX" passes, while "Main..InputX"
  // fails on dot2 == dot1 + 1.
  if (dot2 == std::string_view::npos || rest.find('.', dot2 + 1) != std::string_view::npos || dot1 == 0 ||
      dot2 == dot1 + 1 || dot2 + 1 == rest.size())
    fail(w, text, "not of the form window.block." + std::string(isSource ? "event" : "member"));
  const std::string_view window = rest.substr(0, dot1);
  std::string_view block = rest.substr(dot1 + 1, dot2 - dot1 - 1);
  end.part = std::string(rest.substr(dot2 + 1));

  int16_t index = -1;
  if (const size_t open = block.find('('); open != std::string_view::npos) {
    const char* first = block.data() + open + 1;
    const char* last = block.data() + block.size() - 1;
    auto [ptr, ec] = std::from_chars(first, last, index);
    // "Sum(2)" gives block "Sum" and index 2. "Sum(2x)" fails because parsing stops before last,
    // and a number beyond int16_t fails through ec. Negative numbers are refused, as -1 stands for
    // a block written without an index.
    if (open == 0 || block.back() != ')' || ec != std::errc() || ptr != last || index < 0)
      fail(w, text, "bad array element " + std::string(block));
    block = block.substr(0, open);
  }

  const vb::Form* form = app.form(window);
  if (!form) fail(w, text, "unknown window " + std::string(window));
  end.control = form->control(block, index);
  if (!end.control) fail(w, text, "unknown block " + std::string(rest.substr(dot1 + 1, dot2 - dot1 - 1)));
  if (isSource ? !end.control->hasEvent(end.part) : !end.control->hasMember(end.part))
    fail(w, text, (isSource ? "unknown event " : "unknown member ") + end.part);
  return end;
}

}  // namespace

void activateWiring(vb::Application& app, std::span<const WireSpec> table) {
  // Resolve everything first, so that a bad table leaves no wire half in force.
  struct Resolved {
    int16_t number;
    End source;
    End destination;
  };
  std::vector<Resolved> wires;
  wires.reserve(table.size());
  for (const WireSpec& w : table)
    wires.push_back({w.number, resolve(app, w, w.source, true), resolve(app, w, w.destination, false)});

  for (Resolved& r : wires)
    app.bus().connect(*r.source.control, r.source.part,
                      core::Bus::Route{r.number, r.source.carriesValue, r.destination.control,
                                       std::move(r.destination.part)});
  // Read before the flag is set, so that later activations do not announce the constants again.
  // Setting the flag ahead of announce() also covers a handler that activates the wiring while a
  // constant is being sent.
  const bool first = !app.wiringActive();
  app.setWiringActive();
  if (!first) return;
  // A constant feeding several wires raises once, reaching all of them.
  std::vector<Constant*> constants;
  // Keeps each constant once, in the order of its first wire in the table.
  for (const Resolved& r : wires)
    if (auto* c = dynamic_cast<Constant*>(r.source.control); c && std::find(constants.begin(), constants.end(), c) == constants.end())
      constants.push_back(c);
  // Runs after the connect loop, so that a constant's value finds all the routes in place.
  for (Constant* c : constants) c->announce();
}

void setWireTable(vb::Application& app, std::span<const WireSpec> table) {
  // The stored function keeps a reference to app and a span that does not own its wires, so both
  // app and the table's storage must outlive it.
  app.setWiringActivation([&app, table] { activateWiring(app, table); });
}

}  // namespace blocks
