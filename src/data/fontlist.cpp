/*
 * Builds the project's font list from the [Fonts] section of the settings file and keeps the main
 * window's current font in step with it. ReadFontSection reads the entries through ReadFontEntries
 * and stores them from element 1 of gFontFiles, with each entry's key number in fontKeyPositions.
 * It then calls SaveFontList(1), which orders the entries into gFontList and collects the project
 * fonts' ids into gFontIds. The lookups and the rename read or patch only those built vectors, so
 * they depend on a SaveFontList(1) having run.
 */
#include "data/fontlist.h"

#include <algorithm>

#include "data/charmap.h"
#include "data/ini.h"
#include "data/language.h"
#include "platform/error.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "platform/vbfile.h"

namespace kv {

std::vector<std::string> gFontFiles(1);
std::vector<std::string> gFontList(1);
std::vector<std::string> gFontIds{" ", " "};
int16_t gFontCount = 0;
int16_t gFontIdCount = 0;
int16_t gFontListIndex = 0;

namespace {

// The most entries the list takes; keys run "Font01" .. "Font999".
constexpr int kMaxFonts = 999;

std::string GraphicFontName() { return RemoveString(RemoveString(gTextS30, "<"), ">"); }

// The key number of each entry of gFontFiles, from 1 (FontFileKey).
std::vector<int> fontKeyPositions;

}  // namespace

std::string FontKey(int position) { return "Font" + Format(position, "00"); }

void ResetFontList() {
    gFontFiles.assign(1, std::string());
    gFontList.assign(1, std::string());
    gFontIds.assign(2, " ");
    gFontCount = 0;
    gFontIdCount = 0;
    gFontListIndex = 0;
    fontKeyPositions.clear();
}

namespace {
const ResetRegistrar kReset("font list", StateLayer::Data, ResetFontList);
}  // namespace

FontSectionEntries ReadFontEntries(const std::string& settingsFile) {
    FontSectionEntries read;
    const double n = Val(IniGetValue(settingsFile, "Fonts", "NoOfFonts", kIniOpenClose));
    // Clamping keeps a damaged or huge NoOfFonts from driving the key loop past Font999; a zero or
    // negative count reads no entries and opens no file.
    read.count = std::clamp<int>(CIntClamp(n), 0, kMaxFonts);
    // The lines as they stand, to tell a value cut before its closing quote.
    const int16_t fn = read.count > 0 ? OpenFileNo(settingsFile, 0) : int16_t{-1};
    for (int i = 1; i <= read.count; ++i) {
        // Each value is read with its own open and close of the file, while fn stays open across
        // the loop for the raw-line lookups and is closed once afterwards.
        const std::string entry = IniGetValue(settingsFile, "Fonts", FontKey(i), kIniOpenClose);
        // An absent key reads "0", and a value cut before the font's id holds
        // none: neither is an entry, which would list a font without an id.
        if (entry == "0" || Trim(Mid(entry, 3, 1)).empty()) {
            read.missing.push_back(i);
            continue;
        }
        std::string line;
        // IniGetValue has already removed every double quote, so the cut test needs the raw line:
        // a value that opens with a quote and never closes it is recorded as cut, yet the entry is
        // still kept.
        if (fn > 0 && IniFindKeyOpen(fn, "Fonts", FontKey(i), line)) {
            const std::string value = Trim(line.substr(line.find('=') + 1));
            if (!value.empty() && value.front() == '"' && (value.size() < 2 || value.back() != '"')) read.cut.push_back(i);
        }
        read.entries.push_back(entry);
        read.positions.push_back(i);
    }
    if (fn > 0) FileClose(fn);
    return read;
}

void ReadFontSection(const std::string& settingsFile) {
    const FontSectionEntries read = ReadFontEntries(settingsFile);
    gFontCount = static_cast<int16_t>(read.entries.size());
    gFontFiles.assign(1, std::string());
    gFontFiles.insert(gFontFiles.end(), read.entries.begin(), read.entries.end());
    fontKeyPositions = read.positions;
    SaveFontList(1);
}

std::string FontFileKey(int k) {
    // Entry k maps back to the key it was read from: with positions {1, 2, 4}, k = 3 gives Font04.
    // Outside the map, as after a reset, the key is FontKey(k).
    if (k >= 1 && k <= static_cast<int>(fontKeyPositions.size())) return FontKey(fontKeyPositions[static_cast<size_t>(k - 1)]);
    return FontKey(k);
}

namespace {
// "Font05", "Font05 and Font07", "Font05 to Font20": runs of positions.
std::string FontKeysInWords(const std::vector<int>& positions) {
    std::vector<std::string> runs;
    for (size_t i = 0; i < positions.size();) {
        size_t j = i;
        while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) ++j;
        // Only a run of three or more consecutive keys is joined with "to"; pairs and single keys
        // are named one by one. For 5, 6, 7, 9 the runs are Font05 to Font07, then Font09.
        if (j > i + 1) {
            runs.push_back(FontKey(positions[i]) + " to " + FontKey(positions[j]));
        } else {
            for (size_t k = i; k <= j; ++k) runs.push_back(FontKey(positions[k]));
        }
        i = j + 1;
    }
    return ListInWords(runs);
}
}  // namespace

std::string FontSectionGaps(const FontSectionEntries& read) {
    std::string gaps;
    if (!read.missing.empty())
        gaps = "[Fonts] lacks " + FontKeysInWords(read.missing) + " of the " + std::to_string(read.count) +
               " fonts its NoOfFonts gives: the font list goes on without them.";
    if (!read.cut.empty())
        gaps += std::string(gaps.empty() ? "" : "\r") +
                (read.cut.size() == 1 ? "The value of [Fonts] " + FontKeysInWords(read.cut) +
                                            " ends before its closing double quote: the font is listed as it stands."
                                      : "The values of [Fonts] " + FontKeysInWords(read.cut) +
                                            " end before their closing double quotes: the fonts are listed as they "
                                            "stand.");
    return gaps;
}

void SaveFontList(int16_t mode) {
    int count = std::min<int>(gFontCount, static_cast<int>(gFontFiles.size()) - 1);
    if (count < 0) count = 0;
    // Entries whose name holds a blank are kept in ascending order of the
    // name (by character code) behind the entries without one; an entry
    // without a blank goes in front of everything placed so far.
    std::vector<std::string> work;
    size_t named = 0;  // entries with a blank in the name, at the end of `work`
    for (int i = 1; i <= count; ++i) {
        std::string entry = gFontFiles[static_cast<size_t>(i)];
        std::string name = Mid(entry, 5);
        if (name.find(' ') != std::string::npos) {
            auto first = work.end() - static_cast<long>(named);
            // The search covers only the tail of entries with a blank, and the new entry goes in
            // front of the first name that is not less than its own, so equal names end up newest
            // first.
            auto at = std::find_if(first, work.end(), [&](const std::string& e) { return !(Mid(e, 5) < name); });
            work.insert(at, entry);
            ++named;
        } else {
            if (Left(entry, 1) == "*" && Mid(entry, 3, 1) == "g") {
                // The graphic font is never a project font.
                entry = " " + Mid(entry, 2);
                entry = RemoveString(entry, "\"");
                gFontFiles[static_cast<size_t>(i)] = entry;
                // The corrected entry is written back under the key it was read from, so the
                // settings file also stops marking the graphic font as a project font.
                IniSetValue(gSettingsFile, "Fonts", FontFileKey(i), entry);
            }
            // Entries without a blank go to the front, so they end up in reverse reading order: A,
            // then B (with a blank), then C gives C, A, B.
            work.insert(work.begin(), entry);
        }
    }

    if (mode == 1) gFontIdCount = 0;
    gFontList.assign(work.size() + 1, std::string());
    std::vector<std::string> ids;
    for (size_t i = 0; i < work.size(); ++i) {
        std::string e = work[i];
        if (Mid(e, 3, 1) == "g") e = Left(e, 4) + GraphicFontName();
        if (mode == 1) {
            // Mode 1 drops the mark column and its blank, so each line starts with the font id.
            // Any non-blank first column counts the entry as a project font and adds its id in
            // list order.
            gFontList[i + 1] = Mid(e, 3);
            if (Left(e, 1) != " ") {
                ++gFontIdCount;
                ids.push_back(Mid(e, 3, 1));
            }
        } else {
            gFontList[i + 1] = e;
        }
    }
    if (mode == 1) {
        gFontIds.assign(1, " ");
        gFontIds.insert(gFontIds.end(), ids.begin(), ids.end());
        gFontIds.push_back(" ");
    }
}

void FindFontByChar(const std::string& fontId) {
    int last = std::min<int>(gFontCount, static_cast<int>(gFontList.size()) - 1);
    if (last < 1) {
        gFontListIndex = 0;
        return;
    }
    // The scan stops at last even when nothing matches, so an unknown id selects the last entry.
    // With no entries, the index falls to 0 and nothing is shown.
    int i = 1;
    while (i < last && Left(gFontList[static_cast<size_t>(i)], 1) != fontId) ++i;
    gFontListIndex = static_cast<int16_t>(i);
    const std::string& entry = gFontList[static_cast<size_t>(i)];
    WindowPort().ShowFontLabel(entry);
    WindowPort().ShowFontStatus(entry);
}

int16_t FindFontIdIndex(const std::string& fontId) {
    int last = std::min<int>(gFontIdCount, static_cast<int>(gFontIds.size()) - 2);
    // With ids a and b and a count of 2, last is 2. A search for b stops at 2 and returns 2; a
    // search for c also stops at 2, fails the equality test and returns 0.
    int i = 1;
    while (i < last && gFontIds[static_cast<size_t>(i)] != " " && gFontIds[static_cast<size_t>(i)] != fontId) ++i;
    if (i < static_cast<int>(gFontIds.size()) && gFontIds[static_cast<size_t>(i)] == fontId) return static_cast<int16_t>(i);
    return 0;
}

void RenameGraphicFontEntry() {
    int last = std::min<int>(gFontCount, static_cast<int>(gFontList.size()) - 1);
    for (int i = 1; i <= last; ++i) {
        std::string& entry = gFontList[static_cast<size_t>(i)];
        // After SaveFontList(1) every line starts with its id, so the first line starting with g
        // is the graphic font. Left(entry, 2) keeps that id and the blank after it.
        if (Left(entry, 1) != "g") continue;
        entry = Left(entry, 2) + GraphicFontName();
        if (i == gFontListIndex) WindowPort().ShowFontStatus(entry);
        break;
    }
}

}  // namespace kv
