// Binding a library's export by name at its first call.
//
//   module::LazyImport<int32_t(HDC)> startDraw{"ringshift.dll", "StartDraw"};
//   startDraw(dc);  // the first call loads the library and binds the export
//
// A library that cannot be loaded or an export that it lacks ends the program: a message naming
// the library file and the places it was looked for, or the missing export, goes to stderr and
// the program exits with status 1 (module::kMissingImportExitStatus).
#pragma once

#include "win32/module.h"

namespace module {

inline constexpr int kMissingImportExitStatus = 1;

// The export `exportName` of the library `library` (a name as LoadLibraryA takes it), loading
// the library if needed; never returns on failure.
WIN32_API FARPROC ImportOrExit(const char* library, const char* exportName);

template <typename Signature>
class LazyImport;

template <typename Result, typename... Args>
class LazyImport<Result(Args...)> {
 public:
  using Function = Result (*)(Args...);

  constexpr LazyImport(const char* library, const char* exportName) noexcept
      : library_(library), exportName_(exportName) {}

  Result operator()(Args... args) { return Get()(args...); }

  Function Get() {
    if (function_ == nullptr) {
      // Through void(*)(), which converts to any function type without a warning.
      function_ = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(ImportOrExit(library_, exportName_)));
    }
    return function_;
  }

 private:
  const char* library_;
  const char* exportName_;
  Function function_ = nullptr;
};

}  // namespace module
