#include "app/windowcommands.h"

#include "app/screenentry.h"

#include "app/entryload.h"
#include "app/routetools.h"
#include "app/signcontrols.h"
#include "data/charmap.h"
#include "data/language.h"
#include "data/records.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gPrinting = kFalse;

void RunRouteNumberTool(bool copy, const std::function<void()>& window) {
    if (!AskSaveChanges()) return;
    if (copy) {
        // The copy writes each destination through its own plan and names
        // none of them: the window stays on its entry. Copy mode ends
        // however the tool ends.
        struct CopyScope {
            CopyScope() { gSuperCopyMode = kTrue; }
            ~CopyScope() { gSuperCopyMode = kFalse; }
        } scope;
        if (window) window();
    } else if (window) {
        window();
    }
    // The tool rewrote stored entries (and generation typed into the
    // pictures): the window shows what the entry on screen holds now.
    if (RouteToolRan()) ShowEntryAfterCommand();
    SignPicturePort().FocusSignPicture();
}

void ShowSymbols(const std::function<void(const std::string& caption)>& window) {
    const std::string font = gCurrentFontCode;
    const auto restore = [&font] {
        gCurrentFontCode = font;
        ReadCharMap(font);
    };
    try {
        ReadCharMap("g");
        if (window) window(gTextS110);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void ResetWindowCommands() {
    gPrinting = kFalse;
}

namespace {
const ResetRegistrar kReset("window commands", StateLayer::App, ResetWindowCommands);
}  // namespace

}  // namespace kv
