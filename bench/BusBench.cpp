// The cost of one event travelling along a chain of three blocks over the bus: a scan-sized
// block through two code blocks, and a number through two math blocks.
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <string>

#include "platform/blocks/MathBlocks.h"
#include "platform/blocks/User.h"
#include "platform/blocks/Wiring.h"
#include "platform/core/Runtime.h"
#include "platform/core/VirtualLoop.h"
#include "platform/vb/Application.h"
#include "platform/vb/Form.h"
#include "SilentServices.h"

namespace {

using bench::NoDialogs;
using bench::NoSound;
using bench::NoLauncher;
// The form must be called Form1, because the wire tables below address their blocks by paths that
// begin with that name.
class BenchForm : public vb::Form {
 public:
  explicit BenchForm(vb::Application& app) : vb::Form(app, "Form1", "Form1", true) {}
};

// Members are built in the order written and destroyed in reverse: the runtime needs the loop and
// the services, the application needs the runtime, and the form needs the application. Keep that
// order.
struct System {
  core::VirtualLoop loop;
  NoDialogs dialogs;
  NoSound sound;
  NoLauncher launcher;
  core::Runtime runtime{loop, dialogs, sound, launcher, core::PathMap("/nonexistent")};
  vb::Application app{runtime};
  BenchForm form{app};
};

// Each pass sets the output of User0; wire 2 takes it to User5, whose handler passes its input on
// unchanged, and wire 115 takes it to User1, which adds the 217 columns to the count.
void BM_ScanBlockThroughTwoUserBlocks(benchmark::State& state) {
  System s;
  blocks::User scan(s.form, "User0"), conditioning(s.form, "User5"), hub(s.form, "User1");
  conditioning.onRunBlock = [&] { conditioning.setOutput(conditioning.input()); };
  int64_t seen = 0;
  hub.onRunBlock = [&] { seen += std::get<core::Matrix<float>>(hub.input()).cols; };
  static constexpr std::array<blocks::WireSpec, 2> table{{
      {2, "Form1.User0.StatusReady:Value", "Form1.User5.InputX"},
      {115, "Form1.User5.StatusReady:Value", "Form1.User1.InputX"},
  }};
  blocks::activateWiring(s.app, table);
  // Made once before the loop, so building the 4 by 217 matrix is not part of the measured time.
  const core::Value block(core::Matrix<float>(4, 217, 0.5f));
  for (auto _ : state) scan.setOutput(block);
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_ScanBlockThroughTwoUserBlocks);

void BM_NumberThroughTwoMathBlocks(benchmark::State& state) {
  System s;
  blocks::CBMultiply mul(s.form, "CBMultiply1");
  blocks::CBAdd add(s.form, "CBAdd1");
  blocks::User chart(s.form, "Chart");
  // With Y at -1 the product is the negated input: x = 0, 1, 2 gives 0, -1, -2 for the adder.
  // Chart has no handler and only ends the chain.
  mul.setInputY(-1);
  static constexpr std::array<blocks::WireSpec, 2> table{{
      {4, "Form1.CBMultiply1.StatusReady:Value", "Form1.CBAdd1.InputX"},
      {5, "Form1.CBAdd1.StatusReady:Value", "Form1.Chart.InputX"},
  }};
  blocks::activateWiring(s.app, table);
  double x = 0;
  for (auto _ : state) {
    mul.setInputX(x);
    x += 1;
  }
  benchmark::DoNotOptimize(add.result());
}
BENCHMARK(BM_NumberThroughTwoMathBlocks);

}  // namespace
