// Stage files for the model's tests, in a temporary folder of their own, and the figures a window
// would measure for a set.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/stage_set.h"
#include "search/push_search.h"
#include "temp_folder.h"

class ModelFiles {
 public:
  std::string Path(const std::string& name) const { return (folder_.Path() / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  TempFolder folder_;
};

// Hands the set every figure it lacks, as the window's measurer would, measured here.
inline void MeasureLacking(designer::StageSet& set) {
  for (const designer::FiguresRequest& m : set.Unmeasured())
    set.AcceptFigures(m, search::MeasureDifficulty(m.goal, m.from));
}
