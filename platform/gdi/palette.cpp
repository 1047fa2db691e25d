// Logical palettes. Selecting and realising a palette changes no pixel. RealizePalette gives the
// number of entries of the selected logical palette (every entry counts as mapped), or GDI_ERROR
// for a handle that is no device context; on a palette device it also loads the selected
// palette's entries into the device's colour table, entry i at index i, which changes what the
// indices already drawn show.
#include <algorithm>
#include <utility>

#include "objects.h"

extern "C" {

HPALETTE CreatePalette(const LOGPALETTE* plpal) {
  if (plpal == nullptr || plpal->palVersion != 0x300 || plpal->palNumEntries == 0 || plpal->palNumEntries > 256)
    return nullptr;
  gdi::Palette palette;
  palette.entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
  auto objects = gdi::LockObjects();
  return gdi::MakeHandle<HPALETTE>(objects.table.Add(std::move(palette)));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL) {
  auto objects = gdi::LockObjects();
  auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  const uint16_t palette = gdi::HandleNumber(hpal);
  if (dc == nullptr || objects.table.Get<gdi::Palette>(palette) == nullptr) return nullptr;
  return gdi::MakeHandle<HPALETTE>(std::exchange(dc->palette, palette));
}

UINT RealizePalette(HDC hdc) {
  auto objects = gdi::LockObjects();
  auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  if (dc == nullptr) return GDI_ERROR;
  const auto* palette = objects.table.Get<gdi::Palette>(dc->palette);
  if (palette == nullptr) return 0;
  // Realising the palette the table holds already would write the same entries again.
  if (dc->indices != nullptr && dc->realized != dc->palette) {
    std::transform(palette->entries.begin(), palette->entries.end(), dc->colours.begin(), gdi::Word);
    dc->ColoursChanged();
    dc->realized = dc->palette;
  }
  return static_cast<UINT>(palette->entries.size());
}

UINT GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, PALETTEENTRY* pPalEntries) {
  auto objects = gdi::LockObjects();
  const auto* palette = objects.table.Get<gdi::Palette>(gdi::HandleNumber(hpal));
  if (palette == nullptr) return 0;
  const auto size = static_cast<UINT>(palette->entries.size());
  if (pPalEntries == nullptr) return size;  // asking for the number of entries
  if (iStart >= size) return 0;
  const UINT count = std::min(cEntries, size - iStart);
  std::copy_n(palette->entries.begin() + iStart, count, pPalEntries);
  return count;
}

}  // extern "C"
