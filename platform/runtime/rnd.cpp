/*
 * A linear congruential generator kept to 24 bits gives floats in [0, 1); ProcessRnd holds one
 * generator for the whole process.
 */
#include "runtime/rnd.h"

namespace runtime {

float Rnd::Next() {
  constexpr std::uint32_t kMultiplier = 0x43FD43FD;
  constexpr std::uint32_t kIncrement = 0x00C39EC3;
  constexpr std::uint32_t kMask = 0x00FFFFFF;
  state_ = (state_ * kMultiplier + kIncrement) & kMask;
  return static_cast<float>(state_) / 16777216.0f;
}

Rnd& ProcessRnd() {
  static Rnd rnd;
  return rnd;
}

}  // namespace runtime
