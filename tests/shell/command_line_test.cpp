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

TEST(QuoteArgument, ReadsBackAsOneArgument) {
  const std::string arguments[] = {"",       "plain", "two words",        R"(a"b)",  R"(trailing\)",
                                   R"(a\\"b)", "tab\tx", R"(C:\dir with\)", R"(\\"\\)", "/home/a b/ringshift.hlp"};
  for (const std::string& argument : arguments) {
    EXPECT_EQ(shell::SplitCommandLine("p " + shell::QuoteArgument(argument)), (Arguments{"p", argument})) << argument;
  }
  EXPECT_EQ(shell::QuoteArgument("/a b/x.hlp"), "\"/a b/x.hlp\"");
}

}  // namespace
