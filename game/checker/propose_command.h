// ringshift-stages --propose: the classes of the atlas that a filter asks for, written as sections
// of a stage file to paste, each under a comment with its figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "search/atlas.h"
#include "search/board_bits.h"
#include "search/propose.h"

namespace checker {

struct ProposeRequest {
  search::ProposalFilter filter;
  std::optional<std::int16_t> fits;  // proposals for this stage's place, between its neighbours
  std::optional<std::size_t> count;  // only this many, picked by the seed
  unsigned seed = 1;
};

// The stage file proposals are made for: its stages' goals in order, and the name that holds the
// most of their records, which new stages are given. Empty: no file.
struct ProposingFor {
  std::vector<search::BoardBits> goals;
  std::string holder;
};

// Writes the proposals to `out`, numbered on from the file's last stage with the starting record
// (worst + 1) held by its usual holder, and how many classes match to `err`; the classes of the
// file's stages are left out. Returns how many were written.
std::size_t WriteProposals(std::ostream& out, std::ostream& err, const search::Atlas& atlas, ProposeRequest request,
                           const ProposingFor& file);

}  // namespace checker
