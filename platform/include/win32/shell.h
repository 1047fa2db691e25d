/* Starting programs from a command line, and finding files by the platform's naming rules.
 *
 * A command line is split into arguments by this layer, by the rules the platform's C run time
 * uses to read its own command line (see shell::SplitCommandLine); no shell ever sees it. A command
 * line built from names is built by shell::CommandLine, so that it splits back into exactly those
 * names. Paths use this system's separator "/" (shell::kPathSeparator); no "\" is translated.
 *
 * Names are found the way the platform's file system and program loader find them: a name that
 * does not exist as written also finds a file in the same folder whose name differs only in ASCII
 * letter case, and a name ending in ".exe" (in any case) also finds an executable file without that
 * ending, since programs here carry no ending. A program named without a folder is looked for
 * beside the running program first and then in the absolute folders of PATH. */
#ifndef WIN32_SHELL_H
#define WIN32_SHELL_H

#include "win32/error.h"
#include "win32/types.h"

WIN32_BEGIN_DECLS

/* Window styles of a started program. The started program opens its own windows as it sees fit;
 * the style is accepted and not passed on. */
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1

/* Starts the program that lpCmdLine names with the arguments it gives, and returns without waiting
 * for it. The result is greater than 31 once the program runs; otherwise it is ERROR_FILE_NOT_FOUND
 * (no such program, or an empty command line), ERROR_PATH_NOT_FOUND (a folder on the way is no
 * folder), ERROR_ACCESS_DENIED (not executable), ERROR_BAD_FORMAT (not a program this system can
 * run) or 0 (out of resources). */
WIN32_API UINT WINAPI WinExec(LPCSTR lpCmdLine, UINT uCmdShow);

WIN32_END_DECLS

#ifdef __cplusplus
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

inline constexpr char kPathSeparator = '/';

/* The folder that holds the running program, without a trailing separator; empty when unknown. */
WIN32_API std::string ProgramFolder();

/* The arguments of a command line, program name first. Blanks and tabs separate arguments outside
 * double quotes. In the program name quotes only group, and backslashes are plain characters
 * except inside quotes before a quote, where they are read as in the other arguments (a program
 * name of the platform never holds a quote, but one here may). In the other arguments 2n
 * backslashes and a quote give n backslashes and group; 2n + 1 backslashes and a quote give n
 * backslashes and a literal quote; inside quotes two quotes give one literal quote; other
 * backslashes are literal. */
WIN32_API std::vector<std::string> SplitCommandLine(std::string_view commandLine);

/* The argument in double quotes, with each quote and the backslashes before it escaped, so that
 * SplitCommandLine reads it back unchanged as one argument, the program name included. */
WIN32_API std::string QuoteArgument(std::string_view argument);

/* The command line that SplitCommandLine reads back as exactly these arguments, program name
 * first: each quoted by QuoteArgument, separated by a blank. Every command line built from names
 * that are not fixed text (folders, files) is built by this. */
WIN32_API std::string CommandLine(std::initializer_list<std::string_view> arguments);

/* The file-existence lookup: the name of the regular file that path names (the last component of
 * the found file's path), or an empty text when there is none. */
WIN32_API std::string FindExistingFile(std::string_view path);

/* The program file that a program name of a command line leads to, or nothing. */
WIN32_API std::optional<std::string> FindProgram(std::string_view name);

/* Starts the command line's program without waiting; true once the program runs (after its file
 * was found and the system accepted it for running). The started program does not stay behind as a
 * child of this process. */
WIN32_API bool StartProgram(std::string_view commandLine);

}  // namespace shell
#endif

#endif
