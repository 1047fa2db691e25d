// Resource tables of the loaded modules. The build generates one table per module (see
// cmake/Resources.cmake); a static object of the module registers it when the module loads.
// Resource data live in the module's image: loading and locking hand out pointers into it.
#include <cstdlib>
#include <mutex>
#include <vector>

#include "module_image.h"
#include "runtime/immortal.h"
#include "win32/module.h"

namespace {

struct RegisteredTable {
  void* module;
  const ModuleResource* entries;
  DWORD count;
};

struct TableRegistry {
  std::mutex mutex;
  std::vector<RegisteredTable> tables;  // in registration order: the first match wins
};

TableRegistry& Registry() {
  return runtime::Immortal<TableRegistry>();  // modules unregister during exit
}

// An integer resource name or type: MAKEINTRESOURCEA(n) or the text "#n".
bool ResourceNumber(LPCSTR name, WORD& number) {
  if (name == nullptr) return false;
  if (IS_INTRESOURCE(name)) {
    number = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    return true;
  }
  if (name[0] != '#' || name[1] < '0' || name[1] > '9') return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(name + 1, &end, 10);
  if (*end != '\0' || value > 0xFFFF) return false;
  number = static_cast<WORD>(value);
  return true;
}

// The registered entry that `handle` points to, or null.
const ModuleResource* RegisteredEntry(const void* handle) {
  auto& registry = Registry();
  std::lock_guard lock(registry.mutex);
  for (const auto& table : registry.tables) {
    for (DWORD i = 0; i < table.count; ++i)
      if (&table.entries[i] == handle) return &table.entries[i];
  }
  return nullptr;
}

}  // namespace

extern "C" {

void ModuleRegisterResources(const ModuleResource* table, DWORD count) {
  if (table == nullptr || count == 0) return;
  void* module = module_layer::ImageBaseOf(table);
  auto& registry = Registry();
  std::lock_guard lock(registry.mutex);
  registry.tables.push_back({module, table, count});
}

void ModuleUnregisterResources(const ModuleResource* table) {
  auto& registry = Registry();
  std::lock_guard lock(registry.mutex);
  std::erase_if(registry.tables, [&](const RegisteredTable& entry) { return entry.entries == table; });
}

HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  WORD id = 0;
  WORD type = 0;
  if (!ResourceNumber(lpName, id) || !ResourceNumber(lpType, type)) return nullptr;
  void* module = hModule != nullptr ? static_cast<void*>(hModule) : module_layer::MainImageBase();
  auto& registry = Registry();
  std::lock_guard lock(registry.mutex);
  for (const auto& table : registry.tables) {
    if (table.module != module) continue;
    for (DWORD i = 0; i < table.count; ++i) {
      const ModuleResource& entry = table.entries[i];
      if (entry.type == type && entry.id == id) return reinterpret_cast<HRSRC>(const_cast<ModuleResource*>(&entry));
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
  const ModuleResource* entry = RegisteredEntry(hResInfo);
  return entry != nullptr ? const_cast<BYTE*>(entry->data) : nullptr;
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
  const ModuleResource* entry = RegisteredEntry(hResInfo);
  return entry != nullptr ? entry->size : 0;
}

// Resource data stay mapped with their module; releasing is a no-op that reports success.
BOOL FreeResource(HGLOBAL) { return FALSE; }

}  // extern "C"
