#pragma once
// Setters of the models: assign and tell the renderer only when the value really changes.
#include <utility>

namespace vb::detail {

template <class T, class U>
bool assign(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  return true;
}

}  // namespace vb::detail
