#include "app/listswitch.h"

#include <array>

#include "app/opendocument.h"
#include "app/screenentry.h"
#include "app/shownsigns.h"

#include "app/doccommands.h"
#include "app/entryload.h"
#include "app/entrywindow.h"
#include "app/signcontrols.h"
#include "data/destcodes.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "data/startup.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t WholeExtraTextSign() {
    int16_t sign = FirstSignOfModels({"K4000"});
    if (sign == 0) sign = FirstSignOfModels({"K2000_2R", "K4000", "K2000_1R"});
    if (sign == 0) sign = kLastSignAddress;
    return sign;
}

namespace {

// The signs shown on the destination list while extra texts without
// sections per sign are edited on one sign; they come back with the
// destinations.
struct ShownBeforeExtraTexts {
    bool kept = false;
    std::array<int16_t, kSignCount> shown{};
    int16_t current = 0;
    // The zoom the user chose for each sign, and the dot size it gives.
    std::array<int32_t, kSignCount> zoom{};
    std::array<int16_t, kSignCount> dotSize{};
};
ShownBeforeExtraTexts gShownBefore;

// Extra texts without sections per sign are edited on one sign (sign
// configuration and the shown-signs choice are not offered meanwhile).
void ShowOneSignForExtraTexts() {
    gShownBefore.kept = true;
    for (size_t i = 0; i < kSignCount; ++i) {
        gShownBefore.shown[i] = gSignInfo[i].Shown;
        gShownBefore.zoom[i] = gSignInfo[i].Zoom;
        gShownBefore.dotSize[i] = gSignInfo[i].DotSize;
    }
    gShownBefore.current = gCurrentSign;
    CommandPort().EnableMenuItem("Signconfig_e", false);
    CommandPort().EnableMenuItem("Signs_e", false);
    const int16_t sign = WholeExtraTextSign();
    ShowOnlySign(sign);
    SignWindow& signs = SignWindowPort();
    signs.UpdateSignControls(gCurrentSign);
    signs.LayoutSignPictures(true, false);
    if (SignInfoOf(sign).Model == "K4000") {
        signs.ResetActivePicture();
        EntryPort().ChangeAddress(SignInfoOf(sign).GraphicIndex, true, true);
    }
}

// The destination list shows again the signs it showed before the extra
// texts took one, each at the zoom it had.
void ShowSignsOfDestinations() {
    if (!gShownBefore.kept) return;
    gShownBefore.kept = false;
    for (size_t i = 0; i < kSignCount; ++i) {
        gSignInfo[i].Shown = gShownBefore.shown[i];
        gSignInfo[i].Zoom = gShownBefore.zoom[i];
        gSignInfo[i].DotSize = gShownBefore.dotSize[i];
    }
    if (IsSignAddress(gShownBefore.current) && SignInfoOf(gShownBefore.current).Shown) gCurrentSign = gShownBefore.current;
    gK1000Shown = VbBool(AnyK1000Shown());
    if (IsSignAddress(gCurrentSign)) {
        if (Left(SignInfoOf(gCurrentSign).Model, 2) == "K2") SignWindowPort().UpdateToolbarState();
        else SignWindowPort().UpdateToolbarState2();
    }
    SignWindowPort().UpdateSignControls(gCurrentSign);
    ShowDocumentSigns(true);
}

}  // namespace

void SwitchList(bool destinations) {
    CommandState& menus = CommandPort();
    ListWindow& lists = ListPort();
    if (!menus.MenuItemChecked(destinations ? "mnuTextDesttext" : "mnuTextExtratext")) {
        lists.ShowList(destinations);
        lists.SetListCaptions(destinations ? gTextS60 : gTextS92, destinations ? gTextS55 : gTextS93);
        lists.SetNumberBoxMaxLength(destinations ? 4 : 3);
        // The number box names that list's entry (a code typed for a
        // destination not stored yet comes back with it).
        SetActiveList(destinations);
        menus.CheckMenuItem("mnuTextDesttext", destinations);
        menus.CheckMenuItem("mnuTextExtratext", !destinations);
        lists.ShowBlackoutBox(destinations);
        if (destinations) {
            menus.EnableMenuItem("Signconfig_e", true);
            menus.EnableMenuItem("Signs_e", true);
        }
        WindowPort().SetChangingTextsChecked(false);
        SetPage(1);
        SetChangeTime(gDefaultChangeTime);
        if (!destinations && !gExtraPerSign) ShowOneSignForExtraTexts();
        if (destinations) ShowSignsOfDestinations();
        AdjustLists();
        menus.EnableMenuItem("mnuToolsShowtime", destinations);
        menus.EnableMenuItem("mnuToolsSuperCopy", destinations);
        // Generation commits into the destinations.
        menus.EnableMenuItem("mnuToolsGenerateLineNo", destinations);
    }
    // The route-number box of a shown route-number sign goes with the extra
    // texts and comes back with the destinations while extra texts have
    // sections per sign.
    if (gK1000Shown && (!destinations || gExtraPerSign)) lists.ShowRouteNumberBox(destinations);
    if (destinations && gStartUp) return;
    FocusEditedSign();
}

namespace {
const ResetRegistrar kReset("signs before extra texts", StateLayer::App, [] { gShownBefore = ShownBeforeExtraTexts{}; });
}  // namespace

void SwitchListByMenu(bool destinations) {
    const bool switching = !CommandPort().MenuItemChecked(destinations ? "mnuTextDesttext" : "mnuTextExtratext");
    if (switching && UnstoredEdits() && !AskSaveChanges()) {
        FocusEditedSign();
        return;
    }
    SwitchList(destinations);
    // The pictures show the entry the number box names in that list (empty
    // signs where it holds nothing).
    if (switching) ReloadCurrentEntry();
}

}  // namespace kv
