// Version resources built from their descriptions, read back from the modules that carry them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "module/version_info.h"
#include "module_test_support.h"

namespace {

using module_test::kLibraryName;

// Copies the program's RT_VERSION resource with id 1.
std::vector<uint8_t> ProgramVersionBytes() {
  const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), RT_VERSION);
  const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
  return {data, data + SizeofResource(nullptr, found)};
}

// Reads a little-endian 16-bit word.
uint16_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

TEST(VersionResource, ProgramVersionHasTheBinaryLayout) {
  const auto bytes = ProgramVersionBytes();
  // 92 = 40 + 52: the header and padding take 40 bytes, and VS_FIXEDFILEINFO takes 52.
  ASSERT_GT(bytes.size(), 92u);
  EXPECT_EQ(WordAt(bytes, 0), bytes.size());  // the root block's length is the whole resource
  EXPECT_EQ(WordAt(bytes, 2), 52);            // VS_FIXEDFILEINFO follows as its value
  EXPECT_EQ(WordAt(bytes, 4), 0);             // binary
  const std::string key = "VS_VERSION_INFO";
  // The loop runs one step past the key to check its UTF-16 terminator at offset 6 + 2 * 15 = 36.
  for (size_t i = 0; i <= key.size(); ++i) EXPECT_EQ(WordAt(bytes, 6 + 2 * i), i < key.size() ? key[i] : 0);
  uint32_t signature = 0, fileVersionMS = 0;
  std::memcpy(&signature, &bytes[40], 4);  // the key ends at 38; the value starts on the next 4-byte boundary
  // The signature is at 40 and the structure version at 44, so the high half of the file version
  // is at 48.
  std::memcpy(&fileVersionMS, &bytes[48], 4);
  EXPECT_EQ(signature, 0xFEEF04BDu);
  EXPECT_EQ(fileVersionMS, 0x00010002u);
}

TEST(VersionResource, ProgramVersionReadsBackAsDescribed) {
  const auto info = module::ReadModuleVersion(nullptr);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->fixed.fileVersionMS, 0x00010002u);
  EXPECT_EQ(info->fixed.fileVersionLS, 0x00030004u);
  EXPECT_EQ(info->fixed.productVersionLS, 0x00030004u);
  EXPECT_EQ(info->fixed.fileType, 1u);
  EXPECT_EQ(info->fixed.fileOS, 0x00040004u);
  ASSERT_EQ(info->stringTables.size(), 1u);
  EXPECT_EQ(info->stringTables[0].key, "041104b0");
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"FileDescription", "module test program"}, {"ProductName", "  module test"}, {"Comments", "霧の紋"}};
  EXPECT_EQ(info->stringTables[0].strings, strings);
  // Key "041104b0" gives language 0x0411 in the low word and code page 0x04b0 in the high word.
  EXPECT_EQ(info->translations, std::vector<uint32_t>{0x04B00411u});  // from the table's key
}

// The version is read through the handle from LoadLibraryA. A string that is not in the table
// gives nullptr.
TEST(VersionResource, LibraryCarriesItsOwnVersion) {
  const HMODULE library = LoadLibraryA(kLibraryName);
  ASSERT_NE(library, nullptr);
  const auto info = module::ReadModuleVersion(library);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->fixed.fileType, 2u);
  EXPECT_EQ(info->fixed.fileVersionLS, 0x00000001u);
  ASSERT_NE(info->FindString("OriginalFilename"), nullptr);
  EXPECT_EQ(*info->FindString("OriginalFilename"), "moduletestlib.dll");
  EXPECT_EQ(*info->FindString("FileVersion"), "1, 0, 0, 1");
  EXPECT_EQ(info->FindString("ProductName"), nullptr);
  EXPECT_EQ(info->translations, std::vector<uint32_t>{0x04B00411u});
  FreeLibrary(library);
}

TEST(VersionResource, CutOrDamagedDataAreRejectedWithoutFault) {
  const auto bytes = ProgramVersionBytes();
  // Every prefix shorter than the full resource must be rejected.
  for (size_t size = 0; size < bytes.size(); ++size)
    ASSERT_FALSE(module::ParseVersionInfo(bytes.data(), size).has_value()) << size;
  EXPECT_FALSE(module::ParseVersionInfo(nullptr, 100).has_value());

  auto badSignature = bytes;
  // Byte 40 is the first byte of the 0xFEEF04BD signature.
  badSignature[40] ^= 1;
  EXPECT_FALSE(module::ParseVersionInfo(badSignature.data(), badSignature.size()).has_value());

  // The fixed seed 7 makes the 2000 damaged copies, each with 4 random bytes, the same on every
  // run. Only the absence of a crash is checked.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    auto damaged = bytes;
    for (int k = 0; k < 4; ++k) damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
    (void)module::ParseVersionInfo(damaged.data(), damaged.size());  // any answer, no fault
  }
}

}  // namespace
