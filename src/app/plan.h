// What a command that writes stored entries will change, known before it
// changes anything: its plan.
//
// Every such command first builds a plan: entry by entry, the record as it
// stands and as it will stand (computed on a copy, never in the table), the
// route number kept per destination before and after, the numbers that move
// to open or close a gap, and the shown signs whose edits no Save stored
// that the command drops. One function makes the question from the plan
// (PlanQuestion: each page written over, deleted or moved, each Blackout,
// change time, route number and code that changes, named by entry and
// sign), one asks it (AskPlan), one writes the plan (ApplyPlan), and the
// window then shows the plan's result (ShowPlanResult). Since the question
// is read off the very records the applier writes, it cannot say less than
// what is written; and the applier writes nothing where a record no longer
// stands as the plan found it.
//
// What is asked: what the plan changes of an entry that held it, where the
// window does not show it. A command of the window (Save, Save and new,
// Insert, Remove) on the entry the window shows whole (the pictures show it
// and the number box names it) asks nothing about what the window shows:
// its page shown on the shown signs, its change time, Blackout, route
// number and code; the user sees them. A page added to an entry replaces
// nothing and is not asked about; nor is an entry that held nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/records.h"

namespace kv {

// The commands that write stored entries, and the one that only leaves what
// the window shows (a load, a page change, a list switch, another project).
enum class PlanCommand {
    Save, SaveAndNew, InsertBefore, InsertAfter, Remove, Paste,
    TextImport, PictureImport, PictureBatch, RouteGeneration, SuperCopy,
    SignConfiguration, OutFileOptions, RouteBox, AutoEntries,
    Leave,
};

// One entry the plan writes: its record as it stands and as it will stand.
// `routeBefore`/`routeAfter` are its route number kept per destination,
// where the project keeps them (route numbers per destination on,
// destinations 0 to 999).
struct EntryPlan {
    bool destination = true;
    int16_t entry = 0;
    DestRecord before, after;
    std::optional<std::string> routeBefore, routeAfter;

    bool Changes() const;
};

// Numbers first..last of a list that move by one: up, before the entries
// are written (an insert opens a gap at `first`; `last` + 1 is free), or
// down, after them (the gap an emptied entry left at `first` closes; the
// record at `last` moves to `last` - 1 and `last` is free afterwards).
struct PlanShift {
    bool destination = true;
    int16_t first = 0, last = 0;
};

// What the window showed when the plan was made.
struct PlanWindow {
    bool destination = true;
    // The entry the number box names.
    int16_t named = 0;
    // The pictures show an entry of that list, and which.
    bool picturesShow = false;
    int16_t shown = 0;
    // The page shown, and the shown signs by address.
    int16_t page = 1;
    std::vector<int16_t> signs;
    // The shown signs that hold an edit no Save stored.
    std::vector<int16_t> edited;

    // The window shows entry n of the list whole: the pictures show it and
    // the number box names it.
    bool ShowsWhole(bool destination, int16_t n) const;
};

struct Plan {
    // A plan of the command, taking the window as it stands. `leavingPage`
    // (Leave only): the page a page option goes to, where the route-number
    // box, which shows on every page, keeps its edit.
    explicit Plan(PlanCommand command, int16_t leavingPage = 0);
    // A plan of one entry of a run, taking the window as the run found it
    // (read once for the whole run, with the edits it asked about at its
    // start left out).
    Plan(PlanCommand command, const PlanWindow& window);

    PlanCommand command;
    PlanWindow window;
    std::vector<EntryPlan> entries;
    std::optional<PlanShift> opens, closes;

    // Entry n of a list in the plan: added as it stands (before and after
    // alike, after the gap the plan opens), to be changed on `after`; an
    // entry already in the plan is returned as it is.
    EntryPlan& Entry(bool destination, int16_t n);
    const EntryPlan* Find(bool destination, int16_t n) const;
    // The plan writes or moves anything.
    bool Changes() const;
    // The shown signs whose edit no Save stored the command drops: a
    // command that is not the window's own Save drops them where it leaves
    // what the window shows, or rewrites the entry the window names or the
    // pictures show (the window then shows that entry anew).
    std::vector<int16_t> EditsLost() const;
};

// The record a number holds once a gap opened or closed there.
DestRecord FreshRecord(bool destination, int16_t n);

// How an entry is named to the user: "Destination 12" (its code with codes
// on, also a code the number box names for a record not stored yet),
// "Extra text 3".
std::string EntryName(bool destination, int16_t entry);
// The number or code alone: "12", "0145".
std::string EntryKey(bool destination, int16_t entry);
// The replace question's first line for page `page` of an entry: "Destination
// 12, text 2 already exists, replace ?" in the window's language.
std::string ReplaceQuestionOf(bool destination, int16_t entry, int16_t page);

// The question the plan asks, in the user's words; "" where it asks none.
// A plan that writes: the entries it changes that the window does not show,
// each line a page replaced, deleted or moved, or a change time, Blackout,
// route number or code that changes (the replace question, "Destination
// 12, text 2 already exists, replace ?" naming the first page replaced or
// deleted, and a line per change; Remove's names what the signs show and
// what the number box names); with the edits it drops, a line naming the
// signs. A plan that only drops edits: "changes will be lost", naming the
// entry and the signs.
std::string PlanQuestion(const Plan& plan);
// The same question, split: what the plan changes that is asked about, a
// line each (none where nothing is asked).
std::vector<std::string> PlanChanges(const Plan& plan);

// The answers to the replace question (the frmReplace values).
constexpr int32_t kPlanYes = 6;
constexpr int32_t kPlanNo = 7;
constexpr int32_t kPlanYesToAll = 700214;
constexpr int32_t kPlanNoToAll = 670517;

// One run of one command. A command about one entry (a Save) asks Yes or
// No. A command that goes entry by entry (the text import, route-number
// generation) asks each entry's plan with Yes, Yes to all, No, No to all:
// an answer to all holds for the rest of this run, and for nothing else.
// The command is the run's: a plan made for it through the window's Save
// (a tool that types into the signs and stores with Save and new) is the
// command's plan.
class PlanRun {
public:
    enum class Scope { OneEntry, EntryByEntry };
    // `ask`, when given, asks the question in place of the replace
    // question (a tool's window with a caption of its own); it returns one
    // of the answers above.
    explicit PlanRun(PlanCommand command, Scope scope = Scope::OneEntry,
                     std::function<int32_t(const std::string&)> ask = {});

    PlanCommand command() const { return command_; }
    Scope scope() const { return scope_; }
    // The answer to all given in this run; -1 while none.
    int32_t AnswerToAll() const { return toAll_; }
    // The last answer given in this run; -1 while none.
    int32_t LastAnswer() const { return last_; }

private:
    friend bool AskPlan(const Plan& plan, PlanRun& run);
    PlanCommand command_;
    Scope scope_;
    std::function<int32_t(const std::string&)> ask_;
    int32_t toAll_ = -1, last_ = -1;
};

// Asks the plan's question where it has one; true when the command goes on
// with the plan (no question, Yes, Yes to all, OK). Dropping edits is asked
// with OK and Cancel; no answer to all covers it.
bool AskPlan(const Plan& plan, PlanRun& run);
// The same for a command about one entry (Yes and No), in a run of its own.
bool AskPlan(const Plan& plan);

// Writes the plan: the gap it opens, each entry's record and route number,
// the gap it closes; each entry's list line follows its record, whoever
// keeps record numbers follows the moves, and the project counts as
// modified. No event is handled meanwhile. Where a record no longer stands
// as the plan found it, nothing is written: a message says so and false is
// returned. A list line the list refuses leaves that record as it was.
bool ApplyPlan(const Plan& plan);

// The window shows the plan's result: where the plan rewrote or moved the
// entry the number box names or the pictures show, every shown sign, the
// route-number box, the page options, the change time and the blackout
// show what the entry the number box names holds now. (The window's own
// Save shows its result itself: the pictures show what they stored.)
void ShowPlanResult(const Plan& plan);
// The plan rewrites or moves the entry the number box names or the pictures
// show (ShowPlanResult shows it anew then).
bool PlanRewritesWindow(const Plan& plan);

// The pages of one sign in a record (its SignData section, or the content
// of an extra text kept without sections), page 1 first, without marks.
std::vector<std::string> SignPages(const DestRecord& r, bool destination, int16_t address);

}  // namespace kv
