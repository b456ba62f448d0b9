#include "support/TempDrive.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

namespace vantrel::test {

TempDrive::TempDrive(bool prepared) {
  std::string templ = (std::filesystem::temp_directory_path() / "vantrel-drive-XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary drive below " + templ);
  root_ = buf.data();
  if (prepared) paths().prepare();
}

TempDrive::~TempDrive() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

}  // namespace vantrel::test
