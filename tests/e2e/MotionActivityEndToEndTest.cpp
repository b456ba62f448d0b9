// An awake mouse on a collar with scripted motion bouts of known strength and timing, recorded
// to a text trend file as an operator records it: the activity column reads 1 well inside each
// bout and 0 in the quiet away from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "platform/vbrt/TextFile.h"
#include "support/Scenarios.h"
#include "support/TrendText.h"

namespace vantrel {
namespace {

using test::Harness;

struct MotionBout {
  double at, duration, strength;  // seconds of the program's clock; the coupling's relative swing
};

// Typical bouts of an awake mouse (a few per cent of the coupling) and brisker ones, then a
// quiet stretch.
constexpr MotionBout kBouts[] = {{40, 6, 0.03}, {55, 5, 0.1}, {70, 6, 0.03}, {85, 6, 0.05}};
constexpr double kRecordFrom = 30, kRecordUntil = 110;

// Onset: the first block that holds a bout's start makes its small range the quiet threshold,
// the next one flags it; a record can fall a block after that.
constexpr double kOnset = 2.2;
// Tail: the conditioned DC rows lag 0.85 s and their low-pass reaches 1.7 s further, the hold
// runs one block past the last block that shows the motion, and the motion itself fades.
constexpr double kTail = 4.5;

std::string boutEvents() {
  std::string events;
  for (const MotionBout& m : kBouts) {
    char buf[128];
    std::snprintf(buf, sizeof buf, R"(%s{"type": "motion", "at": %g, "duration": %g, "strength": %g})",
                  events.empty() ? "" : ", ", m.at, m.duration, m.strength);
    events += buf;
  }
  return events;
}

enum class Expect { Quiet, Moving, Unscored };

Expect expected(double t) {
  for (const MotionBout& m : kBouts) {
    if (t >= m.at + kOnset && t <= m.at + m.duration) return Expect::Moving;
    if (t > m.at - 1.0 && t < m.at + m.duration + kTail) return Expect::Unscored;
  }
  return Expect::Quiet;
}

TEST(MotionActivityEndToEnd, TheActivityColumnFollowsTheScriptedBouts) {
  test::ScenarioRow row{"awake motion", "adult-mouse", "small-collar", true, 2, 11, {95, 560, 100, 120, 0, 37}, "", 0};
  row.extra = R"("variability": 0.002, "motionBouts": 0, "events": [)" + boutEvents() + "]";
  Harness h(test::scenarioBoards(row));
  test::monitorSubject(h, row);
  h.advance(kRecordFrom - double(h.loop.now().count()) / 1e9);

  const char* text = "C:\\zar\\Kavid Text Files\\motion.txt";
  h.press(h.sys.Form4.Command10);
  h.click(h.sys.Form8.Option3);  // 15 records a second
  h.dialogs.queueSave(std::string(text));
  h.press(h.sys.Form8.Command1);
  ASSERT_TRUE(h.sys.Globals.TextRecordingActive);
  const double recording = double(h.loop.now().count()) / 1e9;
  h.advance(kRecordUntil - recording);
  h.press(h.sys.Form4.Command10);

  const std::vector<std::string> lines = vbrt::readLines(h.drive.native(text));
  ASSERT_GT(lines.size(), 3u);
  const std::vector<std::string> names = test::trendFields(lines[0]);
  const size_t activity = size_t(std::find(names.begin(), names.end(), "Activity") - names.begin());
  ASSERT_LT(activity, names.size()) << lines[0];

  int moving = 0, movingFlagged = 0, quiet = 0, quietFlagged = 0;
  for (size_t k = 3; k < lines.size(); ++k) {
    const std::vector<std::string> f = test::trendFields(lines[k]);
    ASSERT_GT(f.size(), activity) << lines[k];
    const double value = std::atof(f[activity].c_str());
    ASSERT_TRUE(value == 0.0 || value == 1.0) << lines[k];
    switch (expected(recording + std::atof(f[0].c_str()))) {
      case Expect::Moving: ++moving, movingFlagged += value == 1.0; break;
      case Expect::Quiet: ++quiet, quietFlagged += value == 1.0; break;
      case Expect::Unscored: break;
    }
  }
  std::printf("[motion] flagged in %d of %d records inside the bouts, %d of %d in the quiet\n", movingFlagged,
              moving, quietFlagged, quiet);
  ASSERT_GT(moving, 200);
  ASSERT_GT(quiet, 300);
  EXPECT_GE(movingFlagged, 0.85 * moving);
  EXPECT_EQ(quietFlagged, 0);
}

}  // namespace
}  // namespace vantrel
