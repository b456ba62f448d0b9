#include "monitor/TrendRecording.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "monitor/Form26.h"
#include "monitor/Form4.h"
#include "monitor/Form8.h"
#include "monitor/Form9.h"
#include "platform/vbrt/DateTime.h"
#include "platform/vbrt/NumberFormat.h"
#include "platform/vbrt/NumberParse.h"
#include "platform/vbrt/Round.h"
#include "shell/Form1.h"
#include "state/System.h"

namespace vantrel {
namespace {

struct Rate {
  int32_t hz, blockSize, decimation;
  const char* textPrefix;
  const char* windaqPrefix;
};
// Rate times decimation is 15 in each row (1 x 15, 5 x 3, 15 x 1), so a changed rate needs its
// decimation changed with it. A full block spans 1 s, 0.8 s and 1.33 s in turn.
constexpr Rate kRates[] = {
    {1, 1, 15, "1Trend ", "1windaq "}, {5, 4, 3, "5Trend ", "5windaq "}, {15, 20, 1, "15Trend ", "15windaq "}};

struct WindaqChannel {
  const char* name;
  double fullScale;
};
// The order must match the cases of channelValue, which pairs a value with its name and scale by
// index alone. A new channel also needs kWindaqChannelCount raised.
constexpr WindaqChannel kWindaqChannels[] = {{"Sub#", 20}, {"Fmkr", 50},  {"Err", 9},      {" %O2", 100},
                                             {"HR", 900},  {"BrR", 600},  {"PDst", 1600},  {"BDst", 1600},
                                             {"Act", 2},   {"Temp", 150}};
constexpr int kWindaqChannelCount = 10;

constexpr const char* kIdle = "Start Recording Data";
constexpr const char* kTextRecording = "TEXT FILE RECORDING IN PROGRESS Press to stop";
constexpr const char* kWindaqRecording = "WINDAQ RECORDING IN PROGRESS Press to stop";

// Sets the rate of the option chosen in the file-type window and makes the block anew.
const Rate& prepareBlock(System& sys) {
  const Form8& f = sys.Form8;
  // Option3 wins over Option2, and with neither chosen the rate falls back to 1 Hz.
  const Rate& r = f.Option3.value() ? kRates[2] : f.Option2.value() ? kRates[1] : kRates[0];
  Globals& g = sys.Globals;
  g.TrendRateHz = r.hz;
  g.TrendBlockSize = r.blockSize;
  g.TrendDecimation = r.decimation;
  g.TrendBlock.create(r.blockSize);
  return r;
}

// The dialog's confirmation as the wiring leaves it in the hidden box: a true value.
bool confirmed(System& sys) {
  const std::string& t = sys.Form8.TextBox1.text();
  std::string lower(t);
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "true" || (vbrt::isNumeric(t) && vbrt::val(t) != 0);
}

// Offers a name in the save dialog; true when the operator confirmed one, which is then the
// trend file's path. The box is cleared first, so only this dialog's own answer counts.
bool askForFile(System& sys, const std::string& offered, const char* extension) {
  Form8& f = sys.Form8;
  f.TextBox1.setText("False");
  f.CbFileSaveDlg1.setFileName(offered);
  f.CbFileSaveDlg1.setExtension(extension);
  f.CbFileSaveDlg1.show();
  sys.Globals.TrendFilePath = f.CbFileSaveDlg1.fileName();
  const bool ok = confirmed(sys);
  f.TextBox1.setText("False");
  return ok;
}

void showCaption(System& sys) {
  const Globals& g = sys.Globals;
  // The text recording takes precedence when both are active, so the WinDaq caption appears once
  // the text file has ended.
  sys.Form4.Command10.setCaption(g.TextRecordingActive ? kTextRecording : g.WinDaqRecordingActive ? kWindaqRecording : kIdle);
}

void resetMarks(System& sys) {
  sys.Globals.FileMarkerCount = 0;
  sys.Form4.Text11.setText("0");
  sys.Form9.Text11.setText("0");
}

std::string stamp() { return vbrt::formatStamp(vbrt::localNow()); }

// After a failure the operator learns which file and why, and the captions show what still runs.
void reportFailure(System& sys, const std::string& path, const std::string& reason) {
  sys.runtime().messageBox("QVT", "The trend file " + path + " could not be written: " + reason);
  showCaption(sys);
  sys.Form4.setEnabled(true);
}

void endText(System& sys) {
  sys.Globals.TextRecordingActive = false;
  sys.Form8.Recorder.text.reset();
}

// The record's elapsed seconds, from the count of records before it: exact at any length of
// recording, rounded to 2 decimals and written in the shortest form.
double elapsedSeconds(int64_t recordsBefore, int32_t rateHz) {
  return vbrt::roundHalfEven(double(recordsBefore) / rateHz, 2);
}

// The block's records go out in one write, so the file ends on a whole block whatever happens.
void writeTextRecords(System& sys, int32_t count) {
  Globals& g = sys.Globals;
  TrendRecorder& rec = sys.Form8.Recorder;
  if (!rec.text) return;
  const TrendBlock& b = g.TrendBlock;
  const auto rounded = [](float v, int decimals) { return float(vbrt::roundHalfEven(v, decimals)); };
  std::vector<std::string> lines;
  for (int32_t r = 0; r < count && r < int32_t(b.TrendBlockSpO2.size()); ++r)
    lines.push_back(vbrt::WriteRecord()
                        .number(elapsedSeconds(g.TrendRecordCount + r, g.TrendRateHz))
                        .text(b.TrendBlockID[r])
                        .number(b.TrendBlockSubject[r])
                        .number(b.TrendBlockMarker[r])
                        .number(b.TrendBlockError[r])
                        .number(rounded(b.TrendBlockSpO2[r], 1))
                        .number(rounded(b.TrendBlockHR[r], 0))
                        .number(rounded(b.TrendBlockBR[r], 0))
                        .number(rounded(b.TrendBlockPD[r], 1))
                        .number(rounded(b.TrendBlockBD[r], 1))
                        .number(b.TrendBlockActivity[r])
                        .number(rounded(b.TrendBlockTemp[r], 1))
                        .text(vbrt::formatGeneralDate(vbrt::localNow()))
                        .line());
  if (lines.empty()) return;
  try {
    rec.text->writeLines(lines);
    g.TrendRecordCount += int64_t(lines.size());
  } catch (const vbrt::FileError& e) {
    endText(sys);
    reportFailure(sys, rec.textPath, e.what());
  }
}

float channelValue(const TrendBlock& b, int channel, int32_t r) {
  switch (channel) {
    case 0: return b.TrendBlockSubject[r];
    case 1: return b.TrendBlockMarker[r];
    case 2: return b.TrendBlockError[r];
    case 3: return b.TrendBlockSpO2[r];
    case 4: return b.TrendBlockHR[r];
    case 5: return b.TrendBlockBR[r];
    case 6: return b.TrendBlockPD[r];
    case 7: return b.TrendBlockBD[r];
    case 8: return b.TrendBlockActivity[r];
    default: return b.TrendBlockTemp[r];
  }
}

// Interleaves the channels record by record, ten codes for each, so a block of 4 records goes out
// as 40 codes. Half the full scale is the centre: a heart rate of 90 on 0 to 900 gives 32767 x (90
// - 450) / 450, rounded to -26214.
void writeWindaqRecords(System& sys, int32_t count) {
  const TrendBlock& b = sys.Globals.TrendBlock;
  count = std::min<int32_t>(count, int32_t(b.TrendBlockSpO2.size()));
  if (count <= 0) return;
  std::vector<int16_t> codes;
  codes.reserve(size_t(count) * kWindaqChannelCount);
  for (int32_t r = 0; r < count; ++r)
    for (int k = 0; k < kWindaqChannelCount; ++k)
      codes.push_back(windaqCode(channelValue(b, k, r), kWindaqChannels[k].fullScale / 2));
  sys.Form4.WriteDataqFile1.writeBlock(int32_t(codes.size()), codes.data());
}

// Ends the WinDaq recording without writing more (a cancelled restart, a failed file).
void endWindaq(System& sys) {
  sys.Globals.WinDaqRecordingActive = false;
  sys.Form4.WriteDataqFile1.stop();
  showCaption(sys);
  sys.Form4.setEnabled(true);
}

// Writes what the block holds and closes both files; the end of the program does this too.
void finishRecordings(System& sys) {
  Globals& g = sys.Globals;
  TrendRecorder& rec = sys.Form8.Recorder;
  if (g.TextRecordingActive) {
    writeTextRecords(sys, g.TrendBlockCount);
    // The write just above may have failed and dropped the writer, so it is tested again before
    // finishing.
    if (rec.text) {
      try {
        rec.text->finish();
      } catch (const vbrt::FileError& e) {
        // The runtime can reach this through close() at the end of the program, when no message
        // box is put up any more.
        if (!sys.runtime().ended()) sys.runtime().messageBox("QVT", e.what());
      }
    }
    endText(sys);
  }
  if (g.WinDaqRecordingActive) {
    writeWindaqRecords(sys, g.TrendBlockCount);
    g.WinDaqRecordingActive = false;
    sys.Form4.WriteDataqFile1.stop();
  }
  // With the count at 0 and both flags down, a second call writes nothing again.
  g.TrendBlockCount = 0;
  sys.runtime().unregisterOpenFile(&rec);
}

}  // namespace

int16_t windaqCode(double value, double centre) {
  // `centre` must not be 0. The clamp comes before the cast, because converting an out-of-range
  // double to int16_t is undefined: -1 with centre 4.5 gives about -40049 and is held at -32768.
  const double code = vbrt::roundHalfEven(32767.0 * (value - centre) / centre);
  return static_cast<int16_t>(std::clamp(code, -32768.0, 32767.0));
}

// The runtime must not keep a pointer to a recorder that no longer exists.
TrendRecorder::~TrendRecorder() { sys_.runtime().unregisterOpenFile(this); }

void TrendRecorder::keepNewest() {
  // Removing the entry first turns the registration into a move to the newest place instead of a
  // second entry.
  sys_.runtime().unregisterOpenFile(this);
  sys_.runtime().registerOpenFile(this);
}

void TrendRecorder::close() { finishRecordings(sys_); }

void StartTextTrendFile(System& sys) {
  Globals& g = sys.Globals;
  const Rate& r = prepareBlock(sys);
  if (!askForFile(sys, std::string("C:\\zar\\Kavid Text Files\\") + r.textPrefix + stamp() + ".txt", "txt")) return;

  sys.Form4.Command10.setCaption(kTextRecording);
  resetMarks(sys);
  g.TrendBlockCount = 0;
  g.TrendRecordCount = 0;
  TrendRecorder& rec = sys.Form8.Recorder;
  rec.textPath = g.TrendFilePath;
  try {
    rec.text = std::make_unique<vbrt::TextFileWriter>(sys.runtime(), sys.runtime().paths().toNative(rec.textPath),
                                                     vbrt::TextFileWriter::Mode::Output,
                                                     vbrt::TextFileWriter::Sync::EveryWrite);
    const std::string rate = std::to_string(g.TrendRateHz) + "Hz";
    const auto header = [](std::initializer_list<std::string_view> texts) {
      vbrt::WriteRecord line;
      for (std::string_view t : texts) line.text(t);
      return line.line();
    };
    rec.text->writeLines(
        {header({"Elapsed", "Custom ID", "Subject", "File", "Error", "Arterial O2", "Heart", "Breath", "Pulse",
                 "Breath", "Activity", "Core", "Computer", rate}),
         header({"Time", "", "Number", "Marker", "Code", "Saturation", "Rate", "Rate", "Distention", "Distention",
                 " ", "Temperature", "Clock"}),
         header({"(sec)", "", "(#) ", "(#)", " ", "(%)", "(bpm)", "(brpm)", "(um)", "(um)", " ", "(C/F)"})});
  } catch (const vbrt::FileError& e) {
    rec.text.reset();
    reportFailure(sys, rec.textPath, e.what());
    return;
  }
  g.TextRecordingActive = true;
  rec.keepNewest();
}

void StartWindaqTrendFile(System& sys) {
  Globals& g = sys.Globals;
  // Read before the dialog and cleared after it, so the restart applies to this one attempt. It
  // offers the earlier path again instead of a newly stamped name.
  const bool restart = g.WindaqRestart;
  const Rate& r = prepareBlock(sys);
  const std::string offered = restart ? g.TrendFilePath : std::string("C:\\Windaq\\") + r.windaqPrefix + stamp() + ".wdq";
  const bool ok = askForFile(sys, offered, "wdq");
  outside::WriteDataqFile& writer = sys.Form4.WriteDataqFile1;
  writer.setFileName(g.TrendFilePath);
  g.WindaqRestart = false;
  if (!ok) {
    // A cancelled restart must undo the recording caption set by the first attempt; a cancelled
    // first attempt has changed none.
    if (restart) endWindaq(sys);
    return;
  }
  if (restart) {
    // The file that was in the way goes only now that the operator has confirmed the name.
    std::error_code ec;
    // A name that does not exist yet is no error here, so the operator may also confirm a
    // different one.
    std::filesystem::remove(sys.runtime().paths().toNative(g.TrendFilePath), ec);
    if (ec) {
      endWindaq(sys);
      reportFailure(sys, g.TrendFilePath, ec.message());
      return;
    }
  }
  writer.setSampleRate(g.TrendRateHz);
  for (int k = 0; k < kWindaqChannelCount; ++k) {
    writer.setChannelName(k, kWindaqChannels[k].name);
    // The scale from 0 to the full value has to agree with the centre of half that value used in
    // writeWindaqRecords.
    writer.setChannelScale(k, 0, kWindaqChannels[k].fullScale);
  }
  sys.Form4.Command10.setCaption(kWindaqRecording);
  resetMarks(sys);
  g.TrendBlockCount = 0;
  writer.start();  // an existing file raises code 80, which restarts from the dialog
  // start() reports trouble through the error event, so the writer's own state decides whether the
  // recording counts as active.
  if (writer.recording()) {
    g.WinDaqRecordingActive = true;
    sys.Form8.Recorder.keepNewest();
  }
}

// Sends the whole block, whereas finishRecordings passes TrendBlockCount for a partly filled one.
void WriteTextTrendBlock(System& sys) { writeTextRecords(sys, sys.Globals.TrendBlockSize); }

void WriteWindaqTrendBlock(System& sys) { writeWindaqRecords(sys, sys.Globals.TrendBlockSize); }

void StopTrendRecording(System& sys) {
  finishRecordings(sys);
  showCaption(sys);
}

void MarkTrendFile(System& sys) {
  Globals& g = sys.Globals;
  if (g.TemperatureWindowOpen) sys.Form26.Show();
  if (!g.TextRecordingActive && !g.WinDaqRecordingActive) {
    sys.runtime().messageBox("QVT", "Must be Recording to save File Markers");
    return;
  }
  // Form4::LoadData puts this back to 0 after a redraw, so the mark lasts until the charts have
  // next been drawn.
  sys.Form1.filespike = 1000;
  g.FileMarkerCount += 1;
  for (vb::TextBox* t : {&sys.Form4.Text11, &sys.Form9.Text11})
    t->setText(vbrt::formatSingle(float(vbrt::val(t->text()) + 1)));
}

void WindaqWriterError(System& sys, int32_t code) {
  outside::WriteDataqFile& writer = sys.Form4.WriteDataqFile1;
  if (code == outside::WriteDataqFile::kFileExists) {
    sys.Globals.WindaqRestart = true;
    writer.stop();
    StartWindaqTrendFile(sys);
    return;
  }
  if (code == outside::WriteDataqFile::kCannotCreate || code == outside::WriteDataqFile::kWriteFailed) {
    const std::string reason = writer.lastError();
    endWindaq(sys);
    reportFailure(sys, writer.fileName(), reason);
  }
}

}  // namespace vantrel
