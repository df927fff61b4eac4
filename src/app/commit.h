// Committing the entry under edit: what the sign editors, the route-number
// box, the blackout box and the change time hold goes into the current
// record of the active list (its Text, SignData, AltText, ChangeTime, Flag,
// Code and Srad), the record's list line follows, and the window moves on.
// Every tool that fills records commits through Save.
//
// A Save stores what every shown sign shows into the entry the number box
// names, at the page under the marker. Each shown sign is committed from
// what holds it: a graphic sign from its editor slot (read without the
// window: no sign becomes active and no event is handled meanwhile), the
// current text sign from the character strip, a route-number sign from the
// route-number box. What each sign's page gets is ShownPageWrite's answer
// (app/screenentry.h): what the sign shows, edited since it came up or
// the page of that number of another entry, is written (a sign with fewer
// pages takes it as its next page); the page shown as it was loaded stays
// (only its change time follows); a sign that shows nothing of its own (an
// editor the program emptied, a page carried on from another page number
// without an edit) keeps its pages. A Save into another entry than the one
// the pictures show asks first where it would replace or delete a page of
// it, or change its Blackout, change time or route number, naming each
// (WhatCommandActsOn); No stores nothing. The inverted-text store keeps
// SignData's pages, page for page.
#pragma once

#include <cstdint>

namespace kv {

// The answer of the store-or-insert dialog frmSave: 1 replace, 2 insert
// before, 3 insert after, 0 cancel.
extern int16_t gSaveChoice;
// The user cancelled the question before the first extra text; read and
// cleared by the store buttons.
extern int16_t gSaveCancelled;

// The commit modes.
constexpr int16_t kCommitOnly = 0;
// Then on to the next page (changing texts shown) or list line.
constexpr int16_t kCommitNext = 1;
// Then on to the next number that is free for the current sign; the editors
// keep their content.
constexpr int16_t kCommitNextFree = 2;

// The Save's own work: what every shown sign shows written into the entry
// named, with the change time, the blackout and the code the window's owner
// of the entry on screen holds; false when it was cancelled or refused.
// Nothing is shown anew and no event is handled meanwhile.
bool CommitEntry();
// Commits the entry, then goes on as the mode says. gDocumentModified is set
// on every call, also when the commit is cancelled. Messages: S99 when no sign is shown, S1003/S1004
// (OK/Cancel) before the first extra text, S102 when mode 2 finds no free
// number.
void Save(int16_t mode);

// While one lives, a commit keeps the change time and the blackout of the
// entry it writes into (its page marks too), in place of the window's
// change-time and blackout boxes; an entry that held nothing gets the
// default change time and blackout off. The tools that fill many entries
// through the feed of typed text (the text import, route-number generation)
// commit so: each row changes that page's text and nothing else of the
// entry. A Save from the window stores the window's boxes.
class EntryKeepsTimeAndFlag {
public:
    EntryKeepsTimeAndFlag();
    ~EntryKeepsTimeAndFlag();
    EntryKeepsTimeAndFlag(const EntryKeepsTimeAndFlag&) = delete;
    EntryKeepsTimeAndFlag& operator=(const EntryKeepsTimeAndFlag&) = delete;
};

// While one lives, Save and new stays on the entry it stored instead of
// looking for the next number free for the sign: the tools that feed texts
// into many entries name each next entry themselves (on a project whose
// every number is in use that search would read the whole table at every
// entry, for nothing).
class NextEntryNamedByTool {
public:
    NextEntryNamedByTool();
    ~NextEntryNamedByTool();
    NextEntryNamedByTool(const NextEntryNamedByTool&) = delete;
    NextEntryNamedByTool& operator=(const NextEntryNamedByTool&) = delete;
};

// The Save button: Save(1); in insert mode, with the changing texts hidden
// and a page that already holds something, the store-or-insert choice
// decides (replace, insert before, insert after, cancel). Where it would
// replace, delete or change what another entry than the one the pictures
// show holds, it asks the replace question; No stores nothing, and the
// window says so.
void SaveDestOrExtra();
// Whether Save and new asks that question too: its button does; the tools
// that feed texts into the signs through it ask their own.
enum class AskBeforeReplacing { No, Yes };
// The Save-and-new button: Save(2), then an empty editor for the new number
// with the default change time on page 1.
void SaveAndNew(AskBeforeReplacing ask = AskBeforeReplacing::No);

// The first free number of the active table from n up to its last number;
// -1 when every one is in use.
int16_t FirstFreeFrom(int16_t n);
// Whether an insert at n has room: n is 1 or more and a number from n up is
// free, so that the last entry that moves up still has a number.
bool RoomToInsertAt(int16_t n);
// Opens a free slot at number n of the active list: the records from n up to
// the first free number move up by one; destinations take their new number
// as Code. Slot n keeps a copy of its record. False (nothing moved) when
// there is no room (RoomToInsertAt).
bool AfterSaveRecord(int16_t n);
// Record n of the active list emptied: no text, no pages, the current
// change time, and for a destination its own number as Code.
void EmptyRecord(int16_t n);
// The active list box filled again from its table, the records up to `last`
// that hold a Text (destinations from 1, extra texts from 0); the
// destination list keeps its selection and scrolling.
void RebuildActiveList(int16_t last);
// frmSave offers "insert after" only below the last two numbers of the
// active table.
bool InsertAfterOffered();

}  // namespace kv
