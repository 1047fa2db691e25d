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
// The bits are read where the header says the rows lie, (biWidth rounded up to four bytes) times
// |biHeight| bytes; with no length given, the call cannot tell whether the caller passed that many.
// It refuses sizes that no bitmap can have, an image beyond kLargestImage bytes, so that no row
// offset overflows.
//
// The result is the number of destination rows drawn: 0 for a call that fails or draws nothing.
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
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
// The most bytes a bitmap's image can have: its size and the offset of every row are signed 32-bit
// numbers.
constexpr int64_t kLargestImage = INT32_MAX;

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
  if (srcLength == destLength && !mirrored) {
    // Unscaled, the common case: source = base + dest (base - dest when reversed), so the positions
    // that lie inside both images form one range, worked out at once.
    const int64_t base = reverse ? srcFrom + srcLength - 1 + destFrom : srcFrom - destFrom;
    const int64_t from = std::max(first, reverse ? base - srcLimit + 1 : -base);
    const int64_t to = std::min(end, reverse ? base + 1 : srcLimit - base);
    if (from >= to) return false;
    map.destFirst = from;
    map.source.resize(static_cast<size_t>(to - from));
    const auto start = static_cast<int32_t>(reverse ? base - from : base + from);
    const int32_t step = reverse ? -1 : 1;
    int32_t* const source = map.source.data();
    const auto length = static_cast<int32_t>(map.source.size());
    for (int32_t i = 0; i < length; ++i) source[i] = start + step * i;
    return true;
  }
  for (int64_t dest = first; dest < end; ++dest) {
    const int64_t step = mirrored ? destFrom + destLength - 1 - dest : dest - destFrom;
    // At the same size every position samples itself; only a stretch needs the division.
    const int64_t offset = srcLength == destLength ? step : (2 * step + 1) * srcLength / (2 * destLength);
    const int64_t source = reverse ? srcFrom + srcLength - 1 - offset : srcFrom + offset;
    if (source < 0 || source >= srcLimit) {
      if (map.source.empty())
        first = dest + 1;
      else
        break;
      continue;
    }
    map.source.push_back(static_cast<int32_t>(source));
  }
  map.destFirst = first;
  return !map.source.empty();
}

// A blit onto surface words of type Word: 32-bit colours or 8-bit colour indices.
template <typename Word>
struct Blit {
  Word* surface;
  int64_t surfaceStride;
  const BYTE* bits;
  int64_t srcStride;
  const AxisMap* columns;
  const AxisMap* rows;
  std::array<Word, 256> words;  // what each index of the bitmap puts on the surface
};

// Whether the columns are an unscaled, unmirrored run: consecutive source bytes.
bool Consecutive(const std::vector<int32_t>& columns) {
  return columns.back() - columns.front() + 1 == static_cast<int32_t>(columns.size()) &&
         (columns.size() == 1 || columns[1] > columns[0]);
}

// Walks every drawn pixel, handing the surface word and the source's word to `combine`.
template <typename Word, typename Combine>
void BlitRows(const Blit<Word>& blit, Combine combine) {
  const auto& columns = blit.columns->source;
  const size_t width = columns.size();
  const bool consecutive = Consecutive(columns);
  // The surface never overlaps the bitmap or the word table; saying so lets the compiler keep
  // the table's address in a register instead of reloading it after every store.
  const Word* __restrict words = blit.words.data();
  const int32_t* __restrict columnMap = columns.data();
  int64_t y = blit.rows->destFirst;
  for (const int32_t sourceRow : blit.rows->source) {
    const BYTE* __restrict src = blit.bits + sourceRow * blit.srcStride;
    Word* __restrict dst = blit.surface + y * blit.surfaceStride + blit.columns->destFirst;
    if (consecutive) {
      src += columnMap[0];
      size_t x = 0;
      // Four indices at a time, from one load; the first index is the lowest byte.
      static_assert(std::endian::native == std::endian::little);
      for (; x + 4 <= width; x += 4) {
        uint32_t quad;
        std::memcpy(&quad, src + x, sizeof quad);
        combine(dst[x], words[quad & 0xFF]);
        combine(dst[x + 1], words[(quad >> 8) & 0xFF]);
        combine(dst[x + 2], words[(quad >> 16) & 0xFF]);
        combine(dst[x + 3], words[quad >> 24]);
      }
      for (; x < width; ++x) combine(dst[x], words[src[x]]);
    } else {
      for (size_t x = 0; x < width; ++x) combine(dst[x], words[src[columnMap[x]]]);
    }
    ++y;
  }
}

// An unscaled, unmirrored copy whose indices stay as they are: byte rows copied whole.
bool CopyRowsUnchanged(const Blit<uint8_t>& blit) {
  const auto& columns = blit.columns->source;
  const size_t width = columns.size();
  if (!Consecutive(columns)) return false;
  int64_t y = blit.rows->destFirst;
  for (const int32_t sourceRow : blit.rows->source) {
    std::memcpy(blit.surface + y * blit.surfaceStride + blit.columns->destFirst,
                blit.bits + sourceRow * blit.srcStride + columns.front(), width);
    ++y;
  }
  return true;
}

uint32_t Pixel(BYTE red, BYTE green, BYTE blue) {
  return kOpaque | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | blue;
}

// The colour-table entries a bitmap carries.
size_t TableSize(const BITMAPINFO& info) {
  const DWORD used = info.bmiHeader.biClrUsed;
  return used == 0 || used > 256 ? 256 : used;
}

const BYTE* TableOf(const BITMAPINFO& info) { return reinterpret_cast<const BYTE*>(&info) + info.bmiHeader.biSize; }

// The colour of every index: from the bitmap's colour table, or, for DIB_PAL_COLORS, from the
// entries of the context's palette that the table names. Indices beyond the table are black.
bool ColourTable(const BITMAPINFO& info, UINT usage, const gdi::Palette* palette, std::array<uint32_t, 256>& colours) {
  const size_t count = TableSize(info);
  const BYTE* table = TableOf(info);
  colours.fill(kOpaque);
  if (usage == DIB_RGB_COLORS) {
    for (size_t i = 0; i < count; ++i) colours[i] = Pixel(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
    return true;
  }
  if (usage != DIB_PAL_COLORS || palette == nullptr) return false;
  for (size_t i = 0; i < count; ++i) {
    const size_t index = static_cast<size_t>(table[2 * i] | table[2 * i + 1] << 8);
    if (index < palette->entries.size()) colours[i] = gdi::Word(palette->entries[index]);
  }
  return true;
}

// The index of the device's colour table that shows the nearest colour, the lowest of equals.
uint8_t NearestIndex(const std::array<uint32_t, 256>& shown, uint32_t colour) {
  auto distance = [colour](uint32_t other) {
    int sum = 0;
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>(colour >> shift & 0xFF) - static_cast<int>(other >> shift & 0xFF);
      sum += d * d;
    }
    return sum;
  };
  size_t nearest = 0;
  int best = distance(shown[0]);
  for (size_t i = 1; i < shown.size() && best != 0; ++i) {
    const int d = distance(shown[i]);
    if (d < best) {
      nearest = i;
      best = d;
    }
  }
  return static_cast<uint8_t>(nearest);
}

// Whether a DIB_RGB_COLORS bitmap carries exactly the colours the device shows, index for index,
// so that every index stays as it is: the common case of a palette device, told at a glance.
bool CarriesDeviceColours(const BITMAPINFO& info, UINT usage, const gdi::DeviceContext& dc) {
  const std::array<uint32_t, 256>& shown = dc.colours;
  if (usage != DIB_RGB_COLORS || TableSize(info) != shown.size()) return false;
  const BYTE* table = TableOf(info);
  // With its reserved bytes zero, as tables have them, the table is the device's own at once.
  if (std::memcmp(table, dc.tableEntries.data(), sizeof dc.tableEntries) == 0) return true;
  uint32_t differences = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    uint32_t entry;  // blue, green, red, reserved: 0x00RRGGBB read as a little-endian word
    std::memcpy(&entry, table + 4 * i, sizeof entry);
    differences |= ((entry & 0xFFFFFFu) | kOpaque) ^ shown[i];
  }
  return differences == 0;
}

// The device index of every index of the bitmap; false when the usage is bad.
bool IndexTable(const BITMAPINFO& info, UINT usage, const gdi::Palette* palette, const std::array<uint32_t, 256>& shown,
                std::array<uint8_t, 256>& indices) {
  std::array<uint32_t, 256> colours;
  if (!ColourTable(info, usage, palette, colours)) return false;
  std::optional<uint8_t> black;
  for (size_t i = 0; i < colours.size(); ++i) {
    if (colours[i] == shown[i]) {
      indices[i] = static_cast<uint8_t>(i);
    } else if (colours[i] == kOpaque) {
      if (!black) black = NearestIndex(shown, kOpaque);
      indices[i] = *black;
    } else {
      indices[i] = NearestIndex(shown, colours[i]);
    }
  }
  return true;
}

// The pattern of the ternary operations: the selected brush, white without one.
uint32_t BrushColour(gdi::ObjectTable& table, const gdi::DeviceContext& dc) {
  const auto* brush = table.Get<gdi::Brush>(dc.brush);
  const COLORREF colour = brush != nullptr ? brush->color : RGB(255, 255, 255);
  return Pixel(static_cast<BYTE>(colour), static_cast<BYTE>(colour >> 8), static_cast<BYTE>(colour >> 16));
}

// Combines the source with the surface by the operation byte: copy, AND and XOR directly, every
// other operation through its truth table with the pattern that `pattern` gives. Surface words
// keep their opacity bits.
template <typename Word, typename Pattern>
void Combine(const Blit<Word>& blit, uint8_t operation, Pattern pattern) {
  constexpr Word kKept = sizeof(Word) == 4 ? static_cast<Word>(kOpaque) : 0;
  switch (operation) {
    case kCopy: BlitRows(blit, [](Word& d, Word s) { d = s; }); break;
    case kAnd: BlitRows(blit, [](Word& d, Word s) { d &= s; }); break;
    case kXor: BlitRows(blit, [](Word& d, Word s) { d ^= static_cast<Word>(s & ~kKept); }); break;
    default: {
      const gdi::TernaryOp ternary(operation, pattern());
      BlitRows(blit, [&](Word& d, Word s) { d = static_cast<Word>(ternary.Apply(s, d) | kKept); });
    }
  }
}

// The bytes from one stored row to the next, or nothing when the image would be larger than any
// bitmap can be. The sizes are taken as 64-bit numbers, in which the product of two 32-bit sizes
// cannot overflow.
std::optional<int64_t> RowStride(const BITMAPINFOHEADER& header) {
  const int64_t stride = (static_cast<int64_t>(header.biWidth) + 3) / 4 * 4;
  const int64_t rows = std::llabs(static_cast<int64_t>(header.biHeight));
  if (stride * rows > kLargestImage) return std::nullopt;
  return stride;
}

}  // namespace

extern "C" int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                             int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                             DWORD rop) {
  if (lpBits == nullptr || lpbmi == nullptr) return 0;
  const BITMAPINFOHEADER& header = lpbmi->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > kLongestHeader || header.biWidth <= 0 ||
      header.biHeight == 0 || header.biBitCount != 8 || header.biCompression != BI_RGB)
    return 0;
  const auto srcStride = RowStride(header);
  if (!srcStride) return 0;

  auto objects = gdi::LockObjects();
  auto* dc = objects.table.Get<gdi::DeviceContext>(gdi::HandleNumber(hdc));
  if (dc == nullptr) return 0;
  const auto* palette = objects.table.Get<gdi::Palette>(dc->palette);

  // Kept from call to call for their storage; the objects' lock guards them as it does the surfaces.
  static AxisMap columns;
  static AxisMap rows;
  const bool bottomUp = header.biHeight > 0;
  const auto* bits = static_cast<const BYTE*>(lpBits);
  const auto operation = static_cast<uint8_t>(rop >> 16);
  auto mapAxes = [&] {
    return MapAxis(xDest, DestWidth, xSrc, SrcWidth, dc->width, header.biWidth, false, columns) &&
           MapAxis(yDest, DestHeight, ySrc, SrcHeight, dc->height, std::llabs(static_cast<int64_t>(header.biHeight)),
                   bottomUp, rows);
  };

  if (dc->indices != nullptr) {
    Blit<uint8_t> blit;  // its words are filled below when they are needed
    blit.surface = dc->indices;
    blit.surfaceStride = dc->stridePixels;
    blit.bits = bits;
    blit.srcStride = *srcStride;
    blit.columns = &columns;
    blit.rows = &rows;
    const bool unchanged = CarriesDeviceColours(*lpbmi, iUsage, *dc);
    if (!unchanged && !IndexTable(*lpbmi, iUsage, palette, dc->colours, blit.words)) return 0;
    if (!mapAxes()) return 0;
    if (!(unchanged && operation == kCopy && CopyRowsUnchanged(blit))) {
      if (unchanged) std::iota(blit.words.begin(), blit.words.end(), 0);
      Combine(blit, operation, [&] { return NearestIndex(dc->colours, BrushColour(objects.table, *dc)); });
    }
  } else {
    Blit<uint32_t> blit{dc->pixels, dc->stridePixels, bits, *srcStride, &columns, &rows, {}};
    if (!ColourTable(*lpbmi, iUsage, palette, blit.words) || !mapAxes()) return 0;
    Combine(blit, operation, [&] { return BrushColour(objects.table, *dc); });
  }
  dc->drawn.Add(static_cast<int>(columns.destFirst), static_cast<int>(rows.destFirst),
                static_cast<int>(columns.destFirst + static_cast<int64_t>(columns.source.size())),
                static_cast<int>(rows.destFirst + static_cast<int64_t>(rows.source.size())));
  return static_cast<int>(rows.source.size());
}
