/*
 * Resolves a named export for LazyImport, or ends the process with a message on stderr. The
 * message lists each file name tried and the folders searched, as LoadLibraryReporting recorded
 * them.
 */
#include "module/lazy_import.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "library_loader.h"

namespace module {
namespace {

[[noreturn]] void Exit(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, message.c_str());
  // _Exit does not flush stdio, so any buffered output is written here first.
  std::fflush(stdout);
  std::fflush(stderr);
  // Ending at once: the caller may be deep inside an event handler, where running the program's
  // static destructors could fault.
  std::_Exit(kMissingImportExitStatus);
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  // Separates the names with commas, e.g. {"libfoo.so", "foo.so"} gives "libfoo.so, foo.so".
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

FARPROC ImportOrExit(const char* library, const char* exportName) {
  module_layer::LoadAttempt attempt;
  const HMODULE module = module_layer::LoadLibraryReporting(library, attempt);
  const std::string libraryName = library != nullptr ? library : "(null)";
  // A null or empty name also lands here, since LoadLibraryReporting rejects it before trying any
  // file.
  if (module == nullptr) {
    std::string message = "cannot load the library " + libraryName + ": looked for " + Joined(attempt.fileNames);
    if (!attempt.programFolder.empty()) message += " in " + attempt.programFolder + " and";
    message += " on the system's library path";
    if (!attempt.failure.empty()) message += " (" + attempt.failure + ")";
    Exit(message);
  }
  const FARPROC function = GetProcAddress(module, exportName);
  if (function == nullptr)
    Exit("the library " + libraryName + " (" + attempt.path + ") has no export " +
         (exportName != nullptr ? exportName : "(null)"));
  return function;
}

}  // namespace module
