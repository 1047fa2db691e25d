// The exports of the module test library.
#pragma once

#include "win32/module.h"

// Default visibility exports the marked functions even though the library is built with hidden
// visibility.
#define TEST_LIBRARY_EXPORT __attribute__((visibility("default")))

// The library calls this with its own handle on DLL_PROCESS_DETACH.
typedef void (*DetachObserver)(HMODULE module);

extern "C" {
TEST_LIBRARY_EXPORT HMODULE TestLibraryInstance();
TEST_LIBRARY_EXPORT int TestLibraryAttachCount();
TEST_LIBRARY_EXPORT void TestLibrarySetDetachObserver(DetachObserver observer);
TEST_LIBRARY_EXPORT int TestLibraryAnswer(int question);
TEST_LIBRARY_EXPORT DWORD TestLibraryOwnResourceSize(WORD id);
// This has no TEST_LIBRARY_EXPORT, so it is not exported.
int TestLibraryHidden();
}
