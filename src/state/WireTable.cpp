/*
 * Holds the connections between controls as data: each row gives a wire number, the source event
 * and the property or input it feeds, and System's constructor passes the whole table to the block
 * layer once the windows exist. A scan block shows the path: Form1.AnalogInScan1 feeds User5,
 * User5 feeds User1, and User1 feeds both User2 and the scope Form3.CScope2. Data thus moves
 * between windows without either one's code naming the other, so a change in a control's output
 * has to be followed through these rows as well as through the code.
 */
#include "state/WireTable.h"

#include <array>

namespace vantrel {
namespace {

using blocks::WireSpec;

// Endpoints are text, so renaming a control still compiles and its rows must be changed by hand. A
// source reads window, control and event, with the delivered property after a colon where there is
// one. One source may feed several targets, as the scan's status code does, and one target may
// have several sources, as Form4.TextBox1.Text does. Two groups form loops: CSlider3 feeds CBAdd3,
// which sets CSlider3 again, and Form11.Timer2 feeds User2, which sets that timer's TimerEnabled.
// Rows are grouped by purpose, not by number. The count must equal the rows, since a shortfall
// would compile and leave blank wires at the end.
constexpr std::array<WireSpec, 82> kWires{{
    // Sample path, once per scan block.
    {2, "Form1.AnalogInScan1.DataReady:Value", "Form1.User5.InputX"},
    {115, "Form1.User5.StatusReady:Value", "Form1.User1.InputX"},
    {27, "Form1.User1.StatusReady:Value", "Form1.User2.InputX"},
    {89, "Form1.User4.StatusReady:Value", "Form1.User3.InputX"},
    {31, "Form1.User1.StatusReady:Value", "Form3.CScope2.Data"},
    {90, "Form1.User3.StatusReady:Value", "Form3.CScope3.Data"},
    {91, "Form1.User4.StatusReady:Value", "Form3.CScope4.Data"},

    // Scan status.
    {62, "Form1.AnalogInScan1.StatusReady:StatusCode", "Form4.User2.InputX"},
    {57, "Form1.AnalogInScan1.StatusReady:StatusCode", "Form1.CBErrorMap1.ErrorCode"},
    {59, "Form1.AnalogInScan1.StatusReady:StatusCode", "Form1.CBErrorMap2.ErrorCode"},
    {58, "Form1.CBErrorMap1.StatusReady:ErrorMessage", "Form4.TextBox1.Text"},
    {63, "Form1.CBErrorMap2.StatusReady:ErrorMessage", "Form4.TextBox1.Text"},
    {46, "Form1.AnalogInScan1.RateReady:ActualRate", "Form1.NumericText3.InputText"},

    // Buttons to the scan: Start/Reset and Start Auto Cycle start it, Pause breaks it.
    {0, "Form4.CommandButton1.DataReady", "Form1.AnalogInScan1.ControlIn"},
    {1, "Form4.CommandButton2.DataReady", "Form1.AnalogInScan1.Break"},
    {54, "Form9.CommandButton1.DataReady", "Form1.AnalogInScan1.ControlIn"},
    {53, "Form9.CommandButton2.DataReady", "Form1.AnalogInScan1.Break"},
    {56, "Form28.CommandButton1.DataReady", "Form1.AnalogInScan1.ControlIn"},

    // LED drives: slider levels and the output range.
    {30, "Form1.CSlider2.DataReady:ValueOut", "Form1.AnalogOut1.Value"},
    {43, "Form1.CSlider1.DataReady:ValueOut", "Form1.AnalogOut2.Value"},
    {44, "Form1.Constant1.StatusReady:Value", "Form1.AnalogOut1.Range"},
    {45, "Form1.Constant1.StatusReady:Value", "Form1.AnalogOut2.Range"},

    // Digital lines: control word, temperature converter, multiplexer address.
    {13, "Form27.CToggleSwitch1.DataReady:Value", "Form1.DigitalBitOut1.BitValue"},
    {14, "Form27.CToggleSwitch2.DataReady:Value", "Form1.DigitalBitOut2.BitValue"},
    {15, "Form27.CToggleSwitch3.DataReady:Value", "Form1.DigitalBitOut3.BitValue"},
    {40, "Form26.CToggleSwitch1.DataReady:Value", "Form1.DigitalBitOut4.BitValue"},
    {17, "Form26.CToggleSwitch2.DataReady:Value", "Form1.DigitalBitOut6.BitValue"},
    {16, "Form1.DigitalBitIn1.DataReady:Value", "Form26.CToggleSwitch3.Value"},
    {51, "Form28.CToggleSwitch1.DataReady:Value", "Form28.DigitalBitOut1.BitValue"},
    {50, "Form28.CToggleSwitch2.DataReady:Value", "Form28.DigitalBitOut2.BitValue"},
    {49, "Form28.CToggleSwitch3.DataReady:Value", "Form28.DigitalBitOut3.BitValue"},
    {42, "Form28.CToggleSwitch4.DataReady:Value", "Form28.DigitalBitOut4.BitValue"},
    {41, "Form28.CToggleSwitch5.DataReady:Value", "Form28.DigitalBitOut5.BitValue"},

    // Diagnostics timers.
    {122, "Form11.Timer1.StatusReady:LoopIndex", "Form11.User1.InputX"},
    {124, "Form11.Timer2.StatusReady:LoopIndex", "Form11.User2.InputX"},
    {125, "Form11.User2.StatusReady:Value", "Form11.Timer2.TimerEnabled"},

    // Scope cursors to the cursor readout.
    {36, "Form4.CScope1.AllCursorsReady:Cursors", "Form4.User1.InputX"},
    {37, "Form4.CScope2.AllCursorsReady:Cursors", "Form4.User1.InputX"},
    {38, "Form4.CScope3.AllCursorsReady:Cursors", "Form4.User1.InputX"},
    {39, "Form4.CScope4.AllCursorsReady:Cursors", "Form4.User1.InputX"},
    {123, "Form3.CScope3.AllCursorsReady:Cursors", "Form4.User1.InputX"},

    // File readers, save dialog, the outside program.
    {60, "Form1.CBReadFile3.StatusReady:Value", "Form5.TextBox3.Text"},
    {61, "Form5.TextBox3.ControlOut", "Form1.CBReadFile3.ControlIn"},
    {65, "Form1.CBReadFile4.StatusReady:Value", "Form1.TextBox2.Text"},
    {64, "Form1.TextBox2.ControlOut", "Form1.CBReadFile4.ControlIn"},
    {28, "Form8.CbFileSaveDlg1.OKChosen:TrueProperty", "Form8.TextBox1.Text"},
    {110, "Form5.CommandButton1.DataReady", "Form5.CBExecute1.ControlIn"},

    // Engine-window developer panel: file-marker counter and chart scaling.
    {11, "Form1.CommandButton3.DataReady", "Form1.Count1.ControlIn"},
    {12, "Form1.CommandButton4.DataReady", "Form1.Count1.Reset"},
    {3, "Form1.Count1.StatusReady:Value", "Form1.NumericText1.InputText"},
    {48, "Form1.CommandButton4.DataReady", "Form1.TextBox1.ControlIn"},
    {47, "Form1.TextBox1.DataReady:Text", "Form1.CBWriteFile1.FileName"},
    {24, "Form1.CKnob1.DataReady:ValueOut", "Form1.CBMultiply1.InputX"},
    {4, "Form1.CBMultiply1.StatusReady:Value", "Form1.CBAdd1.InputX"},
    {26, "Form1.CKnob2.DataReady:ValueOut", "Form1.CBAdd1.InputY"},
    {25, "Form1.CKnob1.DataReady:ValueOut", "Form1.CBAdd2.InputX"},
    {29, "Form1.CKnob2.DataReady:ValueOut", "Form1.CBAdd2.InputY"},
    {5, "Form1.CBAdd1.StatusReady:Value", "Form1.CStripChart1.YMin"},
    {6, "Form1.CBAdd1.StatusReady:Value", "Form1.CStripChart2.YMin"},
    {7, "Form1.CBAdd1.StatusReady:Value", "Form1.CStripChart3.YMin"},
    {33, "Form1.CBAdd1.StatusReady:Value", "Form3.CStripChart1.YMin"},
    {8, "Form1.CBAdd2.StatusReady:Value", "Form1.CStripChart1.YMax"},
    {9, "Form1.CBAdd2.StatusReady:Value", "Form1.CStripChart2.YMax"},
    {10, "Form1.CBAdd2.StatusReady:Value", "Form1.CStripChart3.YMax"},
    {34, "Form1.CBAdd2.StatusReady:Value", "Form3.CStripChart1.YMax"},
    {19, "Form1.CSlider3.DataReady:ValueOut", "Form1.CBDivide2.InputY"},
    {20, "Form1.CBDivide2.StatusReady:Value", "Form1.CStripChart1.XSpacing"},
    {21, "Form1.CBDivide2.StatusReady:Value", "Form1.CStripChart2.XSpacing"},
    {22, "Form1.CBDivide2.StatusReady:Value", "Form1.CStripChart3.XSpacing"},
    {35, "Form1.CBDivide2.StatusReady:Value", "Form3.CStripChart1.XSpacing"},
    {23, "Form1.CSlider3.DataReady:ValueOut", "Form1.CBAdd3.InputY"},
    {18, "Form1.CBAdd3.StatusReady:Value", "Form1.CSlider3.ValueIn"},

    // Idle: they never deliver, or deliver to nothing that acts.
    {93, "Form1.AnalogInScan1.DataReady:Value", "Form1.User4.InputX"},
    {32, "Form1.User2.StatusReady:Value", "Form3.CScope1.Data"},
    {85, "Form8.Inhibit1.ControlOut", "Form11.CbFileSaveDlg1.ControlIn"},
    {116, "Form8.Inhibit1.ControlOut", "Form8.CbFileSaveDlg1.ControlIn"},
    {126, "Form1.CBReadFile1.StatusReady:Value", "Form5.TextBox1.Text"},
    {127, "Form5.TextBox1.ControlOut", "Form1.CBReadFile1.ControlIn"},
    {131, "Form24.CScope4.AllCursorsReady:Cursors", "Form24.User2.InputX"},
    {132, "Form24.CScope3.AllCursorsReady:Cursors", "Form24.User2.InputX"},
    {133, "Form24.CScope2.AllCursorsReady:Cursors", "Form24.User2.InputX"},
    {134, "Form24.CScope1.AllCursorsReady:Cursors", "Form24.User2.InputX"},
}};

}  // namespace

// The span is a read-only view of a constant with static storage, so it stays valid for the whole
// run and each call yields the same 82 rows, the idle group included. A caller that wants only the
// wires that act has to filter them itself, as nothing in a row marks it as idle; just the
// grouping in the table does.
std::span<const blocks::WireSpec> wireTable() { return kWires; }

}  // namespace vantrel
