/*
 * Shows a training notice as seven read-only text boxes above a Continue button. The constructor
 * lists texts and positions in a local table and gives all boxes their common look in one loop.
 * The button only hides the window.
 */
#include "shell/Form14.h"

#include <string>

namespace vantrel {

Form14::Form14(System& system) : Window(system, "Form14", "QVT", true) {
  setSize(7320, 7065);

  // The box is a reference, so the loop changes the window's own members. The text is a
  // std::string because two entries are joined at run time.
  struct Block {
    vb::TextBox& box;
    std::string text;
    int32_t left, top, width, height;
    bool bold;
  };
  // Each top must clear the previous top plus height: Text1 ends at 240 + 720 = 960 and Text2
  // starts at 1080. Both indents end at 6900 (300 + 6600, 540 + 6360).
  const Block blocks[] = {
      {Text1, "FREE training! We offer interactive, web-based training, tailored to your needs:", 300, 240, 6600, 720,
       true},
      {Text2, "- Learn proper sensor placement on a variety of body locations and animal species", 540, 1080, 6360, 720,
       false},
      {Text3, "- Learn the latest animal handling and preparation techniques", 540, 1860, 6360, 600, false},
      {Text4, "- Get the most from your Vantrel system, directly from the people who designed it", 540, 2520, 6360, 720,
       false},
      {Text5,
       "Anyone who uses a Vantrel system may have this training, also if you have been trained before or are "
       "using a borrowed device.",
       300, 3330, 6600, 960, false},
      {Text6, "To book a training appointment, please call " + std::string(TrainingContacts::Booking) + ".", 300, 4380,
       6600, 600, false},
      {Text7,
       "Customers outside the United States, Canada and Puerto Rico, please call " +
           std::string(TrainingContacts::International) + ".",
       300, 5040, 6600, 720, false},
  };
  for (const Block& b : blocks) {
    b.box.setText(b.text);
    b.box.setGeometry(b.left, b.top, b.width, b.height);
    b.box.setMultiLine(true);
    b.box.setLocked(true);
    b.box.setBordered(false);
    b.box.setBackColor(vb::colors::ButtonFace);
    b.box.setForeColor(vb::colors::ButtonText);
    b.box.setFont({"Arial", 10, b.bold, false});
  }

  Command1.setCaption("Continue");
  // Centred under the text column: 2850 + 750 = 3600, midway between 300 and 6900.
  Command1.setGeometry(2850, 5940, 1500, 450);
  Command1.onClick = [this] { Command1_Click(); };
}

void Form14::Command1_Click() { Hide(); }

}  // namespace vantrel
