// The project's font list: the [Fonts] entries of the settings file, the
// display list built from them and the ids of the project's fonts in list
// order (what the font-step buttons walk).
//
// An entry of [Fonts] ("Font01", "Font02", ... up to "NoOfFonts"): column 1
// "*" for a font of the project, else a blank; column 3 the font id; from
// column 5 the display name. The graphic entry "g" has a name without blanks
// ("<...>"), stands first in the list and never counts as a project font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// Entries 1..gFontCount; element 0 unused.
extern std::vector<std::string> gFontFiles;
// Display list 1..gFontCount; element 0 unused. After SaveFontList(1) each
// element starts with its font id.
extern std::vector<std::string> gFontList;
// Element 0 and gFontIdCount + 1 hold a blank, 1..gFontIdCount the ids of the
// project's fonts in list order.
extern std::vector<std::string> gFontIds;
extern int16_t gFontCount;
extern int16_t gFontIdCount;
// Position in gFontList of the main window's current font.
extern int16_t gFontListIndex;

// "Font" and the position with at least two digits: Font01, Font10, Font100.
std::string FontKey(int position);
// The entries of [Fonts] as a settings file holds them: NoOfFonts, the
// entries that are there in key order (a value cut before its closing double
// quote without its opening one), and the positions of the keys that are
// missing and of the values that were cut.
struct FontSectionEntries {
    int count = 0;  // NoOfFonts, 0..999
    std::vector<std::string> entries;
    std::vector<int> positions;  // the key number each entry was read from
    std::vector<int> missing;
    std::vector<int> cut;
};
FontSectionEntries ReadFontEntries(const std::string& settingsFile);
// Reads [Fonts] into gFontFiles (the entries that are there; gFontCount
// counts them), then SaveFontList(1).
void ReadFontSection(const std::string& settingsFile);
// The [Fonts] key entry k of gFontFiles was read from and is written back
// to: "Font05". A section cut short lacks keys, so the entries after a gap
// stand at a lower place in gFontFiles than their keys' numbers.
std::string FontFileKey(int k);
// What a [Fonts] cut short lacks, for the message about a damaged settings
// file: the keys NoOfFonts names that are missing and the values cut before
// their closing double quote. "" when nothing is missing.
std::string FontSectionGaps(const FontSectionEntries& read);
// Rebuilds the display list from gFontFiles. Mode 1 also rebuilds gFontIds;
// mode 2 keeps the marks, for the font selection dialog.
void SaveFontList(int16_t mode);
// Selects the font in the main window: the first entry starting with the id,
// else the last entry.
void FindFontByChar(const std::string& fontId);
// 1-based position of the id in gFontIds, 0 when it is not a project font.
int16_t FindFontIdIndex(const std::string& fontId);
// After the language texts are (re)loaded: the first entry of the graphic
// font "g" takes the language's name of it (S30 without "<" and ">").
void RenameGraphicFontEntry();

void ResetFontList();

}  // namespace kv
