#pragma once
// Starts an outside program file directly: no shell, no arguments, and detached, so it
// neither blocks us nor lingers as a zombie when it ends.
#include <filesystem>

#include "platform/core/Runtime.h"

namespace core {

class PosixLauncher final : public Launcher {
 public:
  // False when `program` is missing, is not a regular file, is not executable by us, or could
  // not be started (for instance a file the system cannot execute). True once it has started.
  bool launch(const std::filesystem::path& program) override;
};

}  // namespace core
