#include "app/pagetimes.h"

#include <algorithm>
#include <set>

#include "app/entryload.h"
#include "app/entrywindow.h"
#include "app/headstate.h"
#include "app/commandtarget.h"
#include "app/screenentry.h"
#include "app/signcontrols.h"
#include "data/language.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/signtable.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

namespace {

// More pages than offered make the options up to them visible.
void OfferPages(int16_t count) {
    if (count <= gNumberOfChangingTexts) return;
    const int16_t offered = std::min(count, kPageOptions);
    for (int16_t n = std::max<int16_t>(gNumberOfChangingTexts, 1); n <= offered; ++n) EntryPort().ShowPageOption(n, true);
    gNumberOfChangingTexts = std::max(gNumberOfChangingTexts, offered);
}

}  // namespace

int16_t NumberOfChangingTexts(int16_t sign) {
    const int16_t count = CountSignPages(sign);
    OfferPages(count);
    return count;
}

int16_t PagesOfShownSigns() {
    const bool destination = gDestListActive != 0;
    return PagesOfShownSigns(destination, destination ? gCurrentDest : gCurrentExtra);
}

int16_t PagesOfShownSigns(bool destination, int16_t entry) {
    int16_t count = 0;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a)
        if (SignInfoOf(a).Shown) count = std::max(count, CountSignPagesOf(destination, entry, a));
    OfferPages(count);
    return count;
}

void ShowPagesOfShownSigns() {
    const int16_t n = std::max<int16_t>({PagesOfShownSigns(), 1, gCurrentPage});
    UpdateNoOfTextsOption(n, gCurrentPage);
}

void SelectPageOption(int16_t n) {
    if (n < 1 || n > kPageOptions) return;
    SetPage(n);
}

std::string PagesNotOfferedNote(int16_t pages) {
    if (pages <= kPageOptions) return {};
    return "Pages " + std::to_string(kPageOptions + 1) + " to " + std::to_string(pages) + " are kept but not shown";
}

std::string LastPageMessage(int16_t offered) {
    const std::string n = std::to_string(offered);
    std::string text = "Page " + n + " is the last page: no further page can be added. The settings allow " + n + " pages";
    if (offered < kPageOptions)
        text += "; MaxNoOfChangingTexts in [Generell] of kivar.lib raises that to " + std::to_string(kPageOptions) +
                " at most";
    return text + ".";
}

void UpdateNoOfTextsOption(int16_t count, int16_t selected) {
    EntryWindow& w = EntryPort();
    const int16_t offered = std::min(gNumberOfChangingTexts, kPageOptions);
    // The pages above the last option stay in the record unseen: the user
    // is told they are there.
    if (count >= 1) w.ShowPagesNote(PagesNotOfferedNote(count));
    count = std::min(count, kPageOptions);
    if (count == 0 || count > offered) return;
    if (count >= 1) {
        for (int16_t n = 1; n <= offered; ++n) w.EnablePageOption(n, n <= count);
        SelectPageOption(selected);
        return;
    }
    if (count != -1) return;
    int16_t n = 1;
    while (n < offered && !w.PageOptionSelected(n)) ++n;
    if (n >= offered) {
        // The page just stored stays shown: the user is told that the next
        // Save there replaces it.
        MsgBox(LastPageMessage(offered), vbExclamation);
        return;
    }
    w.EnablePageOption(static_cast<int16_t>(n + 1), true);
    SelectPageOption(static_cast<int16_t>(n + 1));
}

void PageOptionClicked(int16_t n) {
    if (n != gCurrentPage) {
        // Every shown sign shows its page n; an edit one of them holds goes
        // only when the user agrees. A new page starts from what they show.
        if (!CommandMayGoOn(WhatCommandActsOn(EntryCommand::PageOption, n))) {
            EntryPort().SelectPageOption(gCurrentPage);
            FocusEditedSign();
            return;
        }
        SetPage(n);
        ShowStoredPages(ShownAtPageShown());
    }
    FocusEditedSign();
}

void ChangingTextsOpened(int16_t editorPage) {
    SelectPageOption(editorPage < 1 ? 1 : editorPage);
    EntryPort().ShowChangeTime(gChangeTime);
    // The page shown stays: the options offer it and the shown signs' pages
    // (a sign without pages is offered one).
    ShowPagesOfShownSigns();
}

std::string ChangeTimeDigits(const std::string& text, int& beeps) {
    std::string digits;
    std::set<char> others;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
        else others.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    beeps = static_cast<int>(others.size());
    return digits;
}

std::optional<std::string> ChangeTimeLeft(const std::string& text) {
    const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const double v = digitsOnly ? Val(text) : -1;
    if (v < 0 || v > kMaxChangeTime) {
        MsgBox(gTextS108, vbExclamation);
        return std::to_string(gChangeTime);
    }
    SetChangeTime(static_cast<int16_t>(v));
    return std::nullopt;
}

}  // namespace kv
