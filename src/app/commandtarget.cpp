#include "app/commandtarget.h"

#include <algorithm>

#include "app/screenentry.h"
#include "app/shownsigns.h"
#include "app/signcontrols.h"
#include "data/records.h"
#include "engine/pagecontent.h"

namespace kv {

CommandTarget WhatCommandActsOn(EntryCommand command, int16_t page) {
    CommandTarget t;
    t.destination = gDestListActive != 0;
    t.entry = NamedEntry();
    t.page = gCurrentPage;
    // The entry the pictures show, where they show one of the active list.
    const ShownEntry& pictures = PicturesShow();
    const bool picturesShowOne = pictures.valid && pictures.destination == t.destination;
    const int16_t shown = picturesShowOne ? pictures.entry : t.entry;
    switch (command) {
        case EntryCommand::Save:
        case EntryCommand::SaveAndNew:
        case EntryCommand::Paste:
            // Into the entry named (a paste: into free numbers).
            break;
        case EntryCommand::InsertBefore:
        case EntryCommand::InsertAfter: {
            // A new entry at the number named or after it: nothing goes
            // before the default destination or extra text 0, so an insert
            // before them goes before number 1.
            const int top = (t.destination ? kDestCount : kExtraCount) - 1;
            if (command == EntryCommand::InsertAfter || t.entry <= 0)
                t.entry = static_cast<int16_t>(std::clamp<int>(t.entry + 1, 1, top));
            break;
        }
        case EntryCommand::PageOption:
            t.entry = EntryForPageChange();
            t.page = page;
            // A page of the entry comes up on every shown sign: an edit goes.
            t.dropsEdits = page != gCurrentPage && page <= PagesOfEntry(t.destination, t.entry) && UnstoredEdits(page);
            break;
        case EntryCommand::Remove:
        case EntryCommand::PrintCurrentSign:
        case EntryCommand::Simulation:
        case EntryCommand::Copy:
            t.entry = shown;
            break;
        case EntryCommand::Send:
            // Only destinations go to the sign: with the extra texts shown,
            // the one the box names in the destination list.
            t.entry = t.destination ? shown : gCurrentDest;
            t.destination = true;
            break;
    }
    return t;
}

bool CommandMayGoOn(const CommandTarget& target) { return !target.dropsEdits || AskSaveChanges(target.page); }

}  // namespace kv
