#pragma once
// Where the design's own formula, not a fault, keeps a readout from its accuracy target: the
// bound the end-to-end checks hold it to instead, as measured.

namespace vantrel::test {

// Pulse distention reads 2 to 7 % low on mice and rats at their usual rates (41 seeds a row);
// ±8 % holds that with room, and the red coefficient of deoxygenated blood in place of the
// infrared one (9 % at 95 %) falls outside it. The conditioning divides the AC coupling's
// magnitude out but not its phase lag (34° at 320 a minute), and the three harmonics the comb
// keeps then add up to a smaller swing: with a coupling that shifts no phase the same rows read
// within 2 %.
inline constexpr double kPulseDistentionShare = 0.08;

}  // namespace vantrel::test
