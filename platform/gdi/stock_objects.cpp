// Stock objects, brushes, and the selection and deletion of objects. Deleting an object that a
// device context still holds puts the context back on the stock object of that kind, so a
// handle number handed out again never reaches a context by accident.
#include <utility>

#include "objects.h"

extern "C" {

HGDIOBJ GetStockObject(int i) {
  auto objects = gdi::LockObjects();
  switch (i) {
    case DEFAULT_PALETTE: return gdi::MakeHandle<HGDIOBJ>(objects.table.defaultPalette());
    case WHITE_BRUSH: return gdi::MakeHandle<HGDIOBJ>(objects.table.whiteBrush());
    case BLACK_BRUSH: return gdi::MakeHandle<HGDIOBJ>(objects.table.blackBrush());
    default: return nullptr;
  }
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto objects = gdi::LockObjects();
  return gdi::MakeHandle<HBRUSH>(objects.table.Add(gdi::Brush{color & 0xFFFFFFu}));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  auto objects = gdi::LockObjects();
  auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  const uint16_t brush = gdi::HandleNumber(h);
  // Palettes are selected with SelectPalette only.
  if (dc == nullptr || objects.table.Get<gdi::Brush>(brush) == nullptr) return nullptr;
  return gdi::MakeHandle<HGDIOBJ>(std::exchange(dc->brush, brush));
}

BOOL DeleteObject(HGDIOBJ ho) {
  auto objects = gdi::LockObjects();
  auto& table = objects.table;
  const uint16_t handle = gdi::HandleNumber(ho);
  if (table.IsStock(handle)) return TRUE;  // stock objects live for the whole process
  if (table.Get<gdi::Palette>(handle) == nullptr && table.Get<gdi::Brush>(handle) == nullptr) return FALSE;
  table.ForEachDeviceContext([&](gdi::DeviceContext& dc) {
    if (dc.palette == handle) dc.palette = table.defaultPalette();
    if (dc.brush == handle) dc.brush = table.whiteBrush();
    if (dc.realized == handle) dc.realized = 0;  // the number may name another palette later
  });
  return table.Remove(handle) ? TRUE : FALSE;
}

}  // extern "C"
