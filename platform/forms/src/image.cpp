/*
 * An image control: a graphic control whose widget draws the picture it was given over its whole
 * rectangle, and nothing while the picture is null.
 */
#include "forms/image.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "forms/form.h"

namespace forms {
namespace {

class ImageWidget final : public QWidget {
 public:
  using QWidget::QWidget;
  void SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Drawing into rect() stretches the picture to the control's current size.
    painter.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

}  // namespace

Image::Image(Form& form) : Control(form, new ImageWidget(form.ClientArea()), Kind::kGraphic) {}

void Image::SetPicture(const QImage& picture) { static_cast<ImageWidget*>(Widget())->SetPicture(picture); }

}  // namespace forms
