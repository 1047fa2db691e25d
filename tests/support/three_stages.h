// A small stage file for the tests that propose stages against a set: two full rows side by side
// (worst 14), a single piece (worst 4) and an L of three (worst 8), held by two names.
#pragma once

#include <string>

inline const std::string kThreeStages =
    "[ringshift]\r\nmax_number=3\r\n"
    "[puzzle_no.1]\r\ndata_no.1=11111\r\ndata_no.2=11111\r\ndata_no.3=00000\r\ndata_no.4=00000\r\n"
    "data_no.5=00000\r\nclear_count=15\r\nname=Keeper\r\n"
    "[puzzle_no.2]\r\ndata_no.1=00000\r\ndata_no.2=00100\r\ndata_no.3=00000\r\ndata_no.4=00000\r\n"
    "data_no.5=00000\r\nclear_count=5\r\nname=Keeper\r\n"
    "[puzzle_no.3]\r\ndata_no.1=00000\r\ndata_no.2=01100\r\ndata_no.3=00100\r\ndata_no.4=00000\r\n"
    "data_no.5=00000\r\nclear_count=9\r\nname=Other\r\n";
