#pragma once
// The block bus: a block raises an event with one value; every wire that starts at that event
// carries the value to one member of another block, synchronously and depth first.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace core {

// Anything a wire can start or end at.
class Endpoint {
 public:
  virtual ~Endpoint() = default;
  // A wire sets `member` to `value`, or triggers it when `value` is a trigger.
  // Returns false when this endpoint has no such member (the bus reports that as a fault).
  virtual bool deliver(std::string_view member, const Value& value) = 0;
  // Used when wires are resolved, so that an unknown end fails at activation, not later.
  virtual bool hasMember(std::string_view member) const = 0;
  virtual bool hasEvent(std::string_view event) const = 0;
  // For messages: "Form1.AnalogInScan1".
  virtual std::string endpointPath() const = 0;
};

class Bus {
 public:
  struct Route {
    int16_t wire = 0;
    bool carriesValue = true;  // false: the wire only triggers its destination
    Endpoint* destination = nullptr;
    std::string member;
  };

  // Adding a wire that is already there (same number, same ends) changes nothing.
  void connect(const Endpoint& source, std::string_view event, Route route);
  bool hasWire(int16_t wire) const { return wires_.count(wire) != 0; }
  size_t wireCount() const { return wires_.size(); }

  // Serves every wire of the event before returning. An event raised again by the same
  // source while its own delivery is still under way is dropped: a value set through a wire
  // never raises its source again, so no chain of wires can loop.
  void raise(const Endpoint& source, std::string_view event, const Value& value);

  // Deliveries made so far, for diagnostics and tests.
  uint64_t deliveries() const { return deliveries_; }

 private:
  using Key = std::pair<const Endpoint*, std::string>;
  struct Event {
    std::vector<Route> routes;  // only ever appended to
    bool inFlight = false;      // its delivery is under way
  };
  std::map<Key, Event> routes_;
  std::set<int16_t> wires_;
  uint64_t deliveries_ = 0;
};

}  // namespace core
