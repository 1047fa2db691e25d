// Playing a stage in the game: the game program started on a stage file of the designer's own, in a
// configuration folder of its own, so that testing a stage never touches the player's settings file
// and records, and the stage is the first one the game deals. The folder goes when the game ends;
// a game still running when the designer closes ends with it.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace designer {

// The game program: the one beside the designer in besideFolder (built or installed together),
// else "ringshift" on the PATH; empty when there is none.
QString GameProgram(const QString& besideFolder);

class PlayInGame : public QObject {
  Q_OBJECT

 public:
  // Plays with the game beside the running program.
  explicit PlayInGame(QObject* parent = nullptr);
  ~PlayInGame() override;

  void SetProgram(const QString& program) { program_ = program; }

  // Starts the game on these stage file bytes, ending a game started before; empty when it started,
  // else why not, in words for the user.
  QString Start(const std::string& stageFile);
  bool Running() const { return game_ != nullptr; }
  // The configuration folder the running game was given; empty when none runs.
  QString Folder() const;

 signals:
  // The game ended and its folder is gone.
  void Ended();

 private:
  // Ends the running game, asking first, at once if it does not end.
  void EndGame();
  void Finished();

  QString program_;
  std::unique_ptr<QProcess> game_;
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace designer
