// The colour tables of the image set: the shared 256-colour table that every bitmap of the drawing
// library carries (and from which the library builds its palette), and the 16-colour table of the
// program icon.
#pragma once

#include <QRgb>

#include <array>

namespace imageset {

// Indices with a fixed meaning in the shared table.
inline constexpr int kBlack = 0;
inline constexpr int kWhite = 255;

// Twenty static colours at the two ends (black at 0, white at 255), then the 204 colours of the
// six-level cube that are not static colours (less four near-primaries), then 32 ramp colours.
const std::array<QRgb, 256>& sharedPalette();

// The sixteen colours of a 4-bit display, in their usual order.
const std::array<QRgb, 16>& iconPalette();

}  // namespace imageset
