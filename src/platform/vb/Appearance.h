#pragma once
// Appearance properties shared by several control kinds; the models only keep them, the
// renderer reads them.
#include <cstdint>
#include <string>

namespace vb {

struct Font {
  std::string name = "MS Sans Serif";
  float size = 8.25f;  // points
  bool bold = false;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

// Values as the Alignment property numbers them.
enum class Alignment : int16_t { Left = 0, Right = 1, Center = 2 };

// Standard: the ordinary look; Graphical: drawn as a push button (check and option buttons
// that stay pressed while set).
enum class ButtonStyle : int16_t { Standard = 0, Graphical = 1 };

}  // namespace vb
