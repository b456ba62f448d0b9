// The engine window's design: the stored settings of its blocks and the developer panel's
// layout (twips). The window stays hidden for the run, so the panel is plain: captioned fields
// in frames, the switches in control-word order, the charts with their scaling.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "shell/Form1.h"

namespace vantrel {
namespace {

// Board library range code of the unit's analog outputs.
constexpr int32_t kOutputRange = 100;

// Lines of the oximeter board's digital port, bits counted from its first port.
constexpr int32_t kBitTemperatureData = 0;
// These lines lie past bit 7, yet designBlocks gives them the same first-port type as bit 0: the
// bit number alone selects the line, so it must not be restarted for a later port.
constexpr int32_t kBitSetUp = 8;
constexpr int32_t kBitLatch = 9;
constexpr int32_t kBitClock = 10;
constexpr int32_t kBitData = 11;
constexpr int32_t kBitConvertStart = 12;
constexpr int32_t kBitTemperatureClock = 13;
constexpr int32_t kBitHeldLow = 15;

// A Hamming-windowed sinc filter of `taps` coefficients passing fLow to fHigh (cycles per
// sample); fLow 0 makes it a low-pass with unit gain at DC.
std::vector<float> windowedSinc(double fLow, double fHigh, int taps) {
  // For an even count the centre falls between two samples (64 taps give 31.5), and the
  // coefficients are symmetric about it, which delays all frequencies equally.
  const double centre = (taps - 1) / 2.0;
  auto lowPass = [&](double fc) {
    std::vector<double> h(static_cast<size_t>(taps));
    double sum = 0;
    for (int n = 0; n < taps; ++n) {
      const double x = n - centre;
      // At x = 0 the quotient would be 0/0, so its limit 2 * fc is used. Only odd counts get
      // there, such as n = 32 of 65 taps.
      const double sinc = x == 0 ? 2 * fc : std::sin(2 * std::numbers::pi * fc * x) / (std::numbers::pi * x);
      // The window runs from 0.08 at both ends to about 1 in the middle. It divides by taps - 1,
      // so at least 2 taps are required.
      const double w = 0.54 - 0.46 * std::cos(2 * std::numbers::pi * n / (taps - 1));
      h[static_cast<size_t>(n)] = sinc * w;
      sum += sinc * w;
    }
    // Windowing changes the sum of the coefficients; dividing by it brings the sum back to 1, so a
    // constant input leaves the filter at its own level.
    for (double& v : h) v /= sum;
    return h;
  };
  const std::vector<double> high = lowPass(fHigh);
  std::vector<float> h(high.begin(), high.end());
  // A band-pass is the difference of two low-passes of equal length. Each sums to 1, so the
  // difference sums to about 0 and a constant level is removed. The subtraction is done in double
  // and narrowed once.
  if (fLow > 0) {
    const std::vector<double> low = lowPass(fLow);
    for (size_t i = 0; i < h.size(); ++i) h[i] = static_cast<float>(high[i] - low[i]);
  }
  return h;
}

// Captions beside fields: takes the next caption label of the window for each one.
class Captions {
 public:
  explicit Captions(vb::ControlArray<vb::Label>& labels) : labels_(labels) {}

  vb::Label& next(vb::Control* container, const char* caption, int32_t left, int32_t top, int32_t width) {
    // The index advances on each call, so the order of calls decides which element of the label
    // array gets which caption. The array must hold an element for each call.
    vb::Label& l = labels_(next_++);
    l.setContainer(container);
    l.setCaption(caption);
    l.setGeometry(left, top, width, kRowHeight - 45);
    return l;
  }

  // Distance from one row to the next in twips. Fields and captions are 45 less, 285 high, which
  // leaves a gap between rows.
  static constexpr int32_t kRowHeight = 330;

 private:
  vb::ControlArray<vb::Label>& labels_;
  int16_t next_ = 0;
};

// Refers to the window's own control, so placing the box through a Field moves the real one.
struct Field {
  vb::Control& box;
  const char* caption;
};

// One caption and one field per row, down a frame.
void column(Captions& captions, vb::Frame& frame, std::initializer_list<Field> fields, int32_t top) {
  // The caption sits 30 twips lower than its box, to line up with the text inside. With top 270,
  // the third field lands at 270 + 2 * 330 = 930. The caller's own value is not advanced, so a
  // second column in the same frame needs its start worked out.
  for (const Field& f : fields) {
    captions.next(&frame, f.caption, 120, top + 30, 2040);
    f.box.setContainer(&frame);
    f.box.setGeometry(2220, top, 1980, Captions::kRowHeight - 45);
    top += Captions::kRowHeight;
  }
}

}  // namespace

// Stores channels, bits, ranges and filter coefficients only. Board numbers are not known yet;
// bindBoards assigns them at start-up once the boards have been found.
void Form1::designBlocks() {
  AnalogOut1.setChannel(0);
  AnalogOut2.setChannel(1);
  for (daq::AnalogOut* out : {&AnalogOut1, &AnalogOut2}) out->setRange(kOutputRange);
  // Carries the same range code as the analog outputs, so the two change together through
  // kOutputRange.
  Constant1.setValue(core::Value(double(kOutputRange)));

  // The eight vital-sign outputs, in the order of their levels.
  const int32_t outputChannels[] = {0, 7, 5, 1, 3, 2, 4, 6};
  // Paired with outputChannels by position: AnalogOut3 gets channel 0, AnalogOut4 channel 7,
  // AnalogOut5 channel 5. Reordering one list without the other sends a level to the wrong
  // channel.
  daq::AnalogOut* outputs[] = {&AnalogOut3, &AnalogOut4, &AnalogOut5, &AnalogOut6,
                               &AnalogOut7, &AnalogOut8, &AnalogOut9, &AnalogOut10};
  for (size_t i = 0; i < 8; ++i) {
    outputs[i]->setChannel(outputChannels[i]);
    outputs[i]->setRange(kOutputRange);
  }

  // The block numbers do not follow the bit numbers (DigitalBitOut5 is bit 8, DigitalBitOut1 is
  // bit 9), so the pairs are spelled out. The reference members let a const table still configure
  // the window's blocks.
  const struct {
    daq::DigitalBitOut& line;
    int32_t bit;
  } lines[] = {{DigitalBitOut1, kBitLatch},        {DigitalBitOut2, kBitClock},  {DigitalBitOut3, kBitData},
               {DigitalBitOut4, kBitConvertStart}, {DigitalBitOut5, kBitSetUp},  {DigitalBitOut6, kBitTemperatureClock},
               {DigitalBitOut7, kBitHeldLow}};
  for (const auto& l : lines) {
    l.line.setPortType(daq::kFirstPortA);
    l.line.setBitNum(l.bit);
  }
  const struct {
    daq::DigitalBitIn& line;
    int32_t bit;
  } inputs[] = {{DigitalBitIn1, kBitTemperatureData}, {DigitalBitIn2, 1}, {DigitalBitIn3, 2}, {DigitalBitIn4, 3}};
  for (const auto& l : inputs) {
    l.line.setPortType(daq::kFirstPortA);
    l.line.setBitNum(l.bit);
  }

  // "Softwire Filter": the AC channels keep the heart-rate band, the DC channels lose the pulse.
  CFIRFilter3.setCoefficients(windowedSinc(0.004, 0.122, 64));
  CFIRFilter4.setCoefficients(windowedSinc(0.004, 0.122, 64));
  // A lower edge of 0 skips the subtraction, so these keep unit gain at DC and the level passes
  // unscaled. At 300 samples a second the cut-off is 9.6 Hz.
  CFIRFilter1.setCoefficients(windowedSinc(0.0, 0.032, 64));
  CFIRFilter2.setCoefficients(windowedSinc(0.0, 0.032, 64));

  // Chart arithmetic: -scale, offset - scale, offset + scale, compression + 1, 1 / compression.
  CBMultiply1.setInputY(-1);
  CBAdd3.setInputX(1);
  CBDivide2.setInputX(1);

  TextBox1.setText("RTstore.txt");
  TextBox2.setVisible(false);
  CBReadFile4.setFileName("C:\\ZAR\\Calibration.txt");
}

// Places the controls by fixed coordinates, those inside a frame relative to that frame. Adding a
// row means checking it against the frame's height and against whatever is placed below it.
void Form1::designPanel() {
  setSize(18000, 11940);
  // One counter serves the whole panel. A second Captions object would start at label 0 again and
  // move captions already placed.
  Captions captions(Label1);

  int32_t left = 120;
  for (const auto& [button, caption] : {std::pair<vb::CommandButton*, const char*>{&Command1, "HR FFT screen"},
                                        {&Command2, "FFT Screen"},
                                        {&Command3, "TRENDS"},
                                        {&Command4, "See Serial Control Form"},
                                        {&Command5, "See Centroids"}}) {
    button->setCaption(caption);
    button->setGeometry(left, 120, 2400, 420);
    // Button width 2400 plus a gap of 120, so the fifth button starts at 120 + 4 * 2520 = 10200.
    left += 2520;
  }

  // A grid with 120 twips between frames: 120 + 4320 + 120 = 4560 starts the second column, and
  // 660 + 4950 + 120 = 5730 the second row. The wide frames span two columns and their gap, 4320 +
  // 120 + 4320 = 8760.
  const struct {
    vb::Frame& frame;
    const char* caption;
    int32_t left, top, width, height;
  } frames[] = {{Frame1, "Light and gain stages", 120, 660, 4320, 4950},
                {Frame2, "Optics and calibration", 4560, 660, 4320, 4950},
                {Frame3, "Unit gains and lines", 9000, 660, 4320, 4950},
                {Frame4, "Front-end switches", 120, 5730, 8760, 2040},
                {Frame5, "LED drives", 9000, 5730, 4320, 2040},
                {Frame6, "Block", 120, 7890, 8760, 3480},
                {Frame7, "Chart scaling and counters", 9000, 7890, 4320, 3480}};
  for (const auto& f : frames) {
    f.frame.setCaption(f.caption);
    f.frame.setGeometry(f.left, f.top, f.width, f.height);
  }

  // Thirteen rows nearly fill the frame: the last starts at 270 + 12 * 330 = 4230 and ends at 4515
  // of 4950, so one more row would still fit.
  column(captions, Frame1,
         {{Text1, "Red DC goal"},
          {Text2, "IR DC goal"},
          {Text3, "Transimpedance step"},
          {Text4, "red big"},
          {Text5, "red small"},
          {Text6, "ir big"},
          {Text7, "ir small"},
          {Text8, "Gain Wait"},
          {Text9, "Red AC P to P raw"},
          {Text10, "Ir AC P to P raw"},
          {Text11, "Red State"},
          {Text12, "IR DC, 2nd sample"},
          {Text13, "Red DC, 2nd sample"}},
         270);

  Text35.setText("0.8");
  Text36.setText("0.8");
  column(captions, Frame2, {{Text35, "eta Red:"}, {Text36, "eta IR:"}, {Text33, "Red wavelength"}, {Text34, "IR wavelength"}},
         270);
  // A heading without a field takes the fifth row, which is why the next column starts five rows
  // down, at 1920, rather than four.
  captions.next(&Frame2, "Coeficients:", 120, 270 + 4 * Captions::kRowHeight + 30, 4080);
  column(captions, Frame2,
         {{Text37, "Red Hb"},
          {Text38, "Red HbO2"},
          {Text39, "IR Hb"},
          {Text40, "IR HbO2"},
          {Text27, "OG Cal"},
          {Text28, "R5 Cal"},
          {Text41, "Collar curve, beat"},
          {Text42, "Collar curve, window"}},
         270 + 5 * Captions::kRowHeight);

  // The order must match the label11 texts that GetGainValues1 writes into Label11 by the same
  // index: red codes 7 down to 4, then infrared 7 down to 4.
  const char* gainCaptions[] = {"Red gain, code 7", "Red gain, code 6", "Red gain, code 5", "Red gain, code 4",
                                "IR gain, code 7",  "IR gain, code 6",  "IR gain, code 5",  "IR gain, code 4"};
  for (int16_t k = 0; k < 8; ++k) {
    const int32_t top = 270 + k * Captions::kRowHeight;
    captions.next(&Frame3, gainCaptions[k], 120, top + 30, 2040);
    vb::Label& gain = Label11(k);
    gain.setContainer(&Frame3);
    // Placeholder until GetGainValues1 fills in the gain during start-up.
    gain.setCaption("-");
    gain.setBordered(true);
    gain.setGeometry(2220, top, 1980, Captions::kRowHeight - 45);
  }
  // Continues below the eight gain rows, at 270 + 8 * 330 = 2910. The second row ends at 3525,
  // just above the lamps at 3630.
  column(captions, Frame3, {{Text43, "Bit 15 line"}, {Text44, "SpO2 jump hold"}}, 270 + 8 * Captions::kRowHeight);
  const struct {
    instruments::CLed& led;
    const char* caption;
    int32_t left, top;
  } leds[] = {{CLed4, "Red Against Rail", 120, 3630}, {CLed3, "IR Against Rail", 2220, 3630}, {CLed5, "Pulses<>XX%", 120, 4260}};
  for (const auto& l : leds) {
    l.led.setContainer(&Frame3);
    l.led.setCaption(l.caption);
    l.led.setGeometry(l.left, l.top, 1980, 600);
  }
  // The lamp's other state, beside it.
  captions.next(&Frame3, "Pulses = XX%", 2220, 4560, 1980);

  // The switches in the order the control word carries them.
  const struct {
    instruments::CToggleSwitch& sw;
    const char* caption;
  } switches[] = {{CToggleSwitch1, "Bit 0"},          {CToggleSwitch2, "Bit 1"}, {CToggleSwitch9, "B1 Red AC Gain"},
                  {CToggleSwitch3, "Bit 2"},          {CToggleSwitch4, "Bit 3"}, {CToggleSwitch10, "B2 IR AC Gain"},
                  {CToggleSwitch8, "p25"},            {CToggleSwitch7, "p26"},   {CToggleSwitch6, "p27"},
                  {CToggleSwitch5, "p28"},            {CToggleSwitch11, "B3 Large Animal Filter"}};
  for (size_t i = 0; i < std::size(switches); ++i) {
    // Six switches to a row, so the eleven fill one row and five places of the next. Inside this
    // loop the local name column hides the helper function column().
    const int32_t column = int32_t(i % 6), row = int32_t(i / 6);
    switches[i].sw.setContainer(&Frame4);
    switches[i].sw.setCaption(switches[i].caption);
    // The last switch is found by address and made wider for its long caption. It starts at 120 +
    // 4 * 1420 = 5800 and ends at 8560, using the empty sixth place; a twelfth switch would
    // overlap it.
    switches[i].sw.setGeometry(120 + column * 1420, 270 + row * 870, &switches[i].sw == &CToggleSwitch11 ? 2760 : 1360,
                               780);
  }

  // The numbering runs against the layout: CSlider2 is red and stands on the left, CSlider1 is
  // infrared and stands on the right.
  CSlider2.setCaption("RED Ref");
  CSlider1.setCaption("IR Ref");
  for (instruments::CSlider* s : {&CSlider2, &CSlider1}) {
    s->setContainer(&Frame5);
    s->setRange(0.0f, 1.0f);
  }
  CSlider2.setGeometry(120, 270, 1980, 1650);
  CSlider1.setGeometry(2220, 270, 1980, 1650);

  const struct {
    instruments::CStripChart& chart;
    const char* caption;
  } charts[] = {{CStripChart1, "Raw AC"}, {CStripChart2, "Red beats"}, {CStripChart3, "IR beats"}};
  // Charts are 1020 high and 1050 apart, so the third ends at 2370 + 1020 = 3390, inside the
  // frame's 3480.
  int32_t chartTop = 270;
  for (const auto& c : charts) {
    c.chart.setContainer(&Frame6);
    c.chart.setCaption(c.caption);
    c.chart.setGeometry(120, chartTop, 8520, 1020);
    chartTop += 1050;
  }

  // These ranges have to contain the values chartScaling sets at start-up: 5 for the Y scale and
  // 42 for the compression.
  CKnob1.setCaption("Y Scale");
  CKnob1.setRange(0.0f, 10.0f);
  CKnob2.setCaption("Y Offset");
  CKnob2.setRange(-10.0f, 10.0f);
  CSlider3.setCaption("View Compression");
  CSlider3.setRange(0.0f, 100.0f);
  // Knobs and slider are handled through their common base, so one loop can place both kinds.
  const struct {
    instruments::ValueInstrument& dial;
    int32_t left, width;
  } dials[] = {{CKnob1, 120, 1140}, {CKnob2, 1320, 1140}, {CSlider3, 2520, 1680}};
  for (const auto& d : dials) {
    d.dial.setContainer(&Frame7);
    d.dial.setGeometry(d.left, 270, d.width, 1260);
  }

  // Two captioned fields per row below the dials.
  const struct {
    vb::Control& box;
    const char* caption;
  } pairs[] = {{NumericText4, "Red rate"},  {NumericText5, "IR rate"},     {NumericText2, "Mean rate"},
               {NumericText3, "Scan rate"}, {NumericText1, "File marks"}, {TextBox1, "Writer file"}};
  for (size_t i = 0; i < std::size(pairs); ++i) {
    const int32_t half = int32_t(i % 2) * 2100;
    const int32_t row = int32_t(i / 2);
    // The third row of pairs drops one extra step, to 1650 + 3 * 390 = 2820, leaving 2430 free for
    // the two recording buttons placed below.
    const int32_t top = 1650 + (row == 2 ? 3 : row) * 390;
    captions.next(&Frame7, pairs[i].caption, 120 + half, top + 30, 960);
    pairs[i].box.setContainer(&Frame7);
    pairs[i].box.setGeometry(1080 + half, top, 1020, Captions::kRowHeight - 45);
  }
  CommandButton3.setCaption("File Marker");
  CommandButton4.setCaption("(Re)Start Recording");
  for (auto* b : {&CommandButton3, &CommandButton4}) b->setContainer(&Frame7);
  CommandButton3.setGeometry(120, 1650 + 2 * 390, 1980, 360);
  CommandButton4.setGeometry(2220, 1650 + 2 * 390, 1980, 360);
  TextBox2.setContainer(&Frame7);
  // Has a position although designBlocks hides it, so it would appear below the writer file's row
  // if it were made visible.
  TextBox2.setGeometry(120, 3120, 1020, 285);

  // The beat ratios and the per-beat SpO2, a column right of the others.
  Frame8.setCaption("Beat ratios");
  // A fourth column beyond the grid: 9000 + 4320 + 120 = 13440. Its right edge, 17760, stays
  // within the window's width of 18000.
  Frame8.setGeometry(13440, 660, 4320, 4950);
  column(captions, Frame8,
         {{Text16, "red max"},
          {Text17, "red min"},
          {Text20, "RedH"},
          {Text21, "RedL"},
          {Text24, "ATred"},
          {NumericText9, "Red Gain"},
          {Text18, "IR Max"},
          {Text19, "IR Min"},
          {Text22, "IRH"},
          {Text23, "IRL"},
          {Text25, "ATIR"},
          {NumericText10, "IR Gain"},
          {Text26, "R"}},
         270);
  Frame9.setCaption("DC means");
  Frame9.setGeometry(13440, 5730, 4320, 2040);
  captions.next(&Frame9, "BL Raw", 120, 300, 1000);
  // The value stands one row under its caption instead of beside it, which leaves the rest of the
  // frame's width for the two bar meters.
  Label12.setContainer(&Frame9);
  Label12.setBordered(true);
  Label12.setGeometry(120, 300 + Captions::kRowHeight, 1000, Captions::kRowHeight - 45);
  CBarMeter1.setCaption("Red DC");
  CBarMeter2.setCaption("IR DC");
  for (instruments::CBarMeter* m : {&CBarMeter1, &CBarMeter2}) m->setContainer(&Frame9);
  CBarMeter1.setGeometry(1240, 270, 1440, 1650);
  CBarMeter2.setGeometry(2760, 270, 1440, 1650);
}

}  // namespace vantrel
