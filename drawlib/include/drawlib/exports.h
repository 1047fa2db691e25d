/* The drawing library's exported operations. The game binds them by name at run time; this
 * header gives their exact types (e.g. decltype(&DrawBitmap) for a bound pointer). */
#ifndef DRAWLIB_EXPORTS_H
#define DRAWLIB_EXPORTS_H

#include "win32/gdi.h"

#define DRAWLIB_EXPORT __attribute__((visibility("default")))

WIN32_BEGIN_DECLS

/* Opens the shared palette (built at the first open) and counts the open. */
DRAWLIB_EXPORT int32_t OpenUsedColors(void);
/* Counts a close; the last one deletes the shared palette. */
DRAWLIB_EXPORT int32_t CloseUsedColors(void);
/* Selects and realises the shared palette in dc; EndDraw puts back the palette it displaced. */
DRAWLIB_EXPORT int32_t StartDraw(HDC dc);
DRAWLIB_EXPORT HPALETTE EndDraw(HDC dc);
/* Draws bitmap `id` (low 16 bits) whole at its own size, stretched to width x height, or as the
 * source rectangle (rows counted upwards from the bottom row) onto the destination rectangle,
 * combined with the destination by the ternary raster operation `rop`. */
DRAWLIB_EXPORT int32_t DrawBitmap(HDC dc, int32_t x, int32_t y, int32_t id, uint32_t rop);
DRAWLIB_EXPORT int32_t DrawBitmap2(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t id,
                                   uint32_t rop);
DRAWLIB_EXPORT int32_t DrawBitmap3(HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                                   int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, int32_t id,
                                   uint32_t rop);

WIN32_END_DECLS

#endif
