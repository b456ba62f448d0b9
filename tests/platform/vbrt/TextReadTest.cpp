// The bounded reader of outside files, its line splitter, and input quoted in messages.
#include "platform/vbrt/TextRead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/vbrt/Quote.h"
#include "support/TempDrive.h"

namespace {

namespace fs = std::filesystem;
using Kind = vbrt::ReadFailure::Kind;

TEST(VbrtTextRead, ReadsARegularFileUpToItsLimit) {
  vantrel::test::TempDrive drive;
  const fs::path file = drive.root() / "f.txt";
  // The limit is inclusive: 1000 bytes pass and 1001 do not. An empty file is a success with empty
  // text, so only failure tells it from a refused one.
  const struct {
    size_t bytes;
    bool read;
  } cases[] = {{0, true}, {1, true}, {1000, true}, {1001, false}, {200000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(c.bytes, 'a');
    const vbrt::TextRead r = vbrt::readTextFile(file, 1000);
    EXPECT_EQ(!r.failure, c.read);
    // A file over the limit gives no text at all, not its first 1000 bytes.
    EXPECT_EQ(r.text.size(), c.read ? c.bytes : 0);
    if (!c.read) {
      EXPECT_EQ(r.failure->kind, Kind::TooLarge);
      EXPECT_EQ(r.failure->reason, "is larger than 1000 bytes");
    }
  }
}

// Special files report a size of 0 or none at all: only the read itself can bound them.
TEST(VbrtTextRead, RefusesWhatIsNoRegularFile) {
  vantrel::test::TempDrive drive;
  fs::create_directory(drive.root() / "folder");
  // Links are judged by their target: this one leads to a device that never ends, and the dangling
  // one below counts as missing although the link itself exists.
  fs::create_symlink("/dev/zero", drive.root() / "zero");
  fs::create_symlink(drive.root() / "gone", drive.root() / "dangling");
  const struct {
    fs::path path;
    Kind kind;
    const char* reason;
  } cases[] = {
      {drive.root() / "none", Kind::Missing, "is missing"},
      {drive.root() / "dangling", Kind::Missing, "is missing"},
      {drive.root() / "folder", Kind::NotAFile, "is a folder, not a file"},
      {drive.root() / "zero", Kind::NotAFile, "is not a regular file"},
      {"/dev/zero", Kind::NotAFile, "is not a regular file"},
      {"/proc/self/status", Kind::TooLarge, "is larger than 16 bytes"},  // regular, stat size 0
      {drive.root() / std::string(300, 'n'), Kind::Unreadable, "cannot be read: File name too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const vbrt::TextRead r = vbrt::readTextFile(c.path, 16);
    // Stops the test here, because the next lines dereference the failure.
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->kind, c.kind);
    EXPECT_EQ(r.failure->reason, c.reason);
    EXPECT_TRUE(r.text.empty());
  }
  // The same file as in the table, under a limit it fits: there only its length was refused.
  const vbrt::TextRead proc = vbrt::readTextFile("/proc/self/status", vbrt::kMegabyte);
  EXPECT_FALSE(proc.failure);
  EXPECT_NE(proc.text.find("Pid:"), std::string::npos) << "a file whose size stat does not know is read whole";
}

// Only LF ends a line, and it takes at most one CR before it along, so "a\r\r\n" keeps one. A CR
// within a line stays, while a single one at the very end of the text is dropped.
TEST(VbrtTextRead, SplitsLinesAtLfAndCrLf) {
  const struct {
    const char* text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"\n", {""}},
      {"a\rb\r\n", {"a\rb"}},
      {"last\r", {"last"}},
      {"a\r\r\n", {"a\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(vbrt::splitLines(c.text), c.lines) << c.text;
}

TEST(VbrtQuote, QuotesAtMostTwoHundredCharacters) {
  const std::string euro = "\xE2\x82\xAC";  // three bytes, one character
  std::string euros;
  // 201 characters in 603 bytes. The cut counts characters, so 600 bytes remain; a cut after 200
  // bytes would split the 67th character, which begins after byte 198.
  for (int i = 0; i < 201; ++i) euros += euro;
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", "\"\""},
      {"abc", "\"abc\""},
      {std::string(200, 'x'), "\"" + std::string(200, 'x') + "\""},
      {std::string(201, 'x'), "\"" + std::string(200, 'x') + "...\""},
      {std::string(50000000, 'y'), "\"" + std::string(200, 'y') + "...\""},
      {euros, "\"" + euros.substr(0, 600) + "...\""},
  };
  for (const auto& c : cases) {
    // Only the first ten bytes go into the trace, which keeps the text of fifty million characters
    // out of a failure message.
    SCOPED_TRACE(c.text.substr(0, 10));
    EXPECT_EQ(vbrt::quoted(c.text), c.quoted);
  }
  // clipped makes the same cut without the quotes; the three dots come on top of the 200
  // characters.
  EXPECT_EQ(vbrt::clipped(std::string(300, 'z')), std::string(200, 'z') + "...");
}

}  // namespace
