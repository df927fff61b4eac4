/*
 * Handles the route-number box and the line-number area of the graphic editor. Typed text is
 * filtered to the route-number characters and set as the route text, with a status note on where
 * the digits stand. Enter stores the route number for the named destination through a plan. When
 * codes are on, leaving or entering the box checks and trims the code instead. The line-number
 * area can be toggled, and every shown graphic sign can be laid out again. A pending flag, cleared
 * on reset, tells whether a line-number field insert dialog should lead to a redraw.
 */
#include "app/routenobox.h"

#include "app/screenentry.h"

#include <cctype>
#include <set>

#include "app/headstate.h"
#include "app/plan.h"
#include "app/signcontrols.h"
#include "app/entrywindow.h"
#include "data/destcodes.h"
#include "data/headmode.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/editorview.h"
#include "engine/editstate.h"
#include "engine/markup.h"
#include "engine/pageload.h"
#include "engine/routenolayout.h"
#include "engine/routenumber.h"
#include "app/screenentry.h"
#include "engine/signcommands.h"
#include "engine/signpictures.h"
#include "engine/alignment.h"
#include "engine/signview.h"
#include "engine/signpagedots.h"
#include "files/outrecords.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

// Typed characters match this set without regard to case and take the form written here: "a"
// becomes "A", and "B" becomes "b".
const char* const kRouteNoCharacters = "0123456789AbCdEFHL";
// Raised while the insert dialog runs and cleared again afterwards.
int16_t gLineNoInsertPending = kFalse;

namespace {

bool GraphicSignCurrent() { return IsSignAddress(gCurrentSign) && SignInfoOf(gCurrentSign).Model == "K4000"; }

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

namespace {

// Yields nothing when no filtering applies (the box is hidden or codes are on) or when the text
// passes unchanged. For "12xX!" it yields "12" and beeps twice, because refused characters are
// counted once each after upper-casing.
std::optional<std::string> FilteredRouteText(const std::string& text) {
    if (!gK1000Shown || gDestCodesOn) return std::nullopt;
    const std::string set = kRouteNoCharacters;
    std::string out;
    std::set<char> refused;
    for (char c : text) {
        size_t j = 0;
        while (j < set.size() && Upper(set[j]) != Upper(c)) ++j;
        if (j < set.size()) out += set[j];
        else refused.insert(Upper(c));
    }
    for (size_t i = 0; i < refused.size(); ++i) Beep();
    if (out == text) return std::nullopt;
    return out;
}

}  // namespace

std::string RouteDigitsNote(const std::string& text) {
    int16_t sign = 0;
    // Counts down from the last address, so the highest-addressed shown K1000 is the one
    // described.
    for (int16_t a = kLastSignAddress; a >= kFirstSignAddress && sign == 0; --a)
        if (SignInfoOf(a).Model == "K1000" && SignInfoOf(a).Shown) sign = a;
    // There is no note when no K1000 is shown or the text is empty or all blanks.
    if (sign == 0 || text.find_first_not_of(' ') == std::string::npos) return {};
    const auto places = static_cast<size_t>(RouteSignDigits(SignInfoOf(sign)));
    // The last `places` characters, blanks in front where the text is shorter.
    std::string shown = text.size() >= places ? text.substr(text.size() - places) : std::string(places - text.size(), ' ') + text;
    std::string lit;
    // A character without a seven-segment code is shown as an empty place, e.g. "[ ]".
    for (char c : shown) lit += std::string("[") + (SevenSegmentCode(c) != 0 ? c : ' ') + "]";
    std::string note = Trim(SignInfoOf(sign).Name) + " lights " + lit;
    if (text.size() > places)
        note += " (" + std::to_string(places) + " places: the first " + std::to_string(text.size() - places) +
                " of \"" + text + "\" not shown)";
    return note + ": the last character of the route number stands in the rightmost place.";
}

std::optional<std::string> RouteNoBoxChanged(const std::string& text) {
    const std::optional<std::string> filtered = FilteredRouteText(text);
    // What the box shows once filtered is what a Save stores.
    SetRouteText(filtered.value_or(text), true);
    // The box shows no blank: the status bar says where the digits stand.
    if (gK1000Shown) {
        const std::string note = RouteDigitsNote(filtered.value_or(text));
        if (!note.empty()) StatusNote(note);
    }
    return filtered;
}

void BlackoutBoxClicked(bool checked) {
    SetBlackout(checked);
    FocusEditedSign();
}

namespace {

// The route number the box shows becomes the one kept for the destination
// the number box names: planned first, asked where the window does not show
// that destination whole and it held another one, then written (the
// project counts as modified). The window stays as it is.
void StoreRouteNumberOfNamedDestination(const std::string& text) {
    Plan plan(PlanCommand::RouteBox);
    EntryPlan& e = plan.Entry(true, gCurrentDest);
    e.routeAfter = text;
    if (!plan.Changes()) return;
    if (!AskPlan(plan)) {
        StatusNote("Nothing was stored: " + EntryName(true, gCurrentDest) + " is as it was.");
        return;
    }
    ApplyPlan(plan);
}

}  // namespace

void RouteNoBoxEnter(const std::string& text) {
    // Outside the destination list or the table's range it only beeps, but the line-number redraw
    // and the focus below still happen.
    if (!gDestListActive || gCurrentDest < 0 || gCurrentDest >= kLineNoTableSize) Beep();
    else if (gLineNoTableOn) StoreRouteNumberOfNamedDestination(text);
    if (GraphicSignCurrent() && gShowLineNo) {
        DisplayLineNumber();
        RedrawEditor();
        ShowSign(false, false);
    }
    FocusEditedSign();
}

RouteNoCodeCheck RouteNoBoxLeft(const std::string& text, int16_t length) {
    RouteNoCodeCheck r;
    // Returns an empty result, not refused, when the box is hidden or codes are off.
    if (!gK1000Shown || !gDestCodesOn) return r;
    std::string code = text;
    if (CheckCodeChars(code, length)) {
        r.boxText = code;
    } else {
        // Falls back to a fixed English text when the language text is shorter than two
        // characters.
        MsgBox(gTextS133.size() < 2 ? "Bad destinationnumber!" : gTextS133, vbOKOnly);
        r.refused = true;
    }
    return r;
}

std::optional<std::string> RouteNoBoxEntered(const std::string& text) {
    // Only a text ending in a blank counts as entered. "12  " gives "12", and "12" gives nothing.
    if (!gK1000Shown || !gDestCodesOn || text.empty() || text.back() != ' ') return std::nullopt;
    return RTrim(text);
}

bool ShowLineNumbers() {
    // It refuses when there is no current row with cells or editor 1 is not active. Turning the
    // area off always succeeds. Turning it on needs the area width plus 5 within the row's free
    // width: with 20 and 24, 25 exceeds 24, so it refuses.
    if (!IsRowIndex(gCurrentRow) || Row(gCurrentRow).CellCount == 0 || gEditorActive != 1) return false;
    if (gShowLineNo) {
        CommandPort().CheckMenuItem("ShowLineNo_e", false);
        gShowLineNo = kFalse;
        return true;
    }
    RecalcRowWidths();
    if (gRouteNoAreaWidth + 5 > Row(gCurrentRow).FreeWidth) return false;
    DisplayLineNumber();
    CommandPort().CheckMenuItem("ShowLineNo_e", true);
    gShowLineNo = kTrue;
    return true;
}

void ToggleLineNumbers() {
    if (ShowLineNumbers()) {
        RedrawEditor();
        SetAlignment(gTextAlignment, false, true, true);
        gTextModified = kTrue;
    } else if (AskSaveChanges()) {
        const bool on = !gShowLineNo;
        CommandPort().CheckMenuItem("ShowLineNo_e", on);
        gShowLineNo = VbBool(on);
        if (!on) gRouteNoAreaDots = 0;
        RefreshEditor(0, 0);
        ForgetGraphicEditors(false);
        SetAlignment(gTextAlignment, false, true, true);
    }
    SetEditMenuState(gShowLineNo ? 1 : 0);
}

namespace {

// The editor in hand laid out again from its own bytes, which carry the
// area at its new place; the page's names stay.
void PlaceAreaAnew() {
    // The page's names, row, cell and cursor are kept across the parse and put back. Row and cell
    // are restored only where they are still valid afterwards.
    const std::string data = BuildSignData(PageFirstCell());
    const std::string markup = " " + PageStructureMarkup();
    const std::string picture = gPictureTagName, symbols = gSymbolTagName;
    const int16_t row = gCurrentRow, cursorX = gCursorX, cursorY = gCursorY, cell = gCursorCell;
    ParseSignPage(data, markup);
    gPictureTagName = picture;
    gSymbolTagName = symbols;
    if (IsRowIndex(row)) gCurrentRow = row;
    if (IsUsedCell(cell)) gCursorCell = cell;
    gCursorX = cursorX;
    gCursorY = cursorY;
}

}  // namespace

void ShowSignsWithNewRouteNoLayout() {
    if (gTextSignActive) return;
    // The current sign and both modified flags are put back after the loop, so the window ends on
    // the sign it started from and this relayout does not change the modified state.
    const int16_t current = gCurrentSign;
    const int16_t textModified = gTextModified, graphicModified = gGraphicModified;
    for (int16_t address : ShownK4000Signs()) {
        const int16_t k = SignInfoOf(address).GraphicIndex;
        // A sign that does not own its picture is skipped.
        if (!OwnsPicture(address)) continue;
        EntryPort().ChangeAddress(k, false, true);
        gCurrentSign = address;
        if (gShowLineNo) PlaceAreaAnew();
        ShowSign(false, false);
    }
    gCurrentSign = current;
    if (IsSignAddress(current) && SignInfoOf(current).Model == "K4000")
        EntryPort().ChangeAddress(SignInfoOf(current).GraphicIndex, false, true);
    gTextModified = textModified;
    gGraphicModified = graphicModified;
}

// The dialog or what it triggers can clear the flag. If it is still raised afterwards, it is just
// lowered; if it was cleared, the sign is shown again.
void InsertLineNoFieldCommand(const std::function<void()>& dialog) {
    gLineNoInsertPending = kTrue;
    if (dialog) dialog();
    if (gLineNoInsertPending) gLineNoInsertPending = kFalse;
    else ShowSign(false, false);
}

void ResetRouteNoBox() { gLineNoInsertPending = kFalse; }

namespace {
// Registers the reset so a reset of the app layer lowers the pending flag.
const ResetRegistrar kReset("route-number box", StateLayer::App, ResetRouteNoBox);
}  // namespace

}  // namespace kv
