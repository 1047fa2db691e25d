// ringshift-designer [FILE]: the stage designer. Without FILE it opens the file the game reads: the
// player's settings file, or the shipped set while there is none. A file that cannot be opened is
// said so, and the window starts empty, ready to open another. The stages' figures come from the
// shipped atlas where it holds them.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "app/designer_font.h"
#include "app/designer_window.h"
#include "forms/qt_language.h"
#include "identity/game_identity.h"
#include "search/shipped_atlas.h"

namespace {

constexpr std::string_view kUsage =
    "usage: ringshift-designer [FILE]\n"
    "The stage designer: draws the stages of a stage file, measures how hard each is, orders them\n"
    "and saves the set as the game reads it.\n"
    "Without FILE, the file the game reads: your settings file, or the shipped stage set while you\n"
    "have none.\n"
    "A stage's worst, mean and arrangements at each distance come from ringshift.atlas, shipped\n"
    "beside the program, and only its dealt scramble's shortest clear is searched for; without the\n"
    "atlas, or for a stage it lacks, everything is searched.\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

constexpr int kBadUsage = 2;

// What the arguments ask that needs no window: a text to print and the exit status; nothing when
// the window is to start.
struct Answer {
  std::string text;
  int status = 0;
  bool error = false;
};

std::optional<Answer> AnswerWithoutWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") return Answer{std::string(kUsage)};
    if (arg == "--version") return Answer{std::string("ringshift-designer ") + RINGSHIFT_VERSION + "\n"};
    if (arg.starts_with("-") || i > 1)
      return Answer{"ringshift-designer: unknown argument " + std::string(arg) + "\n" + std::string(kUsage), kBadUsage,
                    true};
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before Qt starts, so that they work without a display.
  if (const std::optional<Answer> answer = AnswerWithoutWindow(argc, argv)) {
    std::fputs(answer->text.c_str(), answer->error ? stderr : stdout);
    return answer->status;
  }
  // Read while Qt starts.
  std::future<search::FoundAtlas> atlas = std::async(std::launch::async, search::FindShippedAtlas);
  // On a high-density screen every scene pixel becomes a whole square of device pixels.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  QApplication application(argc, argv);
  QApplication::setFont(designer::DesignerFont());
  QGuiApplication::setDesktopFileName(identity::kDesignerDesktopEntry);
  forms::UseQtLanguage(identity::kLanguage);

  designer::DesignerWindow window(designer::DesignerWindow::DefaultThreads(), atlas.get());
  window.show();
  const QStringList arguments = QApplication::arguments();
  window.Open(arguments.size() > 1 ? arguments.at(1) : QString::fromStdString(designer::GameStageFile()));
  return QApplication::exec();
}
