// Device contexts over true-colour pixel surfaces and over palette devices. A new context holds
// the default palette and the white brush.
#include <algorithm>
#include <limits>

#include "objects.h"

namespace {

// Surfaces are limited so that every pixel offset fits comfortably in the arithmetic of a blit.
constexpr int kMaxSide = 1 << 15;

// Each side must be 1 to 32768 pixels; zero or negative sizes make no context.
bool FitsSurface(int width, int height) { return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide; }

HDC AddDeviceContext(gdi::DeviceContext dc) {
  auto objects = gdi::LockObjects();
  // Every new context starts with the default palette and the white brush, set under the object
  // lock.
  dc.palette = objects.table.defaultPalette();
  dc.brush = objects.table.whiteBrush();
  const uint16_t handle = objects.table.Add(std::move(dc));
  // Pixels and indices are pointed at the vectors the table now holds; a context over caller
  // pixels has ownPixels empty and keeps the caller's pointer.
  if (auto* added = objects.table.Get<gdi::DeviceContext>(handle); added != nullptr) {
    // The vectors moved into the table.
    if (!added->ownPixels.empty()) added->pixels = added->ownPixels.data();
    if (!added->ownIndices.empty()) added->indices = added->ownIndices.data();
  }
  return gdi::MakeHandle<HDC>(handle);
}

// What a palette device shows before any palette is realised in it: the twenty static colours of
// the default palette, ten at either end of the table, and black between them.
std::array<uint32_t, 256> StaticColours() {
  auto objects = gdi::LockObjects();
  const auto& statics = objects.table.Get<gdi::Palette>(objects.table.defaultPalette())->entries;
  std::array<uint32_t, 256> colours;
  colours.fill(0xFF000000u);
  // With 20 static colours half is 10: entries 0–9 go to slots 0–9, entries 10–19 to 256 − 20 + i,
  // slots 246–255.
  const size_t half = statics.size() / 2;
  for (size_t i = 0; i < statics.size(); ++i)
    colours[i < half ? i : colours.size() - statics.size() + i] = gdi::Word(statics[i]);
  return colours;
}

}  // namespace

extern "C" {

HDC GdiCreateSurfaceDC(int width, int height) {
  if (!FitsSurface(width, height)) return nullptr;
  gdi::DeviceContext dc;
  // A surface of its own starts opaque black; pixels is set once the context is in the table.
  dc.ownPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  dc.width = width;
  dc.height = height;
  dc.stridePixels = width;
  return AddDeviceContext(std::move(dc));
}

HDC GdiCreatePixelsDC(uint32_t* pixels, int width, int height, int strideBytes) {
  // The stride must be whole pixels covering the width: width 100 takes 400 or 404 bytes (101
  // pixels per row), not 398.
  if (pixels == nullptr || !FitsSurface(width, height) || strideBytes % 4 != 0 || strideBytes / 4 < width)
    return nullptr;
  gdi::DeviceContext dc;
  dc.pixels = pixels;
  dc.width = width;
  dc.height = height;
  dc.stridePixels = strideBytes / 4;
  return AddDeviceContext(std::move(dc));
}

HDC GdiCreatePaletteSurfaceDC(int width, int height) {
  if (!FitsSurface(width, height)) return nullptr;
  gdi::DeviceContext dc;
  // Every index starts at 0, the first static colour.
  dc.ownIndices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  dc.width = width;
  dc.height = height;
  dc.stridePixels = width;
  dc.colours = StaticColours();
  dc.ColoursChanged();
  return AddDeviceContext(std::move(dc));
}

// Null for contexts without indices, such as true-colour ones; one byte per index makes the pixel
// stride the byte stride.
uint8_t* GdiSurfaceIndices(HDC hdc, int* width, int* height, int* strideBytes) {
  auto objects = gdi::LockObjects();
  const auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  if (dc == nullptr || dc->indices == nullptr) return nullptr;
  if (width != nullptr) *width = dc->width;
  if (height != nullptr) *height = dc->height;
  if (strideBytes != nullptr) *strideBytes = dc->stridePixels;
  return dc->indices;
}

BOOL GdiSurfaceColours(HDC hdc, uint32_t* colours) {
  auto objects = gdi::LockObjects();
  const auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  // Copies the whole colour table, as many entries as the context holds.
  if (dc == nullptr || dc->indices == nullptr || colours == nullptr) return FALSE;
  std::copy(dc->colours.begin(), dc->colours.end(), colours);
  return TRUE;
}

// 0 for unknown handles and for contexts without indices.
DWORD GdiSurfaceColourLoads(HDC hdc) {
  auto objects = gdi::LockObjects();
  const auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  return dc == nullptr || dc->indices == nullptr ? 0 : dc->colourLoads;
}

// Reports the bounds drawn since the last call and resets them, so a second call with no drawing
// between reports a default Bounds.
BOOL GdiTakeDrawnBounds(HDC hdc, RECT* bounds) {
  auto objects = gdi::LockObjects();
  auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  if (dc == nullptr || bounds == nullptr) return FALSE;
  const gdi::Bounds drawn = dc->drawn.Empty() ? gdi::Bounds{} : dc->drawn;
  *bounds = RECT{drawn.left, drawn.top, drawn.right, drawn.bottom};
  dc->drawn = {};
  return TRUE;
}

// Fills the sizes even when pixels is null; the stride is converted to bytes, four per pixel.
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
  // A handle of another object kind is left in the table and gives FALSE.
  if (objects.table.Get<gdi::DeviceContext>(handle) == nullptr) return FALSE;
  return objects.table.Remove(handle) ? TRUE : FALSE;
}

}  // extern "C"
