// Stand-ins for stages that other work defines; each goes when the real one is merged.
#include "monitor/Form4.h"

namespace vantrel {

// Temporary: defined by the monitoring-windows work (the trend scopes' redraw).
void Form4::LoadData() {}

}  // namespace vantrel
