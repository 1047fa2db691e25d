/* Reading the registry: open a key, query a value, close the key.
 *
 * The registry is a small file-backed store, one text file per root key, read afresh at every open.
 * Strings are UTF-8 on this side. Key paths and value names are matched without regard to ASCII
 * letter case; "\" separates the keys of a path. A key handle holds the values the key had when it
 * was opened. Where the files live and what they look like: platform/registry/README.md. */
#ifndef WIN32_REGISTRY_H
#define WIN32_REGISTRY_H

#include "win32/error.h"
#include "win32/types.h"

WIN32_BEGIN_DECLS

/* The predefined root keys. */
#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(uintptr_t)0x80000002u)

/* Access rights. Asking for any right that changes a key (setting a value, creating a sub-key or a
 * link, deleting the key, changing its security) asks for write access. */
typedef DWORD REGSAM;
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_READ 0x00020019u       /* read control, query value, enumerate sub-keys, notify */
#define KEY_WRITE 0x00020006u      /* read control, set value, create sub-key */
#define KEY_ALL_ACCESS 0x000F003Fu /* every key right, with delete and the security rights */

/* Value types. */
#define REG_NONE 0
#define REG_SZ 1
#define REG_DWORD 4

/* Opens lpSubKey under hKey (a root key or an open key; an empty or null path opens hKey itself
 * again). Returns ERROR_SUCCESS and a handle in *phkResult, or: ERROR_FILE_NOT_FOUND when the key
 * does not exist, ERROR_ACCESS_DENIED when samDesired asks for write access to a read-only key,
 * ERROR_REGISTRY_IO_FAILED when a store file of the root key exists but cannot be read (not a
 * regular file, larger than the limit, or not readable), ERROR_INVALID_HANDLE for an unknown hKey,
 * ERROR_INVALID_PARAMETER for a null phkResult. On failure *phkResult is null. ulOptions is
 * ignored. */
WIN32_API LONG WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, HKEY* phkResult);

/* Reads the value lpValueName (null or empty: the key's default value) of an open key. The type goes
 * to *lpType when lpType is not null. With lpData null, *lpcbData receives the value's size. When
 * *lpcbData is smaller than the value, nothing is copied, *lpcbData receives the size needed and the
 * result is ERROR_MORE_DATA. Sizes are in bytes: a REG_SZ counts its terminating NUL, a REG_DWORD is
 * 4 bytes, least significant first. Other results: ERROR_FILE_NOT_FOUND (no such value),
 * ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED (the key was opened without KEY_QUERY_VALUE),
 * ERROR_INVALID_PARAMETER (lpReserved not null, or lpData without lpcbData). */
WIN32_API LONG WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                                       LPDWORD lpcbData);

/* Closes an open key. Closing a root key does nothing and succeeds; an unknown or already closed
 * handle gives ERROR_INVALID_HANDLE. */
WIN32_API LONG WINAPI RegCloseKey(HKEY hKey);

WIN32_END_DECLS

#endif
