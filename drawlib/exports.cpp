// The library's seven operations and the process-wide state they share. Nothing is cached between
// calls: every draw looks its bitmap up, blits straight from the resource data and releases it.
#include "drawlib/exports.h"
#include "drawlib/image_ids.h"

#include "palette_build.h"
#include "win32/module.h"

namespace {

// The shared palette is the colour table of the first arrow.
constexpr int32_t kPaletteSource = drawlib::kArrowRight;
constexpr int32_t kInfoHeaderSize = 40;

HMODULE LibraryInstance = nullptr;
int32_t OpenCount = 0;
HPALETTE UsedPalette = nullptr;
HPALETTE SavedPalette = nullptr;
// Colour-table entries of the palette source; every draw finds the pixels of its bitmap after this
// many entries.
WORD UsedColorCount = 0;

BOOL LibraryEntry(HINSTANCE instance, DWORD, LPVOID) {
  LibraryInstance = instance;
  return TRUE;
}

// Finds, loads and locks bitmap `id` (its low 16 bits), hands its data to `use` and releases it,
// giving the release status. A bitmap that does not exist is not used, and the call reports the
// same status as a successful release.
template <typename Use>
int32_t WithBitmap(int32_t id, Use use) {
  HRSRC info = FindResourceA(LibraryInstance, MAKEINTRESOURCEA(id), RT_BITMAP);
  if (info == nullptr) return 0;
  HGLOBAL data = LoadResource(LibraryInstance, info);
  if (const void* bitmap = LockResource(data); bitmap != nullptr) use(static_cast<const BITMAPINFO*>(bitmap));
  return FreeResource(data);
}

const BYTE* PixelData(const BITMAPINFO* bitmap) {
  return reinterpret_cast<const BYTE*>(bitmap) + kInfoHeaderSize + std::ptrdiff_t{4} * UsedColorCount;
}

void Blit(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
          const BITMAPINFO* bitmap, uint32_t rop) {
  StretchDIBits(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, PixelData(bitmap), bitmap,
                DIB_RGB_COLORS, rop);
}

}  // namespace

MODULE_ENTRY_POINT(LibraryEntry);

extern "C" {

int32_t OpenUsedColors(void) {
  if (++OpenCount > 1) return OpenCount;
  UsedPalette = nullptr;
  return WithBitmap(kPaletteSource, [](const BITMAPINFO* bitmap) {
    UsedPalette = drawlib::BuildUsedPalette(&bitmap->bmiHeader, UsedColorCount);
  });
}

int32_t CloseUsedColors(void) {
  // A close without an open has no palette of its own to delete.
  if (OpenCount <= 0) return 0;
  if (--OpenCount > 0) return OpenCount;
  return DeleteObject(UsedPalette);
}

int32_t StartDraw(HDC dc) {
  SavedPalette = SelectPalette(dc, UsedPalette, FALSE);
  return static_cast<int32_t>(RealizePalette(dc));
}

HPALETTE EndDraw(HDC dc) { return SelectPalette(dc, SavedPalette, FALSE); }

int32_t DrawBitmap(HDC dc, int32_t x, int32_t y, int32_t id, uint32_t rop) {
  return WithBitmap(id, [&](const BITMAPINFO* bitmap) {
    const int width = bitmap->bmiHeader.biWidth, height = bitmap->bmiHeader.biHeight;
    Blit(dc, x, y, width, height, 0, 0, width, height, bitmap, rop);
  });
}

int32_t DrawBitmap2(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t id, uint32_t rop) {
  return WithBitmap(id, [&](const BITMAPINFO* bitmap) {
    Blit(dc, x, y, width, height, 0, 0, bitmap->bmiHeader.biWidth, bitmap->bmiHeader.biHeight, bitmap, rop);
  });
}

int32_t DrawBitmap3(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX, int32_t sourceY,
                    int32_t sourceWidth, int32_t sourceHeight, int32_t id, uint32_t rop) {
  return WithBitmap(id, [&](const BITMAPINFO* bitmap) {
    Blit(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bitmap, rop);
  });
}

}  // extern "C"
