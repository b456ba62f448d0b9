#pragma once
// Bringing up the boards at start-up: registering the library's board entries, saving and
// reloading its configuration, and finding the three kinds of board by name.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/daq/BoardLibrary.h"

namespace vantrel {

struct DetectedBoards {
  bool oximeterFound = false;
  bool analogOutFound = false;
  bool multiplexerFound = false;
  int32_t oximeter = 0;
  int32_t analogOut = 0;
  int32_t multiplexer = 0;
};

// The five board entries, then the configuration saved to and loaded from "c:\zar\cb.cfg".
// Every result is ignored, as a failing registration only means a board that is not found.
void registerBoards(daq::BoardLibrary& library);

// The name test of the board kinds: the characters of a 25-character buffer filled with spaces
// before the library wrote the name and its terminator into it.
std::string boardNameBuffer(const daq::BoardLibrary& library, int32_t boardNum);

// The unit identifier of an oximeter board: one character per device index 0 to 7. A code
// outside 0 to 255 is no character: it becomes a NUL, so the key matches no table entry and
// the calibration falls back.
std::string unitIdentifier(const daq::BoardLibrary& library, int32_t boardNum);

// Scans board numbers 0 to 99; for every oximeter board, at the moment its identifier is
// complete, `onOximeter` gets the calibration key (the identifier's last 7 characters). The
// highest-numbered board of each kind wins.
DetectedBoards scanBoards(const daq::BoardLibrary& library,
                          const std::function<void(int32_t boardNum, const std::string& key)>& onOximeter);

}  // namespace vantrel
