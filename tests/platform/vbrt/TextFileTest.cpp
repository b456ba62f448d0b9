/*
 * Runs the text file writer and line reader on real files in a test drive and compares raw bytes,
 * so that line ends count as much as text. Writers are opened on the fixture's runtime, which
 * counts them while they are open and closes them when the program ends. Where a write or an
 * opening must fail, the tests expect a FileError, and afterwards a file that ends with its last
 * whole write or no file at all.
 */
#include "platform/vbrt/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/DiskFile.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "support/FileSizeLimit.h"
#include "support/DriveRuntime.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"

namespace {

namespace fs = std::filesystem;
using vbrt::TextFileWriter;
using vbrt::WriteRecord;

// Binary mode keeps CR and LF as they are on disk. A file that cannot be opened gives an empty
// string, so an empty result does not prove that the file exists.
std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Bases are built before members, so the inherited drive is ready when file takes its path from
// it.
struct VbrtTextFile : ::testing::Test, vantrel::test::DriveRuntime {
  fs::path file = drive.native("C:\\zar\\Kavid.txt");
};

TEST_F(VbrtTextFile, WritesRecordsAndPlainLinesEndedByCrLf) {
  {
    TextFileWriter w(runtime, file, TextFileWriter::Mode::Output);
    w.write(WriteRecord().text("Elapsed").text("").number(0.5f).flag(true).flag(false));
    // The casts and suffixes choose the overload. 33.3f must be formatted as a single: widened to
    // double it would show as 33.2999992370605.
    w.write(WriteRecord().number(int32_t(-3)).number(int16_t(16)).number(97.25).number(33.3f).number(1e-5f));
    w.writeLine("plain text, as it is");
    w.writeLine("");
  }
  EXPECT_EQ(contents(file),
            "\"Elapsed\",\"\",0.5,#TRUE#,#FALSE#\r\n"
            "-3,16,97.25,33.3,1E-05\r\n"
            "plain text, as it is\r\n"
            "\r\n");
}

TEST_F(VbrtTextFile, QuotesInsideATextStayInsideTheField) {
  // A quote inside the text is doubled, so the comma after it does not end the field. line()
  // carries no line end.
  EXPECT_EQ(WriteRecord().text("Mouse \"A\", cage 2").number(1.0f).line(), "\"Mouse \"\"A\"\", cage 2\",1");
}

TEST_F(VbrtTextFile, OutputEmptiesTheFileAndAppendAddsToIt) {
  // The temporary stream closes at the end of the statement, so the old line is on disk before the
  // writer opens the file.
  std::ofstream(file, std::ios::binary) << "old line\r\n";
  { TextFileWriter(runtime, file, TextFileWriter::Mode::Append).writeLine("added"); }
  EXPECT_EQ(contents(file), "old line\r\nadded\r\n");
  { TextFileWriter(runtime, file, TextFileWriter::Mode::Output).writeLine("new"); }
  EXPECT_EQ(contents(file), "new\r\n");
  // Appending creates a missing file.
  const fs::path fresh = drive.native("C:\\zar\\fresh.txt");
  { TextFileWriter(runtime, fresh, TextFileWriter::Mode::Append).writeLine("first"); }
  EXPECT_EQ(contents(fresh), "first\r\n");
}

TEST_F(VbrtTextFile, IsRegisteredWhileOpenAndClosedByTheEndOfTheProgram) {
  auto w = std::make_unique<TextFileWriter>(runtime, file, TextFileWriter::Mode::Output);
  auto other = std::make_unique<TextFileWriter>(runtime, drive.native("C:\\zar\\b.txt"), TextFileWriter::Mode::Output);
  EXPECT_EQ(runtime.openFileCount(), 2u);
  // Only the first finish() may lower the count. Neither the second call nor the destructor below
  // may take off another one.
  other->finish();
  other->finish();
  EXPECT_EQ(runtime.openFileCount(), 1u);
  other.reset();
  EXPECT_EQ(runtime.openFileCount(), 1u);

  w->writeLine("kept");
  // The program's end closes w although its owner still holds it, and a later write has to throw
  // instead of losing its line silently.
  EXPECT_TRUE(core::runGuarded([&] { runtime.endProgram(0); }));
  EXPECT_FALSE(w->isOpen());
  EXPECT_EQ(runtime.openFileCount(), 0u);
  EXPECT_EQ(contents(file), "kept\r\n");
  EXPECT_THROW(w->writeLine("late"), vbrt::FileError);
  w.reset();  // destroying a file the end closed is harmless
  EXPECT_EQ(contents(file), "kept\r\n");
}

TEST_F(VbrtTextFile, ReportsFailuresWithThePath) {
  const fs::path missingFolder = drive.native("C:\\nowhere\\x.txt");
  for (auto mode : {TextFileWriter::Mode::Output, TextFileWriter::Mode::Append}) {
    try {
      TextFileWriter w(runtime, missingFolder, mode);
      ADD_FAILURE() << "opened a file in a missing folder";
    } catch (const vbrt::FileError& e) {
      EXPECT_EQ(e.path(), missingFolder);
      EXPECT_NE(std::string(e.what()).find(missingFolder.string()), std::string::npos) << e.what();
    }
  }
  // A constructor that throws must leave no entry behind in the runtime.
  EXPECT_EQ(runtime.openFileCount(), 0u);
  EXPECT_FALSE(fs::exists(missingFolder));

  // A full disk shows at the write that did not get through.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // This device opens normally and refuses every write for lack of space. The line must therefore
  // reach it within writeLine; one left in a buffer would raise nothing here.
  TextFileWriter full(runtime, "/dev/full", TextFileWriter::Mode::Output);
  EXPECT_THROW(full.writeLine("lost?"), vbrt::FileError);
}

// A lone CR ends a line here, unlike in vbrt::splitLines. A line end at the end of the file opens
// no further line, and a last line without one still counts.
TEST_F(VbrtTextFile, ReadsLinesWithoutTheirEnds) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\n\r\n", {"a", "b", ""}},
      {"\"TRUE\",1\r\n\r\nlast", {"\"TRUE\",1", "", "last"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(vbrt::readLines(file), c.lines) << c.bytes;
  }
  // A missing file reads like an empty one, so the result alone does not tell them apart.
  EXPECT_TRUE(vbrt::readLines(drive.native("C:\\zar\\missing.txt")).empty());
}

// A disk that fills in the middle of a write: the write throws, and the file ends with the last
// whole write, whether the limit cut a line, its line end, or one line of several written
// together; closing adds nothing of the lost write.
TEST_F(VbrtTextFile, AWriteThatDoesNotFitIsCutAwayAndTheFileEndsWhole) {
  const std::string kept = "\"first\",1\r\n\"second\",2\r\n";
  const std::string lost = "\"third, which does not fit\",3";
  // room is how far the file may grow beyond kept. lost has 29 bytes: 5 cuts inside the line, 30
  // lets the CR through without its LF, and 35 takes the first line with its end (31 bytes) and 4
  // bytes of the second.
  const struct {
    size_t room;
    std::vector<std::string> lines;
  } cases[] = {
      {5, {lost}},
      {lost.size() + 1, {lost}},
      {lost.size() + 2 + 4, {lost, lost}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    {
      TextFileWriter w(runtime, file, TextFileWriter::Mode::Output);
      w.write(WriteRecord().text("first").number(int32_t(1)));
      w.write(WriteRecord().text("second").number(int32_t(2)));
      {
        vantrel::test::FileSizeLimit limit(kept.size() + c.room);
        try {
          if (c.lines.size() == 1) w.writeLine(c.lines[0]);
          else w.writeLines(c.lines);
          ADD_FAILURE() << "a write beyond the limit was taken";
        } catch (const vbrt::FileError& e) {
          EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        // Read while the writer is still open: the partial bytes must be gone by the time the
        // exception arrives, not only after closing.
        EXPECT_EQ(contents(file), kept);
        w.finish();
      }
    }
    EXPECT_EQ(contents(file), kept);
  }
}

TEST_F(VbrtTextFile, SeveralLinesGoOutInOneWrite) {
  TextFileWriter w(runtime, file, TextFileWriter::Mode::Output, TextFileWriter::Sync::EveryWrite);
  w.writeLine("head");
  // The counter belongs to the class, not to this writer, so only the difference across the call
  // says anything.
  const uint64_t before = core::DiskCut::writesTaken();
  w.writeLines({"a,1", "", "b,2"});
  EXPECT_EQ(core::DiskCut::writesTaken() - before, 1u);
  w.finish();
  EXPECT_EQ(contents(file), "head\r\na,1\r\n\r\nb,2\r\n");
}

}  // namespace
