// A stage file like the shipped set grown to many stages of 3 to 12 pieces, for the benchmarks of
// the designer with a large set.
#pragma once

#include <string>

namespace bench {

// The file's bytes: a comment and a note before each stage, five rows, a record and a holder.
std::string LargeStageSetText(int stages);

}  // namespace bench
