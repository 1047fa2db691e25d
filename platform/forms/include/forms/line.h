// The line control: a straight line between two points of the client area, one pixel per step
// along its longer axis from the first point up to, not including, the last point. A wider pen
// adds pixels across the line: width 2 covers the line's own pixel and the next one below (or to
// the right of) it, width 3 one on either side.
#pragma once

#include "forms/control.h"

namespace forms {

class Line : public Control {
 public:
  explicit Line(Form& form);

  void SetPoints(int x1, int y1, int x2, int y2);
  void SetBorderColor(Color color);  // black unless set
  void SetBorderWidth(int pixels);   // 1 unless set

 private:
  // A line is placed by its end points, not by a rectangle.
  using Control::Move;
  using Control::SetHeight;
  using Control::SetLeft;
  using Control::SetTop;
  using Control::SetWidth;
  void Place();
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, width_ = 1;
  Color color_ = 0;
};

}  // namespace forms
