/*
 * Writes the listing in the older fixed layout: a header, then each destination's text sign by
 * sign, then each extra text. ListActiveSigns must fill ListingColumns first, because the
 * destination part walks that list up to its 0 end mark; WriteListingToFile keeps this order. The
 * registered reset empties the columns.
 */
#include "files/listing145.h"

#include "data/language.h"
#include "data/outsettings.h"
#include "data/records.h"
#include "data/signtable.h"
#include "data/userfields.h"
#include "files/printselect.h"
#include "platform/reset.h"
#include "platform/vbfile.h"

namespace kv {

std::array<int16_t, 31> ListingColumns{};

void ListActiveSigns() {
    // Slot 0 stays unused. Signs are taken in address order, and the 0 after the last one ends the
    // list.
    size_t n = 1;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a)
        if (SignInfoOf(a).Width != 0) ListingColumns[n++] = a;
    ListingColumns[n] = 0;
}

std::string ListingRow(const std::string& name, int width, const std::string& text) {
    std::string digits = name;
    // The name is right-aligned and never cut: "7" at width 4 becomes "   7", while longer names
    // push the text to the right.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
    return std::string(10, ' ') + digits + "  " + RemoveSeparators(text);
}

namespace {

void PrintHeaderToFile(int16_t fn) {
    for (int i = 0; i < 3; ++i) FilePrint(fn, "");
    // All five lines are written even when empty, so the header always has the same number of
    // lines.
    for (const std::string* line : {&gTextS42, &gUserCompany, &gUserDate, &gUserResponsible, &gUserOthers})
        FilePrint(fn, *line);
    // Unlike the other listing, the program name here is always gPromName.
    FilePrint(fn, gTextS43 + gPromName);
    for (int i = 0; i < 3; ++i) FilePrint(fn, "");
}

void PrintDestListToFile(int16_t fn) {
    FilePrint(fn, std::string(10, ' ') + gTextS40);
    FilePrint(fn, "");
    for (int n = 0; n < kDestCount; ++n) {
        const std::string& text = gDestList[static_cast<size_t>(n)].Text;
        if (text.empty()) continue;
        // Each active sign with text gives its own row followed by an empty line, and the entry's
        // name repeats on every row.
        for (size_t slot = 1; ListingColumns[slot] != 0; ++slot) {
            const std::string t = GetSignText(text, ListingColumns[slot]);
            if (t.empty()) continue;
            FilePrint(fn, ListingRow(ListedEntryName(n, true), 4, t));
            FilePrint(fn, "");
        }
    }
}

void PrintExtraListToFile(int16_t fn) {
    FilePrint(fn, std::string(10, ' ') + gTextS41);
    FilePrint(fn, "");
    for (int n = 0; n < kExtraCount; ++n) {
        const std::string& text = gExtraList[static_cast<size_t>(n)].Text;
        if (text.empty()) continue;
        // The whole stored text is printed on one row, with its separators removed by ListingRow.
        FilePrint(fn, ListingRow(ListedEntryName(n, false), 3, text));
        FilePrint(fn, "");
    }
}

}  // namespace

void WriteListingToFile(int16_t fileNumber) {
    ListActiveSigns();
    PrintHeaderToFile(fileNumber);
    PrintDestListToFile(fileNumber);
    PrintExtraListToFile(fileNumber);
}

namespace {
// Filling with zeros puts the end mark in slot 1, so the list reads as empty until ListActiveSigns
// runs again.
const ResetRegistrar kReset("listing columns", StateLayer::Files, [] { ListingColumns.fill(0); });
}  // namespace

}  // namespace kv
