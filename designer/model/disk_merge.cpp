/*
 * Builds each side's FileVersion from the lines a save would write. PlanMerge compares base, mine
 * and theirs part by part: the stage count, each place up to the larger count, and the frame.
 * Decide then fills every part left open with the user's decision for its clash, and returns whose
 * stage and whose frame stand.
 */
#include "model/disk_merge.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace designer {
namespace {

using Lines = std::vector<std::string>;

const StageVersion* At(const FileVersion& version, int place) {
  return place < static_cast<int>(version.stages.size()) ? &version.stages[static_cast<std::size_t>(place)] : nullptr;
}

// Whether two sides hold the same stage, or both none.
bool Same(const StageVersion* a, const StageVersion* b) {
  // Two absent stages are the same; an absent stage and a present one never are.
  return a == nullptr ? b == nullptr : b != nullptr && a->lines == b->lines;
}

int CountOf(const FileVersion& version) { return static_cast<int>(version.stages.size()); }

// Whether side holds at places from to to what base holds there.
bool Untouched(const FileVersion& base, const FileVersion& side, int from, int to) {
  for (int place = from; place < to; ++place)
    if (!Same(At(base, place), At(side, place))) return false;
  return true;
}

// A part taken from the side that changed it: nothing when both changed it differently.
std::optional<Side> Take(bool mine_as_read, bool theirs_as_read, bool alike) {
  // Mine as read hands the part to theirs, which equals base anyway if also as read. Mine as read
  // and theirs edited gives kTheirs; both edited alike gives kMine; both edited differently gives
  // nothing.
  if (mine_as_read) return Side::kTheirs;
  if (theirs_as_read || alike) return Side::kMine;
  return std::nullopt;
}

std::string Describe(const StageVersion* stage) {
  if (stage == nullptr) return "なし";
  std::string words = "パターン " + stage->pattern + "、記録 ";
  words += stage->best ? std::to_string(*stage->best) : std::string("未測定");
  return words + "（" + stage->holder + "）";
}

Side Other(Side side) { return side == Side::kMine ? Side::kTheirs : Side::kMine; }

// A stage as stored, as a save writes it back unchanged at its number.
StageVersion StoredVersion(std::int16_t number, const std::shared_ptr<const StoredStage>& stored) {
  // Writes the stored stage with AppendStage under its number, so each side is compared by the
  // bytes a save would produce.
  const Stage stage = Stage::Of(stored);
  std::vector<std::string> lines;
  AppendStage(lines, number, stage, std::nullopt);
  return VersionOf(stage, std::move(lines), stored->record.best, stored->record.name);
}

}  // namespace

StageVersion VersionOf(const Stage& stage, std::vector<std::string> lines, std::optional<std::int16_t> best,
                       std::string holder) {
  StageVersion version{std::move(lines), {}, best, std::move(holder)};
  // The pattern joins the kRows rows with "/", first row first.
  for (int row = 1; row <= kRows; ++row) version.pattern += (row > 1 ? "/" : "") + RowAsRead(stage, row);
  return version;
}

std::string FrameText(const StageFile& frame) { return FileText(frame, 0, {}); }

FileVersion VersionOf(const StageFile& file) {
  FileVersion version;
  for (std::size_t i = 0; i < file.stages.size(); ++i)
    version.stages.push_back(StoredVersion(static_cast<std::int16_t>(i + 1), file.stages[i]));
  version.frame = FrameText(file);
  return version;
}

MergePlan PlanMerge(const FileVersion& base, const FileVersion& mine, const FileVersion& theirs) {
  MergePlan plan;
  const int base_count = CountOf(base);
  plan.mineCount = CountOf(mine);
  plan.theirsCount = CountOf(theirs);
  // A change of the count stands when the other side left the stages it adds or removes as read.
  const auto untouched_by = [&](const FileVersion& side, int other_count) {
    return Untouched(base, side, std::min(base_count, other_count), std::max(base_count, other_count));
  };
  plan.count =
      Take(plan.mineCount == base_count && untouched_by(mine, plan.theirsCount),
           plan.theirsCount == base_count && untouched_by(theirs, plan.mineCount), plan.mineCount == plan.theirsCount);
  if (!plan.count) {
    plan.clashes.push_back({Clash::Part::kStageCount, 0, std::to_string(plan.mineCount) + " ステージ",
                            std::to_string(plan.theirsCount) + " ステージ"});
  }

  const int places = std::max(plan.mineCount, plan.theirsCount);
  for (int place = 0; place < places; ++place) {
    const StageVersion* b = At(base, place);
    const StageVersion* m = At(mine, place);
    const StageVersion* t = At(theirs, place);
    // With mine at 5 stages and theirs at 3, places 3 and 4 name kMine.
    if (m == nullptr || t == nullptr) {
      // Beyond one side's stages: the count decides whether the other's stands.
      plan.stages.emplace_back(m != nullptr ? Side::kMine : Side::kTheirs);
      continue;
    }
    const std::optional<Side> side = Take(Same(m, b), Same(t, b), Same(m, t));
    plan.stages.push_back(side);
    if (side) continue;
    Clash clash{Clash::Part::kStage, place + 1, Describe(m), Describe(t)};
    // Equal descriptions mean the stages differ only in lines the description leaves out, so the
    // user is told as much.
    if (clash.mine == clash.theirs) {
      clash.mine += "、ほかの行が異なります";
      clash.theirs += "、ほかの行が異なります";
    }
    plan.clashes.push_back(std::move(clash));
  }

  plan.frame = Take(mine.frame == base.frame, theirs.frame == base.frame, mine.frame == theirs.frame);
  if (!plan.frame) plan.clashes.push_back({Clash::Part::kOtherLines, 0, "変更あり", "変更あり"});
  return plan;
}

Merged Decide(const MergePlan& plan, const std::vector<Side>& decisions) {
  // Looks up the clash by part and stage number, the keys PlanMerge gave it.
  const auto decided = [&](Clash::Part part, int stage) {
    for (std::size_t i = 0; i < plan.clashes.size(); ++i)
      if (plan.clashes[i].part == part && plan.clashes[i].stage == stage)
        return i < decisions.size() ? decisions[i] : Side::kMine;
    return Side::kMine;
  };
  const Side count_side = plan.count.value_or(decided(Clash::Part::kStageCount, 0));
  // The count comes from the side chosen, so places beyond it are dropped.
  const int count = count_side == Side::kMine ? plan.mineCount : plan.theirsCount;
  Merged merged;
  for (int place = 0; place < count; ++place) {
    // A place with no side of its own takes the decision of its clash, keyed by its 1-based
    // number.
    Side side = plan.stages[static_cast<std::size_t>(place)].value_or(decided(Clash::Part::kStage, place + 1));
    // The count chose the side that has a stage here.
    if (place >= (side == Side::kMine ? plan.mineCount : plan.theirsCount)) side = Other(side);
    merged.stages.push_back(side);
  }
  merged.frame = plan.frame.value_or(decided(Clash::Part::kOtherLines, 0));
  return merged;
}

std::string PartInWords(const Clash& clash) {
  switch (clash.part) {
    case Clash::Part::kStage: return "ステージ" + std::to_string(clash.stage);
    case Clash::Part::kStageCount: return "ステージ数";
    // kOtherLines falls out of the switch to the return below.
    case Clash::Part::kOtherLines: break;
  }
  return "ステージ以外の行";
}

}  // namespace designer
