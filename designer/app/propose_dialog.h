// The 提案 dialog: every class of the atlas with the pieces, worst, mean and symmetry the designer
// asks for, and optionally what fits at the selected stage's place on the set's curve, listed at
// once as pattern pictures with their figures, the classes the set has left out. What it lists is
// search::Propose's; the dialog only shows it. A list of any length stays quick: a view over the
// proposals that draws only the pictures it shows.
#pragma once

#include <QAbstractListModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListView>
#include <QSpinBox>
#include <QTimer>
#include <optional>
#include <unordered_set>
#include <vector>

#include "app/pattern_icon.h"
#include "model/stage_set.h"
#include "search/atlas.h"
#include "search/propose.h"

namespace designer {

// The proposals as a list: each its pattern's picture, drawn when the view first asks for it,
// and its pieces, worst and mean.
class ProposalListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  void SetProposals(std::vector<search::Proposal> proposals);
  const std::vector<search::Proposal>& Proposals() const { return proposals_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<search::Proposal> proposals_;
  mutable PatternIcons icons_;
};

class ProposeDialog : public QDialog {
  Q_OBJECT

 public:
  // Proposes from `atlas` for a stage at `place` of `set` (0 to its count): what fits there lies
  // between the stages before and after that place's stage, place - 1 and place + 1. Both must
  // outlive the dialog.
  ProposeDialog(const search::Atlas& atlas, const StageSet& set, int place, QWidget* parent = nullptr);

  // What the controls ask for.
  search::ProposalFilter Filter() const;
  const ProposalListModel& Proposals() const { return proposals_; }
  QListView& List() { return list_; }
  // The proposal selected in the list.
  std::optional<search::Proposal> Chosen() const;

  // The list for the controls as they stand now, without waiting for the change to settle.
  void Refresh();

 private:
  void RefreshSoon();

  const search::Atlas& atlas_;
  std::unordered_set<search::BoardBits> inSet_;
  search::FitRanges fits_;

  QSpinBox fewestPieces_;
  QSpinBox mostPieces_;
  QSpinBox leastWorst_;
  QSpinBox mostWorst_;
  QDoubleSpinBox leastMean_;
  QDoubleSpinBox mostMean_;
  QCheckBox fitsPlace_;
  QComboBox symmetry_;
  QLabel found_;
  ProposalListModel proposals_;
  QListView list_;
  QDialogButtonBox buttons_;
  QTimer settle_;  // one list for a burst of changes
};

}  // namespace designer
