// Device contexts over true-colour pixel surfaces. A new context holds the default palette and
// the white brush.
#include <limits>

#include "objects.h"

namespace {

// Surfaces are limited so that every pixel offset fits comfortably in the arithmetic of a blit.
constexpr int kMaxSide = 1 << 15;

HDC AddDeviceContext(gdi::DeviceContext dc) {
  auto objects = gdi::LockObjects();
  dc.palette = objects.table.defaultPalette();
  dc.brush = objects.table.whiteBrush();
  const uint16_t handle = objects.table.Add(std::move(dc));
  if (auto* added = objects.table.Get<gdi::DeviceContext>(handle); added != nullptr && !added->ownPixels.empty())
    added->pixels = added->ownPixels.data();  // the vector moved into the table
  return gdi::MakeHandle<HDC>(handle);
}

}  // namespace

extern "C" {

HDC GdiCreateSurfaceDC(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  gdi::DeviceContext dc;
  dc.ownPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  dc.width = width;
  dc.height = height;
  dc.stridePixels = width;
  return AddDeviceContext(std::move(dc));
}

HDC GdiCreatePixelsDC(uint32_t* pixels, int width, int height, int strideBytes) {
  if (pixels == nullptr || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      strideBytes % 4 != 0 || strideBytes / 4 < width)
    return nullptr;
  gdi::DeviceContext dc;
  dc.pixels = pixels;
  dc.width = width;
  dc.height = height;
  dc.stridePixels = strideBytes / 4;
  return AddDeviceContext(std::move(dc));
}

uint32_t* GdiSurfacePixels(HDC hdc, int* width, int* height, int* strideBytes) {
  auto objects = gdi::LockObjects();
  const auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  if (dc == nullptr) return nullptr;
  if (width != nullptr) *width = dc->width;
  if (height != nullptr) *height = dc->height;
  if (strideBytes != nullptr) *strideBytes = dc->stridePixels * 4;
  return dc->pixels;
}

BOOL DeleteDC(HDC hdc) {
  auto objects = gdi::LockObjects();
  const uint16_t handle = gdi::HandleNumber(hdc);
  if (objects.table.Get<gdi::DeviceContext>(handle) == nullptr) return FALSE;
  return objects.table.Remove(handle) ? TRUE : FALSE;
}

}  // extern "C"
