// What makes the game's windows its own: the title, the desktop entry, the program's own pictures
// and the font every window writes in.
#pragma once

#include <cstdint>

#include "forms/basics.h"

namespace identity {

// The main window's caption, the application's title and the about box's title line.
inline constexpr char kGameTitle[] = "霧紋（きりもん）";

// The language of every text the game and the designer show; Qt's own texts (dialog buttons, a text
// box's menu) are asked for in it.
inline constexpr char kLanguage[] = "ja";

// The game's desktop entry, without ".desktop", which is also the id of its AppStream component:
// the desktop matches the game's windows to the entry, its name and its icon by it.
inline constexpr char kDesktopEntry[] = "org.example.ringshift";
// The stage designer's, a second launchable of the same component.
inline constexpr char kDesignerDesktopEntry[] = "org.example.ringshift.designer";

// Resource ids of the program's own pictures.
constexpr std::uint16_t kIconPictureId = 1;      // the magenta eye, 32 x 32, 16 colours
constexpr std::uint16_t kDialogPictureId = 101;  // the night sky behind the stage-clear dialog

// The Japanese proportional gothic, at a size in points.
inline forms::Font GothicFont(double points) {
  return forms::Font{.Name = "ＭＳ Ｐゴシック", .Size = points, .Charset = 128};
}

// The font of the scene's own text, the stage caption.
inline forms::Font SceneFont() { return GothicFont(15.75); }

}  // namespace identity
