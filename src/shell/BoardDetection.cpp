/*
 * Registers a fixed set of boards with the library, then searches the board numbers for the three
 * kinds it recognises by name. The scan reads each name through boardNameBuffer and, for an
 * oximeter board, builds the identifier whose tail goes to the callback. Nothing is kept here
 * between calls; the findings travel in the returned struct.
 */
#include "shell/BoardDetection.h"

#include <array>

namespace vantrel {

namespace {
constexpr std::array<std::pair<int32_t, int32_t>, 5> kBoardEntries = {{{0, 161}, {1, 130}, {2, 156}, {3, 163}, {4, 118}}};
constexpr int32_t kUnitIdentifierInfo = 2;
constexpr int32_t kUnitIdentifierItem = 224;
constexpr const char* kConfigFile = "c:\\zar\\cb.cfg";

// Each name must be exactly count characters long, or it can never equal the cut-off head. With
// 10, a board named "USB-1408FS-Plus" still matches "USB-1408FS".
bool startsWithAny(const std::string& buffer, size_t count, std::initializer_list<const char*> names) {
  const std::string head = buffer.substr(0, count);
  for (const char* n : names)
    if (head == n) return true;
  return false;
}
}  // namespace

void registerBoards(daq::BoardLibrary& library) {
  for (const auto& [number, type] : kBoardEntries) {
    int32_t a1 = 0, a2 = 0, a3 = 0, a4 = 0, a5 = 0, a6 = 0;
    library.cbAddBoard(number, type, a1, a2, a3, a4, a5, a6);
  }
  library.cbSaveConfig(kConfigFile);
  library.cbLoadConfig(kConfigFile);
}

std::string boardNameBuffer(const daq::BoardLibrary& library, int32_t boardNum) {
  std::array<char, daq::kBoardNameLength> buffer;
  buffer.fill(' ');
  library.cbGetBoardName(boardNum, buffer);
  return std::string(buffer.data(), buffer.size());
}

std::string unitIdentifier(const daq::BoardLibrary& library, int32_t boardNum) {
  std::string id;
  for (int32_t j = 0; j <= 7; ++j) {
    // Starts at 0 for each index, so a read that leaves it untouched gives a NUL and not the
    // previous character.
    int32_t code = 0;
    library.cbGetConfig(kUnitIdentifierInfo, boardNum, j, kUnitIdentifierItem, code);
    // The range test comes before the cast, which would wrap: 321 would become 65, the letter A.
    id.push_back(code >= 0 && code <= 255 ? char(static_cast<unsigned char>(code)) : '\0');
  }
  return id;
}

DetectedBoards scanBoards(const daq::BoardLibrary& library,
                          const std::function<void(int32_t boardNum, const std::string& key)>& onOximeter) {
  DetectedBoards d;
  for (int32_t i = 0; i <= 99; ++i) {
    const std::string buffer = boardNameBuffer(library, i);
    if (startsWithAny(buffer, 10, {"USB-1408FS", "PMD-1408FS"})) {
      const std::string id = unitIdentifier(library, i);
      // The identifier always has 8 characters, so the cut starts at 1: "ABCDEFGH" gives
      // "BCDEFGH".
      if (onOximeter) onOximeter(i, id.substr(id.size() - 7));
      d.oximeterFound = true;
      d.oximeter = i;
    }
    if (startsWithAny(buffer, 8, {"USB-3103", "USB-3112"})) {
      d.analogOutFound = true;
      d.analogOut = i;
    }
    if (startsWithAny(buffer, 10, {"USB-1024LS", "PMD-1024LS"})) {
      d.multiplexerFound = true;
      d.multiplexer = i;
    }
  }
  return d;
}

}  // namespace vantrel
