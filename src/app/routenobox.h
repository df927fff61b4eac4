// The route-number box LineNo_txt of the main window and the route-number
// commands around it: the box's character filter, Enter and leaving the
// box, switching the route-number area of the graphic sign on and off, and
// inserting a route-number field through its dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kv {

// The characters a route-number sign shows, in their own letter case.
extern const char* const kRouteNoCharacters;  // "0123456789AbCdEFHL"
// True from the opening of the route-number field dialog until its OK.
extern int16_t gLineNoInsertPending;

// The box's text after a change, while a route-number sign is shown and
// destination codes are off: characters of the set take the set's letter
// case, every other character goes (one beep for each kind). nullopt when
// the text stays as it is.
std::optional<std::string> RouteNoBoxChanged(const std::string& text);
// The blackout box was ticked or cleared by the user: a Save stores it.
void BlackoutBoxClicked(bool checked);
// Where the route-number sign the box writes (the shown one of the highest
// address) puts the characters of `text`, place by place from the left:
// the last character stands in the rightmost place ("11 " on three places
// "LINE lights [1][1][ ]", "11" "[ ][1][1]"); characters before the
// places are not shown, and a place of a character the sign has no
// segments for stays dark. "" without such a sign, or for a text of
// blanks.
std::string RouteDigitsNote(const std::string& text);
// Enter in the box: while route numbers are kept per destination, the box's
// text becomes the route number kept for the destination the number box
// names (0 to 999 only; a beep for the others and while the extra texts are
// active): through its plan, asked where the window does not show that
// destination whole and it held another one (No stores nothing, and the
// status bar says so); the project then counts as modified. It is drawn
// again on the graphic sign; the focus goes back to the sign.
void RouteNoBoxEnter(const std::string& text);
// Leaving the box while a route-number sign is shown and codes are on: the
// code, padded to `length`, must fit the allowed characters. Accepted: the
// box's new text. Refused: S133 ("Bad destinationnumber!") and nullopt (the
// box keeps its text and the focus).
struct RouteNoCodeCheck {
    bool refused = false;
    std::optional<std::string> boxText;
};
RouteNoCodeCheck RouteNoBoxLeft(const std::string& text, int16_t length);
// The route-number box takes the focus. With codes it was padded with
// blanks up to its length when it was last left (or came up so from the
// record): the blanks at its end come off again, so that what is typed
// goes in. A box that looks empty takes as many characters as its length;
// leaving it pads it again. The box's new text, or nullopt where it stays.
std::optional<std::string> RouteNoBoxEntered(const std::string& text);

// Switches the route-number area of the graphic sign on the editor's own
// terms: only in text mode with cells in the current row; on only when the
// row has room for the area. True when it switched.
bool ShowLineNumbers();
// The menu command: ShowLineNumbers, or, when that did not switch and the
// user agrees to lose the open entry's edits, the switch with an editor
// started afresh.
void ToggleLineNumbers();
// After the route-number layout changed (its dialog's OK): every shown
// graphic sign shows what its editor holds, a page with the route-number
// area with the area at its new place. What each sign holds counts as
// edited exactly as before.
void ShowSignsWithNewRouteNoLayout();
// The route-number field command: `dialog` inserts the field and clears
// gLineNoInsertPending on its OK; the sign is painted again then.
void InsertLineNoFieldCommand(const std::function<void()>& dialog);

}  // namespace kv
