/*
 * Builds comparable snapshots of what the graphic and strip editors hold, finds a given page of a
 * record's sign data for one sign address, and counts such pages. A page is taken from the sign's
 * section, or from the whole data of an extra text without per-sign sections, which is split at
 * '\xb0' bytes. RecordPagesOf, and PagesOfEntry through it, count pages by asking RecordPageOf for
 * page 1, 2, ... until it fails. The notice functions pass editor events to the callbacks set by
 * SetEditorNotices and do nothing while a callback is unset.
 */
#include "engine/pagecontent.h"

#include <algorithm>

#include "data/inverted.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/editstate.h"
#include "engine/markup.h"
#include "engine/routenumber.h"
#include "engine/rowtidy.h"
#include "engine/signcommands.h"
#include "engine/textstrip.h"
#include "platform/vb.h"

namespace kv {

namespace {

bool ValidEntry(bool destination, int16_t entry) {
    return entry >= 0 && entry < (destination ? kDestCount : kExtraCount);
}

EditorNotices gNotices;

}  // namespace

std::string GraphicEditorContent() {
    // The page as a Save stores it: an empty last row the cursor stands in
    // is not stored, so it is no edit either.
    const int16_t mark = EmptyLastRowMark();
    // The empty last row's break is cleared for both builds and put back afterwards, so the
    // snapshot matches the stored page and the edit state ends as it began.
    const int16_t rowEnd = mark ? Cell(mark).RowEnd : int16_t{0};
    if (mark) Cell(mark).RowEnd = kFalse;
    std::string data = BuildSignData(PageFirstCell());
    const std::string structure = PageStructureMarkup();
    if (mark) Cell(mark).RowEnd = rowEnd;
    // The header follows the route-number settings, not the page.
    const std::string header = BuildTextHeader();
    // The header is removed only when the data actually starts with it.
    if (!header.empty() && data.compare(0, header.size(), header) == 0) data.erase(0, header.size());
    // The inverted text the picture shows (made by the invert command or
    // loaded with the page).
    const std::string inverted = gHasGraphic ? gAltBuffer : std::string();
    if (data.empty() && structure.empty() && inverted.empty()) return "";
    // Showing the route-number area on a page is an edit of it.
    return data + '\x1f' + structure + '\x1f' + inverted + (gShowLineNo ? "\x1f" "area" : "");
}

std::string StripEditorContent() {
    std::string out;
    // Takes places 1..min(gCodeCount, kStripPlaces) of the code table as characters; trailing
    // blanks count as no content.
    for (int i = 1; i <= std::min<int>(gCodeCount, kStripPlaces); ++i) out += static_cast<char>(gCodeTable[static_cast<size_t>(i)]);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::optional<std::string> RecordPageOf(bool destination, int16_t entry, int16_t address, int16_t n) {
    if (!ValidEntry(destination, entry) || n < 1) return std::nullopt;
    const DestRecord& r = destination ? gDestList[static_cast<size_t>(entry)] : gExtraList[static_cast<size_t>(entry)];
    std::string content;
    if (destination || gExtraPerSign) {
        // An empty section means the sign has no page at all.
        if (GetSignSection(r.SignData, address).empty()) return std::nullopt;
        content = GetSectionText(address, r.SignData);
    } else {
        if (r.SignData.empty()) return std::nullopt;
        content = r.SignData;
    }
    // Pages are separated by '\xb0': "A\xb0B" has 2 pages, so n 3 gives nullopt.
    const int16_t pages = static_cast<int16_t>(1 + std::count(content.begin(), content.end(), '\xb0'));
    if (n > pages) return std::nullopt;
    return GetRow(n, content);
}

int16_t CurrentGraphicEditor() {
    if (!IsSignAddress(gCurrentSign)) return -1;
    const int16_t k = SignInfoOf(gCurrentSign).GraphicIndex;
    // An index outside the graphic editors gives -1, as a non-sign address does.
    return k >= 0 && k < static_cast<int16_t>(kGraphicCount) ? k : int16_t{-1};
}

int16_t RecordPagesOf(bool destination, int16_t entry, int16_t address) {
    int16_t n = 0;
    while (RecordPageOf(destination, entry, address, static_cast<int16_t>(n + 1))) ++n;
    return n;
}

int16_t PagesOfEntry(bool destination, int16_t entry) {
    int16_t most = 0;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a)
        if (SignInfoOf(a).Shown && SignInfoOf(a).Model != "K1000")
            most = std::max(most, RecordPagesOf(destination, entry, a));
    return most;
}

int16_t PageShownAt(bool destination, int16_t entry, int16_t address, int16_t q) {
    const int16_t pages = RecordPagesOf(destination, entry, address);
    if (q >= 1 && q <= pages) return q;
    // For a q out of range, a single-page sign shows its page everywhere (1); otherwise the result
    // is 0, also for a sign with no pages.
    return pages == 1 ? int16_t{1} : int16_t{0};
}

// Replaces all callbacks at once.
void SetEditorNotices(const EditorNotices& notices) { gNotices = notices; }

void NotePictureEmptiedByUser() {
    if (gNotices.pictureEmptiedByUser) gNotices.pictureEmptiedByUser();
}

void NoteStripEmptied() {
    if (gNotices.stripEmptied) gNotices.stripEmptied();
}

void NoteRouteNumberDrawn(const std::string& text) {
    if (gNotices.routeNumberDrawn) gNotices.routeNumberDrawn(text);
}

}  // namespace kv
