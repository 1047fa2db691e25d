// The font every window of the game writes in: the Japanese proportional gothic, at a size in points.
#pragma once

#include "forms/basics.h"

namespace dialogs {

inline forms::Font GothicFont(double points) {
  return forms::Font{.Name = "ＭＳ Ｐゴシック", .Size = points, .Charset = 128};
}

}  // namespace dialogs
