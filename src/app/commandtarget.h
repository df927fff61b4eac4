// What a command of the main window acts on: the entry and page it takes
// from the window, and whether it drops edits no Save stored. It reads the
// owner of the entry on screen (app/screenentry) and the shown signs'
// editors (app/shownsigns); the owner includes neither this nor them.
#pragma once

#include <cstdint>

namespace kv {

// The commands that act on the entry on screen.
enum class EntryCommand {
    Save, SaveAndNew, InsertBefore, InsertAfter, Remove, PageOption, PrintCurrentSign, Send, Simulation, Copy, Paste
};

struct CommandTarget {
    bool destination = true;
    int16_t entry = 0;
    int16_t page = 1;
    // The command drops edits of the shown signs that no Save stored:
    // "changes will be lost" comes first.
    bool dropsEdits = false;
};

// What a command acts on; the rule of the whole window, in a user's words:
// a command acts on what the window shows, and nothing that the window does
// not show is deleted or changed without a question that names it. The
// question itself is read off the command's plan (app/plan).
// - Save, Save and new: what the signs show goes into the entry the number
//   box names, at the page shown; where that is not the entry the pictures
//   show, the replace question names what it would replace, delete or
//   change there.
// - Insert before, insert after: the entry goes in as a new one at the
//   number box's entry or after it; nothing is replaced.
// - Remove: the page shown of the entry the pictures show. Where the number
//   box names another entry (or the pictures show none), it asks first,
//   naming the entry and each page that would go.
// - A page option (`page` the option): the pictures go on showing their
//   entry at that page; "changes will be lost" comes first where a shown
//   sign holds an edit no Save stored and the page is one of the entry's.
// - Print > Current Sign, Send, the simulation, Edit > Copy: the entry the
//   pictures show (Send: a destination; with the extra texts shown, the one
//   the box names in the destination list). Copy with lines of the list
//   marked copies those lines' entries.
// - Edit > Paste: into free numbers of the active list; where it writes the
//   entry the window names or the pictures show, the window shows it anew,
//   and an edit no Save stored is asked about first.
CommandTarget WhatCommandActsOn(EntryCommand command, int16_t page = 0);
// Asks "changes will be lost" where the command drops edits; true when the
// command goes on.
bool CommandMayGoOn(const CommandTarget& target);

}  // namespace kv
