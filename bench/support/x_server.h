// A virtual X server (Xvfb) of its own for a benchmark run: a real X server, without a window
// manager, on a display number it picks itself.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "child_process.h"

namespace bench {

class XServer {
 public:
  // A running server, or nothing when Xvfb cannot be found or does not come up.
  static std::unique_ptr<XServer> Start();

  // What a client needs in its environment to use it: DISPLAY=:n.
  const std::string& Display() const { return display_; }
  pid_t Pid() const { return server_->Pid(); }

 private:
  XServer(std::unique_ptr<ChildProcess> server, std::string display)
      : server_(std::move(server)), display_(std::move(display)) {}
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

// The environment that puts a Qt program on the X server, or on Qt's offscreen platform for none.
std::vector<std::string> PlatformEnvironment(const XServer* server);

}  // namespace bench
