// Helpers of the module tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "win32/module.h"

namespace module_test {

// Reads the file in binary mode, so the bytes compare exactly with resource bytes.
inline std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of a resource as text, or "(none)".
inline std::string ResourceText(HMODULE module, WORD id, WORD type) {
  // A missing resource gives a null HRSRC, LoadResource then gives null, and the result is
  // "(none)".
  const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
  const HGLOBAL loaded = LoadResource(module, found);
  if (loaded == nullptr) return "(none)";
  const auto* data = static_cast<const char*>(LockResource(loaded));
  std::string text(data, SizeofResource(module, found));
  FreeResource(loaded);
  return text;
}

// MODULE_TEST_DATA is the data folder path, supplied at build time.
inline std::string DataFile(const std::string& name) { return FileText(std::string(MODULE_TEST_DATA) + "/" + name); }

// This is the file name the version test passes to LoadLibraryA.
inline const char* const kLibraryName = "moduletestlib.dll";

}  // namespace module_test
