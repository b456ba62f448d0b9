#pragma once
// A runtime on a throw-away drive C, with every message box recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDrive.h"

namespace vantrel::calibration::test {

using Message = vantrel::test::ScriptedDialogs::Message;

class CalibrationTest : public ::testing::Test {
 protected:
  CalibrationTest() : runtime_(loop_, dialogs_, sound_, launcher_, drive_.paths()) {}

  // Writes the calibration library file byte for byte, into the folder the installer made ("zar").
  void writeCalLib(std::string_view bytes) {
    std::ofstream out(drive() / "zar" / "CalLib.txt", std::ios::binary);
    out << bytes;
  }

  const std::filesystem::path& drive() const { return drive_.root(); }
  core::Runtime& runtime() { return runtime_; }
  const std::vector<Message>& messages() const { return dialogs_.messages(); }

 private:
  vantrel::test::TempDrive drive_;
  core::VirtualLoop loop_;
  vantrel::test::ScriptedDialogs dialogs_;
  vantrel::test::CountingSound sound_;
  vantrel::test::RecordingLauncher launcher_;
  core::Runtime runtime_;
};

}  // namespace vantrel::calibration::test
