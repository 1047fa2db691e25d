// The problems the stage checker finds in a stage, in the designer's words.
#pragma once

#include <QString>

#include "model/stage_set.h"

namespace designer {

// Every problem of the stage, separated by "、"; empty when it has none.
QString ProblemsText(const StageSet& set, int index);

}  // namespace designer
