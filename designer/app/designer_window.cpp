/*
 * The designer's main window: a difficulty plot above a stage table on the left, the stage pane on
 * the right, menus and a status bar. Every change to the open set goes through Edit, which runs a
 * StageSet edit and, only when the set's revision moved, refreshes the table, the plot, the pane,
 * the title and the commands, and asks the coordinator to measure again after a pause. Commands
 * that need figures (saving, sorting, starting records) are handed to the coordinator's
 * WhenMeasured and run once those stages are measured, while the status bar shows progress and Esc
 * cancels. The table, the coordinator and the pane are handed the set in set_, and each is made to
 * let go before it is replaced.
 */
#include "app/designer_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelection>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <initializer_list>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "app/designer_help.h"
#include "app/merge_dialog.h"
#include "app/pattern_icon.h"
#include "app/propose_dialog.h"
#include "app/stage_fields.h"
#include "app/view_menu.h"
#include "model/holder_name.h"
#include "model/messages.h"

namespace designer {
namespace {

// The second filter lets a file of any name be chosen.
const QString kStageFiles = QStringLiteral("ステージのファイル (*.ini);;すべてのファイル (*)");
// After an edit, the set is measured again once the drawing pauses this long.
constexpr int kMeasureAfterEditMilliseconds = 250;

// The stages a command acts on, in words: "ステージ2", "ステージ1・5・9", "12 ステージ".
QString StagesInWords(const std::vector<int>& stages) {
  constexpr std::size_t kNamed = 3;
  // More than three stages are counted rather than listed, so four selected stages read "4 ステージ".
  if (stages.size() > kNamed) return QStringLiteral("%1 ステージ").arg(stages.size());
  QStringList numbers;
  // Stages are shown counted from one, so indices 0, 4 and 8 become "ステージ1・5・9".
  for (const int stage : stages) numbers.append(QString::number(stage + 1));
  return QStringLiteral("ステージ") + numbers.join(QStringLiteral("・"));
}

}  // namespace

const QString DesignerWindow::kProgramName = QStringLiteral("霧紋 ステージデザイナー");

// hardware_concurrency may report 0 when it cannot tell, and at least one thread is used then.
unsigned DesignerWindow::DefaultThreads() { return std::max(std::thread::hardware_concurrency(), 1u); }

DesignerWindow::DesignerWindow(unsigned threads, search::FoundAtlas atlas)
    : atlas_(std::move(atlas)), pane_(Atlas()), coordinator_(threads, Atlas()) {
  list_.setModel(&table_);
  list_.setSelectionBehavior(QAbstractItemView::SelectRows);
  list_.setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_.setDragEnabled(true);
  list_.setAcceptDrops(true);
  // Rows are dragged only within the list, and the model's MoveRequested, connected below, turns a
  // drop into a Move edit.
  list_.setDragDropMode(QAbstractItemView::InternalMove);
  // With overwrite mode off, a drop goes between rows and never onto one.
  list_.setDragDropOverwriteMode(false);
  list_.setDefaultDropAction(Qt::MoveAction);
  list_.setDropIndicatorShown(true);
  list_.setWordWrap(false);
  // Typing in the list is for its commands: a field is edited by double-click or F2.
  list_.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  list_.setItemDelegate(new StageFieldDelegate(&list_));
  list_.setIconSize(QSize(PatternIcons::kSide, PatternIcons::kSide));
  list_.verticalHeader()->hide();
  // Every row as high as the others and every column as wide as set here: a set of any size is laid
  // out without asking a single row.
  list_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_.verticalHeader()->setDefaultSectionSize(PatternIcons::kSide + 4);
  QHeaderView& columns = *list_.horizontalHeader();
  columns.setSectionResizeMode(QHeaderView::Interactive);
  columns.setStretchLastSection(true);
  const QFontMetrics metrics(font());
  // Each column is as wide as the wider of its header and a sample of its content, plus 16 pixels.
  // The samples are the pattern icon's side for the pattern, eight full-width letters for the
  // holder and the title, and five digits for the rest.
  for (int column = 0; column < StageTableModel::kColumnCount; ++column) {
    const QString header = table_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int content = column == StageTableModel::kPattern ? PatternIcons::kSide
                        : column == StageTableModel::kHolder || column == StageTableModel::kTitle
                            ? metrics.horizontalAdvance(QStringLiteral("ＭＭＭＭＭＭＭＭ"))
                            : metrics.horizontalAdvance(QStringLiteral("00000"));
    list_.setColumnWidth(column, std::max(content, metrics.horizontalAdvance(header)) + 16);
  }

  auto* lists = new QSplitter(Qt::Vertical);
  lists->addWidget(&plot_);
  lists->addWidget(&list_);
  // The plot starts at 320 pixels over the list's 480.
  lists->setSizes({320, 480});
  auto* whole = new QSplitter(Qt::Horizontal);
  whole->addWidget(lists);
  whole->addWidget(&pane_);
  // The stage pane has no stretch, so a wider window widens the plot and the list only.
  whole->setStretchFactor(0, 1);
  whole->setStretchFactor(1, 0);
  whole->setContentsMargins(6, 6, 6, 6);
  setCentralWidget(whole);
  // Tab walks the parts the keyboard acts on, in the order they are read; the plot is for the eye
  // and the pointer.
  setTabOrder(&list_, &pane_.Title());
  plot_.setFocusPolicy(Qt::NoFocus);
  plot_.setToolTip(
      QStringLiteral("ステージごとの難しさ: 最長手数と平均手数の線、新しく始めたゲームが出す配置の最少手数の点。"
                     "点をクリックするとそのステージを選びます。"));
  path_.setObjectName(QStringLiteral("path"));
  path_.setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The disk-change notice and its reload button stay hidden until ShowDiskChange finds the file
  // changed.
  statusBar()->addPermanentWidget(&diskChanged_);
  statusBar()->addPermanentWidget(&reloadOffer_);
  diskChanged_.setObjectName(QStringLiteral("diskChanged"));
  reloadOffer_.setText(QStringLiteral("読み直す"));
  connect(&reloadOffer_, &QPushButton::clicked, this, &DesignerWindow::Reload);
  statusBar()->addPermanentWidget(&path_);
  statusBar()->addPermanentWidget(&measuring_);
  statusBar()->addWidget(&waitLabel_);
  statusBar()->addWidget(&waitBar_);
  statusBar()->addWidget(&cancelWait_);
  waitBar_.setMaximumWidth(200);
  cancelWait_.setText(QStringLiteral("取り消し (Esc)"));
  cancelWaitAction_ = new QAction(QStringLiteral("測定を待っている操作を取り消す(&W)"), this);
  cancelWaitAction_->setObjectName(QStringLiteral("cancelWait"));
  cancelWaitAction_->setShortcut(QKeySequence(Qt::Key_Escape));
  // The Esc action and the status bar's button cancel the same wait.
  connect(cancelWaitAction_, &QAction::triggered, &coordinator_, &MeasureCoordinator::Cancel);
  connect(&cancelWait_, &QPushButton::clicked, &coordinator_, &MeasureCoordinator::Cancel);
  // Ending a wait that never began hides the wait's label, bar and button and disables the Esc
  // action, and with kRan no message is shown.
  EndWait({}, MeasureCoordinator::WaitEnd::kRan);

  BuildMenus();

  // A new current row shows its stage at once. agree_, whose interval is zero, then runs
  // KeepCurrentSelected after the view has finished its event, and selectionMoved_ records which
  // of the two changes came last.
  connect(list_.selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    ShowCurrentStage();
    selectionMoved_ = false;
    agree_.start();
  });
  // The flag is set here and cleared on a current row change, so when one click changes both, the
  // later signal decides.
  connect(list_.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    selectionMoved_ = true;
    agree_.start();
    UpdateActions();
  });
  // Once the view has handled its event: a click with Ctrl moves the current row before it selects.
  agree_.setSingleShot(true);
  agree_.setInterval(0);
  connect(&agree_, &QTimer::timeout, this, &DesignerWindow::KeepCurrentSelected);
  // A drop in the list becomes one Move edit, refreshed like any other.
  connect(&table_, &StageTableModel::MoveRequested, this, [this](const std::vector<int>& rows, int position) {
    Edit([&](StageSet& set) { return set.Move(rows, position); });
  });
  connect(&table_, &StageTableModel::FieldEdited, this, &DesignerWindow::EditField);
  connect(&pane_, &StagePane::TitleEdited, this,
          [this](int stage, const QString& title) { EditField(stage, StageTableModel::kTitle, title); });
  // The plot counts stages from one and the list from zero.
  connect(&plot_, &DifficultyPlot::StageClicked, this, [this](int stage) { SelectStages({stage - 1}); });
  connect(&pane_, &StagePane::CellToggled, this, [this](int row, int column) {
    // A toggled cell belongs to the current row, the stage the pane shows; with no current row the
    // click is dropped.
    const int stage = list_.currentIndex().row();
    if (stage >= 0) Edit([&](StageSet& set) { return set.ToggleCell(stage, row, column); });
  });
  connect(&pane_, &StagePane::Measured, this, [this](const FiguresRequest& m, const search::Difficulty& d) {
    // The pane's own result is accepted as a batch of one.
    coordinator_.Accept({{m, d}});
    coordinator_.MeasureSoon(0);  // what was left out while the pane searched it
  });
  // The coordinator is given a way to ask whether the pane is searching.
  coordinator_.SetOwnSearch([this] { return pane_.Searching(); });
  connect(&coordinator_, &MeasureCoordinator::Accepted, this, &DesignerWindow::ShowAccepted);
  connect(&coordinator_, &MeasureCoordinator::Measuring, this, &DesignerWindow::ShowMeasuring);
  // What is left, the pane's search brings, showing its own progress.
  connect(&coordinator_, &MeasureCoordinator::Settled, this,
          [this](bool complete) { measuring_.setText(complete ? QStringLiteral("すべて測定済み") : QString()); });
  connect(&coordinator_, &MeasureCoordinator::WaitProgress, this, &DesignerWindow::ShowWait);
  connect(&coordinator_, &MeasureCoordinator::WaitEnded, this, &DesignerWindow::EndWait);

  // A non-empty problem means the atlas cannot be used, and the message gives the reason.
  if (!atlas_.problem.empty())
    statusBar()->showMessage(QStringLiteral("アトラスを使えないため、難しさを探索で測ります（%1）")
                                 .arg(QString::fromStdString(atlas_.problem)));

  // 1280 by 820 pixels, shrunk to fit the screen's available area.
  resize(QSize(1280, 820).boundedTo(screen()->availableSize()));
  UpdateTitle();
  UpdateActions();
}

// The searches stop before the set they measure goes.
DesignerWindow::~DesignerWindow() {
  coordinator_.SetStages(nullptr);
  // Once the pane shows nothing, it holds no stage of the set.
  pane_.ShowNone();
}

// Each item gets an object name, its keys and the slot it triggers. The caption may be empty for
// the items whose captions UpdateActions writes.
QAction* DesignerWindow::AddAction(QMenu& menu, const char* name, const QString& caption,
                                   const QList<QKeySequence>& keys, void (DesignerWindow::*slot)()) {
  QAction* action = menu.addAction(caption);
  action->setObjectName(QLatin1String(name));
  action->setShortcuts(keys);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

void DesignerWindow::BuildMenus() {
  QMenu& file = *menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  AddAction(file, "open", QStringLiteral("開く(&O)..."), {QKeySequence::Open}, &DesignerWindow::OpenFromDialog);
  save_ = AddAction(file, "save", QStringLiteral("保存(&S)"), {QKeySequence::Save}, &DesignerWindow::SaveFromMenu);
  saveAs_ = AddAction(file, "saveAs", QStringLiteral("名前を付けて保存(&A)..."),
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &DesignerWindow::SaveAsFromDialog);
  reload_ = AddAction(file, "reload", QStringLiteral("ファイルから読み直す(&R)"), {}, &DesignerWindow::Reload);
  file.addSeparator();
  play_ = AddAction(file, "play", QStringLiteral("ゲームで遊ぶ(&G)"), {QKeySequence(Qt::Key_F5)},
                    &DesignerWindow::PlayShownStage);
  file.addSeparator();
  QAction* quit = file.addAction(QStringLiteral("終了(&X)"));
  quit->setObjectName(QStringLiteral("quit"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu& edit = *menuBar()->addMenu(QStringLiteral("編集(&E)"));
  undo_ = AddAction(edit, "undo", QStringLiteral("元に戻す(&U)"), {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                    &DesignerWindow::Undo);
  redo_ = AddAction(edit, "redo", QStringLiteral("やり直す(&R)"),
                    {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                    &DesignerWindow::Redo);
  edit.addSeparator();
  // Captions left empty here are written by UpdateActions with the stages the command acts on.
  add_ = AddAction(edit, "add", {}, {QKeySequence(Qt::Key_Insert)}, &DesignerWindow::AddStage);
  // UpdateActions' caption table indexes this order: duplicate, delete, up, down, then sort and
  // records pushed below. Propose is pushed after them and keeps its own caption.
  selectionEdits_ = {
      AddAction(edit, "duplicate", {}, {QKeySequence(Qt::CTRL | Qt::Key_D)}, &DesignerWindow::Duplicate),
      delete_ = AddAction(edit, "delete", {}, {QKeySequence::Delete}, &DesignerWindow::Delete),
      AddAction(edit, "moveUp", {}, {QKeySequence(Qt::ALT | Qt::Key_Up)}, &DesignerWindow::MoveUp),
      AddAction(edit, "moveDown", {}, {QKeySequence(Qt::ALT | Qt::Key_Down)}, &DesignerWindow::MoveDown),
  };
  // Their keys are the list's: on the board the same keys act on cells.
  for (QAction* action : selectionEdits_) ListKeys(*action);
  ListKeys(*add_);
  edit.addSeparator();
  selectionEdits_.push_back(AddAction(edit, "sort", {}, {}, &DesignerWindow::SortByDifficulty));
  selectionEdits_.push_back(AddAction(edit, "records", {}, {}, &DesignerWindow::SetStartingRecords));
  edit.addSeparator();
  edit.addAction(cancelWaitAction_);

  QMenu& stages = *menuBar()->addMenu(QStringLiteral("ステージ(&A)"));
  selectionEdits_.push_back(
      AddAction(stages, "propose", QStringLiteral("提案(&P)..."), {}, &DesignerWindow::ProposeStage));

  AddViewMenu(*this, list_, pane_);
  // These are the clear panel's playing commands, the same actions its buttons show.
  menuBar()->addMenu(QStringLiteral("最短手順(&C)"))->addActions(pane_.Clear().Commands());
  AddHelpMenu(*this);
}

void DesignerWindow::ListKeys(QAction& action) {
  // With this context and the action added to the list, its keys fire only while the focus is
  // within the list.
  action.setShortcutContext(Qt::WidgetWithChildrenShortcut);
  list_.addAction(&action);
}

// Opening

bool DesignerWindow::Open(const QString& file) {
  OpenResult opened = StageSet::Open(file.toStdString());
  if (!opened.set) {
    ShowError(QString::fromStdString(opened.error));
    return false;
  }
  // opened_ counts the sets shown, and it has moved only if ShowSet ran before SettleChanges
  // returned. A cancel or a failed save leaves it as it was.
  const std::uint64_t before = opened_;
  // The set is held in a shared pointer so that the callback, which may run only after a save has
  // waited for figures, can still move it.
  auto shown = std::make_shared<StageSet>(std::move(*opened.set));
  SettleChanges([this, shown] { ShowSet(std::move(*shown)); });
  return opened_ != before;
}

void DesignerWindow::ShowSet(StageSet set) {
  // The coordinator, the pane and the table let go of the old set before set_ is replaced.
  coordinator_.SetStages(nullptr);
  pane_.ShowNone();
  table_.SetStages(nullptr);
  set_.emplace(std::move(set));
  ++opened_;
  table_.SetStages(&*set_);
  // Nothing is measured yet: the plot starts empty, without asking the set anything.
  plot_.SetStages(std::vector<StageFigures>(static_cast<std::size_t>(set_->Count())));
  // With -1, ShowCurrentStage shows stage 0 even when row 0 was already current.
  shownStage_ = -1;
  SelectStages({0});
  UpdateTitle();
  measuring_.clear();
  coordinator_.SetStages(&*set_);
  ShowDiskChange();
  if (!set_->Notices().empty()) {
    QStringList notices;
    for (const std::string& notice : set_->Notices()) notices.append(QString::fromStdString(notice));
    // open() returns at once, and the box deletes itself when it is closed.
    auto* box = new QMessageBox(QMessageBox::Information, kProgramName, notices.join(QStringLiteral("\n\n")),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  }
}

void DesignerWindow::OpenFromDialog() {
  // The dialog starts in the open file's folder, or in the default folder when no set is open.
  const QString folder = set_ ? QFileInfo(QString::fromStdString(set_->File())).absolutePath() : QString();
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("開く"), folder, kStageFiles);
  if (!file.isEmpty()) Open(file);
}

// Saving

void DesignerWindow::Save(SaveDone done) {
  // The write waits for figures, then starts in the mode that refuses a file changed on disk and
  // leaves it to Write to ask.
  SaveWhenMeasured(
      [this] { return Write([this](SaveMode mode, HiddenStages hidden) { return set_->Save(mode, hidden); }); },
      std::move(done));
}

void DesignerWindow::SaveAs(const QString& file, SaveDone done) {
  SaveWhenMeasured(
      [this, file] {
        // A new file has nothing on disk to compare with: the mode does not matter.
        return Write([&](SaveMode, HiddenStages hidden) { return set_->SaveAs(file.toStdString(), hidden); });
      },
      std::move(done));
}

void DesignerWindow::SaveWhenMeasured(std::function<bool()> write, SaveDone done) {
  // Unplayable stages are confirmed before any wait. With no set, or a refusal, done hears false
  // at once.
  const std::vector<int> unplayable = set_ ? set_->Unplayable() : std::vector<int>();
  if (!set_ || (!unplayable.empty() && !Confirm(UnplayableMessage(unplayable), QStringLiteral("このまま保存しますか？"),
                                                QStringLiteral("保存する(&S)")))) {
    if (done) done(false);
    return;
  }
  // The write and the done callback run only once the stages LackingForText reports have been
  // measured.
  coordinator_.WhenMeasured(QStringLiteral("保存"), &StageSet::LackingForText,
                            [write = std::move(write), done = std::move(done)] {
                              const bool saved = write();
                              if (done) done(saved);
                            });
}

bool DesignerWindow::Write(const std::function<SaveResult(SaveMode, HiddenStages)>& save) {
  HiddenStages hidden = HiddenStages::kKeep;
  SaveMode mode = SaveMode::kIfUnchangedOnDisk;
  // Each answer tries again: taking in what changed on disk may reach hidden stages, and the file
  // may change again meanwhile.
  for (;;) {
    const SaveResult result = save(mode, hidden);
    if (result.saved) break;
    // Hidden stages are asked about once: after kReplace, another such result falls through to the
    // branches below.
    if (!result.hiddenReached.empty() && hidden == HiddenStages::kKeep) {
      if (!Confirm(result.message, QStringLiteral("置き換えて保存しますか？"), QStringLiteral("置き換えて保存(&R)")))
        return false;
      hidden = HiddenStages::kReplace;
    } else if (result.changedOnDisk && mode == SaveMode::kIfUnchangedOnDisk) {
      const ChangedFileAnswer answer = AskAboutChangedFile(*this, kProgramName, QString::fromStdString(result.message));
      // Merge takes in the disk's stages and tries again in the same mode, so a file changed once
      // more is asked about again. Cancel, or a merge that fails or is abandoned, stops the save.
      if (answer == ChangedFileAnswer::kCancel || (answer == ChangedFileAnswer::kMerge && !TakeInFromDisk()))
        return false;
      // Overwrite switches the mode, so the next try ignores what is on disk.
      if (answer == ChangedFileAnswer::kOverwrite) mode = SaveMode::kOverwrite;
    } else {
      ShowError(QString::fromStdString(result.message));
      return false;
    }
  }
  // No stage is named, so the selection stays. The title and the commands are brought up to date
  // after the write.
  AfterChange({});
  ShowDiskChange();
  return true;
}

bool DesignerWindow::TakeInFromDisk() {
  const DiskMerge merge = set_->MergeWithDisk();
  if (!merge.error.empty()) {
    ShowError(QString::fromStdString(merge.error));
    return false;
  }
  std::vector<Side> decisions;
  // Only clashing stages need a choice, and with none the decisions stay empty.
  if (!merge.plan.clashes.empty()) {
    std::optional<std::vector<Side>> asked = MergeDialog::Ask(merge.plan.clashes, *this);
    // Closing the merge dialog abandons the merge, and with it the save.
    if (!asked) return false;
    decisions = std::move(*asked);
  }
  // The stage shown stays selected: the stages taken in are not what the user is working on.
  Edit([&](StageSet& set) {
    set.TakeIn(merge, decisions);
    return std::vector<int>();
  });
  return true;
}

void DesignerWindow::ShowDiskChange() {
  const bool changed = set_ && set_->ChangedOnDisk();
  // With unsaved changes, the notice adds that saving will take in what changed on disk.
  diskChanged_.setText(changed && set_->Modified()
                           ? QStringLiteral("ファイルがほかで変更されました（保存すると取り込めます）")
                           : QStringLiteral("ファイルがほかで変更されました"));
  diskChanged_.setVisible(changed);
  reloadOffer_.setVisible(changed);
}

void DesignerWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The file is checked again each time the window becomes active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ShowDiskChange();
}

void DesignerWindow::Reload() {
  if (!set_) return;
  const QString name = QFileInfo(QString::fromStdString(set_->File())).fileName();
  if (set_->Modified() && !Confirm(QStringLiteral("「%1」への変更は失われます。").arg(name).toStdString(),
                                   QStringLiteral("ファイルから読み直しますか？"), QStringLiteral("読み直す(&R)")))
    return;
  OpenResult opened = StageSet::Open(set_->File());
  if (!opened.set) return ShowError(QString::fromStdString(opened.error));
  const std::vector<int> selected = SelectedStages();
  ShowSet(std::move(*opened.set));
  // The first selected stage stays selected, clamped to the last stage of a shorter set: index 12
  // selected, with the reloaded set now 10 stages long, selects index 9.
  if (!selected.empty()) SelectStages({std::min(selected.front(), set_->Count() - 1)});
}

bool DesignerWindow::Confirm(const std::string& message, const QString& question, const QString& proceed) {
  QMessageBox ask(QMessageBox::Warning, kProgramName, QString::fromStdString(message) + '\n' + question,
                  QMessageBox::NoButton, this);
  QPushButton* button = ask.addButton(proceed, QMessageBox::AcceptRole);
  ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  ask.exec();
  // Only a click on the proceed button returns true; any other way out of the box returns false.
  return ask.clickedButton() == button;
}

void DesignerWindow::SaveFromMenu() { Save(); }

void DesignerWindow::SaveAsFromDialog() {
  if (!set_) return;
  const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("名前を付けて保存"),
                                                    QString::fromStdString(set_->File()), kStageFiles);
  if (!file.isEmpty()) SaveAs(file);
}

void DesignerWindow::SettleChanges(const std::function<void()>& then) {
  // With nothing unsaved, then runs at once without asking.
  if (!set_ || !set_->Modified()) return then();
  QMessageBox ask(
      QMessageBox::Question, kProgramName,
      QStringLiteral("「%1」への変更を保存しますか？").arg(QFileInfo(QString::fromStdString(set_->File())).fileName()),
      QMessageBox::NoButton, this);
  QPushButton* save = ask.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
  QPushButton* discard = ask.addButton(QStringLiteral("保存しない(&N)"), QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  ask.setDefaultButton(save);
  ask.setEscapeButton(cancel);
  ask.exec();
  // After "save", then runs only once the save succeeds, which may be after a wait for figures.
  // After cancel it never runs.
  if (ask.clickedButton() == save) {
    Save([then](bool saved) {
      if (saved) then();
    });
  } else if (ask.clickedButton() == discard) {
    then();
  }
}

void DesignerWindow::ShowError(const QString& text) { QMessageBox::warning(this, kProgramName, text); }

void DesignerWindow::closeEvent(QCloseEvent* event) {
  if (!closeSettled_) {
    // Settled at once (nothing to save, dropped, or saved without waiting), the window closes now;
    // a save that waits for figures closes it once saved.
    enum class Settling { kAsking, kNow, kLater };
    // settling tells the callback whether SettleChanges is still running. A call during it only
    // marks kNow, so that this event is accepted below. A call afterwards, after a save that
    // waited, closes the window itself, with closeSettled_ set so that the new close event skips
    // asking.
    auto settling = std::make_shared<Settling>(Settling::kAsking);
    SettleChanges([this, settling] {
      if (*settling == Settling::kAsking) {
        *settling = Settling::kNow;
        return;
      }
      closeSettled_ = true;
      close();
      closeSettled_ = false;
    });
    // Still kAsking means then has not run, because of a cancel or a save still waiting, so the
    // close is refused for now.
    if (*settling != Settling::kNow) {
      *settling = Settling::kLater;
      return event->ignore();
    }
  }
  // The searches stop before the window and its set go.
  coordinator_.Stop();
  pane_.ShowNone();
  event->accept();
}

// Editing

// The stage the board shows is always a selected one, so that a command acts on what is shown: a
// current row moved last and alone (Ctrl with an arrow key, Ctrl+End) becomes the selection, and a
// selection changed last that left the current row out (Ctrl+click) makes its first row current.
void DesignerWindow::KeepCurrentSelected() {
  // Stopping agree_ keeps a pending run from repeating what a direct call from Targets did.
  agree_.stop();
  const bool selectionMoved = selectionMoved_;
  QItemSelectionModel& selection = *list_.selectionModel();
  const QModelIndex current = list_.currentIndex();
  // There is nothing to do when the current row is already selected, or when there is no set or no
  // current row.
  if (!set_ || !current.isValid() || selection.isRowSelected(current.row())) return;
  const QModelIndexList rows = selection.selectedRows();
  // Ctrl+click deselecting current row 3 while rows 5 and 7 stay selected makes row 5 current. A
  // current row moved alone with Ctrl+Down becomes the only selection.
  if (selectionMoved && !rows.isEmpty())
    selection.setCurrentIndex(*std::ranges::min_element(rows, {}, &QModelIndex::row), QItemSelectionModel::NoUpdate);
  else
    selection.select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::vector<int> DesignerWindow::Targets() {
  // A pending agreement is settled first, so a command given right after a Ctrl move acts on the
  // row the board shows.
  if (agree_.isActive()) KeepCurrentSelected();
  return SelectedStages();
}

std::vector<int> DesignerWindow::SelectedStages() const {
  std::vector<int> stages;
  for (const QModelIndex& index : list_.selectionModel()->selectedRows()) stages.push_back(index.row());
  // The stages come out sorted ascending, whatever order the model lists them in.
  std::ranges::sort(stages);
  return stages;
}

void DesignerWindow::SelectStages(const std::vector<int>& stages) {
  if (!set_ || stages.empty()) return;
  std::vector<int> rows = stages;
  std::ranges::sort(rows);
  QItemSelection selection;
  // Consecutive rows are merged into ranges, each selected across every column: {2, 3, 4, 7} gives
  // the ranges 2 to 4 and 7.
  for (std::size_t first = 0; first < rows.size();) {
    std::size_t last = first;
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
    selection.select(table_.index(rows[first], 0), table_.index(rows[last], StageTableModel::kColumnCount - 1));
    first = last + 1;
  }
  // The first stage as given, not the lowest, becomes current, so an edit can name the stage to
  // show first.
  const QModelIndex current = table_.index(stages.front(), 0);
  list_.selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  list_.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  list_.scrollTo(current);
  ShowCurrentStage();
}

void DesignerWindow::Edit(const std::function<std::vector<int>(StageSet&)>& edit) {
  if (!set_) return;
  const std::uint64_t revision = set_->Revision();
  const std::vector<int> touched = edit(*set_);
  // An edit that did not move the revision counts as none: nothing is refreshed and nothing is
  // measured again.
  if (set_->Revision() == revision) return;
  table_.StagesChanged();
  ShowAllFigures();
  AfterChange(touched);
  // Measuring restarts only once edits pause for 250 ms, so a run of quick toggles is measured
  // once.
  coordinator_.StagesChanged(kMeasureAfterEditMilliseconds);
}

void DesignerWindow::AfterChange(const std::vector<int>& touched) {
  // An edit that names its stages selects them; an empty list keeps the selection.
  if (!touched.empty()) SelectStages(touched);
  ShowCurrentStage();
  UpdateTitle();
  UpdateActions();
}

void DesignerWindow::Undo() {
  Edit([](StageSet& set) { return set.Undo(); });
}
void DesignerWindow::Redo() {
  Edit([](StageSet& set) { return set.Redo(); });
}

void DesignerWindow::AddStage() {
  const std::vector<int> selected = Targets();
  // The new stage goes after the last selected stage, or at the end when none is selected: with
  // indices 2 and 5 selected, it goes in at index 6.
  const int position = selected.empty() ? (set_ ? set_->Count() : 0) : selected.back() + 1;
  Edit([&](StageSet& set) { return set.AddStage(position, DefaultHolder()); });
}

void DesignerWindow::Duplicate() {
  Edit([&](StageSet& set) { return set.Duplicate(Targets()); });
}

void DesignerWindow::Delete() {
  Edit([&](StageSet& set) { return set.Delete(Targets()); });
}

void DesignerWindow::MoveUp() {
  Edit([&](StageSet& set) { return set.MoveOnePlace(Targets(), StageSet::Direction::kUp); });
}

void DesignerWindow::MoveDown() {
  Edit([&](StageSet& set) { return set.MoveOnePlace(Targets(), StageSet::Direction::kDown); });
}

void DesignerWindow::SortByDifficulty() {
  const std::vector<int> selected = Targets();
  // Sorting needs the figures of each selected stage, so the command waits for them and runs only
  // when they are all known.
  coordinator_.WhenMeasured(
      QStringLiteral("並べ替え"), [selected](const StageSet& set) { return set.LackingFigures(selected); },
      [this, selected] { Edit([&](StageSet& set) { return set.SortByDifficulty(selected); }); });
}

// The name given last, or the one most stages of the set are held by.
void DesignerWindow::ProposeStage() {
  const search::Atlas* atlas = Atlas();
  // Proposals come only from the atlas, so without one the command stops here.
  if (atlas == nullptr) {
    ShowError(QStringLiteral("提案にはアトラス ringshift.atlas が要りますが、読めるものがありません。"));
    return;
  }
  const std::vector<int> selected = Targets();
  // The proposal goes in before the first selected stage, or at the end when none is selected.
  const int place = selected.empty() ? set_->Count() : selected.front();
  ProposeDialog dialog(*atlas, *set_, place, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // A dialog accepted without a chosen proposal adds nothing.
  if (const std::optional<search::Proposal> chosen = dialog.Chosen())
    Edit([&](StageSet& set) { return set.AddStage(place, DefaultHolder(), chosen->pattern); });
}

std::string DesignerWindow::DefaultHolder() const { return lastHolder_ ? *lastHolder_ : set_->UsualHolder(); }

void DesignerWindow::SetStartingRecords() {
  const std::vector<int> selected = Targets();
  if (!set_ || selected.empty()) return;
  QInputDialog ask(this);
  ask.setWindowTitle(QStringLiteral("初期記録を設定"));
  ask.setLabelText(
      QStringLiteral("%1の記録を、それぞれの最長手数 + 1 にします。\n記録の保持者:").arg(StagesInWords(selected)));
  ask.setTextValue(QString::fromStdString(DefaultHolder()));
  if (auto* field = ask.findChild<QLineEdit*>()) field->setValidator(new TextFaultValidator(&HolderNameFault, field));
  if (ask.exec() != QDialog::Accepted) return;
  const std::string name = ask.textValue().toStdString();
  // The name is checked again after the dialog, and a fault is reported together with the stages
  // it concerns.
  if (const NameFault fault = HolderNameFault(name); fault != NameFault::kNone)
    return ShowError(QString::fromStdString(NameFaultMessage(fault, selected)));
  // The name is remembered as the default holder for later records and added stages.
  lastHolder_ = name;
  // Set once the worst cases are known, so that the records show their figures at once.
  coordinator_.WhenMeasured(
      QStringLiteral("初期記録の設定"), [selected](const StageSet& set) { return set.LackingFigures(selected); },
      [this, selected, name] { Edit([&](StageSet& set) { return set.SetStartingRecords(selected, name); }); });
}

void DesignerWindow::EditField(int stage, int column, const QVariant& value) {
  // EditOfField turns the table's value into an edit or an error; with neither, there is nothing
  // to change.
  const FieldEdit field = EditOfField(stage, column, value);
  if (!field.error.empty()) return ShowError(QString::fromStdString(field.error));
  if (field.edit) Edit(field.edit);
}

void DesignerWindow::PlayShownStage() {
  const int stage = list_.currentIndex().row();
  if (!set_ || stage < 0) return;
  if (const QString error = game_.Start(set_->PlayText(stage)); !error.isEmpty()) return ShowError(error);
  // The pane is told that the game runs this stage as its first.
  pane_.ShowAsFirst(*set_, stage);
  constexpr int kMessageMilliseconds = 5000;
  statusBar()->showMessage(QStringLiteral("ステージ%1をゲームで遊んでいます（ステージ1として）").arg(stage + 1),
                           kMessageMilliseconds);
}

// Showing

void DesignerWindow::ShowCurrentStage() {
  const int stage = list_.currentIndex().row();
  if (!set_ || stage < 0) {
    shownStage_ = -1;
    plot_.SetSelectedStage(std::nullopt);
    return pane_.ShowNone();
  }
  // The same stage at the same revision has nothing to redraw and starts no new measuring.
  if (stage == shownStage_ && set_->Revision() == shownRevision_) return;
  shownStage_ = stage;
  shownRevision_ = set_->Revision();
  plot_.SetSelectedStage(stage + 1);
  pane_.Show(*set_, stage);
  // The shown stage is measured again after the pause.
  coordinator_.MeasureSoon(kMeasureAfterEditMilliseconds);
}

void DesignerWindow::UpdateTitle() {
  path_.setText(set_ ? QString::fromStdString(set_->File()) : QString());
  if (!set_) return setWindowTitle(kProgramName);
  const QString name = QFileInfo(QString::fromStdString(set_->File())).fileName();
  // [*] marks where Qt puts the modified mark that setWindowModified turns on.
  setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, kProgramName));
  setWindowModified(set_->Modified());
}

void DesignerWindow::UpdateActions() {
  const bool open = set_.has_value();
  const std::vector<int> stages = open ? SelectedStages() : std::vector<int>();
  const std::size_t selected = stages.size();
  // Each command says what it will act on.
  const QString targets = selected > 0 ? QStringLiteral("（%1）").arg(StagesInWords(stages)) : QString();
  const struct {
    QAction* action;
    QString caption;  // with %1 for the stages it acts on
  } kCaptions[] = {
      {selectionEdits_[0], QStringLiteral("複製%1(&C)")},
      {selectionEdits_[1], QStringLiteral("削除%1(&D)")},
      {selectionEdits_[2], QStringLiteral("上へ%1(&K)")},
      {selectionEdits_[3], QStringLiteral("下へ%1(&J)")},
      {selectionEdits_[4], QStringLiteral("難しさで並べ替え%1(&T)")},
      {selectionEdits_[5], QStringLiteral("初期記録を設定%1(&I)...")},
  };
  for (const auto& [action, caption] : kCaptions) action->setText(caption.arg(targets));
  // Add's caption counts from one: with index 4 as the last selected stage it reads ステージ6, and
  // with none selected it reads the stage count plus one.
  const int added = selected > 0 ? stages.back() + 2 : (open ? set_->Count() + 1 : 1);
  add_->setText(QStringLiteral("ステージ%1として追加(&N)").arg(added));
  save_->setEnabled(open);
  play_->setEnabled(open);
  reload_->setEnabled(open);
  saveAs_->setEnabled(open);
  undo_->setEnabled(open && set_->CanUndo());
  redo_->setEnabled(open && set_->CanRedo());
  add_->setEnabled(open);
  for (QAction* action : selectionEdits_) action->setEnabled(selected > 0);
  // At least one stage must stay, so selecting every stage of a 10-stage set disables Delete.
  delete_->setEnabled(selected > 0 && static_cast<int>(selected) < set_->Count());
}

StageFigures DesignerWindow::PlotFigures(int index) const {
  StageFigures shown;
  // An unmeasured stage keeps worst and mean at their defaults, while the dealt scramble's
  // shortest is asked for every stage.
  if (const Figures* figures = set_->FiguresOf(index)) {
    shown.worst = figures->worst;
    shown.mean = figures->mean;
  }
  shown.dealt = set_->DealtShortest(index);
  return shown;
}

void DesignerWindow::ShowAllFigures() {
  std::vector<StageFigures> stages;
  stages.reserve(static_cast<std::size_t>(set_->Count()));
  // The whole plot is rebuilt after each edit, since stages may have moved, come or gone.
  for (int i = 0; i < set_->Count(); ++i) stages.push_back(PlotFigures(i));
  plot_.SetStages(std::move(stages));
}

void DesignerWindow::ShowAccepted(const MeasuredBatch& batch, const std::vector<int>& stages) {
  int first = INT_MAX;
  int last = -1;
  for (const int index : stages) {
    first = std::min(first, index);
    last = std::max(last, index);
    // The plot counts from one. The table is told a single range, from the lowest to the highest
    // stage of the batch, so rows in between are refreshed too.
    plot_.SetStage(index + 1, PlotFigures(index));
  }
  for (const auto& [measurement, difficulty] : batch) pane_.ShowMeasured(measurement, difficulty);
  table_.FiguresChanged(first, last);
}

void DesignerWindow::ShowMeasuring(std::size_t measured, std::size_t total) {
  measuring_.setText(QStringLiteral("難しさを測定中 %1 / %2").arg(measured).arg(total));
}

// Commands waiting for figures

void DesignerWindow::ShowWait(const QString& what, std::size_t measured, std::size_t total) {
  waitLabel_.setText(QStringLiteral("%1の前に難しさを測定中 %2 / %3").arg(what).arg(measured).arg(total));
  waitBar_.setRange(0, static_cast<int>(total));
  waitBar_.setValue(static_cast<int>(measured));
  // The label, the bar and the cancel button show for as long as a command waits.
  for (QWidget* shown : std::initializer_list<QWidget*>{&waitLabel_, &waitBar_, &cancelWait_}) shown->show();
  cancelWaitAction_->setEnabled(true);
}

void DesignerWindow::EndWait(const QString& what, MeasureCoordinator::WaitEnd end) {
  if (coordinator_.Waiting()) return;  // the next one's progress follows
  for (QWidget* hidden : std::initializer_list<QWidget*>{&waitLabel_, &waitBar_, &cancelWait_}) hidden->hide();
  cancelWaitAction_->setEnabled(false);
  constexpr int kMessageMilliseconds = 5000;
  // A wait that ran to its end shows no message; only a cancel or a change of stages is reported.
  if (end == MeasureCoordinator::WaitEnd::kCancelled)
    statusBar()->showMessage(QStringLiteral("%1を取り消しました").arg(what), kMessageMilliseconds);
  else if (end == MeasureCoordinator::WaitEnd::kStagesChanged)
    statusBar()->showMessage(QStringLiteral("ステージが変わったため、%1を取り消しました").arg(what),
                             kMessageMilliseconds);
}

}  // namespace designer
