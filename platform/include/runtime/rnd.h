// The run time's pseudo-random generator. It starts from one fixed state in every process and is
// never seeded, so a run always sees the same sequence.
#pragma once

#include <cstdint>

namespace runtime {

class Rnd {
 public:
  // The next number r, uniformly distributed with 0 <= r < 1, in single precision.
  float Next();

  // Two generators in the same state give the same numbers from here on.
  bool operator==(const Rnd&) const = default;

 private:
  // A 24-bit linear congruential state; 24 bits are exactly what a single-precision number holds.
  std::uint32_t state_ = 0x50000;
};

// The one generator of the process.
Rnd& ProcessRnd();

}  // namespace runtime
