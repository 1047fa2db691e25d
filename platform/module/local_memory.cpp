// Local memory: fixed blocks from the C heap; LMEM_ZEROINIT fills them with zeros.
#include <cstdlib>

#include "win32/module.h"

extern "C" {

HLOCAL LocalAlloc(UINT uFlags, size_t uBytes) {
  const size_t size = uBytes == 0 ? 1 : uBytes;  // a zero-byte block is still a distinct block
  return (uFlags & LMEM_ZEROINIT) != 0 ? std::calloc(1, size) : std::malloc(size);
}

HLOCAL LocalFree(HLOCAL hMem) {
  std::free(hMem);
  return nullptr;
}

}  // extern "C"
