#pragma once
// The sizing chart: which sensor size suits which weight of mouse (unshaven or shaven) and of
// rat, with the caution against using a sensor outside its range.
#include "platform/vb/Controls.h"
#include "state/Window.h"

namespace vantrel {

class Form22 : public Window {
 public:
  explicit Form22(System& system);

  static constexpr int16_t kChartColumns = 4;  // size, mouse unshaven, mouse shaven, rat
  static constexpr int16_t kChartRows = 9;     // the heading row and eight sizes

  vb::PictureBox Picture1{*this, "Picture1"};  // the chart
  vb::Label Label2{*this, "Label2"};            // "Sizing Chart"
  // Cells row by row: element row * kChartColumns + column; a blank cell: size not offered.
  vb::ControlArray<vb::Label> Label3{*this, "Label3", int16_t(kChartRows * kChartColumns)};

  vb::Label Label1{*this, "Label1"};              // "CAUTION:"
  vb::TextBox Text1{*this, "Text1"};              // the caution
  vb::CommandButton Command1{*this, "Command1"};  // "Back to Subject Selection"

  void Command1_Click();  // defined with the set-up sequence

  vb::Label& cell(int16_t row, int16_t column) const { return Label3(int16_t(row * kChartColumns + column)); }

 private:
  void design();
};

}  // namespace vantrel
