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
#include "engine/routenumber.h"
#include "engine/marking.h"
#include "engine/pagecontent.h"
#include "engine/pageload.h"
#include "engine/routefield.h"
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

// The route-number box shows the last shown route-number sign's page of the
// entry.
void ShowRouteNumberOfPage(const EntryPage& at) {
    const int16_t k1000 = LastShownK1000();
    if (k1000 == 0) return;
    int16_t page = at.page, multi = 0;
    const std::string text = GetSignRow(at.destination, at.entry, k1000, page, multi);
    SetRouteText(text);
    NoteShownPage(kRouteBoxEditor, k1000, EntryPage{at.destination, at.entry, page}, RouteBoxContent());
}

// The page of the entry into the editor of graphic sign `address`, which
// the caller made the sign in hand; the editor then holds that page.
void LoadGraphicPage(const EntryPage& at, int16_t address) {
    const int16_t k = SignInfoOf(address).GraphicIndex;
    int16_t page = at.page, multi = 0;
    const std::string text = GetSignRow(at.destination, at.entry, address, page, multi);
    // Destinations place the cursor behind a route number; extra texts
    // align their rows by command. A sign of a single page shows it on
    // every page.
    const EntryPage shown{at.destination, at.entry, page};
    LoadPageIntoEditor(text, k, at.destination, !at.destination, shown, address);
    NoteShownPage(k, address, shown, GraphicEditorContent());
    const RouteNumberDrawnOf route(at.destination, at.entry);
    ShowSign(false, false);
}

// Graphic sign `address` becomes the sign in hand in its own picture.
void TakeSignInHand(int16_t address) {
    EntryPort().ChangeAddress(SignInfoOf(address).GraphicIndex, false, true);
    gCurrentSign = address;
}

// Every shown graphic sign but `skip` gets its page of the entry; the sign
// that was current is current again at the end. With selectEach each sign
// is selected in its picture as it takes its page; with routeBox the
// route-number box shows the entry's route number afterwards.
void LoadIntoGraphicSigns(const EntryPage& at, bool selectEach, bool routeBox, int16_t skip = 0) {
    const int16_t current = gCurrentSign;
    bool moved = false;
    for (int16_t address : ShownK4000Signs()) {
        if (address == skip || !OwnsPicture(address)) continue;
        TakeSignInHand(address);
        moved = moved || address != current;
        if (selectEach) SignWindowPort().SelectK4000Graphic(true);
        LoadGraphicPage(at, address);
    }
    gCurrentSign = current;
    if (moved && IsSignAddress(current) && SignInfoOf(current).Model == "K4000") TakeSignInHand(current);
    if (routeBox && gK1000Shown) ShowRouteNumberOfPage(at);
}

// The page of the entry for the current sign: a text sign's strip, or the
// current graphic sign when extra texts have no sections per sign. The
// strip brings the route-number box along with withRouteBox.
void LoadIntoCurrentSign(const EntryPage& at, bool withRouteBox) {
    const int16_t sign = gCurrentSign;
    int16_t page = at.page, multi = 0;
    std::string text = at.destination || gExtraPerSign ? GetSignRow(at.destination, at.entry, sign, page, multi)
                                                       : GetExtraRow(at.entry, page, multi);
    const EntryPage shown{at.destination, at.entry, page};
    if (gTextSignActive) {
        FitRowText(text);
        NoteShownPage(kStripEditor, sign, shown, StripEditorContent());
        if (gK1000Shown && withRouteBox) ShowRouteNumberOfPage(at);
    } else if (IsSignAddress(sign) && SignInfoOf(sign).Model == "K4000") {
        SignWindowPort().SelectK4000Graphic(true);
        const int16_t k = SignInfoOf(sign).GraphicIndex;
        LoadPageIntoEditor(text, k, false, true, shown, sign);
        NoteShownPage(k, sign, shown, GraphicEditorContent());
        const RouteNumberDrawnOf route(at.destination, at.entry);
        ShowSign(false, false);
    }
}

// The shown graphic signs show the entry in their pictures; else the
// current sign (the strip of a text sign, or the one picture of extra texts
// without sections per sign) alone shows it.
bool GraphicSignsTakeTheEntry(bool destination) { return !gTextSignActive && (destination || gExtraPerSign); }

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
void ShowPageOptions(int16_t n, int16_t page, bool otherEntry) {
    const bool shown = n > 1 || (EntryPort().ChangingTextsShown() && !otherEntry);
    UpdateNoOfTextsOption(std::max<int16_t>({n, page, 1}), page);
    SelectPageOption(page);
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
    LoadEntryAfresh(EntryPage{destinations, *entry, gCurrentPage});
}

void LoadEntryAfresh(const EntryPage& at) {
    gRealignPending = kFalse;
    EditorPicturePort().ClearEditorPicture();
    NameEntry(at.entry);
    LoadEntry(at);
}

void LoadEntry(const EntryPage& at) {
    // Nothing of the window is handled before every shown sign shows the
    // entry and the boxes around the pictures show its values.
    const EventsHeld held;
    const bool destination = at.destination;
    // Another entry than the one the pictures show (the one they were
    // loaded from or last stored into) starts afresh.
    const ShownEntry& shown = PicturesShow();
    const bool otherEntry = !(shown.valid && shown.destination == destination && shown.entry == at.entry);

    SetChangeTime(EntryChangeTime(destination, at.entry, gCurrentSign));
    // The page asked for stays, as far as a shown sign has it; another
    // destination starts on page 1.
    const int16_t n = PagesOfShownSigns(destination, at.entry);
    int16_t page = at.page;
    if (n == 0) page = 1;
    else if (n < page) page = n;
    if (destination && otherEntry) page = 1;
    SetPage(page);
    const EntryPage load{destination, at.entry, page};

    if (GraphicSignsTakeTheEntry(destination)) {
        SignWindowPort().SelectK4000Graphic(false);
        LoadIntoGraphicSigns(load, false, true);
    } else {
        if (!destination) InvertLoadBufferOf(false, at.entry, gCurrentSign, page);
        LoadIntoCurrentSign(load, true);
    }

    ShowPageOptions(n, page, otherEntry);
    if (destination) SetBlackout(DestAt(at.entry).Flag != 0);

    if (gFontListIndex >= 0 && gFontListIndex < static_cast<int>(gFontList.size()))
        WindowPort().ShowFontLabel(gFontList[static_cast<size_t>(gFontListIndex)]);
    FocusEditedSign();
    if (!gTextSignActive) {
        CancelMarking();
        if (!destination) ShowSign(false, false);
    }
    // The number box names the entry loaded (by its code as stored).
    NameEntry(at.entry);
    gTextModified = kFalse;
}

void LoadCurrentEntry(bool destinations) { LoadEntry(EntryPage{destinations, NamedEntry(), gCurrentPage}); }

void LoadOtherSigns(const EntryPage& at, int16_t current) {
    const EventsHeld held;
    // While the text sign is edited the graphic signs beside it are not.
    if (GraphicSignsTakeTheEntry(at.destination)) LoadIntoGraphicSigns(at, true, false, current);
    if (gK1000Shown) ShowRouteNumberOfPage(at);
}

void ShowStoredPages(const EntryPage& at) {
    // A new page: every sign keeps what it shows as the start of it.
    if (at.page > PagesOfEntry(at.destination, at.entry)) return;
    const EventsHeld held;
    // The pictures go on showing their entry, at the page asked for; the
    // current sign's picture takes the page too, also after another one was
    // loaded. The strip takes its sign's page, or is empty where its sign
    // has none. The route-number box shows the destination's route number
    // on every page: it stays as it is.
    if (GraphicSignsTakeTheEntry(at.destination)) LoadIntoGraphicSigns(at, true, false);
    else if (IsSignAddress(gCurrentSign)) LoadIntoCurrentSign(at, false);
}

void ShowStoredPageOn(const EntryPage& at, const std::vector<int16_t>& addresses) {
    const EventsHeld held;
    const int16_t current = gCurrentSign;
    bool moved = false;
    for (int16_t address : addresses) {
        if (!IsSignAddress(address) || !SignInfoOf(address).Shown) continue;
        const std::string& model = SignInfoOf(address).Model;
        if (model == "K4000" && GraphicSignsTakeTheEntry(at.destination)) {
            if (!OwnsPicture(address)) continue;
            TakeSignInHand(address);
            moved = moved || address != current;
            SignWindowPort().SelectK4000Graphic(true);
            LoadGraphicPage(at, address);
        } else if (address == current && model != "K1000") {
            LoadIntoCurrentSign(at, false);
        }
    }
    gCurrentSign = current;
    if (moved && IsSignAddress(current) && SignInfoOf(current).Model == "K4000") TakeSignInHand(current);
}

void ShowEntryOnShownSigns(const EntryPage& at) {
    const EventsHeld held;
    if (GraphicSignsTakeTheEntry(at.destination)) {
        SignWindowPort().SelectK4000Graphic(false);
        LoadIntoGraphicSigns(at, false, false);
    } else if (IsSignAddress(gCurrentSign)) {
        LoadIntoCurrentSign(at, true);
    }
    if (gK1000Shown) ShowRouteNumberOfPage(at);
    // The page options offer the pages the signs shown now have.
    ShowPagesOfShownSigns();
}

void LoadSignPage(const EntryPage& at, int16_t sign) {
    const EventsHeld held;
    if (GraphicSignsTakeTheEntry(at.destination)) {
        if (!IsSignAddress(sign) || SignInfoOf(sign).Model != "K4000") return;
        SignWindowPort().SelectK4000Graphic(true);
        LoadGraphicPage(at, sign);
        if (gK1000Shown) ShowRouteNumberOfPage(at);
    } else {
        LoadIntoCurrentSign(at, true);
    }
}

void ReloadCurrentEntry() {
    gGraphicModified = kFalse;
    LoadCurrentEntry(DestinationsActive());
}

void ShowEntryAfterCommand() {
    ShowNamedLine();
    ReloadCurrentEntry();
}

void ShowCurrentNumber() { EntryPort().SetCurrentNumberText(NumberBoxText()); }

void LoadInvertedTextOfPage(const std::string& page) { LoadInvertedTextOfPage(page, NamedAtPageShown(), gCurrentSign); }

void LoadInvertedTextOfPage(const std::string& page, const EntryPage& at, int16_t sign) {
    // The store is read whether or not the page shows a graphic.
    const int16_t graphic = gHasGraphic;
    gHasGraphic = kFalse;
    InvertLoadBufferOf(at.destination, at.entry, sign, at.page);
    gHasGraphic = graphic;
    // Only a graphic shows an inverted text, and not one whose store holds
    // its own bytes (a picture).
    if (!gHasGraphic || gAltBuffer == page) gAltBuffer.clear();
    // What the invert command made belongs to the page that goes.
    gAltBufferChanged = kFalse;
    gInvertedText.clear();
}

void LoadPageIntoEditor(const std::string& page, int16_t pictureIndex, bool placeCursor, bool alignByCommand) {
    LoadPageIntoEditor(page, pictureIndex, placeCursor, alignByCommand, NamedAtPageShown(), gCurrentSign);
}

void LoadPageIntoEditor(const std::string& page, int16_t pictureIndex, bool placeCursor, bool alignByCommand,
                        const EntryPage& at, int16_t sign) {
    ParseSignMarkupFrom(page, SignMarkupOf(at.destination, at.entry, sign), at.page);
    LoadInvertedTextOfPage(page, at, sign);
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
