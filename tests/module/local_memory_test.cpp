/*
 * Checks that LocalAlloc with LPTR zero-fills, that a zero-byte fixed block is still a real
 * pointer, and that LocalFree gives null on success and for null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "win32/module.h"

namespace {

TEST(LocalMemory, ZeroInitFillsTheBlockAndFreeGivesNull) {
  // 4 * 256 + 8 = 1032 bytes, so the zero check covers more than one small block.
  constexpr std::size_t kBytes = 4 * 256 + 8;
  auto* block = static_cast<unsigned char*>(LocalAlloc(LPTR, kBytes));
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(std::all_of(block, block + kBytes, [](unsigned char byte) { return byte == 0; }));
  EXPECT_EQ(LocalFree(block), nullptr);
  void* empty = LocalAlloc(LMEM_FIXED, 0);
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(LocalFree(empty), nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}

}  // namespace
