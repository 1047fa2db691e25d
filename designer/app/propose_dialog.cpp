/*
 * Builds the proposal dialog. Spin boxes, a symmetry choice and a fit check together make a
 * ProposalFilter, search::Propose turns the filter into proposals, and ProposalListModel shows
 * them in an icon view whose pictures PatternIcons caches. Each change of a control restarts a
 * single-shot timer whose timeout runs Refresh, which runs the search again, selects the first
 * proposal and enables Insert only while a proposal is selected. The fit ranges and the set's
 * classes are worked out once, in the constructor, and go into every filter.
 */
#include "app/propose_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <cmath>

namespace designer {
namespace {

using search::SymmetryFilter;
using search::SymmetryKind;

// A caption for the symmetry box and the filter it stands for; no filter means symmetry is not
// asked about.
struct SymmetryChoice {
  const char* caption;
  std::optional<SymmetryFilter> filter;
};

// Indexed by the combo box's item index: the constructor adds the captions in this order, and
// Filter reads the entry at currentIndex.
const std::array<SymmetryChoice, 9> kSymmetryChoices = {{
    {"問わない", std::nullopt},
    {"対称なし", SymmetryFilter{SymmetryKind::kAny, false}},
    {"対称あり", SymmetryFilter{SymmetryKind::kAny, true}},
    {"鏡映あり", SymmetryFilter{SymmetryKind::kMirror, true}},
    {"鏡映なし", SymmetryFilter{SymmetryKind::kMirror, false}},
    {"回転あり", SymmetryFilter{SymmetryKind::kTurn, true}},
    {"回転なし", SymmetryFilter{SymmetryKind::kTurn, false}},
    {"ずらしあり", SymmetryFilter{SymmetryKind::kMove, true}},
    {"ずらしなし", SymmetryFilter{SymmetryKind::kMove, false}},
}};

// The most the worst and the mean controls take: more than any stage needs.
constexpr int kMostPushes = 99;
// A change of the controls is listed once they have been still this long.
constexpr int kSettleMilliseconds = 150;

QString PushesText(double pushes, int decimals) { return QString::number(pushes, 'f', decimals); }

// A range of pushes in words; an end that asks for nothing is left out.
template <class Number>
QString RangeText(const search::Range<Number>& range, const search::Range<Number>& any, int decimals) {
  const QString low = PushesText(static_cast<double>(range.low), decimals);
  const QString high = PushesText(static_cast<double>(range.high), decimals);
  // With an any range of 0 to 99: 0 to 99 gives "問わない", 3 to 99 gives "3 以上", 0 to 7 gives "7 以下",
  // 5 to 5 gives "5", and 3 to 7 gives "3〜7".
  if (range.high == any.high) return range.low == any.low ? QStringLiteral("問わない") : low + QStringLiteral(" 以上");
  if (range.low == any.low) return high + QStringLiteral(" 以下");
  return range.low == range.high ? low : low + QStringLiteral("〜") + high;
}

// A stage's place on the curve as the atlas gives it; nothing beyond the set or for an empty board.
std::optional<search::CurvePoint> PointOf(const search::Atlas& atlas, const StageSet& set, int index) {
  // place - 1 is -1 when place is 0, and place + 1 equals Count at the end of the set; either
  // gives no neighbour point rather than an out-of-range read.
  if (index < 0 || index >= set.Count()) return std::nullopt;
  const std::optional<search::Difficulty> figures = atlas.Find(set.Goal(index));
  if (!figures) return std::nullopt;
  return search::CurvePoint{figures->worst, figures->mean};
}

// Two spin boxes for a range, side by side.
QWidget* RangeRow(QAbstractSpinBox& low, QAbstractSpinBox& high) {
  // The row and the label are made without a parent: the form's addRow reparents the row, and the
  // row's layout reparents the label and both spin boxes.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(&low);
  layout->addWidget(new QLabel(QStringLiteral("〜")));
  layout->addWidget(&high);
  layout->addStretch();
  return row;
}

}  // namespace

void ProposalListModel::SetProposals(std::vector<search::Proposal> proposals) {
  beginResetModel();
  proposals_ = std::move(proposals);
  endResetModel();
}

int ProposalListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows, and any valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(proposals_.size());
}

QVariant ProposalListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const search::Proposal& proposal = proposals_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      // Three lines, pieces then worst then mean to two decimals; the grid height set in the
      // constructor leaves room for exactly these three.
      return QStringLiteral("%1 駒\n最悪 %2\n平均 %3")
          .arg(proposal.pieces)
          .arg(proposal.worst)
          .arg(PushesText(proposal.mean, 2));
    // data is const but Icon draws and caches, which is why icons_ is mutable.
    case Qt::DecorationRole: return icons_.Icon(proposal.pattern);
    default: return {};
  }
}

ProposeDialog::ProposeDialog(const search::Atlas& atlas, const StageSet& set, int place, QWidget* parent)
    : QDialog(parent),
      atlas_(atlas),
      fits_(search::FitsBetween(PointOf(atlas, set, place - 1), PointOf(atlas, set, place + 1))),
      buttons_(QDialogButtonBox::Ok | QDialogButtonBox::Cancel) {
  setWindowTitle(QStringLiteral("ステージの提案"));
  std::vector<search::BoardBits> goals;
  goals.reserve(static_cast<std::size_t>(set.Count()));
  for (int i = 0; i < set.Count(); ++i) goals.push_back(set.Goal(i));
  // The classes of every goal already in the set, given to each filter as leaveOut so that
  // proposals skip them.
  inSet_ = search::ClassesOf(goals);

  // Pieces start at the whole allowed range, worst at 0 to kMostPushes and mean at 0 to
  // kMostPushes, so the first list asks for nothing.
  for (QSpinBox* pieces : {&fewestPieces_, &mostPieces_})
    pieces->setRange(search::kAnyPieces.low, search::kAnyPieces.high);
  fewestPieces_.setValue(search::kAnyPieces.low);
  mostPieces_.setValue(search::kAnyPieces.high);
  for (QSpinBox* worst : {&leastWorst_, &mostWorst_}) worst->setRange(0, kMostPushes);
  mostWorst_.setValue(kMostPushes);
  for (QDoubleSpinBox* mean : {&leastMean_, &mostMean_}) {
    mean->setRange(0, kMostPushes);
    mean->setDecimals(2);
    mean->setSingleStep(0.1);
  }
  // A mean box at its maximum counts as no upper end in Filter.
  mostMean_.setValue(kMostPushes);
  for (const SymmetryChoice& choice : kSymmetryChoices) symmetry_.addItem(QString::fromUtf8(choice.caption));
  fitsPlace_.setText(
      QStringLiteral("この位置に合う（最悪 %1、平均 %2）")
          .arg(RangeText(fits_.worst, search::kAnyWorst, 0), RangeText(fits_.mean, search::kAnyMean, 2)));
  const std::array<std::pair<QWidget*, const char*>, 10> named = {{{&fewestPieces_, "fewestPieces"},
                                                                   {&mostPieces_, "mostPieces"},
                                                                   {&leastWorst_, "leastWorst"},
                                                                   {&mostWorst_, "mostWorst"},
                                                                   {&leastMean_, "leastMean"},
                                                                   {&mostMean_, "mostMean"},
                                                                   {&fitsPlace_, "fitsPlace"},
                                                                   {&symmetry_, "symmetry"},
                                                                   {&found_, "found"},
                                                                   {&list_, "proposals"}}};
  for (const auto& [widget, name] : named) widget->setObjectName(QLatin1String(name));

  list_.setModel(&proposals_);
  list_.setViewMode(QListView::IconMode);
  list_.setMovement(QListView::Static);
  list_.setResizeMode(QListView::Adjust);
  list_.setUniformItemSizes(true);
  // Batched layout lays items out in batches, so a long list does not hold up the view while it is
  // first laid out.
  list_.setLayoutMode(QListView::Batched);
  list_.setIconSize(QSize(PatternIcons::kSide, PatternIcons::kSide));
  constexpr int kLines = 3;  // pieces, worst, mean
  // Each grid cell is as wide as the widest mean line plus 16 pixels, and as tall as the picture
  // plus three text lines plus 12 pixels.
  list_.setGridSize(QSize(fontMetrics().horizontalAdvance(QStringLiteral("平均 00.00")) + 16,
                          PatternIcons::kSide + kLines * fontMetrics().height() + 12));
  list_.setWordWrap(true);
  list_.setSelectionMode(QAbstractItemView::SingleSelection);
  list_.setMinimumSize(640, 360);
  buttons_.button(QDialogButtonBox::Ok)->setText(QStringLiteral("挿入(&I)"));
  buttons_.button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("駒の数(&N):"), RangeRow(fewestPieces_, mostPieces_));
  form->addRow(QStringLiteral("最悪手数(&W):"), RangeRow(leastWorst_, mostWorst_));
  form->addRow(QStringLiteral("平均手数(&M):"), RangeRow(leastMean_, mostMean_));
  form->addRow(QStringLiteral("対称(&S):"), &symmetry_);
  form->addRow(&fitsPlace_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(&found_);
  layout->addWidget(&list_, 1);
  layout->addWidget(&buttons_);

  // Restarted on each change: a burst of changes less than 150 ms apart gives one Refresh, 150 ms
  // after the last change.
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMilliseconds);
  connect(&settle_, &QTimer::timeout, this, &ProposeDialog::Refresh);
  for (QSpinBox* box : {&fewestPieces_, &mostPieces_, &leastWorst_, &mostWorst_})
    connect(box, &QSpinBox::valueChanged, this, &ProposeDialog::RefreshSoon);
  for (QDoubleSpinBox* box : {&leastMean_, &mostMean_})
    connect(box, &QDoubleSpinBox::valueChanged, this, &ProposeDialog::RefreshSoon);
  connect(&fitsPlace_, &QCheckBox::toggled, this, &ProposeDialog::RefreshSoon);
  connect(&symmetry_, &QComboBox::currentIndexChanged, this, &ProposeDialog::RefreshSoon);
  connect(&list_, &QListView::doubleClicked, this, &QDialog::accept);
  // Insert follows the selection, so a click that clears the selection disables it.
  connect(list_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { buttons_.button(QDialogButtonBox::Ok)->setEnabled(Chosen().has_value()); });
  connect(&buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(&buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Fills the list at once rather than after the settle delay.
  Refresh();
}

search::ProposalFilter ProposeDialog::Filter() const {
  search::ProposalFilter filter;
  filter.pieces = {fewestPieces_.value(), mostPieces_.value()};
  filter.worst = {leastWorst_.value(), mostWorst_.value()};
  // The box's top asks for no upper end, so that a mean is never shut out by where the box ends.
  filter.mean = {leastMean_.value(),
                 mostMean_.value() >= mostMean_.maximum() ? search::kAnyMean.high : mostMean_.value()};
  // currentIndex is -1 when the box has no current item; the max with 0 then reads the first
  // choice, which asks nothing of symmetry.
  filter.symmetry = kSymmetryChoices.at(static_cast<std::size_t>(std::max(symmetry_.currentIndex(), 0))).filter;
  // The fit ranges go in only while the box is checked, and only after the controls' own ranges
  // are set.
  if (fitsPlace_.isChecked()) search::Narrow(filter, fits_);
  filter.leaveOut = inSet_;
  return filter;
}

std::optional<search::Proposal> ProposeDialog::Chosen() const {
  const QModelIndex current = list_.currentIndex();
  // A current index can outlive its selection, for example after a ctrl-click deselects it; only a
  // current index that is also selected counts.
  if (!current.isValid() || !list_.selectionModel()->isSelected(current)) return std::nullopt;
  return proposals_.Proposals().at(static_cast<std::size_t>(current.row()));
}

void ProposeDialog::RefreshSoon() { settle_.start(); }

void ProposeDialog::Refresh() {
  // Stopping the timer drops a pending refresh that this direct call already covers.
  settle_.stop();
  proposals_.SetProposals(search::Propose(atlas_, Filter()));
  const std::size_t count = proposals_.Proposals().size();
  found_.setText(count == 0 ? QStringLiteral("合うものはありません") : QStringLiteral("%1 件").arg(count));
  // Selecting the first row lets Insert be used at once; on an empty result, the model reset
  // leaves nothing selected.
  if (count > 0) list_.setCurrentIndex(proposals_.index(0));
  buttons_.button(QDialogButtonBox::Ok)->setEnabled(Chosen().has_value());
}

}  // namespace designer
