// The designer writes in the game's font.
#pragma once

#include <QFont>

#include "forms/qt_font.h"
#include "identity/game_identity.h"

namespace designer {

inline QFont DesignerFont(double points = 10.5) { return forms::ToQFont(identity::GothicFont(points)); }

}  // namespace designer
