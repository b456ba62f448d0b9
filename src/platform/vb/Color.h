#pragma once
// Colours as Windows colour values &HBBGGRR; values &H800000nn are system colours.
#include <cstdint>

namespace vb {

using Color = uint32_t;

namespace colors {
constexpr Color White = 0xFFFFFF;
constexpr Color Black = 0x000000;
constexpr Color Red = 0x0000FF;
constexpr Color Green = 0x00FF00;
constexpr Color Blue = 0xFF0000;
constexpr Color Yellow = 0x00FFFF;
constexpr Color LightYellow = 0x80FFFF;
constexpr Color LightGrey = 0xE0E0E0;
constexpr Color DarkOlive = 0x004040;
constexpr Color DarkRed = 0x000080;
constexpr Color DarkBlue = 0x800000;
constexpr Color Silver = 0xC0C0C0;
constexpr Color Grey = 0x808080;
// System colours.
constexpr Color ScrollBars = 0x80000000;
constexpr Color Desktop = 0x80000001;
constexpr Color WindowBackground = 0x80000005;
constexpr Color WindowText = 0x80000008;
constexpr Color ButtonFace = 0x8000000F;
constexpr Color GrayText = 0x80000011;
constexpr Color ButtonText = 0x80000012;
}  // namespace colors

inline bool isSystemColor(Color c) { return (c & 0xFF000000u) == 0x80000000u; }
// The &HBBGGRR value a system colour stands for (the classic Windows scheme); other colours pass.
Color resolve(Color c);
inline uint8_t redOf(Color c) { return uint8_t(resolve(c) & 0xFF); }
inline uint8_t greenOf(Color c) { return uint8_t((resolve(c) >> 8) & 0xFF); }
inline uint8_t blueOf(Color c) { return uint8_t((resolve(c) >> 16) & 0xFF); }
constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color(r) | (Color(g) << 8) | (Color(b) << 16); }

}  // namespace vb
