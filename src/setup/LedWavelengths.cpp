// "SET" and "Insert Defaults" of the LED wavelength window: the two centre wavelengths, the
// extinction coefficients that follow from them, and the wavelength file.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/Quote.h"
#include "platform/vbrt/TextFile.h"
#include "setup/Form2.h"
#include "setup/LedCoefficients.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr const char* kWaveDefaultFile = "c:\\zar\\WaveDefault.txt";
constexpr const char* kNothingChanged = " The wavelengths and coefficients were not changed.";

// Writes the line beside the file and moves it into place, so that a failure at any point
// leaves the file as it was. The reason on failure, nothing on success.
std::optional<std::string> writeWaveDefaultFile(core::Runtime& runtime, float red, float ir) {
  const std::filesystem::path target = runtime.paths().toNative(kWaveDefaultFile);
  std::filesystem::path staged = target;
  staged += ".new";
  std::error_code ec;
  try {
    vbrt::TextFileWriter out(runtime, staged, vbrt::TextFileWriter::Mode::Output);
    out.write(vbrt::WriteRecord().number(red).number(ir));
    out.finish();
  } catch (const vbrt::FileError& e) {
    std::filesystem::remove(staged, ec);
    return std::string(e.what());
  }
  std::filesystem::rename(staged, target, ec);
  if (!ec) return std::nullopt;
  std::string reason = ec.message();
  std::filesystem::remove(staged, ec);
  return reason;
}

}  // namespace

// The red list gets the usual red LED's 656 nm; the infrared list 940 nm, the nominal centre
// wavelength of the infrared LEDs such sensors carry. Each press appends them again.
void Form2::Command2_Click() {
  Combo1.addItem("656");
  Combo2.addItem("940");
}

// The wavelength a box names, or the message that refuses it: a text that is no number, or a
// number that is no wavelength (a length is above 0).
std::optional<float> Form2::takeWavelength(const vb::ComboBox& box, const char* colour) {
  const std::optional<float> nm = wavelengthOf(box.text());
  const char* fault = !nm ? " is not a number of nanometres." : !(*nm > 0) ? " is not above 0 nanometres." : nullptr;
  if (!fault) return nm;
  sys.runtime().messageBox("QVT", std::string("The ") + colour + " wavelength " + vbrt::quoted(box.text()) + fault +
                                      kNothingChanged);
  return std::nullopt;
}

// Nothing is stored unless both texts are wavelengths and the file took them: the engine's
// coefficients and the file always describe the same pair.
void Form2::Command1_Click() {
  core::Runtime& rt = sys.runtime();
  const std::optional<float> red = takeWavelength(Combo1, "red");
  if (!red) return;
  const std::optional<float> ir = takeWavelength(Combo2, "infrared");
  if (!ir) return;
  const Coefficients k = coefficientsFor(*red, *ir);
  if (!k.finite()) {
    rt.messageBox("QVT", "No extinction coefficients follow from these wavelengths." + std::string(kNothingChanged));
    return;
  }
  if (const std::optional<std::string> problem = writeWaveDefaultFile(rt, *red, *ir)) {
    rt.messageBox("QVT", std::string("The wavelength file ") + kWaveDefaultFile + " cannot be written (" + *problem +
                             ")." + kNothingChanged);
    return;
  }

  Hide();
  Form1& f1 = sys.Form1;
  f1.REDWave = *red;
  f1.IRWave = *ir;
  f1.RedEHb = k.RedEHb;
  f1.RedEHbO2 = k.RedEHbO2;
  f1.IREHb = k.IREHb;
  f1.IREHbO2 = k.IREHbO2;
}

}  // namespace vantrel
