// The questions of a save over a file changed on disk: whether to take in what changed there, to
// overwrite it or to cancel; and, where the designer and the disk changed the same part
// differently, which side stands, part by part or for all at once.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "model/disk_merge.h"

namespace designer {

enum class ChangedFileAnswer { kMerge, kOverwrite, kCancel };

// Asks what a save does with a file changed on disk; `message` says which file.
ChangedFileAnswer AskAboutChangedFile(QWidget& parent, const QString& title, const QString& message);

class MergeDialog : public QDialog {
  Q_OBJECT

 public:
  MergeDialog(const std::vector<Clash>& clashes, QWidget* parent);

  // The side chosen for each clash, in order.
  std::vector<Side> Decisions() const;
  void DecideAll(Side side);

  // Asks, keeping the designer's side by default; nothing when cancelled.
  static std::optional<std::vector<Side>> Ask(const std::vector<Clash>& clashes, QWidget& parent);

 private:
  QTableWidget table_;
  std::vector<QComboBox*> choices_;
};

}  // namespace designer
