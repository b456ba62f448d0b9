/*
 * Resets trend storage in two ways: the fixed-size chart history is zeroed in place, while the
 * write block's vectors are resized and refilled, dropping earlier records.
 */
#include "state/Globals.h"

namespace vantrel {

void TrendHistory::clearCharts() {
  for (auto* series : {&HistSpO2, &HistMarker, &HistHeartRate, &HistPulseDist, &HistActivity, &HistMotion,
                       &HistBreathRate, &HistBreathDist})
    series->fill(0);
  // Separate loop because these are int32_t arrays; one braced list cannot mix pointer types.
  for (auto* flags : {&HistPDBad, &HistBDBad, &HistHRBad, &HistSpO2Bad, &HistBRBad}) flags->fill(0);
}

void TrendBlock::create(int32_t size) {
  // A negative size gives empty arrays; cast directly to size_t, -1 would become a huge count.
  const size_t n = size > 0 ? size_t(size) : 0;
  for (auto* field : {&TrendBlockMarker, &TrendBlockSpO2, &TrendBlockHR, &TrendBlockPD, &TrendBlockActivity,
                      &TrendBlockBR, &TrendBlockError, &TrendBlockBD, &TrendBlockTemp, &TrendBlockSubject})
    field->assign(n, 0.0f);
  TrendBlockID.assign(n, std::string());
}

}  // namespace vantrel
