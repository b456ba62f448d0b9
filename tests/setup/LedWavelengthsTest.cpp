// The LED wavelength window: "Insert Defaults", "SET" with the coefficients and the wavelength
// file, and the entries and file failures that must leave everything as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "setup/Form2.h"
#include "shell/Form1.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::Harness;

// The tests drive the wavelength window through a simulated session: text is typed into the two
// combo boxes, a button is pressed, and the outcome is read from three places. These are the
// optics fields of Form1, the bytes of the wavelength file, and the messages the harness
// collected. A refused "SET" must leave the first two unchanged, so those tests take a snapshot
// beforehand and compare afterwards. Every scenario builds its own harness, so message counts and
// stored values start afresh.
constexpr const char* kWaveFile = "c:\\zar\\WaveDefault.txt";

// Binary mode keeps the line ending as written, so the tests can check for "\r\n". A file that
// cannot be opened reads as an empty string, not an error.
std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The wavelengths and the four coefficients derived from them, compared exactly, so a refused
// entry that altered even one of them shows up.
struct Optics {
  float REDWave, IRWave, RedEHb, RedEHbO2, IREHb, IREHbO2;
  bool operator==(const Optics&) const = default;
};

// The values fill Optics by position, so their order must follow its field declarations.
Optics opticsOf(const Form1& f) { return {f.REDWave, f.IRWave, f.RedEHb, f.RedEHbO2, f.IREHb, f.IREHbO2}; }

// The window open, as the main menu's "Set Wavelengths" would open it.
void openWindow(Harness& h) { h.act([&] { h.sys.Form2.Show(); }); }

// Shows the window first because a successful "SET" hides it, which lets a test call this
// repeatedly. The outcome is not checked here; callers do that.
void setWavelengths(Harness& h, const std::string& red, const std::string& ir) {
  Form2& f = h.sys.Form2;
  openWindow(h);
  h.type(f.Combo1, red);
  h.type(f.Combo2, ir);
  h.press(f.Command1);
}

TEST(LedWavelengths, InsertDefaultsAppendsTheDefaultsOnEveryPress) {
  Harness h;
  Form2& f = h.sys.Form2;
  openWindow(h);
  h.press(f.Command2);
  h.press(f.Command2);
  // Two presses add two entries per list: indexes 71 and 72 here, 111 and 112 in the other.
  // Repeats are kept, not merged.
  ASSERT_EQ(f.Combo1.listCount(), 73);
  ASSERT_EQ(f.Combo2.listCount(), 113);
  EXPECT_EQ(f.Combo1.list(70), "685");
  EXPECT_EQ(f.Combo1.list(71), "656");
  EXPECT_EQ(f.Combo1.list(72), "656");
  EXPECT_EQ(f.Combo2.list(110), "945");
  EXPECT_EQ(f.Combo2.list(111), "940");
  EXPECT_EQ(f.Combo2.list(112), "940");
  // Nothing selected, texts untouched.
  EXPECT_EQ(f.Combo1.text(), "666");
  EXPECT_EQ(f.Combo2.text(), "906");
  EXPECT_EQ(f.Combo1.listIndex(), -1);
  EXPECT_EQ(f.Combo2.listIndex(), -1);
}

TEST(LedWavelengths, SetWithTheDesignTextsStoresSinglePrecisionCoefficientsAndTheFile) {
  Harness h;
  Form2& f = h.sys.Form2;
  const Form1& e = h.sys.Form1;
  openWindow(h);
  h.press(f.Command1);

  EXPECT_FALSE(f.visible());
  EXPECT_EQ(e.REDWave, 666.0f);
  EXPECT_EQ(e.IRWave, 906.0f);
  // Worked out by hand from the polynomials with single-precision coefficients.
  EXPECT_EQ(e.RedEHb, 0.7778457403182983f);
  EXPECT_EQ(e.RedEHbO2, 0.08604343980550766f);
  EXPECT_EQ(e.IREHb, 0.25396618247032166f);
  EXPECT_EQ(e.IREHbO2, 0.3021157681941986f);
  // The same polynomial with double-precision coefficients is about 1 % low: the terms cancel.
  const double R = 666.0;
  // Terms as large as about 16573 cancel to about 0.0852, while single precision gives 0.0860. The
  // gap is about 1 %, so the 0.008 bound fails if the coefficients are widened to double.
  const double doubleCoefficients =
      1.3681e-8 * std::pow(R, 4) - 3.69194e-5 * std::pow(R, 3) + 0.037365 * R * R - 16.809 * R + 2836.08;
  EXPECT_GT((e.RedEHbO2 - doubleCoefficients) / e.RedEHbO2, 0.008);
  EXPECT_EQ(bytesOf(h.drive.native(kWaveFile)), "666,906\r\n");
  EXPECT_TRUE(h.dialogs.messages().empty());
}

TEST(LedWavelengths, TypedWavelengthsAreTakenAndEachSetRewritesTheFile) {
  Harness h;
  setWavelengths(h, "700", "890.5");
  EXPECT_EQ(h.sys.Form1.REDWave, 700.0f);
  EXPECT_EQ(h.sys.Form1.IRWave, 890.5f);
  EXPECT_EQ(bytesOf(h.drive.native(kWaveFile)), "700,890.5\r\n");
  setWavelengths(h, "650.5", "945");
  EXPECT_EQ(bytesOf(h.drive.native(kWaveFile)), "650.5,945\r\n");
  EXPECT_TRUE(h.dialogs.messages().empty());
  // Nothing is left beside the file.
  int files = 0;
  // With a start position of 0, rfind matches only at the beginning of the name, so a leftover
  // such as a temporary copy sharing the prefix would raise the count above 1.
  for (const auto& entry : std::filesystem::directory_iterator(h.drive.native("c:\\zar")))
    files += entry.path().filename().string().rfind("WaveDefault", 0) == 0;
  EXPECT_EQ(files, 1);
}

// A text that is no number, or a number that is no length, is refused with the box it came
// from; nothing is stored, and the window stays open for the correction.
TEST(LedWavelengths, AnEntryThatIsNotAWavelengthChangesNothing) {
  const std::string unchanged = " The wavelengths and coefficients were not changed.";
  const struct {
    std::string red;
    std::string ir;
    std::string message;
  } cases[] = {
      {"abc", "906", "The red wavelength \"abc\" is not a number of nanometres."},
      {"", "906", "The red wavelength \"\" is not a number of nanometres."},
      {"6 66", "906", "The red wavelength \"6 66\" is not a number of nanometres."},
      {"666", "9O6", "The infrared wavelength \"9O6\" is not a number of nanometres."},
      {"666", "1e39", "The infrared wavelength \"1e39\" is not a number of nanometres."},  // beyond a single
      {"x", "y", "The red wavelength \"x\" is not a number of nanometres."},
      {"-660", "940", "The red wavelength \"-660\" is not above 0 nanometres."},
      {"0", "940", "The red wavelength \"0\" is not above 0 nanometres."},
      {"660", "-0", "The infrared wavelength \"-0\" is not above 0 nanometres."},
      {"660", "-906", "The infrared wavelength \"-906\" is not above 0 nanometres."},
      {std::string(300, '9'), "940", "The red wavelength \"" + std::string(200, '9') + "...\" is not a number of nanometres."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.red.substr(0, 20) + " / " + c.ir);
    Harness h;
    setWavelengths(h, "660", "940");
    const Optics before = opticsOf(h.sys.Form1);
    const std::string fileBefore = bytesOf(h.drive.native(kWaveFile));

    setWavelengths(h, c.red, c.ir);
    ASSERT_EQ(h.dialogs.messages().size(), 1u);
    EXPECT_EQ(h.dialogs.messages()[0].title, "QVT");
    EXPECT_EQ(h.dialogs.messages()[0].text, c.message + unchanged);
    EXPECT_EQ(opticsOf(h.sys.Form1), before);
    EXPECT_EQ(bytesOf(h.drive.native(kWaveFile)), fileBefore);
    EXPECT_TRUE(h.sys.Form2.visible());  // open for the correction
  }
}

TEST(LedWavelengths, AFileThatCannotBeWrittenChangesNothing) {
  const struct {
    const char* problem;
    void (*arrange)(Harness&);
  } cases[] = {
      {"the folder is missing", [](Harness& h) { std::filesystem::remove_all(h.drive.native("c:\\zar")); }},
      {"a folder stands in the file's place",
       [](Harness& h) { std::filesystem::create_directory(h.drive.native(kWaveFile)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    Harness h;
    // Taken before the obstacle is put in place; no "SET" has run yet, so these are the starting
    // values.
    const Optics before = opticsOf(h.sys.Form1);
    c.arrange(h);

    setWavelengths(h, "656", "940");
    ASSERT_EQ(h.dialogs.messages().size(), 1u);
    EXPECT_EQ(h.dialogs.messages()[0].title, "QVT");
    EXPECT_NE(h.dialogs.messages()[0].text.find("c:\\zar\\WaveDefault.txt"), std::string::npos);
    EXPECT_EQ(opticsOf(h.sys.Form1), before);
    EXPECT_TRUE(h.sys.Form2.visible());
    // Holds for both obstacles: the path is either absent or a folder.
    EXPECT_FALSE(std::filesystem::is_regular_file(h.drive.native(kWaveFile)));
  }
  // The program goes on: with the folder back, the next "SET" takes.
  Harness h;
  std::filesystem::remove_all(h.drive.native("c:\\zar"));
  setWavelengths(h, "656", "940");
  std::filesystem::create_directory(h.drive.native("c:\\zar"));
  // The entries are not typed again: the failed "SET" left the window open with its texts, so
  // pressing the button is enough.
  h.press(h.sys.Form2.Command1);
  EXPECT_EQ(h.sys.Form1.REDWave, 656.0f);
  EXPECT_EQ(bytesOf(h.drive.native(kWaveFile)), "656,940\r\n");
}

}  // namespace
}  // namespace vantrel
