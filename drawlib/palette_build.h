// Building the shared logical palette from the info header and colour table of a packed bitmap.
#pragma once

#include "win32/gdi.h"

namespace drawlib {

// The palette of the colour table that follows `header` directly (or, for a 24-bit bitmap with no
// table, a fixed colour cube). Sets `usedColorCount` to the number of entries the bitmap's table
// has, except when the header size is not 40, which builds nothing and leaves it alone. Gives no
// palette when nothing can be built.
HPALETTE BuildUsedPalette(const BITMAPINFOHEADER* header, WORD& usedColorCount);

}  // namespace drawlib
