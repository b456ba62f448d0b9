#pragma once
// What the conditioning, the FFT heart rate and the motion detector keep on the engine window:
// the histories that outlive a block, and the working arrays of one call, sized once so that
// no block allocates them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "vitals/dsp/HarmonicPeaks.h"
#include "vitals/dsp/HeartRateCombBands.h"
#include "vitals/dsp/WindowedSinc.h"

namespace vantrel {

// 1024-point windows with one element beyond the transform, as the engine lays them out.
inline constexpr int32_t kConditioningPoints = 1024;
using Window1025 = std::array<double, kConditioningPoints + 1>;

struct SpectralConditioningState {
  // The block as received, the DC offset added to rows 2 and 3.
  core::Matrix<float> RawBlock;
  // The newest 1024 samples, oldest at 0; element 1024 stays 0. Never cleared: a new run
  // starts on the samples of the last one.
  Window1025 IRACHistory{}, RedACHistory{}, IRDCHistory{}, RedDCHistory{};
  // History elements 512 to 1024 of the AC channels, windowed and transformed in place by
  // the motion detector.
  std::array<double, 513> IRMotionWindow{}, RedMotionWindow{};
  std::array<double, 513> IRMotionImag{}, RedMotionImag{};

  // One call: each channel's series, then its spectrum, then the conditioned series.
  Window1025 IRACReal{}, RedACReal{}, IRDCReal{}, RedDCReal{};
  Window1025 IRACImag{}, RedACImag{}, IRDCImag{}, RedDCImag{};
  std::vector<float> IRACMagnitude, RedACMagnitude, IRDCMagnitude, RedDCMagnitude;  // 1025
  Window1025 KernelReal{}, KernelImag{};
  Window1025 BandUpper{};  // the comb's upper band edge kernel while it builds a band
  core::Matrix<double> OutputBlock;  // 14 rows by the block length; rows 8 to 13 stay 0
  std::vector<float> FilteredIRDisplay;  // 1025

  // What depends only on the bands or on nothing at all is designed once and kept until it
  // changes: the comb's taps and spectrum for its bands, the DC low-pass's spectrum, and the
  // AC-coupling response of bins 0 to 511.
  bool CombKept = false, DcLowPassKept = false;
  dsp::CombBands CombBandsKept;
  double CombPi = 0;
  Window1025 CombTaps{}, CombSpectrumReal{}, CombSpectrumImag{};
  // The comb's spectrum to the power of the passes "Filter 10 times" asks for, and that count
  // (0: not made for the kept comb).
  int CombPowerPasses = 0;
  Window1025 CombPowerReal{}, CombPowerImag{};
  double DcLowPassPi = 0;
  Window1025 DcLowPassReal{}, DcLowPassImag{};
  std::array<double, kConditioningPoints / 2> CouplingResponse{};
  bool CouplingResponseReady = false;

  // 0.54 - 0.46 cos(2 pi i / 1023), and the pi it was made with.
  Window1025 Hamming{};
  double HammingPi = 0;
  dsp::WindowedSincDesigner Kernel1024{1024};
  dsp::WindowedSincDesigner Kernel4096{4096};

  SpectralConditioningState()
      : IRACMagnitude(1025), RedACMagnitude(1025), IRDCMagnitude(1025), RedDCMagnitude(1025),
        FilteredIRDisplay(1025) {}
};

struct FftHeartRateState {
  float FFTHRHz = 0;  // fundamental of the last rate set; survives every reset

  // The three transform pairs (the last element of each lies outside its transform).
  Window1025 LongReal{}, LongImag{};
  std::array<double, 513> MediumReal{}, MediumImag{};
  std::array<double, 257> ShortReal{}, ShortImag{};
  std::array<float, 513> LongMagnitude{};
  std::array<float, 257> MediumMagnitude{};
  std::array<float, 129> ShortMagnitude{};
  std::array<double, dsp::kCombinedBins> CombinedSpectrum{};
  dsp::HarmonicPeakTable HarmonicPeaks;
  std::array<float, dsp::kSpacingPairSlots> SpacingPairs{};
  dsp::SpacingVote Vote;
  // Spectrum, threshold line and peak marks of a pass.
  core::Matrix<float> PassDisplay{3, dsp::kCombinedBins};
  std::vector<double> WindowedLong = std::vector<double>(1025);

  // Hann weights over 1023, 511 and 255, and the pi they were made with.
  Window1025 HannLong{};
  std::array<double, 513> HannMedium{};
  std::array<double, 257> HannShort{};
  double HannPi = 0;

  // What each peak grid (the three passes' and the main one) was last given, cell by cell:
  // a cell whose number and text stand as they were is not formatted again.
  struct ShownPeakGrid {
    std::array<float, size_t(dsp::kHarmonicSlots) * 3> values{};
    std::array<std::string, size_t(dsp::kHarmonicSlots) * 3> texts{};
  };
  std::array<ShownPeakGrid, 4> ShownPeaks{};
};

struct MotionDetectionState {
  std::array<double, 257> RedMotionMagnitude{}, IRMotionMagnitude{};
  double RedFrequencyCentroid = 0, IRFrequencyCentroid = 0;
  double RedAmplitudeCentroid = 0, IRAmplitudeCentroid = 0;
  float SensitivityFactor = 0;
  float TriggerPoint = 0;
  float WeightedCentroid = 0;
  // Blackman weights over 511, and the pi they were made with.
  std::array<double, 513> Blackman{};
  double BlackmanPi = 0;
};

}  // namespace vantrel
