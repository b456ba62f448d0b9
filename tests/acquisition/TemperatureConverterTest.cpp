// The probe temperature: the thermistor curve and the plausibility bands alone, then a reading
// through the converter lines of the simulated oximeter board and the readouts it fills.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "acquisition/ThermistorCurve.h"
#include "monitor/Form26.h"
#include "monitor/Form30.h"
#include "platform/daq/sim/OximeterBoard.h"
#include "shell/Form1.h"
#include "support/Harness.h"
#include "support/LineProbe.h"

namespace vantrel {
namespace {

// Covers the path from a 12-bit converter count to the temperature shown. thermistorFahrenheit
// turns a count into degrees F, and temperatureFromCount adds the unit, the probe offset and the
// plausibility band; both are called directly first. The fixture then holds the simulated subjects
// at a set temperature, calls MakeTempMeasurement and checks the line traffic, the stored value
// and the texts in Form26 and Form30.
constexpr std::array<float, 8> kNoOffsets{};

// The expected values are rounded to two decimals, so they can be off by 0.005; the tolerance of
// 0.006 leaves a little more for float arithmetic.
TEST(ThermistorCurve, FollowsTheCurvePoints) {
  const struct {
    int16_t count;
    double fahrenheit;
  } points[] = {{500, 38.64},   {1000, 63.70},  {2048, 92.99}, {2500, 101.75},
                {3000, 109.98}, {4000, 123.43}, {4095, 124.55}};
  for (const auto& p : points) EXPECT_NEAR(thermistorFahrenheit(p.count), p.fahrenheit, 0.006) << p.count;
  EXPECT_EQ(thermistorFahrenheit(0), 0.0f);

  // The same points in degrees C, where they are plausible.
  const struct {
    // Each value is the Fahrenheit point converted: count 1000 gives (63.70 - 32) / 1.8 = 17.61.
    // Counts 500, 4000 and 4095 are left out because they fall outside the Celsius band.
    int16_t count;
    double celsius;
  } inC[] = {{1000, 17.61}, {2048, 33.88}, {2500, 38.75}, {3000, 43.32}};
  for (const auto& p : inC) EXPECT_NEAR(temperatureFromCount(p.count, 1, kNoOffsets, false).value, p.celsius, 0.006);
}

// Neighbouring counts straddle each limit: 884 and 883 at 15 C, 3736 and 3737 at 49 C, 521 and 520
// at 40 F, 3721 and 3722 at 120 F. The two bands are not conversions of each other: count 3736
// passes in Celsius, yet at about 120.2 F it is refused in Fahrenheit.
TEST(ThermistorCurve, ReadingsOutsideTheBandOfTheUnitAreNotPlausible) {
  const struct {
    int16_t count;
    bool fahrenheit;
    bool plausible;
    double value;  // when plausible
  } cases[] = {
      {2048, false, true, 33.88}, {2048, true, true, 92.99}, {0, false, false, 0},    {0, true, false, 0},
      {4095, false, false, 0},    {4095, true, false, 0},    {884, false, true, 15.0}, {883, false, false, 0},
      {3736, false, true, 49.0},  {3737, false, false, 0},   {521, true, true, 40.0},  {520, true, false, 0},
      {3721, true, true, 120.0},  {3722, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.fahrenheit ? " F" : " C"));
    const TemperatureReading r = temperatureFromCount(c.count, 1, kNoOffsets, c.fahrenheit);
    EXPECT_EQ(r.plausible, c.plausible);
    if (c.plausible)
      EXPECT_NEAR(r.value, c.value, 0.06);
    else
      EXPECT_EQ(r.value, 0.0f);
  }
}

// Offsets are in Celsius degrees and indexed by subject minus one. Subject 3 takes offsets[2] =
// 2.0, which adds 2.0 in Celsius and 2.0 * 1.8 = 3.6 in Fahrenheit.
TEST(ThermistorCurve, TheProbeOffsetAppliesToSubjectsOneToEightOnly) {
  std::array<float, 8> offsets{};
  offsets[2] = 2.0f;  // probe 3
  const float baseC = temperatureFromCount(2500, 3, kNoOffsets, false).value;
  const float baseF = temperatureFromCount(2500, 3, kNoOffsets, true).value;
  EXPECT_NEAR(temperatureFromCount(2500, 3, offsets, false).value - baseC, 2.0, 1e-4);
  EXPECT_NEAR(temperatureFromCount(2500, 3, offsets, true).value - baseF, 3.6, 1e-4);
  // With all eight entries set, a subject 11 that picked up an entry by mistake would differ from
  // the base value.
  offsets.fill(2.0f);
  EXPECT_EQ(temperatureFromCount(2500, 11, offsets, false).value, baseC);
  EXPECT_EQ(temperatureFromCount(2500, 11, offsets, true).value, baseF);
}

// On the simulated boards, every subject held at one temperature.
class TemperatureReadout : public ::testing::Test {
 protected:
  // The boards are made later, when the stored function runs, and only then is *probe filled in.
  // The caller's pointer must therefore still exist at that time, so the tests declare it before
  // the Harness.
  static test::HarnessOptions at(double celsius, test::LineProbe** probe) {
    test::HarnessOptions o;
    o.simulated = [celsius, probe] {
      daq::sim::SimulatedSetup setup = daq::sim::scenarioFromText(
          R"({"subjectDefaults": {"temperature": )" + std::to_string(celsius) + R"(, "variability": 0}})", "t.json");
      *probe = test::probeBoard(setup, 0);
      return setup;
    };
    return o;
  }
};

TEST_F(TemperatureReadout, ASubjectAt37ReadsThirtySevenInCelsiusAndNinetyEightSixInFahrenheit) {
  test::LineProbe* probe = nullptr;
  test::Harness h(at(37.0, &probe));
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  // Text4(0) below is the column of subject 1, so the test depends on this.
  ASSERT_EQ(s.Globals.CurrentSubject, 1);

  const struct {
    bool fahrenheit;
    const char* shown;
    double value;
  } units[] = {{false, "37.0", 37.0}, {true, "98.6", 98.6}};
  for (const auto& u : units) {
    SCOPED_TRACE(u.shown);
    s.Globals.UseFahrenheit = u.fahrenheit;
    // Drops what was recorded before, so that the counts below belong to one measurement.
    probe->writes.clear();
    probe->reads = 0;
    h.act([&] { s.Form1.MakeTempMeasurement(); });
    // Near 37 C one count is worth about 0.01 C, so the converter's rounding fits well within this
    // tolerance.
    EXPECT_NEAR(s.Form1.Temperaturecalc, u.value, 0.05);
    EXPECT_EQ(s.Form26.Label4.caption(), u.shown);
    EXPECT_EQ(s.Form30.Text4(0).text(), u.shown);

    // One convert-start pulse, then 16 clock pulses; 12 data bits read; both lines left low.
    int starts = 0, clocks = 0;
    // The last level seen on each line. A pulse is counted on a change from low to high, so
    // writing the same level twice does not count twice.
    bool convert = false, clock = false;
    for (const auto& w : probe->writes) {
      if (w.bit == daq::sim::line::kConvertStart) {
        if (w.level && !convert) {
          ++starts;
          EXPECT_EQ(clocks, 0) << "convert start after a clock pulse";
        }
        convert = w.level;
      } else if (w.bit == daq::sim::line::kTemperatureClock) {
        if (w.level && !clock) ++clocks;
        clock = w.level;
      }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(clocks, 16);
    EXPECT_EQ(probe->reads, 12);
    EXPECT_FALSE(convert);
    EXPECT_FALSE(clock);
    // What the converter sent, as the window shows it.
    EXPECT_EQ(s.Form26.NumericText4.value(), h.simulation.oximeter->lastTemperatureCount());
  }
}

TEST_F(TemperatureReadout, AReadingOutOfTheBandShowsNaAndNoValue) {
  test::LineProbe* probe = nullptr;
  test::Harness h(at(55.0, &probe));  // beyond the converter's range: every bit reads 1
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  // An old plausible value, to show that a refused reading replaces it with 0 and does not leave
  // it standing.
  s.Form1.Temperaturecalc = 37.0f;
  h.act([&] { s.Form1.MakeTempMeasurement(); });
  EXPECT_EQ(s.Form26.NumericText4.value(), 4095);
  // The Fahrenheit value of the raw count is still shown here, although the reading itself is
  // refused.
  EXPECT_NEAR(s.Form26.NumericText5.value(), 124.55, 0.006);
  EXPECT_EQ(s.Form1.Temperaturecalc, 0.0f);
  EXPECT_EQ(s.Form26.Label4.caption(), "na");
  EXPECT_EQ(s.Form30.Text4(0).text(), "na");
}

// Subject 11 shows 33.88 as "33.9" and leaves the "x" marks in the summary; subject 3 gets its
// offset of 1.0, so 34.88 shows as "34.9", and only then is column 2 written.
TEST_F(TemperatureReadout, TheSummaryColumnIsWrittenForProbesOneToEightOnly) {
  test::LineProbe* probe = nullptr;
  test::Harness h(at(33.88, &probe));  // count 2048
  System& s = h.sys;
  ASSERT_FALSE(h.ended());
  s.Globals.TemperatureOffsets.fill(1.0f);
  for (int16_t k = 0; k < 8; ++k) s.Form30.Text4(k).setText("x");

  s.Globals.CurrentSubject = 11;
  h.act([&] { s.Form1.MakeTempMeasurement(); });
  EXPECT_EQ(s.Form26.Label4.caption(), "33.9");  // no offset for subject 11
  for (int16_t k = 0; k < 8; ++k) EXPECT_EQ(s.Form30.Text4(k).text(), "x") << k;

  s.Globals.CurrentSubject = 3;
  h.act([&] { s.Form1.MakeTempMeasurement(); });
  EXPECT_EQ(s.Form26.Label4.caption(), "34.9");
  EXPECT_EQ(s.Form30.Text4(2).text(), "34.9");
  EXPECT_EQ(s.Form30.Text4(0).text(), "x");
}

}  // namespace
}  // namespace vantrel
