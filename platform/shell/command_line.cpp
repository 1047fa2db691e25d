// Command lines are read by the rules of the platform's C run time, so that a line written for the
// platform reaches a program as the same arguments there and here.
#include "win32/shell.h"

namespace shell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The backslashes that start at line[i], read by the run time's rule: before a quote, 2n of them
// give n backslashes and leave i at the quote, which then still groups, and 2n + 1 give n
// backslashes and a literal quote, past which i moves; anywhere else they are plain characters.
// Returns whether there were any.
bool ReadBackslashes(std::string_view line, std::size_t& i, std::string& out) {
  std::size_t after = i;
  while (after < line.size() && line[after] == '\\') ++after;
  const std::size_t backslashes = after - i;
  if (backslashes == 0) return false;
  i = after;
  if (after == line.size() || line[after] != '"') {
    out.append(backslashes, '\\');
    return true;
  }
  out.append(backslashes / 2, '\\');
  if (backslashes % 2 == 1) {
    out += '"';
    ++i;
  }
  return true;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  const std::size_t end = commandLine.size();
  while (i < end && IsBlank(commandLine[i])) ++i;
  if (i == end) return arguments;

  // The program name: quotes group and are dropped; a backslash is an ordinary character, except
  // that inside quotes the backslashes before a quote are read as in the other arguments. A name
  // of the platform never holds a quote, so no name of the platform reads differently; a name here
  // may, and QuoteArgument writes it so that it reads back.
  std::string program;
  bool quoted = false;
  while (i < end && (quoted || !IsBlank(commandLine[i]))) {
    if (quoted && ReadBackslashes(commandLine, i, program)) continue;
    if (commandLine[i] == '"')
      quoted = !quoted;
    else
      program += commandLine[i];
    ++i;
  }
  arguments.push_back(std::move(program));

  for (;;) {
    while (i < end && IsBlank(commandLine[i])) ++i;
    if (i == end) break;
    std::string argument;
    quoted = false;
    while (i < end && (quoted || !IsBlank(commandLine[i]))) {
      if (ReadBackslashes(commandLine, i, argument)) continue;
      if (commandLine[i] == '"') {
        if (quoted && i + 1 < end && commandLine[i + 1] == '"') {
          argument += '"';
          ++i;
        } else {
          quoted = !quoted;
        }
      } else {
        argument += commandLine[i];
      }
      ++i;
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

std::string CommandLine(std::initializer_list<std::string_view> arguments) {
  std::string line;
  for (const std::string_view argument : arguments) {
    if (!line.empty()) line += ' ';
    line += QuoteArgument(argument);
  }
  return line;
}

}  // namespace shell
