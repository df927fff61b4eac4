/*
 * Maps each sign address to the editor that shows it (its road), reads that editor's content, and
 * walks the shown signs to answer questions about unstored edits. RoadOf and EditorOf pick the
 * editor, and ContentOf reads it. AnyShownEditor joins the three for every shown sign, with the
 * current sign decided by gCurrentSign. The three public queries ask screenentry's
 * ShownPageUnstored about each sign, and NoteShownSignsStored hands the unstored ones to
 * ForgetShownPage.
 */
#include "app/shownsigns.h"

#include "app/entrywindow.h"
#include "app/signcontrols.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "app/screenentry.h"
#include "engine/signpictures.h"
#include "platform/vb.h"

namespace kv {

namespace {

// A model whose name starts with "K2" counts as a text sign.
bool IsTextModel(const std::string& model) { return Left(model, 2) == "K2"; }

}  // namespace

Road RoadOf(int16_t address, int16_t current) {
    const SignInfo& s = SignInfoOf(address);
    if (s.Model == "K1000") return Road::RouteNumber;
    const bool textCurrent = gTextSignActive && IsSignAddress(current) && IsTextModel(SignInfoOf(current).Model);
    // A text sign gets the strip only while the text sign is active and it is the current sign;
    // any other text sign has no editor.
    if (IsTextModel(s.Model)) return textCurrent && address == current ? Road::TextSign : Road::None;
    // A K4000 gets its picture only when no text sign is current and FindK4000ByGraphic returns
    // this very address for its index, so only one sign claims each picture.
    if (s.Model == "K4000" && !textCurrent && s.GraphicIndex >= 0 && s.GraphicIndex < kGraphicCount &&
        FindK4000ByGraphic(s.GraphicIndex) == address)
        return Road::Graphic;
    return Road::None;
}

int16_t EditorOf(int16_t address, Road road) {
    switch (road) {
        case Road::Graphic: return SignInfoOf(address).GraphicIndex;
        case Road::TextSign: return kStripEditor;
        case Road::RouteNumber: return kRouteBoxEditor;
        case Road::None: break;
    }
    // Road::None gives -1, which AnyShownEditor skips.
    return -1;
}

std::string ContentOf(Road road) {
    switch (road) {
        case Road::Graphic: return GraphicEditorContent();
        case Road::TextSign: return StripEditorContent();
        case Road::RouteNumber: return RouteBoxContent();
        case Road::None: break;
    }
    return {};
}

namespace {

// Each shown sign that has an editor, with its road, its editor and what
// that editor holds now (a picture not in hand: what it held when it was
// left); stops where `visit` returns true.
template <typename Visit>
bool AnyShownEditor(Visit visit) {
    const int16_t inHand = CurrentGraphicEditor();
    for (int16_t address = kFirstSignAddress; address <= kLastSignAddress; ++address) {
        if (!SignInfoOf(address).Shown) continue;
        const Road road = RoadOf(address, gCurrentSign);
        const int16_t editor = EditorOf(address, road);
        if (editor < 0) continue;
        // The graphic editor's live content belongs only to the picture in hand; any other picture
        // is judged by what it held when it left the hand.
        const std::string content = road == Road::Graphic && editor != inHand ? HeldContent(editor) : ContentOf(road);
        if (visit(address, road, editor, content)) return true;
    }
    return false;
}

}  // namespace

bool UnstoredEdits(int16_t page) {
    return AnyShownEditor([page](int16_t address, Road road, int16_t editor, const std::string& content) {
        // A page change leaves the route-number box as it is: it shows the
        // destination's route number on every page.
        if (page > 0 && road == Road::RouteNumber) return false;
        return ShownPageUnstored(editor, address, content);
    });
}

std::vector<int16_t> SignsWithUnstoredEdits(int16_t page) {
    std::vector<int16_t> signs;
    AnyShownEditor([page, &signs](int16_t address, Road road, int16_t editor, const std::string& content) {
        if (page > 0 && road == Road::RouteNumber) return false;
        if (ShownPageUnstored(editor, address, content)) signs.push_back(address);
        return false;
    });
    return signs;
}

// Every shown editor with an unstored edit is noted as holding no entry's page, keeping its
// current content.
void NoteShownSignsStored() {
    AnyShownEditor([](int16_t address, Road, int16_t editor, const std::string& content) {
        if (ShownPageUnstored(editor, address, content)) ForgetShownPage(editor, content);
        return false;
    });
}

}  // namespace kv
