// The view of the stage list as the keyboard uses it: Tab leaves it for the next part of the window
// rather than walking its cells, the current row is framed whether or not the list has the focus,
// and the selection is drawn in the highlight colour only while it has the focus, paler otherwise,
// so that the eye tells at once whether keys act on the list or elsewhere.
#pragma once

#include <QTableView>

namespace designer {

class StageListView : public QTableView {
  Q_OBJECT

 public:
  explicit StageListView(QWidget* parent = nullptr);

  // Where the current row's frame is drawn on the viewport; empty without a current row.
  QRect CurrentRowRect() const { return RowRect(currentIndex()); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  // The whole row of the index on the viewport.
  QRect RowRect(const QModelIndex& index) const;
};

}  // namespace designer
