#pragma once
// After each result step: the result readouts of both monitoring windows and, during an auto
// cycle, of the current subject's summary row; then one entry appended to the trend history.

namespace vantrel {

class System;

void UpdateReadoutsAndHistory(System& sys);

}  // namespace vantrel
