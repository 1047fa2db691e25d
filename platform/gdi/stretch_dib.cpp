// The stretch blit of packed 8-bit device-independent bitmaps onto a device context's surface.
//
// Rectangles are given by a corner and a signed size; a rectangle covers the pixels between its
// two edges, and opposite signs of the destination and source sizes on an axis mirror the image
// on that axis. Source rectangles are in the bitmap's own coordinates: x counts columns from the
// left, y counts rows from the first stored row, which is the bottom row of a bottom-up bitmap
// (positive height) and the top row of a top-down one; the rectangle is drawn upright either way.
// Sizes are matched by nearest-neighbour sampling at pixel centres. Destination pixels outside
// the surface and those whose source pixel lies outside the bitmap are left alone.
//
// The result is the number of destination rows drawn: 0 for a call that fails or draws nothing.
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "objects.h"
#include "raster_op.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint8_t kCopy = 0xCC;
constexpr uint8_t kAnd = 0x88;
constexpr uint8_t kXor = 0x66;
// The longest bitmap header there is (the fifth version); the colour table follows the header,
// so a longer claimed size can only be damage.
constexpr DWORD kLongestHeader = 124;

// One axis of the blit: the first destination position drawn and, for it and each following
// position, the source position it shows. Positions that fall outside either image are cut
// from both ends; the sampling is monotonic, so none lie inside the run.
struct AxisMap {
  int64_t destFirst = 0;
  std::vector<int32_t> source;
};

// `reverse` walks the source rectangle from its far edge, for the rows of a bottom-up bitmap.
bool MapAxis(int64_t destCorner, int64_t destSize, int64_t srcCorner, int64_t srcSize, int64_t destLimit,
             int64_t srcLimit, bool reverse, AxisMap& map) {
  map.source.clear();
  if (destSize == 0 || srcSize == 0) return false;
  const bool mirrored = (destSize < 0) != (srcSize < 0);
  const int64_t destFrom = destSize < 0 ? destCorner + destSize : destCorner;
  const int64_t srcFrom = srcSize < 0 ? srcCorner + srcSize : srcCorner;
  const int64_t destLength = std::llabs(destSize);
  const int64_t srcLength = std::llabs(srcSize);
  int64_t first = std::max<int64_t>(destFrom, 0);
  const int64_t end = std::min<int64_t>(destFrom + destLength, destLimit);
  for (int64_t dest = first; dest < end; ++dest) {
    const int64_t step = mirrored ? destFrom + destLength - 1 - dest : dest - destFrom;
    // At the same size every position samples itself; only a stretch needs the division.
    const int64_t offset = srcLength == destLength ? step : (2 * step + 1) * srcLength / (2 * destLength);
    const int64_t source = reverse ? srcFrom + srcLength - 1 - offset : srcFrom + offset;
    if (source < 0 || source >= srcLimit) {
      if (map.source.empty()) first = dest + 1;
      else break;
      continue;
    }
    map.source.push_back(static_cast<int32_t>(source));
  }
  map.destFirst = first;
  return !map.source.empty();
}

struct Blit {
  const gdi::DeviceContext* dc;
  const BYTE* bits;
  int64_t srcStride;
  const AxisMap* columns;
  const AxisMap* rows;
  std::array<uint32_t, 256> colours;
};

// Walks every drawn pixel, handing the destination word and the source colour to `combine`.
template <typename Combine>
void BlitRows(const Blit& blit, Combine combine) {
  const auto& columns = blit.columns->source;
  const size_t width = columns.size();
  // An unscaled, unmirrored run reads consecutive source bytes.
  const bool consecutive = columns.back() - columns.front() + 1 == static_cast<int32_t>(width) &&
                           (width == 1 || columns[1] > columns[0]);
  // The surface never overlaps the bitmap or the colour table; saying so lets the compiler keep
  // the table's address in a register instead of reloading it after every store.
  const uint32_t* __restrict colours = blit.colours.data();
  const int32_t* __restrict columnMap = columns.data();
  int64_t y = blit.rows->destFirst;
  for (const int32_t sourceRow : blit.rows->source) {
    const BYTE* __restrict src = blit.bits + sourceRow * blit.srcStride;
    uint32_t* __restrict dst = blit.dc->pixels + y * blit.dc->stridePixels + blit.columns->destFirst;
    if (consecutive) {
      src += columnMap[0];
      size_t x = 0;
      // Four indices at a time, from one load; the first index is the lowest byte.
      static_assert(std::endian::native == std::endian::little);
      for (; x + 4 <= width; x += 4) {
        uint32_t quad;
        std::memcpy(&quad, src + x, sizeof quad);
        combine(dst[x], colours[quad & 0xFF]);
        combine(dst[x + 1], colours[(quad >> 8) & 0xFF]);
        combine(dst[x + 2], colours[(quad >> 16) & 0xFF]);
        combine(dst[x + 3], colours[quad >> 24]);
      }
      for (; x < width; ++x) combine(dst[x], colours[src[x]]);
    } else {
      for (size_t x = 0; x < width; ++x) combine(dst[x], colours[src[columnMap[x]]]);
    }
    ++y;
  }
}

uint32_t Pixel(BYTE red, BYTE green, BYTE blue) {
  return kOpaque | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

// The colour of every index: from the bitmap's colour table, or, for DIB_PAL_COLORS, from the
// entries of the context's palette that the table names. Indices beyond the table are black.
bool ColourTable(const BITMAPINFO& info, UINT usage, const gdi::Palette* palette, std::array<uint32_t, 256>& colours) {
  const DWORD used = info.bmiHeader.biClrUsed;
  const size_t count = used == 0 || used > 256 ? 256 : used;
  const BYTE* table = reinterpret_cast<const BYTE*>(&info) + info.bmiHeader.biSize;
  colours.fill(kOpaque);
  if (usage == DIB_RGB_COLORS) {
    for (size_t i = 0; i < count; ++i) colours[i] = Pixel(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
    return true;
  }
  if (usage != DIB_PAL_COLORS || palette == nullptr) return false;
  for (size_t i = 0; i < count; ++i) {
    const size_t index = static_cast<size_t>(table[2 * i] | table[2 * i + 1] << 8);
    if (index < palette->entries.size()) {
      const PALETTEENTRY& entry = palette->entries[index];
      colours[i] = Pixel(entry.peRed, entry.peGreen, entry.peBlue);
    }
  }
  return true;
}

}  // namespace

extern "C" int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                             int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                             DWORD rop) {
  if (lpBits == nullptr || lpbmi == nullptr) return 0;
  const BITMAPINFOHEADER& header = lpbmi->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > kLongestHeader || header.biWidth <= 0 || header.biHeight == 0 ||
      header.biBitCount != 8 || header.biCompression != BI_RGB)
    return 0;

  auto objects = gdi::LockObjects();
  const auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  if (dc == nullptr) return 0;

  Blit blit{dc, static_cast<const BYTE*>(lpBits), (static_cast<int64_t>(header.biWidth) + 3) / 4 * 4, nullptr, nullptr, {}};
  if (!ColourTable(*lpbmi, iUsage, objects.table.Get<gdi::Palette>(dc->palette), blit.colours)) return 0;

  thread_local AxisMap columns;
  thread_local AxisMap rows;
  const bool bottomUp = header.biHeight > 0;
  if (!MapAxis(xDest, DestWidth, xSrc, SrcWidth, dc->width, header.biWidth, false, columns) ||
      !MapAxis(yDest, DestHeight, ySrc, SrcHeight, dc->height, std::llabs(static_cast<int64_t>(header.biHeight)),
               bottomUp, rows))
    return 0;
  blit.columns = &columns;
  blit.rows = &rows;

  const auto operation = static_cast<uint8_t>(rop >> 16);
  switch (operation) {
    case kCopy:
      BlitRows(blit, [](uint32_t& d, uint32_t s) { d = s; });
      break;
    case kAnd:
      BlitRows(blit, [](uint32_t& d, uint32_t s) { d &= s; });
      break;
    case kXor:
      BlitRows(blit, [](uint32_t& d, uint32_t s) { d ^= s & ~kOpaque; });
      break;
    default: {
      const auto* brush = objects.table.Get<gdi::Brush>(dc->brush);
      const COLORREF colour = brush != nullptr ? brush->color : RGB(255, 255, 255);
      const uint32_t pattern = Pixel(static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16));
      const gdi::TernaryOp ternary(operation, pattern);
      BlitRows(blit, [&](uint32_t& d, uint32_t s) { d = ternary.Apply(s, d) | kOpaque; });
    }
  }
  return static_cast<int>(rows.source.size());
}
