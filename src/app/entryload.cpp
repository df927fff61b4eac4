#include "app/entryload.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/entrywindow.h"
#include "app/listentries.h"
#include "app/pagetimes.h"
#include "app/screenentry.h"
#include "app/shownsigns.h"
#include "app/signcontrols.h"
#include "data/charmap.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/fontlist.h"
#include "data/inverted.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/alignment.h"
#include "engine/dotlayers.h"
#include "engine/editorslots.h"
#include "engine/editorview.h"
#include "engine/editstate.h"
#include "engine/markup.h"
#include "engine/marking.h"
#include "engine/pageload.h"
#include "engine/routefield.h"
#include "engine/routenumber.h"
#include "app/screenentry.h"
#include "engine/signcommands.h"
#include "engine/signpictures.h"
#include "engine/signview.h"
#include "engine/textedit.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

bool bKeepCurrentNumber = false;
ListChoice gListChoiceAtPress;

namespace {

// The line the list's selection stands on; "" without one.
std::string SelectedLine(bool destinations) {
    const int row = ListPort().SelectedListRow(destinations);
    return row >= 0 ? (destinations ? DestList : ExtraList).List(row) : std::string();
}

// The highest address of a shown route-number sign; 0 without one.
int16_t LastShownK1000() {
    for (int16_t a = kLastSignAddress; a >= kFirstSignAddress; --a)
        if (SignInfoOf(a).Model == "K1000" && SignInfoOf(a).Shown) return a;
    return 0;
}

// The route-number box shows the current page of the last shown
// route-number sign in the entry.
void ShowRouteNumberOfPage(int16_t entry) {
    const int16_t k1000 = LastShownK1000();
    if (k1000 == 0) return;
    int16_t page = gCurrentPage, multi = 0;
    const std::string text = GetActiveRow(entry, k1000, page, multi);
    SetRouteText(text);
    NoteShownPage(kRouteBoxEditor, k1000, page, RouteBoxContent(), entry);
}

// The current page of the entry into the editor of the graphic sign in
// hand (made active by the caller), which then holds that page.
void LoadGraphicPage(int16_t entry, int16_t address, bool destination) {
    const int16_t k = SignInfoOf(address).GraphicIndex;
    int16_t page = gCurrentPage, multi = 0;
    const std::string text = GetActiveRow(entry, address, page, multi);
    // Destinations place the cursor behind a route number; extra texts
    // align their rows by command.
    LoadPageIntoEditor(text, k, destination, !destination);
    // A sign of a single page shows it on every page.
    NoteShownPage(k, address, page, GraphicEditorContent(), entry);
    ShowSign(false, false);
}

void LoadGraphicSign(int16_t entry, int16_t address, bool destination) {
    LoadGraphicPage(entry, address, destination);
    if (gK1000Shown) ShowRouteNumberOfPage(entry);
}

// Every shown graphic sign (with currentOnly only the current one) gets the
// entry's current page. The sign that was current stays current; unless
// currentOnly, each sign is made active in turn and the current one again at
// the end.
void LoadIntoGraphicSigns(int16_t entry, bool destination) {
    SignWindowPort().SelectK4000Graphic(false);
    const int16_t remembered = gCurrentSign;
    for (int16_t address : ShownK4000Signs()) {
        const int16_t k = SignInfoOf(address).GraphicIndex;
        if (!OwnsPicture(address)) continue;
        EntryPort().ChangeAddress(k, false, true);
        gCurrentSign = address;
        LoadGraphicSign(entry, address, destination);
    }
    gCurrentSign = remembered;
    if (IsSignAddress(remembered)) EntryPort().ChangeAddress(SignInfoOf(remembered).GraphicIndex, false, true);
}

// One text for the current sign: a text sign's strip, or the current graphic
// sign when extra texts have no sections per sign. The strip brings the
// route-number box along unless the caller shows it (withRouteBox false).
void LoadIntoCurrentSign(int16_t entry, bool destination, int16_t pages, bool withRouteBox = true) {
    int16_t page = gCurrentPage, multi = 0;
    std::string text = destination || gExtraPerSign ? GetActiveRow(entry, gCurrentSign, page, multi)
                                                    : GetExtraRow(entry, page, multi);
    if (gTextSignActive) {
        FitRowText(text);
        NoteShownPage(kStripEditor, gCurrentSign, page, StripEditorContent(), entry);
        if (gK1000Shown && withRouteBox) ShowRouteNumberOfPage(entry);
    } else if (IsSignAddress(gCurrentSign) && SignInfoOf(gCurrentSign).Model == "K4000") {
        SignWindowPort().SelectK4000Graphic(true);
        const int16_t k = SignInfoOf(gCurrentSign).GraphicIndex;
        LoadPageIntoEditor(text, k, false, true);
        NoteShownPage(k, gCurrentSign, page, GraphicEditorContent(), entry);
    }
}

// The entry the list's chosen line names; nothing (after the message, with
// the list's last line chosen) when a destination line names none.
std::optional<int16_t> EntryOfChosenLine(bool destinations) {
    const std::string line = SelectedLine(destinations);
    if (!destinations) {
        if (line.empty()) return NamedEntry();
        return std::clamp<int16_t>(ExtraNumberOfLine(line), 0, kExtraCount - 1);
    }
    const std::string head = PadCode(Left(line, 4));
    int16_t n = 0;
    if (CodeModeOn()) {
        if (!FindDestByCode(head, n)) n = 0;
    } else {
        n = LeadingNumber(head);
    }
    if (n > 0 && n < kDestCount) return n;
    MsgBox(gTextS98, vbExclamation);
    if (DestList.ListCount() > 0) ListPort().SelectListRow(true, DestList.ListCount() - 1);
    RedrawEditor();
    return std::nullopt;
}

// The page options after a load: every page a shown sign has and the page
// shown are offered. The changing texts show (box ticked, frame shown)
// when a shown sign has more than one page, and stay as they were for the
// entry already open.
void ShowPageOptions(int16_t n, bool otherEntry) {
    const bool shown = n > 1 || (EntryPort().ChangingTextsShown() && !otherEntry);
    UpdateNoOfTextsOption(std::max<int16_t>({n, gCurrentPage, 1}), gCurrentPage);
    SelectPageOption(gCurrentPage);
    WindowPort().SetChangingTextsChecked(shown);
}

}  // namespace

void ListClick(bool destinations) {
    // Only the list shown names entries.
    if (destinations != (gDestListActive != 0)) return;
    const std::string line = SelectedLine(destinations);
    if (line.empty()) return;
    if (!destinations) {
        NameEntry(std::clamp<int16_t>(ExtraNumberOfLine(line), 0, kExtraCount - 1));
        return;
    }
    // With codes a line's head is a code, which may look like another
    // record's number.
    const std::string head = PadCode(Left(line, 4));
    int16_t n = 0;
    if (CodeModeOn()) {
        if (!FindDestByCode(head, n)) return;
    } else {
        n = std::clamp<int16_t>(LeadingNumber(head), 0, kDestCount - 1);
    }
    NameEntry(n);
}

ListChoice CurrentListChoice(bool destinations) {
    ListChoice c;
    c.taken = true;
    c.named = CurrentNamedEntry();
    c.lines = EntryPort().ListSelectionOf(destinations);
    return c;
}

void LoadListEntry(bool destinations) {
    EntryWindow& entries = EntryPort();
    const std::string focused = ListPort().FocusedControl();
    if (focused != "K4000_pct" && focused != "picSign" && focused != (destinations ? "DestList" : "ExtraList") &&
        focused != "TNo_op") {
        if (gInsertMode) entries.SetCurrentNumberText(NumberBoxText());
        return;
    }
    // What the list named before this load's own click, or before the
    // double click's first one.
    const ListChoice before = gListChoiceAtPress.taken ? gListChoiceAtPress : CurrentListChoice(destinations);
    gListChoiceAtPress = ListChoice{};
    // A reload of the entry in hand (a page option's double click) takes no
    // number from the list.
    const bool keep = std::exchange(bKeepCurrentNumber, false);
    const std::optional<int16_t> entry = keep ? std::optional<int16_t>(NamedEntry()) : EntryOfChosenLine(destinations);
    if (!entry) return;
    if (!AskSaveChanges()) {
        // The edits stay, and so does the entry they belong to.
        RestoreNamedEntry(before.named);
        entries.RestoreListSelection(destinations, before.lines);
        FocusEditedSign();
        return;
    }
    // From here on the edits the user agreed to drop go: the entry is loaded.
    gRealignPending = kFalse;
    EditorPicturePort().ClearEditorPicture();
    NameEntry(*entry);
    LoadCurrentEntry(destinations);
}

void LoadCurrentEntry(bool destinations) {
    const int16_t entry = NamedEntry();
    // Another entry than the one the pictures show (the one they were
    // loaded from or last stored into) starts afresh.
    const ShownEntry& shown = PicturesShow();
    const bool otherEntry = !(shown.valid && shown.destination == destinations && shown.entry == entry);

    SetChangeTime(EntryChangeTime(entry));
    // The page shown stays, as far as a shown sign has it; another entry
    // starts on page 1.
    const int16_t n = PagesOfShownSigns();
    int16_t page = gCurrentPage;
    if (n == 0) page = 1;
    else if (n < page) page = n;
    if (destinations && otherEntry) page = 1;
    SetPage(page);
    if (!destinations) InvertLoadBuffer();

    const bool perSign = destinations || gExtraPerSign;
    if (perSign && !gTextSignActive) LoadIntoGraphicSigns(entry, destinations);
    else LoadIntoCurrentSign(entry, destinations, n);

    ShowPageOptions(n, otherEntry);
    if (destinations) SetBlackout(DestAt(entry).Flag != 0);

    if (gFontListIndex >= 0 && gFontListIndex < static_cast<int>(gFontList.size()))
        WindowPort().ShowFontLabel(gFontList[static_cast<size_t>(gFontListIndex)]);
    FocusEditedSign();
    if (!gTextSignActive) {
        CancelMarking();
        if (!destinations) ShowSign(false, false);
    }
    // The number box names the entry loaded (by its code as stored).
    NameEntry(entry);
    gTextModified = kFalse;
}

void LoadOtherSigns() {
    const bool destination = gDestListActive != 0;
    const int16_t entry = NamedEntry();
    // While the text sign is edited the graphic signs beside it are not.
    if (!gTextSignActive && (destination || gExtraPerSign)) {
        const int16_t current = gCurrentSign;
        bool moved = false;
        for (int16_t address : ShownK4000Signs()) {
            const int16_t k = SignInfoOf(address).GraphicIndex;
            if (address == current || !OwnsPicture(address)) continue;
            EntryPort().ChangeAddress(k, false, true);
            moved = true;
            gCurrentSign = address;
            SignWindowPort().SelectK4000Graphic(true);
            LoadGraphicSign(entry, address, destination);
        }
        gCurrentSign = current;
        if (moved && IsSignAddress(current)) EntryPort().ChangeAddress(SignInfoOf(current).GraphicIndex, false, true);
    }
    if (gK1000Shown) ShowRouteNumberOfPage(entry);
}

int16_t PagesOfShownEntry() {
    const bool destination = gDestListActive != 0;
    const int16_t entry = EntryForPageChange();
    int16_t most = 0;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a)
        if (SignInfoOf(a).Shown && SignInfoOf(a).Model != "K1000")
            most = std::max(most, RecordPagesOf(destination, entry, a));
    return most;
}

void ShowStoredPages() {
    // A new page: every sign keeps what it shows as the start of it.
    if (gCurrentPage > PagesOfShownEntry()) return;
    const bool destination = gDestListActive != 0;
    // The pictures go on showing their entry, at the page shown now; its
    // pages are read as that entry's (their markup, their inverted text).
    const int16_t entry = EntryForPageChange();
    std::optional<EntryInHand> shownEntry;
    if (entry != NamedEntry()) shownEntry.emplace(destination, entry);
    if (!gTextSignActive && (destination || gExtraPerSign)) {
        const int16_t current = gCurrentSign;
        bool moved = false;
        for (int16_t address : ShownK4000Signs()) {
            const int16_t k = SignInfoOf(address).GraphicIndex;
            if (!OwnsPicture(address)) continue;
            // The sign's own picture takes the page, also the current sign's
            // after another one was loaded.
            EntryPort().ChangeAddress(k, false, true);
            moved = moved || address != current;
            gCurrentSign = address;
            SignWindowPort().SelectK4000Graphic(true);
            LoadGraphicPage(entry, address, destination);
        }
        gCurrentSign = current;
        if (moved && IsSignAddress(current)) EntryPort().ChangeAddress(SignInfoOf(current).GraphicIndex, false, true);
    } else if (IsSignAddress(gCurrentSign)) {
        // The strip takes the page, or an empty strip where its sign has none.
        LoadIntoCurrentSign(entry, destination, NumberOfChangingTexts(-1), false);
    }
    // The route-number box shows the destination's route number on every
    // page: it stays as it is.
}

void ShowStoredPageOn(const std::vector<int16_t>& addresses) {
    const bool destination = gDestListActive != 0;
    const int16_t entry = NamedEntry();
    const int16_t current = gCurrentSign;
    bool moved = false;
    for (int16_t address : addresses) {
        if (!IsSignAddress(address) || !SignInfoOf(address).Shown) continue;
        const std::string& model = SignInfoOf(address).Model;
        if (model == "K4000" && !gTextSignActive && (destination || gExtraPerSign)) {
            if (!OwnsPicture(address)) continue;
            EntryPort().ChangeAddress(SignInfoOf(address).GraphicIndex, false, true);
            moved = moved || address != current;
            gCurrentSign = address;
            SignWindowPort().SelectK4000Graphic(true);
            LoadGraphicPage(entry, address, destination);
        } else if (address == current && model != "K1000") {
            LoadIntoCurrentSign(entry, destination, NumberOfChangingTexts(-1), false);
        }
    }
    gCurrentSign = current;
    if (moved && IsSignAddress(current) && SignInfoOf(current).Model == "K4000")
        EntryPort().ChangeAddress(SignInfoOf(current).GraphicIndex, false, true);
}

void ShowEntryOnShownSigns() {
    const bool destination = gDestListActive != 0;
    const int16_t entry = NamedEntry();
    if (!gTextSignActive && (destination || gExtraPerSign)) LoadIntoGraphicSigns(entry, destination);
    else LoadIntoCurrentSign(entry, destination, NumberOfChangingTexts(-1));
    if (gK1000Shown) ShowRouteNumberOfPage(entry);
    // The page options offer the pages the signs shown now have.
    ShowPagesOfShownSigns();
}

void LoadCurrentSign() {
    const bool destination = gDestListActive != 0;
    const int16_t entry = NamedEntry();
    if (!gTextSignActive && (destination || gExtraPerSign)) {
        if (!IsSignAddress(gCurrentSign) || SignInfoOf(gCurrentSign).Model != "K4000") return;
        SignWindowPort().SelectK4000Graphic(true);
        LoadGraphicSign(entry, gCurrentSign, destination);
    } else {
        LoadIntoCurrentSign(entry, destination, NumberOfChangingTexts(-1));
    }
}

void ReloadCurrentEntry() {
    gGraphicModified = kFalse;
    LoadCurrentEntry(gDestListActive != 0);
}

void ShowEntryAfterCommand() {
    ShowNamedLine();
    ReloadCurrentEntry();
}

void ShowCurrentNumber() { EntryPort().SetCurrentNumberText(NumberBoxText()); }

void LoadInvertedTextOfPage(const std::string& page) {
    // The store is read whether or not the page shows a graphic.
    const int16_t graphic = gHasGraphic;
    gHasGraphic = kFalse;
    InvertLoadBuffer();
    gHasGraphic = graphic;
    // Only a graphic shows an inverted text, and not one whose store holds
    // its own bytes (a picture).
    if (!gHasGraphic || gAltBuffer == page) gAltBuffer.clear();
    // What the invert command made belongs to the page that goes.
    gAltBufferChanged = kFalse;
    gInvertedText.clear();
}

void LoadPageIntoEditor(const std::string& page, int16_t pictureIndex, bool placeCursor, bool alignByCommand) {
    ParseSignMarkup(page);
    LoadInvertedTextOfPage(page);
    if (placeCursor && gCurrentRow == 1 && !gRouteNoLeft) {
        // A route number at the row's right end: the cursor goes in front of
        // it (a row of nothing but the field: before the row's first cell).
        int16_t width = 0, boundary = 0, flag = 0;
        std::string text;
        if (GetSelectionInfo(width, boundary, text, flag)) {
            if (flag) {
                const int16_t first = Row(1).FirstCell;
                if (IsUsedCell(first)) {
                    gCursorCell = first;
                    gCursorX = static_cast<int16_t>(Cell(first).X - 5);
                    gCursorBeforeCell = kTrue;
                    if (Row(1).Alignment == 0) Row(1).Alignment = 2;
                }
            } else if (boundary > 0) {
                gCursorX = static_cast<int16_t>(Cell(boundary).X + Cell(boundary).Width);
                const std::string font(1, Cell(boundary).FontCode);
                if (font != gCurrentFontCode) ReadCharMap(font);
            }
        }
    }
    const int16_t alignment = IsRowIndex(gCurrentRow) ? Row(gCurrentRow).Alignment : 0;
    if (alignment != gTextAlignment) {
        if (alignByCommand) {
            SetAlignment(alignment, false, true, false);
        } else {
            // The row's alignment alone shows pressed.
            gTextAlignment = alignment;
            ShowAlignmentKeys(alignment);
        }
    }
    // The picture's editor slot keeps the page with its font; the stored
    // changing-texts flag says whether the sign has two pages or more.
    StoreEditorPage(pictureIndex, true);
}

void ResetEntryLoad() {
    bKeepCurrentNumber = false;
    gListChoiceAtPress = ListChoice{};
}

namespace {
const ResetRegistrar kReset("entry load", StateLayer::App, ResetEntryLoad);
}  // namespace

}  // namespace kv
