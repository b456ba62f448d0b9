#pragma once
// A code block: a value delivered to InputX runs the window's RunBlock handling; setting the
// output raises StatusReady with it at once, so whatever is wired behind runs before the
// setter returns.
#include <functional>
#include <span>
#include <vector>

#include "platform/blocks/Block.h"

namespace blocks {

class User : public Block {
 public:
  User(vb::Form& form, std::string name, int16_t index = -1) : Block(form, "User", std::move(name), index) {}

  // Read by the handling before it does anything; nothing in the system sets it.
  bool skip() const { return skip_; }
  void setSkip(bool s) { skip_ = s; }

  const core::Value& input() const { return input_; }
  const core::Value& output() const { return output_; }
  void setOutput(core::Value v);
  // The same for the arrays a stage hands on every block, copied into storage kept between
  // blocks, so the hand-off allocates nothing once the storage fits.
  void setOutput(const core::Matrix<double>& block);
  void setOutput(std::span<const float> series);
  void setOutput(const std::vector<float>& series) { setOutput(std::span<const float>(series)); }

  // The window's User<n>_RunBlock.
  std::function<void()> onRunBlock;

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "InputX"; }
  bool hasEvent(std::string_view event) const override { return event == "StatusReady"; }

 private:
  template <class Assign>
  void raiseKept(Assign assign);

  bool skip_ = false;
  core::Value input_;
  core::Value output_;
  core::Value raised_;    // what the bus is handing on, apart from output_
  bool raising_ = false;  // raised_ is in use
};

}  // namespace blocks
