// The stage set as a table for a view: one row per stage, read from the set at every ask, so that
// a set of any size is shown at once and only the rows on screen cost anything. Rows dragged within
// the view ask for a move, and a title, record or holder typed in the view asks for that field to
// be set: the window makes each an edit of the set.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "app/pattern_icon.h"
#include "model/stage_set.h"

namespace designer {

class StageTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column {
    kNumber,
    kPattern,
    kTitle,
    kPieces,
    kWorst,
    kMean,
    kDealtShortest,
    kRecord,
    kHolder,
    kProblems,
    kColumnCount
  };

  explicit StageTableModel(QObject* parent = nullptr);

  // The set shown, or none. The model reads it and never changes it.
  void SetStages(const StageSet* set);
  // The set's stages changed: their number, their order or their patterns.
  void StagesChanged();
  // The figures of stages first to last (indices) came in.
  void FiguresChanged(int first, int last);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Asks for the field to be set and takes nothing itself: the set changes by the window's edit.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  Qt::DropActions supportedDropActions() const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  // Asks for the move and takes nothing itself: the view removes no rows.
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  // Rows dragged to stand before the row now at position (the row count: last).
  void MoveRequested(const std::vector<int>& rows, int position);
  // A title, record or holder typed for a stage (an index).
  void FieldEdited(int stage, int column, const QVariant& value);

 private:
  QVariant Display(int stage, int column) const;
  QVariant EditValue(int stage, int column) const;

  const StageSet* set_ = nullptr;
  int rows_ = 0;
  mutable PatternIcons icons_;
};

}  // namespace designer
