/*
 * Runs the file helpers against real files in a temporary drive. The fixture prepares an empty
 * file, a five-byte file and paths that do not exist, and the tests check what the helpers return
 * and what is then on disk. Failures are expected as false or an empty optional, not as
 * exceptions.
 */
#include "platform/vbrt/FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDrive.h"

namespace {

namespace fs = std::filesystem;

struct VbrtFileSystem : ::testing::Test {
  vantrel::test::TempDrive drive;
  fs::path empty = drive.root() / "empty.txt";
  fs::path five = drive.root() / "five.txt";
  fs::path folder = drive.root() / "zar";
  fs::path missing = drive.root() / "missing.txt";
  fs::path belowMissing = drive.root() / "no" / "such" / "x.txt";
  void SetUp() override {
    // The unnamed stream creates the file and closes it at the end of the statement, leaving a
    // length of 0.
    std::ofstream{empty};
    std::ofstream(five) << "12345";
  }
};

TEST_F(VbrtFileSystem, TellsFilesFromFoldersAndMissingPaths) {
  struct Case {
    const char* what;
    fs::path path;
    // An empty optional means there is no file to measure, which keeps a missing path apart from
    // an empty file of length 0.
    std::optional<std::uintmax_t> length;
    bool file, isFolder;
  } cases[] = {
      {"empty file", empty, 0, true, false},
      {"file", five, 5, true, false},
      {"folder", folder, std::nullopt, false, true},
      {"missing", missing, std::nullopt, false, false},
      {"below a missing folder", belowMissing, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vbrt::fileLength(c.path), c.length) << c.what;
    EXPECT_EQ(vbrt::fileExists(c.path), c.file) << c.what;
    EXPECT_EQ(vbrt::folderExists(c.path), c.isFolder) << c.what;
  }
}

TEST_F(VbrtFileSystem, DeletesFilesButNeverFolders) {
  EXPECT_TRUE(vbrt::deleteFile(five));
  EXPECT_FALSE(fs::exists(five));
  // A second delete finds nothing and returns false, so true means that a file was really removed.
  EXPECT_FALSE(vbrt::deleteFile(five));
  EXPECT_FALSE(vbrt::deleteFile(belowMissing));
  EXPECT_FALSE(vbrt::deleteFile(folder));
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(VbrtFileSystem, CreatesEveryMissingLevel) {
  const fs::path deep = drive.root() / "zar" / "Kavid Text Files" / "a" / "b";
  EXPECT_TRUE(vbrt::createFolder(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  // An existing folder counts as success, so callers need not check first.
  EXPECT_TRUE(vbrt::createFolder(deep));  // already there
  EXPECT_FALSE(vbrt::createFolder(five / "sub"));  // a file is in the way
}

}  // namespace
