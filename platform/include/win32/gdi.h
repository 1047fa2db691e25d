/* Device contexts over true-colour pixel surfaces, logical palettes and the stretch blit of packed
 * device-independent bitmaps. */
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

/* Palettes and objects. */
WIN32_API HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal);
WIN32_API HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hpal, BOOL bForceBkgd);
WIN32_API UINT WINAPI RealizePalette(HDC hdc);
WIN32_API UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, PALETTEENTRY* pPalEntries);
WIN32_API HGDIOBJ WINAPI GetStockObject(int i);
WIN32_API BOOL WINAPI DeleteObject(HGDIOBJ ho);
WIN32_API HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WIN32_API HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);
WIN32_API BOOL WINAPI DeleteDC(HDC hdc);

/* The stretch blit: source rectangles in the bitmap's own coordinates (rows counted upwards from
 * the bottom row for a bottom-up bitmap), nearest-neighbour scaling, the Boolean operation taken
 * from bits 16 to 23 of rop. Returns the number of scan lines copied, 0 on failure. */
WIN32_API int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight,
                                   int xSrc, int ySrc, int SrcWidth, int SrcHeight,
                                   const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop);

/* Surfaces. These are the layer's own additions: device contexts over 32-bit pixels laid out as
 * 0xFFRRGGBB words, row by row from the top, which is the layout of a QImage in Format_RGB32. */
WIN32_API HDC WINAPI GdiCreateSurfaceDC(int width, int height);
WIN32_API HDC WINAPI GdiCreatePixelsDC(uint32_t* pixels, int width, int height, int strideBytes);
WIN32_API uint32_t* WINAPI GdiSurfacePixels(HDC hdc, int* width, int* height, int* strideBytes);

WIN32_END_DECLS

#endif
