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
#include "app/saveplan.h"
#include "app/savesigns.h"
#include "app/commandtarget.h"
#include "app/screenentry.h"
#include "app/signcontrols.h"
#include "app/textrows.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/headmode.h"
#include "data/inverted.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/editorview.h"
#include "engine/markup.h"
#include "engine/marking.h"
#include "engine/routenumber.h"
#include "app/screenentry.h"
#include "engine/alignment.h"
#include "engine/textstrip.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gSaveChoice = 0;
int16_t gSaveCancelled = kFalse;
std::vector<std::string> gSaveChoiceChanges;

namespace {

constexpr int16_t kDestTop = kDestCount - 1;
constexpr int16_t kExtraTop = kExtraCount - 1;

// The hourglass while the commit runs, the normal pointer on every way out.
struct BusyPointer {
    BusyPointer() { SetBusy(true); }
    ~BusyPointer() { SetBusy(false); }
};

int16_t CurrentNumber() { return gDestListActive ? gCurrentDest : gCurrentExtra; }

// EntryKeepsTimeAndFlag in force (they may nest).
int gKeepEntryTimeAndFlag = 0;
// NextEntryNamedByTool objects alive.
int gNextNamedByTool = 0;

// The entry's own change time (its page marks are set from it) and
// Blackout; an entry that holds nothing gets the default time and Blackout
// off.
void TakeEntrysTimeAndFlag(SaveTarget& target) {
    const DestRecord& r = target.at.destination ? DestAt(target.at.entry) : ExtraAt(target.at.entry);
    const bool fresh = r.Text.empty();
    target.changeTime = fresh ? gDefaultChangeTime : ClampChangeTime(r.ChangeTime);
    target.blackout = !fresh && r.Flag != 0;
}

// What the window's Save stores into: the entry the number box names at
// the page shown, with the window's change time, Blackout and route-number
// box (the entry's own time and Blackout under EntryKeepsTimeAndFlag).
SaveTarget WindowTarget() {
    SaveTarget t;
    t.at = NamedAtPageShown();
    if (t.at.destination) t.code = NamedCode();
    t.changeTime = gChangeTime;
    t.blackout = BlackoutOn();
    if (gKeepEntryTimeAndFlag > 0) TakeEntrysTimeAndFlag(t);
    t.route = RouteText();
    return t;
}

// What a tool's Save stores into: the entry and page it names, with the
// entry's own change time and Blackout.
SaveTarget TargetOfTool(const ToolTarget& tool) {
    SaveTarget t;
    t.at = tool.at;
    if (t.at.destination) t.code = CodeToStore(t.at.entry, tool.code);
    TakeEntrysTimeAndFlag(t);
    t.route = tool.route;
    t.window = false;
    return t;
}

// The line-number table takes no extra text nor a destination above 999:
// the window beeps.
void BeepForRouteTable(const EntryPage& at) {
    if (!gLineNoTableOn) return;
    if (!at.destination) {
        for (int i = 0; i < 3; ++i) Beep();
    } else if (at.entry >= kLineNoTableSize) {
        Beep();
    }
}

// A page that the window moved on to after the last page's Save, and that
// no sign edited since: Save and new does not store it.
bool NewPageUnedited(const std::vector<SignStore>& stores) {
    if (!ShowsCurrentEntry() || gCurrentPage <= PagesOfEntry(DestinationsActive(), EntryForPageChange())) return false;
    return std::none_of(stores.begin(), stores.end(), [](const SignStore& s) {
        return (s.road == Road::Graphic || s.road == Road::TextSign) && s.edited;
    });
}

// The first extra text of a project is stored only after a word of what
// extra texts are.
bool FirstExtraTextAgreed(const Plan& plan) {
    const EntryPlan& e = plan.entries.front();
    if (e.destination || gPictureImportActive || LastUsedNumber(ExtraList) > 0) return true;
    if (!e.before.Text.empty() || e.after.Text.empty()) return true;
    if (MsgBox(LangText(gExtraPerSign ? "S1004" : "S1003"), vbOKCancel | vbExclamation) != vbCancel) return true;
    gSaveCancelled = kTrue;
    return false;
}

// A Save read off the shown signs and planned, not yet asked or written.
struct Prepared {
    SaveTarget target;
    bool refused = false;
    bool anyShown = false;
    std::vector<SignStore> stores;
    std::optional<SavePlan> save;
};

Prepared Prepare(PlanCommand command, const std::optional<PlanShift>& opens, const SaveTarget& target) {
    Prepared p;
    p.target = target;
    // With codes a destination is known by its code alone: a code that
    // another destination has is never stored a second time.
    if (target.at.destination && gDestCodesOn && !gPictureImportActive) {
        int16_t holder = 0;
        if (FindDestByCode(target.code, holder) && holder != target.at.entry) {
            MsgBox(gTextS134 + "\r" + Trim(target.code), vbExclamation);
            p.refused = true;
            return p;
        }
    }
    const int16_t current = gCurrentSign;
    p.stores = ReadShownSigns(current, p.anyShown, target);
    if (command == PlanCommand::SaveAndNew && target.window && NewPageUnedited(p.stores))
        for (SignStore& s : p.stores)
            if (s.road == Road::Graphic || s.road == Road::TextSign) s.what = ShownWrite::None;
    p.save = PlanSave(command, p.stores, current, p.target, opens);
    return p;
}

// The Save's questions: its plan's, through the run (none: nothing is
// asked), and the word before the first extra text.
bool MayGoOn(const Prepared& p, PlanRun* run) {
    if (p.refused) return false;
    const EntryPlan& entry = p.save->plan.entries.front();
    if (run && !AskPlan(p.save->plan, *run)) {
        StatusNote("Nothing was stored: " + EntryName(entry.destination, entry.entry) + " is as it was.");
        return false;
    }
    gDocumentModified = kTrue;
    return FirstExtraTextAgreed(p.save->plan);
}

// What a Save did, for the window to go on from.
struct Stored {
    bool done = false;
    SaveOutcome outcome;
    // The shown signs whose picture showed nothing of the entry named (the
    // program emptied it, or it held another sign's page): nothing of them
    // was written.
    std::vector<int16_t> showingNothing;
};

// The Save's plan written, and the editors told what they hold now.
// Nothing is shown anew and no event is handled meanwhile. A tool's Save
// leaves the window as it is: the entry named, the page, the boxes, the
// list's line and the entry the pictures show.
Stored Commit(const Prepared& p) {
    Stored result;
    const SavePlan& save = *p.save;
    const EntryPlan& entry = save.plan.entries.front();
    const SaveTarget& target = p.target;
    BusyPointer busy;
    StopTextWave();
    BeepForRouteTable(target.at);
    const bool dest = target.at.destination;
    const int oldLine = !target.window ? -1
                        : dest      ? SelectListItemForRecord(true, entry.entry)
                                    : FindListIndexByNumber(ExtraList, entry.entry);
    if (!ApplyPlan(save.plan)) return result;
    result.done = true;
    result.outcome = save.outcome;
    const bool anyWritten = std::any_of(p.stores.begin(), p.stores.end(), [](const SignStore& s) { return s.what != ShownWrite::None; });
    // The list marks the entry's line; an entry that lost its last page has
    // none, and none is chosen.
    ListModel& list = dest ? DestList : ExtraList;
    if (target.window && anyWritten && !entry.after.Text.empty()) {
        ChooseListLine(dest, dest ? SelectListItemForRecord(true, entry.entry) : FindListIndexByNumber(ExtraList, entry.entry));
    } else if (target.window && !entry.before.Text.empty() && entry.after.Text.empty() && oldLine > -1) {
        EntryPort().RestoreListSelection(dest, ListSelection{std::min(oldLine, list.ListCount() - 1), {}});
    }
    // Each editor holds the page it was written to; a graphic sign's
    // inverted text is stored. The route-number box is the window's: a
    // tool hands its route number over without it.
    const ShownEntry shown = PicturesShow();
    {
        PicturesInHand hand;
        for (const SaveOutcome::Written& w : save.outcome.written) {
            if (w.road == Road::RouteNumber && !target.window) continue;
            if (w.road == Road::Graphic) {
                hand.Take(SignInfoOf(w.address).GraphicIndex);
                gAltBufferChanged = kFalse;
                if (gPictureImportActive) gAltBuffer.clear();
            }
            NoteShownPage(EditorOf(w.address, w.road), w.address, EntryPage{dest, entry.entry, w.landed}, w.content);
        }
    }
    if (!result.outcome.storedElsewhere.empty()) StatusNote(result.outcome.storedElsewhere);
    if (!p.anyShown) MsgBox(gTextS99, vbExclamation);
    if (!target.window) {
        // The pictures go on counting as the window's entry, which the tool
        // shows again at its end.
        PutBackShownEntry(shown);
        return result;
    }
    for (const SignStore& s : p.stores)
        if (s.what == ShownWrite::None && (s.road == Road::Graphic || s.road == Road::TextSign))
            result.showingNothing.push_back(s.address);
    // The pictures show the entry they were stored into.
    if (anyWritten) NoteShownEntry();
    // Emptied on a page it does not have, a sign of the entry shown keeps
    // its pages and shows what it holds there.
    if (ShowsCurrentEntry())
        for (const SignStore& s : p.stores)
            if (s.what == ShownWrite::None && s.empty && (s.road == Road::Graphic || s.road == Road::TextSign) &&
                ShownPageUnstored(EditorOf(s.address, s.road), s.address, std::string()))
                result.outcome.showAnew.push_back(s.address);
    // The number box names the record by its code as stored now; a
    // destination emptied keeps the code it was named by.
    if (dest && !gPictureImportActive) {
        if (!DestAt(gCurrentDest).Text.empty()) NameEntry(gCurrentDest);
        else if (gDestCodesOn) NameNewCode(gCurrentDest, target.code);
    }
    return result;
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
        ShowStoredPages(ShownAtPageShown());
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

namespace {

// The Save, then on as the mode says. False: nothing was stored.
bool SaveWith(int16_t mode, PlanRun* run, const Prepared& prepared) {
    // A Save into another entry than the pictures show keeps that entry's
    // other pages.
    const bool intoAnother = !ShowsCurrentEntry();
    if (!MayGoOn(prepared, run)) return false;
    Stored stored = Commit(prepared);
    if (!stored.done) return false;
    BusyPointer busy;
    if (!gPictureImportActive) EntryPort().AdjustLists(static_cast<int>(ActiveAt(CurrentNumber()).Text.size()) + 4);
    // After a Save into another entry (the pictures show it now), a sign
    // that showed nothing of an entry shows what the entry holds there.
    std::vector<int16_t>& anew = stored.outcome.showAnew;
    const bool intoNamed = intoAnother && ShowsCurrentEntry();
    if (intoNamed) anew.insert(anew.end(), stored.showingNothing.begin(), stored.showingNothing.end());
    // The records are written: now the window goes on. A sign whose page
    // was taken off, or went to another page number, first shows what the
    // entry holds at the page shown.
    if (!anew.empty() && !gPictureImportActive) ShowStoredPageOn(NamedAtPageShown(), anew);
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
    return true;
}

bool SaveWith(int16_t mode, PlanRun* run, PlanCommand command) {
    return SaveWith(mode, run, Prepare(run ? run->command() : command, std::nullopt, WindowTarget()));
}

PlanCommand CommandOfMode(int16_t mode) { return mode == kCommitNextFree ? PlanCommand::SaveAndNew : PlanCommand::Save; }

}  // namespace

void Save(int16_t mode) { SaveWith(mode, nullptr, CommandOfMode(mode)); }

bool Save(int16_t mode, PlanRun& run) { return SaveWith(mode, &run, CommandOfMode(mode)); }

bool SaveInto(const ToolTarget& target, PlanRun& run) {
    const Prepared prepared = Prepare(run.command(), std::nullopt, TargetOfTool(target));
    if (!MayGoOn(prepared, &run)) return false;
    if (!Commit(prepared).done) return false;
    // What the tool typed is stored.
    gTextModified = kFalse;
    return true;
}

void EmptyEditorForNextEntry() {
    if (gTextSignActive) {
        InitEditor();
    } else {
        RefreshEditor(0, 0);
        // The new entry starts on an empty sign, which holds no page.
        ForgetGraphicEditors(false);
        if (IsSignAddress(gCurrentSign)) SignPicturePort().SelectK4000Graphic(SignInfoOf(gCurrentSign).GraphicIndex);
    }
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
    PlanRun run(PlanCommand::Save);
    if (EntryPort().ChangingTextsShown() || !gInsertMode || CurrentPageContent().empty()) {
        // No at the replace question stores nothing.
        Save(kCommitNext, run);
        FocusAfterStore();
        gSaveCancelled = kFalse;
        return;
    }
    // In insert mode the store-or-insert choice asks; its Replace is the
    // answer to the replace question, which names what Replace changes.
    const Prepared replace = Prepare(PlanCommand::Save, std::nullopt, WindowTarget());
    if (replace.refused) return;
    gSaveChoice = 0;
    gSaveChoiceChanges = PlanChanges(replace.save->plan);
    EntryPort().ShowSaveChoice();
    gSaveChoiceChanges.clear();
    const int16_t choice = gSaveChoice;
    if (choice == 1) {
        SaveWith(kCommitNext, nullptr, replace);
    } else if (choice == 2 || choice == 3) {
        const bool after = choice == 3;
        const int16_t number = WhatCommandActsOn(after ? EntryCommand::InsertAfter : EntryCommand::InsertBefore).entry;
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
        // The new entry holds what the signs show and nothing of the entry
        // that moves on; the entries from its number up to the first free
        // one move up by one.
        std::optional<PlanShift> opens;
        const int16_t last = static_cast<int16_t>(FirstFreeFrom(number) - 1);
        if (last >= number) opens = PlanShift{gDestListActive != 0, number, last};
        PlanRun insert(after ? PlanCommand::InsertAfter : PlanCommand::InsertBefore);
        if (SaveWith(kCommitNext, &insert, Prepare(insert.command(), opens, WindowTarget()))) {
            ReloadCurrentEntry();
            // The list marks the line of the new entry, or none where it
            // holds nothing.
            const bool dest = gDestListActive != 0;
            const int line = dest ? SelectListItemForRecord(true, gCurrentDest) : FindListIndexByNumber(ExtraList, gCurrentExtra);
            if (line >= 0) ChooseListLine(dest, line);
            else EntryPort().RestoreListSelection(dest, ListSelection{EntryPort().ListSelectionOf(dest).current, {}});
        }
    }
    FocusAfterStore();
    gSaveCancelled = kFalse;
}

bool SaveAndNew(PlanRun* run) {
    if (gBlinkState != 0) {
        gBlinkState = 0;
        SignPicturePort().FocusSignPicture();
        return false;
    }
    const bool stored = SaveWith(kCommitNextFree, run, PlanCommand::SaveAndNew);
    // No at the button's question keeps everything as it was; a tool goes
    // on to its next entry on an empty sign.
    if (!stored && run && run->command() == PlanCommand::SaveAndNew) {
        FocusAfterStore();
        return false;
    }
    // The new entry starts with every box at its default: the default
    // change time, Blackout off, no route number.
    SetChangeTime(gDefaultChangeTime);
    if (gDestListActive) SetBlackout(false);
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
        EmptyEditorForNextEntry();
        // The other signs show the entry the number box names now, and the
        // page options its pages.
        LoadOtherSigns(NamedAtPageShown(), gCurrentSign);
        // The pictures show the entry the number box names now.
        NoteShownEntry();
        ShowPagesOfShownSigns();
        if (gTextSignActive) StripPort().FocusStrip();
        else FocusAfterStore();
    }
    gSaveCancelled = kFalse;
    SetAlignment(alignment, false, true, true);
    return stored;
}

int16_t FirstFreeFrom(int16_t n) {
    const int16_t top = gDestListActive ? kDestTop : kExtraTop;
    for (int k = std::max<int>(n, 0); k <= top; ++k)
        if (ActiveAt(static_cast<int16_t>(k)).Text.empty()) return static_cast<int16_t>(k);
    return -1;
}

bool RoomToInsertAt(int16_t n) { return n >= 1 && FirstFreeFrom(n) >= 0; }

bool InsertAfterOffered() { return gDestListActive ? gCurrentDest < kDestTop - 1 : gCurrentExtra < kExtraTop - 1; }

void ResetCommit() {
    gKeepEntryTimeAndFlag = 0;
    gNextNamedByTool = 0;
    gSaveChoice = 0;
    gSaveCancelled = kFalse;
    gSaveChoiceChanges.clear();
}

namespace {
const ResetRegistrar kReset("commit", StateLayer::App, ResetCommit);
}  // namespace

}  // namespace kv
