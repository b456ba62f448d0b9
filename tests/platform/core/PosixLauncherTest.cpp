/*
 * Starts real programs through the launcher and checks both outcomes. A successful launch returns
 * true, leaves no child of this process behind, and the script proves it ran by creating a marker
 * file. Whatever cannot be executed has to make launch return false.
 */
#include "platform/core/PosixLauncher.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>

#include "support/TempDrive.h"

namespace {

namespace fs = std::filesystem;
using vantrel::test::TempDrive;

// The temporary stream closes at the end of its statement, so the text is on file before the
// program is started. Linux refuses to execute a file that is still open for writing.
fs::path writeFile(const fs::path& path, const std::string& text, fs::perms perms) {
  std::ofstream(path) << text;
  fs::permissions(path, perms);
  return path;
}

constexpr fs::perms kExecutable = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;

TEST(PosixLauncher, StartsTheProgramDetached) {
  TempDrive drive;
  const fs::path marker = drive.root() / "started";
  const fs::path script =
      writeFile(drive.root() / "windaq32.exe", "#!/bin/sh\ntouch '" + marker.string() + "'\n", kExecutable);

  core::PosixLauncher launcher;
  ASSERT_TRUE(launcher.launch(script));
  // Not our child: nothing is left for us to reap, so no zombie can remain.
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  // The program runs on its own; give it ample time to leave its mark.
  for (int i = 0; i < 2000 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The wait stops as soon as the marker appears and gives up after 2000 sleeps of 10 ms, about 20
  // seconds.
  EXPECT_TRUE(fs::exists(marker));
}

TEST(PosixLauncher, RefusesWhatCannotBeStarted) {
  TempDrive drive;
  const fs::path folder = drive.root() / "folder";
  fs::create_directories(folder);
  // Gives the folder its execute bit, so a check of that permission alone would let it through.
  fs::permissions(folder, fs::perms::owner_all);
  const fs::path notExecutable = writeFile(drive.root() / "plain.exe", "#!/bin/sh\nexit 0\n", fs::perms::owner_read);
  const fs::path notAProgram = writeFile(drive.root() / "garbage.exe", "\x7f\x01 not a program", kExecutable);
  struct Case {
    const char* what;
    fs::path path;
  } cases[] = {
      {"missing", drive.root() / "missing.exe"},
      {"empty path", fs::path()},
      {"folder", folder},
      {"not executable", notExecutable},
      {"not a program", notAProgram},
  };
  core::PosixLauncher launcher;
  for (const Case& c : cases) EXPECT_FALSE(launcher.launch(c.path)) << c.what;
}

}  // namespace
