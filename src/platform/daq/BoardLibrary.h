#pragma once
// The board library: board numbers 0 to 99, each holding a board or nothing, with the calls
// the system makes under the library's own names and argument shapes. Every call returns 0
// on success or one of the error codes below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/PathMap.h"

#include "platform/daq/Board.h"

namespace daq {

inline constexpr int32_t kBoardCount = 100;
inline constexpr size_t kBoardNameLength = 25;  // the callers' name buffers

enum ErrorCode : int32_t {
  kNoError = 0,
  kBadBoard = 1,         // number out of range, or no board there
  kBadArgument = 2,
  kRefused = 3,          // the library declines (a fault scenario)
  kBadConfigItem = 4,
  kConfigFileError = 5,  // cannot write or read the configuration file
};

class BoardLibrary {
 public:
  BoardLibrary() = default;
  BoardLibrary(const BoardLibrary&) = delete;
  BoardLibrary& operator=(const BoardLibrary&) = delete;

  // The registry. install() throws std::out_of_range for a number outside 0 to 99; an empty
  // pointer removes the board.
  void install(int32_t boardNum, std::unique_ptr<Board> board);
  Board* board(int32_t boardNum) const;  // nullptr: no board there or out of range

  // Library-level behaviour, for fault scenarios.
  void setRefuseRevision(bool refuse) { refuseRevision_ = refuse; }
  void setRefuseBuffer(bool refuse) { refuseBuffer_ = refuse; }

  int32_t cbDeclareRevision(float& revision);
  float declaredRevision() const { return declaredRevision_; }
  // A handle for a buffer of `count` samples; 0 when refused or `count` is not above 0.
  int32_t cbWinBufAlloc(int32_t count);
  int32_t cbWinBufFree(int32_t handle);

  // Registers a board entry (number and type code) in the library's configuration. The six
  // further arguments are the library's own and are left as given.
  int32_t cbAddBoard(int32_t boardNum, int32_t boardType, int32_t& a1, int32_t& a2, int32_t& a3, int32_t& a4,
                     int32_t& a5, int32_t& a6);
  int32_t boardType(int32_t boardNum) const;  // 0 when no entry
  // The configuration entries, as a small text file of our own. The name is a Windows path,
  // mapped through the path map when one was given. A file that cannot be read or is not of
  // our format leaves the entries as they were.
  void setPathMap(core::PathMap paths) { paths_ = std::move(paths); }
  int32_t cbSaveConfig(std::string_view fileName) const;
  int32_t cbLoadConfig(std::string_view fileName);

  // Writes the board's name and a terminating 0 at the start of `buffer`, cut to fit
  // `bufferSize` (which counts the terminator); a number without a board writes "" and
  // returns kBadBoard. Nothing is written past bufferSize.
  int32_t cbGetBoardName(int32_t boardNum, char* buffer, size_t bufferSize) const;
  int32_t cbGetBoardName(int32_t boardNum, std::span<char> buffer) const {
    return cbGetBoardName(boardNum, buffer.data(), buffer.size());
  }
  // `value` receives the item's value, 0 on any error.
  int32_t cbGetConfig(int32_t infoType, int32_t boardNum, int32_t devNum, int32_t item, int32_t& value) const;

 private:
  std::filesystem::path native(std::string_view fileName) const;

  std::array<std::unique_ptr<Board>, kBoardCount> boards_;
  std::array<int32_t, kBoardCount> types_{};
  bool refuseRevision_ = false;
  bool refuseBuffer_ = false;
  float declaredRevision_ = 0;
  int32_t nextBuffer_ = 1;
  std::optional<core::PathMap> paths_;
};

}  // namespace daq
