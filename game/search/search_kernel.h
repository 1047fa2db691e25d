// The kernels that compute the bitmap search's layers, and which one searches. Every kernel gives
// the same layers; they differ in the instructions they need. The portable one runs on every
// x86-64 processor; the wide ones are chosen when the processor has their instructions.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace search {

enum class Kernel { Portable, Avx2, Avx512 };

std::string_view KernelName(Kernel kernel);
// The kernels this processor runs, the portable one first.
std::vector<Kernel> SupportedKernels();
// The kernel that searches started from now on use: the forced one if any, else the last of
// SupportedKernels().
Kernel ChosenKernel();
// Makes every search started from now on, on any thread, use the kernel (which must be
// supported), or with nothing the fastest again: for tests and benchmarks. With `everyLayer`, the
// kernel computes every layer, even those small enough to be searched outwards.
void ForceKernel(std::optional<Kernel> kernel, bool everyLayer = false);
// Whether the forced kernel computes every layer.
bool KernelForEveryLayer();

}  // namespace search
