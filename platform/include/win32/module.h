/* Modules: their resource tables, their load notification, loading a library by file name and
 * binding its exports by name, and local memory. */
#ifndef WIN32_MODULE_H
#define WIN32_MODULE_H

#include "win32/types.h"

WIN32_BEGIN_DECLS

typedef long long (*FARPROC)(void);
typedef BOOL (*ModuleEntryProc)(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved);

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define RT_ICON MAKEINTRESOURCEA(3)
#define RT_BITMAP MAKEINTRESOURCEA(2)
#define RT_GROUP_ICON MAKEINTRESOURCEA(14)
#define RT_VERSION MAKEINTRESOURCEA(16)

#define LMEM_FIXED 0x0000u
#define LMEM_ZEROINIT 0x0040u
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

/* Resources of a module. */
WIN32_API HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
WIN32_API HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo);
WIN32_API LPVOID WINAPI LockResource(HGLOBAL hResData);
WIN32_API DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo);
WIN32_API BOOL WINAPI FreeResource(HGLOBAL hResData);

/* Libraries and modules. A module handle is the load address of the module's image. */
WIN32_API HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);
WIN32_API FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
WIN32_API BOOL WINAPI FreeLibrary(HMODULE hLibModule);
WIN32_API HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
WIN32_API DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

/* Local memory. */
WIN32_API HLOCAL WINAPI LocalAlloc(UINT uFlags, size_t uBytes);
WIN32_API HLOCAL WINAPI LocalFree(HLOCAL hMem);

/* The layer's own additions, used by the code the build generates into every module. */
typedef struct ModuleResource {
  WORD type;     /* integer resource type, e.g. 2 for a bitmap */
  WORD id;       /* integer resource id */
  WORD language; /* language id, e.g. 0x0411 */
  DWORD size;
  const BYTE* data;
} ModuleResource;

/* Registers the resource table of the module whose image holds `table`. */
WIN32_API void WINAPI ModuleRegisterResources(const ModuleResource* table, DWORD count);
/* Withdraws a table registered before, when its module is unloaded. */
WIN32_API void WINAPI ModuleUnregisterResources(const ModuleResource* table);
/* Registers the load notification of the module whose image holds `entry`; the layer calls it
 * with DLL_PROCESS_ATTACH and the module's handle at once, and with DLL_PROCESS_DETACH when the
 * module is unloaded. */
WIN32_API void WINAPI ModuleRegisterEntry(ModuleEntryProc entry);
WIN32_API void WINAPI ModuleUnregisterEntry(ModuleEntryProc entry);

WIN32_END_DECLS

#ifdef __cplusplus
/* Names the module's entry point: MODULE_ENTRY_POINT(DllMain); at namespace scope of one source
 * of the module. A static object of internal linkage registers the entry point when the module is
 * loaded (the attach call comes at once, from the module's static initialisation) and withdraws it
 * when the module is unloaded (the detach call). The attach call may come before other static
 * objects of the module are built, its resource table among them: an entry point should keep
 * the handle and leave the rest for later calls. */
#define MODULE_ENTRY_POINT(entry)                                                \
  namespace {                                                                    \
  struct ModuleEntryRegistration {                                               \
    ModuleEntryRegistration() { ModuleRegisterEntry(entry); }                    \
    ~ModuleEntryRegistration() { ModuleUnregisterEntry(entry); }                 \
    ModuleEntryRegistration(const ModuleEntryRegistration&) = delete;            \
    ModuleEntryRegistration& operator=(const ModuleEntryRegistration&) = delete; \
  };                                                                             \
  }                                                                              \
  static const ModuleEntryRegistration moduleEntryRegistration
#endif

#endif
