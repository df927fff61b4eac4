#include "app/remove.h"

#include <algorithm>
#include <string>

#include "app/entryload.h"
#include "app/entrywindow.h"
#include "app/pagetimes.h"
#include "app/plan.h"
#include "app/signcontrols.h"
#include "app/textrows.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/inverted.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "app/screenentry.h"
#include "engine/dotlayers.h"
#include "engine/editorview.h"
#include "engine/pageload.h"
#include "engine/signcommands.h"
#include "engine/signview.h"
#include "engine/textstrip.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/vb.h"

namespace kv {

namespace {

constexpr int16_t kDestTop = kDestCount - 1;
constexpr int16_t kExtraTop = kExtraCount - 1;

ListModel& ActiveList() { return gDestListActive ? DestList : ExtraList; }

int LineOf(int16_t number) {
    return gDestListActive ? SelectListItemForRecord(true, number) : FindListIndexByNumber(ExtraList, number);
}


// The record lost its last page: the editor starts empty. The entry shown
// has no line any more, so no line is chosen; the line that took the
// removed one's place becomes the list's current line, where the arrow keys
// go on from.
void ShowEmptiedRecord(int oldLine) {
    if (gTextSignActive) {
        InitEditor();
        StripPort().FocusStrip();
    } else {
        RefreshEditor(0, 0);
        ForgetGraphicEditors(false);
        if (gDestListActive) {
            PrepareTextLayer();
            ClearGraphicLayer();
        }
        SignPicturePort().FocusSignPicture();
    }
    const ListModel& list = ActiveList();
    const int next = list.ListCount() == 0 ? -1 : std::min(std::max(oldLine, 0), list.ListCount() - 1);
    EntryPort().RestoreListSelection(gDestListActive != 0, ListSelection{next, {}});
}

// The current page of the current sign goes into its editor again.
void ReloadCurrentPage() {
    // The page shown stays: a sign of a single page shows it on every page.
    int16_t page = gCurrentPage, multi = 0;
    std::string text = gDestListActive || gExtraPerSign
                           ? GetActiveRow(gDestListActive ? gCurrentDest : gCurrentExtra, gCurrentSign, page, multi)
                           : GetExtraRow(gCurrentExtra, page, multi);
    if (gTextSignActive) {
        FitRowText(text);
    } else if (IsSignAddress(gCurrentSign) && SignInfoOf(gCurrentSign).Model == "K4000") {
        ParseSignMarkup(text);
        LoadInvertedTextOfPage(text);
        ShowSign(false, false);
    }
}

// In insert mode, the end of the gap an emptied entry n leaves: the entries
// after it up to the first free one (or the one of the list's last line)
// move down by one.
int16_t GapEnd(int16_t n) {
    const int16_t top = gDestListActive ? kDestTop : kExtraTop;
    const int last = ActiveList().ListCount() - 1;
    FindListItemByRecordNo(-1, false);
    int16_t k = static_cast<int16_t>(n + 1);
    while (k < top && !ActiveAt(k).Text.empty() && FindListItemByRecordNo(k, true) < last) ++k;
    return k;
}

// Remove's plan: the page shown taken off every shown sign of the entry
// (its text, its bytes and its inverted text). The route number belongs to
// the destination, shown on every page: it goes only with the entry's last
// page. An entry left without pages is free again (in insert mode the
// entries after it close up).
Plan PlanRemove(const CommandTarget& target) {
    const bool dest = target.destination;
    const bool sections = dest || gExtraPerSign;
    Plan plan(PlanCommand::Remove);
    EntryPlan& e = plan.Entry(dest, target.entry);
    DestRecord& r = e.after;
    const auto takeOff = [&r, sections](int16_t address, int16_t page) {
        DeletePageIn(r, sections, address, page);
        InvertRemovePageIn(r, sections, address, page);
    };
    std::vector<int16_t> routeSigns;
    for (int16_t address = kFirstSignAddress; address <= kLastSignAddress; ++address) {
        if (!SignInfoOf(address).Shown) continue;
        if (dest && SignInfoOf(address).Model == "K1000") {
            routeSigns.push_back(address);
            continue;
        }
        takeOff(address, target.page);
        // An extra text kept without sections holds one page for every sign.
        if (!sections) break;
    }
    const bool pagesLeft = [&] {
        for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a)
            if (std::find(routeSigns.begin(), routeSigns.end(), a) == routeSigns.end() && !SignPages(r, dest, a).empty())
                return true;
        return false;
    }();
    if (!pagesLeft)
        for (int16_t a : routeSigns) takeOff(a, 1);
    // What is left of a record without text goes; a sign's empty page is a
    // page and stays while its text does.
    if (r.Text.empty() && r.SignData.size() < 3) {
        // Free again: nothing of it is left, its Blackout neither.
        r.SignData.clear();
        r.AltText.clear();
        r.Flag = kFalse;
    }
    if (dest && r.SignData.empty()) r.Code = "    ";
    if (gInsertMode && r.Text.empty() && !e.before.Text.empty() && target.entry > 0 &&
        target.entry < (dest ? kDestTop : kExtraTop))
        plan.closes = PlanShift{dest, target.entry, GapEnd(target.entry)};
    return plan;
}

}  // namespace

void RemoveEntry() {
    // The page shown of the entry the pictures show; where the number box
    // names another, after a question that names what goes.
    const CommandTarget target = WhatCommandActsOn(EntryCommand::Remove);
    if (ActiveAt(target.entry).Text.empty()) {
        MsgBox(gTextS99, vbExclamation);
        // The keys go on to the sign, not to the button.
        FocusEditedSign();
        return;
    }
    const Plan plan = PlanRemove(target);
    if (!AskPlan(plan)) {
        StatusNote("Nothing was removed.");
        FocusEditedSign();
        return;
    }
    // The number box names the entry the Remove acts on.
    if (target.entry != NamedEntry()) NameEntry(target.entry);
    const bool dest = gDestListActive != 0;
    const int16_t number = NamedEntry();
    const std::string code = dest ? NamedCode() : std::string();
    const int oldLine = LineOf(number);
    StopTextWave();
    // The page goes first; the gap an emptied entry leaves closes once the
    // window has shown what the Remove left.
    Plan pageOff = plan;
    pageOff.closes.reset();
    if (!ApplyPlan(pageOff)) return;
    const EntryPlan& e = plan.entries.front();
    if (e.after.Text.empty()) ShowEmptiedRecord(oldLine);
    else ChooseListLine(dest, LineOf(number));

    const int16_t pages = NumberOfChangingTexts(-1);
    if (EntryPort().ChangingTextsShown()) {
        if (pages > 0) UpdateNoOfTextsOption(pages, 1);
        else EntryPort().SetChangingTextsValue(false);
    } else {
        SetChangeTime(gDefaultChangeTime);
    }
    ReloadCurrentPage();
    if (plan.closes) {
        Plan gap(PlanCommand::Remove);
        gap.closes = plan.closes;
        ApplyPlan(gap);
    }
    // Every shown sign shows what the record holds now.
    ReloadCurrentEntry();
    // With codes, an emptied destination keeps the code the number box
    // named: the next Save stores under it again.
    if (dest && gDestCodesOn && Trim(DestAt(number).Code).empty()) NameNewCode(number, code);
}



}  // namespace kv
