// Values shared by every part of the forms run time: colours, units, shift and button bits, key
// codes, fonts.
#pragma once

#include <cstdint>
#include <string>

namespace forms {

// A colour as 0x00BBGGRR, the value that the RGB macro of win32/types.h makes: RGB(85, 85, 85).
using Color = std::uint32_t;

// Forms are laid out in pixels. Twips, 15 to a pixel at 96 dpi, convert to the nearest pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int Twips(int twips) {
  return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// The Shift argument of key and mouse events: a sum of these bits.
constexpr std::int16_t kShiftMask = 1;
constexpr std::int16_t kCtrlMask = 2;
constexpr std::int16_t kAltMask = 4;

// The Button argument of mouse events.
constexpr std::int16_t kLeftButton = 1;
constexpr std::int16_t kRightButton = 2;
constexpr std::int16_t kMiddleButton = 4;

// Key codes of KeyDown: the platform's virtual-key numbers. Letters are their upper-case
// character codes (65 to 90) and the digits of the main block their character codes (48 to 57).
namespace keys {
constexpr std::int16_t kBack = 8;
constexpr std::int16_t kTab = 9;
constexpr std::int16_t kReturn = 13;
constexpr std::int16_t kShift = 16;
constexpr std::int16_t kControl = 17;
constexpr std::int16_t kMenu = 18;  // Alt
constexpr std::int16_t kEscape = 27;
constexpr std::int16_t kSpace = 32;
constexpr std::int16_t kPageUp = 33;
constexpr std::int16_t kPageDown = 34;
constexpr std::int16_t kEnd = 35;
constexpr std::int16_t kHome = 36;
constexpr std::int16_t kLeft = 37;
constexpr std::int16_t kUp = 38;
constexpr std::int16_t kRight = 39;
constexpr std::int16_t kDown = 40;
constexpr std::int16_t kInsert = 45;
constexpr std::int16_t kDelete = 46;
constexpr std::int16_t kNumpad0 = 96;  // to 105 for 9
constexpr std::int16_t kF1 = 112;      // to 135 for F24
}  // namespace keys

// A font as a form designer states it. Known Japanese system font names ("ＭＳ Ｐゴシック",
// "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ 明朝") are drawn with the installed IPA fonts; any other
// name is passed to the font system as it stands. Sizes are points at 96 dpi, so 15.75 pt is
// 21 pixels high whatever the screen's density.
struct Font {
  std::string Name = "ＭＳ Ｐゴシック";
  double Size = 9.0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int Charset = 128;  // kept for the caller; the fonts are Unicode throughout
};

// Whole pixels of a font of the given point size: 15.75 pt gives 21, 12 pt 16, 9 pt 12.
int PointsToPixels(double points);

enum class Alignment { kLeft, kRight, kCenter };

}  // namespace forms
