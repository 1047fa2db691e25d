// The fields of a stage the user types, in the list and on the pane: its title, its record's moves
// and its holder. What the set cannot hold is refused as it is typed (a character the file's code
// page lacks, a name longer than the game holds, a record out of range), and each field typed
// becomes one edit of the set, or the message why it cannot, naming the stage.
#pragma once

#include <QStyledItemDelegate>
#include <QValidator>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/holder_name.h"
#include "model/stage_set.h"

namespace designer {

// Takes, as they are typed, only texts the check finds no fault with.
class TextFaultValidator : public QValidator {
 public:
  using Check = NameFault (*)(std::string_view);
  TextFaultValidator(Check check, QObject* parent);
  State validate(QString& input, int& position) const override;

 private:
  Check check_;
};

// The list's editors: text fields that take only what the set can hold, and a spin box of the
// moves a record can be.
class StageFieldDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The edit that sets a field (a StageTableModel column: title, record or holder) of stage `stage`
// (an index) to value; or, when the value cannot be set, the message why.
struct FieldEdit {
  std::function<std::vector<int>(StageSet&)> edit;
  std::string error;
};
FieldEdit EditOfField(int stage, int column, const QVariant& value);

}  // namespace designer
