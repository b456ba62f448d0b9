/*
 * Keeps two independent tables over the numbers 0 to 99: the installed boards, which answer the
 * name and config queries, and the type codes, which cbAddBoard and cbLoadConfig set and
 * cbSaveConfig writes out. An entry therefore needs no installed board, and installing one creates
 * no entry. Buffer handles come from a bare counter with no storage behind them.
 */
#include "platform/daq/BoardLibrary.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace daq {

namespace {
constexpr const char* kConfigHeader = "vantrel board configuration 1";
bool inRange(int32_t boardNum) { return boardNum >= 0 && boardNum < kBoardCount; }
}  // namespace

void BoardLibrary::install(int32_t boardNum, std::unique_ptr<Board> b) {
  if (!inRange(boardNum)) throw std::out_of_range("board number " + std::to_string(boardNum) + " is not 0 to 99");
  boards_[size_t(boardNum)] = std::move(b);
}

Board* BoardLibrary::board(int32_t boardNum) const {
  return inRange(boardNum) ? boards_[size_t(boardNum)].get() : nullptr;
}

int32_t BoardLibrary::cbDeclareRevision(float& revision) {
  if (refuseRevision_) return kRefused;
  declaredRevision_ = revision;
  return kNoError;
}

int32_t BoardLibrary::cbWinBufAlloc(int32_t count) {
  // Handles run 1, 2, 3 and are not reused; refusing at INT32_MAX keeps the increment from
  // overflowing.
  if (refuseBuffer_ || count <= 0 || nextBuffer_ == INT32_MAX) return 0;
  return nextBuffer_++;
}

int32_t BoardLibrary::cbWinBufFree(int32_t handle) {
  // After two allocations nextBuffer_ is 3, so 1 and 2 are accepted while 0 and 3 are not.
  return handle > 0 && handle < nextBuffer_ ? kNoError : kBadArgument;
}

int32_t BoardLibrary::cbAddBoard(int32_t boardNum, int32_t boardType, int32_t&, int32_t&, int32_t&, int32_t&,
                                 int32_t&, int32_t&) {
  if (!inRange(boardNum)) return kBadBoard;
  if (boardType <= 0) return kBadArgument;
  types_[size_t(boardNum)] = boardType;
  return kNoError;
}

int32_t BoardLibrary::boardType(int32_t boardNum) const { return inRange(boardNum) ? types_[size_t(boardNum)] : 0; }

std::filesystem::path BoardLibrary::native(std::string_view fileName) const {
  // Without a drive to map onto, a Windows name would land literally in the working folder.
  return paths_ ? paths_->toNative(fileName) : std::filesystem::path();
}

int32_t BoardLibrary::cbSaveConfig(std::string_view fileName) const {
  if (fileName.empty()) return kBadArgument;
  const std::filesystem::path file = native(fileName);
  if (file.empty()) return kConfigFileError;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return kConfigFileError;
  out << kConfigHeader << "\r\n";
  for (int32_t i = 0; i < kBoardCount; ++i)
    if (types_[size_t(i)] != 0) out << "board " << i << ' ' << types_[size_t(i)] << "\r\n";
  // Closing flushes the buffered text, so a write that fails only then still shows in the test
  // below.
  out.close();
  return out ? kNoError : kConfigFileError;
}

int32_t BoardLibrary::cbLoadConfig(std::string_view fileName) {
  if (fileName.empty()) return kBadArgument;
  const std::filesystem::path file = native(fileName);
  if (file.empty()) return kConfigFileError;
  std::ifstream in(file, std::ios::binary);
  if (!in) return kConfigFileError;
  std::string line;
  // Binary mode leaves the carriage return of a CRLF ending on the line; bare LF endings load too.
  auto strip = [](std::string& s) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
  };
  if (!std::getline(in, line)) return kConfigFileError;
  strip(line);
  if (line != kConfigHeader) return kConfigFileError;
  // Entries gather here and replace types_ only once the whole file has parsed, so a bad line
  // halfway changes nothing.
  std::array<int32_t, kBoardCount> types{};
  while (std::getline(in, line)) {
    strip(line);
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string word, extra;
    int32_t num = -1, type = 0;
    // Exactly three fields pass: "board 7 12" sets entry 7 to 12, "board 7 12 x" fails the load. A
    // repeated number keeps its last type.
    if (!(fields >> word >> num >> type) || word != "board" || (fields >> extra) || !inRange(num) || type <= 0)
      return kConfigFileError;
    types[size_t(num)] = type;
  }
  // A read error ends the loop just as the end of the file does, so the two are told apart here.
  if (in.bad()) return kConfigFileError;
  types_ = types;
  return kNoError;
}

int32_t BoardLibrary::cbGetBoardName(int32_t boardNum, char* buffer, size_t bufferSize) const {
  if (!buffer || bufferSize == 0) return kBadArgument;
  const Board* b = board(boardNum);
  if (!b) {
    buffer[0] = '\0';
    return kBadBoard;
  }
  const std::string name = b->name();
  // One byte stays for the terminator: a 25-byte buffer takes at most 24 characters.
  const size_t n = std::min(name.size(), bufferSize - 1);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return kNoError;
}

int32_t BoardLibrary::cbGetConfig(int32_t infoType, int32_t boardNum, int32_t devNum, int32_t item,
                                  int32_t& value) const {
  value = 0;
  const Board* b = board(boardNum);
  if (!b) return kBadBoard;
  const int32_t v = b->config(infoType, devNum, item);
  if (v == -1) return kBadConfigItem;
  value = v;
  return kNoError;
}

}  // namespace daq
