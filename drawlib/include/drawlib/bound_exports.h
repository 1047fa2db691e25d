// The drawing library loaded by its file name and its exports bound by name, for the tools and
// benchmarks that call it directly. A missing library or export leaves the pointer null.
#pragma once

#include "drawlib/exports.h"
#include "win32/module.h"

namespace drawlib {

struct BoundExports {
  HMODULE module = LoadLibraryA("ringshift.dll");
  template <typename F>
  F bind(const char* name) const {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  }
  decltype(&OpenUsedColors) open = bind<decltype(&OpenUsedColors)>("OpenUsedColors");
  decltype(&CloseUsedColors) close = bind<decltype(&CloseUsedColors)>("CloseUsedColors");
  decltype(&StartDraw) startDraw = bind<decltype(&StartDraw)>("StartDraw");
  decltype(&EndDraw) endDraw = bind<decltype(&EndDraw)>("EndDraw");
  decltype(&DrawBitmap) draw = bind<decltype(&DrawBitmap)>("DrawBitmap");
  decltype(&DrawBitmap3) draw3 = bind<decltype(&DrawBitmap3)>("DrawBitmap3");
  bool complete() const { return module && open && close && startDraw && endDraw && draw && draw3; }
};

}  // namespace drawlib
