#include "app/screenentry.h"

#include <algorithm>

#include "app/entrywindow.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/records.h"
#include "data/screenstore.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

namespace {

ScreenStore& Store() { return WritableScreenStore(); }

// With codes: the code the number box names for the destination named, when
// it is not (yet) the record's own: typed for a free record, or proposed.
std::string gNamedCode;
bool gBlackout = false;
std::string gRouteText;

std::array<ShownPage, kShownEditors> gShownPages;
ShownEntry gShownEntry;

bool IsEditor(int16_t editor) { return editor >= 0 && editor < kShownEditors; }

bool ValidEntry(bool destination, int16_t entry) {
    return entry >= 0 && entry < (destination ? kDestCount : kExtraCount);
}

bool BlankCode(const std::string& code) {
    return code.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
}

// The record's own code, or "" when it has none.
std::string OwnCode(int16_t dest) {
    if (!ValidEntry(true, dest)) return {};
    const std::string& code = gDestList[static_cast<size_t>(dest)].Code;
    return BlankCode(code) ? std::string() : PadCode(code);
}

void ShowNumberBox() { EntryPort().SetCurrentNumberText(NumberBoxText()); }

}  // namespace

// ------------------------------------------------------------------ the entry named

int16_t NamedEntry() { return gDestListActive ? gCurrentDest : gCurrentExtra; }

std::string NamedCode() { return CodeToStore(gCurrentDest, gNamedCode); }

std::string CodeToStore(int16_t dest, const std::string& named) {
    // Without codes a destination keeps a code it has (from a time codes
    // were on) and takes its number otherwise.
    if (!gDestCodesOn) {
        const std::string own = OwnCode(dest);
        return own.empty() ? PadCode(std::to_string(dest)) : own;
    }
    if (!named.empty()) return PadCode(named);
    const std::string own = OwnCode(dest);
    return own.empty() ? PadCode(CheckDestCode("   0", dest)) : own;
}

std::string NumberBoxText() {
    if (!gDestListActive) return std::to_string(gCurrentExtra);
    if (!gDestCodesOn) return std::to_string(gCurrentDest);
    return NamedCode();
}

void NameEntry(int16_t n, const std::string& codeFrom) {
    const bool dest = gDestListActive != 0;
    n = std::clamp<int16_t>(n, 0, static_cast<int16_t>((dest ? kDestCount : kExtraCount) - 1));
    int16_t& named = dest ? Store().currentDest : Store().currentExtra;
    const bool same = named == n;
    named = n;
    if (dest) {
        // A destination without a code of its own is offered the next free
        // one; one named by a code already (typed or offered) keeps it.
        if (!gDestCodesOn || !OwnCode(n).empty()) gNamedCode.clear();
        else if (!same || gNamedCode.empty()) gNamedCode = PadCode(CheckDestCode(codeFrom, n));
    }
    ShowNumberBox();
}

void NameNewCode(int16_t n, const std::string& code) {
    Store().currentDest = std::clamp<int16_t>(n, 0, kDestCount - 1);
    gNamedCode = PadCode(code);
    ShowNumberBox();
}

int16_t NameDestinationByKey(int16_t number, const std::string& code) {
    std::string key;
    const int16_t dest = DestinationOfKey(number, code, key);
    if (dest < 1) return -1;
    if (gDestCodesOn) NameNewCode(dest, key);
    else NameEntry(dest);
    return dest;
}

int16_t DestinationOfKey(int16_t number, const std::string& code, std::string& key) {
    key.clear();
    if (!gDestCodesOn) return number;
    key = code.empty() ? std::to_string(number) : code;
    int16_t dest = 0;
    if (!FindDestByCode(PadCode(key), dest)) dest = FindFreeListNo(1, key);
    return dest < 1 ? int16_t{-1} : dest;
}

std::string NotWrittenMessage(const std::string& first, int count, const std::string& item, const std::string& items) {
    std::string text = gTextS102 + "\r\nThe first " + item + " not written: " + first;
    if (count > 1)
        text += "\r\n" + std::to_string(count) + " " + items + " that need a new destination were not written.";
    return text;
}

NamedEntryChoice CurrentNamedEntry() { return {gDestListActive != 0, NamedEntry(), gNamedCode}; }

void RestoreNamedEntry(const NamedEntryChoice& choice) {
    if (choice.destinations != (gDestListActive != 0)) return;
    (choice.destinations ? Store().currentDest : Store().currentExtra) = choice.number;
    if (choice.destinations) gNamedCode = choice.code;
    ShowNumberBox();
}

EntryPage NamedAtPageShown() { return {DestinationsActive(), NamedEntry(), gCurrentPage}; }

EntryPage ShownAtPageShown() { return {DestinationsActive(), EntryForPageChange(), gCurrentPage}; }

void ShowNamedLine() {
    const bool dest = gDestListActive != 0;
    const int line = dest ? SelectListItemForRecord(true, gCurrentDest) : FindListIndexByNumber(ExtraList, gCurrentExtra);
    if (line >= 0) {
        ChooseListLine(dest, line);
    } else {
        ListModel& list = dest ? DestList : ExtraList;
        if (list.ListIndex() >= 0) list.SetSelected(list.ListIndex(), false);
        EntryPort().RestoreListSelection(dest, ListSelection{EntryPort().ListSelectionOf(dest).current, {}});
    }
}

void SetActiveList(bool destinations) {
    Store().destListActive = VbBool(destinations);
    ShowNumberBox();
}

void StartProject() {
    ScreenStore& s = Store();
    s.destListActive = kTrue;
    s.currentPage = 1;
    s.changeTime = gDefaultChangeTime;
    // A free number after the last line: a Save starts a new entry.
    const auto after = [](const ListModel& list, int count) {
        const int n = LastUsedNumber(list) + 1;
        return static_cast<int16_t>(n <= 0 || n >= count ? 1 : n);
    };
    s.currentExtra = after(ExtraList, kExtraCount);
    gBlackout = false;
    gRouteText.clear();
    gShownPages.fill(ShownPage{});
    gShownEntry = ShownEntry{};
    // A code typed or offered in the project before is none of this one's.
    gNamedCode.clear();
    // With codes the new destination is offered the next free code after
    // the last line's, as after a Save and new there.
    const int16_t dest = after(DestList, kDestCount);
    std::string from = "   0";
    if (gDestCodesOn && DestList.ListCount() > 0) from = PadCode(Left(DestList.List(DestList.ListCount() - 1), 4));
    NameEntry(dest, from);
    EntryPort().ShowChangeTime(s.changeTime);
    ListPort().SetBlackoutChecked(false);
    WindowPort().SetRouteNoBoxText("");
}

// ------------------------------------------------------------------ page, time, blackout, route number

void SetPage(int16_t page) {
    Store().currentPage = std::max<int16_t>(page, 1);
    if (page >= 1 && page <= kPageOptions && !EntryPort().PageOptionSelected(page))
        EntryPort().SelectPageOption(page);
}

void SetChangeTime(int16_t seconds) {
    Store().changeTime = ClampChangeTime(seconds);
    EntryPort().ShowChangeTime(gChangeTime);
}

int16_t EntryChangeTime(bool dest, int16_t n, int16_t sign) {
    if (!ValidEntry(dest, n)) return gDefaultChangeTime;
    const DestRecord& r = dest ? gDestList[static_cast<size_t>(n)] : gExtraList[static_cast<size_t>(n)];
    if (r.Text.empty()) return gDefaultChangeTime;
    if (dest) {
        // The pages of the current sign change at their marks' time.
        const std::string section = GetSectionText(sign, r.SignData);
        const size_t mark = section.find(kPageMark);
        if (mark != std::string::npos && mark + 1 < section.size()) return static_cast<unsigned char>(section[mark + 1]);
    }
    return ClampChangeTime(r.ChangeTime);
}

bool BlackoutOn() { return gBlackout; }

void SetBlackout(bool on) {
    gBlackout = on;
    ListPort().SetBlackoutChecked(on);
}

const std::string& RouteText() { return gRouteText; }

void SetRouteText(const std::string& text, bool fromBox) {
    gRouteText = text;
    if (!fromBox) WindowPort().SetRouteNoBoxText(text);
}

std::string RouteBoxContent() {
    std::string text = gRouteText;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// ------------------------------------------------------------------ what each editor shows

const ShownPage& ShownPageOf(int16_t editor) {
    static const ShownPage none;
    return IsEditor(editor) ? gShownPages[static_cast<size_t>(editor)] : none;
}

const ShownEntry& PicturesShow() { return gShownEntry; }

void NoteShownEntry() { gShownEntry = ShownEntry{true, gDestListActive != 0, NamedEntry()}; }

void PutBackShownEntry(const ShownEntry& entry) { gShownEntry = entry; }

bool ShowsCurrentEntry() {
    return gShownEntry.valid && gShownEntry.destination == (gDestListActive != 0) && gShownEntry.entry == NamedEntry();
}

int16_t EntryForPageChange() {
    if (gShownEntry.valid && gShownEntry.destination == (gDestListActive != 0)) return gShownEntry.entry;
    return NamedEntry();
}

void NoteShownPage(int16_t editor, int16_t sign, int16_t page, const std::string& content, int16_t entry) {
    NoteShownPage(editor, sign, EntryPage{gDestListActive != 0, entry < 0 ? NamedEntry() : entry, page}, content);
}

void NoteShownPage(int16_t editor, int16_t sign, const EntryPage& at, const std::string& content) {
    if (!IsEditor(editor)) return;
    gShownEntry = ShownEntry{true, at.destination, at.entry};
    ShownPage& p = gShownPages[static_cast<size_t>(editor)];
    p.sign = sign;
    p.destination = at.destination;
    p.entry = at.entry;
    p.page = at.page;
    const std::optional<std::string> stored = RecordPageOf(p.destination, p.entry, sign, at.page);
    p.fromEntry = stored.has_value();
    p.recordPage = stored.value_or(std::string());
    p.content = content;
    p.held = content;
    p.emptiedByUser = false;
    p.toStore = false;
}

void ForgetShownPage(int16_t editor, const std::string& content) {
    if (!IsEditor(editor)) return;
    ShownPage& p = gShownPages[static_cast<size_t>(editor)];
    p = ShownPage{};
    p.content = content;
    p.held = content;
}

void NoteEmptiedByUser(int16_t editor, const ShownPage& held) {
    if (!IsEditor(editor)) return;
    ShownPage& p = gShownPages[static_cast<size_t>(editor)];
    // What came up stays: typing it anew is no edit. Emptying a sign that
    // came up empty changes nothing.
    p = held;
    if (held.content.empty()) return;
    p.held.clear();
    p.emptiedByUser = true;
}

void NoteEmptiedByUser(int16_t editor) {
    if (IsEditor(editor)) NoteEmptiedByUser(editor, ShownPage(gShownPages[static_cast<size_t>(editor)]));
}

void NoteContentToStore(int16_t editor) {
    if (IsEditor(editor)) gShownPages[static_cast<size_t>(editor)].toStore = true;
}

void NoteEditorLeavesHand(int16_t editor) {
    // Only the edit state of the current sign's picture is in hand.
    if (!IsEditor(editor) || editor != CurrentGraphicEditor()) return;
    gShownPages[static_cast<size_t>(editor)].held = GraphicEditorContent();
}

const std::string& HeldContent(int16_t editor) {
    static const std::string none;
    return IsEditor(editor) ? gShownPages[static_cast<size_t>(editor)].held : none;
}

void ForgetGraphicEditors(bool all) {
    const std::string content = GraphicEditorContent();
    if (all) {
        for (int16_t k = 0; k < static_cast<int16_t>(kStripEditor); ++k) ForgetShownPage(k, content);
    } else if (IsSignAddress(gCurrentSign)) {
        ForgetShownPage(SignInfoOf(gCurrentSign).GraphicIndex, content);
    }
}

void ForgetPicturesAsTheyHold() {
    const int16_t inHand = CurrentGraphicEditor();
    for (int16_t k = 0; k < static_cast<int16_t>(kStripEditor); ++k)
        ForgetShownPage(k, k == inHand ? GraphicEditorContent() : std::string(HeldContent(k)));
}

ShownWrite ShownPageWrite(int16_t editor, int16_t sign, const std::string& content) {
    return ShownPageWrite(editor, sign, content, NamedAtPageShown());
}

ShownWrite ShownPageWrite(int16_t editor, int16_t sign, const std::string& content, const EntryPage& at) {
    if (!IsEditor(editor)) return ShownWrite::None;
    const ShownPage& p = gShownPages[static_cast<size_t>(editor)];
    // What another sign left in the editor is not this sign's.
    if (p.sign != 0 && p.sign != sign) return ShownWrite::None;
    if (p.toStore) return ShownWrite::Write;
    if ((p.emptiedByUser && content.empty()) || content != p.content) {
        // Emptied by the user (Delete all, the last character deleted): the
        // entry loses its page under the marker; where it has no such page
        // there is nothing to take.
        if (content.empty()) return PageGivenUp(sign, editor == kRouteBoxEditor, at) ? ShownWrite::Write : ShownWrite::None;
        return ShownWrite::Write;
    }
    // Unedited. What the program put there is no page of an entry.
    if (!p.fromEntry) return ShownWrite::None;
    // The very page a load of the entry shows here, as loaded: it stays.
    if (p.destination == at.destination && p.entry == at.entry &&
        p.page == PageShownAt(at.destination, at.entry, sign, at.page)) {
        const std::optional<std::string> now = RecordPageOf(p.destination, p.entry, sign, p.page);
        if (now && *now == p.recordPage) return ShownWrite::Keep;
    }
    // A page of another entry, or of another page number: the entry named
    // takes it at the page shown.
    return ShownWrite::Write;
}

bool ShownPageUnstored(int16_t editor, int16_t sign, const std::string& content) {
    if (!IsEditor(editor)) return false;
    const ShownPage& p = gShownPages[static_cast<size_t>(editor)];
    if (p.sign != 0 && p.sign != sign) return false;
    if (p.toStore) return true;
    if (p.emptiedByUser && content.empty()) return true;
    return content != p.content;
}

const std::string& ShownRecordPage(int16_t editor) {
    static const std::string none;
    return IsEditor(editor) ? gShownPages[static_cast<size_t>(editor)].recordPage : none;
}

ShownPagesSnapshot TakeShownPages() { return gShownPages; }

void PutBackShownPages(const ShownPagesSnapshot& pages) { gShownPages = pages; }

int16_t PageGivenUp(int16_t sign, bool routeNumber, const EntryPage& at) {
    if (routeNumber) return RecordPageOf(at.destination, at.entry, sign, 1) ? int16_t{1} : int16_t{0};
    return RecordPageOf(at.destination, at.entry, sign, at.page) ? at.page : int16_t{0};
}

// ------------------------------------------------------------------ records that move, resets

namespace {

// The entries named and what the pictures show follow their records.
void FollowMovedRecords(const RecordMoves& moves) {
    // The entry named stays the same entry when the records are sorted; a
    // gap opened or closed at it leaves it at its number.
    if (moves.namedFollows) {
        ScreenStore& s = Store();
        int16_t& named = moves.destinations ? s.currentDest : s.currentExtra;
        named = moves.newNumber(named);
    }
    for (ShownPage& p : gShownPages)
        if (p.destination == moves.destinations) p.entry = moves.newNumber(p.entry);
    if (gShownEntry.valid && gShownEntry.destination == moves.destinations)
        gShownEntry.entry = moves.newNumber(gShownEntry.entry);
}

void ResetScreenEntry() {
    Store() = ScreenStore{};
    gNamedCode.clear();
    gBlackout = false;
    gRouteText.clear();
    gShownPages.fill(ShownPage{});
    gShownEntry = ShownEntry{};
}

void ResetShownPages() {
    gShownPages.fill(ShownPage{});
    gShownEntry = ShownEntry{};
}

// What the editors tell: the user deleted the last character of the
// picture in hand; the program emptied the strip.
void PictureEmptiedByUser() { NoteEmptiedByUser(CurrentGraphicEditor()); }
void StripEmptied() { ForgetShownPage(kStripEditor, ""); }
void RouteNumberDrawn(const std::string& text) { SetRouteText(text); }

struct Registration {
    Registration() { SetEditorNotices(EditorNotices{PictureEmptiedByUser, StripEmptied, RouteNumberDrawn}); }
};
const Registration kNotices;

const RecordMovesListener kFollow(FollowMovedRecords);
const ResetRegistrar kReset("entry on screen", StateLayer::App, ResetScreenEntry);
const ResetRegistrar kProjectReset("shown pages", StateLayer::App, ResetShownPages, ResetScope::Project);

}  // namespace

}  // namespace kv
