/*
 * Finds loaded images and their files through the dynamic loader. ImageBaseOf asks dladdr, and the
 * other lookups walk dl_iterate_phdr through ForEachImage, which reduces each image to its dladdr
 * base and file path and stops at the first visit that returns true. MainImageBase keeps its
 * answer in a function-local static, while ImagePathOf and ImageBaseByFileName walk the list again
 * on each call.
 */
#include "module_image.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <functional>
#include <system_error>

namespace module_layer {
namespace {

std::string ProgramPath() {
  std::error_code error;
  // The program's own entry in the image list has an empty name, so its path is read from the
  // /proc link; on failure it is reported as "".
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

// Calls visit(base, path) for every loaded image until it returns true.
void ForEachImage(const std::function<bool(void* base, const std::string& path)>& visit) {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        const auto& visitor = *static_cast<const std::function<bool(void*, const std::string&)>*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
          // The first loadable segment lies in the image; dladdr gives the image's base for it.
          const void* inside = reinterpret_cast<const void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
          void* base = ImageBaseOf(inside);
          // Returning 0 moves dl_iterate_phdr on to the next image, so an image that dladdr cannot
          // place is skipped.
          if (base == nullptr) return 0;
          const bool isProgram = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
          return visitor(base, isProgram ? ProgramPath() : std::string(info->dlpi_name)) ? 1 : 0;
        }
        return 0;
      },
      const_cast<void*>(static_cast<const void*>(&visit)));
}

}  // namespace

void* ImageBaseOf(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

void* MainImageBase() {
  static void* const base = [] {
    void* found = nullptr;
    ForEachImage([&](void* image, const std::string&) {  // the program is always listed first
      found = image;
      return true;
    });
    return found;
  }();
  return base;
}

std::string ImagePathOf(const void* base) {
  std::string found;
  if (base == nullptr) return found;
  ForEachImage([&](void* image, const std::string& path) {
    if (image != base) return false;
    found = path;
    return true;
  });
  return found;
}

void* ImageBaseByFileName(const std::string& fileName) {
  void* found = nullptr;
  ForEachImage([&](void* image, const std::string& path) {
    // Only the last path component is compared, so the first image with that name wins, whatever
    // its folder.
    if (std::filesystem::path(path).filename() != fileName) return false;
    found = image;
    return true;
  });
  return found;
}

}  // namespace module_layer
