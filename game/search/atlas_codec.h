// The pieces of the atlas file and of the builder's file of finished classes: numbers as
// varints, and one class's figures as a record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "search/atlas.h"

namespace search::atlas_codec {

// Seven bits a byte, least significant first, the high bit set on every byte but the last.
void PutVarint(std::string& out, std::uint64_t value);
// The varint at `at`, which moves past it; nothing when the bytes end first or it is too long.
std::optional<std::uint64_t> GetVarint(std::string_view bytes, std::size_t& at);

// A record: `key` (the pattern, or its distance from the previous one), the worst distance, then
// the layer sizes from distance 1 on (layer 0 is the goal alone).
void PutRecord(std::string& out, std::uint64_t key, const ClassFigures& figures);
// The record at `at`, with `key` as its pattern; nothing when the bytes end first.
std::optional<ClassFigures> GetRecord(std::string_view bytes, std::size_t& at);

// What is wrong with a record of an atlas of 1 to `mostPieces` pieces: its pattern is not the
// canonical one of a class it covers, or its layers do not count every arrangement once. Empty
// when nothing is.
std::string RecordProblem(const ClassFigures& figures, int mostPieces);

}  // namespace search::atlas_codec
