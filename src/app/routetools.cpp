#include "app/routetools.h"

#include "app/screenentry.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/commit.h"
#include "app/feedtext.h"
#include "app/entrywindow.h"
#include "app/headstate.h"
#include "app/plan.h"
#include "app/signcontrols.h"
#include "data/charmap.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/markup.h"
#include "files/document.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/progress.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gSuperCopyMode = kFalse;

namespace {

bool gToolRan = false;

constexpr const char* kSuperCopyCaption = "Super copy....";

std::string Padded(const std::string& s, size_t width) {
    std::string out = s.substr(0, std::min(s.size(), width));
    out.resize(width, ' ');
    return out;
}

bool UsedWithModel(int16_t address, std::initializer_list<const char*> models) {
    if (!IsSignAddress(address) || !gSignEntry[static_cast<size_t>(address - kFirstSignAddress)].Used) return false;
    const std::string& model = SignInfoOf(address).Model;
    return std::any_of(models.begin(), models.end(), [&](const char* m) { return model == m; });
}

const SignEntry& EntryOf(int16_t address) { return gSignEntry[static_cast<size_t>(address - kFirstSignAddress)]; }

// The pictures and flags of the window as a run found them, put back
// however the run ends.
class ShownSignsKept {
public:
    explicit ShownSignsKept(RouteToolWindow& window) : window_(window) {
        current_ = gCurrentSign;
        k1000_ = gK1000Shown;
        // Route numbers are typed as text, whatever the editor's mode was,
        // in the route-number font; the editor's own font comes back after.
        editorMode_ = gEditorActive;
        font_ = gCurrentFontCode;
        // Each route number is committed as Save and new does, which
        // unticks the changing texts: the box comes back as it was.
        changingTexts_ = EntryPort().ChangingTextsShown();
        // The pictures are typed on and laid out for the targets; they
        // count as the window's entry again afterwards, which the window
        // then shows anew.
        shownEntry_ = PicturesShow();
        gEditorActive = 1;
        for (size_t i = 0; i < gSignInfo.size(); ++i) {
            shown_[i] = gSignInfo[i].Shown;
            gSignInfo[i].Shown = kFalse;
        }
        gGeneratingRouteNumbers = kTrue;
    }
    ~ShownSignsKept() {
        gGeneratingRouteNumbers = kFalse;
        for (size_t i = 0; i < gSignInfo.size(); ++i) gSignInfo[i].Shown = shown_[i];
        gCurrentSign = current_;
        gK1000Shown = k1000_;
        gEditorActive = editorMode_;
        PutBackShownEntry(shownEntry_);
        try {
            WindowPort().SetChangingTextsChecked(changingTexts_);
            if (gCurrentFontCode != font_ && !font_.empty()) ReadCharMap(font_);
            window_.LayoutSigns();
            window_.RestoreSigns();
        } catch (...) {
            // The run's own error is the one reported.
        }
    }

private:
    RouteToolWindow& window_;
    std::array<int16_t, kSignCount> shown_{};
    int16_t current_ = 0, k1000_ = 0, editorMode_ = 1;
    bool changingTexts_ = false;
    ShownEntry shownEntry_;
    std::string font_;
};

// The caption of a tool's question about a target sign.
std::string SignCaption(int16_t target) { return "Sign " + std::to_string(target) + ", " + SignInfoOf(target).Name; }

// A destination's route number, as the master's route-number field holds it.
struct RouteOf {
    int16_t dest = 0;
    std::string route;
};

// What the replace question adds for a target: a graphic sign's page 1
// becomes the route number alone.
std::string ReplaceNote(int16_t target) {
    if (SignInfoOf(target).Model != "K4000") return {};
    return "On " + Trim(SignInfoOf(target).Name) + " (sign " + std::to_string(target) +
           ") the route number replaces the text of page 1.";
}

// The target the run types into: shown alone, a graphic sign with its
// picture laid out and its editor ready in the route-number font of its
// height, a route-number sign with the route-number box taking its number.
// The run goes destination by destination, so the target changes within a
// destination; a graphic sign of the size of the one before takes its
// picture as it stands.
class TargetInHand {
public:
    explicit TargetInHand(RouteToolWindow& window) : window_(window) {}
    void Take(int16_t target) {
        if (target == current_) return;
        SignInfo& s = SignInfoOf(target);
        const bool graphic = s.Model == "K4000";
        const bool sameSize = graphic && IsSignAddress(graphic_) && SignInfoOf(graphic_).Width == s.Width &&
                              SignInfoOf(graphic_).Height == s.Height;
        if (IsSignAddress(current_)) SignInfoOf(current_).Shown = kFalse;
        gK1000Shown = kFalse;
        current_ = target;
        s.Shown = kTrue;
        if (!graphic) {
            gK1000Shown = kTrue;
            window_.TypeIntoRouteNumberSign(target);
            return;
        }
        if (sameSize) {
            // The picture and its layers stand as they are: the sign takes them.
            s.GraphicIndex = SignInfoOf(graphic_).GraphicIndex;
        } else {
            window_.LayoutSigns();
        }
        graphic_ = target;
        window_.TypeIntoGraphicSign(target);
        font_ = DefaultRouteNoFontOfHeight(s.Height);
        if (!font_.empty() && gCurrentFontCode != font_) ReadCharMap(font_);
        DoEvents();
    }
    // The route-number font of the graphic sign in hand ("" for none).
    const std::string& Font() const { return font_; }
    ~TargetInHand() {
        if (IsSignAddress(current_)) SignInfoOf(current_).Shown = kFalse;
    }
    TargetInHand(const TargetInHand&) = delete;
    TargetInHand& operator=(const TargetInHand&) = delete;

private:
    RouteToolWindow& window_;
    int16_t current_ = 0, graphic_ = 0;
    std::string font_;
};

}  // namespace

int32_t RouteToolWindow::ReplaceQuestion(const std::string&, const std::string& question) {
    return Ui().ReplaceQuestion(question);
}

RouteToolLists RouteToolSignLists() {
    RouteToolLists lists;
    const bool copy = gSuperCopyMode != 0;
    lists.targetsSelected = !copy;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        const SignEntry& e = EntryOf(a);
        const std::string name = Padded(e.Name, 8), dim = Padded(e.Dimension, 6);
        const bool target = copy ? UsedWithModel(a, {"K4000"}) : a >= 9 && UsedWithModel(a, {"K1000", "K4000"});
        if (target) lists.targets.push_back({a, std::to_string(a) + "\t" + name + "\t" + dim});
        const bool master = UsedWithModel(a, {"K4000"}) && (copy || a <= 8);
        if (master) lists.masters.push_back({a, std::to_string(a) + "    " + name + "   " + dim});
    }
    return lists;
}

RouteToolTexts RouteToolCaptions() {
    if (gSuperCopyMode) return {kSuperCopyCaption, "Copy text from sign:", "Copy to sign:"};
    return {LangText("S2900", "Generate routenumbers"), LangText("S2901", "Generate from sign:"),
            LangText("S2902", "Generate to sign(s):")};
}

void OpenRouteTool() { gToolRan = false; }

bool RouteToolRan() { return gToolRan; }

void GenerateRouteNumbers(int16_t master, const std::vector<int16_t>& targets, RouteToolWindow& window) {
    if (!gDestListActive || !IsSignAddress(master)) return;
    gToolRan = true;
    // The master is not a target: its route numbers stay as they are while
    // the run writes.
    std::vector<RouteOf> routes;
    const int16_t last = std::min<int16_t>(LastUsedNumber(DestList), kDestCount - 1);
    for (int16_t n = 1; n <= last; ++n) {
        std::string route = GetLineTagText(GetSignText(DestAt(n).Text, master));
        if (!route.empty()) routes.push_back({n, std::move(route)});
    }
    if (routes.empty()) {
        MsgBox(NothingToGenerateMessage(master), vbInformation);
        return;
    }
    std::vector<int16_t> chosen;
    for (int16_t t : targets)
        if (IsSignAddress(t)) chosen.push_back(t);
    bool cancelled = false;
    int16_t lastDone = 0;
    {
        ShownSignsKept kept(window);
        // Each route number is stored into its destination's page 1 while
        // the window stays on its entry; the list box shows the lines
        // written once, when the run ends, instead of at every destination.
        const ListModel::Batch listShownAtTheEnd(DestList);
        TargetInHand hand(window);
        // Each destination's plan for each target is asked through the
        // run, in the target's window, where it replaces what the target
        // held (its route number, or a graphic sign's page 1): Yes to all
        // and No to all hold for this run alone.
        int16_t asking = 0;
        PlanRun run(PlanCommand::RouteGeneration, PlanRun::Scope::EntryByEntry, [&](const std::string& question) {
            const std::string note = ReplaceNote(asking);
            return window.ReplaceQuestion(SignCaption(asking), note.empty() ? question : question + "\r\n" + note);
        });
        // A target that holds nothing of the destination gets its route
        // number without a question: nothing is replaced.
        PlanRun unasked(PlanCommand::RouteGeneration, PlanRun::Scope::EntryByEntry,
                        [](const std::string&) { return kPlanYes; });
        // The run goes destination by destination, each into every target
        // chosen: a Cancel stops it before the next destination, so that
        // every destination holds the route number on all the targets the
        // user let it write, or is as it was.
        RunProgress progress("Generating route numbers", static_cast<int32_t>(routes.size()));
        bool wroteOnce = false;
        int32_t done = 0;
        for (const RouteOf& r : routes) {
            if (progress.Cancelled()) {
                cancelled = true;
                break;
            }
            for (int16_t target : chosen) {
                asking = target;
                hand.Take(target);
                if (!hand.Font().empty() && gCurrentFontCode != hand.Font()) ReadCharMap(hand.Font());
                const ToolTarget into{{true, r.dest, 1}, {}, std::nullopt};
                const bool held = !GetSignSection(DestAt(r.dest).SignData, target).empty();
                if (!FeedTextInto(into, r.route, target, held ? run : unasked)) continue;
                // The first write of a run is done once more, so that
                // whatever the editor held before the run is gone from it;
                // it writes what this run just stored, asking nothing.
                if (!wroteOnce) {
                    if (!hand.Font().empty() && gCurrentFontCode != hand.Font()) ReadCharMap(hand.Font());
                    FeedTextInto(into, r.route, target, unasked);
                }
                wroteOnce = true;
            }
            lastDone = r.dest;
            progress.Step(++done);
        }
    }
    // A run cancelled says how far it went, once the window is back.
    if (cancelled) MsgBox(GenerationCancelledMessage(lastDone), vbInformation);
}

std::string NothingToGenerateMessage(int16_t master) {
    return "No destination holds a route number on " + Trim(SignInfoOf(master).Name) + " (sign " +
           std::to_string(master) + "): nothing was generated.";
}

std::string GenerationCancelledMessage(int16_t lastDone) {
    if (lastDone <= 0) return "Route-number generation cancelled: no destination was written.";
    return "Route-number generation cancelled after " + EntryName(true, lastDone) +
           ": the destinations up to it hold their route numbers on the chosen signs, the ones after it are as "
           "they were.";
}

namespace {

// The master's pages of one destination as super copy writes them into a
// target: the master's section of each field with the target's head, page
// marks at the destination's own change time. No text or no data: the
// master holds nothing there; no alt: it keeps no inverted text.
struct MasterPages {
    std::string text, data, alt;
};

std::optional<MasterPages> PagesForTarget(const DestRecord& r, int16_t master, int16_t target) {
    const std::string text = GetSignText(r.Text, master);
    const std::string data = GetSignSection(r.SignData, master);
    const std::string& masterName = SignInfoOf(master).Name;
    const std::string& targetName = SignInfoOf(target).Name;
    if (text.empty() || data.empty() || targetName.empty()) return std::nullopt;
    MasterPages p;
    p.text = kSectionMark + targetName + text.substr(1 + masterName.size());
    p.data = SetPageTimes(data.substr(2), r.ChangeTime);
    const std::string alt = GetSignSection(r.AltText, master);
    if (!alt.empty()) p.alt = SetPageTimes(alt.substr(2), r.ChangeTime);
    return p;
}

// A field laid out like SignData with the target's section's content
// replaced (added in address order when it had none).
void PutSection(std::string& field, int16_t target, const std::string& content) {
    if (GetSignSection(field, target).empty()) field = InsertSection(field, target, content);
    else field = ReplaceSection(field, target, SectionKey(target) + content);
}

// The target's sections of the record become the master's pages, whole:
// its text, its sign data and its inverted text (none when the master
// keeps none).
void WritePages(DestRecord& r, int16_t target, const MasterPages& p) {
    if (GetSignText(r.Text, target).empty()) r.Text += p.text;
    else r.Text = SetSignText(target, r.Text, p.text);
    PutSection(r.SignData, target, p.data);
    if (!p.alt.empty()) PutSection(r.AltText, target, p.alt);
    else if (!GetSignSection(r.AltText, target).empty()) r.AltText = ReplaceSection(r.AltText, target, "");
}

}  // namespace

void SuperCopy(int16_t master, const std::vector<int16_t>& targets, RouteToolWindow& window) {
    if (!gDestListActive || !IsSignAddress(master)) return;
    gToolRan = true;
    // A step of the run is one destination with text copied into one target.
    const int16_t last = std::min<int16_t>(LastUsedNumber(DestList), kDestCount - 1);
    std::vector<int16_t> entries;
    for (int16_t n = 1; n <= last; ++n)
        if (!DestAt(n).Text.empty()) entries.push_back(n);
    const auto copies = static_cast<int32_t>(
        std::count_if(targets.begin(), targets.end(), [master](int16_t t) { return t != master && IsSignAddress(t); }));
    // The window's edits were asked about before the tool opened: the
    // destinations' plans take the window as it stands, without them.
    PlanWindow seen = Plan(PlanCommand::SuperCopy).window;
    seen.edited.clear();
    int16_t asking = 0;
    PlanRun run(PlanCommand::SuperCopy, PlanRun::Scope::EntryByEntry,
                [&](const std::string& question) { return window.ReplaceQuestion(SignCaption(asking), question); });
    // The list box shows the lines written once, when the run ends.
    const ListModel::Batch listShownAtTheEnd(DestList);
    RunProgress progress("Copying texts between signs", copies * static_cast<int32_t>(entries.size()));
    int32_t done = 0;
    bool cancelled = false;
    for (int16_t target : targets) {
        if (target == master) {
            MsgBox("Same address!", vbInformation);
            continue;
        }
        if (!IsSignAddress(target)) continue;
        asking = target;
        for (int16_t n : entries) {
            // Cancel stops before the next destination: each one is copied
            // whole or not at all.
            if (progress.Cancelled()) {
                cancelled = true;
                break;
            }
            window.ShowCaption(std::string(kSuperCopyCaption) + " (" + std::to_string(target) + ": " +
                               std::to_string(n) + ")");
            // The destination's plan: the target's pages become the
            // master's, whole. Asked where it replaces or deletes a page
            // the target held; the answer holds for all its pages.
            Plan plan(PlanCommand::SuperCopy, seen);
            EntryPlan& e = plan.Entry(true, n);
            if (const std::optional<MasterPages> pages = PagesForTarget(e.before, master, target)) {
                WritePages(e.after, target, *pages);
                if (plan.Changes() && AskPlan(plan, run)) ApplyPlan(plan);
            }
            progress.Step(++done);
        }
        if (cancelled) break;
    }
}

void ResetRouteTools() {
    gSuperCopyMode = kFalse;
    gToolRan = false;
}

namespace {
const ResetRegistrar kReset("route-number tools", StateLayer::App, ResetRouteTools);
}  // namespace

}  // namespace kv
