#include "platform/core/Bus.h"

#include <algorithm>
#include <stdexcept>

namespace core {

void Bus::connect(const Endpoint& source, std::string_view event, Route route) {
  auto& list = routes_[Key{&source, std::string(event)}];
  const bool known = std::any_of(list.begin(), list.end(), [&](const Route& r) {
    return r.wire == route.wire && r.destination == route.destination && r.member == route.member;
  });
  if (known) return;
  wires_.insert(route.wire);
  list.push_back(std::move(route));
}

void Bus::raise(const Endpoint& source, std::string_view event, const Value& value) {
  Key key{&source, std::string(event)};
  auto it = routes_.find(key);
  if (it == routes_.end()) return;
  if (!inFlight_.insert(key).second) return;
  struct Release {
    std::set<Key>& set;
    const Key& key;
    ~Release() { set.erase(key); }
  } release{inFlight_, key};
  // Routes are fixed once wired; iterate over a copy of the pointer list in case a handler
  // activates the wiring again (which adds nothing but may touch the vector).
  const std::vector<Route> routes = it->second;
  static const Value trigger{};
  for (const Route& r : routes) {
    ++deliveries_;
    if (!r.destination->deliver(r.member, r.carriesValue ? value : trigger))
      throw std::logic_error("wire " + std::to_string(r.wire) + ": " + r.destination->endpointPath() +
                             " has no member " + r.member);
  }
}

}  // namespace core
