// Loaded images: a module handle is the load address of the module's image, as dladdr reports it.
#pragma once

#include <string>

namespace module_layer {

// The load address of the image that holds `address`, or null when no loaded image holds it.
void* ImageBaseOf(const void* address);
// The load address of the running program's own image.
void* MainImageBase();
// The file of the image loaded at `base` (the program's real path for the program), or "" when
// no image is loaded there.
std::string ImagePathOf(const void* base);
// The load address of a loaded image whose file name (without folder) is `fileName`, or null.
void* ImageBaseByFileName(const std::string& fileName);

}  // namespace module_layer
