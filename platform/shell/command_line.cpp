// Command lines are read by the rules of the platform's C run time, so that a line written for the
// platform reaches a program as the same arguments there and here.
#include "win32/shell.h"

namespace shell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  const std::size_t end = commandLine.size();
  while (i < end && IsBlank(commandLine[i])) ++i;
  if (i == end) return arguments;

  // The program name: quotes group and are dropped; a backslash is an ordinary character.
  std::string program;
  bool quoted = false;
  for (; i < end && (quoted || !IsBlank(commandLine[i])); ++i) {
    if (commandLine[i] == '"')
      quoted = !quoted;
    else
      program += commandLine[i];
  }
  arguments.push_back(std::move(program));

  for (;;) {
    while (i < end && IsBlank(commandLine[i])) ++i;
    if (i == end) break;
    std::string argument;
    quoted = false;
    while (i < end && (quoted || !IsBlank(commandLine[i]))) {
      std::size_t backslashes = 0;
      while (i < end && commandLine[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < end && commandLine[i] == '"') {
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
        } else if (quoted && i + 1 < end && commandLine[i + 1] == '"') {
          argument += '"';
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        argument.append(backslashes, '\\');
        if (i < end && (quoted || !IsBlank(commandLine[i]))) argument += commandLine[i++];
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string QuoteArgument(std::string_view argument) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote gets one of its own.
    if (c == '"') {
      quoted.append(backslashes * 2 + 1, '\\');
    } else {
      quoted.append(backslashes, '\\');
    }
    backslashes = 0;
    quoted += c;
  }
  // Backslashes before the closing quote are doubled so that they do not escape it.
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

}  // namespace shell
