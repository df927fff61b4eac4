// What an older format version of the project file cannot keep of the open
// project: the project is written in that version and read back, and
// compared with what the version the program saves new projects in keeps.
// Nothing of the open project changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The name a format version has in the Save As dialog ("Kivar 1.31").
std::string TxlVersionName(int16_t version);

// The older versions Save As offers besides the one new projects are saved
// in: 0 to 4.
bool IsOlderTxlVersion(int16_t version);

// What the project would lose in `version`, one line per kind, in the
// user's words ("the inverted texts of 3 destinations", "the out-file
// options: the out-file name, the sign to show"); empty when the version
// keeps everything, for every version but the older ones, and for a project
// that cannot be written at all (the save says why).
std::vector<std::string> WhatVersionCannotKeep(int16_t version);

// The question before a save in `version` that loses what `lost` says:
// what goes, and that Cancel keeps the project and writes nothing.
std::string OlderVersionQuestion(int16_t version, const std::vector<std::string>& lost);

}  // namespace kv
