/*
 * Turns selector positions into numbered lines of text and keeps at most one row marked as the
 * push being played. SetPushes rebuilds the rows and drops the mark; SetPlaying unmarks the old
 * row before it marks the new one.
 */
#include "app/solution_list.h"

#include "gameplay/push_lanes.h"

namespace designer {
namespace {

const QColor kPlayingBackground(255, 220, 120);

}  // namespace

QString PushText(std::int16_t position) {
  const int line = game::LineOf(position);
  switch (game::PushOf(position)) {
    case game::Push::RowRight: return QStringLiteral("%1行目を右へ").arg(line);
    case game::Push::ColumnUp: return QStringLiteral("%1列目を上へ").arg(line);
    case game::Push::RowLeft: return QStringLiteral("%1行目を左へ").arg(line);
    // ColumnDown, and any value outside the enum, reaches the downward text after the switch.
    case game::Push::ColumnDown: break;
  }
  return QStringLiteral("%1列目を下へ").arg(line);
}

SolutionList::SolutionList(QWidget* parent) : QListWidget(parent) { setSelectionMode(NoSelection); }

void SolutionList::SetPushes(std::span<const std::int16_t> positions) {
  clear();
  // clear() removed every row, so no row is marked any more.
  playing_ = -1;
  int number = 0;
  for (const std::int16_t position : positions)
    addItem(QStringLiteral("%1.  %2").arg(++number, 2).arg(PushText(position)));
}

void SolutionList::SetPlaying(int index) {
  if (index == playing_) return;
  Mark(playing_, false);
  playing_ = index;
  Mark(playing_, true);
}

void SolutionList::Mark(int index, bool playing) {
  QListWidgetItem* row = item(index);
  // An index of -1 or past the last row has no item, so nothing changes.
  if (row == nullptr) return;
  QFont font = row->font();
  font.setBold(playing);
  row->setFont(font);
  row->setBackground(playing ? QBrush(kPlayingBackground) : QBrush());
  if (playing) scrollToItem(row);
}

}  // namespace designer
