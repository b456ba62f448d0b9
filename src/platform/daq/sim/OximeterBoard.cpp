/*
 * Simulates the measurement unit as the program sees it through the board: writes set drives and
 * amplifier settings, reads return blocks of four channels. Samples are computed only when a block
 * is read, so during a scan changes wait in a queue with their times and take effect at the
 * matching sample. generate() sums the light of the connected subjects, adds interference, runs
 * the AC coupling and applies gains, offsets and converter rounding. Calls must come in time
 * order, as the queue and the selection cursor only move forward.
 */
#include "platform/daq/sim/OximeterBoard.h"

#include "platform/daq/BoardLibrary.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace daq::sim {

namespace {
double seconds(core::Nanos t) { return double(t.count()) * 1e-9; }
constexpr size_t kWordHistory = 4096;
// The board's converter: 14 bits over +/-5 V.
constexpr double kInputStep = 10.0 / 16384.0;
constexpr double kInputLimit = 5.0;
}  // namespace

std::vector<int32_t> serialCodesOf(const std::string& serial) {
  std::vector<int32_t> codes;
  // Going through unsigned char keeps bytes above 127 positive.
  for (unsigned char c : serial) codes.push_back(int32_t(c));
  return codes;
}

OximeterBoard::OximeterBoard(OximeterConfig config, std::shared_ptr<SubjectBank> subjects)
    : config_(std::move(config)), subjects_(std::move(subjects)) {
  // Each noise source has its own generator and stream number, so an extra temperature conversion
  // does not shift the noise in the scanned channels.
  for (size_t k = 0; k < converterNoise_.size(); ++k) converterNoise_[k] = Random(Random::derive(config_.seed, 1 + k));
  for (size_t c = 0; c < inputNoise_.size(); ++c) inputNoise_[c] = Random(Random::derive(config_.seed, 11 + c));
  temperatureNoise_ = Random(Random::derive(config_.seed, 21));
}

int32_t OximeterBoard::config(int32_t infoType, int32_t deviceIndex, int32_t item) const {
  if (infoType != kUnitIdentifierInfo || item != kUnitIdentifierItem) return -1;
  // deviceIndex picks one character of the serial number; past its end the answer is -1, as for an
  // unsupported query.
  if (deviceIndex < 0 || size_t(deviceIndex) >= config_.serialCodes.size()) return -1;
  return config_.serialCodes[size_t(deviceIndex)];
}

void OximeterBoard::schedule(const Change& c) {
  // Applying a change at once during a scan would alter samples that were acquired before it but
  // not yet read.
  if (scanning_)
    pending_.push_back(c);
  else
    apply(c);
}

void OximeterBoard::apply(const Change& c) {
  // Channel -1 marks a settings change; 0 and 1 are drive outputs.
  if (c.channel >= 0)
    drive_[size_t(c.channel)] = c.drive;
  else
    inForce_ = c.settings;
}

bool OximeterBoard::gone(core::Nanos at) const {
  const double t = seconds(at);
  // The board is back at returnsAt itself.
  return t >= config_.disappearsAt && t < config_.returnsAt;
}

void OximeterBoard::analogOut(int32_t channel, int32_t, float volts, core::Nanos at) {
  if (channel < 0 || channel > 1 || gone(at)) return;
  // The output stage spans 0 to 5 V; a value that is not a number drives nothing.
  const double v = std::isfinite(volts) ? std::clamp(double(volts), 0.0, 5.0) : 0.0;
  // Holds the latest request at once, while drive_ follows when the change takes effect.
  requestedDrive_[size_t(channel)] = v;
  schedule({seconds(at), channel, v, {}});
}

void OximeterBoard::digitalBitOut(int32_t port, int32_t bit, int16_t value, core::Nanos at) {
  // A write to an absent board is lost entirely, so the lines and the serial logic keep their
  // earlier levels.
  if (port != kFirstPort || bit < 0 || bit >= kLines || gone(at)) return;
  const bool level = value != 0;
  lines_[size_t(bit)] = level;
  switch (bit) {
    case line::kData: register_.setData(level); break;
    case line::kClock: register_.setClock(level); break;
    case line::kLatch:
      if (auto word = register_.setLatch(level, at)) {
        // Rejected words are recorded too, but they leave the amplifier settings as they were.
        words_.push_back(*word);
        if (words_.size() > kWordHistory) words_.pop_front();
        if (word->accepted) {
          // latched_ changes immediately; inForce_, which the samples use, follows through
          // schedule().
          latched_ = word->settings;
          schedule({seconds(at), -1, 0.0, word->settings});
        } else {
          ++rejected_;
        }
      }
      break;
    case line::kConvertStart:
      if (converter_.setConvertStart(level)) {
        // The probe of the subject the multiplexer connects; an open input reads 0.
        const uint32_t mask = subjects_->selectionAt(at);
        int32_t count = 0;
        if (mask != 0) {
          // With several subjects connected, only the lowest-numbered one's probe is read.
          const Subject& s = subjects_->subject(std::countr_zero(mask) + 1);
          count = temperatureCount(s.trueValues(seconds(at)).temperature + 0.01 * temperatureNoise_.normal());
        }
        // Must follow the rising edge directly, before the clock shifts the count out.
        converter_.sample(count);
      }
      break;
    case line::kTemperatureClock: converter_.setClock(level); break;
    default: break;
  }
}

int16_t OximeterBoard::digitalBitIn(int32_t port, int32_t bit, core::Nanos at) {
  if (port != kFirstPort || bit < 0 || bit >= kLines || gone(at)) return 0;
  // The one line driven by the unit; the others read back the last level written.
  if (bit == line::kTemperatureData) return converter_.data() ? 1 : 0;
  return lines_[size_t(bit)] ? 1 : 0;
}

void OximeterBoard::startScan(double rate, int32_t samplesPerBlock, core::Nanos at) {
  // A restart without a stop can leave queued changes, and these belong before the new scan's
  // first sample.
  while (!pending_.empty()) {
    apply(pending_.front());
    pending_.pop_front();
  }
  scanning_ = true;
  scanLost_ = gone(at);
  rate_ = rate > 0.0 ? rate : 300.0;
  samplesPerBlock_ = std::max<int32_t>(1, samplesPerBlock);
  t0_ = seconds(at);
  generated_ = 0;
  // Sample 0 must not look like the successor of an earlier one, which -1 would make it do.
  mainsSample_ = -2;
  couplingPrimed_ = false;
  // Filters are rebuilt only for a new rate; otherwise clearing couplingPrimed_ is enough to have
  // them primed again.
  if (couplingRate_ != rate_ || !coupling_[0]) {
    for (auto& c : coupling_) c = std::make_unique<AcCoupling>(rate_);
    couplingRate_ = rate_;
  }
  // generate() writes these buffers by index, so they must hold a full block before the first
  // read.
  for (auto* v : {&dcIn_, &acIn_, &acDirect_})
    for (auto& colour : *v) colour.assign(size_t(samplesPerBlock_), 0.0);
  gains_.assign(size_t(samplesPerBlock_), {});
  // Starts at the last selection made by the scan's start. The timeline must not be empty, since
  // generate() reads the entry at the cursor.
  const auto& tl = subjects_->timeline();
  selectionCursor_ = 0;
  while (selectionCursor_ + 1 < tl.size() && tl[selectionCursor_ + 1].first <= at) ++selectionCursor_;
}

void OximeterBoard::stopScan(core::Nanos) {
  scanning_ = false;
  // No further sample will pick these changes up, so they take effect now.
  while (!pending_.empty()) {
    apply(pending_.front());
    pending_.pop_front();
  }
}

bool OximeterBoard::readBlock(core::Matrix<float>& block, int32_t& status, core::Nanos at) {
  if (!scanning_) return false;
  // A scan the board lost by going away stays lost until it is started again on a board that
  // is back; until then every read fails with the library's error.
  if (gone(at)) scanLost_ = true;
  if (scanLost_) {
    status = daq::kBadBoard;
    return false;
  }
  const double now = seconds(at);
  // generated_ stands still during the stall, so the backlog is handed over afterwards, one block
  // per call.
  if (now >= config_.stopsDeliveringAt && now < config_.deliversAgainAt) return false;
  // A block is handed over once the clock has passed its middle, so a reader whose timer
  // ticks a little early still gets it; asking sooner finds nothing new.
  const double acquired = (now - t0_) * rate_;
  // At 300 samples a second and 30 per block, the first block is ready after 15 samples (50 ms)
  // and the second after 45 (150 ms).
  if (acquired < double(generated_) + 0.5 * samplesPerBlock_) return false;
  // generate() writes every element, so a block of the right shape is reused as it is.
  if (block.rows != 4 || block.cols != samplesPerBlock_) block = core::Matrix<float>(4, samplesPerBlock_);
  generate(block, samplesPerBlock_);
  // A status code accompanies the data; the block is still delivered.
  status = now >= config_.statusFrom ? config_.statusCode : 0;
  return true;
}

float OximeterBoard::quantize(double v) {
  v = std::clamp(v, -kInputLimit, kInputLimit);
  // Rounds to the nearest converter step, about 0.61 mV: 1 V is 1638.4 steps and comes out as
  // 0.99976 V.
  return float(std::round(v / kInputStep) * kInputStep);
}

void OximeterBoard::generate(core::Matrix<float>& block, int32_t count) {
  const double dt = 1.0 / rate_;
  const bool zeroPhase = config_.zeroPhaseCoupling;
  const auto& timeline = subjects_->timeline();
  for (int32_t i = 0; i < count; ++i) {
    const int64_t n = generated_ + i;
    const double t = sampleTime(t0_, n, dt);
    // What was written during this sample's interval acts from this sample on.
    const double until = t0_ + double(n + 1) * dt;
    // Only the front is examined, which relies on changes being queued in time order.
    while (!pending_.empty() && pending_.front().at < until) {
      apply(pending_.front());
      pending_.pop_front();
    }
    while (selectionCursor_ + 1 < timeline.size() && seconds(timeline[selectionCursor_ + 1].first) < until)
      ++selectionCursor_;
    uint32_t mask = timeline[selectionCursor_].second;
    // The subjects are brought to this sample before their light is read below.
    subjects_->advanceTo(t0_, n, dt);

    const double rt = transimpedanceGain(inForce_.stepMask);
    // dc is the full light including the pulse, level the same without absorbance, and direct the
    // pulse alone to first order.
    std::array<double, 2> level{}, dc{}, direct{};
    while (mask != 0) {
      const int index = std::countr_zero(mask);
      // Clears the lowest set bit, so 0b0110 leaves 0b0100 and the light of both subjects adds up.
      mask &= mask - 1;
      const LightSample light = subjects_->subject(index + 1).light(t, zeroPhase);
      for (size_t c = 0; c < 2; ++c) {
        const double v = drive_[c] * rt;
        const double room = light.ambient[c] * rt;
        dc[c] += v * (light.transmission[c] * std::exp(-light.absorbance[c]) + light.leakage[c]) + room;
        level[c] += v * (light.transmission[c] + light.leakage[c]) + room;
        direct[c] -= v * light.transmission[c] * light.acAbsorbance[c];
      }
    }
    // The last argument tells whether this sample directly follows the previous one.
    mains_.moveTo(6.283185307179586 * config_.mainsHz * t, 6.283185307179586 * config_.mainsHz * dt, n == mainsSample_ + 1);
    mainsSample_ = n;
    const double mains = config_.mainsVolts * mains_.sin();
    for (size_t c = 0; c < 2; ++c) {
      // One draw serves both the DC and the AC input of a colour, and the mains part is common to
      // both colours.
      const double noise = config_.inputNoiseVolts * inputNoise_[c].normal() + mains;
      // A saturated transimpedance stage passes neither its level nor the pulse.
      if (dc[c] >= kTransimpedanceRail) {
        // Noise is left out as well, so the coupling sees a constant input while the stage is
        // saturated.
        dcIn_[c][size_t(i)] = acIn_[c][size_t(i)] = kTransimpedanceRail;
        acDirect_[c][size_t(i)] = 0.0;
        continue;
      }
      dcIn_[c][size_t(i)] = dc[c] + noise;
      // In zero-phase mode the coupling gets only the level, and the pulse is added after it
      // through acDirect_, so the filter cannot delay it.
      acIn_[c][size_t(i)] = (zeroPhase ? std::min(level[c], kTransimpedanceRail) : dc[c]) + noise;
      acDirect_[c][size_t(i)] = zeroPhase ? direct[c] : 0.0;
    }
    // Kept per sample because settings can change within a block, while the gains are applied only
    // after the coupling has run over all of it. Code 7 reads index 0, the lowest gain.
    gains_[size_t(i)] = {config_.gains.red[size_t(7 - (inForce_.redCode & 7))],
                         config_.gains.ir[size_t(7 - (inForce_.irCode & 7))], transimpedanceOffset(inForce_.stepMask)};
  }
  for (size_t c = 0; c < 2; ++c) {
    // Primed once per scan, from its first sample; later blocks continue the filter's state
    // without a jump at the boundary.
    if (!couplingPrimed_) coupling_[c]->prime(acIn_[c][0]);
    coupling_[c]->process(acIn_[c].data(), count);
  }
  couplingPrimed_ = true;

  for (int32_t i = 0; i < count; ++i) {
    const size_t k = size_t(i);
    const Gains& g = gains_[k];
    const double sigma = config_.noiseVolts;
    // Rows are infrared AC, red AC, infrared DC, red DC, whereas the buffers have red at index 0
    // and infrared at 1.
    block(0, i) = quantize(g.ir * (acIn_[1][k] + acDirect_[1][k]) + sigma * converterNoise_[0].normal());
    block(1, i) = quantize(g.red * (acIn_[0][k] + acDirect_[0][k]) + sigma * converterNoise_[1].normal());
    // The amplifier offset affects only the DC rows.
    block(2, i) = quantize(dcIn_[1][k] - g.offset + sigma * converterNoise_[2].normal());
    block(3, i) = quantize(dcIn_[0][k] - g.offset + sigma * converterNoise_[3].normal());
  }
  // Advanced last, because the sample numbers above count from the block's start.
  generated_ += count;
}

}  // namespace daq::sim
