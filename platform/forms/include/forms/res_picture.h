// Pictures from the program's own resources.
#pragma once

#include <cstddef>
#include <cstdint>

class QImage;

namespace forms {

// The bitmap resource `id` of the running program as a true-colour picture; a null image when the
// program has no such bitmap or it is not a packed device-independent bitmap of 1, 4, 8 or 24 bits.
QImage LoadResPicture(std::uint16_t id);

// A packed device-independent bitmap (info header, colour table, rows) as a true-colour picture.
QImage PictureFromPackedDib(const void* data, std::size_t size);

}  // namespace forms
