/*
 * Builds both colour tables once, on first use, and keeps them in function-local statics, so every
 * caller gets the same array. The shared table is filled in order: the ten low statics, then the
 * six-level cube with red changing fastest, less its eight corners and four listed colours, then
 * grey, red, green and blue ramps, then the ten high statics. Opaque alpha is set on every entry
 * only at the end.
 */
#include "palette.h"

#include <algorithm>

namespace imageset {
namespace {

constexpr std::array<QRgb, 10> kLowStatics = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                              0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
constexpr std::array<QRgb, 10> kHighStatics = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                               0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// Cube colours left out: the eight corners (already static) and four near-primaries, so that the
// table holds exactly 256 entries.
constexpr std::array<QRgb, 4> kLeftOut = {0x0033FF, 0x00FF33, 0x3300FF, 0x33FF00};

bool isCorner(int r, int g, int b) {
  auto extreme = [](int v) { return v == 0 || v == 0xFF; };
  return extreme(r) && extreme(g) && extreme(b);
}

// Count check: 10 + (216 − 8 − 4) + 32 + 10 = 256, so n ends exactly at the array's end. Any
// change to the left-out list, the ramp levels or the statics must keep that sum.
std::array<QRgb, 256> buildShared() {
  std::array<QRgb, 256> table{};
  int n = 0;
  for (QRgb c : kLowStatics) table[n++] = c;
  for (int b = 0; b <= 0xFF; b += 0x33)
    for (int g = 0; g <= 0xFF; g += 0x33)
      for (int r = 0; r <= 0xFF; r += 0x33) {
        // Alpha is masked off so the colour compares equal to the alpha-less kLeftOut entries.
        const QRgb c = qRgb(r, g, b) & 0xFFFFFFu;
        if (isCorner(r, g, b) || std::find(kLeftOut.begin(), kLeftOut.end(), c) != kLeftOut.end()) continue;
        table[n++] = c;
      }
  constexpr std::array<int, 8> kRampLevels = {0x11, 0x22, 0x44, 0x55, 0xAA, 0xBB, 0xDD, 0xEE};
  for (int v : kRampLevels) table[n++] = qRgb(v, v, v) & 0xFFFFFFu;
  for (int v : kRampLevels) table[n++] = qRgb(v, 0, 0) & 0xFFFFFFu;
  for (int v : kRampLevels) table[n++] = qRgb(0, v, 0) & 0xFFFFFFu;
  for (int v : kRampLevels) table[n++] = qRgb(0, 0, v) & 0xFFFFFFu;
  for (QRgb c : kHighStatics) table[n++] = c;
  for (QRgb& c : table) c |= 0xFF000000u;
  return table;
}

}  // namespace

const std::array<QRgb, 256>& sharedPalette() {
  static const std::array<QRgb, 256> table = buildShared();
  return table;
}

const std::array<QRgb, 16>& iconPalette() {
  static const std::array<QRgb, 16> table = [] {
    std::array<QRgb, 16> t = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                              0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (QRgb& c : t) c |= 0xFF000000u;
    return t;
  }();
  return table;
}

}  // namespace imageset
