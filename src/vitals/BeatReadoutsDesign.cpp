// The developer readouts of the beat ratios: kept on the engine window for a developer's
// inspection, parked beyond its right edge like the other hidden fields.
#include "shell/Form1.h"

namespace vantrel {

void Form1::designBeatReadouts() {
  constexpr int32_t kParkedLeft = 30000, kRowHeight = 315, kWidth = 1215;
  int32_t top = 0;
  for (vb::Control* c : std::initializer_list<vb::Control*>{&Text16, &Text17, &Text18, &Text19, &Text20, &Text21,
                                                            &Text22, &Text23, &Text24, &Text25, &Text26, &Label12,
                                                            &NumericText9, &NumericText10, &CBarMeter1, &CBarMeter2}) {
    c->setGeometry(kParkedLeft, top, kWidth, kRowHeight - 30);
    top += kRowHeight;
  }
}

}  // namespace vantrel
