/*
 * Presents a StageSet as a ten-column table whose cells are computed from the set at each data()
 * call; only the row count is cached, in rows_, and SetStages refreshes it. The window calls
 * StagesChanged after edits of the set and FiguresChanged as measurements arrive, and both only
 * signal the view. Edits and drops never touch the set: setData emits FieldEdited and dropMimeData
 * emits MoveRequested for the window to act on.
 */
#include "app/stage_table_model.h"

#include <QBrush>
#include <QMimeData>
#include <algorithm>

#include "app/number_text.h"
#include "app/stage_problems.h"

namespace designer {
namespace {

// Dragged rows travel under this type as comma-separated decimal indices; it is the only type
// mimeTypes offers and dropMimeData accepts.
const QString kRowsMimeType = QStringLiteral("application/x-ringshift-designer-stages");
// What a figure not yet measured shows.
const QString kPending = QStringLiteral("…");
const QColor kProblemColour(190, 30, 30);

// An absent figure shows kPending, so it is never shown as 0.
QVariant OrPending(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(kPending); }

// Only these three columns get ItemIsEditable in flags and an EditRole value in data, and setData
// refuses every other column.
bool Editable(int column) {
  return column == StageTableModel::kTitle || column == StageTableModel::kRecord || column == StageTableModel::kHolder;
}

// Columns of text, read from the left.
bool Textual(int column) {
  return column == StageTableModel::kTitle || column == StageTableModel::kHolder ||
         column == StageTableModel::kProblems;
}

// What a column shows, in a sentence.
QVariant HeaderToolTip(int section) {
  switch (section) {
    case StageTableModel::kNumber: return QStringLiteral("ゲームで遊ぶ順のステージの番号。");
    case StageTableModel::kPattern: return QStringLiteral("ステージの図案: 駒を揃える目標のマス。");
    case StageTableModel::kTitle:
      return QStringLiteral("ステージのタイトル: ファイルでステージの節のすぐ上にある注釈の行。");
    case StageTableModel::kPieces: return QStringLiteral("駒の数: 図案の目標のマスの数。");
    case StageTableModel::kWorst: return QStringLiteral("最長手数: いちばん崩れた配置から揃えるのに要る最少の手数。");
    case StageTableModel::kMean: return QStringLiteral("平均手数: すべての配置から揃える最少の手数の平均。");
    case StageTableModel::kDealtShortest:
      return QStringLiteral("新しく始めたゲームがこのステージで出す配置を揃える最少の手数。");
    case StageTableModel::kRecord:
      return QStringLiteral("ステージの記録: これより少ない手数で揃えると記録を破れます。");
    case StageTableModel::kHolder: return QStringLiteral("記録の保持者の名前。");
    case StageTableModel::kProblems: return QStringLiteral("ステージチェッカーが見つけた、このステージの問題。");
    default: return {};
  }
}

}  // namespace

StageTableModel::StageTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Resets the whole model, since every row may now come from a different set; rows_ is cached here
// so that rowCount and the bounds checks need not ask the set.
void StageTableModel::SetStages(const StageSet* set) {
  beginResetModel();
  set_ = set;
  rows_ = set ? set->Count() : 0;
  endResetModel();
}

void StageTableModel::StagesChanged() {
  if (set_ == nullptr) return;
  // A changed count needs a reset, because dataChanged cannot add or remove rows; comparing with
  // the cached rows_ is what reveals the change.
  if (set_->Count() != rows_) return SetStages(set_);
  // A changed pattern can change later stages too: their dealt scrambles and their sameness.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, kColumnCount - 1));
}

// Clamps the range to existing rows: with 10 rows, first -2 and last 50 refresh rows 0 to 9, and
// on an empty set last becomes -1, so nothing is emitted.
void StageTableModel::FiguresChanged(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  if (first <= last) emit dataChanged(index(first, 0), index(last, kColumnCount - 1));
}

int StageTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int StageTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant StageTableModel::Display(int stage, int column) const {
  const Figures* figures = set_->FiguresOf(stage);
  switch (column) {
    case kNumber: return stage + 1;
    // The pattern column has no text; its picture comes through DecorationRole in data.
    case kPattern: return {};
    case kTitle: return QString::fromStdString(set_->Title(stage));
    case kPieces: return set_->Pieces(stage);
    case kWorst: return figures ? QVariant(figures->worst) : QVariant(kPending);
    case kMean: return figures ? QVariant(MeanText(figures->mean)) : QVariant(kPending);
    case kDealtShortest: return OrPending(set_->DealtShortest(stage));
    case kRecord: {
      const std::optional<std::int16_t> best = set_->Record(stage).best;
      return best ? QVariant(*best) : QVariant(kPending);
    }
    case kHolder: return QString::fromStdString(set_->Record(stage).name);
    case kProblems: return ProblemsText(*set_, stage);
    default: return {};
  }
}

// What an editor starts from: the value shown, and for a record not measured yet the fewest moves.
QVariant StageTableModel::EditValue(int stage, int column) const {
  if (column == kRecord) return int{set_->Record(stage).best.value_or(1)};
  return Display(stage, column);
}

QVariant StageTableModel::data(const QModelIndex& index, int role) const {
  // rows_ bounds the row rather than the set's count, so a view never reads past the rows it was
  // told of.
  if (set_ == nullptr || !index.isValid() || index.row() >= rows_) return {};
  const int stage = index.row();
  switch (role) {
    case Qt::DisplayRole: return Display(stage, index.column());
    case Qt::EditRole: return Editable(index.column()) ? EditValue(stage, index.column()) : QVariant();
    case Qt::DecorationRole:
      if (index.column() == kPattern) return icons_.Icon(set_->Goal(stage));
      return {};
    case Qt::ToolTipRole:
      // The problems text can be cut off in its cell, so the tooltip repeats it whole.
      if (index.column() == kProblems) return Display(stage, kProblems);
      return {};
    case Qt::ForegroundRole:
      if (index.column() == kProblems) return QBrush(kProblemColour);
      return {};
    case Qt::TextAlignmentRole:
      if (Textual(index.column())) return int(Qt::AlignLeft | Qt::AlignVCenter);
      return int(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
  }
}

QVariant StageTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Horizontal tooltips are answered before the fallback below, which takes every role except
  // DisplayRole.
  if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) return HeaderToolTip(section);
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case kNumber: return QStringLiteral("番号");
    case kPattern: return QStringLiteral("図案");
    case kTitle: return QStringLiteral("タイトル");
    case kPieces: return QStringLiteral("駒数");
    case kWorst: return QStringLiteral("最長");
    case kMean: return QStringLiteral("平均");
    case kDealtShortest: return QStringLiteral("出題の最短");
    case kRecord: return QStringLiteral("記録");
    case kHolder: return QStringLiteral("保持者");
    case kProblems: return QStringLiteral("問題");
    default: return {};
  }
}

// Rows are dropped between rows, never onto one.
Qt::ItemFlags StageTableModel::flags(const QModelIndex& index) const {
  // The invalid index stands for the space between rows, the only place a drop is enabled; items
  // lack ItemIsDropEnabled, so a drop onto a row is refused.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
  return Editable(index.column()) ? flags | Qt::ItemIsEditable : flags;
}

bool StageTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (set_ == nullptr || !index.isValid() || index.row() >= rows_ || role != Qt::EditRole || !Editable(index.column()))
    return false;
  // Returning true reports the edit as taken, though the set stays unchanged until the window acts
  // on FieldEdited.
  emit FieldEdited(index.row(), index.column(), value);
  return true;
}

Qt::DropActions StageTableModel::supportedDropActions() const { return Qt::MoveAction; }

QStringList StageTableModel::mimeTypes() const { return {kRowsMimeType}; }

QMimeData* StageTableModel::mimeData(const QModelIndexList& indexes) const {
  // A selection of whole rows gives one index per column, so rows are sorted and deduplicated:
  // cells of rows 3 and 1 across all ten columns become "1,3".
  std::vector<int> rows;
  rows.reserve(indexes.size());
  for (const QModelIndex& index : indexes) rows.push_back(index.row());
  std::ranges::sort(rows);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  QStringList text;
  for (const int row : rows) text.append(QString::number(row));
  auto* data = new QMimeData;
  data->setData(kRowsMimeType, text.join(QLatin1Char(',')).toLatin1());
  return data;
}

bool StageTableModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int /*column*/,
                                   const QModelIndex& parent) {
  if (set_ == nullptr || action != Qt::MoveAction || !data->hasFormat(kRowsMimeType)) return false;
  std::vector<int> rows;
  for (const QByteArray& number : data->data(kRowsMimeType).split(','))
    if (!number.isEmpty()) rows.push_back(number.toInt());
  // Dropped past the last row, or onto the view's empty space: at the end.
  const int position = row >= 0 ? row : parent.isValid() ? parent.row() : rows_;
  emit MoveRequested(rows, position);
  // Returning false leaves the drop unaccepted, so the view does not carry out the move itself.
  return false;
}

}  // namespace designer
