/*
 * Holds the main window's state that depends on the current sign's model: the flags and saved
 * control values of the text-sign line mode, which the registered reset clears. Helpers walk the
 * sign table in address order to name the shown signs, size a text sign's strip and find signs by
 * model. CountSignPages reads the current record to count a sign's pages. ShowOnlySign changes
 * gCurrentSign and the shown flags, then has the sign window update its toolbar for the model
 * family.
 */
#include "app/signcontrols.h"

#include "data/charmap.h"
#include "data/fieldtext.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/editstate.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "app/plan.h"
#include "app/signsel.h"
#include "app/shownsigns.h"

namespace kv {

int16_t gTextSignActive = kFalse;
// Indexed in the order of TextSignModeItems.
std::array<int16_t, kTextSignModeItems> gSavedControlState{};
int16_t gSavedCursorScale = 0;
std::string gSavedEditorFont;
int16_t gK1000Shown = kFalse;

// True as soon as one shown sign has the model "K1000".
bool AnyK1000Shown() {
    for (int a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        const SignInfo& s = SignInfoOf(static_cast<int16_t>(a));
        if (s.Model == "K1000" && s.Shown) return true;
    }
    return false;
}

bool AskSaveChanges(int16_t page) {
    // Only what a shown sign holds and no Save stored would be lost: the
    // question names the entry and those signs.
    return AskPlan(Plan(PlanCommand::Leave, page));
}

// Built once. Only "cutALL_E" is set to true while the mode is on; every other item is set to
// false.
const std::array<TextSignModeItem, kTextSignModeItems>& TextSignModeItems() {
    using K = TextSignModeItem;
    static const std::array<TextSignModeItem, kTextSignModeItems> items{{
        {"Cut_e", K::MenuItem, false, false},
        {"Paste_e", K::MenuItem, false, false},
        {"Del_e", K::MenuItem, false, false},
        {"cutALL_E", K::MenuItem, false, true},
        {"Im_e", K::MenuItem, false, false},
        {"Export_e", K::MenuItem, false, false},
        {"auto_e", K::MenuItem, false, false},
        {"ExpandMore_e", K::MenuItem, false, false},
        {"ExpandLess_e", K::MenuItem, false, false},
        {"ShowLineNo_e", K::MenuItem, false, false},
        {"Font_e", K::MenuItem, false, false},
        {"Show_e", K::MenuItem, false, false},
        {"LineNo_lbl", K::Label, true, false},
        {"LineNo_txt", K::TextBox, true, false},
        {"Ln_e", K::MenuItem, false, false},
    }};
    return items;
}

// joined begins with ", "; substr(1) drops only the comma, so FRONT and REAR give " FRONT, REAR".
std::string ShownSignNames(bool routeNumberShown) {
    std::string joined;
    for (int a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        const SignInfo& s = SignInfoOf(a);
        if (routeNumberShown ? s.RouteNoShown : s.Shown) joined += ", " + s.Name;
    }
    // The caption drops the first character of the joined text.
    return joined.empty() ? joined : joined.substr(1);
}

// Shown one-row and two-row text signs other than `current` are listed as not on screen; with
// none, the tip stays "".
ShownSignsList ShownSignsCaption(int16_t current) {
    std::vector<std::string> hidden;
    for (int a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        const SignInfo& s = SignInfoOf(a);
        if (s.Shown && a != current && (s.Model == "K2000_1R" || s.Model == "K2000_2R")) hidden.push_back(s.Name);
    }
    ShownSignsList list{ShownSignNames(false), {}};
    if (hidden.empty()) return list;
    list.caption += " (" + ListInWords(hidden) + " not on screen)";
    list.tip = "The window shows one text sign, and only while it is the shown sign of the lowest address. To see "
               "or edit " + ListInWords(hidden) + ", leave the signs of lower addresses out of Options > Shown signs.";
    return list;
}

// A one-row sign of width 20 gives 597 x 37; a two-row sign uses h, so h = 16 gives 477 x 79.
StripSize TextStripSize(const std::string& model, int16_t w, int16_t h) {
    if (model == "K2000_1R") return {30 * w - 3, 37};
    if (model == "K2000_2R") return {30 * h - 3, 79};
    return {};
}

// A current record index out of range gives 0 pages.
int16_t CountSignPages(int16_t address) {
    if (address == -1) address = gCurrentSign;
    std::string text;
    if (gDestListActive) {
        if (gCurrentDest < 0 || gCurrentDest >= kDestCount) return 0;
        text = GetSignText(gDestList[gCurrentDest].Text, address);
    } else {
        if (gCurrentExtra < 0 || gCurrentExtra >= kExtraCount) return 0;
        text = gExtraList[gCurrentExtra].Text;
        if (gExtraPerSign) text = GetSignText(text, address);
    }
    return CountHashMarks(text);
}

int16_t FirstListedSign() { return SignSelFirstRow(); }

// The saved font wins. The start font for the sign's height is used only when it is a single
// character after trimming.
std::string EditorFontAfterStrip() {
    if (!gSavedEditorFont.empty()) return gSavedEditorFont;
    if (IsSignAddress(gCurrentSign)) {
        const std::string start = Trim(DefaultStartFontOfHeight(SignInfoOf(gCurrentSign).Height));
        if (start.size() == 1) return start;
    }
    return gCurrentFontCode;
}

// Addresses form the outer loop, so the lowest address with any listed model wins, whatever the
// order of the models.
int16_t FirstSignOfModels(std::initializer_list<const char*> models) {
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a)
        for (const char* m : models)
            if (SignInfoOf(a).Model == m) return a;
    return 0;
}

// An invalid address leaves no sign shown and gCurrentSign unchanged, and no toolbar update runs.
// Models starting with "K2" take UpdateToolbarState and all others take UpdateToolbarState2.
void ShowOnlySign(int16_t address) {
    for (SignInfo& s : gSignInfo) s.Shown = kFalse;
    if (!IsSignAddress(address)) return;
    gCurrentSign = address;
    SignInfo& s = SignInfoOf(address);
    s.Shown = kTrue;
    if (Left(s.Model, 2) == "K2") SignWindowPort().UpdateToolbarState();
    else SignWindowPort().UpdateToolbarState2();
}

void ResetSignControls() {
    gTextSignActive = kFalse;
    gSavedControlState.fill(0);
    gSavedCursorScale = 0;
    gSavedEditorFont.clear();
    gK1000Shown = kFalse;
}

namespace {
const ResetRegistrar kReset("sign controls", StateLayer::App, ResetSignControls);
}  // namespace

}  // namespace kv
