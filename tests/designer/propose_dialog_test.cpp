// The 提案 dialog over the shipped atlas: it lists what search::Propose finds for its controls,
// the set's classes left out and the selected place's fit applied; a list of every class shows at
// once; and the window inserts the chosen pattern at the selected place, undoably, with its
// starting record.
#include "app/propose_dialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "app/designer_window.h"
#include "designer_runtime.h"
#include "model/model_files.h"
#include "runtime/folders.h"
#include "search/propose.h"
#include "search/shipped_atlas.h"
#include "search/stage_classes.h"
#include "three_stages.h"

namespace designer {
namespace {

constexpr search::BoardBits kTwoRows = 0x3ff;               // worst 14
constexpr search::BoardBits kCorner = 0b11 << 6 | 1 << 12;  // worst 8

const search::Atlas& Shipped() {
  static const search::Atlas atlas = search::Atlas::Load(runtime::ProgramFolder() / "ringshift.atlas");
  return atlas;
}

template <class Widget>
Widget& Control(QWidget& dialog, const char* name) {
  auto* widget = dialog.findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return *widget;
}

void AskFor(ProposeDialog& dialog, int pieces, int worst, int symmetry = 0) {
  for (const char* name : {"fewestPieces", "mostPieces"}) Control<QSpinBox>(dialog, name).setValue(pieces);
  for (const char* name : {"leastWorst", "mostWorst"}) Control<QSpinBox>(dialog, name).setValue(worst);
  Control<QComboBox>(dialog, "symmetry").setCurrentIndex(symmetry);
  dialog.Refresh();
}

class ProposeDialogTest : public ::testing::Test {
 protected:
  ProposeDialogTest() {
    files_.Write("stages.ini", kThreeStages);
    OpenResult opened = StageSet::Open(files_.Path("stages.ini"));
    set_.emplace(std::move(*opened.set));
  }
  std::vector<search::Proposal> Expected(search::ProposalFilter filter) const {
    filter.leaveOut = search::ClassesOf(std::array{kTwoRows, search::BoardBits{1} << 7, kCorner});
    return search::Propose(Shipped(), filter);
  }

  ModelFiles files_;
  std::optional<StageSet> set_;
};

TEST_F(ProposeDialogTest, ListsWhatTheAtlasProposesLeavingOutTheSetsClasses) {
  ProposeDialog dialog(Shipped(), *set_, 1);
  AskFor(dialog, 10, 14);
  search::ProposalFilter asked;
  asked.pieces = {10, 10};
  asked.worst = {14, 14};
  // 13 classes of 10 pieces need 14 pushes; the set has two full rows already.
  ASSERT_EQ(dialog.Proposals().Proposals().size(), 12U);
  EXPECT_EQ(dialog.Proposals().Proposals(), Expected(asked));
  EXPECT_EQ(Control<QLabel>(dialog, "found").text(), QStringLiteral("12 件"));
  const QModelIndex first = dialog.Proposals().index(0);
  EXPECT_TRUE(first.data(Qt::DisplayRole).toString().startsWith(QStringLiteral("10 駒\n最悪 14\n平均 ")));
  EXPECT_FALSE(first.data(Qt::DecorationRole).value<QIcon>().isNull());
  // The first is chosen until another is.
  EXPECT_EQ(dialog.Chosen(), dialog.Proposals().Proposals().front());
  dialog.List().setCurrentIndex(dialog.Proposals().index(3));
  EXPECT_EQ(dialog.Chosen(), dialog.Proposals().Proposals()[3]);

  // A symmetry refused, and nothing at all.
  AskFor(dialog, 10, 14, 1);
  asked.symmetry = search::SymmetryFilter{search::SymmetryKind::kAny, false};
  EXPECT_EQ(dialog.Proposals().Proposals(), Expected(asked));
  EXPECT_LT(dialog.Proposals().Proposals().size(), 12U);
  AskFor(dialog, 1, 14);
  EXPECT_EQ(dialog.Proposals().Proposals().size(), 0U);
  EXPECT_FALSE(dialog.Chosen());
}

TEST_F(ProposeDialogTest, FitsBetweenTheSelectedStagesNeighbours) {
  // Stage 2's place: between the two rows (worst 14) and the L (worst 8).
  ProposeDialog dialog(Shipped(), *set_, 1);
  QCheckBox& fits = Control<QCheckBox>(dialog, "fitsPlace");
  const search::Difficulty rows = Shipped().Find(kTwoRows).value();
  const search::Difficulty corner = Shipped().Find(kCorner).value();
  EXPECT_TRUE(fits.text().contains(QStringLiteral("最悪 8〜14"))) << fits.text().toStdString();
  fits.setChecked(true);
  for (const char* name : {"fewestPieces", "mostPieces"}) Control<QSpinBox>(dialog, name).setValue(6);
  dialog.Refresh();
  search::ProposalFilter asked;
  asked.pieces = {6, 6};
  search::Narrow(asked, search::FitsBetween(search::CurvePoint{rows.worst, rows.mean},
                                            search::CurvePoint{corner.worst, corner.mean}));
  ASSERT_FALSE(dialog.Proposals().Proposals().empty());
  EXPECT_EQ(dialog.Proposals().Proposals(), Expected(asked));
  for (const search::Proposal& proposal : dialog.Proposals().Proposals()) {
    EXPECT_GE(proposal.worst, corner.worst);
    EXPECT_LE(proposal.mean, rows.mean);
  }
  // At the end of the set, from the last stage on.
  ProposeDialog last(Shipped(), *set_, 3);
  EXPECT_TRUE(Control<QCheckBox>(last, "fitsPlace").text().contains(QStringLiteral("最悪 8 以上")));
}

TEST_F(ProposeDialogTest, ShowsEveryClassAtOnce) {
  ProposeDialog dialog(Shipped(), *set_, 1);
  // Both sides of every class but the set's three.
  EXPECT_EQ(dialog.Proposals().Proposals().size(), 2 * (Shipped().ClassCount() - 3));
  dialog.resize(760, 620);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_FALSE(dialog.grab().isNull());
  // The picture for the README: the hardest, without a symmetry.
  AskFor(dialog, 12, 14, 1);
  dialog.List().setCurrentIndex(dialog.Proposals().index(2));
  QApplication::processEvents();
  designer_test::SaveShot(dialog, "propose-dialog");
}

TEST(ProposeFromTheWindow, InsertsTheChosenAtTheSelectedPlaceUndoably) {
  ModelFiles files;
  files.Write("stages.ini", kThreeStages);
  DesignerWindow window(1, search::FindShippedAtlas());
  window.show();
  ASSERT_TRUE(window.Open(QString::fromStdString(files.Path("stages.ini"))));
  ASSERT_NE(window.Atlas(), nullptr);
  window.SelectStages({1});
  std::optional<search::Proposal> chosen;
  QTimer answer;
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<ProposeDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    answer.stop();
    AskFor(*dialog, 11, 14);
    dialog->List().setCurrentIndex(dialog->Proposals().index(5));
    chosen = dialog->Chosen();
    dialog->accept();
  });
  answer.start();
  QAction& propose = *window.findChild<QAction*>(QStringLiteral("propose"));
  EXPECT_TRUE(propose.isEnabled());
  propose.trigger();
  ASSERT_TRUE(chosen);
  const StageSet& set = *window.Stages();
  ASSERT_EQ(set.Count(), 4);
  EXPECT_EQ(set.Goal(1), chosen->pattern);
  EXPECT_EQ(set.Goal(2), search::BoardBits{1} << 7);  // the stage that was there, one place on
  EXPECT_EQ(set.Record(1).name, "Keeper");
  EXPECT_TRUE(set.Record(1).followsWorst);
  EXPECT_EQ(window.SelectedStages(), std::vector<int>{1});
  window.findChild<QAction*>(QStringLiteral("undo"))->trigger();
  EXPECT_EQ(set.Count(), 3);
  EXPECT_EQ(set.Goal(1), search::BoardBits{1} << 7);
}

}  // namespace
}  // namespace designer
