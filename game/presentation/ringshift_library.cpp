#include <cstdint>

#include "drawlib/exports.h"
#include "module/lazy_import.h"
#include "presentation/drawing_library.h"
#include "win32/gdi.h"

namespace presentation {
namespace {

constexpr char kLibrary[] = "ringshift.dll";

// The game holds device contexts as 16-bit numbers; the library takes the handle they stand for.
HDC Handle(std::int16_t hdc) { return reinterpret_cast<HDC>(static_cast<std::intptr_t>(hdc)); }

class RingshiftDll : public DrawingLibrary {
 public:
  std::int32_t OpenUsedColors() override { return openUsedColors_(); }
  std::int32_t CloseUsedColors() override { return closeUsedColors_(); }
  std::int32_t StartDraw(std::int16_t hdc) override { return startDraw_(Handle(hdc)); }
  std::int32_t EndDraw(std::int16_t hdc) override {
    // The palette handle that comes back is a small number too.
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(endDraw_(Handle(hdc))));
  }
  std::int32_t DrawBitmap(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t id,
                          std::uint32_t rop) override {
    return drawBitmap_(Handle(hdc), x, y, id, rop);
  }
  std::int32_t DrawBitmap3(std::int16_t hdc, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                           std::int32_t sourceHeight, std::int32_t id, std::uint32_t rop) override {
    return drawBitmap3_(Handle(hdc), x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, id, rop);
  }

 private:
  // The types come from the library's own declarations; nothing of it is linked.
  module::LazyImport<decltype(::OpenUsedColors)> openUsedColors_{kLibrary, "OpenUsedColors"};
  module::LazyImport<decltype(::CloseUsedColors)> closeUsedColors_{kLibrary, "CloseUsedColors"};
  module::LazyImport<decltype(::StartDraw)> startDraw_{kLibrary, "StartDraw"};
  module::LazyImport<decltype(::EndDraw)> endDraw_{kLibrary, "EndDraw"};
  module::LazyImport<decltype(::DrawBitmap)> drawBitmap_{kLibrary, "DrawBitmap"};
  module::LazyImport<decltype(::DrawBitmap3)> drawBitmap3_{kLibrary, "DrawBitmap3"};
};

}  // namespace

DrawingLibrary& RingshiftLibrary() {
  static RingshiftDll library;
  return library;
}

}  // namespace presentation
