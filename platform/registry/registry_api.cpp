// The registry functions over the file-backed store. An open key is a slot in a handle table that
// holds the key's values as they were read at the open.
#include <cstring>
#include <mutex>
#include <optional>

#include "hive.h"
#include "store_text.h"
#include "win32/registry.h"

namespace registry {
namespace {

// Rights that change a key.
constexpr REGSAM kDelete = 0x00010000u;
constexpr REGSAM kWriteDac = 0x00040000u;
constexpr REGSAM kWriteOwner = 0x00080000u;
constexpr REGSAM kGenericAll = 0x10000000u;
constexpr REGSAM kGenericWrite = 0x40000000u;
// Asking for any of these bits makes the open require a writable key; an open asking only for
// reading is never refused for writability.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | kDelete | kWriteDac |
                                kWriteOwner | kGenericAll | kGenericWrite;

struct RootKey {
  HKEY handle;
  const char* name;
};
// Only these two predefined handles are served; any other handle must come from the table.
const RootKey kRootKeys[] = {{HKEY_CURRENT_USER, "HKEY_CURRENT_USER"}, {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}};

struct OpenKey {
  const char* root_name;
  std::string path;
  REGSAM access;
  // A copy taken at the open, so later changes to the store files are not seen through this
  // handle.
  std::map<std::string, Value> values;
};

std::mutex table_mutex;
std::vector<std::optional<OpenKey>> open_keys;  // handle n is slot n - 1

const RootKey* FindRoot(HKEY handle) {
  for (const RootKey& root : kRootKeys) {
    if (root.handle == handle) return &root;
  }
  return nullptr;
}

// Needs table_mutex held.
OpenKey* FindOpenKey(HKEY handle) {
  // Handles are slot + 1, so a null handle is never valid, and handles past the end or of closed
  // slots give null.
  const auto slot = reinterpret_cast<std::uintptr_t>(handle);
  if (slot == 0 || slot > open_keys.size() || !open_keys[slot - 1]) return nullptr;
  return &*open_keys[slot - 1];
}

// Needs table_mutex held.
HKEY AddOpenKey(OpenKey key) {
  std::size_t slot = 0;
  while (slot < open_keys.size() && open_keys[slot]) ++slot;
  if (slot == open_keys.size()) open_keys.emplace_back();
  open_keys[slot] = std::move(key);
  return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(slot + 1));
}

}  // namespace
}  // namespace registry

using registry::Hive;

extern "C" LONG WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired,
                                     HKEY* phkResult) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  const char* root_name = nullptr;
  std::string path;
  // A root handle starts from the root path; any other handle continues from its parent's path.
  if (const auto* root = registry::FindRoot(hKey)) {
    root_name = root->name;
  } else {
    std::lock_guard lock(registry::table_mutex);
    const registry::OpenKey* parent = registry::FindOpenKey(hKey);
    if (parent == nullptr) return ERROR_INVALID_HANDLE;
    root_name = parent->root_name;
    path = parent->path;
  }
  // A null subkey counts as empty, and names are folded with empty ones dropped: a parent at
  // "software" with "Foo\\Bar\" gives "software\foo\bar".
  const std::string sub_path = Hive::NormalisePath(lpSubKey != nullptr ? lpSubKey : "");
  if (!sub_path.empty()) path = path.empty() ? sub_path : path + '\\' + sub_path;

  // The store files are read again at every open, without the table lock, so file reads do not
  // hold up calls on other handles.
  const std::optional<Hive> hive = Hive::Load(root_name);
  if (!hive) return ERROR_REGISTRY_IO_FAILED;
  const registry::Key* key = hive->Find(path);
  if (key == nullptr) return ERROR_FILE_NOT_FOUND;
  if ((samDesired & registry::kWriteRights) != 0 && !hive->Writable(*key)) return ERROR_ACCESS_DENIED;

  // The parent may have been closed since the lock was let go, but the new key holds its own path
  // and values.
  std::lock_guard lock(registry::table_mutex);
  *phkResult = registry::AddOpenKey({root_name, std::move(path), samDesired, key->values});
  return ERROR_SUCCESS;
}

extern "C" LONG WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                        LPBYTE lpData, LPDWORD lpcbData) {
  if (lpReserved != nullptr || (lpData != nullptr && lpcbData == nullptr)) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(registry::table_mutex);
  const registry::OpenKey* key = registry::FindOpenKey(hKey);
  if (key == nullptr) return ERROR_INVALID_HANDLE;
  if ((key->access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;
  // A null value name selects the default value, stored under "".
  const auto found = key->values.find(registry::FoldCase(lpValueName != nullptr ? lpValueName : ""));
  if (found == key->values.end()) return ERROR_FILE_NOT_FOUND;
  const registry::Value& value = found->second;
  if (lpType != nullptr) *lpType = value.type;
  // Without a size pointer only the type is reported.
  if (lpcbData == nullptr) return ERROR_SUCCESS;
  const auto size = static_cast<DWORD>(value.data.size());
  // A buffer too small receives nothing and learns the size needed; with a null lpData this is a
  // query for the size alone and succeeds.
  if (lpData != nullptr && *lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (lpData != nullptr) std::memcpy(lpData, value.data.data(), size);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

extern "C" LONG WINAPI RegCloseKey(HKEY hKey) {
  // Closing a predefined root key does nothing and succeeds.
  if (registry::FindRoot(hKey) != nullptr) return ERROR_SUCCESS;
  std::lock_guard lock(registry::table_mutex);
  if (registry::FindOpenKey(hKey) == nullptr) return ERROR_INVALID_HANDLE;
  // Emptying the slot lets AddOpenKey give it out again.
  registry::open_keys[reinterpret_cast<std::uintptr_t>(hKey) - 1].reset();
  return ERROR_SUCCESS;
}
