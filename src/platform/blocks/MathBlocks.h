#pragma once
// Two-operand math blocks: a value on InputX or InputY replaces that operand and raises
// StatusReady with the result (a double). The form sets a stored operand at design time.
#include <optional>

#include "platform/blocks/Block.h"

namespace blocks {

class MathBlock : public Block {
 public:
  double inputX() const { return x_; }
  double inputY() const { return y_; }
  void setInputX(double x);
  void setInputY(double y);
  double result() const { return result_; }

  bool deliver(std::string_view member, const core::Value& value) override;
  bool hasMember(std::string_view member) const override { return member == "InputX" || member == "InputY"; }
  bool hasEvent(std::string_view event) const override { return event == "StatusReady"; }

 protected:
  MathBlock(vb::Form& form, std::string_view kind, std::string name, int16_t index)
      : Block(form, kind, std::move(name), index) {}
  // Nothing when the operation has no result for these operands.
  virtual std::optional<double> compute(double x, double y) const = 0;

 private:
  void update();
  double x_ = 0;
  double y_ = 0;
  double result_ = 0;
};

class CBAdd : public MathBlock {
 public:
  CBAdd(vb::Form& form, std::string name, int16_t index = -1) : MathBlock(form, "CBAdd", std::move(name), index) {}

 protected:
  std::optional<double> compute(double x, double y) const override { return x + y; }
};

class CBMultiply : public MathBlock {
 public:
  CBMultiply(vb::Form& form, std::string name, int16_t index = -1)
      : MathBlock(form, "CBMultiply", std::move(name), index) {}

 protected:
  std::optional<double> compute(double x, double y) const override { return x * y; }
};

// X / Y. A divisor of 0 has no result: the previous result stays and nothing is raised, so an
// infinite value never travels on to what the block feeds (a chart's point spacing).
class CBDivide : public MathBlock {
 public:
  CBDivide(vb::Form& form, std::string name, int16_t index = -1)
      : MathBlock(form, "CBDivide", std::move(name), index) {}

 protected:
  std::optional<double> compute(double x, double y) const override;
};

}  // namespace blocks
