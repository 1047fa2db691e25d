// The stage designer's entry. For now one window shows the first stage of the file the game reads:
// its board, its dealt scramble's shortest clear to play, and its figures.
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "app/board_view.h"
#include "app/clear_panel.h"
#include "app/designer_font.h"
#include "app/difficulty_plot.h"
#include "app/push_chart.h"
#include "search/board_bits.h"
#include "search/push_search.h"
#include "gameplay/stage_loading.h"
#include "runtime/rnd.h"
#include "settings/settings_file.h"

int main(int argc, char** argv) {
  // On a high-density screen every scene pixel becomes a whole square of device pixels.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  QApplication application(argc, argv);
  QApplication::setFont(designer::DesignerFont());

  QWidget window;
  window.setWindowTitle(QStringLiteral("霧紋 ステージデザイナー"));
  auto* board = new designer::BoardView;
  auto* clear = new designer::ClearPanel(*board);
  auto* plot = new designer::DifficultyPlot;
  auto* chart = new designer::PushChart;
  auto* stage = new QVBoxLayout;
  stage->addWidget(board);
  stage->addWidget(clear, 1);
  auto* figures = new QVBoxLayout;
  figures->addWidget(plot, 3);
  figures->addWidget(chart, 2);
  auto* layout = new QHBoxLayout(&window);
  layout->addLayout(stage);
  layout->addLayout(figures, 1);

  game::Form1Fields fields;
  fields.StageCount = settings::ReadStageCount();
  game::LoadStage(fields, 1, runtime::ProcessRnd(), settings::ReadPatternRow);
  const search::BoardBits goal = search::BitsOf(fields.GoalCells);
  const search::BoardBits dealt = search::BitsOf(fields.BoardCells);
  clear->Load(fields, search::ShortestPushes(dealt, goal));
  const search::Difficulty difficulty = search::MeasureDifficulty(goal, dealt);
  plot->SetStages({{difficulty.worst, difficulty.mean, difficulty.from}});
  plot->SetSelectedStage(1);

  window.resize(1100, 760);
  window.show();
  return QApplication::exec();
}
