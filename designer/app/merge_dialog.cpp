/*
 * Two dialogs for saving over a file changed on disk. AskAboutChangedFile offers merge, overwrite
 * or cancel. MergeDialog lists each clash with both sides' text and a choice per row. Ask runs it
 * modally and returns one Side per clash, in the clashes' order, or nothing when it is not
 * accepted. Each choice list holds kKeepMine, then kTakeTheirs, and IndexOf maps a Side to that
 * position, so Decisions and DecideAll agree on it.
 */
#include "app/merge_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace designer {
namespace {

// The choices of each clash's list, in the order of Side.
const QString kKeepMine = QStringLiteral("自分の変更を残す");
const QString kTakeTheirs = QStringLiteral("ディスクの内容を取る");

// Index 0 for kMine, 1 for any other side, matching the order the choice lists are filled in.
int IndexOf(Side side) { return side == Side::kMine ? 0 : 1; }

}  // namespace

ChangedFileAnswer AskAboutChangedFile(QWidget& parent, const QString& title, const QString& message) {
  QMessageBox ask(QMessageBox::Warning, title,
                  message + QStringLiteral("\nディスクでの変更を取り込んで保存しますか？上書きすると、"
                                           "ディスクでの変更（ゲームの記録など）は失われます。"),
                  QMessageBox::NoButton, &parent);
  QPushButton* merge = ask.addButton(QStringLiteral("取り込んで保存(&M)"), QMessageBox::AcceptRole);
  QPushButton* overwrite = ask.addButton(QStringLiteral("上書き(&O)"), QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  ask.setDefaultButton(merge);
  ask.setEscapeButton(cancel);
  ask.exec();
  // Escape presses the cancel button; any outcome other than the merge or overwrite button falls
  // through to kCancel.
  if (ask.clickedButton() == merge) return ChangedFileAnswer::kMerge;
  if (ask.clickedButton() == overwrite) return ChangedFileAnswer::kOverwrite;
  return ChangedFileAnswer::kCancel;
}

MergeDialog::MergeDialog(const std::vector<Clash>& clashes, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("merge"));
  setWindowTitle(QStringLiteral("ディスクでの変更の取り込み"));
  auto* about =
      new QLabel(QStringLiteral("次の部分は、自分とディスクの両方で異なる変更があります。"
                                "それぞれどちらを残すか選んでください。"));
  about->setWordWrap(true);
  table_.setColumnCount(4);
  table_.setHorizontalHeaderLabels(
      {QStringLiteral("部分"), QStringLiteral("自分"), QStringLiteral("ディスク"), QStringLiteral("残すもの")});
  // Row i shows clashes[i], and choices_ is pushed in the same order, so Decisions lines up with
  // the clashes.
  table_.setRowCount(static_cast<int>(clashes.size()));
  table_.verticalHeader()->hide();
  table_.setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (std::size_t i = 0; i < clashes.size(); ++i) {
    const int row = static_cast<int>(i);
    const Clash& clash = clashes[i];
    table_.setItem(row, 0, new QTableWidgetItem(QString::fromStdString(PartInWords(clash))));
    table_.setItem(row, 1, new QTableWidgetItem(QString::fromStdString(clash.mine)));
    table_.setItem(row, 2, new QTableWidgetItem(QString::fromStdString(clash.theirs)));
    // Created without a parent; setCellWidget hands it to the table, and choices_ keeps only a
    // pointer for reading.
    auto* choice = new QComboBox;
    choice->addItems({kKeepMine, kTakeTheirs});
    table_.setCellWidget(row, 3, choice);
    choices_.push_back(choice);
  }
  table_.resizeColumnsToContents();
  table_.horizontalHeader()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox;
  QPushButton* all_mine = buttons->addButton(QStringLiteral("すべて自分の変更(&A)"), QDialogButtonBox::ActionRole);
  QPushButton* all_theirs =
      buttons->addButton(QStringLiteral("すべてディスクの内容(&D)"), QDialogButtonBox::ActionRole);
  QPushButton* ok = buttons->addButton(QStringLiteral("取り込んで保存(&M)"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(all_mine, &QPushButton::clicked, this, [this] { DecideAll(Side::kMine); });
  connect(all_theirs, &QPushButton::clicked, this, [this] { DecideAll(Side::kTheirs); });
  // Only the accept and reject roles close the dialog; the two ActionRole buttons just set every
  // row's choice.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(about);
  layout->addWidget(&table_);
  layout->addWidget(buttons);
  resize(760, 320);
}

std::vector<Side> MergeDialog::Decisions() const {
  std::vector<Side> decisions;
  for (const QComboBox* choice : choices_)
    decisions.push_back(choice->currentIndex() == IndexOf(Side::kTheirs) ? Side::kTheirs : Side::kMine);
  return decisions;
}

void MergeDialog::DecideAll(Side side) {
  for (QComboBox* choice : choices_) choice->setCurrentIndex(IndexOf(side));
}

std::optional<std::vector<Side>> MergeDialog::Ask(const std::vector<Clash>& clashes, QWidget& parent) {
  MergeDialog dialog(clashes, &parent);
  // A rejected dialog, by cancel or by closing it, yields no decisions at all.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Decisions();
}

}  // namespace designer
