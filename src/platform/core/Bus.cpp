#include "platform/core/Bus.h"

#include <algorithm>
#include <stdexcept>

namespace core {

void Bus::connect(const Endpoint& source, std::string_view event, Route route) {
  auto& list = routes_[Key{&source, std::string(event)}].routes;
  const bool known = std::any_of(list.begin(), list.end(), [&](const Route& r) {
    return r.wire == route.wire && r.destination == route.destination && r.member == route.member;
  });
  if (known) return;
  wires_.insert(route.wire);
  list.push_back(std::move(route));
}

void Bus::raise(const Endpoint& source, std::string_view event, const Value& value) {
  auto it = routes_.find(Key{&source, std::string(event)});
  if (it == routes_.end()) return;
  Event& e = it->second;
  if (e.inFlight) return;
  e.inFlight = true;
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{e.inFlight};
  // Routes are fixed once wired; a handler that activates the wiring again adds nothing, but
  // may touch the vector, so each route is read afresh by its place and only those there at
  // the start are served.
  static const Value trigger{};
  const size_t count = e.routes.size();
  for (size_t i = 0; i < count; ++i) {
    const Route r = e.routes[i];
    ++deliveries_;
    if (!r.destination->deliver(r.member, r.carriesValue ? value : trigger))
      throw std::logic_error("wire " + std::to_string(r.wire) + ": " + r.destination->endpointPath() +
                             " has no member " + r.member);
  }
}

}  // namespace core
