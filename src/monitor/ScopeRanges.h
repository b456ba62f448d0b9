#pragma once
// Moving a trend scope's visible range up or down by the scope's own step, span unchanged.
#include <cstdint>

namespace vantrel {

class Form4;

// `scope` 0 to 3 for CScope1 to CScope4; any other index changes nothing.
void ScopeRangeUp(Form4& window, int16_t scope);
void ScopeRangeDown(Form4& window, int16_t scope);

}  // namespace vantrel
