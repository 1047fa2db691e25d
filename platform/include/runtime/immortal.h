// State that lives as long as the process: made on first use and never destroyed, because callers
// may still reach it while the program exits, after the static objects' destructors have run
// (modules unregistering, libraries freed, a last frame drawn).
#pragma once

namespace runtime {

template <class T>
T& Immortal() {
  static T* const object = new T;  // NOLINT(cppcoreguidelines-owning-memory): never deleted on purpose
  return *object;
}

}  // namespace runtime
