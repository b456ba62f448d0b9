/*
 * Checks positioned writes, the open modes, truncation and failing writes against the bytes that
 * really end up on a temporary drive. The tests read results back through a separate stream, so
 * the object under test is not its own witness. The cut is static state that acts on files in
 * general, so it is cleared after each test, lest it swallow the writes of the next one.
 */
#include "platform/core/DiskFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/TempDrive.h"

namespace {

namespace fs = std::filesystem;
using core::DiskCut;
using core::DiskFile;

// A missing file gives an empty string, since the stream never opens; the cut test relies on this
// where the second file must not exist.
std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct DiskFileTest : ::testing::Test {
  // Going over a file size limit raises a signal that ends the process by default; ignored, it
  // lets the write fail with EFBIG instead.
  DiskFileTest() { core::ignoreFileSizeSignal(); }
  vantrel::test::TempDrive drive;
  fs::path a = drive.root() / "a.bin";
  fs::path b = drive.root() / "b.bin";
  void TearDown() override { DiskCut::clear(); }
};

TEST_F(DiskFileTest, WritesAtOffsetsInEveryMode) {
  DiskFile f;
  ASSERT_TRUE(f.open(a, DiskFile::Mode::CreateNew, DiskFile::Sync::EveryWrite));
  EXPECT_TRUE(f.writeAt(0, "header--", 8));
  EXPECT_TRUE(f.writeAt(8, "data", 4));
  EXPECT_TRUE(f.writeAt(0, "HEAD", 4));
  EXPECT_TRUE(f.close());
  EXPECT_EQ(contents(a), "HEADer--data");

  DiskFile again;
  EXPECT_FALSE(again.open(a, DiskFile::Mode::CreateNew, DiskFile::Sync::Later));
  EXPECT_EQ(again.error(), EEXIST);
  ASSERT_TRUE(again.open(a, DiskFile::Mode::Append, DiskFile::Sync::Later));
  EXPECT_EQ(again.sizeAtOpen(), 12);
  EXPECT_TRUE(again.writeAt(again.sizeAtOpen(), "+", 1));
  // Offset 12 held the appended "+", so cutting to 5 drops it and the old tail together.
  EXPECT_TRUE(again.truncate(5));
  again.close();
  EXPECT_EQ(contents(a), "HEADe");
  ASSERT_TRUE(again.open(a, DiskFile::Mode::Replace, DiskFile::Sync::Later));
  again.close();
  EXPECT_EQ(contents(a), "");

  EXPECT_FALSE(again.open(drive.root() / "missing" / "x", DiskFile::Mode::Replace, DiskFile::Sync::Later));
  EXPECT_EQ(again.error(), ENOENT);
  EXPECT_FALSE(again.writeAt(0, "x", 1));
}

// A full disk: the write reports it, and what the disk took stays for the caller to put right.
TEST_F(DiskFileTest, AWriteBeyondAFileSizeLimitFailsWithWhatFitted) {
  DiskFile f;
  ASSERT_TRUE(f.open(a, DiskFile::Mode::Replace, DiskFile::Sync::EveryWrite));
  {
    vantrel::test::FileSizeLimit limit(6);
    EXPECT_FALSE(f.writeAt(0, "0123456789", 10));
    EXPECT_EQ(f.error(), EFBIG);
  }
  EXPECT_EQ(contents(a), "012345");
}

// The cut: N whole writes, then the given bytes of the next, then nothing, in any file (writes,
// truncations, new files); the writer is never told. The writes: "one" into a, "two" into b
// (opened in between), a emptied, "three" into a.
TEST_F(DiskFileTest, NothingReachesTheDiskAfterTheCut) {
  struct Case {
    uint64_t writes;
    size_t bytes;
    const char* a;
    bool bExists;
    const char* b;
  } cases[] = {
      {0, 0, "", false, ""},       {1, 0, "one", false, ""},    {1, 2, "one", true, "tw"},
      {2, 0, "one", true, "two"},  {2, 3, "thr", true, "two"},  {3, 0, "three", true, "two"},
  };
  // Truncations and new files are not counted as writes, but they pass only while the cut still
  // has something to let through: {2, 3} empties the first file and then writes "thr", while {2,
  // 0} leaves "one" there.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.writes) + " writes, " + std::to_string(c.bytes) + " bytes");
    fs::remove(a);
    fs::remove(b);
    DiskFile fa, fb;
    ASSERT_TRUE(fa.open(a, DiskFile::Mode::Replace, DiskFile::Sync::Later));
    // The counter runs on from case to case, hence the difference. The first file is opened before
    // the cut is set, so it exists even with {0, 0}.
    const uint64_t before = DiskCut::writesTaken();
    DiskCut::after(c.writes, c.bytes);
    EXPECT_TRUE(fa.writeAt(0, "one", 3));
    ASSERT_TRUE(fb.open(b, DiskFile::Mode::Replace, DiskFile::Sync::Later));
    EXPECT_TRUE(fb.writeAt(0, "two", 3));
    EXPECT_TRUE(fa.truncate(0));
    EXPECT_TRUE(fa.writeAt(0, "three", 5));
    EXPECT_TRUE(fa.sync());
    fa.close();
    fb.close();
    DiskCut::clear();
    EXPECT_EQ(contents(a), c.a);
    EXPECT_EQ(fs::exists(b), c.bExists);
    EXPECT_EQ(contents(b), c.b);
    EXPECT_LE(DiskCut::writesTaken() - before, c.writes + 1);
  }
}

}  // namespace
