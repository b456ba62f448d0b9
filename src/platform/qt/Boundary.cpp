#include "platform/qt/Boundary.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace qtui {

namespace {
void failed(core::Runtime& runtime, std::string_view what) noexcept {
  std::fprintf(stderr, "vantrel: %.*s\n", int(what.size()), what.data());
  // The model's state is unknown now: end, closing the files with what they hold.
  try {
    runtime.endProgram(1);
  } catch (...) {
  }
}
}  // namespace

void dispatch(core::Runtime& runtime, const std::function<void()>& fn) noexcept {
  if (runtime.ended() || !fn) return;
  try {
    fn();
  } catch (const core::ProgramEnded&) {
    // Runtime::endProgram has stopped the loop already.
  } catch (const std::exception& e) {
    failed(runtime, e.what());
  } catch (...) {
    failed(runtime, "unknown exception");
  }
}

}  // namespace qtui
