// The image control: a picture stretched to the control's size (nearest-neighbour sampling).
#pragma once

#include "forms/control.h"

class QImage;

namespace forms {

class Image : public Control {
 public:
  explicit Image(Form& form);
  void SetPicture(const QImage& picture);
};

}  // namespace forms
