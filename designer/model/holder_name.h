// A record holder's name as the designer takes it: one that the game's name box could hold and
// that the game reads back from the file as it is; and a stage's title, which a line of the file
// holds as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace designer {

enum class NameFault {
  kNone,
  kLineBreak,      // no line can hold it
  kNotInCodePage,  // a character the file's code page lacks
  kTooLong,        // longer than the name box, or than the game reads back
};

// What keeps a text from standing on one line of the file as it is: a line break, or a character
// the code page lacks. A stage's title is held to this.
NameFault LineTextFault(std::string_view text);
// LineTextFault, and a name no longer than the game holds.
NameFault HolderNameFault(std::string_view name);

// Why name cannot hold the records of stages (indices), naming them.
std::string NameFaultMessage(NameFault fault, const std::vector<int>& stages);
// Why text cannot be the title of stage `stage` (an index).
std::string TitleFaultMessage(NameFault fault, int stage);

}  // namespace designer
