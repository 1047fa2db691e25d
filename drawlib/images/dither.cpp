/*
 * Dithers a true-colour picture onto a colour table. Any pixel whose colour is an allowed table
 * entry keeps that entry. Every other pixel has one position-dependent offset added to all three
 * channels, then takes the nearest allowed entry by a weighted distance. The offset comes from a
 * hash of (x, y) alone, so equal pixels at equal positions always map to the same index.
 */
#include "dither.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace imageset {
namespace {

// A threshold in [0, 1) from a hash of the position: an even speckle without the regular
// weave of an ordered matrix.
double threshold(int x, int y) {
  // Multiply, xor and shift rounds mix x and y, so neighbouring positions get unrelated values
  // while the same position always gives the same one.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The top 24 bits over 2^24 stay below 1: at most (2^24 - 1) / 2^24.
  return static_cast<double>(h >> 8) / static_cast<double>(1u << 24);
}

// `allowed` must hold at least one index. Ties keep the earlier index in `allowed`, because only a
// strictly smaller distance replaces the best one.
int nearest(int r, int g, int b, std::span<const QRgb> table, const std::vector<int>& allowed) {
  int best = allowed.front();
  long bestDistance = std::numeric_limits<long>::max();
  for (int i : allowed) {
    const QRgb c = table[static_cast<std::size_t>(i)];
    const long dr = r - qRed(c), dg = g - qGreen(c), db = b - qBlue(c);
    // Green weighs most. For example, from (100, 100, 100) to the entry (110, 100, 90) the
    // distance is 3 * 100 + 0 + 2 * 100 = 500. Each squared term is at most 65025, well within
    // long.
    const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace

std::vector<int> allIndicesExcept(int count, std::initializer_list<int> excluded) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i)
    if (std::find(excluded.begin(), excluded.end(), i) == excluded.end()) out.push_back(i);
  return out;
}

IndexedImage ditherToTable(const QImage& picture, std::span<const QRgb> table, const DitherOptions& options) {
  const std::vector<int> allowed =
      options.allowed.empty() ? allIndicesExcept(static_cast<int>(table.size()), {}) : options.allowed;
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  IndexedImage out(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb c = row[x];
      // A colour that the table holds is kept as it is: flat areas stay flat, black stays black.
      const auto exact = std::find_if(allowed.begin(), allowed.end(), [&](int i) {
        // Only the low 24 bits are compared, so the alpha byte plays no part.
        return (table[static_cast<std::size_t>(i)] & 0xFFFFFFu) == (c & 0xFFFFFFu);
      });
      if (exact != allowed.end()) {
        out.at(x, y) = static_cast<std::uint8_t>(*exact);
        continue;
      }
      // With the default spread of 44, the nudge runs from -22 to 22. A threshold of 0.75 gives
      // 11, so (200, 10, 250) is matched as (211, 21, 255) after clamping. The same nudge on all
      // channels shifts brightness, not hue.
      const int nudge = static_cast<int>(std::lround((threshold(x, y) - 0.5) * options.spread));
      auto clamp = [](int v) { return std::clamp(v, 0, 255); };
      out.at(x, y) = static_cast<std::uint8_t>(
          nearest(clamp(qRed(c) + nudge), clamp(qGreen(c) + nudge), clamp(qBlue(c) + nudge), table, allowed));
    }
  }
  return out;
}

}  // namespace imageset
