// A record holder's name as the designer takes it: one that the game's name box could hold and
// that the game reads back from the file as it is.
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

NameFault HolderNameFault(std::string_view name);

// Why name cannot hold the records of stages (indices), naming them.
std::string NameFaultMessage(NameFault fault, const std::vector<int>& stages);

}  // namespace designer
