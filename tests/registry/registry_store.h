// Registry stores for one test: a user folder and a default folder in a temporary folder, with the
// registry pointed at them for the test's life.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "registry_testing.h"
#include "temp_folder.h"

class RegistryStores {
 public:
  explicit RegistryStores(std::string program_folder = "/opt/ring shift") {
    registry::testing::SetStoreFolders(User(), Default(), std::move(program_folder));
  }
  ~RegistryStores() { registry::testing::ResetStoreFolders(); }
  RegistryStores(const RegistryStores&) = delete;
  RegistryStores& operator=(const RegistryStores&) = delete;

  std::filesystem::path User() const { return temp_.Path() / "user"; }
  std::filesystem::path Default() const { return temp_.Path() / "default"; }
  const std::filesystem::path& Temp() const { return temp_.Path(); }

  void WriteUser(const std::string& text, const char* root = "HKEY_LOCAL_MACHINE") const { Write(User(), root, text); }
  void WriteDefault(const std::string& text, const char* root = "HKEY_LOCAL_MACHINE") const {
    Write(Default(), root, text);
  }

 private:
  static void Write(const std::filesystem::path& folder, const char* root, const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / (std::string(root) + ".reg"), std::ios::binary) << text;
  }
  TempFolder temp_;
};
