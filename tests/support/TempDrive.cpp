/*
 * Creates a uniquely named folder below the system's temporary directory to act as the drive, and
 * deletes it again at destruction unless the environment asks to keep it.
 */
#include "support/TempDrive.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace vantrel::test {

TempDrive::TempDrive(bool prepared) {
  std::string templ = (std::filesystem::temp_directory_path() / "vantrel-drive-XXXXXX").string();
  // `mkdtemp` writes the final name over the X's, so it needs a writable, NUL-ended copy.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary drive below " + templ);
  root_ = buf.data();
  if (prepared) paths().prepare();
}

TempDrive::~TempDrive() {
  // VANTREL_KEEP_DRIVE=1 leaves the files a run wrote, to be read by outside tools.
  if (const char* keep = std::getenv("VANTREL_KEEP_DRIVE"); keep && *keep && std::string(keep) != "0") {
    std::fprintf(stderr, "kept drive: %s\n", root_.c_str());
    return;
  }
  // The `error_code` overload reports a failed removal without throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

}  // namespace vantrel::test
