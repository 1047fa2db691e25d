// Libraries loaded by name and exports bound by name. A library's module handle is its load
// address; the loader's own handle is kept beside it for binding and unloading.
#include "library_loader.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>

#include "module_image.h"
#include "runtime/folders.h"
#include "runtime/immortal.h"

namespace module_layer {
namespace {

struct LoadedLibrary {
  void* handle;
  int count;
};

struct LoadedLibraries {
  std::mutex mutex;
  std::map<void*, LoadedLibrary> byBase;
};

LoadedLibraries& Loaded() {
  return runtime::Immortal<LoadedLibraries>();  // libraries may be freed during exit
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void* BaseOfHandle(void* handle, std::string& path) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return nullptr;
  path = map->l_name != nullptr ? map->l_name : "";
  return ImageBaseOf(map->l_ld);
}

// dlopen with the result recorded; a failure other than "no such file" is kept for the report.
void* TryOpen(const std::string& file, LoadAttempt& attempt) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* error = dlerror();
    if (error != nullptr && std::strstr(error, "No such file") == nullptr) attempt.failure = error;
  }
  return handle;
}

}  // namespace

std::vector<std::string> LibraryFileNames(const std::string& name) {
  const bool sharedObject = EndsWith(name, ".so") || name.find(".so.") != std::string::npos;
  if (name.find('/') != std::string::npos || sharedObject) return {name};
  // A name without an extension means a ".dll", as on the system the callers were written for.
  const bool dll = EndsWith(Lower(name), ".dll");
  if (!dll && name.find('.') != std::string::npos) return {name};
  const std::string stem = dll ? name.substr(0, name.size() - 4) : name;
  return {"lib" + stem + ".so", stem + ".so"};
}

HMODULE LoadLibraryReporting(const char* name, LoadAttempt& attempt) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  attempt.fileNames = LibraryFileNames(name);
  attempt.programFolder = runtime::ProgramFolder().string();
  void* handle = nullptr;
  if (std::strchr(name, '/') != nullptr) {
    handle = TryOpen(name, attempt);
  } else {
    for (const auto& file : attempt.fileNames)
      if (handle == nullptr && !attempt.programFolder.empty())
        handle = TryOpen(attempt.programFolder + "/" + file, attempt);
    for (const auto& file : attempt.fileNames)
      if (handle == nullptr) handle = TryOpen(file, attempt);
  }
  if (handle == nullptr) return nullptr;
  void* base = BaseOfHandle(handle, attempt.path);
  if (base == nullptr) {
    dlclose(handle);
    return nullptr;
  }
  auto& loaded = Loaded();
  std::lock_guard lock(loaded.mutex);
  auto [entry, inserted] = loaded.byBase.try_emplace(base, LoadedLibrary{handle, 0});
  ++entry->second.count;
  if (!inserted) dlclose(handle);  // the loader counts once per library here; our count does the rest
  return static_cast<HMODULE>(base);
}

}  // namespace module_layer

extern "C" {

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
  module_layer::LoadAttempt attempt;
  return module_layer::LoadLibraryReporting(lpLibFileName, attempt);
}

BOOL FreeLibrary(HMODULE hLibModule) {
  void* handle = nullptr;
  {
    auto& loaded = module_layer::Loaded();
    std::lock_guard lock(loaded.mutex);
    const auto found = loaded.byBase.find(hLibModule);
    if (found == loaded.byBase.end()) return FALSE;
    if (--found->second.count > 0) return TRUE;
    handle = found->second.handle;
    loaded.byBase.erase(found);
  }
  dlclose(handle);  // outside the lock: the library's destructors may call the layer
  return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (lpProcName == nullptr || IS_INTRESOURCE(lpProcName)) return nullptr;  // no ordinals here
  void* base = hModule != nullptr ? static_cast<void*>(hModule) : module_layer::MainImageBase();
  void* handle = nullptr;
  if (base == module_layer::MainImageBase()) {
    handle = dlopen(nullptr, RTLD_LAZY);
  } else {
    const std::string path = module_layer::ImagePathOf(base);
    if (path.empty()) return nullptr;
    handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  }
  if (handle == nullptr) return nullptr;
  void* symbol = dlsym(handle, lpProcName);
  dlclose(handle);
  // dlsym also searches the library's dependencies; only the module's own exports count.
  if (symbol == nullptr || module_layer::ImageBaseOf(symbol) != base) return nullptr;
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (lpModuleName == nullptr) return static_cast<HMODULE>(module_layer::MainImageBase());
  for (const auto& file : module_layer::LibraryFileNames(lpModuleName)) {
    const auto slash = file.find_last_of('/');
    if (void* base = module_layer::ImageBaseByFileName(slash == std::string::npos ? file : file.substr(slash + 1)))
      return static_cast<HMODULE>(base);
  }
  return nullptr;
}

DWORD GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  if (lpFilename == nullptr || nSize == 0) return 0;
  const std::string path =
      module_layer::ImagePathOf(hModule != nullptr ? static_cast<void*>(hModule) : module_layer::MainImageBase());
  if (path.empty()) return 0;
  // A name that does not fit is cut and still terminated; the result is then nSize.
  const size_t copied = std::min<size_t>(path.size(), nSize - 1);
  std::memcpy(lpFilename, path.data(), copied);
  lpFilename[copied] = '\0';
  return copied < path.size() ? nSize : static_cast<DWORD>(copied);
}

}  // extern "C"
