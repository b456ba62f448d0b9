#pragma once
// The runtime services a benchmark needs and never uses: no dialog is answered, no beep sounds,
// nothing is launched.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Dialogs.h"
#include "platform/core/Runtime.h"

namespace bench {

struct NoDialogs : core::Dialogs {
  void message(std::string_view, std::string_view) override {}
  std::optional<std::string> saveFile(const SaveRequest&) override { return std::nullopt; }
};
struct NoSound : core::Sound {
  void beep() override {}
};
struct NoLauncher : core::Launcher {
  bool launch(const std::filesystem::path&) override { return false; }
};
// All three in one, for a runtime built as Runtime(loop, silent, silent, silent, paths).
struct Silent : NoDialogs, NoSound, NoLauncher {};

}  // namespace bench
