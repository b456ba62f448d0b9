/*
 * Turns two-column red and infrared text into a trace and plays it back as an endless loop.
 * Loading reads the file under a size limit and hands its text to the parser, which either returns
 * at least two sample pairs or throws a ReplayError naming file and line. Playback then
 * interpolates between neighbouring samples at the trace's own rate and compression.
 */
#include "platform/daq/sim/ReplayTrace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/vbrt/Quote.h"
#include "platform/vbrt/TextRead.h"

namespace daq::sim {

std::pair<double, double> ReplayTrace::at(double t) const {
  if (red.empty()) return {0.0, 0.0};
  // Negative times hold the first sample; later ones wrap at the trace's length.
  const double pos = std::fmod(std::max(0.0, t) * compression * sampleRate, double(red.size()));
  const size_t i = std::min(size_t(pos), red.size() - 1);
  // The last sample blends into the first, so the loop has no jump: with 4 samples at rate 2 and
  // compression 1, t = 1.75 gives pos 3.5, halfway between samples 3 and 0.
  const size_t j = i + 1 < red.size() ? i + 1 : 0;
  const double u = pos - double(i);
  return {red[i] + u * (red[j] - red[i]), ir[i] + u * (ir[j] - ir[i])};
}

namespace {
bool parseNumber(std::string_view s, double& out) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  if (s.empty()) return false;
  const std::string text(s);
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Trailing characters fail the number, as do infinities and NaN, which strtod itself accepts.
  return end == text.c_str() + text.size() && std::isfinite(out);
}
}  // namespace

ReplayTrace readReplayTrace(std::string_view text, const std::string& file, double sampleRate, double compression) {
  ReplayTrace t;
  t.sampleRate = sampleRate;
  t.compression = compression;
  int line = 0;
  bool firstContent = true;
  for (const std::string_view row : vbrt::splitLines(text)) {
    ++line;
    const size_t start = row.find_first_not_of(" \t\r");
    if (start == std::string_view::npos || row[start] == '#') continue;
    const size_t comma = row.find(',');
    double red = 0.0, ir = 0.0;
    const bool ok = comma != std::string_view::npos && row.find(',', comma + 1) == std::string_view::npos &&
                    parseNumber(row.substr(0, comma), red) && parseNumber(row.substr(comma + 1), ir);
    // Only the first row that is neither blank nor a comment may fail to parse and pass as a
    // header.
    const bool header = firstContent && !ok;
    firstContent = false;
    if (header) continue;
    if (!ok) throw ReplayError(file + ":" + std::to_string(line) + ": must be two numbers, red and infrared light");
    if (red < 0.0 || ir < 0.0 || red > 100.0 || ir > 100.0)
      throw ReplayError(file + ":" + std::to_string(line) + ": light must be from 0 to 100 volts per volt of drive");
    t.red.push_back(red);
    t.ir.push_back(ir);
  }
  if (t.red.size() < 2) throw ReplayError(file + ":" + std::to_string(std::max(line, 1)) + ": the trace needs at least two samples");
  return t;
}

ReplayTrace loadReplayTrace(const std::string& path, double sampleRate, double compression) {
  // The path comes out of a scenario file and may be of any length.
  const std::string name = vbrt::clipped(path);
  const vbrt::TextRead read = vbrt::readTextFile(path, kReplaySizeLimit);
  if (read.failure) throw ReplayError(name + ": the trace file " + read.failure->reason);
  return readReplayTrace(read.text, name, sampleRate, compression);
}

}  // namespace daq::sim
