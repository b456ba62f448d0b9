// The engine window: its design, the blocks' stored settings as the wiring and the boards see
// them, the developer buttons, and FileExist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/Form27.h"
#include "monitor/Form12.h"
#include "monitor/Form24.h"
#include "monitor/Form29.h"
#include "monitor/Form3.h"
#include "monitor/Form4.h"
#include "platform/daq/FakeBoard.h"
#include "support/DesignSamples.h"
#include "shell/Form1.h"
#include "state/WireTable.h"
#include "support/Harness.h"

namespace vantrel {
namespace {

using test::expectDesign;
using test::Harness;
using test::unstarted;
using test::HarnessOptions;
using test::kindOf;


// A started system with a board at number 5 whose name no board test accepts, so only the
// test binds blocks to it.
struct WithFakeBoard {
  daqtest::FakeBoard* board = nullptr;
  std::unique_ptr<Harness> h;

  WithFakeBoard() {
    HarnessOptions o;
    o.boards = [this](daq::BoardLibrary& library) {
      auto b = std::make_unique<daqtest::FakeBoard>("TEST-BOARD");
      board = b.get();
      library.install(5, std::move(b));
    };
    h = std::make_unique<Harness>(o);
  }
  Form1& f1() const { return h->sys.Form1; }
  // What the board received since the last call.
  std::vector<std::string> received() {
    std::vector<std::string> log;
    log.swap(board->log);
    return log;
  }
};

// ---- Design ----

TEST(EngineWindow, DesignSamplesAsTheTextsGiveThem) {
  Harness h(unstarted());
  Form1& f = h.sys.Form1;
  EXPECT_EQ(f.caption(), "Tavorine SpO2");
  EXPECT_TRUE(f.closeBox());

  const auto button = kindOf<vb::CommandButton>();
  const auto wired = kindOf<blocks::CommandButton>();
  const auto text = kindOf<vb::TextBox>();
  const auto sw = kindOf<instruments::CToggleSwitch>();
  const auto led = kindOf<instruments::CLed>();
  expectDesign(f, {
                      {"Command1", -1, button, "HR FFT screen"},
                      {"Command2", -1, button, "FFT Screen"},
                      {"Command3", -1, button, "TRENDS"},
                      {"Command4", -1, button, "See Serial Control Form"},
                      {"Command5", -1, button, "See Centroids"},
                      {"CommandButton3", -1, wired, "File Marker"},
                      {"CommandButton4", -1, wired, "(Re)Start Recording"},
                      {"CSlider1", -1, kindOf<instruments::CSlider>(), "IR Ref"},
                      {"CSlider2", -1, kindOf<instruments::CSlider>(), "RED Ref"},
                      {"CSlider3", -1, kindOf<instruments::CSlider>(), "View Compression"},
                      {"CKnob1", -1, kindOf<instruments::CKnob>(), "Y Scale"},
                      {"CKnob2", -1, kindOf<instruments::CKnob>(), "Y Offset"},
                      {"CStripChart3", -1, kindOf<instruments::CStripChart>(), "IR beats"},
                      {"CToggleSwitch1", -1, sw, "Bit 0"},
                      {"CToggleSwitch4", -1, sw, "Bit 3"},
                      {"CToggleSwitch5", -1, sw, "p28"},
                      {"CToggleSwitch8", -1, sw, "p25"},
                      {"CToggleSwitch9", -1, sw, "B1 Red AC Gain"},
                      {"CToggleSwitch10", -1, sw, "B2 IR AC Gain"},
                      {"CToggleSwitch11", -1, sw, "B3 Large Animal Filter"},
                      {"CLed3", -1, led, "IR Against Rail"},
                      {"CLed4", -1, led, "Red Against Rail"},
                      {"CLed5", -1, led, "Pulses<>XX%"},
                      {"Label11", 0, kindOf<vb::Label>(), "-"},
                      {"Label11", 7, kindOf<vb::Label>(), "-"},
                      {"Text35", -1, text, "0.8"},
                      {"Text36", -1, text, "0.8"},
                      {"Text43", -1, text, ""},
                      {"TextBox1", -1, kindOf<blocks::TextBox>(), "RTstore.txt"},
                      {"TextBox2", -1, kindOf<blocks::TextBox>(), "", false},
                      {"NumericText1", -1, kindOf<blocks::NumericText>(), "0"},
                      {"NumericText3", -1, kindOf<blocks::NumericText>(), "0"},
                  });
  // Captions named by the texts beside their fields.
  std::vector<std::string> captions;
  for (const vb::Label& l : f.Label1) captions.push_back(l.caption());
  for (const char* c : {"red big", "red small", "ir big", "ir small", "Gain Wait", "Red AC P to P raw",
                        "Ir AC P to P raw", "Red State", "eta Red:", "eta IR:", "Coeficients:", "OG Cal", "R5 Cal",
                        "Pulses = XX%"})
    EXPECT_NE(std::find(captions.begin(), captions.end(), c), captions.end()) << c;
  for (const instruments::CToggleSwitch* s :
       {&f.CToggleSwitch1, &f.CToggleSwitch5, &f.CToggleSwitch8, &f.CToggleSwitch9, &f.CToggleSwitch11})
    EXPECT_FALSE(s->value()) << s->name();
}

TEST(EngineWindow, LayoutIsTidy) {
  Harness h(unstarted());
  test::expectTidyLayout(h.sys.Form1);
}

TEST(EngineWindow, BoardBlocksAreMadeUnbound) {
  Harness h(unstarted());
  Form1& f = h.sys.Form1;
  for (const daq::BoardBlock* b : std::initializer_list<const daq::BoardBlock*>{
           &f.AnalogInScan1, &f.AnalogOut1, &f.AnalogOut10, &f.DigitalBitOut1, &f.DigitalBitOut7, &f.DigitalBitIn4})
    EXPECT_EQ(b->boardNum(), -1) << b->name();
  EXPECT_EQ(f.AnalogInScan1.rate(), 300);
  EXPECT_EQ(f.AnalogInScan1.samplesPerBlock(), 217);
}

// Every end of the wire table that lies on this group's windows names a block there with that
// event or member, so the wiring resolves whatever the other windows hold.
TEST(EngineWindow, EveryWireEndOnTheseWindowsResolves) {
  Harness h(unstarted());
  const std::vector<std::string_view> windows = {"Form1", "Form3", "Form24", "Form27"};
  int ends = 0;
  for (const blocks::WireSpec& w : wireTable()) {
    for (const bool isSource : {true, false}) {
      std::string_view end = isSource ? w.source : w.destination;
      end = end.substr(0, end.find(':'));
      const size_t dot1 = end.find('.'), dot2 = end.rfind('.');
      const std::string_view window = end.substr(0, dot1);
      if (std::find(windows.begin(), windows.end(), window) == windows.end()) continue;
      ++ends;
      SCOPED_TRACE("wire " + std::to_string(w.number) + " " + std::string(end));
      const vb::Form* form = h.sys.form(window);
      ASSERT_NE(form, nullptr);
      const vb::Control* c = form->control(end.substr(dot1 + 1, dot2 - dot1 - 1));
      ASSERT_NE(c, nullptr);
      const std::string_view part = end.substr(dot2 + 1);
      EXPECT_TRUE(isSource ? c->hasEvent(part) : c->hasMember(part));
    }
  }
  EXPECT_GT(ends, 100);  // guards the parsing above: most of the table lies on these windows
}

// ---- Stored settings, as the wiring and the boards see them ----

TEST(EngineWindow, ChartScalingFollowsTheKnobsAndTheCompression) {
  Harness h;
  ASSERT_FALSE(h.ended());
  Form1& f = h.sys.Form1;
  h.act([&] {
    f.CKnob1.setValue(5.0f);  // "Y Scale"
    f.CKnob2.setValue(1.0f);  // "Y Offset"
    f.CSlider3.setValue(4.0f);
  });
  for (const instruments::CStripChart* c : {&f.CStripChart1, &f.CStripChart2, &f.CStripChart3, &h.sys.Form3.CStripChart1}) {
    SCOPED_TRACE(c->form().name() + "." + c->name());
    EXPECT_DOUBLE_EQ(c->yMin(), -4.0);  // offset - scale
    EXPECT_DOUBLE_EQ(c->yMax(), 6.0);   // offset + scale
    EXPECT_DOUBLE_EQ(c->xSpacing(), 0.25);  // 1 / compression
  }
  // The compression plus one comes back to the slider without running the chain again.
  EXPECT_FLOAT_EQ(f.CSlider3.value(), 5.0f);
  EXPECT_DOUBLE_EQ(f.CStripChart1.xSpacing(), 0.25);
}

TEST(EngineWindow, FileMarkerCountsAndRecordingStartNamesTheWriterFile) {
  Harness h;
  Form1& f = h.sys.Form1;
  h.act([&] { f.Show(); });
  h.press(f.CommandButton3);
  h.press(f.CommandButton3);
  EXPECT_EQ(f.NumericText1.value(), 2.0);
  EXPECT_EQ(f.CBWriteFile1.fileName(), "");
  h.press(f.CommandButton4);
  EXPECT_EQ(f.NumericText1.value(), 0.0);
  EXPECT_EQ(f.CBWriteFile1.fileName(), "RTstore.txt");
}

TEST(EngineWindow, OutputBlocksDriveTheirChannelsAndLines) {
  WithFakeBoard b;
  Form1& f = b.f1();
  for (daq::BoardBlock* block : std::initializer_list<daq::BoardBlock*>{
           &f.AnalogOut1, &f.AnalogOut2, &f.AnalogOut3, &f.AnalogOut4, &f.AnalogOut5, &f.AnalogOut6, &f.AnalogOut7,
           &f.AnalogOut8, &f.AnalogOut9, &f.AnalogOut10, &f.DigitalBitOut1, &f.DigitalBitOut2, &f.DigitalBitOut3,
           &f.DigitalBitOut4, &f.DigitalBitOut5, &f.DigitalBitOut6, &f.DigitalBitOut7, &f.DigitalBitIn1})
    block->setBoardNum(5);
  b.received();

  // The LED drives reach their outputs through the sliders' wires.
  b.h->act([&] {
    f.CSlider2.setValue(0.5f);
    f.CSlider1.setValue(0.25f);
  });
  EXPECT_EQ(b.received(), (std::vector<std::string>{"AO0 r100 0.500000", "AO1 r100 0.250000"}));

  // The eight vital-sign outputs, in the order of their levels.
  for (daq::AnalogOut* out : {&f.AnalogOut3, &f.AnalogOut4, &f.AnalogOut5, &f.AnalogOut6, &f.AnalogOut7,
                              &f.AnalogOut8, &f.AnalogOut9, &f.AnalogOut10})
    out->setValue(1.0);
  EXPECT_EQ(b.received(), (std::vector<std::string>{"AO0 r100 1.000000", "AO7 r100 1.000000", "AO5 r100 1.000000",
                                                    "AO1 r100 1.000000", "AO3 r100 1.000000", "AO2 r100 1.000000",
                                                    "AO4 r100 1.000000", "AO6 r100 1.000000"}));

  // The control word's lines through Form27's switches, then the lines code drives itself.
  Form27& f27 = b.h->sys.Form27;
  b.h->act([&] {
    f27.CToggleSwitch1.setValue(true);
    f27.CToggleSwitch2.setValue(true);
    f27.CToggleSwitch3.setValue(true);
  });
  EXPECT_EQ(b.received(), (std::vector<std::string>{"D10.9=1", "D10.10=1", "D10.11=1"}));
  const struct {
    daq::DigitalBitOut& line;
    const char* expected;
  } lines[] = {{f.DigitalBitOut4, "D10.12=1"}, {f.DigitalBitOut5, "D10.8=1"}, {f.DigitalBitOut6, "D10.13=1"},
               {f.DigitalBitOut7, "D10.15=1"}};
  for (const auto& l : lines) {
    l.line.setBitValue(1);
    EXPECT_EQ(b.received(), std::vector<std::string>{l.expected}) << l.line.name();
  }

  // The converter's data line is bit 0.
  b.board->lines[0] = 1;
  f.DigitalBitIn1.request();
  EXPECT_TRUE(f.DigitalBitIn1.bitValue());
  b.board->lines[0] = 0;
  f.DigitalBitIn1.request();
  EXPECT_FALSE(f.DigitalBitIn1.bitValue());
}

// The filters run on blocks sampled at 300 per second. A sine through a filter, once the filter
// has filled: the largest output is the sine's amplitude times the filter's gain at its frequency.
float settledAmplitude(blocks::CFIRFilter& filter, double hertz) {
  constexpr double kRate = 300.0;
  constexpr int kSamples = 600;
  std::vector<float> x(kSamples);
  for (int n = 0; n < kSamples; ++n)
    x[size_t(n)] = hertz == 0 ? 1.0f : float(std::sin(2 * std::numbers::pi * hertz * n / kRate));
  filter.reset();
  filter.setInput(x);
  EXPECT_EQ(filter.output().size(), x.size());
  float peak = 0;
  for (size_t n = 200; n < filter.output().size(); ++n) peak = std::max(peak, std::abs(filter.output()[n]));
  return peak;
}

// AC: 0.004 to 0.122 cycles per sample (1.2 to 36.6 Hz) keeps a mouse's heart band and drops
// breathing and the level. DC: below 0.032 cycles per sample (9.6 Hz) keeps the level and drops
// what lies well above.
TEST(EngineWindow, SoftwareFiltersKeepTheHeartBandOnAcAndTheLevelOnDc) {
  Harness h(unstarted());
  Form1& f = h.sys.Form1;
  const struct {
    const char* what;
    double hertz;  // 0: a steady 1 V
    float low, high;  // the settled amplitude lies between
  } ac[] = {
      {"heart at 600 bpm", 10.0, 0.95f, 1.05f},
      {"heart at 900 bpm", 15.0, 0.95f, 1.05f},
      {"breathing at 60 per minute", 1.0, 0.0f, 0.1f},
      {"steady level", 0.0, 0.0f, 1e-3f},
  },
    dc[] = {
        {"steady level", 0.0, 0.999f, 1.001f},
        {"breathing at 60 per minute", 1.0, 0.95f, 1.05f},
        {"30 Hz", 30.0, 0.0f, 0.01f},
    };
  for (blocks::CFIRFilter* filter : {&f.CFIRFilter3, &f.CFIRFilter4})
    for (const auto& c : ac) {
      const float a = settledAmplitude(*filter, c.hertz);
      EXPECT_TRUE(a >= c.low && a <= c.high) << filter->name() << " " << c.what << ": " << a;
    }
  for (blocks::CFIRFilter* filter : {&f.CFIRFilter1, &f.CFIRFilter2})
    for (const auto& c : dc) {
      const float a = settledAmplitude(*filter, c.hertz);
      EXPECT_TRUE(a >= c.low && a <= c.high) << filter->name() << " " << c.what << ": " << a;
    }
}

// ---- Developer buttons ----

TEST(EngineWindow, DeveloperButtonsShowTheirWindows) {
  const struct {
    vb::CommandButton& (*button)(Form1&);
    vb::Form& (*window)(System&);
  } cases[] = {
      {[](Form1& f) -> vb::CommandButton& { return f.Command1; }, [](System& s) -> vb::Form& { return s.Form12; }},
      {[](Form1& f) -> vb::CommandButton& { return f.Command2; }, [](System& s) -> vb::Form& { return s.Form3; }},
      {[](Form1& f) -> vb::CommandButton& { return f.Command4; }, [](System& s) -> vb::Form& { return s.Form27; }},
      {[](Form1& f) -> vb::CommandButton& { return f.Command5; }, [](System& s) -> vb::Form& { return s.Form29; }},
  };
  for (const auto& c : cases) {
    Harness h;
    Form1& f = h.sys.Form1;
    vb::Form& target = c.window(h.sys);
    SCOPED_TRACE(c.button(f).caption());
    ASSERT_FALSE(target.visible());
    h.act([&] { f.Show(); });
    h.press(c.button(f));
    EXPECT_TRUE(target.visible());
    EXPECT_TRUE(f.visible());
  }
}

TEST(EngineWindow, TrendsSwapsTheEngineWindowForTheMonitoringWindow) {
  Harness h;
  Form1& f = h.sys.Form1;
  h.act([&] { f.Show(); });
  h.press(f.Command3);
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(h.sys.Form4.visible());
  EXPECT_FALSE(h.ended());
}

// ---- FileExist ----

TEST(EngineWindow, FileExistIsTrueExactlyWhenTheFileLengthCanBeRead) {
  HarnessOptions o = unstarted();
  o.prepareDrive = [](test::TempDrive& d) {
    std::ofstream(d.native("C:\\zar\\empty.txt")).flush();
    std::ofstream(d.native("C:\\zar\\ZRXpresets.txt")) << "#TRUE#\r\n";
  };
  Harness h(o);
  const struct {
    const char* path;
    bool exists;
  } cases[] = {
      {"C:\\zar\\empty.txt", true},           // an empty file exists
      {"c:\\ZAR\\zrxpresets.TXT", true},      // names match as on Windows, whatever the case
      {"C:\\zar\\missing.txt", false},
      {"C:\\no such folder\\x.txt", false},  // a path in a missing folder
      {"C:\\zar", false},                     // a folder has no file length
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(h.sys.Form1.FileExist(c.path), c.exists) << c.path;
  EXPECT_TRUE(h.dialogs.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(h.drive.native("C:\\no such folder")));
}

}  // namespace
}  // namespace vantrel
