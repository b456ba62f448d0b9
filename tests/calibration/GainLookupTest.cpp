/*
 * Checks the search for a unit's gains by its key: first the built-in table, segment by segment,
 * then the library file on the drive, and at last the default gains with a warning. The tests
 * compare the gains, their source, the segment, the label texts and the message boxes, since a
 * wrong road can still end in the right gains. The fixture records the boxes of a whole test
 * without clearing them, so tests with several lookups compare against a count taken before or add
 * the boxes up. Most tests write their own library file; without one the drive has none.
 */
#include "calibration/GainLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "calibration/CalibrationFixture.h"
#include "calibration/SupportLines.h"
#include "support/DefaultUnitGains.h"

namespace vantrel::calibration {
namespace {

using test::Message;

// Red runs from base up in whole steps and infrared half a step above: base 20 gives red 20 to 27
// and infrared 20.5 to 27.5. With bases 10 apart no two entries share a gain, so equal gains prove
// which entry was found.
GainSet gainsFrom(float base) {
  GainSet g;
  for (size_t i = 0; i < 8; ++i) {
    g.red[i] = base + float(i);
    g.ir[i] = base + 0.5f + float(i);
  }
  return g;
}

// Key "SAME001" three times (segments 1, 1, 3), "SEG8KEY" in segments 3 and 8, "LATEKEY" in 8 only.
Table injectedTable() {
  // The array index is the segment number less one: s[2] is segment 3. The segments not filled
  // here hold no keys, and a search has to pass through them.
  std::array<Table::Segment, SegmentCount> s;
  s[0] = {{"0123456", gainsFrom(10)}, {"SAME001", gainsFrom(20)}, {"ABCDEF0", gainsFrom(30)},
          {"SAME001", gainsFrom(40)}};
  s[2] = {{"SAME001", gainsFrom(50)}, {"SEG8KEY", gainsFrom(60)}};
  s[7] = {{"SEG8KEY", gainsFrom(70)}, {"LATEKEY", gainsFrom(80)}};
  return Table(std::move(s));
}

// The two boxes in their plain form, title included. When a file is there but cannot serve, the
// second one carries a detail instead and is built with messageText().
const Message kNotFound{"QVT", "Calibration file not found\r" + std::string(SupportContactLine) + "\r" +
                                   std::string(SupportPhoneLine)};
const Message kNotConfirmed{"QVT", "Calibration not confirmed\r" + std::string(SupportContactLine) + "\r" +
                                       std::string(SupportPhoneLine)};

// The built-in table holds these same gains under "1F3A0C7", so the gains alone cannot tell a unit
// that was found from a fallback; source and confirmed() do.
const GainSet kDefaults{vantrel::test::kDefaultRedGains, vantrel::test::kDefaultIRGains};
// The first four captions show red gains 1 to 4 and the last four infrared gains 1 to 4; the upper
// four of both colours have no caption.
const char* const kDefaultCaptions[8] = {"16", "33", "81", "161", "9.5", "19", "46", "93"};

// Leaves out the segment, the version label and the boxes, because the version and the boxes
// depend on why the lookup failed; callers check those themselves.
void expectDefaultsUnconfirmed(const CalibrationResult& r) {
  EXPECT_EQ(r.gains, kDefaults);
  EXPECT_EQ(r.source, GainSource::Defaults);
  EXPECT_FALSE(r.confirmed());
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(r.label11[k], kDefaultCaptions[k]) << "Label11(" << k << ")";
}

// A file that also holds the built-in default key, with other gains.
const char* const kFileWithDefaultKey =
    "QVT,cal,lib,3,1,4\r\n"
    "1F3A0C7,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n";

using CalibrationLookup = test::CalibrationTest;

TEST_F(CalibrationLookup, TheSimulatedBoardsKeyIsFoundBuiltInWithoutReadingTheFile) {
  // The file gives this key the gains 1 to 8 twice and would show version 3.1.4, so a lookup that
  // went on to the file would show in the gains, the source or label6.
  writeCalLib(kFileWithDefaultKey);
  const CalibrationResult r = GetGainValues1("1F3A0C7", runtime());
  EXPECT_EQ(r.gains, kDefaults);
  EXPECT_EQ(r.source, GainSource::BuiltInTable);
  EXPECT_EQ(r.segment, 1);
  EXPECT_TRUE(r.confirmed());
  EXPECT_EQ(r.label6, std::nullopt) << "the version label is not touched";
  EXPECT_TRUE(messages().empty());
  for (size_t k = 0; k < 8; ++k) EXPECT_EQ(r.label11[k], kDefaultCaptions[k]) << "Label11(" << k << ")";
}

TEST_F(CalibrationLookup, TheFirstEqualKeyInSearchOrderWins) {
  // None of the keys below is in this file. It is there for its header: label6 would hold a
  // version if the lookup had read it.
  writeCalLib(kFileWithDefaultKey);
  struct Case {
    const char* key;
    int segment;
    float base;
  };
  // The bases name the entry: for "SAME001" a result of 40 would mean the last match within
  // segment 1, and 50 the one in segment 3.
  const Case cases[] = {
      {"SAME001", 1, 20},  // twice in segment 1 and again in segment 3
      {"SEG8KEY", 3, 60},  // segment 3 before segment 8
      {"LATEKEY", 8, 80},  // handed on through segments 1 to 7
      {"0123456", 1, 10},
  };
  const Table table = injectedTable();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const CalibrationResult r = GetGainValues1(c.key, runtime(), table);
    EXPECT_EQ(r.segment, c.segment);
    EXPECT_EQ(r.gains, gainsFrom(c.base));
    EXPECT_EQ(r.label6, std::nullopt);
  }
  EXPECT_TRUE(messages().empty());
}

// The number in the function's name is the segment where the search starts; earlier segments are
// not looked at. From 3 on, "SAME001" gives the entry with base 50 although segment 1 holds the
// key twice.
TEST_F(CalibrationLookup, EachSegmentSearchesFromItselfOn) {
  const Table table = injectedTable();
  EXPECT_EQ(GetGainValues3("SAME001", runtime(), table).gains, gainsFrom(50));
  EXPECT_EQ(GetGainValues4("SEG8KEY", runtime(), table).segment, 8);
  EXPECT_EQ(GetGainValues2("LATEKEY", runtime(), table).segment, 8);
  EXPECT_TRUE(messages().empty());
  // Segments 4 to 8 do not hold this key, so the search runs off the table's end and falls back to
  // the defaults with segment 0. The check for no boxes stands before this call because the miss
  // brings warnings.
  const CalibrationResult past = GetGainValues4("SAME001", runtime(), table);
  EXPECT_EQ(past.segment, 0);
  expectDefaultsUnconfirmed(past);
}

TEST_F(CalibrationLookup, KeysMatchOnlyExactly) {
  const Table table = injectedTable();
  const char* const keys[] = {
      "123456",    // leading zero dropped
      "abcdef0",   // lower case
      "0123456 ",  // trailing blank
      " 0123456",  // leading blank
      "80123456",  // still holds the identifier's first character
      "",
      "1f3a0c7",
  };
  for (const char* key : keys) {
    SCOPED_TRACE(std::string("\"") + key + "\"");
    const CalibrationResult r = GetGainValues1(key, runtime(), table);
    EXPECT_EQ(r.segment, 0);
    expectDefaultsUnconfirmed(r);
  }
  // There is no library file here, so each of the seven misses shows both warnings, 14 boxes in
  // all.
  EXPECT_EQ(messages().size(), 2 * std::size(keys));
}

TEST_F(CalibrationLookup, WithoutTheFileBothWarningsComeInOrderAndTheDefaultsApply) {
  const CalibrationResult r = GetGainValues1("0000000", runtime());
  expectDefaultsUnconfirmed(r);
  EXPECT_EQ(r.label6, std::nullopt);
  // Comparing the whole list checks the order and also that no third box comes.
  EXPECT_EQ(messages(), (std::vector<Message>{kNotFound, kNotConfirmed}));
  EXPECT_EQ(kNotFound.text.find('\n'), std::string::npos) << "lines are joined by CR alone";
}

// The caller puts the defaults (and the file's version) in force before the operator reads
// "Calibration not confirmed"; with a calibration found it is not asked to.
TEST_F(CalibrationLookup, TheDefaultsAreInForceBeforeTheSecondWarning) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no file
    const char* key;
    int calls;
    std::optional<std::string> label6;
    size_t messagesBefore;  // boxes already shown when the defaults go in force
  };
  // Without a file the "not found" box comes first, then the defaults go in force, then "not
  // confirmed": one box before the call. With a readable file that lacks the key there is no first
  // box, so the count is 0 and the version is already known at the call.
  const Case cases[] = {
      {"no file", nullptr, "0000000", 1, std::nullopt, 1},
      {"no line for the key", "h,h,h,1,7,0\r\n1234567,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n", "0000000", 1,
       "Version: 1.7.0", 0},
      {"found in the file", "h,h,h,1,7,0\r\n1234567,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n", "1234567", 0,
       std::nullopt, 0},
      {"found built in", nullptr, "1F3A0C7", 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the file of the case before; the cases with nullptr need the drive without one.
    // Removing a file that is not there is no error.
    std::filesystem::remove(drive() / "zar" / "CalLib.txt");
    if (c.file) writeCalLib(c.file);
    const size_t before = messages().size();
    int calls = 0;
    GetGainValues1(c.key, runtime(), builtInTable(), [&](const CalibrationResult& inForce) {
      ++calls;
      EXPECT_EQ(inForce.gains, kDefaults);
      EXPECT_EQ(inForce.label6, c.label6);
      // The boxes of earlier cases are still in the list, hence the count taken before the lookup.
      EXPECT_EQ(messages().size(), before + c.messagesBefore) << "not after the second box";
    });
    // The checks inside the callback prove nothing if it is never called, so the number of calls
    // is checked as well.
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(CalibrationLookup, AKeyOnlyInTheFileTakesItsLastMatchingLine) {
  writeCalLib(
      "lib,x,y,2,0,1\r\n"
      "00C0FFE,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\n"
      "1111111,x,y\r\n"
      "00c0ffe,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9,9\r\n"
      "00C0FFE,16.2,31.4,83.2,163.8,245.8,488,1302,2594,9.5,18.3,47.8,93.6,140.3,277,738,1466,extra\r\n");
  const CalibrationResult r = GetGainValues1("00C0FFE", runtime());
  EXPECT_EQ(r.source, GainSource::LibraryFile);
  // Segment 0 means that the gains did not come from the built-in table, not that the lookup
  // failed.
  EXPECT_EQ(r.segment, 0);
  EXPECT_TRUE(r.confirmed());
  EXPECT_EQ(r.gains.red, (std::array<float, 8>{16.2f, 31.4f, 83.2f, 163.8f, 245.8f, 488, 1302, 2594}));
  EXPECT_EQ(r.gains.ir, (std::array<float, 8>{9.5f, 18.3f, 47.8f, 93.6f, 140.3f, 277, 738, 1466}));
  EXPECT_EQ(r.label6, "Version: 2.0.1");
  EXPECT_EQ(r.label11, (std::array<std::string, 8>{"16.2", "31.4", "83.2", "163.8", "9.5", "18.3", "47.8", "93.6"}));
  EXPECT_TRUE(messages().empty());
}

// The captions are made from the stored numbers, not copied from the file's text: 31.40 loses its
// zero, 16.123456 is rounded to 16.12346 and 123456.78 to 123456.8, seven digits each.
TEST_F(CalibrationLookup, CaptionsShowTheGainsInTheGeneralFormOfSevenDigits) {
  writeCalLib(
      "lib,x,y,2,0,1\r\n"
      "00C0FFE,16.123456,31.40,83.25,163.8,245.8,488,1302,2594,9.5000,18.3,47.8,123456.78,140.3,277,738,1466\r\n");
  const CalibrationResult r = GetGainValues1("00C0FFE", runtime());
  ASSERT_EQ(r.source, GainSource::LibraryFile);
  EXPECT_EQ(r.label11,
            (std::array<std::string, 8>{"16.12346", "31.4", "83.25", "163.8", "9.5", "18.3", "47.8", "123456.8"}));
}

TEST_F(CalibrationLookup, AFileWithoutTheKeyShowsItsVersionAndWarnsOnce) {
  struct Case {
    const char* name;
    const char* file;
    std::optional<std::string> label6;
  };
  // The first line is taken as the header even when it starts with the wanted key: its fields 3 to
  // 5 give version 3.4.5 and its gains are not used. An empty file has no version, but it is
  // there, so the "not found" box does not come.
  const Case cases[] = {
      {"other units only", "h,h,h,1,7,0\r\n1234567,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n", "Version: 1.7.0"},
      {"header only", "h,h,h,1,7,3\r\n", "Version: 1.7.3"},
      {"a header that looks like the unit's line", "00C0FFE,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n", "Version: 3.4.5"},
      {"header without a line end", "h,h,h,1,7,4", "Version: 1.7.4"},
      {"empty file", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeCalLib(c.file);
    const size_t before = messages().size();
    const CalibrationResult r = GetGainValues1("00C0FFE", runtime());
    expectDefaultsUnconfirmed(r);
    EXPECT_EQ(r.label6, c.label6);
    // Must hold before back() is called, which needs a list that is not empty.
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back(), kNotConfirmed);
  }
}

// The warning then names the file, the first refused line and why.
TEST_F(CalibrationLookup, AnUnusableLineForTheKeyIsPassedOver) {
  const std::string header = "h,h,h,4,0,0\r\n";
  const std::string good = "00C0FFE,1,2,3,4,5,6,7,8,1.5,2.5,3.5,4.5,5.5,6.5,7.5,8.5\r\n";
  // The lines differ from a good one in one way each, and the refusals are those of unitGains().
  // The last holds the key alone, which still counts as a line for this unit.
  const struct {
    const char* line;
    const char* refusal;
  } bad[] = {
      {"00C0FFE,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7\r\n", "it holds 15 of the 16 gains"},
      {"00C0FFE,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8,9\r\n", "it holds more than 16 gains"},
      {"00C0FFE,0,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n", "gain 1 \"0\" is out of range (not above 0)"},
      {"00C0FFE,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,-8\r\n", "gain 16 \"-8\" is out of range (not above 0)"},
      {"00C0FFE,1,2,3,four,5,6,7,8,1,2,3,4,5,6,7,8\r\n", "gain 4 \"four\" is not a number"},
      {"00C0FFE,1,2,3,4,5,6,7,8,1,2,,4,5,6,7,8\r\n", "gain 11 \"\" is not a number"},
      {"00C0FFE,1,2,3,4,5,6,7,8,1,2,3,4,nan,6,7,8\r\n", "gain 13 \"nan\" is not a number"},
      {"00C0FFE,1,2,3,4,5,6,1e400,8,1,2,3,4,5,6,7,8\r\n", "gain 7 \"1e400\" is out of range"},
      {"00C0FFE\r\n", "it holds 0 of the 16 gains"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.line);
    for (const std::string& file : {header + b.line, header + good + b.line, header + b.line + good,
                                    header + b.line + "00C0FFE,x\r\n"}) {
      writeCalLib(file);
      const size_t before = messages().size();
      const CalibrationResult r = GetGainValues1("00C0FFE", runtime());
      if (file.find(good) == std::string::npos) {
        expectDefaultsUnconfirmed(r);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(),
                  (Message{"QVT", messageText(NotConfirmedText, "C:\\ZAR\\CalLib.txt, line 2: " +
                                                                    std::string(b.refusal))}));
      } else {
        EXPECT_EQ(r.source, GainSource::LibraryFile);
        EXPECT_EQ(r.gains, (GainSet{{1, 2, 3, 4, 5, 6, 7, 8}, {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f}}));
        // A refused line is passed over in silence once another line serves the unit.
        EXPECT_EQ(messages().size(), before);
      }
      // The version comes from the header and is shown whether or not the unit's line could be
      // used.
      EXPECT_EQ(r.label6, "Version: 4.0.0");
    }
  }
}

// A file that is there but cannot serve: one warning, naming the file and why, and no claim
// that the file is not there. The version label stays as it is.
TEST_F(CalibrationLookup, AFileThatCannotBeReadIsNamedInTheWarning) {
  const std::filesystem::path file = drive() / "zar" / "CalLib.txt";
  const struct {
    const char* what;
    std::function<void()> make;
    const char* detail;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(file); }, "C:\\ZAR\\CalLib.txt is a folder, not a file"},
      {"a device",
       [&] { std::filesystem::create_symlink("/dev/zero", file); },
       "C:\\ZAR\\CalLib.txt is not a regular file"},
      {"above 1 MB", [&] { writeCalLib("h,h,h,1,2,3\r\n" + std::string(1024 * 1024, ' ')); },
       "C:\\ZAR\\CalLib.txt is larger than 1 MB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the link to the device, not the device. If the link stayed, the next case would
    // write its megabyte into the device and no large file would come to be.
    std::filesystem::remove_all(file);
    c.make();
    const size_t before = messages().size();
    const CalibrationResult r = GetGainValues1("00C0FFE", runtime());
    expectDefaultsUnconfirmed(r);
    // The oversized file starts with a complete header, so a version of 1.2.3 here would mean that
    // a refused file had been used in part.
    EXPECT_EQ(r.label6, std::nullopt);
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back(), (Message{"QVT", messageText(NotConfirmedText, c.detail)}));
  }
}

TEST_F(CalibrationLookup, AShortHeaderLeavesTheVersionButTheUnitIsStillFound) {
  writeCalLib("h,h,h,2,0\r\n00C0FFE,1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n");
  const CalibrationResult r = GetGainValues1("00C0FFE", runtime());
  EXPECT_EQ(r.source, GainSource::LibraryFile);
  EXPECT_EQ(r.label6, std::nullopt);
  EXPECT_TRUE(messages().empty());
}

TEST_F(CalibrationLookup, QuotedFieldsAndAnUpperCaseFolderNameAreRead) {
  // The fixture's folder is "zar" and writeCalLib() writes there, so this test swaps the folder
  // and writes the file itself. The key is quoted in the file too and has to match without its
  // quotes.
  std::filesystem::remove_all(drive() / "zar");
  std::filesystem::create_directory(drive() / "ZAR");
  std::ofstream(drive() / "ZAR" / "CalLib.txt", std::ios::binary)
      << "\"h\",\"h\",\"h\",\"5\",\"1\",\"2\"\r\n\"00C0FFE\",1,2,3,4,5,6,7,8,1,2,3,4,5,6,7,8\r\n";
  const CalibrationResult r = GetGainValues1("00C0FFE", runtime());
  EXPECT_EQ(r.source, GainSource::LibraryFile);
  EXPECT_EQ(r.label6, "Version: 5.1.2");
}

}  // namespace
}  // namespace vantrel::calibration
