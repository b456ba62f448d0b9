#pragma once
// The simulated board set the program runs on: which board sits at which board number, their
// serial identifiers, the subjects on the multiplexer and the faults to inject. Built with no
// configuration (the default set) or from a JSON scenario file.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/daq/Board.h"
#include "platform/daq/sim/AnalogOutBoard.h"
#include "platform/daq/sim/MultiplexerBoard.h"
#include "platform/daq/sim/OximeterBoard.h"
#include "platform/daq/sim/SubjectBank.h"

namespace daq::sim {

// A scenario file the simulation cannot use. The message names the file, the line and what is
// wrong ("boards.json:12: boards[1].serial: must be 8 characters"); the program shows it and stops.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint64_t kDefaultSeed = 20240601;
// Serial identifier of the default oximeter board; its last 7 characters are the calibration key.
inline constexpr std::string_view kDefaultSerial = "01F3A0C7";
// The environment variable that names a scenario file.
inline constexpr const char* kScenarioVariable = "VANTREL_BOARDS";

struct SimulatedSetup {
  std::vector<std::pair<int32_t, std::unique_ptr<daq::Board>>> boards;
  // Board-library faults: refusing the declared revision or the driver buffer.
  bool refuseRevision = false;
  bool refuseBuffer = false;
  std::shared_ptr<SubjectBank> subjects;
  // Views of the boards above for tests (they stay valid when the boards are moved into the
  // board library): the highest-numbered board of each kind, or null.
  OximeterBoard* oximeter = nullptr;
  AnalogOutBoard* analogOut = nullptr;
  MultiplexerBoard* multiplexer = nullptr;
};

// Oximeter board at 0, analog-output board at 1, multiplexer board at 2, and 16 anesthetized
// adult mice on small collar sensors with ordinary, slightly different values.
SimulatedSetup defaultSetup(uint64_t seed = kDefaultSeed);
// The scenario of a JSON file; ScenarioError when it cannot be read or is not a valid scenario.
SimulatedSetup loadScenario(const std::string& path);
// The same from text; `fileName` is what error messages call it.
SimulatedSetup scenarioFromText(std::string_view text, const std::string& fileName);
// The subject kind a scenario calls `name` ("adult-mouse"), if it is one.
std::optional<SubjectKind> subjectKindNamed(std::string_view name);
// The scenario named by VANTREL_BOARDS, or the default set when it is unset or empty.
SimulatedSetup setupFromEnvironment();

}  // namespace daq::sim
