#pragma once
// A recorded light trace played through the simulated front end in place of a modelled animal:
// red and infrared transmitted light per sample (volts of detector output per volt of LED drive
// at transimpedance step 1) at the trace's own sample rate.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace daq::sim {

struct ReplayTrace {
  double sampleRate = 0.0;      // samples per second of the recording
  double compression = 1.0;     // plays this many seconds of the recording per second
  std::vector<double> red, ir;

  // Light at time `t` of the run: the recording resampled by linear interpolation, repeated
  // from its start once it ends.
  std::pair<double, double> at(double t) const;
};

// A trace file that cannot be used; the message names the file and the line.
class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A trace file above this size is refused unread.
inline constexpr uintmax_t kReplaySizeLimit = 16 * 1024 * 1024;

// One "red,ir" pair of numbers a line; blank lines, lines starting with '#' and a first line
// that is not numeric (a header) are skipped.
ReplayTrace readReplayTrace(std::string_view text, const std::string& fileName, double sampleRate,
                            double compression);
ReplayTrace loadReplayTrace(const std::string& path, double sampleRate, double compression);

}  // namespace daq::sim
