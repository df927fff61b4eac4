#include "app/saveplan.h"

#include <algorithm>

#include "data/destcodes.h"
#include "data/headmode.h"
#include "data/inverted.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/markup.h"
#include "engine/rowtidy.h"
#include "engine/signcommands.h"
#include "platform/vb.h"

namespace kv {

namespace {

// One Save's computation on the copy of the entry it stores into.
class SaveOnCopy {
public:
    SaveOnCopy(EntryPlan& e, SaveOutcome& out, const SaveTarget& target)
        : e_(e), r_(e.after), out_(out), target_(target), dest_(e.destination),
          sections_(e.destination || gExtraPerSign), page_(target.at.page),
          code_(e.destination ? target.code : std::string()) {}

    // The record takes the Save's change time (and a destination its
    // Blackout) with every page written or taken off.
    void TakeTimeAndFlag() {
        r_.ChangeTime = target_.changeTime;
        if (dest_) r_.Flag = VbBool(target_.blackout);
    }

    int16_t PagesOf(int16_t address) const {
        return static_cast<int16_t>(SignPages(r_, dest_, address).size());
    }

    // The page as loaded stays: its bytes at its number (a sign of one page
    // shows it on every page); its page marks take the change time.
    void Keep(const SignStore& s) {
        if (sections_) SetSectionPageAt(r_.SignData, s.address, s.keepPage, s.page.data, time());
        else SetContentPageAt(r_.SignData, s.keepPage, s.page.data, time());
        if (dest_ && (s.road != Road::TextSign || gDestCodesOn)) r_.Code = PadCode(code_);
        TakeTimeAndFlag();
        Written(s);
    }

    // The page shown taken off the sign, as Remove takes it: its text, its
    // bytes and its inverted text; an entry left without any page is free
    // again, without code.
    void TakeOff(const SignStore& s) {
        const int16_t page = s.road == Road::RouteNumber ? int16_t{1} : page_;
        if (PagesOf(s.address) < page) return;
        InvertRemovePageIn(r_, sections_, s.address, page);
        DeletePage(s.address, page);
        out_.showAnew.push_back(s.address);
        if (r_.Text.empty()) {
            // Free again: nothing of it is left, its Blackout neither.
            r_.SignData.clear();
            r_.AltText.clear();
            r_.Flag = kFalse;
            if (dest_) r_.Code = "    ";
            out_.emptied = true;
            return;
        }
        // The pages the sign keeps change at the time the Save stores.
        if (sections_) {
            const std::string section = GetSignSection(r_.SignData, s.address);
            if (!section.empty()) r_.SignData = ReplaceSection(r_.SignData, s.address, SetPageTimes(section, time()));
        } else {
            r_.SignData = SetPageTimes(r_.SignData, time());
        }
        TakeTimeAndFlag();
    }

    // What the sign shows, written at the page shown.
    void Write(const SignStore& s) {
        const PageToStore& p = s.page;
        if (!dest_ && s.road != Road::Graphic && s.road != Road::TextSign) return;
        if (s.road == Road::RouteNumber) {
            // The route-number sign holds one text.
            if (!GetSignSection(r_.SignData, s.address).empty()) DeletePage(s.address, 1);
            const std::string text = target_.route.value_or(std::string());
            SetSignField(r_, s.address, page_, text);
            SetSectionPageAt(r_.SignData, s.address, page_, text, time());
            r_.Code = PadCode(code_);
        } else {
            if (sections_) {
                SetSignField(r_, s.address, page_, p.markup);
                SetSectionPageAt(r_.SignData, s.address, page_, p.data, time());
            } else {
                r_.Text = SetHashField(r_.Text, page_, p.markup);
                SetContentPageAt(r_.SignData, page_, p.data, time());
            }
            if (s.road == Road::Graphic) {
                // The inverted text goes where SignData put the page.
                const int16_t landed = std::min(page_, PagesOf(s.address));
                InvertStorePageIn(r_, sections_, s.address, landed, p.inverted.value_or(p.data), time());
                r_.Srad = BuildTimeString();
            }
            // With codes a destination is known by its code alone: one
            // stored through its text sign takes it too.
            if (dest_ && (s.road == Road::Graphic || gDestCodesOn)) r_.Code = PadCode(code_);
        }
        TakeTimeAndFlag();
        Written(s);
        const int16_t landed = std::min(page_, PagesOf(s.address));
        if (s.road != Road::RouteNumber && landed != page_ && landed >= 1)
            out_.storedElsewhere += (out_.storedElsewhere.empty() ? "" : " ") + Trim(SignInfoOf(s.address).Name) +
                                    " has no page " + std::to_string(page_) + ": what it shows was stored as its page " +
                                    std::to_string(landed) + ".";
    }

    // A sign that shows the destination's route number by itself keeps a
    // reference to it: "<" route number ">" while route numbers are kept
    // per destination, else "<L>".
    void RouteReference(int16_t address) {
        std::string mark = "<L>";
        if (e_.routeAfter) mark = "<" + *e_.routeAfter + ">";
        SetSignField(r_, address, page_, mark);
        SetSectionPageAt(r_.SignData, address, page_, BuildTextHeader(), time());
        TakeTimeAndFlag();
    }

private:
    int16_t time() const { return target_.changeTime; }
    void DeletePage(int16_t address, int16_t page) { DeletePageIn(r_, sections_, address, page); }

    // The inverted-text store keeps the sign's pages in step; the editor
    // holds the page it was written to.
    void Written(const SignStore& s) {
        InvertKeepPagesIn(r_, sections_, s.address, s.road != Road::Graphic);
        const int16_t pages = PagesOf(s.address);
        const int16_t landed = std::min(page_, pages);
        out_.written.push_back({s.address, s.road, landed, s.content});
        // A route-number sign holds one text, shown on every page.
        if (s.road != Road::RouteNumber && landed != page_ && pages != 1) out_.showAnew.push_back(s.address);
    }

    EntryPlan& e_;
    DestRecord& r_;
    SaveOutcome& out_;
    const SaveTarget& target_;
    bool dest_, sections_;
    int16_t page_;
    std::string code_;
};

}  // namespace

SavePlan PlanSave(PlanCommand command, const std::vector<SignStore>& stores, int16_t current, const SaveTarget& target,
                  const std::optional<PlanShift>& opens) {
    SavePlan s{Plan(command), {}};
    s.plan.opens = opens;
    const bool dest = target.at.destination;
    EntryPlan& e = s.plan.Entry(dest, target.at.entry);
    // The route number kept per destination is the route-number box's (a
    // tool's: the one it hands over).
    if (e.routeAfter && target.route) e.routeAfter = target.route;
    SaveOnCopy save(e, s.outcome, target);
    // With the extra texts shown, a sign that shows the route number by
    // itself still gets its reference in the destination the number box
    // names in the destination list (a tool writes its own entry alone).
    std::vector<int16_t> references;
    auto next = stores.begin();
    for (int16_t address = kLastSignAddress; address >= kFirstSignAddress; --address) {
        if (next != stores.end() && next->address == address) {
            const SignStore& store = *next++;
            // An insert's new entry holds what the signs show: a page kept
            // as loaded is the entry's that moves on, and is copied.
            if (store.what == ShownWrite::Keep && !opens) save.Keep(store);
            else if (store.what == ShownWrite::Keep) save.Write(store);
            else if (store.what == ShownWrite::Write && store.empty) save.TakeOff(store);
            else if (store.what == ShownWrite::Write) save.Write(store);
        }
        if (gPictureImportActive && address != current) continue;
        if (!SignInfoOf(address).RouteNoShown) continue;
        if (dest) save.RouteReference(address);
        else if (target.window) references.push_back(address);
    }
    // The change time and the Blackout belong to the destination, not to a
    // page: a Save stores them even where no page had to be written.
    if (dest && !gPictureImportActive && !e.after.Text.empty()) save.TakeTimeAndFlag();
    if (!references.empty()) {
        // (`e` is not used past here: the plan's entries may move.)
        EntryPlan& d = s.plan.Entry(true, gCurrentDest);
        const std::string mark = d.routeBefore ? "<" + *d.routeBefore + ">" : std::string("<L>");
        for (int16_t address : references) {
            SetSignField(d.after, address, target.at.page, mark);
            SetSectionPageAt(d.after.SignData, address, target.at.page, BuildTextHeader(), target.changeTime);
        }
        d.after.ChangeTime = target.changeTime;
        d.after.Flag = VbBool(target.blackout);
    }
    return s;
}

}  // namespace kv
