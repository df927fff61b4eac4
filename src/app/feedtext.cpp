#include "app/feedtext.h"

#include "app/commit.h"
#include "app/entrywindow.h"
#include "app/headstate.h"
#include "app/signcontrols.h"
#include "app/signkeys.h"
#include "data/signtable.h"
#include "data/records.h"
#include "engine/editstate.h"
#include "app/screenentry.h"
#include "engine/alignment.h"
#include "engine/routenumber.h"
#include "engine/textedit.h"
#include "engine/textstrip.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gFeedMode = 0;

namespace {

bool gFeedRunning = false;
bool gHandingOver = false;
std::string gLeftOut;

// The characters the sign being typed on holds: the text sign's strip, or
// the cells of the graphic sign's editor.
int HeldCharacters() {
    if (gTextSignActive) return gCodeCount;
    int n = 0;
    for (int c = 1; c <= kCellPoolSize; ++c)
        if (IsUsedCell(c)) ++n;
    return n;
}

// Ends a feed however it ends.
struct FeedScope {
    FeedScope() { gFeedRunning = true; }
    ~FeedScope() {
        gFeedRunning = false;
        gHandingOver = false;
        gFeedMode = 0;
    }
};

}  // namespace

bool FeedingText() { return gHandingOver; }

bool FeedRunning() { return gFeedRunning; }

void TypeFedCharacter(int16_t code) {
    const int before = HeldCharacters();
    int16_t key = code;
    if (gTextSignActive) TypeOnStrip(key);
    else TypeOnSignPicture(key);
    // Enter and Backspace edit; every other code is a character to show.
    if (code != 13 && code != 8 && HeldCharacters() <= before) gLeftOut += static_cast<char>(code);
}

const std::string& FedCharactersLeftOut() { return gLeftOut; }

namespace {

bool IsRouteNumberSign(int16_t sign) {
    return sign != 0 && IsSignAddress(sign) && SignInfoOf(sign).Model == "K1000";
}

// The text typed key by key into the sign's editor, typed as text whatever
// mode the editor is in; false when the sign took none of it and
// `noEmptyPage` asks for no empty page. The editor's content is then
// handed over to be stored.
bool TypeIntoSign(const std::string& text, bool noEmptyPage) {
    gFeedMode = 2;
    {
        // A text is typed as text: in graphic mode the keys would draw
        // nothing, and the page would be stored empty.
        const EditorInTextMode typed;
        for (unsigned char c : text) {
            int16_t key = c;
            EntryPort().FeedKey(key);
        }
    }
    if (noEmptyPage && HeldCharacters() == 0) return false;
    // The page the text names is stored, whatever the sign took of it.
    NoteContentToStore(gTextSignActive ? kStripEditor : CurrentGraphicEditor());
    return true;
}

}  // namespace

bool SkrivTextISkylt(const std::string& text, int16_t, int16_t& sign, bool noEmptyPage, PlanRun* run) {
    if (gFeedRunning) return false;
    FeedScope scope;
    gLeftOut.clear();
    gHandingOver = true;
    DoEvents();
    if (IsRouteNumberSign(sign)) {
        SetRouteText(text);
        NoteContentToStore(kRouteBoxEditor);
    } else if (!TypeIntoSign(text, noEmptyPage)) {
        return false;
    }
    gHandingOver = false;
    // The text is what the feed changes: the entry keeps its change time
    // and blackout, whatever the window's boxes show.
    const EntryKeepsTimeAndFlag entryOwn;
    const bool stored = SaveAndNew(run);
    DoEvents();
    return run == nullptr || stored;
}

bool FeedTextInto(const ToolTarget& target, const std::string& text, int16_t sign, PlanRun& run) {
    if (gFeedRunning) return false;
    FeedScope scope;
    gLeftOut.clear();
    gHandingOver = true;
    // The sign draws the target's route number, not the window's.
    const RouteNumberDrawnOf drawn(target.at.destination, target.at.entry);
    ToolTarget into = target;
    if (IsRouteNumberSign(sign)) into.route = text;
    else TypeIntoSign(text, false);
    gHandingOver = false;
    const bool stored = SaveInto(into, run);
    // The sign starts empty for the next text.
    const int16_t alignment = gTextAlignment;
    EmptyEditorForNextEntry();
    SetAlignment(alignment, false, true, true);
    return stored;
}

void ResetFeedText() {
    gLeftOut.clear();
    gFeedMode = 0;
    gFeedRunning = false;
    gHandingOver = false;
}

namespace {
const ResetRegistrar kReset("feeding text", StateLayer::App, ResetFeedText);
}  // namespace

}  // namespace kv
