/*
 * Finds Xvfb on PATH and starts it as a ChildProcess with its standard error discarded, passing
 * the write end of a pipe as -displayfd. Start reads the display number the server writes there,
 * up to a newline, and makes ":n" from it. PlatformEnvironment turns the result into Qt's
 * environment settings, or the offscreen platform when there is no server.
 */
#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace bench {
namespace {

constexpr int kStartMs = 10'000;

std::optional<std::string> FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  // An unset PATH is searched as empty, so nothing is found.
  std::istringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    // Empty PATH entries are skipped rather than taken as the current folder.
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<XServer> XServer::Start() {
  const std::optional<std::string> xvfb = FindOnPath("Xvfb");
  if (!xvfb) return nullptr;
  // The server writes its display number to this pipe once it takes clients.
  int ready[2];
  if (pipe(ready) != 0) return nullptr;
  // Close-on-exec keeps the read end out of Xvfb, while the write end stays inheritable so the
  // server can write to it by its number.
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  // -noreset: without it the server resets when its last client leaves, and a program started in that
  // moment cannot connect.
  auto server =
      std::make_unique<ChildProcess>(*xvfb, ChildProcess::Options{{"-displayfd", std::to_string(ready[1]), "-screen",
                                                                   "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
                                                                  {},
                                                                  false,
                                                                  true});
  // With our copy of the write end closed, the read sees end of file if the server exits before
  // writing.
  close(ready[1]);
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  char c = 0;
  while (poll(&wait, 1, kStartMs) == 1 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  // Returning without a number destroys the ChildProcess, which sends the server SIGTERM and waits
  // for it.
  if (number.empty()) return nullptr;
  return std::unique_ptr<XServer>(new XServer(std::move(server), ":" + number));
}

std::vector<std::string> PlatformEnvironment(const XServer* server) {
  if (server == nullptr) return {"QT_QPA_PLATFORM=offscreen"};
  return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server->Display()};
}

}  // namespace bench
