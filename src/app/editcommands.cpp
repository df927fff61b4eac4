/*
 * Carries out the edit commands on the sign picture and the cursor blink. Copy, paste and delete
 * split on gEditorActive: 2 works on a graphic selection through gGraphicClipboard, and any other
 * value works on marked text cells. The graphic-file helpers propose a ".grf" name, check for a
 * selection and read or write graphic text. Each timer tick toggles and places either the strip
 * cursor or the cursor picture, whose size and place are scaled by the sign's dot size.
 * PreviousBlinkState carries the blink state from one tick to the next, and ResetEditCommands
 * clears it and the clipboard.
 */
#include "app/editcommands.h"

#include "app/headstate.h"
#include "app/signcontrols.h"
#include "app/textrows.h"
#include "data/language.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/signtable.h"
#include "engine/alignment.h"
#include "engine/dotlayers.h"
#include "engine/dotstrips.h"
#include "engine/editorslots.h"
#include "engine/editorview.h"
#include "engine/editstate.h"
#include "engine/graphicfile.h"
#include "engine/graphictools.h"
#include "engine/markup.h"
#include "engine/marking.h"
#include "app/screenentry.h"
#include "engine/signview.h"
#include "engine/textstrip.h"
#include "engine/transforms.h"
#include "files/document.h"
#include "files/ownfiles.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

std::string gGraphicClipboard;
int16_t PreviousBlinkState = 0;

namespace {

// Reapplies an alignment to the cursor's row with fixed SetAlignment flags after cells were
// deleted or cleared.
void AlignCursorRowAgain(int16_t alignment) { SetAlignment(alignment, false, true, true); }

}  // namespace

void CopyOnSignPicture() {
    // Outside the graphic editor the command goes to CutMarkedCells.
    if (gEditorActive != 2) {
        CutMarkedCells();
        return;
    }
    gGraphicClipboard.clear();
    gGraphicClipboard = SelectionToText();
    gGraphicModified = kTrue;
    SignPicturePort().FocusSignPicture();
}

void PasteOnSignPicture() {
    if (gEditorActive == 2) {
        PasteGraphicText(gGraphicClipboard);
        gGraphicModified = kTrue;
        SignPicturePort().FocusSignPicture();
        return;
    }
    const bool pasted = PasteCells();
    ShowSign(false, false);
    // A refused paste left the text as it was.
    if (pasted) gTextModified = kTrue;
}

void DeleteOnSignPicture() {
    if (gEditorActive == 2) {
        if (gAreaSelected) {
            ClearSelectionArea();
            // The cleared area is repainted white.
            SignPicturePort().ClearSignPictureColor(kWhite);
            gGraphicModified = kTrue;
        }
    } else {
        if (gAreaSelected) {
            DeleteMarkedCells();
            CancelMarking();
        }
        // Falls back to alignment 0 when gCurrentRow is not a valid row index.
        AlignCursorRowAgain(IsRowIndex(gCurrentRow) ? Row(gCurrentRow).Alignment : int16_t{0});
    }
    SignPicturePort().FocusSignPicture();
}

void DeleteAllOnSign() {
    if (gTextSignActive) {
        // The shown page is read before InitEditor, so the note names the page the strip showed
        // before it was emptied.
        const ShownPage held = ShownPageOf(kStripEditor);
        InitEditor();
        NoteEmptiedByUser(kStripEditor, held);
        return;
    }
    PrepareTextLayer();
    ClearGraphicLayer();
    RefreshEditor(0, 0);
    NoteEmptiedByUser(CurrentGraphicEditor());
    CancelMarking();
    AlignCursorRowAgain(gTextAlignment);
    // The emptied text counts as unchanged, and no realignment stays pending from before.
    gTextModified = kFalse;
    gRealignPending = kFalse;
    SetEditMenuState(0);
}

void ToggleAutoMode() {
    gAutoMode = VbBool(!gAutoMode);
    CommandPort().CheckMenuItem("auto_e", gAutoMode != 0);
    // The Font menu item is available only while auto mode is off.
    CommandPort().EnableMenuItem("Font_e", !gAutoMode);
}

void ToggleAutomaticLayout() {
    // When the user refuses to drop unsaved changes, nothing toggles.
    if (!AskSaveChanges()) return;
    ToggleAutoMode();
    RefreshEditor(0, 0);
    ForgetGraphicEditors(false);
    AlignCursorRowAgain(gTextAlignment);
}

// ------------------------------------------------------------------ graphic files

std::string GraphicFileProposal() {
    // The last three characters become "grf": "C:\p\a.txl" gives "C:\p\a.grf".
    if (!gDocumentPath.empty()) return Left(gDocumentPath, static_cast<long>(gDocumentPath.size()) - 3) + "grf";
    return JoinPath(gOpenSavePath, "*.grf");
}

bool CanExportGraphic() {
    if (gAreaSelected) return true;
    Beep();
    MsgBox(LangText("S123", "Select an area of the graphic first!"), vbExclamation);
    return false;
}

// A path that RefuseOwnFile rejects is never written.
bool ExportGraphic(const std::string& path) { return !RefuseOwnFile(path) && WriteGraphicFile(path); }

bool ImportGraphic(const std::string& path) {
    std::string text;
    // A read that yields no text counts as a failure and beeps, so nothing is pasted.
    if (!ReadGraphicFile(path, text) || text.empty()) {
        Beep();
        return false;
    }
    PasteGraphicText(text);
    gGraphicModified = kTrue;
    return true;
}

// ------------------------------------------------------------------ the cursor timer

CursorPlace GraphicCursorPlace() {
    CursorPlace p;
    if (!IsSignAddress(gCurrentSign)) return p;
    const SignInfo& sign = SignInfoOf(gCurrentSign);
    // DotSize 4 gives a scale of 1.0; DotSize 1 gives 0.4, which is not above 0.4f, so the cursor
    // is 3 pixels wide.
    const float s = static_cast<float>(sign.DotSize + 1) / 5.0f;
    const int32_t w5 = 5 * int32_t{sign.Width};
    p.width = s > 0.4f ? static_cast<int32_t>(RoundHalfEven(5 * s)) : 3;
    p.height = static_cast<int32_t>(RoundHalfEven(gCharHeight * s));
    p.top = static_cast<int32_t>(RoundHalfEven(gCursorY * s));
    double left;
    // For Width 20 at scale 1.0, w5 is 100, so a cursor at x 105 is drawn at left 95.
    if (gCursorX > w5) left = (w5 - 5) * static_cast<double>(s);  // past the right edge: on the last dot column
    else if (gCursorBeforeCell) left = gCursorX * s;
    else left = (gCursorX - 5) * s;
    p.left = static_cast<int32_t>(RoundHalfEven(left));
    return p;
}

void CursorTimerTick() {
    EditorControls& c = ControlsPort();
    if (gTextSignActive) {
        c.ShowStripCursor(!c.StripCursorShown());
        c.PlaceStripCursor(gCursorX, gCursorY, 5, gCharHeight);
    } else if (gBlinkState == 3 || PreviousBlinkState == 3 || TextWaveRunning()) {
        // The wave of the text: the cursor is hidden while it runs; its last
        // step gives the timer the blink's interval back.
        c.SetCursorTimerInterval(CursorBlink(gBlinkState));
        // The cursor picture is hidden only on a tick that follows blink state 0.
        if (PreviousBlinkState == 0) c.ShowCursorPicture(false);
    } else {
        c.ShowCursorPicture(!c.CursorPictureShown());
        const CursorPlace p = GraphicCursorPlace();
        c.PlaceCursorPicture(p.left, p.top, p.width, p.height);
    }
    // Kept so the next tick still takes the wave branch once the state has just left 3.
    PreviousBlinkState = gBlinkState;
}

void ResetEditCommands() {
    gGraphicClipboard.clear();
    PreviousBlinkState = 0;
}

namespace {
const ResetRegistrar kReset("edit commands", StateLayer::App, ResetEditCommands);
}  // namespace

}  // namespace kv
