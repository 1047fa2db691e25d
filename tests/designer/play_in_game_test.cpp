// Playing a stage in the game: which program is started, the configuration folder it is given
// with the stage file in it, and that the folder goes when the game ends or the designer does.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/play_in_game.h"
#include "model/model_files.h"

namespace designer {
namespace {

namespace fs = std::filesystem;

constexpr int kPatienceMilliseconds = 30000;

// A program file in the test's folder that runs this shell script.
std::string Script(const ModelFiles& files, const std::string& name, const std::string& body) {
  files.Write(name, "#!/bin/sh\n" + body);
  fs::permissions(files.Path(name), fs::perms::owner_all);
  return files.Path(name);
}

// The program beside the designer, else the one on the PATH.
TEST(GameProgram, IsTheOneBesideTheDesignerElseTheOneOnThePath) {
  ModelFiles files;
  fs::create_directories(files.Path("beside"));
  fs::create_directories(files.Path("empty"));
  fs::create_directories(files.Path("path"));
  const QString beside = QString::fromStdString(Script(files, "beside/ringshift", "exit 0\n"));
  const QString onPath = QString::fromStdString(Script(files, "path/ringshift", "exit 0\n"));
  files.Write("empty/ringshift", "not a program");  // a file that cannot run is no program
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(QString::fromStdString(files.Path("path"))));
  EXPECT_EQ(GameProgram(QString::fromStdString(files.Path("beside"))), beside);
  EXPECT_EQ(GameProgram(QString::fromStdString(files.Path("empty"))), onPath);
  qputenv("PATH", QFile::encodeName(QString::fromStdString(files.Path("nowhere"))));
  EXPECT_EQ(GameProgram(QString::fromStdString(files.Path("empty"))), QString());
  qputenv("PATH", path);
}

// The game reads the stage file from the configuration folder it is given; the folder goes when
// the game ends, when another game replaces it, and when the designer closes.
TEST(PlayInGame, TheGamesOwnFolderHoldsTheStageFileUntilTheGameEnds) {
  ModelFiles files;
  const std::string out = files.Path("out");
  fs::create_directories(out);
  // The game as seen from outside: where its settings file is, and what it holds.
  const std::string game = Script(files, "game",
                                  "printf '%s' \"$XDG_CONFIG_HOME\" > " + out +
                                      "/folder\n"
                                      "cp \"$XDG_CONFIG_HOME/ringshift/ringshift.ini\" " +
                                      out +
                                      "/played.ini\n"
                                      "[ \"$1\" = \"\" ] || exit 3\n"
                                      "echo $$ > " +
                                      out +
                                      "/pid\n"
                                      "exec sleep \"${LINGER:-0}\"\n");
  auto play = std::make_unique<PlayInGame>();
  play->SetProgram(QString::fromStdString(game));
  QSignalSpy ended(play.get(), &PlayInGame::Ended);

  ASSERT_EQ(play->Start("[ringshift]\r\nmax_number=1\r\n"), QString());
  EXPECT_TRUE(play->Running());
  const QString folder = play->Folder();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, kPatienceMilliseconds));
  EXPECT_EQ(files.Read("out/folder"), folder.toStdString());
  EXPECT_EQ(files.Read("out/played.ini"), "[ringshift]\r\nmax_number=1\r\n");
  EXPECT_FALSE(play->Running());
  EXPECT_FALSE(QDir(folder).exists());

  // A game that stays: the next one replaces it, and the designer's end ends the last.
  qputenv("LINGER", "60");
  // Until the game has written its process number, whole.
  const auto started = [&] {
    return QTest::qWaitFor([&] { return files.Read("out/pid").ends_with('\n'); }, kPatienceMilliseconds);
  };
  fs::remove(files.Path("out/pid"));
  ASSERT_EQ(play->Start("first"), QString());
  const QString first = play->Folder();
  ASSERT_TRUE(started());
  EXPECT_EQ(files.Read("out/played.ini"), "first");
  fs::remove(files.Path("out/pid"));
  ASSERT_EQ(play->Start("second"), QString());
  EXPECT_FALSE(QDir(first).exists());
  const QString second = play->Folder();
  ASSERT_TRUE(started());
  EXPECT_EQ(files.Read("out/played.ini"), "second");
  const pid_t pid = std::stoi(files.Read("out/pid"));
  play.reset();
  qunsetenv("LINGER");
  EXPECT_FALSE(QDir(second).exists());
  EXPECT_NE(kill(pid, 0), 0) << "the game still runs";
}

TEST(PlayInGame, AGameThatCannotStartIsSaidSo) {
  ModelFiles files;
  PlayInGame play;
  play.SetProgram(QString::fromStdString(files.Path("missing")));
  EXPECT_FALSE(play.Start("x").isEmpty());
  EXPECT_FALSE(play.Running());
  play.SetProgram({});
  EXPECT_TRUE(play.Start("x").contains(QStringLiteral("ringshift")));
}

}  // namespace
}  // namespace designer
