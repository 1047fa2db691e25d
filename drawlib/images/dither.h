// Maps a true-colour picture onto a colour table. Each pixel is nudged by a threshold that
// depends only on its position, then takes the nearest allowed table colour; the result is a
// fine speckle that is the same wherever two pictures agree, so animation frames and crops of one
// picture stay pixel-identical outside the parts that differ.
#pragma once

#include "indexed_image.h"

#include <QImage>
#include <QRgb>

#include <span>
#include <vector>

namespace imageset {

struct DitherOptions {
  double spread = 44.0;      // size of the threshold nudge, in colour levels
  std::vector<int> allowed;  // table indices to choose from; empty allows every entry
};

IndexedImage ditherToTable(const QImage& picture, std::span<const QRgb> table, const DitherOptions& options = {});

// Every index of a table of `count` entries except those listed.
std::vector<int> allIndicesExcept(int count, std::initializer_list<int> excluded);

}  // namespace imageset
