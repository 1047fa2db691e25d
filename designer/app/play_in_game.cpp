/*
 * Finds the game program and runs it as a child process whose configuration variable points at a
 * new temporary folder holding the stage file under the game's settings name. Start first ends any
 * earlier game, then writes the folder, launches the process and waits for it to start. The
 * process's finished signal runs Finished, which schedules the process for deletion, removes the
 * folder and emits Ended. EndGame, also run from the destructor, asks the process to stop and
 * kills it if it has not ended within the timeout.
 */
#include "app/play_in_game.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <filesystem>

#include "settings/settings_file.h"

namespace designer {
namespace {

const QString kGameProgram = QStringLiteral("ringshift");
// The variable that gives the game its configuration folder.
const QString kConfigVariable = QStringLiteral("XDG_CONFIG_HOME");
// How long a game asked to end may take before it is killed.
constexpr int kEndMilliseconds = 3000;

// The file the game's settings file name leads to in a configuration folder: the name in a folder
// of its stem.
QString SettingsFileIn(const QString& folder) {
  // A settings name such as "a.ini" becomes folder/a/a.ini, since stem / name puts the name inside
  // a folder named after its stem.
  const std::filesystem::path name(settings::kFileName);
  return QDir(folder).filePath(QString::fromStdString((name.stem() / name).string()));
}

bool WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  // mkpath creates the stem folder before the open; a failed create, a failed open, a short write
  // or a failed flush all give false.
  if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)) return false;
  return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
         file.flush();
}

}  // namespace

QString GameProgram(const QString& besideFolder) {
  const QFileInfo beside(QDir(besideFolder).filePath(kGameProgram));
  if (beside.isFile() && beside.isExecutable()) return beside.filePath();
  return QStandardPaths::findExecutable(kGameProgram);
}

PlayInGame::PlayInGame(QObject* parent)
    : QObject(parent), program_(GameProgram(QCoreApplication::applicationDirPath())) {}

PlayInGame::~PlayInGame() { EndGame(); }

void PlayInGame::EndGame() {
  if (!game_) return;
  // Disconnecting first keeps finished from running Finished during this teardown; Start calls
  // Finished itself afterwards, and the destructor does not.
  game_->disconnect(this);
  game_->terminate();
  if (!game_->waitForFinished(kEndMilliseconds)) game_->kill();
  // After a kill, this waits again so that the process has ended before its object goes.
  game_->waitForFinished(kEndMilliseconds);
}

QString PlayInGame::Folder() const { return folder_ ? folder_->path() : QString(); }

QString PlayInGame::Start(const std::string& stageFile) {
  if (game_) {
    EndGame();
    Finished();
  }
  if (program_.isEmpty()) return QStringLiteral("ゲームのプログラム %1 が見つかりません。").arg(kGameProgram);
  auto folder =
      std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("ringshift-play-XXXXXX")));
  if (!folder->isValid() || !WriteFile(SettingsFileIn(folder->path()), stageFile))
    return QStringLiteral("ゲームに渡すステージを一時フォルダーに書けません。");
  auto game = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(kConfigVariable, folder->path());
  game->setProcessEnvironment(environment);
  game->setWorkingDirectory(folder->path());
  game->setProcessChannelMode(QProcess::ForwardedChannels);
  game->setProgram(program_);
  game->setArguments({});
  game->start();
  if (!game->waitForStarted())
    return QStringLiteral("ゲーム %1 を起動できません: %2").arg(program_, game->errorString());
  // Connected only once the process has started: a failed launch returns early, and the unique
  // pointers then destroy the process and the temporary folder.
  connect(game.get(), &QProcess::finished, this, &PlayInGame::Finished);
  game_ = std::move(game);
  folder_ = std::move(folder);
  return {};
}

void PlayInGame::Finished() {
  // The process object goes once its own signal has been handled.
  if (game_) game_.release()->deleteLater();
  folder_.reset();
  emit Ended();
}

}  // namespace designer
