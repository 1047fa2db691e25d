// The Qt font that draws a forms font, for widgets of a program's own that write as its forms do.
#pragma once

#include <QFont>

#include "forms/basics.h"

namespace forms {

// Installed substitutes draw the known system fonts; sizes are whole pixels.
QFont ToQFont(const Font& font);

}  // namespace forms
