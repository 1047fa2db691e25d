/*
 * Refuses faulty input while it is typed. EditOfField checks a committed value again and turns it
 * into a closure that edits a StageSet, or into a message and no closure.
 */
#include "app/stage_fields.h"

#include <QLineEdit>
#include <QSpinBox>

#include "app/stage_table_model.h"
#include "model/messages.h"

namespace designer {

TextFaultValidator::TextFaultValidator(Check check, QObject* parent) : QValidator(parent), check_(check) {}

QValidator::State TextFaultValidator::validate(QString& input, int& /*position*/) const {
  // Intermediate is never returned, so any keystroke that would leave a faulty text is refused
  // outright.
  return check_(input.toStdString()) == NameFault::kNone ? Acceptable : Invalid;
}

QWidget* StageFieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // Only editors that the default factory makes as spin boxes get the range 1 to kMostMoves.
  if (auto* moves = qobject_cast<QSpinBox*>(editor)) moves->setRange(1, StageSet::kMostMoves);
  if (auto* text = qobject_cast<QLineEdit*>(editor)) {
    text->setValidator(
        new TextFaultValidator(index.column() == StageTableModel::kHolder ? &HolderNameFault : &LineTextFault, text));
  }
  return editor;
}

FieldEdit EditOfField(int stage, int column, const QVariant& value) {
  const std::string text = value.toString().toStdString();
  switch (column) {
    case StageTableModel::kTitle:
      if (const NameFault fault = LineTextFault(text); fault != NameFault::kNone)
        return {{}, TitleFaultMessage(fault, stage)};
      // The closure holds its own copy of the text, so it can run after value is gone.
      return {[stage, text](StageSet& set) { return set.SetTitle(stage, text); }, {}};
    case StageTableModel::kRecord: {
      bool number = false;
      const int moves = value.toInt(&number);
      // Text that is not a number fails to convert, and a number such as 0 is out of range; both
      // give the range message.
      if (!number || moves < 1 || moves > StageSet::kMostMoves)
        return {{}, RecordRangeMessage(stage, StageSet::kMostMoves)};
      return {[stage, moves](StageSet& set) { return set.SetRecord(stage, moves); }, {}};
    }
    case StageTableModel::kHolder:
      if (const NameFault fault = HolderNameFault(text); fault != NameFault::kNone)
        return {{}, NameFaultMessage(fault, {stage})};
      return {[stage, text](StageSet& set) { return set.SetHolder(stage, text); }, {}};
    // A column without a field gives neither an edit nor a message, so callers must check that
    // edit is set.
    default: return {};
  }
}

}  // namespace designer
