// "SET" and "Insert Defaults" of the LED wavelength window: the two centre wavelengths, the
// extinction coefficients that follow from them, and the wavelength file.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>

#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/TextFile.h"
#include "setup/Form2.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {

namespace {

constexpr const char* kWaveDefaultFile = "c:\\zar\\WaveDefault.txt";
constexpr const char* kNothingChanged = " The wavelengths and coefficients were not changed.";

// The coefficients are single-precision constants: the terms nearly cancel, and the double
// values would shift the result in its third digit. Powers and sums run in double.
double poly(float x, std::initializer_list<float> coefficients) {
  const double w = x;
  int power = int(coefficients.size()) - 1;
  double sum = 0;
  for (float c : coefficients) sum += double(c) * std::pow(w, power--);
  return sum;
}

struct Coefficients {
  float RedEHb, RedEHbO2, IREHb, IREHbO2;
  bool finite() const {
    return std::isfinite(RedEHb) && std::isfinite(RedEHbO2) && std::isfinite(IREHb) && std::isfinite(IREHbO2);
  }
};

Coefficients coefficientsFor(float red, float ir) {
  return Coefficients{
      .RedEHb = float(poly(red, {-2.92216e-6f, 0.00583729f, -3.88974f, 865.41f})),
      .RedEHbO2 = float(poly(red, {1.3681e-8f, -3.69194e-5f, 0.037365f, -16.809f, 2836.08f})),
      .IREHb = float(poly(ir, {7.36443e-9f, -2.71601e-5f, 0.0375269f, -23.0234f, 5292.43f})),
      .IREHbO2 = float(poly(ir, {-7.9466e-6f, 0.0147235f, -6.51452f})),
  };
}

// The box's text as a single; nothing for a text that is not a number or does not fit.
std::optional<float> wavelengthOf(const std::string& text) {
  if (!vbrt::isNumeric(text)) return std::nullopt;
  const float v = float(vbrt::val(text));
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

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

// Nothing is stored unless both texts are wavelengths and the file took them: the engine's
// coefficients and the file always describe the same pair.
void Form2::Command1_Click() {
  core::Runtime& rt = sys.runtime();
  const std::optional<float> red = wavelengthOf(Combo1.text());
  if (!red) {
    rt.messageBox("QVT", "The red wavelength \"" + Combo1.text() + "\" is not a number of nanometres." + kNothingChanged);
    return;
  }
  const std::optional<float> ir = wavelengthOf(Combo2.text());
  if (!ir) {
    rt.messageBox("QVT",
                  "The infrared wavelength \"" + Combo2.text() + "\" is not a number of nanometres." + kNothingChanged);
    return;
  }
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
