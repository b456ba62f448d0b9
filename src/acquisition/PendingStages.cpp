// Stand-ins for stages that other work defines; each goes when the real one is merged.
#include "acquisition/TrendWriters.h"
#include "monitor/Form4.h"

namespace vantrel {

// Temporary: defined by the monitoring-windows work (the trend scopes' redraw).
void Form4::LoadData() {}

// Temporary: defined by the trend-recording work.
void WriteTextTrendBlock(System&) {}

// Temporary: defined by the trend-recording work.
void WriteWindaqTrendBlock(System&) {}

}  // namespace vantrel
