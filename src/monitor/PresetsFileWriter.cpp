#include "monitor/PresetsFileWriter.h"

#include <filesystem>
#include <system_error>

#include "monitor/AlarmLimitChecks.h"
#include "monitor/Form7.h"
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/TextFile.h"
#include "shell/AlarmPresetsStartup.h"
#include "state/System.h"

namespace vantrel {
namespace {

std::string flag(bool on) { return on ? "#TRUE#" : "#FALSE#"; }
std::string box(const vb::CheckBox& c) { return flag(c.value() == vb::CheckBox::Checked); }

// "120 %" -> 120: the entry of a percentage list without its unit.
float percentOf(const std::string& entry) {
  return static_cast<float>(vbrt::val(entry.size() >= 2 ? entry.substr(0, entry.size() - 2) : entry));
}

// A rate factor as the field shows it. A factor outside the range of the window's check (0 has
// no ratio at all) would make the whole file unusable at the next start, so the factor in
// force is kept instead.
std::string factorLine(const std::string& text, float ratioInForce) {
  const auto f = static_cast<float>(vbrt::val(text));
  return vbrt::formatSingle(inLimitRange(kRateFactorRange, f) ? f : 1.0f / ratioInForce);
}

}  // namespace

std::array<std::string, 28> presetsFileLines(const System& sys) {
  const Form7& f = sys.Form7;
  const AlarmLimits& L = sys.Globals.AlarmLimits;
  const auto n = [](float v) { return vbrt::formatSingle(v); };
  return {box(f.Check1),
          box(f.Check5),
          box(f.Check2),
          box(f.Check6),
          box(f.Check3),
          box(f.Check7),
          box(f.Check4),
          box(f.Check8),
          box(f.Check11),
          box(f.Check12),
          box(f.Check9),
          box(f.Check10),
          flag(f.Option1.value()),
          flag(f.Option2.value()),
          n(L.PDHighLimit),
          n(L.PDLowLimit),
          n(L.HRHighLimit),
          n(L.HRLowLimit),
          n(L.SpO2HighLimit),
          n(L.SpO2LowLimit),
          n(L.BRHighLimit),
          n(L.BRLowLimit),
          n(L.TempHighLimit),
          n(L.TempLowLimit),
          n(percentOf(f.Combo10.text())),
          n(percentOf(f.Combo9.text())),
          factorLine(f.Combo12.text(), L.DeepRateRatio),
          factorLine(f.Combo11.text(), L.LightRateRatio)};
}

bool writePresetsFile(System& sys) {
  namespace fs = std::filesystem;
  const fs::path target = sys.runtime().paths().toNative(kPresetsFile);
  fs::path beside = target;
  beside += ".new";
  try {
    {
      vbrt::TextFileWriter out(sys.runtime(), beside, vbrt::TextFileWriter::Mode::Output);
      for (const std::string& line : presetsFileLines(sys)) out.writeLine(line);
      out.finish();
    }
    std::error_code ec;
    fs::rename(beside, target, ec);
    if (ec) throw vbrt::FileError(ec.message(), target);
    return true;
  } catch (const vbrt::FileError& e) {
    std::error_code ignored;
    fs::remove(beside, ignored);
    // The cause without the native path of the file beside it, which the operator never named.
    const std::string what = e.what();
    const size_t colon = what.rfind(": ");
    const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    sys.runtime().messageBox("QVT", std::string("The alarm settings could not be saved to ") + kPresetsFile + ": " + reason);
    return false;
  }
}

}  // namespace vantrel
