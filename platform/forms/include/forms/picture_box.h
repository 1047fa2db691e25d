// The picture box: a drawing surface with a persistent image.
//
// The image is a surface that the picture box owns and that is also a device context of the GDI
// layer (hDC), so GDI drawing and the box's own text output land in the same image: a 32-bit
// true-colour surface, or, when asked for, a 256-colour palette device (PaletteDevice). Nothing
// reaches the screen until Refresh; the box repaints itself from the image when it is uncovered,
// without calling the program. On a high-density screen the image is shown scaled by a whole
// factor with nearest-neighbour sampling; events still give surface pixels.
//
// On a palette device, GDI drawing writes colour indices, and they become colours (those of the
// device's colour table, which RealizePalette loads) only where the image reaches the screen;
// Refresh then sends the screen only the part of the image that differs from what it shows. The
// box's text is drawn in true colour over the indices, exactly as on a true-colour surface, and
// stays until GDI drawing covers it; a raster operation there combines with the indices under it.
//
// Text output works like a classic picture box: set Font, ForeColor, CurrentX and CurrentY, then
// Print draws one line with a transparent background and moves to the start of the next line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/control.h"

class QImage;

namespace forms {

namespace detail {
class PictureWidget;
}

class PictureBox : public Control {
 public:
  using MouseHandler = std::function<void(std::int16_t Button, std::int16_t Shift, float X, float Y)>;

  explicit PictureBox(Form& form);
  ~PictureBox() override;

  // The device context of the image as the 16-bit handle value that callers declare. A change of
  // size makes a new surface with a new handle, so read it again after Move.
  std::int16_t hDC() const;

  // Off unless set. Turning it on or off makes a new image, cleared to the background colour, with
  // a new handle.
  void SetPaletteDevice(bool on);
  bool PaletteDevice() const;

  // Setting the background colour clears the image to it (Cls). 0xFFFFFF unless set.
  void SetBackColor(Color color);
  Color BackColor() const;
  // Clears the image to the background colour and sets CurrentX and CurrentY to 0.
  void Cls();

  void SetForeColor(Color color);
  Color ForeColor() const;
  void SetFont(const forms::Font& font);
  const forms::Font& Font() const;
  void SetCurrentX(double x);
  void SetCurrentY(double y);
  double CurrentX() const;
  double CurrentY() const;
  // The advance width of a text in the current font, in pixels (fractional).
  double TextWidth(const std::string& text) const;
  // The height of one printed line in the current font, in pixels.
  double TextHeight() const;
  // Draws the text with its top-left corner at (CurrentX, CurrentY), in ForeColor, leaving the
  // pixels between the glyphs as they are; then CurrentX becomes 0 and CurrentY moves down by
  // TextHeight.
  void Print(const std::string& text);

  // Shows the image on screen now: on a palette device, only what differs from what it shows.
  void Refresh();

  // A copy of the persistent image as it is now (Format_RGB32).
  QImage Snapshot() const;

  // A mouse button released over the box: the button, the shift state and the position in whole
  // surface pixels.
  void OnMouseUp(MouseHandler handler);

 protected:
  void Resized() override;

 private:
  friend class detail::PictureWidget;
  struct Surface;
  std::unique_ptr<Surface> surface_;
};

}  // namespace forms
