// A library for the module tests: an entry point, its own resources and version, a few exports.
#include "test_library.h"

namespace {

HMODULE instance = nullptr;
int attachCount = 0;
DetachObserver detachObserver = nullptr;

BOOL LibraryMain(HINSTANCE module, DWORD reason, LPVOID) {
  instance = module;
  if (reason == DLL_PROCESS_ATTACH) ++attachCount;
  if (reason == DLL_PROCESS_DETACH && detachObserver != nullptr) detachObserver(module);
  return TRUE;
}

}  // namespace

MODULE_ENTRY_POINT(LibraryMain);

extern "C" {

HMODULE TestLibraryInstance() { return instance; }
int TestLibraryAttachCount() { return attachCount; }
void TestLibrarySetDetachObserver(DetachObserver observer) { detachObserver = observer; }
int TestLibraryAnswer(int question) { return question + 42; }

DWORD TestLibraryOwnResourceSize(WORD id) {
  const HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  return SizeofResource(instance, found);
}

// Not exported: the library is built with hidden visibility.
int TestLibraryHidden() { return 1; }

}  // extern "C"
