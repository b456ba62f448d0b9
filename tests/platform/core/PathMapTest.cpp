/*
 * Maps Windows-style paths onto a native drive folder and checks the result against real
 * directories in a temporary drive. Components that exist are matched regardless of case and take
 * the spelling on disk, while missing ones keep the spelling given. The fixture builds the folders
 * before each test, and its helper strips the root so that expectations do not depend on where the
 * drive lies. The last test covers prepare, which creates the standard folders.
 */
#include "platform/core/PathMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempDrive.h"

namespace {

namespace fs = std::filesystem;
using vantrel::test::TempDrive;

// The drive as a first start leaves it, plus a few entries in mixed case.
struct PathMapTest : ::testing::Test {
  TempDrive drive{false};
  // Has to stay below drive: members are initialised in declaration order, and this initialiser
  // calls drive.paths().
  core::PathMap map = drive.paths();
  void SetUp() override {
    fs::create_directories(drive.root() / "Zar" / "Kavid Text Files");
    fs::create_directories(drive.root() / "WINDAQ");
    std::ofstream(drive.root() / "Zar" / "ZRXpresets.TXT") << "x";
  }
  // The root itself comes out as ".", and separators as forward slashes.
  std::string relative(std::string_view windowsPath) const {
    return map.toNative(windowsPath).lexically_relative(drive.root()).generic_string();
  }
};

// The drive letter plays no part, so "D:\zar" lands in the same folder as "C:\zar", and a path
// without a letter or leading separator also starts at the root.
TEST_F(PathMapTest, MapsWindowsPathsOntoExistingEntriesWhateverTheCase) {
  struct Case {
    const char* windows;
    const char* below;  // relative to the drive root
  } cases[] = {
      {"C:\\zar\\ZRXpresets.txt", "Zar/ZRXpresets.TXT"},
      {"c:/ZAR/kavid text files/1Trend 122126162719.txt", "Zar/Kavid Text Files/1Trend 122126162719.txt"},
      {"\\zar\\zrxpresets.txt", "Zar/ZRXpresets.TXT"},
      {"zar\\Kavid Text Files", "Zar/Kavid Text Files"},
      {"C:\\Windaq\\15windaq 1.wdq", "WINDAQ/15windaq 1.wdq"},
      {"C:\\zar\\.\\\\x.txt", "Zar/x.txt"},
      {"C:zar\\x.txt", "Zar/x.txt"},
      {"D:\\zar", "Zar"},
      // Missing components keep the case given, also below a missing folder.
      {"C:\\zar\\New Folder\\Sub\\File.TXT", "Zar/New Folder/Sub/File.TXT"},
      {"C:\\ZAR\\zrxpresets.txt\\inside", "Zar/ZRXpresets.TXT/inside"},
  };
  for (const Case& c : cases) EXPECT_EQ(relative(c.windows), c.below) << c.windows;
}

// A ".." at the root is dropped. In "C:\zar\..\..\..\x" the first one leaves zar, the other two
// have nowhere to go, and "x" remains. The final check passes an explicit length of 26, 12
// characters before the NUL and 13 after it, because a plain literal would end at the NUL.
TEST_F(PathMapTest, NeverLeadsOutOfTheDrive) {
  struct Case {
    const char* windows;
    const char* below;
  } cases[] = {
      {"C:\\..\\..\\etc\\passwd", "etc/passwd"},
      {"C:\\zar\\..\\..\\..\\x", "x"},
      {"..\\..\\x", "x"},
      {"C:/zar/../Windaq/../../y", "y"},
      {"C:\\", "."},
      {"C:", "."},
      {"", "."},
      {"..", "."},
  };
  for (const Case& c : cases) {
    const fs::path native = map.toNative(c.windows);
    EXPECT_EQ(relative(c.windows), c.below) << c.windows;
    // Lexically below the root: no ".." survives.
    EXPECT_EQ(native.lexically_normal().string().rfind(drive.root().lexically_normal().string(), 0), 0u) << c.windows;
  }
  // Nothing after a NUL reaches the file system.
  EXPECT_EQ(relative(std::string_view("C:\\zar\\a.txt\0/../../../etc", 26)), "Zar/a.txt");
}

// "Data" matches neither folder exactly, and "DATA" sorts before "data" because capitals come
// first. The test needs a file system that can hold both names at once.
TEST_F(PathMapTest, PrefersTheExactNameThenTheFirstInNameOrder) {
  fs::create_directories(drive.root() / "data");
  fs::create_directories(drive.root() / "DATA");
  EXPECT_EQ(relative("C:\\data\\f"), "data/f");
  EXPECT_EQ(relative("C:\\DATA\\f"), "DATA/f");
  EXPECT_EQ(relative("C:\\Data\\f"), "DATA/f");
}

TEST_F(PathMapTest, NativeAbsolutePathsPassUnchanged) {
  EXPECT_EQ(map.toNative("/tmp/Some/../x.txt"), fs::path("/tmp/Some/../x.txt"));
}

TEST(PathMap, PrepareMakesWhatAnInstallerWouldAndKeepsWhatIsThere) {
  TempDrive drive{false};
  const fs::path root = drive.root() / "nested" / "drive_c";
  core::PathMap(root).prepare();
  EXPECT_TRUE(fs::is_directory(root / "zar"));
  EXPECT_TRUE(fs::is_directory(root / "Windaq"));

  const fs::path other = drive.root() / "other";
  fs::create_directories(other / "ZAR");
  core::PathMap(other).prepare();
  // Running prepare a second time has to add nothing, as the entry count below confirms.
  core::PathMap(other).prepare();
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(other)) ++entries;
  EXPECT_EQ(entries, 2);  // "ZAR" kept, no second "zar"; "Windaq" added
  EXPECT_TRUE(fs::is_directory(other / "Windaq"));
}

}  // namespace
