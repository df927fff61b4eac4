// Storing the entry under edit: Save, Save and new, and insert mode's
// Insert before and Insert after. A Save stores what every shown sign shows
// into the entry the number box names, at the page under the marker: its
// plan (saveplan) is read off the signs' editors and computed on a copy of
// the entry, asked (the replace question names what it would replace,
// delete or change of an entry the window does not show whole; No stores
// nothing), written whole, and then the window goes on: the pictures show
// what they stored, and nothing counts as unsaved. A tool that fills
// records through the signs stores through Save and new (the text import,
// the single picture import: the window goes on with it) or into an entry
// and page of its own while the window stays (SaveInto: route-number
// generation, the batch picture import).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/screenentry.h"

namespace kv {

class PlanRun;

// The answer of the store-or-insert dialog frmSave: 1 replace, 2 insert
// before, 3 insert after, 0 cancel.
extern int16_t gSaveChoice;
// The user cancelled the question before the first extra text; read and
// cleared by the store buttons.
extern int16_t gSaveCancelled;
// While the store-or-insert choice is asked: what its Replace would change
// of the entry named that the window does not show, a line each.
extern std::vector<std::string> gSaveChoiceChanges;

// The commit modes.
constexpr int16_t kCommitOnly = 0;
// Then on to the next page (changing texts shown) or list line.
constexpr int16_t kCommitNext = 1;
// Then on to the next number that is free for the current sign; the editors
// keep their content.
constexpr int16_t kCommitNextFree = 2;

// Stores the entry, then goes on as the mode says; nothing is asked (a
// tool that asked its own question). gDocumentModified is set. Messages:
// S99 when no sign is shown, S1003/S1004 (OK/Cancel) before the first extra
// text, S134 for a code another destination has, S102 when mode 2 finds no
// free number.
void Save(int16_t mode);
// The same, its plan asked through the run first; false: nothing stored.
bool Save(int16_t mode, PlanRun& run);

// Where a tool that types into the signs stores what it typed: page
// `at.page` of entry `at`, whichever entry the window names; with codes a
// destination under `code` (empty: the code it has, or one proposed for
// it); `route`: the route number a shown route-number sign takes (and the
// route number kept per destination), none: they stay as they are.
struct ToolTarget {
    EntryPage at;
    std::string code;
    std::optional<std::string> route;
};
// A tool's Save: what the shown signs' editors hold (the sign the tool
// typed into, the picture it converted) stored into the target, which
// keeps its own change time (its page marks too) and Blackout (a new entry
// gets the default time and Blackout off). The plan is asked through the
// run. The window stays as it is while and after: the entry the number box
// names, the page shown, the change time, the Blackout, the route-number
// box and the list's line are neither read nor changed (the tool shows the
// window's entry anew at its end where it rewrote it). The editors hold
// the pages they stored. False: nothing was stored.
bool SaveInto(const ToolTarget& target, PlanRun& run);
// The sign edited starts empty, holding no entry's page: after Save and
// new, and after each text a tool typed and stored.
void EmptyEditorForNextEntry();

// While one lives, a commit keeps the change time and the blackout of the
// entry it writes into (its page marks too), in place of the window's
// change-time and blackout boxes; an entry that held nothing gets the
// default change time and blackout off. The text import commits so: each
// row changes that page's text and nothing else of the entry. A Save from
// the window stores the window's boxes. (SaveInto always keeps the entry's
// own.)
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

// The Save button: Save(1), its plan asked about one entry (Yes, No); in
// insert mode, with the changing texts hidden and a page that already holds
// something, the store-or-insert choice decides (replace, insert before,
// insert after, cancel) and names what Replace would change: Replace is
// its answer, nothing more is asked.
void SaveDestOrExtra();
// Save and new: Save(2), its plan asked through the run (none: nothing is
// asked), then an empty editor for the next number free for the sign on
// page 1, every box at its default (the default change time, Blackout off,
// no route number). A page that the window moved on
// to after the last page's Save, and that no sign edited since, is not
// stored. No at the button's own question (a run of PlanCommand::SaveAndNew)
// stores nothing and stays; a tool's run goes on to an empty editor. True:
// the entry was stored.
bool SaveAndNew(PlanRun* run = nullptr);

// The first free number of the active table from n up to its last number;
// -1 when every one is in use.
int16_t FirstFreeFrom(int16_t n);
// Whether an insert at n has room: n is 1 or more and a number from n up is
// free, so that the last entry that moves up still has a number.
bool RoomToInsertAt(int16_t n);
// frmSave offers "insert after" only below the last two numbers of the
// active table.
bool InsertAfterOffered();

}  // namespace kv
