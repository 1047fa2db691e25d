// What the library file offers the game: exactly seven operations under their plain names, and
// its version resource.
#include <elf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "drawlib_fixture.h"
#include "module/version_info.h"

namespace drawlib_test {
namespace {

// The names that the library's dynamic symbol table defines (functions and data).
std::vector<std::string> DefinedDynamicSymbols(const std::string& path) {
  // The whole file is read into memory, and every offset below indexes that one buffer.
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> names;
  // A file shorter than an ELF header yields an empty list, which the test then reports as a
  // mismatch.
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // The string table holding the symbol names is the section that the symbol table's sh_link
    // names.
    const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[i].sh_offset);
    for (size_t s = 0; s < sections[i].sh_size / sizeof(Elf64_Sym); ++s) {
      const int type = ELF64_ST_TYPE(symbols[s].st_info);
      // Undefined entries (symbols imported from other libraries) and symbols that are neither
      // functions nor data objects are skipped, so only what the library itself defines is listed.
      if (symbols[s].st_shndx == SHN_UNDEF || (type != STT_FUNC && type != STT_OBJECT)) continue;
      names.emplace_back(strings + symbols[s].st_name);
    }
  }
  // Sorting makes the comparison ignore table order; the expected list is written alphabetically
  // to match.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DrawLibraryFile, ExportsExactlyTheSevenOperations) {
  ASSERT_NE(Library(), nullptr);
  char path[4096] = {};
  // A zero return means no path was obtained.
  ASSERT_GT(GetModuleFileNameA(Library(), path, sizeof path), 0u);
  EXPECT_EQ(DefinedDynamicSymbols(path),
            (std::vector<std::string>{"CloseUsedColors", "DrawBitmap", "DrawBitmap2", "DrawBitmap3", "EndDraw",
                                      "OpenUsedColors", "StartDraw"}));
  for (const char* name :
       {"OpenUsedColors", "CloseUsedColors", "StartDraw", "EndDraw", "DrawBitmap", "DrawBitmap2", "DrawBitmap3"})
    EXPECT_NE(GetProcAddress(Library(), name), nullptr) << name;
}

TEST(DrawLibraryFile, VersionResource) {
  const auto version = module::ReadModuleVersion(Library());
  ASSERT_TRUE(version.has_value());
  // The most significant half packs 1 and 0 and the least 0 and 1, which gives the "1, 0, 0, 1"
  // that the FileVersion string shows.
  EXPECT_EQ(version->fixed.fileVersionMS, 0x00010000u);
  EXPECT_EQ(version->fixed.fileVersionLS, 0x00000001u);
  EXPECT_EQ(version->fixed.productVersionMS, 0x00010000u);
  EXPECT_EQ(version->fixed.productVersionLS, 0x00000001u);
  EXPECT_EQ(version->fixed.fileType, 2u);  // dynamic-link library
  EXPECT_EQ(version->fixed.fileOS, 0x00040004u);
  ASSERT_EQ(version->stringTables.size(), 1u);
  const module::VersionStringTable& table = version->stringTables.front();
  // The key is language then code page in hex, while the translation value below packs the same
  // pair with the language in its low word.
  EXPECT_EQ(table.key, "041104b0");
  const std::pair<const char*, const char*> expected[] = {
      {"Comments", "DLL for KIRIMON"}, {"FileDescription", "ringshift"},      {"FileVersion", "1, 0, 0, 1"},
      {"InternalName", "ringshift"},   {"OriginalFilename", "ringshift.dll"}, {"ProductName", "  ringshift"},
      {"ProductVersion", "1, 0, 0, 1"}};
  for (const auto& [name, value] : expected) {
    const std::string* found = table.Find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(*found, value) << name;
  }
  // Only presence is checked for these two entries, not their text.
  EXPECT_NE(table.Find("CompanyName"), nullptr);
  EXPECT_NE(table.Find("LegalCopyright"), nullptr);
  EXPECT_EQ(version->translations, std::vector<uint32_t>{0x04B00411u});
}

}  // namespace
}  // namespace drawlib_test
