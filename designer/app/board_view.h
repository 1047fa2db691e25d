// One stage's board as the game draws it: the game's renderer and drawing library compose the
// scene from the fields handed in. A click on a cell, or Space or Enter on the cell under the
// keyboard's cursor (moved with the arrow keys), asks for that goal cell to be toggled, and Delete
// or Backspace for a goal cell there to be emptied; the view itself changes no field. While it has
// the keyboard's focus a frame in the highlight colour runs round the scene.
#pragma once

#include <QWidget>
#include <optional>

#include "app/scene_image.h"
#include "gameplay/form1_fields.h"

namespace designer {

struct Cell {
  int row = 1;  // 1 to 5, from the top
  int column = 1;
  bool operator==(const Cell&) const = default;
};

class BoardView : public QWidget {
  Q_OBJECT

 public:
  explicit BoardView(QWidget* parent = nullptr);
  ~BoardView() override;

  // Draws the scene of these fields: goal cells, pieces, selector, slide offsets, stage number.
  void SetFields(const game::Form1Fields& fields);
  const game::Form1Fields& Fields() const { return fields_; }
  // The scene as drawn, without the cursor over it.
  const QImage& Scene() const { return scene_.Image(); }

  Cell CursorCell() const { return cursor_; }
  void SetCursorCell(Cell cell);

  // The cell under a point of the widget, if any.
  static std::optional<Cell> CellAt(QPoint point);

 signals:
  void CellToggled(int row, int column);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  game::Form1Fields fields_;
  SceneImage scene_;
  Cell cursor_;
};

}  // namespace designer
