#pragma once
// What the developer windows' zoom buttons do to their scopes: the upper y bound or the
// control's width multiplied by a factor; the factors compound click after click.
#include <initializer_list>

#include "platform/instruments/CScope.h"

namespace vantrel {

// The lower bound stays.
void ScaleScopeRange(std::initializer_list<instruments::CScope*> scopes, float factor);
// The plotted data spread over the wider or narrower control.
void ScaleScopeWidth(std::initializer_list<instruments::CScope*> scopes, float factor);

}  // namespace vantrel
