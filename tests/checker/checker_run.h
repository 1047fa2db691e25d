// Runs the stage checker program as a player would, and keeps what it wrote.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>

struct CheckerRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// `configFolder` becomes XDG_CONFIG_HOME, where the checker finds the game's settings file.
inline CheckerRun RunChecker(const QStringList& arguments, const std::filesystem::path& workingFolder,
                             const std::filesystem::path& configFolder) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configFolder.string()));
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(QString::fromStdString(workingFolder.string()));
  process.start(RINGSHIFT_STAGE_CHECKER, arguments);
  process.waitForFinished(-1);
  CheckerRun run;
  if (process.exitStatus() == QProcess::NormalExit) run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}
