// The entry on screen and its one owner.
//
// The main window works on one entry at a time. This module holds all of
// what says which: the active list, the entry the number box names in it
// (with destination codes, the code it names), the page shown, the change
// time, the blackout and the route-number text a Save stores, and for each
// editor (the three sign pictures, the text sign's strip, the route-number
// box) which sign, entry and page it came up with and whether the user
// changed it since. It alone writes gDestListActive, gCurrentDest,
// gCurrentExtra, gCurrentPage and gChangeTime (everyone else reads them);
// the number box, the page option, the change-time box, the blackout box
// and the route-number box show what it holds, and the commit takes it as
// its input and reads no box back.
//
// What a Save stores, in a user's words: every shown sign as it shows, into
// the entry the number box names, at the page shown. A sign that shows
// nothing of its own (a picture the program emptied) keeps its pages; a
// sign the user emptied loses the page shown where it has that very page,
// as Remove takes it. When the page changes, every shown sign shows that
// page of the entry the pictures show (a sign of one page shows it on every
// page, a sign without that page an empty picture). After a Save the
// pictures show the entry stored into, and nothing counts as changed. What
// every command acts on is one answer, read off this module:
// WhatCommandActsOn's (app/commandtarget).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/records.h"
#include "engine/pagecontent.h"

namespace kv {

// ------------------------------------------------------------------ the entry named

inline bool DestinationsActive() { return gDestListActive != 0; }
// The entry of the active list the number box names.
int16_t NamedEntry();
// The code a Save stores for the destination named: the one the number box
// shows while codes are on (a code typed for a destination not stored yet,
// the destination's own code, or the next free code proposed for a free
// record), its number otherwise; four characters.
std::string NamedCode();
// The code a Save stores for destination `dest` named by `named` (a code
// typed or proposed for it; empty: none), by the same rule.
std::string CodeToStore(int16_t dest, const std::string& named);
// What the number box shows: the extra text's number, the destination's
// number, or its code.
std::string NumberBoxText();

// The number box names entry n of the active list (a click on its line, a
// typed number, the window going on to the next line or free number); the
// pictures keep what they show. With codes a destination that has no code
// is named with the next free code after `codeFrom` (its own code when it
// has one).
void NameEntry(int16_t n, const std::string& codeFrom = "   0");
// With codes: the number box names a code that no destination has; a Save
// stores it into record n, which is free.
void NameNewCode(int16_t n, const std::string& code);
// A tool that fills destinations by their key (a row of the text import, a
// picture of the batch import) names the destination the key stands for.
// Without codes the key is destination `number`. With codes it is a code
// (`code`, as TakeTypedCode takes it, or `number` as a code when `code` is
// empty): the
// destination that has that code, else a free record, which the commit
// gives it. Returns the destination named; -1, naming nothing, for a code
// no destination has when no record is left free for it.
int16_t NameDestinationByKey(int16_t number, const std::string& code = {});
// The destination the key stands for, by the same rule, without naming it:
// `key` is the code it is named by (empty without codes); -1 for a code
// no destination has when no record is left free for it.
int16_t DestinationOfKey(int16_t number, const std::string& code, std::string& key);
// What a tool says after its run when `count` of its items (rows, pictures)
// needed a new destination and found no record left: "No free number
// left!", the first item not written and, for more than one, how many.
std::string NotWrittenMessage(const std::string& first, int count, const std::string& item, const std::string& items);
// The entry named, as it can be named again.
struct NamedEntryChoice {
    bool destinations = true;
    int16_t number = 1;
    std::string code;  // a code typed or proposed for a record without one
};
NamedEntryChoice CurrentNamedEntry();
void RestoreNamedEntry(const NamedEntryChoice& choice);
// An entry of one of the lists at a page: what a load shows.
struct EntryPage {
    bool destination = true;
    int16_t entry = 0;
    int16_t page = 1;
};
// The entry the number box names, at the page shown.
EntryPage NamedAtPageShown();
// The entry the pictures show (the one named when they show none of the
// active list), at the page shown: what a page change shows.
EntryPage ShownAtPageShown();
// The active list's box marks the line of the entry named alone, or no
// line when it has none.
void ShowNamedLine();
// The active list; the number box names that list's entry. Nothing more:
// the list switch itself (list boxes, menus, signs) is listswitch's.
void SetActiveList(bool destinations);
// A project was opened or started: both lists name a free number after
// their last line, the destination list is active, the page is 1, the
// change time the default, the blackout off and the route-number text
// empty; the pictures show nothing of any entry.
void StartProject();

// ------------------------------------------------------------------ page, time, blackout, route number

// The page shown; the page option shows it.
void SetPage(int16_t page);
// The change time a Save stores (0..20); the change-time box shows it.
void SetChangeTime(int16_t seconds);
// The change time of entry n of the destinations (or of the extra texts) as
// a load shows it: the time of the pages of `sign` (the current sign) when
// it has two pages or more, else the record's own time; the default for an
// entry that holds nothing.
int16_t EntryChangeTime(bool destination, int16_t n, int16_t sign);
// The blackout a Save stores for a destination; the blackout box shows it.
bool BlackoutOn();
void SetBlackout(bool on);
// The route-number text a Save stores for a shown route-number sign; the
// route-number box shows it (fromBox: the box already does).
const std::string& RouteText();
void SetRouteText(const std::string& text, bool fromBox = false);
// The route-number text as an edit is told from another: the blanks a code
// is padded with at its end are none.
std::string RouteBoxContent();

// ------------------------------------------------------------------ what each editor shows

struct ShownPage {
    // The sign whose content the editor holds; 0 while it holds no sign's.
    int16_t sign = 0;
    // The content came from an entry's page (loaded, or stored into it).
    bool fromEntry = false;
    bool destination = true;
    int16_t entry = 0;
    int16_t page = 0;
    // The record's page at that time (its SignData bytes).
    std::string recordPage;
    // The editor's content at that time (also after the user emptied it), or
    // after the program emptied it.
    std::string content;
    // The user emptied the editor as an edit (delete all): it counts as
    // edited even though it holds nothing.
    bool emptiedByUser = false;
    // A tool hands the editor's content over to be stored as it is (a text
    // fed into the sign), whether or not it differs.
    bool toStore = false;
    // What a picture's editor held when its slot last left the hand (the
    // edit state in hand is another picture's then).
    std::string held;
};
const ShownPage& ShownPageOf(int16_t editor);

// The entry the pictures show: the one they were loaded from or a Save
// last stored them into. A Save into another entry that already holds
// something asks first.
struct ShownEntry {
    bool valid = false;
    bool destination = true;
    int16_t entry = 0;
};
const ShownEntry& PicturesShow();
// The pictures show the entry named now.
void NoteShownEntry();
// A tool that typed into other entries through the pictures puts back the
// entry they showed before it ran.
void PutBackShownEntry(const ShownEntry& entry);
// The entry the number box names is the one the pictures show.
bool ShowsCurrentEntry();
// The entry whose page a page change shows: the one the pictures show, or
// the entry named when they show none of the active list.
int16_t EntryForPageChange();

// The editor now holds page `page` of `sign` in entry `entry` of the active
// list (-1: the entry named), as loaded from the record (or as just stored
// into it), with `content`; the pictures show that entry.
void NoteShownPage(int16_t editor, int16_t sign, int16_t page, const std::string& content, int16_t entry = -1);
// The same for page `at.page` of entry `at.entry` of its list.
void NoteShownPage(int16_t editor, int16_t sign, const EntryPage& at, const std::string& content);
// The program emptied or refilled the editor by itself: it holds no
// entry's page; `content` is what it holds now.
void ForgetShownPage(int16_t editor, const std::string& content);
// The user emptied the editor (delete all); `held` is what it held before.
// Emptying a sign that showed something is an edit: the next Save takes
// the page under the marker off the entry named, where that entry has such
// a page. Emptying a sign that showed nothing changes nothing.
void NoteEmptiedByUser(int16_t editor, const ShownPage& held);
// The same for a graphic editor, which held what it holds on record now.
void NoteEmptiedByUser(int16_t editor);
// The next commit stores what the editor holds at the page shown, as an
// edit (a fed text, empty or not, is the page the tool names).
void NoteContentToStore(int16_t editor);
// The picture's editor leaves the hand: what it holds now (the edit state in
// hand, of the current sign) is kept as what it holds until it comes back.
void NoteEditorLeavesHand(int16_t editor);
// What a picture's editor held when it last left the hand.
const std::string& HeldContent(int16_t editor);
// The graphic editor of the current sign was emptied by the program (the
// editor's reset); with all, every picture was.
void ForgetGraphicEditors(bool all);
// Every picture holds what the program drew in it, no entry's page, each
// its own: the one in hand what the edit state in hand holds, the others
// what they held when they left the hand.
void ForgetPicturesAsTheyHold();

// What the commit does with a shown sign at the page shown of the entry
// named (or at page `at.page` of entry `at`, which a tool stores into):
// nothing (the editor holds what the program put there, or the user
// emptied it where the entry has no such page); keep it as loaded (it shows
// that very page, unedited: only its change time follows); or write what
// the editor shows (edited since, emptied by the user, handed over by a
// tool, or a page of another entry or of another page number).
enum class ShownWrite { None, Keep, Write };
ShownWrite ShownPageWrite(int16_t editor, int16_t sign, const std::string& content);
ShownWrite ShownPageWrite(int16_t editor, int16_t sign, const std::string& content, const EntryPage& at);
// The editor holds an edit of the sign that no Save stored, whichever entry
// is named now.
bool ShownPageUnstored(int16_t editor, int16_t sign, const std::string& content);
// The page of entry `at` that a sign emptied by the user gives up: page
// `at.page` where the sign has that very page (a sign of one page keeps it
// on a later page); the route-number box's one text on any page. 0: none.
int16_t PageGivenUp(int16_t sign, bool routeNumber, const EntryPage& at);
// The page the editor was loaded with, as the record held it.
const std::string& ShownRecordPage(int16_t editor);

// Everything the pictures show, kept and put back whole (a print run draws
// its pages through them).
using ShownPagesSnapshot = std::array<ShownPage, kShownEditors>;
ShownPagesSnapshot TakeShownPages();
void PutBackShownPages(const ShownPagesSnapshot& pages);

}  // namespace kv
