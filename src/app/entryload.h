// Choosing and loading the entries of the main window's two lists: the click
// that makes a line's entry current, and the double click (or Enter) that
// loads the entry into every shown sign and sets the boxes around the
// pictures. Nothing is written into the record. The lists and boxes are
// reached through the list and sign-window ports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/entrywindow.h"
#include "app/screenentry.h"

namespace kv {

// A load takes the entry already named instead of the list's line; every
// load clears it. The page options set it when they reload the entry.
extern bool bKeepCurrentNumber;

// A line of the list was chosen (by the mouse, the keys or code): its entry
// becomes current and the number box shows it.
void ListClick(bool destinations);

// The entry a list names as current (its number and code) and the list
// box's lines chosen.
struct ListChoice {
    bool taken = false;
    NamedEntryChoice named;
    ListSelection lines;
};
ListChoice CurrentListChoice(bool destinations);
// The choice as it stood when the mouse pressed on a line of the list: a
// double click's first click has moved it by the time the load runs. The
// window hands it over just before a double click's load, which takes it
// (and clears it); a load without one starts from the choice as it stands.
extern ListChoice gListChoiceAtPress;

// Loads the entry of the list's chosen line into the shown signs. Only while
// a sign picture, the list itself or a page option has the main window's
// focus, and only after uncommitted edits may be dropped: when the user keeps
// them, the number box and the list name the entry edited again, as before
// the double click.
void LoadListEntry(bool destinations);

// The loaders below take the entry and the page they show as arguments and
// read neither from the window; no event is handled while they run, so no
// command is taken while the window shows part of one entry and part of
// another. Each needs the entry's list to be the active one.

// Loads entry `at.entry` into the shown signs as the double click does once
// it has its number: nothing is asked. The page `at.page` stays as far as a
// shown sign has it (another destination than the pictures show starts on
// page 1); the change time, the blackout, the page options and the
// route-number box show the entry's, and the number box names it.
void LoadEntry(const EntryPage& at);
// The same after the editor picture was emptied (the edits the user agreed
// to drop go), with the entry named first: a double click's load.
void LoadEntryAfresh(const EntryPage& at);
// The entry the number box names, loaded at the page shown.
void LoadCurrentEntry(bool destinations);
// The entry named loaded again into every shown sign, on the page shown:
// afterwards each sign shows what the record holds.
void ReloadCurrentEntry();

// After a command that rewrote stored entries (super copy, route-number
// generation, the batch picture import, a sign renamed or readdressed):
// the list marks the line of the entry the number box names, and every
// shown sign, the route-number box, the page options, the change time and
// the blackout show what that entry holds now, on the page shown as far as
// its signs have it. The next Save or Remove then acts on what the window
// shows. An edit no Save stored was asked about before the command ran.
void ShowEntryAfterCommand();

// The page shown changed to `at.page`. A page of the entry (the one the
// pictures show): every shown sign shows its page of that number (a sign
// of one page its only page, a sign without that page an empty picture). A
// new page, beyond every shown sign's pages: every sign keeps what it shows
// as the start of that page, which a Save stores as it shows. The
// route-number box shows the destination's route number on every page and
// stays.
void ShowStoredPages(const EntryPage& at);

// These shown signs show their page of the entry, whatever they showed.
void ShowStoredPageOn(const EntryPage& at, const std::vector<int16_t>& addresses);

// The shown signs were chosen anew: every shown sign shows its page of the
// entry (an editor holds nothing of the sign that had its picture before);
// the page and the changing texts stay.
void ShowEntryOnShownSigns(const EntryPage& at);

// Sign `sign` alone (the current one) shows its page of the entry, and the
// route-number box the entry's route number.
void LoadSignPage(const EntryPage& at, int16_t sign);
// Every shown sign but `current` shows its page of the entry (the
// route-number box too): after the window moved on to another entry, they
// show what it holds.
void LoadOtherSigns(const EntryPage& at, int16_t current);

// The number box shows the current entry of the active list (its code while
// codes are on).
void ShowCurrentNumber();

// The inverted text of page `at` of `sign` (its bytes `page`) that the
// sign's editor has just taken: gAltBuffer holds it ("" when the page shows
// none), as loaded, not made by the invert command. Without `at`, the
// entry named at the page shown, of the current sign.
void LoadInvertedTextOfPage(const std::string& page, const EntryPage& at, int16_t sign);
void LoadInvertedTextOfPage(const std::string& page);

// One page of a graphic sign into the editor of picture k: parsed with the
// markup of page `at` of `sign`, the cursor placed behind the route
// number's boundary (placeCursor) and the row's alignment applied by
// command (alignByCommand) or only shown on the toolbar, then stored in
// the picture's editor slot. Without `at`, the entry named at the page
// shown, of the current sign.
void LoadPageIntoEditor(const std::string& page, int16_t pictureIndex, bool placeCursor, bool alignByCommand,
                        const EntryPage& at, int16_t sign);
void LoadPageIntoEditor(const std::string& page, int16_t pictureIndex, bool placeCursor, bool alignByCommand);

void ResetEntryLoad();

}  // namespace kv
