// What the difficulty plot shows of one stage.
#pragma once

#include <optional>

namespace designer {

// One stage's figures; any may be missing (not computed yet, or the stage cannot be scrambled).
struct StageFigures {
  std::optional<int> worst;
  std::optional<double> mean;
  std::optional<int> dealt;  // the dealt scramble's shortest clear
  bool operator==(const StageFigures&) const = default;
};

}  // namespace designer
