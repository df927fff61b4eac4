#include "app/commit.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/entryload.h"
#include "app/entrywindow.h"
#include "app/feedtext.h"
#include "app/headstate.h"
#include "app/pagetimes.h"
#include "app/plan.h"
#include "app/printlayout.h"
#include "app/remove.h"
#include "app/replace.h"
#include "app/screenentry.h"
#include "app/shownsigns.h"
#include "app/signcontrols.h"
#include "app/textrows.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/fieldtext.h"
#include "data/headmode.h"
#include "data/inverted.h"
#include "data/language.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/editorslots.h"
#include "engine/editorview.h"
#include "engine/editstate.h"
#include "engine/markup.h"
#include "engine/marking.h"
#include "engine/rowtidy.h"
#include "engine/routenumber.h"
#include "engine/signcommands.h"
#include "app/screenentry.h"
#include "engine/signpictures.h"
#include "engine/alignment.h"
#include "engine/signview.h"
#include "engine/textstrip.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gSaveChoice = 0;
int16_t gSaveCancelled = kFalse;

namespace {

constexpr int16_t kDestTop = kDestCount - 1;
constexpr int16_t kExtraTop = kExtraCount - 1;

// The hourglass while the commit runs, the normal pointer on every way out.
struct BusyPointer {
    BusyPointer() { SetBusy(true); }
    ~BusyPointer() { SetBusy(false); }
};

int16_t CurrentNumber() { return gDestListActive ? gCurrentDest : gCurrentExtra; }

// EntryKeepsTimeAndFlag in force (they may nest), and during a commit the
// blackout it stores instead of the window's.
int gKeepEntryTimeAndFlag = 0;
// NextEntryNamedByTool objects alive.
int gNextNamedByTool = 0;
std::optional<bool> gEntryFlag;

bool BlackOutToStore() { return gEntryFlag ? *gEntryFlag : BlackoutOn(); }

// For one commit under EntryKeepsTimeAndFlag: the change time is the
// entry's own (its page marks are set from it) and so is the blackout;
// the window's change time is back afterwards.
class EntryTimeInHand {
public:
    EntryTimeInHand() {
        if (gKeepEntryTimeAndFlag <= 0) return;
        const DestRecord& r = ActiveAt(CurrentNumber());
        const bool fresh = r.Text.empty();
        time_.emplace(fresh ? gDefaultChangeTime : r.ChangeTime);
        gEntryFlag = !fresh && r.Flag != 0;
    }
    ~EntryTimeInHand() {
        if (time_) gEntryFlag.reset();
    }
    EntryTimeInHand(const EntryTimeInHand&) = delete;
    EntryTimeInHand& operator=(const EntryTimeInHand&) = delete;

private:
    std::optional<ChangeTimeInHand> time_;
};

// The signs whose picture no longer shows what the entry holds at the page
// shown once the commit wrote it (a page taken off, a page that a sign with
// fewer pages took as its next one): the window shows them anew afterwards.
std::vector<int16_t> gSignsToShowAnew;
// The shown signs whose picture showed nothing of the entry named at the
// Save (the program emptied it, or it held another sign's page): nothing of
// them was written.
std::vector<int16_t> gSignsShowingNothing;

// After the sign's page was written: the store of inverted texts keeps its
// pages in step, and the editor now holds the page it was written to (a
// sign with fewer pages took it as its next one).
void AfterSignWritten(int16_t address, Road road) {
    const bool dest = gDestListActive != 0;
    const int16_t number = CurrentNumber();
    InvertKeepPages(dest, number, address, road != Road::Graphic);
    const int16_t pages = RecordPagesOf(dest, number, address);
    const int16_t landed = std::min(gCurrentPage, pages);
    NoteShownPage(EditorOf(address, road), address, landed, ContentOf(road));
    // A route-number sign holds one text, shown on every page.
    if (road != Road::RouteNumber && landed != gCurrentPage && pages != 1) gSignsToShowAnew.push_back(address);
}

// The signs whose page a Save wrote went to another page number than the
// one shown (a sign with fewer pages took it as its next one): the status
// bar says where, once the commit is done.
std::string gStoredElsewhere;

void NoteWhereStored(int16_t address, Road road) {
    if (road == Road::RouteNumber) return;
    const int16_t pages = RecordPagesOf(gDestListActive != 0, CurrentNumber(), address);
    const int16_t landed = std::min(gCurrentPage, pages);
    if (landed == gCurrentPage || landed < 1) return;
    gStoredElsewhere += (gStoredElsewhere.empty() ? "" : " ") + Trim(SignInfoOf(address).Name) + " has no page " +
                        std::to_string(gCurrentPage) + ": what it shows was stored as its page " +
                        std::to_string(landed) + ".";
}

// The destination's list line replaced by its new one. When the list refuses
// it, the page just written is taken out again and false is returned.
bool ReplaceDestLine(int16_t dest, int16_t address, bool wasUsed, bool takeOutOnFailure = true) {
    DestRecord& r = DestAt(dest);
    r.ChangeTime = gChangeTime;
    r.Flag = VbBool(BlackOutToStore());
    if (wasUsed) {
        const int old = SelectListItemForRecord(true, dest);
        if (old > -1) DestList.RemoveItem(old);
    }
    bool error = false;
    PlaceListLine(r.Text, dest, DestList, &error);
    if (error) {
        if (takeOutOnFailure) {
            DeleteDestRow(dest, address, gCurrentPage);
            RemoveDestSignField(dest, address, gCurrentPage);
        }
        return false;
    }
    ChooseListLine(true, SelectListItemForRecord(true, dest));
    return true;
}

void ReplaceExtraLine(int16_t extra, bool wasUsed) {
    DestRecord& r = ExtraAt(extra);
    r.ChangeTime = gChangeTime;
    if (wasUsed) {
        const int old = FindListIndexByNumber(ExtraList, extra);
        if (old > -1) ExtraList.RemoveItem(old);
    }
    PlaceListLine(r.Text, extra, ExtraList);
    ChooseListLine(false, FindListIndexByNumber(ExtraList, extra));
}

// The page under the marker taken off a sign of the entry named, as Remove
// takes it: its text, its bytes and its inverted text. An entry left without
// any page is free again, without code or list line. False ends the commit.
bool TakePageOff(int16_t address, Road road) {
    const bool dest = gDestListActive != 0;
    const int16_t number = CurrentNumber();
    // The page shown, where the sign has that very page: a sign of one page
    // emptied on a later page keeps it.
    const int16_t page = PageGivenUp(address, road == Road::RouteNumber);
    if (page == 0) return true;
    DestRecord& r = ActiveAt(number);
    const int old = dest ? SelectListItemForRecord(true, number) : FindListIndexByNumber(ExtraList, number);
    const int16_t current = gCurrentSign;
    gCurrentSign = address;
    {
        const EntryInHand samePage(dest, number, page);
        InvertRemoveCurrent();
    }
    gCurrentSign = current;
    DeleteSignPage(number, address, page);
    if (r.Text.empty()) {
        r.SignData.clear();
        r.AltText.clear();
        if (dest) r.Code = "    ";
        if (old > -1) {
            ListModel& list = dest ? DestList : ExtraList;
            list.RemoveItem(old);
            // The entry has no line any more: none is chosen.
            EntryPort().RestoreListSelection(dest, ListSelection{std::min(old, list.ListCount() - 1), {}});
        }
        gSignsToShowAnew.push_back(address);
        return true;
    }
    // The pages the sign keeps change at the time the Save stores, as those
    // of a sign whose page is written; the entry's line follows its text.
    if (dest || gExtraPerSign) {
        const std::string section = GetSignSection(r.SignData, address);
        if (!section.empty()) r.SignData = ReplaceSection(r.SignData, address, SetPageTimes(section));
    } else {
        r.SignData = SetPageTimes(r.SignData);
    }
    gSignsToShowAnew.push_back(address);
    if (!dest) {
        ReplaceExtraLine(number, true);
        return true;
    }
    return ReplaceDestLine(number, address, true, false);
}

// A page as the commit stores it: its markup, its bytes and, for a page
// copied whole from another record, that record's inverted text of it.
struct PageToStore {
    std::string markup, data;
    std::optional<std::string> inverted;
};

// The page of the graphic sign's editor: its markup and its bytes.
PageToStore EncodeGraphicPage() {
    TidyRowsForCommit();
    PageToStore p;
    p.markup = EncodeSignObjects();
    p.data = BuildSignData(PageFirstCell());
    return p;
}

// What the editor of a graphic or text sign holds, as stored.
PageToStore EditorPage(int16_t address, Road road) {
    if (road == Road::Graphic) return EncodeGraphicPage();
    return {CharArrayToString(), PadRowText(address), std::nullopt};
}

// A sign that shows, unedited, its page of that number of another entry:
// the page as that entry stores it (its markup, its bytes and its inverted
// text), so that the copy is the same page; nothing when that entry does
// not hold it as it came up any more.
std::optional<PageToStore> ShownPageOfAnotherEntry(int16_t address, Road road) {
    const int16_t editor = EditorOf(address, road);
    if (editor < 0) return std::nullopt;
    const ShownPage& p = ShownPageOf(editor);
    if (!p.fromEntry || ShownPageUnstored(editor, address, ContentOf(road))) return std::nullopt;
    const std::optional<std::string> now = RecordPageOf(p.destination, p.entry, address, p.page);
    if (!now || *now != p.recordPage) return std::nullopt;
    const DestRecord& r = p.destination ? DestAt(p.entry) : ExtraAt(p.entry);
    const bool perSign = p.destination || gExtraPerSign;
    PageToStore out;
    out.data = *now;
    out.markup = GetPageField(perSign ? GetSignText(r.Text, address) : r.Text, p.page);
    if (!out.markup.empty() && out.markup[0] == ' ') out.markup.erase(0, 1);
    if (!r.AltText.empty()) {
        const std::string content = perSign ? GetSectionText(address, r.AltText) : r.AltText;
        if (!content.empty()) out.inverted = GetRow(p.page, content);
    }
    return out;
}

// The inverted-text store takes the page written: an imported picture is no
// inverted text, whatever the editor showed before it came; a page copied
// whole takes its record's inverted text.
void StoreInvertedPage(const PageToStore& p, int16_t page) {
    if (p.inverted) {
        InvertStorePage(*p.inverted, page);
        return;
    }
    if (gPictureImportActive) gAltBuffer.clear();
    InvertApply(p.data, page);
}

// A destination's page of one shown sign. False ends the commit.
bool CommitDestSign(int16_t address, Road road, const PageToStore& p) {
    const int16_t dest = gCurrentDest, page = gCurrentPage;
    DestRecord& r = DestAt(dest);
    const bool wasUsed = !r.Text.empty();
    switch (road) {
        case Road::TextSign:
            SetDestSignField(dest, address, page, p.markup);
            SetDestSection(dest, address, page, p.data);
            // With codes a destination is known by its code alone: one
            // stored through its text sign takes it too.
            if (gDestCodesOn) SetDestCode(dest, NamedCode());
            break;
        case Road::Graphic:
            SetDestSignField(dest, address, page, p.markup);
            SetDestSection(dest, address, page, p.data);
            // The store of inverted texts takes the page where SignData put it
            // (a sign with fewer pages took it as its next one).
            StoreInvertedPage(p, std::min(page, RecordPagesOf(true, dest, address)));
            SetDestCode(dest, NamedCode());
            r.Srad = BuildTimeString();
            break;
        case Road::RouteNumber: {
            if (!r.SignData.empty() && !GetSignSection(r.SignData, address).empty()) {
                DeleteDestRow(dest, address, 1);
                RemoveDestSignField(dest, address, 1);
            }
            const std::string text = RouteText();
            SetDestSignField(dest, address, page, text);
            SetDestSection(dest, address, page, text);
            SetDestCode(dest, NamedCode());
            break;
        }
        case Road::None: return true;
    }
    if (!ReplaceDestLine(dest, address, wasUsed)) return false;
    AfterSignWritten(address, road);
    NoteWhereStored(address, road);
    return true;
}

// An extra text's page of one shown sign. False ends the commit.
bool CommitExtraSign(int16_t address, Road road, const PageToStore& p) {
    if (road != Road::Graphic && road != Road::TextSign) return true;
    if (!gPictureImportActive && LastUsedNumber(ExtraList) <= 0) {
        const std::string question = LangText(gExtraPerSign ? "S1004" : "S1003");
        if (MsgBox(question, vbOKCancel | vbExclamation) == vbCancel) {
            gSaveCancelled = kTrue;
            return false;
        }
    }
    const int16_t extra = gCurrentExtra, page = gCurrentPage;
    DestRecord& r = ExtraAt(extra);
    const bool wasUsed = !r.Text.empty();
    if (gExtraPerSign) {
        SetExtraSignField(extra, address, page, p.markup);
        SetActiveSection(extra, address, page, p.data);
    } else {
        SetExtraField(extra, address, page, p.markup);
        SetExtraSection(extra, page, p.data);
    }
    if (road == Road::Graphic) {
        StoreInvertedPage(p, std::min(page, RecordPagesOf(false, extra, address)));
        r.Srad = BuildTimeString();
    }
    ReplaceExtraLine(extra, wasUsed);
    AfterSignWritten(address, road);
    NoteWhereStored(address, road);
    return true;
}

// What the sign shows, stored into the entry named: a page of another entry
// shown unedited is copied as stored there, anything else is taken from the
// editor; a sign emptied by the user loses the page. False ends the commit.
bool CommitShownSign(int16_t address, Road road) {
    // A tool's text (a fed row, an imported picture) is stored as it is,
    // also an empty one.
    if (ContentOf(road).empty() && !ShownPageOf(EditorOf(address, road)).toStore) return TakePageOff(address, road);
    PageToStore p;
    if (road != Road::RouteNumber) {
        const std::optional<PageToStore> copy = ShownPageOfAnotherEntry(address, road);
        p = copy ? *copy : EditorPage(address, road);
    }
    return gDestListActive ? CommitDestSign(address, road, p) : CommitExtraSign(address, road, p);
}

// A page the sign shows as it was loaded stays as it is: its bytes and its
// text are not encoded again; its page marks take the change time, and the
// record its time, blackout, code and list line, as a written page does.
bool KeepShownPage(int16_t address, Road road) {
    // A sign of one page shows it on every page.
    const int16_t page = ShownPageOf(EditorOf(address, road)).page;
    const std::string bytes = ShownRecordPage(EditorOf(address, road));
    if (gDestListActive) {
        const int16_t dest = gCurrentDest;
        const bool wasUsed = !DestAt(dest).Text.empty();
        SetDestSection(dest, address, page, bytes);
        if (road != Road::TextSign || gDestCodesOn) SetDestCode(dest, NamedCode());
        if (!ReplaceDestLine(dest, address, wasUsed, false)) return false;
    } else {
        const int16_t extra = gCurrentExtra;
        const bool wasUsed = !ExtraAt(extra).Text.empty();
        if (gExtraPerSign) SetActiveSection(extra, address, page, bytes);
        else SetExtraSection(extra, page, bytes);
        ReplaceExtraLine(extra, wasUsed);
    }
    AfterSignWritten(address, road);
    return true;
}

// The route-number reference of a sign that shows the destination's route
// number by itself: "<" route-number text ">" while the texts per
// destination are on (a destination without a table entry gets "<L>").
bool CommitRouteNoReference(int16_t address) {
    const int16_t dest = gCurrentDest;
    std::string mark = "<L>";
    if (gLineNoTableOn && dest >= 0 && dest < kLineNoTableSize) mark = "<" + gLineNoTable[static_cast<size_t>(dest)] + ">";
    const bool wasUsed = !DestAt(dest).Text.empty();
    SetDestSignField(dest, address, gCurrentPage, mark);
    SetDestSection(dest, address, gCurrentPage, BuildTextHeader());
    return ReplaceDestLine(dest, address, wasUsed);
}

// The edit states of the sign pictures taken in hand one after another for
// the commit, without the window: the picture in hand goes into its slot
// and each picture's state comes out of its own; the picture that was in
// hand comes back at the end. Nothing is painted and no event is handled
// meanwhile.
class PicturesInHand {
public:
    PicturesInHand() : home_(CurrentGraphicEditor()), inHand_(home_) {}
    ~PicturesInHand() { Take(home_); }
    PicturesInHand(const PicturesInHand&) = delete;
    PicturesInHand& operator=(const PicturesInHand&) = delete;

    void Take(int16_t picture) {
        if (picture == inHand_ || picture < 0 || picture >= kMaxSignPictures) return;
        const QuietWindow quiet;
        if (inHand_ >= 0 && inHand_ < kMaxSignPictures) StoreEditorPage(inHand_, true);
        RestoreEditorPage(picture);
        inHand_ = picture;
    }

private:
    int16_t home_, inHand_;
};

// What a Save does with one shown sign.
struct SignStore {
    int16_t address = 0;
    Road road = Road::None;
    ShownWrite what = ShownWrite::None;
    // What the sign shows is nothing (and no tool hands it over): the page
    // goes.
    bool empty = false;
};

// What the Save writes of every shown sign, address 16 down to 2 (read
// from each sign's editor).
std::vector<SignStore> DecideSigns(int16_t current, PicturesInHand& hand, bool& anyShown) {
    std::vector<SignStore> out;
    for (int16_t address = kLastSignAddress; address >= kFirstSignAddress; --address) {
        const SignInfo& s = SignInfoOf(address);
        if (!s.Shown) continue;
        anyShown = true;
        // A picture import writes the sign it imports into and no other.
        if (gPictureImportActive && address != current) continue;
        SignStore store{address, RoadOf(address, current), ShownWrite::None};
        // An extra text holds no route number.
        if (!gDestListActive && store.road == Road::RouteNumber) store.road = Road::None;
        if (store.road == Road::Graphic) hand.Take(s.GraphicIndex);
        if (store.road != Road::None) {
            gCurrentSign = address;
            const int16_t editor = EditorOf(address, store.road);
            const std::string content = ContentOf(store.road);
            store.what = ShownPageWrite(editor, address, content);
            store.empty = content.empty() && !ShownPageOf(editor).toStore;
        }
        out.push_back(store);
    }
    gCurrentSign = current;
    return out;
}

// The store buttons: where the Save would replace, delete or change what
// another entry than the one the pictures show holds, the owner of the
// entry on screen names it in its question; false for No, and the window
// says that nothing was stored. The tools that store many entries ask
// their own questions.
bool MayReplaceNamedEntry(EntryCommand command) {
    const int16_t current = gCurrentSign;
    bool anyShown = false;
    std::vector<SignSave> saves;
    // Into the entry the pictures show nothing is asked: the signs need
    // not be read.
    if (!ShowsCurrentEntry()) {
        PicturesInHand hand;
        for (const SignStore& s : DecideSigns(current, hand, anyShown))
            saves.push_back({s.address, s.road == Road::RouteNumber, s.what, s.empty});
    }
    const CommandTarget target = WhatCommandActsOn(command, 0, saves);
    if (CommandMayGoOn(target)) return true;
    StatusNote("Nothing was stored: " + EntryName(target.destination, target.entry) + " is as it was.");
    return false;
}

// Every shown sign as decided, address 16 down to 2, and the route-number
// references. False when the commit ended early.
bool CommitSigns(int16_t current, const std::vector<SignStore>& stores, PicturesInHand& hand) {
    auto next = stores.begin();
    for (int16_t address = kLastSignAddress; address >= kFirstSignAddress; --address) {
        const SignInfo& s = SignInfoOf(address);
        if (next != stores.end() && next->address == address) {
            const SignStore& store = *next++;
            if (store.what != ShownWrite::None) {
                if (store.road == Road::Graphic) hand.Take(s.GraphicIndex);
                gCurrentSign = address;
                const bool goOn = store.what == ShownWrite::Keep ? KeepShownPage(address, store.road)
                                                                 : CommitShownSign(address, store.road);
                if (!goOn) return false;
            }
        }
        if (gPictureImportActive && address != current) continue;
        if (s.RouteNoShown && !CommitRouteNoReference(address)) return false;
    }
    return true;
}

// Selects the line while the open entry counts as unchanged.
void ReselectLine(bool dest, int index) {
    const int16_t text = gTextModified, graphic = gGraphicModified;
    gTextModified = gGraphicModified = kFalse;
    ChooseListLine(dest, index);
    gTextModified = text;
    gGraphicModified = graphic;
}

// Mode 1, the button's next step after a Save: the next page while the
// changing texts are shown, else the line.
void MoveToNext() {
    // The pages of every shown sign: the page shown is theirs.
    const int16_t pages = PagesOfShownSigns();
    if (EntryPort().ChangingTextsShown()) {
        // Nothing stands on the page shown: no page after it yet.
        if (gCurrentPage > pages) return;
        if (gCurrentPage == pages) {
            UpdateNoOfTextsOption(-1, 1);
        } else if (gCurrentPage < gNumberOfChangingTexts) {
            SetPage(static_cast<int16_t>(gCurrentPage + 1));
            ReselectLine(gDestListActive, gDestListActive ? SelectListItemForRecord(true, gCurrentDest)
                                                          : FindListIndexByNumber(ExtraList, gCurrentExtra));
        }
        // Every shown sign shows its page of the entry stored into.
        ShowStoredPages();
        return;
    }
    if (gDestListActive) {
        const int i = SelectListItemForRecord(true, gCurrentDest);
        if (i < 0 || i >= DestList.ListCount()) return;
        ReselectLine(true, i);
    } else {
        // The line after the extra text shown (it has one once stored); one
        // that has none yet stands before the first line of a higher number.
        const int shown = FindListIndexByNumber(ExtraList, gCurrentExtra);
        int i = shown + 1;
        if (shown < 0) {
            i = 0;
            while (i < ExtraList.ListCount() && ListLineNumber(ExtraList.List(i)) < gCurrentExtra) ++i;
        }
        if (i >= ExtraList.ListCount()) return;
        NameEntry(ListLineNumber(ExtraList.List(i)));
        ReselectLine(false, i);
        // The signs show the extra text the number box names.
        ReloadCurrentEntry();
    }
}

bool FreeForCurrentSign(int16_t n) {
    const DestRecord& r = gDestListActive ? DestAt(n) : ExtraAt(n);
    if (!gDestListActive && !gExtraPerSign) return r.SignData.empty();
    return r.SignData.find(SectionKey(gCurrentSign)) == std::string::npos;
}

// Mode 2: on to the next number that is free for the current sign.
void MoveToNextFree() {
    if (gNextNamedByTool > 0) {
        SetEditMenuState(gShowLineNo ? 1 : 0);
        return;
    }
    const bool dest = gDestListActive != 0;
    const int16_t top = dest ? kDestTop : kExtraTop;
    const int16_t start = CurrentNumber();
    int16_t n = start, found = 0;
    for (int step = 0; step < top; ++step) {
        n = static_cast<int16_t>(n >= top ? 1 : n + 1);
        if (n == start) break;
        if (FreeForCurrentSign(n)) {
            found = n;
            break;
        }
    }
    if (found == 0) {
        // A tool feeding texts in names each entry itself: no number left
        // after this one is nothing to tell there.
        if (!FeedRunning()) MsgBox(gTextS102, vbExclamation);
    } else {
        ListModel& list = dest ? DestList : ExtraList;
        if (list.ListIndex() >= 0) list.SetSelected(list.ListIndex(), false);
        // The list chooses the line of the number found (a number free for
        // this sign may hold other signs' pages), or none.
        const int line = dest ? SelectListItemForRecord(true, found) : FindListIndexByNumber(ExtraList, found);
        if (line >= 0) ChooseListLine(dest, line);
        else EntryPort().RestoreListSelection(dest, ListSelection{EntryPort().ListSelectionOf(dest).current, {}});
        // With codes a free record is offered the code after the one just stored.
        NameEntry(found, dest ? NamedCode() : std::string("   0"));
    }
    SetEditMenuState(gShowLineNo ? 1 : 0);
}

// What the current page of the current sign holds already.
std::string CurrentPageContent() {
    int16_t page = gCurrentPage, multi = 0;
    if (gDestListActive || gExtraPerSign) return GetActiveRow(CurrentNumber(), gCurrentSign, page, multi);
    return GetExtraRow(gCurrentExtra, page, multi);
}

// The store buttons give the focus back to the sign.
void FocusAfterStore() {
    FocusEditedSign();
    if (!gTextSignActive) CancelMarking();
}

}  // namespace

bool CommitEntry() {
    // With codes a destination is known by its code alone: a code that
    // another destination has is never stored a second time.
    if (gDestListActive && gDestCodesOn && !gPictureImportActive) {
        int16_t holder = 0;
        if (FindDestByCode(NamedCode(), holder) && holder != gCurrentDest) {
            MsgBox(gTextS134 + "\r" + Trim(NamedCode()), vbExclamation);
            return false;
        }
    }
    const EntryTimeInHand entryTime;
    const int16_t current = gCurrentSign;
    bool anyShown = false;
    bool done = false;
    gSignsToShowAnew.clear();
    gStoredElsewhere.clear();
    const std::string named = gDestListActive ? NamedCode() : std::string();
    {
        PicturesInHand hand;
        const std::vector<SignStore> stores = DecideSigns(current, hand, anyShown);
        BusyPointer busy;
        gDocumentModified = kTrue;
        StopTextWave();
        if (gLineNoTableOn) {
            if (!gDestListActive) {
                for (int i = 0; i < 3; ++i) Beep();
            } else if (gCurrentDest >= 0 && gCurrentDest < kLineNoTableSize) {
                gLineNoTable[static_cast<size_t>(gCurrentDest)] = RouteText();
            } else {
                Beep();  // the table has no entry above 999
            }
        }
        done = CommitSigns(current, stores, hand);
        gCurrentSign = current;
        gSignsShowingNothing.clear();
        for (const SignStore& s : stores)
            if (s.what == ShownWrite::None && (s.road == Road::Graphic || s.road == Road::TextSign))
                gSignsShowingNothing.push_back(s.address);
        // The pictures show the entry they were stored into.
        if (done && std::any_of(stores.begin(), stores.end(), [](const SignStore& s) { return s.what != ShownWrite::None; }))
            NoteShownEntry();
        // Emptied on a page it does not have, a sign of the entry shown
        // keeps its pages and shows what it holds there.
        if (done && ShowsCurrentEntry())
            for (const SignStore& s : stores)
                if (s.what == ShownWrite::None && s.empty && (s.road == Road::Graphic || s.road == Road::TextSign) &&
                    ShownPageUnstored(EditorOf(s.address, s.road), s.address, std::string()))
                    gSignsToShowAnew.push_back(s.address);
    }
    if (!done) return false;
    if (!gStoredElsewhere.empty()) StatusNote(gStoredElsewhere);
    // The change time and the blackout belong to the destination, not to a
    // page: a Save stores them even where no page had to be written.
    if (gDestListActive && !gPictureImportActive && gCurrentDest >= 0 && gCurrentDest <= kDestTop) {
        DestRecord& r = DestAt(gCurrentDest);
        if (!r.Text.empty()) {
            r.ChangeTime = gChangeTime;
            r.Flag = VbBool(BlackOutToStore());
        }
    }
    if (!anyShown) MsgBox(gTextS99, vbExclamation);
    // The number box names the record by its code as stored now; a
    // destination emptied keeps the code it was named by.
    if (gDestListActive && !gPictureImportActive) {
        if (!DestAt(gCurrentDest).Text.empty()) NameEntry(gCurrentDest);
        else if (gDestCodesOn) NameNewCode(gCurrentDest, named);
    }
    return true;
}

void Save(int16_t mode) {
    // A Save into another entry than the pictures show keeps that entry's
    // other pages.
    const bool intoAnother = !ShowsCurrentEntry();
    if (!CommitEntry()) return;
    BusyPointer busy;
    if (!gPictureImportActive) EntryPort().AdjustLists(static_cast<int>(ActiveAt(CurrentNumber()).Text.size()) + 4);
    // After a Save into another entry (the pictures show it now), a sign
    // that showed nothing of an entry shows what the entry holds there.
    const bool intoNamed = intoAnother && ShowsCurrentEntry();
    if (intoNamed) gSignsToShowAnew.insert(gSignsToShowAnew.end(), gSignsShowingNothing.begin(), gSignsShowingNothing.end());
    gSignsShowingNothing.clear();
    // The records are written: now the window goes on. A sign whose page
    // was taken off, or went to another page number, first shows what the
    // entry holds at the page shown.
    if (!gSignsToShowAnew.empty() && !gPictureImportActive) ShowStoredPageOn(gSignsToShowAnew);
    gSignsToShowAnew.clear();
    // The page options offer the pages the entry holds now.
    if (intoAnother && !gPictureImportActive) ShowPagesOfShownSigns();
    if (mode == kCommitNext) MoveToNext();
    else if (mode == kCommitNextFree) MoveToNextFree();
    // An entry of more pages shows its changing texts, as a load of it does;
    // the button's next step above went by what the window showed at the Save.
    if (intoNamed && !gPictureImportActive && mode != kCommitNextFree && !EntryPort().ChangingTextsShown() &&
        PagesOfShownSigns() > 1)
        WindowPort().SetChangingTextsChecked(true);
    if (!gPictureImportActive) {
        FocusEditedSign();
        // After a Save nothing counts as changed.
        NoteShownSignsStored();
    }
    gTextModified = kFalse;
}

NextEntryNamedByTool::NextEntryNamedByTool() { ++gNextNamedByTool; }
NextEntryNamedByTool::~NextEntryNamedByTool() {
    if (gNextNamedByTool > 0) --gNextNamedByTool;
}

EntryKeepsTimeAndFlag::EntryKeepsTimeAndFlag() { ++gKeepEntryTimeAndFlag; }
EntryKeepsTimeAndFlag::~EntryKeepsTimeAndFlag() {
    if (gKeepEntryTimeAndFlag > 0) --gKeepEntryTimeAndFlag;
}

void SaveDestOrExtra() {
    if (gBlinkState != 0) {
        gBlinkState = 0;
        SignPicturePort().FocusSignPicture();
        return;
    }
    if (EntryPort().ChangingTextsShown() || !gInsertMode || CurrentPageContent().empty()) {
        // No at the replace question stores nothing.
        if (MayReplaceNamedEntry(EntryCommand::Save)) Save(kCommitNext);
    } else {
        gSaveChoice = 0;
        EntryPort().ShowSaveChoice();
        const int16_t choice = gSaveChoice;
        if (choice == 1) {
            if (MayReplaceNamedEntry(EntryCommand::Save)) Save(kCommitNext);
        } else if (choice == 2 || choice == 3) {
            const int16_t number =
                WhatCommandActsOn(choice == 3 ? EntryCommand::InsertAfter : EntryCommand::InsertBefore).entry;
            if (!RoomToInsertAt(number)) {
                // Every number from there up is in use: the last entry has
                // nowhere to go. Nothing is stored and the signs keep what
                // they show.
                MsgBox(gTextS102, vbExclamation);
                FocusAfterStore();
                gSaveCancelled = kFalse;
                return;
            }
            if (number != CurrentNumber()) NameEntry(number);
            // The new entry holds what the signs show and nothing of the
            // entry that moves on. The list shows the records where they
            // stand now before the Save goes on from the new entry's line.
            if (AfterSaveRecord(number)) EmptyRecord(number);
            RebuildActiveList(static_cast<int16_t>(LastUsedNumber(gDestListActive ? DestList : ExtraList) + 1));
            Save(kCommitNext);
            RebuildActiveList(static_cast<int16_t>(LastUsedNumber(gDestListActive ? DestList : ExtraList) + 1));
            ReloadCurrentEntry();
            // The list built anew has the line of the entry shown chosen.
            const int line = gDestListActive ? SelectListItemForRecord(true, gCurrentDest)
                                             : FindListIndexByNumber(ExtraList, gCurrentExtra);
            if (line >= 0) ChooseListLine(gDestListActive != 0, line);
        }
    }
    FocusAfterStore();
    gSaveCancelled = kFalse;
}

void SaveAndNew(AskBeforeReplacing ask) {
    if (gBlinkState != 0) {
        gBlinkState = 0;
        SignPicturePort().FocusSignPicture();
        return;
    }
    if (ask == AskBeforeReplacing::Yes && !MayReplaceNamedEntry(EntryCommand::SaveAndNew)) {
        FocusAfterStore();
        return;
    }
    Save(kCommitNextFree);
    SetChangeTime(gDefaultChangeTime);
    if (gK1000Shown) {
        SetRouteText("");
        ForgetShownPage(kRouteBoxEditor, "");
    }
    SetPage(1);
    EntryPort().SetChangingTextsValue(false);
    const int16_t alignment = gTextAlignment;
    if (gSaveCancelled) {
        FocusAfterStore();
    } else {
        if (gTextSignActive) {
            InitEditor();
        } else {
            RefreshEditor(0, 0);
            // The new entry starts on an empty sign, which holds no page.
            ForgetGraphicEditors(false);
            if (IsSignAddress(gCurrentSign)) SignPicturePort().SelectK4000Graphic(SignInfoOf(gCurrentSign).GraphicIndex);
        }
        // The other signs show the entry the number box names now, and the
        // page options its pages.
        LoadOtherSigns();
        // The pictures show the entry the number box names now.
        NoteShownEntry();
        ShowPagesOfShownSigns();
        if (gTextSignActive) StripPort().FocusStrip();
        else FocusAfterStore();
    }
    gSaveCancelled = kFalse;
    SetAlignment(alignment, false, true, true);
}

void EmptyRecord(int16_t n) {
    DestRecord& r = ActiveAt(n);
    r = DestRecord{};
    r.ChangeTime = gChangeTime;
    if (gDestListActive) r.Code = PadCode(std::to_string(n));
}

int16_t FirstFreeFrom(int16_t n) {
    const int16_t top = gDestListActive ? kDestTop : kExtraTop;
    for (int k = std::max<int>(n, 0); k <= top; ++k)
        if (ActiveAt(static_cast<int16_t>(k)).Text.empty()) return static_cast<int16_t>(k);
    return -1;
}

bool RoomToInsertAt(int16_t n) { return n >= 1 && FirstFreeFrom(n) >= 0; }

bool AfterSaveRecord(int16_t n) {
    const bool dest = gDestListActive != 0;
    if (!RoomToInsertAt(n)) return false;
    // The entries from n up to the first free number move up by one; the
    // free one takes the last of them, and nothing is pushed past the end.
    const int16_t from = static_cast<int16_t>(FirstFreeFrom(n) - 1);
    for (int16_t j = from; j >= n; --j) {
        DestRecord& moved = ActiveAt(j + 1);
        moved = ActiveAt(j);
        if (dest) moved.Code = PadCode(std::to_string(j + 1));
    }
    TellRecordsMoved({dest, [n, from](int16_t k) { return k >= n && k <= from ? static_cast<int16_t>(k + 1) : k; }});
    return true;
}

void RebuildActiveList(int16_t last) {
    const bool dest = gDestListActive != 0;
    ListModel& list = dest ? DestList : ExtraList;
    const int16_t end = std::min(last, dest ? kDestTop : kExtraTop);
    const int listIndex = list.ListIndex(), topIndex = EntryPort().ListTopIndex(dest);
    {
        ListModel::Batch batch(list);
        list.Clear();
        // Destination 0, the default destination, has no line; extra text
        // 0 has one, as the project reader gives it.
        for (int16_t i = dest ? 1 : 0; i <= end; ++i) {
            const DestRecord& r = ActiveAt(i);
            if (!r.Text.empty()) FormatListLine(r.Text, i, list);
        }
    }
    if (!dest) return;
    if (listIndex >= 0 && listIndex < list.ListCount()) list.SetListIndex(listIndex);
    if (topIndex > 0) EntryPort().SetListTopIndex(true, topIndex);
}

bool InsertAfterOffered() { return gDestListActive ? gCurrentDest < kDestTop - 1 : gCurrentExtra < kExtraTop - 1; }

void ResetCommit() {
    gKeepEntryTimeAndFlag = 0;
    gNextNamedByTool = 0;
    gEntryFlag.reset();
    gSaveChoice = 0;
    gSaveCancelled = kFalse;
    gSignsToShowAnew.clear();
    gSignsShowingNothing.clear();
    gStoredElsewhere.clear();
}

namespace {
const ResetRegistrar kReset("commit", StateLayer::App, ResetCommit);
}  // namespace

}  // namespace kv
