#pragma once
// The arrays both roads to the end of the program discard before it ends.
#include <span>
#include <string_view>

#include "state/Globals.h"

namespace vantrel {

// The twenty arrays, in the order they are emptied: seven trend-block arrays, then the
// thirteen numeric history arrays. The trend block's subject, ID, temperature and breath
// distention arrays, HistTime and HistErrorCode are not among them.
std::span<const std::string_view> shutdownArrayNames();

// Empties them in that order. A trend-block array loses its elements; a history array keeps
// its 1001 elements and holds 0 in each, so nothing that still reads it can step outside it.
void emptyShutdownArrays(Globals& globals);

}  // namespace vantrel
