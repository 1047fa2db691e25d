// The stage designer's entry. For now one window shows the first stage of the file the game reads.
#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>

#include "app/board_view.h"
#include "app/designer_font.h"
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
  auto* layout = new QHBoxLayout(&window);
  layout->addWidget(board);

  game::Form1Fields fields;
  fields.StageCount = settings::ReadStageCount();
  game::LoadStage(fields, 1, runtime::ProcessRnd(), settings::ReadPatternRow);
  board->SetFields(fields);

  window.show();
  return QApplication::exec();
}
