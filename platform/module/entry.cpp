// Load notifications: a module's static constructor registers its entry point (MODULE_ENTRY_POINT),
// which is told of the attach at once and of the detach when the module is unloaded.
#include <algorithm>
#include <mutex>
#include <vector>

#include "module_image.h"
#include "runtime/immortal.h"
#include "win32/module.h"

namespace {

struct RegisteredEntry {
  ModuleEntryProc entry;
  HMODULE module;
};

struct EntryRegistry {
  std::mutex mutex;
  std::vector<RegisteredEntry> entries;
};

EntryRegistry& Registry() {
  return runtime::Immortal<EntryRegistry>();  // modules unregister during exit
}

}  // namespace

extern "C" {

void ModuleRegisterEntry(ModuleEntryProc entry) {
  if (entry == nullptr) return;
  const auto module = static_cast<HMODULE>(module_layer::ImageBaseOf(reinterpret_cast<const void*>(entry)));
  {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.entries.push_back({entry, module});
  }
  entry(module, DLL_PROCESS_ATTACH, nullptr);  // outside the lock: the entry may call the layer
}

void ModuleUnregisterEntry(ModuleEntryProc entry) {
  HMODULE module = nullptr;
  {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto found = std::find_if(registry.entries.begin(), registry.entries.end(),
                                    [&](const RegisteredEntry& registered) { return registered.entry == entry; });
    if (found == registry.entries.end()) return;
    module = found->module;
    registry.entries.erase(found);
  }
  entry(module, DLL_PROCESS_DETACH, nullptr);
}

}  // extern "C"
