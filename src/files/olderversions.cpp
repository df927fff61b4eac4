/*
 * Works out what saving the project in an older file version would lose, and phrases the question
 * that asks whether to go on. The project is written as bytes in the chosen version and in the
 * standard one, and each byte string is read back into fresh tables while the open project is held
 * aside; Snapshot records the settings each reading gives. Comparing the two snapshots produces
 * readable lines about lost inverted texts, out-file options and route-number layout, which
 * OlderVersionQuestion then joins into a single prompt.
 */
#include "files/olderversions.h"

#include <array>
#include <exception>
#include <utility>

#include "data/destcodes.h"
#include "data/outsettings.h"
#include "data/records.h"
#include "engine/routenolayout.h"
#include "engine/routenumber.h"
#include "files/projecttables.h"
#include "files/txlbytes.h"
#include "files/txlformat.h"
#include "files/txlread.h"
#include "files/txlwrite.h"
#include "platform/error.h"
#include "platform/vb.h"

namespace kv {

namespace {

// What a reading of the project gives that the versions keep differently.
struct Kept {
    int16_t commandRowOn = 0, comrowMems = 0, controlInfoOn = 0, routeNumberStartIndex = 0, lineNumberOn = 0;
    std::string routeNumberSeq, commandFile, signToShow, promName, asciiName;
    int16_t extraPerSign = 0;
    int16_t lineNoFieldCount = 0, routeNoLeft = 0, routeNoPos = 0;
    std::string routeNoSample;  // the route-number sample as stored
    std::vector<std::string> destAlt, extraAlt;
};

// This must run while the tables just read are in place, before the open project is put back.
Kept Snapshot() {
    Kept k;
    k.commandRowOn = gCommandRowOn;
    k.comrowMems = gComrowMems;
    k.controlInfoOn = gControlInfoOn;
    k.routeNumberStartIndex = gRouteNumberStartIndex;
    k.lineNumberOn = gLineNumberOn;
    k.routeNumberSeq = gRouteNumberSeq;
    k.commandFile = gCommandFile;
    k.signToShow = gSignToShow;
    k.promName = gPromName;
    k.asciiName = gAsciiName;
    k.extraPerSign = gExtraPerSign;
    k.lineNoFieldCount = gLineNoFieldCount;
    k.routeNoLeft = gRouteNoLeft;
    k.routeNoPos = gRouteNoPos;
    k.routeNoSample = gLineNoFields;
    k.destAlt.reserve(kDestCount);
    // The alternate texts are kept in table order, so both snapshots can be compared record by
    // record.
    for (const DestRecord& r : gDestList) k.destAlt.push_back(r.AltText);
    k.extraAlt.reserve(kExtraCount);
    for (const DestRecord& r : gExtraList) k.extraAlt.push_back(r.AltText);
    return k;
}

// The project written in `version` and read back into fresh tables; the
// open project is held aside meanwhile and comes back whole. The
// route-number texts at the end are the same in every version.
Kept ReadBack(int16_t version) {
    // The bytes are built before the tables are taken away, because building reads the open
    // project.
    const std::string bytes = BuildTxlFile(version);
    ProjectTables open = TakeProjectTables();
    Kept kept;
    try {
        // The settings are reset first, so anything the version does not store comes back as a
        // default rather than as a value from the open project.
        ResetProjectSettings();
        TxlByteReader r(bytes);
        ReadTxlHeader(r);
        ReadDestRecords(r);
        ReadExtraRecords(r);
        kept = Snapshot();
    } catch (...) {
        // The open project goes back even when reading fails, and the error is passed on.
        PutBackProjectTables(std::move(open));
        throw;
    }
    PutBackProjectTables(std::move(open));
    return kept;
}

// The records whose inverted text the chosen version loses.
int LostInverted(const std::vector<std::string>& kept, const std::vector<std::string>& chosen) {
    // Only texts the project holds are counted: a record whose inverted text is empty in the
    // baseline never counts, even if the chosen version reads something back.
    int n = 0;
    for (size_t i = 0; i < kept.size(); ++i)
        if (!kept[i].empty() && kept[i] != chosen[i]) ++n;
    return n;
}

std::string Counted(int n, const char* one, const char* more) {
    // Counted(2, "destination", "destinations") gives "2 destinations".
    return std::to_string(n) + " " + (n == 1 ? one : more);
}


}  // namespace

std::string TxlVersionName(int16_t version) {
    static const std::array<const char*, kTxlVersionCount> kNames = {
        "Kivar 1.5", "Kivar 1.43 - 1.45", "Kivar 1.42", "Kivar 1.41", "Kivar 1.31", "Kivar 1.5.3", "Kivar 1.5.5", "Kivar32",
    };
    // Numbers outside the table are named by value, as "version 9".
    return IsTxlVersion(version) ? kNames[static_cast<size_t>(version)] : "version " + std::to_string(version);
}

bool IsOlderTxlVersion(int16_t version) { return version >= 0 && version <= 4; }

std::vector<std::string> WhatVersionCannotKeep(int16_t version) {
    if (!IsOlderTxlVersion(version)) return {};
    // The baseline is version 6 when destination codes are on, otherwise the standard version, so
    // the comparison runs against a version that keeps the codes.
    const int16_t standard = gDestCodesOn ? 6 : kTxlStandardVersion;
    Kept base, chosen;
    try {
        base = ReadBack(standard);
        chosen = ReadBack(version);
    } catch (const std::exception&) {
        // If either reading fails, nothing is reported as lost and the list comes back empty.
        return {};
    }

    std::vector<std::string> lost;
    const int dests = LostInverted(base.destAlt, chosen.destAlt), extras = LostInverted(base.extraAlt, chosen.extraAlt);
    if (dests > 0 || extras > 0) {
        std::vector<std::string> records;
        if (dests > 0) records.push_back(Counted(dests, "destination", "destinations"));
        if (extras > 0) records.push_back(Counted(extras, "extra text", "extra texts"));
        lost.push_back("the inverted texts of " + ListInWords(records));
    }

    std::vector<std::string> options;
    if (chosen.commandRowOn != base.commandRowOn) options.push_back("the information block (layout 1.5) and its fonts");
    if (chosen.comrowMems != base.comrowMems) options.push_back("the command row memories");
    if (chosen.controlInfoOn != base.controlInfoOn || chosen.routeNumberSeq != base.routeNumberSeq ||
        chosen.routeNumberStartIndex != base.routeNumberStartIndex)
        options.push_back("the own route number characters");
    if (chosen.lineNumberOn != base.lineNumberOn) options.push_back("no route number command");
    if (chosen.commandFile != base.commandFile) options.push_back("the command file");
    if (chosen.extraPerSign != base.extraPerSign) options.push_back("extra texts per sign");
    if (chosen.signToShow != base.signToShow) options.push_back("the sign to show");
    if (chosen.promName != base.promName || chosen.asciiName != base.asciiName) options.push_back("the name in the out-file");
    if (!options.empty()) lost.push_back("the out-file options: " + ListInWords(options));

    // Each part of the route-number layout the version reads back otherwise,
    // with what the project holds and what comes back.
    std::vector<std::string> layout;
    auto end = [](int16_t left) { return std::string(left ? "left" : "right"); };
    if (chosen.lineNoFieldCount != base.lineNoFieldCount)
        layout.push_back("its characters (" + std::to_string(base.lineNoFieldCount) + ", read back as " +
                         std::to_string(chosen.lineNoFieldCount) + ")");
    // Only left against right matters here: any nonzero value counts as left.
    if ((chosen.routeNoLeft != 0) != (base.routeNoLeft != 0))
        layout.push_back("its end (" + end(base.routeNoLeft) + ", read back as " + end(chosen.routeNoLeft) + ")");
    if (chosen.routeNoPos != base.routeNoPos)
        layout.push_back("its distance (" + std::to_string(base.routeNoPos) + " dots, read back as " +
                         std::to_string(chosen.routeNoPos) + ")");
    if (chosen.routeNoSample != base.routeNoSample)
        layout.push_back("its sample \"" + base.routeNoSample + "\" (read back as \"" + chosen.routeNoSample + "\")");
    if (!layout.empty()) lost.push_back("the route-number layout: " + ListInWords(layout));
    return lost;
}

std::string OlderVersionQuestion(int16_t version, const std::vector<std::string>& lost) {
    std::string text = "Saved as " + TxlVersionName(version) + ", the file cannot keep everything this project holds:";
    // Each lost item goes on its own line starting with "- ", with lines separated by carriage
    // returns as in the other messages.
    for (const std::string& line : lost) text += "\r- " + line;
    return text + "\rSave it in this version all the same? Cancel keeps the project as it is and writes nothing.";
}

}  // namespace kv
