/* Device contexts over true-colour pixel surfaces and over 256-colour palette devices, logical
 * palettes and the stretch blit of packed device-independent bitmaps. */
#ifndef WIN32_GDI_H
#define WIN32_GDI_H

#include "win32/types.h"

WIN32_BEGIN_DECLS

#pragma pack(push, 1)
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO;

typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY;

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT;

typedef struct tagLOGPALETTE {
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE;
#pragma pack(pop)

#define BI_RGB 0
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define GDI_ERROR 0xFFFFFFFFu

#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define NOTSRCCOPY 0x00330008u
#define PATCOPY 0x00F00021u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

#define WHITE_BRUSH 0
#define BLACK_BRUSH 4
#define DEFAULT_PALETTE 15

/* Palettes and objects. Handles of every kind are numbers from 1 to 32767 out of one table; a
 * new device context holds the default palette (the twenty static colours) and the white brush.
 * Selecting or realising a palette changes no pixel. RealizePalette reports the number of entries
 * of the selected logical palette (all count as mapped), or GDI_ERROR for a handle that is no
 * device context; on a palette device it loads those entries into the device's colour table,
 * entry i at index i. Deleting a palette or brush that a context holds puts the context back on
 * the default palette or the white brush; deleting a stock object does nothing and succeeds. */
WIN32_API HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal);
WIN32_API HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hpal, BOOL bForceBkgd);
WIN32_API UINT WINAPI RealizePalette(HDC hdc);
WIN32_API UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, PALETTEENTRY* pPalEntries);
WIN32_API HGDIOBJ WINAPI GetStockObject(int i);
WIN32_API BOOL WINAPI DeleteObject(HGDIOBJ ho);
WIN32_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
/* Selects a brush (the pattern of the raster operations); palettes go through SelectPalette. */
WIN32_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
WIN32_API BOOL WINAPI DeleteDC(HDC hdc);

/* The stretch blit of an uncompressed 8-bit packed bitmap, colours from its table
 * (DIB_RGB_COLORS) or from the selected palette (DIB_PAL_COLORS). On a palette device every
 * colour becomes the index of the device's colour table that shows the nearest colour (the
 * lowest such index), except that an entry of the bitmap's table keeps its own index where the
 * device shows exactly its colour there; the operation then acts on the indices, the pattern
 * being the index of the brush's colour. An index beyond the bitmap's table is black. Source rectangles are in the
 * bitmap's own coordinates: y counts rows from the first stored row, upwards from the bottom row
 * of a bottom-up bitmap (positive height), downwards from the top row of a top-down one; the
 * rectangle is drawn upright. Sizes differ: nearest-neighbour sampling at pixel centres; a
 * destination size whose sign differs from the source size mirrors that axis, the rectangle
 * lying between the corner and corner + size. Pixels outside the surface or whose source lies
 * outside the bitmap are left alone. The Boolean operation is bits 16 to 23 of rop, with the
 * selected brush as the pattern. The bits must hold every row the header claims, (biWidth
 * rounded up to four bytes) times |biHeight| bytes: with no length given, the call cannot check
 * that. A header whose image would exceed 2^31 - 1 bytes, which no bitmap can have, fails the call.
 * Returns the number of destination rows drawn; 0 when nothing is drawn or the call is bad. */
WIN32_API int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                                   int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi,
                                   UINT iUsage, DWORD rop);

/* Surfaces. These are the layer's own additions: device contexts over 32-bit pixels laid out as
 * 0xFFRRGGBB words, row by row from the top, which is the layout of a QImage in Format_RGB32.
 * Sides run from 1 to 32768 pixels. GdiCreateSurfaceDC allocates a surface cleared to black,
 * freed by DeleteDC; GdiCreatePixelsDC draws into pixels the caller owns and keeps alive until
 * DeleteDC (strideBytes: a multiple of 4, at least 4 x width). GdiSurfacePixels gives a
 * context's pixels and, where the pointers are not null, its size and stride; null for a bad
 * handle or a palette device. */
WIN32_API HDC WINAPI GdiCreateSurfaceDC(int width, int height);
WIN32_API HDC WINAPI GdiCreatePixelsDC(uint32_t* pixels, int width, int height, int strideBytes);
WIN32_API uint32_t* WINAPI GdiSurfacePixels(HDC hdc, int* width, int* height, int* strideBytes);

/* Palette devices, the layer's own too: a surface of one byte a pixel, each a colour index, and a
 * colour table of 256 entries that says what each index shows, as the screen of a 256-colour
 * display does. A new one holds index 0 everywhere and shows the twenty static colours at the two
 * ends of its table (indices 0 to 9 and 246 to 255), black between them; RealizePalette loads
 * other colours. GdiSurfaceIndices gives the indices (null for a bad handle or a true-colour
 * context), GdiSurfaceColours copies the colour table into 256 0xFFRRGGBB words (FALSE for a bad
 * handle or a true-colour context). GdiSurfaceColourLoads counts the loads of the colour table
 * since the device was made, the first included (0 for a bad handle or a true-colour context): a
 * table read earlier is still the table while the count stays the same. */
WIN32_API HDC WINAPI GdiCreatePaletteSurfaceDC(int width, int height);
WIN32_API uint8_t* WINAPI GdiSurfaceIndices(HDC hdc, int* width, int* height, int* strideBytes);
WIN32_API BOOL WINAPI GdiSurfaceColours(HDC hdc, uint32_t* colours);
WIN32_API DWORD WINAPI GdiSurfaceColourLoads(HDC hdc);

/* The smallest rectangle that holds every pixel drawn on the context since the last call, or
 * since it was made (right and bottom just outside it; all 0 when nothing was
 * drawn); the next call starts afresh. FALSE for a bad handle. */
WIN32_API BOOL WINAPI GdiTakeDrawnBounds(HDC hdc, RECT* bounds);

WIN32_END_DECLS

#endif
