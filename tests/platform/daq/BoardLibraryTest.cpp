/*
 * Checks the registry of numbered boards and the cb calls made on it: names, configuration items,
 * revision, buffers, and the saved configuration file. The calls report trouble through their
 * return code and leave defined contents in the caller's variable or buffer, while install()
 * throws on a bad number. The file tests need a path map that leads the c: paths to a temporary
 * folder; without one, saving and loading are refused.
 */
#include "platform/daq/BoardLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/blocks/BlockRig.h"
#include "platform/daq/FakeBoard.h"
#include "support/TempDrive.h"

namespace {

using daqtest::FakeBoard;

TEST(BoardLibrary, RegistryHoldsBoardsZeroToNinetyNine) {
  daq::BoardLibrary lib;
  auto board = std::make_unique<FakeBoard>("USB-1024LS");
  FakeBoard* raw = board.get();
  lib.install(99, std::move(board));
  EXPECT_EQ(lib.board(99), raw);
  // Looking up a number outside 0 to 99 is harmless and gives null, the same as an empty slot.
  // Only installing there throws.
  for (int32_t n : {0, 98, -1, 100, INT32_MIN}) EXPECT_EQ(lib.board(n), nullptr) << n;
  EXPECT_THROW(lib.install(100, std::make_unique<FakeBoard>()), std::out_of_range);
  EXPECT_THROW(lib.install(-1, std::make_unique<FakeBoard>()), std::out_of_range);
  // Installing null empties the slot. The library owned the board, so raw must not be followed
  // from here on.
  lib.install(99, nullptr);
  EXPECT_EQ(lib.board(99), nullptr);
}

TEST(BoardLibrary, BoardNameIsCutToTheBufferAndNeverOverrunsIt) {
  struct Case {
    std::string name;
    size_t bufferSize;
    std::string written;  // up to the terminator
    int32_t result;
  };
  const std::string longName(40, 'N');
  // One byte always goes to the terminator: 24 characters just fit a buffer of 25, 25 lose their
  // last, and a buffer of 1 holds an empty string. Cutting a name is not an error.
  const Case cases[] = {
      {"USB-1408FS", 25, "USB-1408FS", daq::kNoError},
      {std::string(24, 'x'), 25, std::string(24, 'x'), daq::kNoError},
      {std::string(25, 'y'), 25, std::string(24, 'y'), daq::kNoError},
      {longName, 25, std::string(24, 'N'), daq::kNoError},
      {"USB-3103", 1, "", daq::kNoError},
      {"", 25, "", daq::kNoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " into " + std::to_string(c.bufferSize));
    daq::BoardLibrary lib;
    lib.install(3, std::make_unique<FakeBoard>(c.name));
    // The caller's buffer, filled with spaces, with guard bytes behind it.
    std::vector<char> memory(c.bufferSize + 16, '#');
    std::memset(memory.data(), ' ', c.bufferSize);
    EXPECT_EQ(lib.cbGetBoardName(3, memory.data(), c.bufferSize), c.result);
    EXPECT_EQ(std::string(memory.data()), c.written);
    // Past the terminator the spaces stay, and nothing behind the buffer is touched.
    for (size_t i = c.written.size() + 1; i < c.bufferSize; ++i) EXPECT_EQ(memory[i], ' ') << i;
    for (size_t i = c.bufferSize; i < memory.size(); ++i) EXPECT_EQ(memory[i], '#') << i;
  }
}

TEST(BoardLibrary, BoardNameForANumberWithoutABoard) {
  daq::BoardLibrary lib;
  char buf[25];
  std::memset(buf, ' ', sizeof buf);
  // A missing board still yields an empty string, so a caller that ignores the code reads no stale
  // text. Only the first byte is written.
  EXPECT_EQ(lib.cbGetBoardName(7, buf, sizeof buf), daq::kBadBoard);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(buf[1], ' ');
  EXPECT_EQ(lib.cbGetBoardName(200, std::span<char>(buf)), daq::kBadBoard);
  // Slot 7 is empty as well, yet the answer is kBadArgument: the buffer is checked before the
  // board.
  EXPECT_EQ(lib.cbGetBoardName(7, nullptr, 25), daq::kBadArgument);
  EXPECT_EQ(lib.cbGetBoardName(7, buf, 0), daq::kBadArgument);
}

TEST(BoardLibrary, ConfigGivesTheSerialCharactersAndZeroOnError) {
  daq::BoardLibrary lib;
  lib.install(0, std::make_unique<FakeBoard>());
  std::string serial;
  for (int32_t j = 0; j < 8; ++j) {
    // Starts from a value no character has, so a call that reports success without filling it
    // would spoil the serial.
    int32_t v = -5;
    EXPECT_EQ(lib.cbGetConfig(2, 0, j, 224, v), daq::kNoError);
    serial.push_back(char(v));
  }
  // The serial comes one character code per call, with the third argument as the position.
  EXPECT_EQ(serial, "0A1B2C3D");
  int32_t v = 42;
  EXPECT_EQ(lib.cbGetConfig(2, 0, 0, 225, v), daq::kBadConfigItem);
  // The board answers -1 for an item it doesn't know; the library turns that into an error code
  // and a zero, overwriting the 42.
  EXPECT_EQ(v, 0);
  v = 42;
  EXPECT_EQ(lib.cbGetConfig(2, 5, 0, 224, v), daq::kBadBoard);
  EXPECT_EQ(v, 0);
}

TEST(BoardLibrary, RevisionAndBufferAreRefusedOnlyWhenTold) {
  daq::BoardLibrary lib;
  float rev = 5.53f;
  EXPECT_EQ(lib.cbDeclareRevision(rev), daq::kNoError);
  EXPECT_EQ(lib.declaredRevision(), 5.53f);
  const int32_t h1 = lib.cbWinBufAlloc(248), h2 = lib.cbWinBufAlloc(248);
  // Zero is the failure value of an allocation, so a real handle must differ from it, and two live
  // handles from each other.
  EXPECT_NE(h1, 0);
  EXPECT_NE(h2, 0);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(lib.cbWinBufFree(h1), daq::kNoError);
  EXPECT_EQ(lib.cbWinBufAlloc(0), 0);

  lib.setRefuseRevision(true);
  lib.setRefuseBuffer(true);
  EXPECT_NE(lib.cbDeclareRevision(rev), daq::kNoError);
  EXPECT_EQ(lib.cbWinBufAlloc(248), 0);
}

TEST(BoardLibrary, ConfigurationSurvivesSaveAndLoadAndABadFileChangesNothing) {
  vantrel::test::TempDrive root;  // with "zar", as an installer makes it
  daq::BoardLibrary lib;
  lib.setPathMap(root.paths());
  const int32_t types[] = {161, 130, 156, 163, 118};
  for (int32_t k = 0; k < 5; ++k) {
    int32_t a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    EXPECT_EQ(lib.cbAddBoard(k, types[k], a, b, c, d, e, f), daq::kNoError);
  }
  int32_t z = 0;
  EXPECT_EQ(lib.cbAddBoard(100, 161, z, z, z, z, z, z), daq::kBadBoard);
  const char* file = "c:\\zar\\cb.cfg";
  EXPECT_EQ(lib.cbSaveConfig(file), daq::kNoError);
  EXPECT_TRUE(std::filesystem::exists(root.root() / "zar" / "cb.cfg"));

  // A second, empty library does the loading, so the types checked below can only have come from
  // the file.
  daq::BoardLibrary other;
  other.setPathMap(core::PathMap(root.root()));
  EXPECT_EQ(other.cbLoadConfig(file), daq::kNoError);
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(other.boardType(k), types[k]);
  EXPECT_EQ(other.boardType(5), 0);

  // A wrong header, a board line without its type, and a board number out of range under a good
  // header.
  for (const char* bad : {"something else\r\n", "vantrel board configuration 1\r\nboard 3\r\n",
                          "vantrel board configuration 1\r\nboard 300 161\r\n"}) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load. Binary mode keeps the line ends as written.
    std::ofstream(root.root() / "zar" / "cb.cfg", std::ios::binary) << bad;
    EXPECT_EQ(other.cbLoadConfig(file), daq::kConfigFileError) << bad;
    // The types of the earlier good load are still there: a file that fails partway must not leave
    // a half-changed table.
    EXPECT_EQ(other.boardType(4), 118);
  }
  EXPECT_EQ(other.cbLoadConfig("c:\\zar\\missing.cfg"), daq::kConfigFileError);
  // Saving doesn't create a missing folder; the first save worked because zar was there already.
  EXPECT_EQ(lib.cbSaveConfig("c:\\nofolder\\cb.cfg"), daq::kConfigFileError);
}

TEST(BoardLibrary, WithoutADriveNoConfigurationFileIsWrittenOrRead) {
  vantrel::test::TempDrive root;
  const std::filesystem::path before = std::filesystem::current_path();
  // Where backslash and colon are ordinary characters in names, an unmapped path would create a
  // file of that literal name in the working folder. Moving there makes such a file visible to the
  // check below.
  std::filesystem::current_path(root.root());
  daq::BoardLibrary lib;
  EXPECT_EQ(lib.cbSaveConfig("c:\\zar\\cb.cfg"), daq::kConfigFileError);
  EXPECT_EQ(lib.cbLoadConfig("c:\\zar\\cb.cfg"), daq::kConfigFileError);
  EXPECT_FALSE(std::filesystem::exists(root.root() / "c:\\zar\\cb.cfg"));
  // The working folder belongs to the whole process, so it is put back for later tests and before
  // root goes away.
  std::filesystem::current_path(before);
}

}  // namespace
