/*
 * Picks which layer kernel the search runs. The kernels the processor supports are probed once and
 * kept in the order Portable, Avx2, Avx512, and the last of them is chosen unless ForceKernel has
 * set one. The forced kernel and its every-layer flag live in two relaxed atomics that any thread
 * may read.
 */
#include "search/search_kernel.h"

#include <atomic>

namespace search {
namespace {

// -1 while no kernel is forced.
std::atomic<int> forced{-1};
std::atomic<bool> everyLayerForced{false};

bool Supports(Kernel kernel) {
  switch (kernel) {
    case Kernel::Portable: return true;
    // The Avx2 kernel also needs popcnt, so both features are checked.
    case Kernel::Avx2: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    case Kernel::Avx512:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
             __builtin_cpu_supports("avx512vpopcntdq") && __builtin_cpu_supports("avx512vbmi") &&
             __builtin_cpu_supports("gfni") && __builtin_cpu_supports("popcnt");
  }
  return false;
}

}  // namespace

std::string_view KernelName(Kernel kernel) {
  switch (kernel) {
    case Kernel::Portable: return "portable";
    case Kernel::Avx2: return "avx2";
    case Kernel::Avx512: return "avx512";
  }
  return "";
}

std::vector<Kernel> SupportedKernels() {
  // The list is built once, on the first call. Portable always passes, so it is never empty and
  // back() in ChosenKernel has an element.
  static const std::vector<Kernel> supported = [] {
    std::vector<Kernel> kernels;
    for (const Kernel kernel : {Kernel::Portable, Kernel::Avx2, Kernel::Avx512})
      if (Supports(kernel)) kernels.push_back(kernel);
    return kernels;
  }();
  return supported;
}

Kernel ChosenKernel() {
  const int kernel = forced.load(std::memory_order_relaxed);
  return kernel >= 0 ? static_cast<Kernel>(kernel) : SupportedKernels().back();
}

void ForceKernel(std::optional<Kernel> kernel, bool everyLayer) {
  // An empty optional stores -1, which lifts the force.
  forced.store(kernel ? static_cast<int>(*kernel) : -1, std::memory_order_relaxed);
  // The every-layer flag is only set together with a forced kernel.
  everyLayerForced.store(kernel && everyLayer, std::memory_order_relaxed);
}

bool KernelForEveryLayer() { return everyLayerForced.load(std::memory_order_relaxed); }

}  // namespace search
