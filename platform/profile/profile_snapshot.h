// What the layer's own writers see of a snapshot: its bytes, and a snapshot of bytes they wrote.
#pragma once

#include <string>
#include <string_view>

#include "win32/profile.h"

namespace profile {

struct SnapshotAccess {
  // The bytes reads saw; empty when nothing could be read, as a missing file has no bytes.
  static std::string_view Bytes(const Snapshot& snapshot);
  static Snapshot Of(std::string bytes);
};

}  // namespace profile
