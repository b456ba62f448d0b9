// Every scenario file of examples/ starts the program without a message, and the examples'
// README says what each of them shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "shell/Form5.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

std::vector<std::string> exampleFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(test::examplePath("")))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ExampleScenarios, EveryFileStartsTheProgramWithoutAMessage) {
  const std::vector<std::string> names = exampleFiles();
  ASSERT_GE(names.size(), 8u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    test::Harness h(test::exampleBoards(name));
    EXPECT_FALSE(h.ended());
    EXPECT_TRUE(h.dialogs.messages().empty()) << h.dialogs.messages().front().text;
    EXPECT_TRUE(h.sys.Form5.visible());
    EXPECT_TRUE(h.sys.Form4.CommandButton1.enabled());  // the oximeter board was found
  }
}

TEST(ExampleScenarios, TheReadmeNamesEveryFile) {
  std::ifstream in(test::examplePath("README.md"));
  ASSERT_TRUE(in) << "examples/README.md is missing";
  const std::string readme(std::istreambuf_iterator<char>(in), {});
  for (const std::string& name : exampleFiles()) EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << name;
}

}  // namespace
}  // namespace vantrel
