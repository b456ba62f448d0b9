// The text-file folder the start-up makes sure of: "C:\zar\Kavid Text Files".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "shell/Form5.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::Harness;
using test::HarnessOptions;

constexpr const char* kFolder = "C:\\zar\\Kavid Text Files";

// Counts files and folders directly inside the path, without descending. The iterator throws when
// the path does not exist, so callers check or create the folder first.
size_t entriesIn(const fs::path& p) { return size_t(std::distance(fs::directory_iterator(p), fs::directory_iterator())); }

TEST(StartUpFolder, TextFileFolderIsMadeWithEveryMissingLevel) {
  // With the installer folders present only the last level has to be made. Without them "C:\zar"
  // is missing too, and both levels must be created.
  const struct {
    const char* what;
    bool installerFolders;
  } cases[] = {{"C:\\zar present", true}, {"C:\\zar missing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HarnessOptions o;
    o.driveHasInstallerFolders = c.installerFolders;
    Harness h(o);
    ASSERT_FALSE(h.ended());
    EXPECT_TRUE(h.sys.Form5.visible());
    EXPECT_TRUE(fs::is_directory(h.drive.native(kFolder)));
    // The same folder is reached here by joining the names onto the drive root, so its exact
    // spelling is checked without the path translation.
    EXPECT_TRUE(fs::is_directory(h.drive.root() / "zar" / "Kavid Text Files"));
    EXPECT_EQ(entriesIn(h.drive.native(kFolder)), 0u);
  }
}

TEST(StartUpFolder, AnExistingFolderIsLeftAsItIs) {
  const struct {
    const char* what;
    const char* zar;
    const char* folder;
  } cases[] = {{"same spelling", "zar", "Kavid Text Files"}, {"other letter case", "ZAR", "kavid text FILES"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HarnessOptions o;
    o.driveHasInstallerFolders = false;
    // The hook fills the drive before the start-up looks at it. It captures the case by reference,
    // which holds because the harness is built within the same loop round.
    o.prepareDrive = [&](test::TempDrive& d) {
      fs::create_directories(d.root() / c.zar / c.folder);
      // The stream is a temporary, so the file is flushed and closed at the end of this statement.
      // Binary mode keeps the CR LF from being altered on either side.
      std::ofstream(d.root() / c.zar / c.folder / "1Trend 010124120000.txt", std::ios::binary) << "kept\r\n";
    };
    Harness h(o);
    ASSERT_FALSE(h.ended());
    const fs::path zar = h.drive.root() / c.zar;
    // No second folder beside the one there; what it held is still there, unchanged.
    EXPECT_EQ(entriesIn(h.drive.root()), 1u);
    // Only directories are counted, so a second folder differing in letter case would show up as
    // 2.
    size_t folders = 0;
    for (const auto& e : fs::directory_iterator(zar)) folders += e.is_directory() ? 1 : 0;
    EXPECT_EQ(folders, 1u);
    std::ifstream in(zar / c.folder / "1Trend 010124120000.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept\r\n");
  }
}

}  // namespace
}  // namespace vantrel
