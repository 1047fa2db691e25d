// Ternary raster operations: the operation byte is the truth table of a Boolean function of the
// pattern P, the source S and the destination D; bit (P << 2 | S << 1 | D) of the byte is the
// result for those input bits. Applied to every bit of a colour word at once.
#pragma once

#include <cstdint>

namespace gdi {

// One operation with its pattern fixed, as for a whole blit: the pattern's part of each of the
// four (S, D) minterms is worked out once, leaving four terms per pixel.
class TernaryOp {
 public:
  constexpr TernaryOp(uint8_t operation, uint32_t pattern) {
    for (unsigned sd = 0; sd < 4; ++sd) {
      const uint32_t whenPatternSet = (operation >> (4 | sd) & 1u) != 0 ? pattern : 0;
      const uint32_t whenPatternClear = (operation >> sd & 1u) != 0 ? ~pattern : 0;
      masks_[sd] = whenPatternSet | whenPatternClear;
    }
  }

  constexpr uint32_t Apply(uint32_t source, uint32_t destination) const {
    return (masks_[0] & ~source & ~destination) | (masks_[1] & ~source & destination) |
           (masks_[2] & source & ~destination) | (masks_[3] & source & destination);
  }

 private:
  uint32_t masks_[4] = {};
};

static_assert(TernaryOp(0xCC, 0).Apply(0x123456, 0xABCDEF) == 0x123456);
static_assert(TernaryOp(0x88, 0).Apply(0x123456, 0xABCDEF) == (0x123456 & 0xABCDEF));
static_assert(TernaryOp(0x66, 0).Apply(0x123456, 0xABCDEF) == (0x123456 ^ 0xABCDEF));
static_assert(TernaryOp(0xF0, 0x777777).Apply(0x123456, 0xABCDEF) == 0x777777);

}  // namespace gdi
