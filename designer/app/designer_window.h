// The stage designer's main window: the set's difficulty plot above the list of its stages, the
// selected stage beside them, and the menus that open, edit and save the set. The window sits on
// the stage set as the game's window sits on its rules: every change is an edit of the set, which
// can be undone, and the window only shows what the set holds.
//
// Searches never run on the window's thread. The selected stage's own search runs on the stage
// pane's thread; the rest of the set is measured on every core by the measure coordinator, which
// also holds back the commands that read figures (sorting, starting records, saving) until the
// figures they lack are measured, showing their progress in the status bar, cancelled by Esc.
// Both take the figures the atlas holds from it, and search only for the dealt scrambles' clears.
#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/difficulty_plot.h"
#include "app/measure_coordinator.h"
#include "app/play_in_game.h"
#include "app/stage_list_view.h"
#include "app/stage_pane.h"
#include "app/stage_table_model.h"
#include "model/stage_set.h"
#include "search/shipped_atlas.h"

namespace designer {

class DesignerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // The program's name, which ends the window's title.
  static const QString kProgramName;

  // `threads`: how many threads measure the set; by default one for each processor. The figures
  // the atlas holds are taken from it; without one every stage is searched, and a problem with the
  // atlas found is told once in the status bar.
  explicit DesignerWindow(unsigned threads = DefaultThreads(), search::FoundAtlas atlas = {});
  ~DesignerWindow() override;

  static unsigned DefaultThreads();

  // What a save calls when it ends: whether the set was written.
  using SaveDone = std::function<void(bool saved)>;

  // Opens a stage file (a path, or GameStageFile()), asking first about unsaved changes of the set
  // shown; a file that cannot be read is said so and opens nothing. True when it was opened now; when
  // the changes are to be saved first and the save waits for figures, it opens once saved.
  bool Open(const QString& file);
  // Saves to the set's file, asking before overwriting a file changed on disk, once the figures its
  // records follow are measured (at once when none are lacking); `done` learns how it ended, unless
  // the wait is cancelled.
  void Save(SaveDone done = {});
  void SaveAs(const QString& file, SaveDone done = {});
  // Reads the set's file again, asking first when the set has unsaved changes.
  void Reload();

  // The atlas the figures come from, if any.
  const search::Atlas* Atlas() const { return atlas_.atlas.get(); }
  // The set shown, if any.
  const StageSet* Stages() const { return set_ ? &*set_ : nullptr; }
  StageListView& List() { return list_; }
  StageTableModel& ListModel() { return table_; }
  DifficultyPlot& Plot() { return plot_; }
  StagePane& Pane() { return pane_; }
  MeasureCoordinator& Coordinator() { return coordinator_; }
  SetMeasurer& Measurer() { return coordinator_.Measurer(); }
  PlayInGame& Game() { return game_; }
  // The selected stages, as indices in ascending order.
  std::vector<int> SelectedStages() const;
  void SelectStages(const std::vector<int>& stages);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Coming back to the window, it looks whether the file changed on disk meanwhile.
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenus();
  // Shows a set just opened, in place of the one shown.
  void ShowSet(StageSet set);
  // Makes the action's keys act only while the list has the focus.
  void ListKeys(QAction& action);
  void KeepCurrentSelected();
  // The stages a command acts on: the selection, which holds the stage shown.
  std::vector<int> Targets();
  QAction* AddAction(QMenu& menu, const char* name, const QString& caption, const QList<QKeySequence>& keys,
                     void (DesignerWindow::*slot)());

  // Applies an edit of the set and shows the stages it touched.
  void Edit(const std::function<std::vector<int>(StageSet&)>& edit);
  void AfterChange(const std::vector<int>& touched);
  void ShowCurrentStage();
  void UpdateTitle();
  void UpdateActions();
  StageFigures PlotFigures(int index) const;
  void ShowAllFigures();
  void ShowAccepted(const MeasuredBatch& batch, const std::vector<int>& stages);
  void ShowMeasuring(std::size_t measured, std::size_t total);
  void ShowWait(const QString& what, std::size_t measured, std::size_t total);
  void EndWait(const QString& what, MeasureCoordinator::WaitEnd end);

  // Asks about unsaved changes and runs `then` once they are saved or the user chose to drop them;
  // never when they chose to keep the window as it is, or the save failed or was cancelled.
  void SettleChanges(const std::function<void()>& then);
  // Asks about stages the checker rejects, then runs `write` once the figures a save needs are
  // measured, and tells `done` whether it saved.
  void SaveWhenMeasured(std::function<bool()> write, SaveDone done);
  // Writes the set now through `save`, asking before it replaces hidden stages or overwrites a file
  // changed on disk; true when saved.
  bool Write(const std::function<SaveResult(SaveMode, HiddenStages)>& save);
  // Takes what changed on disk into the set, asking which side stands where both changed; true
  // when taken in.
  bool TakeInFromDisk();
  // Offers to read the file again while it differs on disk from what the set read or saved.
  void ShowDiskChange();
  // The message, the question under it, and a button that goes on beside キャンセル: whether the
  // user chose to go on.
  bool Confirm(const std::string& message, const QString& question, const QString& proceed);
  void ShowError(const QString& text);

  void OpenFromDialog();
  void SaveFromMenu();
  void SaveAsFromDialog();
  void Undo();
  void Redo();
  void AddStage();
  void Duplicate();
  void Delete();
  void MoveUp();
  void MoveDown();
  void SortByDifficulty();
  void SetStartingRecords();
  // Sets a title, record or holder typed for a stage, or says why it cannot be.
  void EditField(int stage, int column, const QVariant& value);
  // Starts the game on the stage shown, alone, and shows the clear of the scramble it deals.
  void PlayShownStage();
  // Proposes stages from the atlas and inserts the one chosen at the selected place.
  void ProposeStage();
  std::string DefaultHolder() const;

  const search::FoundAtlas atlas_;  // first: the searches that read it go before it
  std::optional<StageSet> set_;
  std::uint64_t opened_ = 0;   // counts the sets shown
  bool closeSettled_ = false;  // the unsaved changes were saved or dropped: the close goes on
  StageTableModel table_;
  StageListView list_;
  DifficultyPlot plot_;
  StagePane pane_;
  MeasureCoordinator coordinator_;
  PlayInGame game_;
  QTimer agree_;                 // keeps the current stage selected once the view's event is handled
  bool selectionMoved_ = false;  // whether the selection changed after the current row
  QLabel measuring_;
  QLabel path_;  // the open file's full path
  // Said while the file on disk changed since the set read or saved it, with the offer to read it again.
  QLabel diskChanged_;
  QPushButton reloadOffer_;
  // A command waiting for figures: what, how far, and the way to cancel it.
  QLabel waitLabel_;
  QProgressBar waitBar_;
  QPushButton cancelWait_;
  QAction* cancelWaitAction_ = nullptr;
  std::optional<std::string> lastHolder_;
  // The stage the pane shows and the set's revision it was shown at.
  int shownStage_ = -1;
  std::uint64_t shownRevision_ = 0;

  QAction* save_ = nullptr;
  QAction* saveAs_ = nullptr;
  QAction* play_ = nullptr;
  QAction* reload_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  std::vector<QAction*> selectionEdits_;
  QAction* add_ = nullptr;
  QAction* delete_ = nullptr;
};

}  // namespace designer
