#include <gtest/gtest.h>

#include "win32/shell.h"

namespace {

using Arguments = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Arguments arguments;
};

TEST(SplitCommandLine, FollowsTheRunTimeRules) {
  const SplitCase cases[] = {
      {"", {}},
      {" \t ", {}},
      {"prog a b", {"prog", "a", "b"}},
      {"  prog \t a   b  ", {"prog", "a", "b"}},
      // The program name: quotes group, backslashes are plain characters.
      {R"("C:\Program Files\tool.exe" arg)", {R"(C:\Program Files\tool.exe)", "arg"}},
      {R"(dir\"my tools"\x y)", {R"(dir\my tools\x)", "y"}},
      // Inside quotes its backslashes before a quote are read as in the other arguments, so that a
      // quote in a folder name can be written.
      {R"("/q\"uote x/tool" a)", {R"(/q"uote x/tool)", "a"}},
      {R"("/dir\\" a)", {R"(/dir\)", "a"}},
      {R"("/a\\\"b" a)", {R"(/a\"b)", "a"}},
      {R"("/a\b\" a)", {R"(/a\b" a)"}},
      {R"(p "a b" c)", {"p", "a b", "c"}},
      {R"(p a"b c"d)", {"p", "ab cd"}},
      {R"(p "")", {"p", ""}},
      {R"(p "unterminated arg)", {"p", "unterminated arg"}},
      // Backslashes are literal unless they stand before a quote.
      {R"(p a\\b c\)", {"p", R"(a\\b)", R"(c\)"}},
      {R"(p a\"b)", {"p", R"(a"b)"}},
      {R"(p a\\"b c")", {"p", R"(a\b c)"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {R"(p "a\\" b)", {"p", R"(a\)", "b"}},
      // Inside quotes two quotes give one and the quote goes on.
      {R"(p "a""b c")", {"p", R"(a"b c)"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(shell::SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(CommandLine, ReadsBackAsExactlyItsArguments) {
  const std::string texts[] = {"",
                               "plain",
                               "two words",
                               R"(a"b)",
                               R"(trailing\)",
                               R"(a\\"b)",
                               "tab\tx",
                               R"(C:\dir with\)",
                               R"(\\"\\)",
                               "/home/a b/ringshift.hlp",
                               R"(/q"uote x/MSINFO32.EXE)"};
  // Each text as the program name and as an argument after it.
  for (const std::string& text : texts) {
    EXPECT_EQ(shell::SplitCommandLine(shell::CommandLine({text, text})), (Arguments{text, text})) << text;
  }
  EXPECT_EQ(shell::CommandLine({"winhelp.exe", "/a b/x.hlp"}), R"("winhelp.exe" "/a b/x.hlp")");
  EXPECT_EQ(shell::QuoteArgument(R"(/q"uote x\)"), R"("/q\"uote x\\")");
}

}  // namespace
