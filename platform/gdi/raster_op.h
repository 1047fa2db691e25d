// Ternary raster operations: the operation byte is the truth table of a Boolean function of the
// pattern P, the source S and the destination D; bit (P << 2 | S << 1 | D) of the byte is the
// result for those input bits. Applied to every bit of a colour word at once.
#pragma once

#include <cstdint>

namespace gdi {

constexpr uint32_t ApplyRasterOp(uint8_t operation, uint32_t pattern, uint32_t source, uint32_t destination) {
  uint32_t result = 0;
  for (unsigned minterm = 0; minterm < 8; ++minterm) {
    if ((operation >> minterm & 1u) == 0) continue;
    result |= ((minterm & 4u) != 0 ? pattern : ~pattern) & ((minterm & 2u) != 0 ? source : ~source) &
              ((minterm & 1u) != 0 ? destination : ~destination);
  }
  return result;
}

static_assert(ApplyRasterOp(0xCC, 0, 0x123456, 0xABCDEF) == 0x123456);
static_assert(ApplyRasterOp(0x88, 0, 0x123456, 0xABCDEF) == (0x123456 & 0xABCDEF));
static_assert(ApplyRasterOp(0x66, 0, 0x123456, 0xABCDEF) == (0x123456 ^ 0xABCDEF));
static_assert(ApplyRasterOp(0xF0, 0x777777, 0x123456, 0xABCDEF) == 0x777777);

}  // namespace gdi
