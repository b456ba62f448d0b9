/*
 * Both public functions read one compile-time table that pairs each array's name with a function
 * emptying it, so the reported names and the emptying order cannot drift apart. The field to empty
 * is a template argument, which turns each row into a plain function pointer needing nothing but
 * the Globals. Adding an array means adding one row and raising the count of 20 wherever it is
 * written.
 */
#include "state/ShutdownArrays.h"

#include <array>
#include <vector>

namespace vantrel {
namespace {

using Emptier = void (*)(Globals&);

struct ShutdownArray {
  std::string_view name;
  Emptier empty;
};

template <std::vector<float> TrendBlock::*Field>
void emptyBlock(Globals& g) {
  // Swapping with an empty temporary hands the old storage to that temporary, which frees it at
  // the end of the statement; clear() would keep the capacity.
  std::vector<float>().swap(g.TrendBlock.*Field);
}

template <class T, TrendHistory::Series<T> TrendHistory::*Field>
void emptyHistory(Globals& g) {
  (g.TrendHistory.*Field).fill(T{});
}

// The count must match the rows: a 21st row would not compile, while a missing one would leave a
// null `empty` for emptyShutdownArrays to call.
constexpr std::array<ShutdownArray, 20> kShutdownArrays{{
    {"TrendBlockBR", &emptyBlock<&TrendBlock::TrendBlockBR>},
    {"TrendBlockError", &emptyBlock<&TrendBlock::TrendBlockError>},
    {"TrendBlockMarker", &emptyBlock<&TrendBlock::TrendBlockMarker>},
    {"TrendBlockHR", &emptyBlock<&TrendBlock::TrendBlockHR>},
    {"TrendBlockPD", &emptyBlock<&TrendBlock::TrendBlockPD>},
    {"TrendBlockSpO2", &emptyBlock<&TrendBlock::TrendBlockSpO2>},
    {"TrendBlockActivity", &emptyBlock<&TrendBlock::TrendBlockActivity>},
    {"HistSpO2", &emptyHistory<float, &TrendHistory::HistSpO2>},
    {"HistMarker", &emptyHistory<float, &TrendHistory::HistMarker>},
    {"HistHeartRate", &emptyHistory<float, &TrendHistory::HistHeartRate>},
    {"HistPulseDist", &emptyHistory<float, &TrendHistory::HistPulseDist>},
    {"HistActivity", &emptyHistory<float, &TrendHistory::HistActivity>},
    {"HistMotion", &emptyHistory<float, &TrendHistory::HistMotion>},
    {"HistBreathRate", &emptyHistory<float, &TrendHistory::HistBreathRate>},
    {"HistBreathDist", &emptyHistory<float, &TrendHistory::HistBreathDist>},
    {"HistPDBad", &emptyHistory<int32_t, &TrendHistory::HistPDBad>},
    {"HistBDBad", &emptyHistory<int32_t, &TrendHistory::HistBDBad>},
    {"HistHRBad", &emptyHistory<int32_t, &TrendHistory::HistHRBad>},
    {"HistSpO2Bad", &emptyHistory<int32_t, &TrendHistory::HistSpO2Bad>},
    {"HistBRBad", &emptyHistory<int32_t, &TrendHistory::HistBRBad>},
}};

constexpr std::array<std::string_view, 20> namesOf(const std::array<ShutdownArray, 20>& arrays) {
  std::array<std::string_view, 20> names{};
  for (size_t i = 0; i < arrays.size(); ++i) names[i] = arrays[i].name;
  return names;
}

// Static storage, so the span handed out by shutdownArrayNames stays valid after the call.
constexpr std::array<std::string_view, 20> kShutdownArrayNames = namesOf(kShutdownArrays);

}  // namespace

std::span<const std::string_view> shutdownArrayNames() { return kShutdownArrayNames; }

void emptyShutdownArrays(Globals& globals) {
  for (const ShutdownArray& a : kShutdownArrays) a.empty(globals);
}

}  // namespace vantrel
