// Taking in what changed on disk: the stage file as the set read it (the base), as the designer
// has it now (mine) and as it is on disk now (theirs), merged three ways. Stages are matched by
// number, as the game keys its records. What one side changed and the other left as read is taken
// from the side that changed it; the same change on both sides is no clash; a stage both changed
// differently is a clash, and so is the stage count when both changed it, or when one changed it
// and the other changed a stage that the change adds or removes. The lines around the stages are
// one more part, merged as a whole.
//
// Sides are compared by the lines a save writes for each, so that whatever a stage holds is
// compared, and a stage nobody changed is written as it is.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/stage_file.h"

namespace designer {

// A stage of one side: what is compared, and what the user is shown of it.
struct StageVersion {
  std::vector<std::string> lines;  // as a save writes them, byte for byte
  std::string pattern;             // the rows as the game reads them
  std::optional<std::int16_t> best;
  std::string holder;
};

// One side of the merge: its stages, stage 1 first, and everything around them.
struct FileVersion {
  std::vector<StageVersion> stages;
  std::string frame;  // the lines around the stages as a save writes them, the stage count apart
};

// A stage file as read, as one side of the merge.
FileVersion VersionOf(const StageFile& file);
// A stage of one side: the lines a save writes for it, and the record it shows.
StageVersion VersionOf(const Stage& stage, std::vector<std::string> lines, std::optional<std::int16_t> best,
                       std::string holder);
// The lines around the stages, as compared.
std::string FrameText(const StageFile& frame);

enum class Side { kMine, kTheirs };

// A part both sides changed differently, with what each has, in words for the user.
struct Clash {
  enum class Part { kStage, kStageCount, kOtherLines };
  Part part = Part::kStage;
  int stage = 0;  // the stage's number, for kStage
  std::string mine;
  std::string theirs;
};

// How the parts merge: each taken from a side, or decided by a clash.
struct MergePlan {
  std::vector<Clash> clashes;
  int mineCount = 0;
  int theirsCount = 0;
  // Whose stage count stands; nothing when the clash of part kStageCount decides.
  std::optional<Side> count;
  // By place, up to the larger count: whose stage stands there; nothing when its stage's clash
  // decides.
  std::vector<std::optional<Side>> stages;
  std::optional<Side> frame;  // nothing when the clash of part kOtherLines decides
};

MergePlan PlanMerge(const FileVersion& base, const FileVersion& mine, const FileVersion& theirs);

// The merged set: whose stage stands at each place, and whose lines around them.
struct Merged {
  std::vector<Side> stages;
  Side frame = Side::kMine;
};

// The plan with each clash decided (decisions[i] for plan.clashes[i]; a missing one keeps mine).
Merged Decide(const MergePlan& plan, const std::vector<Side>& decisions);

// What a part is, in words for the user: "ステージ3", "ステージ数", "ステージ以外の行".
std::string PartInWords(const Clash& clash);

}  // namespace designer
