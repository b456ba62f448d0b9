/*
 * Runs the board scan and its helpers against a library filled with fake boards at chosen numbers.
 * The scan sorts boards into three kinds by name, keeps one number per kind and hands each
 * oximeter's number and key to a callback. The name buffer and the unit identifier it relies on
 * are also checked directly, down to their padding. The last test registers boards and needs a
 * path map set first, so that the configuration file lands in a temporary folder.
 */
#include "shell/BoardDetection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/daq/FakeBoard.h"

namespace vantrel {
namespace {

// The library takes ownership of each fake, so a test that must set a serial builds its board by
// hand before installing it.
std::unique_ptr<daq::BoardLibrary> libraryWith(const std::vector<std::pair<int32_t, std::string>>& boards) {
  auto lib = std::make_unique<daq::BoardLibrary>();
  for (const auto& [n, name] : boards) lib->install(n, std::make_unique<daqtest::FakeBoard>(name));
  return lib;
}

TEST(BoardDetection, RecognisesKindsByTheStartOfTheName) {
  // The near misses fix how much of the name counts: lower case fails, and so do "USB-31" and
  // "USB-1024", which stop short of a full match.
  const struct {
    std::string name;
    bool oximeter, analogOut, multiplexer;
  } cases[] = {
      {"USB-1408FS", true, false, false},   {"PMD-1408FS", true, false, false},
      {"USB-1408FS-Plus", true, false, false}, {"usb-1408fs", false, false, false},
      {"USB-3103", false, true, false},     {"USB-3112", false, true, false},
      {"USB-31", false, false, false},      {"USB-1024LS", false, false, true},
      {"PMD-1024LS", false, false, true},   {"USB-1024", false, false, false},
      {"", false, false, false},
      // Longer than the 25-character buffer: cut, never overrun, and still recognised.
      {"USB-1408FS with a name far longer than any buffer", true, false, false},
  };
  for (const auto& c : cases) {
    auto lib = libraryWith({{5, c.name}});
    // The scan must accept an empty callback even when it finds an oximeter, as the first rows do.
    const DetectedBoards d = scanBoards(*lib, nullptr);
    EXPECT_EQ(d.oximeterFound, c.oximeter) << c.name;
    EXPECT_EQ(d.analogOutFound, c.analogOut) << c.name;
    EXPECT_EQ(d.multiplexerFound, c.multiplexer) << c.name;
  }
}

TEST(BoardDetection, NameBufferKeepsSpacesAfterTheTerminator) {
  auto lib = libraryWith({{2, "USB-3103"}});
  const std::string buffer = boardNameBuffer(*lib, 2);
  ASSERT_EQ(buffer.size(), 25u);
  EXPECT_EQ(buffer.substr(0, 8), "USB-3103");
  EXPECT_EQ(buffer[8], '\0');
  // The 25 characters are 8 for the name, one terminator and 16 spaces.
  EXPECT_EQ(buffer.substr(9), std::string(16, ' '));
  // No board is installed at 3. The first character is skipped, so only the 24 spaces after it are
  // checked.
  EXPECT_EQ(boardNameBuffer(*lib, 3).substr(1), std::string(24, ' '));
}

TEST(BoardDetection, HighestNumberOfEachKindWinsAndEveryOximeterIsCalibrated) {
  daq::BoardLibrary lib;
  auto first = std::make_unique<daqtest::FakeBoard>("USB-1408FS");
  first->serial = "01111111";
  auto second = std::make_unique<daqtest::FakeBoard>("PMD-1408FS");
  // The serial is set before the move below, after which this pointer is empty.
  second->serial = "X2345678";
  lib.install(0, std::move(first));
  lib.install(3, std::move(second));
  lib.install(1, std::make_unique<daqtest::FakeBoard>("USB-1024LS"));
  lib.install(7, std::make_unique<daqtest::FakeBoard>("USB-1024LS"));
  lib.install(9, std::make_unique<daqtest::FakeBoard>("USB-3112"));

  std::vector<std::pair<int32_t, std::string>> calls;
  // Calls are recorded in order, so the comparison below also requires board 0 to come before
  // board 3, although only 3 is kept as the oximeter.
  const DetectedBoards d = scanBoards(lib, [&](int32_t n, const std::string& key) { calls.emplace_back(n, key); });
  EXPECT_EQ(d.oximeter, 3);
  EXPECT_EQ(d.multiplexer, 7);
  EXPECT_EQ(d.analogOut, 9);
  EXPECT_TRUE(d.oximeterFound && d.multiplexerFound && d.analogOutFound);
  // The key is the identifier's last seven characters, device indexes 1 to 7.
  EXPECT_EQ(calls, (std::vector<std::pair<int32_t, std::string>>{{0, "1111111"}, {3, "2345678"}}));
}

TEST(BoardDetection, NoBoardFindsNothing) {
  daq::BoardLibrary lib;
  bool called = false;
  const DetectedBoards d = scanBoards(lib, [&](int32_t, const std::string&) { called = true; });
  EXPECT_FALSE(d.oximeterFound || d.analogOutFound || d.multiplexerFound);
  // 0 is also a usable board number, as the test above shows, so callers must look at the found
  // flag first.
  EXPECT_EQ(d.oximeter, 0);
  EXPECT_FALSE(called);
}

TEST(BoardDetection, SerialCodeOutsideTheCharacterRangeGivesAKeyThatMatchesNothing) {
  // A serial the board cannot report (the fake answers -1 past its length) leaves NULs.
  daq::BoardLibrary lib;
  auto board = std::make_unique<daqtest::FakeBoard>("USB-1408FS");
  board->serial = "0ABC";
  lib.install(0, std::move(board));
  const std::string id = unitIdentifier(lib, 0);
  ASSERT_EQ(id.size(), 8u);
  EXPECT_EQ(id.substr(0, 4), "0ABC");
  // The length is given explicitly because a literal of NULs would be read as an empty string.
  EXPECT_EQ(id.substr(4), std::string(4, '\0'));
}

TEST(BoardDetection, RegistrationWritesTheConfigurationFile) {
  daq::BoardLibrary lib;
  // The process number keeps test processes running at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("vantrel-bd-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "zar");
  lib.setPathMap(core::PathMap(dir));
  registerBoards(lib);
  // These checks do not stop the test on failure, so the folder is still removed at the end.
  EXPECT_EQ(lib.boardType(0), 161);
  EXPECT_EQ(lib.boardType(4), 118);
  EXPECT_TRUE(std::filesystem::exists(dir / "zar" / "cb.cfg"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantrel
