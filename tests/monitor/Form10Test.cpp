// "Breath Pleth": its one button closes it.
#include <gtest/gtest.h>

#include "monitor/Form10.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

TEST(Form10, CloseWindowHidesIt) {
  test::Harness h;
  ASSERT_FALSE(h.ended());
  h.act([&] { h.sys.Form10.Show(); });
  ASSERT_TRUE(h.sys.Form10.visible());
  h.press(h.sys.Form10.Command1);
  EXPECT_FALSE(h.sys.Form10.visible());
}

}  // namespace
}  // namespace vantrel
