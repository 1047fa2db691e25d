// The first frame of a window on screen, as the start-up benchmark's probe programs see it.
#pragma once

#include <functional>

class QWidget;

namespace bench {

// Calls `then` once, from the event loop, right after the widget's first paint: by then the frame
// that paint made is in the window's backing store and has been flushed to the screen. A probe
// that sees no paint within half a minute ends the process with an error, so a broken build
// cannot hang the runs.
void AfterFirstPaint(QWidget* widget, std::function<void()> then);

}  // namespace bench
