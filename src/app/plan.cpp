#include "app/plan.h"

#include <algorithm>

#include "app/entryload.h"
#include "app/screenentry.h"
#include "app/shownsigns.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/headmode.h"
#include "data/language.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "files/document.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

namespace {

bool SameRecord(const DestRecord& a, const DestRecord& b) {
    return a.Text == b.Text && a.SignData == b.SignData && a.AltText == b.AltText && a.ChangeTime == b.ChangeTime &&
           a.Flag == b.Flag && a.Code == b.Code && a.Srad == b.Srad;
}

bool ValidEntry(bool destination, int16_t n) { return n >= 0 && n < (destination ? kDestCount : kExtraCount); }

DestRecord& TableAt(bool destination, int16_t n) { return destination ? DestAt(n) : ExtraAt(n); }

bool InRouteTable(bool destination, int16_t n) {
    return destination && gLineNoTableOn && n >= 0 && n < kLineNoTableSize;
}

// What number n of the list holds once the plan's gap opened: the record
// before it moved up into it, a fresh record at the gap, else its own.
DestRecord StandsAfterOpen(const Plan& plan, bool destination, int16_t n) {
    if (plan.opens && plan.opens->destination == destination) {
        const PlanShift& s = *plan.opens;
        if (n == s.first) return FreshRecord(destination, n);
        if (n > s.first && n <= s.last + 1) {
            DestRecord moved = TableAt(destination, static_cast<int16_t>(n - 1));
            if (destination) moved.Code = PadCode(std::to_string(n));
            return moved;
        }
    }
    return TableAt(destination, n);
}

// The route number kept for n once the gap opened (a number no record moved
// into keeps its text).
std::optional<std::string> RouteAfterOpen(const Plan& plan, bool destination, int16_t n) {
    if (!InRouteTable(destination, n)) return std::nullopt;
    if (plan.opens && plan.opens->destination && n > plan.opens->first && n <= plan.opens->last + 1)
        return LineNoTableText(n - 1);
    return LineNoTableText(n);
}

std::string Trimmed(const std::string& s) { return Trim(s); }

}  // namespace

// ------------------------------------------------------------------ the plan

bool EntryPlan::Changes() const { return !SameRecord(before, after) || routeBefore != routeAfter; }

bool PlanWindow::ShowsWhole(bool dest, int16_t n) const {
    return dest == destination && picturesShow && shown == n && named == n;
}

Plan::Plan(PlanCommand c, int16_t leavingPage) : command(c) {
    window.destination = DestinationsActive();
    window.named = NamedEntry();
    const ShownEntry& shown = PicturesShow();
    window.picturesShow = shown.valid && shown.destination == window.destination;
    window.shown = window.picturesShow ? shown.entry : int16_t{0};
    window.page = gCurrentPage;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a)
        if (SignInfoOf(a).Shown) window.signs.push_back(a);
    // Only the commands that leave or rewrite what the window shows drop
    // its edits; reading the editors for every entry of a long run would
    // be for nothing.
    switch (command) {
        case PlanCommand::Leave: window.edited = SignsWithUnstoredEdits(leavingPage); break;
        // The tools that run entry by entry (super copy, the batch import)
        // and the sign configuration asked about the edits once, before they
        // started; the batch's picture in the editor is its own.
        case PlanCommand::Paste:
        case PlanCommand::OutFileOptions:
        case PlanCommand::AutoEntries: window.edited = SignsWithUnstoredEdits(); break;
        default: break;
    }
}

Plan::Plan(PlanCommand c, const PlanWindow& w) : command(c), window(w) {}

EntryPlan& Plan::Entry(bool destination, int16_t n) {
    for (EntryPlan& e : entries)
        if (e.destination == destination && e.entry == n) return e;
    EntryPlan e;
    e.destination = destination;
    e.entry = n;
    e.before = StandsAfterOpen(*this, destination, n);
    e.after = e.before;
    e.routeBefore = e.routeAfter = RouteAfterOpen(*this, destination, n);
    entries.push_back(std::move(e));
    return entries.back();
}

const EntryPlan* Plan::Find(bool destination, int16_t n) const {
    for (const EntryPlan& e : entries)
        if (e.destination == destination && e.entry == n) return &e;
    return nullptr;
}

bool Plan::Changes() const {
    return opens || closes || std::any_of(entries.begin(), entries.end(), [](const EntryPlan& e) { return e.Changes(); });
}

namespace {

// The plan rewrites or moves entry n of the list.
bool Touches(const Plan& plan, bool destination, int16_t n) {
    for (const EntryPlan& e : plan.entries)
        if (e.destination == destination && e.entry == n && e.Changes()) return true;
    const auto within = [&](const std::optional<PlanShift>& s, int16_t extra) {
        return s && s->destination == destination && n >= s->first && n <= s->last + extra;
    };
    return within(plan.opens, 1) || within(plan.closes, 0);
}

// The plan rewrites what the window names or the pictures show.
bool TouchesWindow(const Plan& plan) {
    const PlanWindow& w = plan.window;
    return Touches(plan, w.destination, w.named) || (w.picturesShow && Touches(plan, w.destination, w.shown));
}

bool StoresTheWindow(PlanCommand c) {
    return c == PlanCommand::Save || c == PlanCommand::SaveAndNew || c == PlanCommand::InsertBefore ||
           c == PlanCommand::InsertAfter || c == PlanCommand::Remove;
}

}  // namespace

std::vector<int16_t> Plan::EditsLost() const {
    if (window.edited.empty() || StoresTheWindow(command)) return {};
    if (command == PlanCommand::Leave || TouchesWindow(*this)) return window.edited;
    return {};
}

DestRecord FreshRecord(bool destination, int16_t n) {
    DestRecord r;
    r.ChangeTime = gChangeTime;
    if (destination) r.Code = PadCode(std::to_string(n));
    return r;
}

std::vector<std::string> SignPages(const DestRecord& r, bool destination, int16_t address) {
    std::string content;
    if (destination || gExtraPerSign) {
        const std::string section = GetSignSection(r.SignData, address);
        if (section.empty()) return {};
        content = section.substr(2);
    } else {
        if (r.SignData.empty()) return {};
        content = r.SignData;
    }
    std::vector<std::string> pages;
    const auto n = static_cast<int16_t>(1 + std::count(content.begin(), content.end(), kPageMark));
    for (int16_t i = 1; i <= n; ++i) pages.push_back(GetRow(i, content));
    return pages;
}

// ------------------------------------------------------------------ naming

std::string EntryKey(bool destination, int16_t entry) {
    if (destination && CodeModeOn() && ValidEntry(true, entry)) {
        std::string code = Trimmed(std::string(gDestList[static_cast<size_t>(entry)].Code));
        code.erase(std::remove(code.begin(), code.end(), '\0'), code.end());
        // A record not stored yet is named by the code the number box names.
        if (code.empty() && entry == gCurrentDest && DestinationsActive()) code = Trimmed(NamedCode());
        if (!code.empty()) return code;
    }
    return std::to_string(entry);
}

namespace {

// "Destination 12, text 2 already exists, replace ?" in the window's
// language; an extra text is named as the window names it ("Extra text no.").
std::string ReplaceHead(bool destination, int16_t entry, int16_t page) {
    std::string question = LangText("S3001", "Destination XXX, text YYY already exists, replace ?");
    if (!destination) {
        const size_t at = question.find("XXX");
        std::string label = LangText("S92", "Extra text no.:");
        while (!label.empty() && (label.back() == ':' || label.back() == ' ')) label.pop_back();
        if (at != std::string::npos && !label.empty()) question = label + " " + question.substr(at);
    }
    question = ReplaceStringNext(question, "XXX", EntryKey(destination, entry));
    return ReplaceStringNext(question, "YYY", std::to_string(page));
}

}  // namespace

std::string EntryName(bool destination, int16_t entry) {
    return (destination ? "Destination " : "Extra text ") + EntryKey(destination, entry);
}

std::string ReplaceQuestionOf(bool destination, int16_t entry, int16_t page) {
    return ReplaceHead(destination, entry, page);
}

// ------------------------------------------------------------------ the question

namespace {

// A change the question may name: its line, the sign and page it concerns
// (0: the entry's own value: time, Blackout, route number, code), and
// whether it replaces or deletes a page.
struct Change {
    std::string line;
    int16_t sign = 0;
    int16_t page = 0;
    bool pageLost = false;
};

std::string SignName(int16_t address) { return Trimmed(SignInfoOf(address).Name); }
std::string Seconds(int t) { return std::to_string(t) + " s"; }
std::string OnOff(bool on) { return on ? "on" : "off"; }

std::string RouteLine(const std::string& before, const std::string& after) {
    const std::string b = Trimmed(before), a = Trimmed(after);
    if (a.empty()) return "Route number " + b + " is deleted.";
    return "Route number: " + (b.empty() ? std::string("none") : b) + " becomes " + a + ".";
}

// The pages of one sign that the plan replaces, deletes or moves.
// `near`: the page the command acts on (0: none), named where the same
// pages in a row make the one taken out any of them.
void PageChanges(int16_t address, const std::vector<std::string>& b, const std::vector<std::string>& a, int16_t near,
                 std::vector<Change>& out) {
    const size_t m = b.size(), k = a.size();
    if (m == 0) return;  // pages added replace nothing
    // An extra text kept without sections holds its pages for every sign.
    const std::string name = address == 0 ? std::string("Every sign") : SignName(address);
    const auto page = [](size_t i) { return std::to_string(i + 1); };
    if (k + 1 == m) {
        // One page taken out: the pages after it move up.
        size_t d = 0;
        while (d < k && b[d] == a[d]) ++d;
        // Taking out any page of a row of the same pages leaves the same.
        if (near >= 1 && static_cast<size_t>(near) <= d) {
            size_t j = static_cast<size_t>(near - 1);
            while (j < d && b[j] == b[j + 1]) ++j;
            if (j == d) d = static_cast<size_t>(near - 1);
        }
        if (std::equal(b.begin() + static_cast<long>(d) + 1, b.end(), a.begin() + static_cast<long>(d))) {
            std::string line = name + ": page " + page(d) + " is deleted";
            if (m == d + 2) line += ", page " + page(m - 1) + " becomes page " + page(d);
            else if (m > d + 2)
                line += ", pages " + page(d + 1) + " to " + page(m - 1) + " move up to " + page(d) + " to " + page(m - 2);
            out.push_back({line + ".", address, static_cast<int16_t>(d + 1), true});
            return;
        }
    }
    for (size_t i = 0; i < std::min(m, k); ++i)
        if (b[i] != a[i]) out.push_back({name + ": page " + page(i) + " is replaced.", address, static_cast<int16_t>(i + 1), true});
    if (k < m) {
        const std::string line = m == k + 1 ? name + ": page " + page(k) + " is deleted."
                                            : name + ": pages " + page(k) + " to " + page(m - 1) + " are deleted.";
        out.push_back({line, address, static_cast<int16_t>(k + 1), true});
    }
}

// The time a sign's pages take turns at: its first page mark's.
std::optional<int> TurnTime(const DestRecord& r, bool destination, int16_t address) {
    const std::string content = destination || gExtraPerSign ? GetSectionText(address, r.SignData) : r.SignData;
    const size_t at = content.find(kPageMark);
    if (at == std::string::npos || at + 1 >= content.size()) return std::nullopt;
    return static_cast<unsigned char>(content[at + 1]);
}

// What the plan changes of what the entry held, in sign order, the
// route number, change time, Blackout and code after the pages.
std::vector<Change> EntryChanges(const EntryPlan& e, int16_t near) {
    std::vector<Change> out;
    const bool held = !e.before.Text.empty();
    if (!held && Trimmed(e.routeBefore.value_or(std::string())).empty()) return out;
    std::vector<std::string> routes;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        const std::vector<std::string> b = SignPages(e.before, e.destination, a), n = SignPages(e.after, e.destination, a);
        if (e.destination && SignInfoOf(a).Model == "K1000") {
            // The route-number sign holds one text, shown on every page.
            const std::string was = b.empty() ? std::string() : b[0], now = n.empty() ? std::string() : n[0];
            if (held && Trimmed(was) != Trimmed(now)) routes.push_back(RouteLine(was, now));
            continue;
        }
        if (!e.destination && !gExtraPerSign) {
            PageChanges(0, b, n, near, out);
            break;
        }
        PageChanges(a, b, n, near, out);
    }
    if (e.routeBefore && e.routeAfter && Trimmed(*e.routeBefore) != Trimmed(*e.routeAfter))
        routes.push_back(RouteLine(*e.routeBefore, *e.routeAfter));
    for (const std::string& r : routes)
        if (std::none_of(out.begin(), out.end(), [&](const Change& c) { return c.line == r; })) out.push_back({r});
    // An entry left without pages is gone: its own values go with it.
    if (!held || e.after.Text.empty()) return out;
    std::optional<std::pair<int, int>> time;
    if (e.before.ChangeTime != e.after.ChangeTime) time = {e.before.ChangeTime, e.after.ChangeTime};
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress && !time; ++a) {
        const std::optional<int> was = TurnTime(e.before, e.destination, a), now = TurnTime(e.after, e.destination, a);
        if (was && now && *was != *now) time = {*was, *now};
    }
    if (time) out.push_back({"Change time: " + Seconds(time->first) + " becomes " + Seconds(time->second) + "."});
    if (e.destination && (e.before.Flag != 0) != (e.after.Flag != 0))
        out.push_back({"Blackout: " + OnOff(e.before.Flag != 0) + " becomes " + OnOff(e.after.Flag != 0) + "."});
    if (e.destination && CodeModeOn() && Trimmed(e.before.Code) != Trimmed(e.after.Code) &&
        !Trimmed(e.before.Code).empty())
        out.push_back({"Code: " + Trimmed(e.before.Code) + " becomes " + Trimmed(e.after.Code) + "."});
    return out;
}

// The changes the user sees: a command of the window on the entry the
// window shows whole changes its page shown on the shown signs and what
// the boxes show.
bool Seen(const Plan& plan, const EntryPlan& e, const Change& c) {
    if (!StoresTheWindow(plan.command) || !plan.window.ShowsWhole(e.destination, e.entry)) return false;
    if (c.sign == 0) return true;
    const std::vector<int16_t>& signs = plan.window.signs;
    return c.page == plan.window.page && std::find(signs.begin(), signs.end(), c.sign) != signs.end();
}

struct Asked {
    const EntryPlan* entry = nullptr;
    std::vector<Change> changes;
};

std::vector<Asked> AskedChanges(const Plan& plan) {
    std::vector<Asked> out;
    for (const EntryPlan& e : plan.entries) {
        if (!e.Changes()) continue;
        Asked a{&e, {}};
        const int16_t near = StoresTheWindow(plan.command) ? plan.window.page : int16_t{0};
        for (const Change& c : EntryChanges(e, near))
            if (!Seen(plan, e, c)) a.changes.push_back(c);
        if (!a.changes.empty()) out.push_back(std::move(a));
    }
    return out;
}

std::string SignList(const std::vector<int16_t>& signs) {
    std::string names;
    for (int16_t a : signs) names += (names.empty() ? "" : ", ") + SignName(a);
    return names;
}

// The entry whose edits go: the one the pictures show, else the one named.
std::string EditedEntryName(const PlanWindow& w) {
    return EntryName(w.destination, w.picturesShow ? w.shown : w.named);
}

constexpr size_t kMostLines = 20;

}  // namespace

std::vector<std::string> PlanChanges(const Plan& plan) {
    std::vector<std::string> lines;
    const std::vector<Asked> asked = AskedChanges(plan);
    const bool several = asked.size() > 1;
    for (const Asked& a : asked)
        for (const Change& c : a.changes)
            lines.push_back(several ? EntryName(a.entry->destination, a.entry->entry) + ": " + c.line : c.line);
    return lines;
}

std::string PlanQuestion(const Plan& plan) {
    const std::vector<Asked> asked = AskedChanges(plan);
    const std::vector<int16_t> lost = plan.EditsLost();
    const PlanWindow& w = plan.window;
    if (asked.empty()) {
        if (lost.empty()) return {};
        // Only the edits go.
        return gTextS105 + "\r" + EditedEntryName(w) + ": " + SignList(lost) + "\r" + gTextS106 + "\r" + gTextS107;
    }
    std::string q;
    std::vector<std::string> lines = PlanChanges(plan);
    if (plan.command == PlanCommand::Remove) {
        const EntryPlan& e = *asked.front().entry;
        const std::string named = EntryName(w.destination, w.named);
        q = w.picturesShow ? "The signs show " + EntryName(w.destination, w.shown) + "; the number box names " + named + "."
                           : "The signs show no entry; the number box names " + named + ".";
        q += "\r\nRemove changes " + EntryName(e.destination, e.entry) + ":";
    } else if (asked.size() == 1) {
        const EntryPlan& e = *asked.front().entry;
        const auto page = std::find_if(asked.front().changes.begin(), asked.front().changes.end(),
                                       [](const Change& c) { return c.pageLost; });
        q = page != asked.front().changes.end() ? ReplaceHead(e.destination, e.entry, page->page)
                                                : EntryName(e.destination, e.entry) + " already exists, change it ?";
    } else {
        q = std::to_string(asked.size()) + " entries that already exist change:";
    }
    if (lines.size() > kMostLines) {
        const size_t more = lines.size() - kMostLines;
        lines.resize(kMostLines);
        lines.push_back("... and " + std::to_string(more) + " more.");
    }
    for (const std::string& line : lines) q += "\r\n" + line;
    if (!lost.empty()) q += "\r\n" + SignList(lost) + ": the edit no Save stored is lost.";
    if (plan.command == PlanCommand::Remove) q += "\r\nRemove ?";
    return q;
}

// ------------------------------------------------------------------ asking

PlanRun::PlanRun(PlanCommand command, Scope scope, std::function<int32_t(const std::string&)> ask)
    : command_(command), scope_(scope), ask_(std::move(ask)) {}

bool AskPlan(const Plan& plan, PlanRun& run) {
    const bool changes = !AskedChanges(plan).empty();
    if (!changes) {
        if (plan.EditsLost().empty()) return true;
        return MsgBox(PlanQuestion(plan), vbOKCancel | vbExclamation) == vbOK;
    }
    if (run.toAll_ == kPlanYesToAll) return true;
    if (run.toAll_ == kPlanNoToAll) return false;
    const std::string question = PlanQuestion(plan);
    const bool one = run.scope_ == PlanRun::Scope::OneEntry;
    int32_t answer = run.ask_ ? run.ask_(question) : one ? Ui().ReplaceQuestionOne(question) : Ui().ReplaceQuestion(question);
    // About one entry there is no "to all".
    if (one && answer == kPlanYesToAll) answer = kPlanYes;
    if (one && answer == kPlanNoToAll) answer = kPlanNo;
    run.last_ = answer;
    if (answer == kPlanYesToAll || answer == kPlanNoToAll) run.toAll_ = answer;
    return answer == kPlanYes || answer == kPlanYesToAll;
}

bool AskPlan(const Plan& plan) {
    PlanRun run(plan.command);
    return AskPlan(plan, run);
}

// ------------------------------------------------------------------ applying

namespace {

ListModel& ListOf(bool destination) { return destination ? DestList : ExtraList; }

int LineOf(bool destination, int16_t n) {
    return destination ? SelectListItemForRecord(true, n) : FindListIndexByNumber(ExtraList, n);
}

void Shift(const PlanShift& s, bool up) {
    const bool dest = s.destination;
    if (up) {
        for (int16_t j = s.last; j >= s.first; --j) {
            DestRecord& moved = TableAt(dest, static_cast<int16_t>(j + 1));
            moved = TableAt(dest, j);
            if (dest) moved.Code = PadCode(std::to_string(j + 1));
        }
        TableAt(dest, s.first) = FreshRecord(dest, s.first);
        TellRecordsMoved({dest, [s](int16_t k) { return k >= s.first && k <= s.last ? static_cast<int16_t>(k + 1) : k; }});
        return;
    }
    // Closing up, every record takes its new number as its code (an extra
    // text too), and so does the number freed at the end.
    for (int16_t j = s.first; j < s.last; ++j) {
        DestRecord& moved = TableAt(dest, j);
        moved = TableAt(dest, static_cast<int16_t>(j + 1));
        moved.Code = PadCode(std::to_string(j));
    }
    TableAt(dest, s.last) = FreshRecord(dest, s.last);
    TableAt(dest, s.last).Code = PadCode(std::to_string(s.last));
    TellRecordsMoved({dest, [s](int16_t k) { return k > s.first && k <= s.last ? static_cast<int16_t>(k - 1) : k; }});
}

// The list of a list whose numbers moved, made again from its table.
void RebuildLines(bool destination) {
    ListModel& list = ListOf(destination);
    const int top = (destination ? kDestCount : kExtraCount) - 1;
    int last = top;
    while (last > 0 && TableAt(destination, static_cast<int16_t>(last)).Text.empty()) --last;
    const int listIndex = list.ListIndex(), topIndex = EntryPort().ListTopIndex(destination);
    {
        ListModel::Batch batch(list);
        list.Clear();
        // Destination 0, the default destination, has no line; extra text
        // 0 has one.
        for (int16_t i = destination ? 1 : 0; i <= last; ++i) {
            const DestRecord& r = TableAt(destination, i);
            if (!r.Text.empty()) FormatListLine(r.Text, i, list);
        }
    }
    if (!destination) return;
    if (listIndex >= 0 && listIndex < list.ListCount()) list.SetListIndex(listIndex);
    if (topIndex > 0) EntryPort().SetListTopIndex(true, topIndex);
}

// One entry written, its list line following it (unless the lines are made
// again afterwards). False: the list refused the line, and the entry is as
// it was.
bool WriteEntry(const EntryPlan& e, bool linesFollow) {
    ListModel& list = ListOf(e.destination);
    // A line shows the code (or number) and the Text: where neither
    // changes, the line stays as it is.
    if (e.before.Text == e.after.Text && e.before.Code == e.after.Code) linesFollow = false;
    // The old line is found by the record as it stands (its code).
    const int old = linesFollow && !e.before.Text.empty() ? LineOf(e.destination, e.entry) : -1;
    if (old >= 0) list.RemoveItem(old);
    TableAt(e.destination, e.entry) = e.after;
    if (e.routeAfter && InRouteTable(e.destination, e.entry)) gLineNoTable[static_cast<size_t>(e.entry)] = *e.routeAfter;
    if (!linesFollow || e.after.Text.empty()) return true;
    bool error = false;
    PlaceListLine(e.after.Text, e.entry, list, &error);
    if (!error) return true;
    TableAt(e.destination, e.entry) = e.before;
    if (e.routeBefore && InRouteTable(e.destination, e.entry)) gLineNoTable[static_cast<size_t>(e.entry)] = *e.routeBefore;
    if (old >= 0) PlaceListLine(e.before.Text, e.entry, list);
    return false;
}

}  // namespace

bool ApplyPlan(const Plan& plan) {
    if (!plan.Changes()) return true;
    // Each record stands as the plan found it, or nothing is written.
    for (const EntryPlan& e : plan.entries) {
        if (!ValidEntry(e.destination, e.entry) || !SameRecord(StandsAfterOpen(plan, e.destination, e.entry), e.before) ||
            RouteAfterOpen(plan, e.destination, e.entry) != e.routeBefore) {
            MsgBox("Nothing was stored: " + EntryName(e.destination, e.entry) +
                       " changed after the command looked at it. Try the command again.",
                   vbExclamation);
            return false;
        }
    }
    const EventsHeld held;
    const bool moves = plan.opens || plan.closes;
    if (plan.opens) Shift(*plan.opens, true);
    bool all = true;
    for (const EntryPlan& e : plan.entries)
        if (e.Changes()) all = WriteEntry(e, !moves) && all;
    if (plan.closes) Shift(*plan.closes, false);
    if (plan.opens) RebuildLines(plan.opens->destination);
    if (plan.closes && !(plan.opens && plan.opens->destination == plan.closes->destination))
        RebuildLines(plan.closes->destination);
    gDocumentModified = kTrue;
    return all;
}

bool PlanRewritesWindow(const Plan& plan) { return TouchesWindow(plan); }

void ShowPlanResult(const Plan& plan) {
    if (TouchesWindow(plan)) ShowEntryAfterCommand();
}

}  // namespace kv
