#include "app/savesigns.h"

#include "app/printlayout.h"
#include "app/signcontrols.h"
#include "app/textrows.h"
#include "data/fieldtext.h"
#include "data/inverted.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/editorslots.h"
#include "engine/markup.h"
#include "engine/pagecontent.h"
#include "engine/rowtidy.h"
#include "engine/signcommands.h"
#include "engine/signpictures.h"
#include "engine/textstrip.h"

namespace kv {

PicturesInHand::PicturesInHand() : home_(CurrentGraphicEditor()), inHand_(home_) {}

PicturesInHand::~PicturesInHand() { Take(home_); }

void PicturesInHand::Take(int16_t picture) {
    if (picture == inHand_ || picture < 0 || picture >= kMaxSignPictures) return;
    const QuietWindow quiet;
    if (inHand_ >= 0 && inHand_ < kMaxSignPictures) StoreEditorPage(inHand_, true);
    RestoreEditorPage(picture);
    inHand_ = picture;
}

namespace {

// The page of the graphic sign's editor: its markup, its bytes and what it
// shows inverted.
PageToStore EncodeGraphicPage() {
    TidyRowsForCommit();
    PageToStore p;
    p.markup = EncodeSignObjects();
    p.data = BuildSignData(PageFirstCell());
    // An imported picture is no inverted text, whatever the editor showed
    // before it came.
    p.inverted = gPictureImportActive ? p.data : InvertedPageToStore(p.data);
    return p;
}

// What the editor of a graphic or text sign holds, as stored.
PageToStore EditorPage(int16_t address, Road road) {
    if (road == Road::Graphic) return EncodeGraphicPage();
    return {CharArrayToString(), PadRowText(address), std::nullopt};
}

// A sign that shows, unedited, its page of that number of another entry:
// the page as that entry stores it (its markup, its bytes and its inverted
// text), so that the copy is the same page; nothing when that entry does
// not hold it as it came up any more.
std::optional<PageToStore> ShownPageOfAnotherEntry(int16_t address, Road road) {
    const int16_t editor = EditorOf(address, road);
    if (editor < 0) return std::nullopt;
    const ShownPage& p = ShownPageOf(editor);
    if (!p.fromEntry || ShownPageUnstored(editor, address, ContentOf(road))) return std::nullopt;
    const std::optional<std::string> now = RecordPageOf(p.destination, p.entry, address, p.page);
    if (!now || *now != p.recordPage) return std::nullopt;
    const DestRecord& r = p.destination ? DestAt(p.entry) : ExtraAt(p.entry);
    const bool perSign = p.destination || gExtraPerSign;
    PageToStore out;
    out.data = *now;
    out.markup = GetPageField(perSign ? GetSignText(r.Text, address) : r.Text, p.page);
    if (!out.markup.empty() && out.markup[0] == ' ') out.markup.erase(0, 1);
    if (road == Road::Graphic) {
        out.inverted = out.data;
        if (!r.AltText.empty()) {
            const std::string content = perSign ? GetSectionText(address, r.AltText) : r.AltText;
            if (!content.empty()) out.inverted = GetRow(p.page, content);
        }
    }
    return out;
}

}  // namespace

std::vector<SignStore> ReadShownSigns(int16_t current, bool& anyShown, const SaveTarget& target) {
    std::vector<SignStore> out;
    PicturesInHand hand;
    for (int16_t address = kLastSignAddress; address >= kFirstSignAddress; --address) {
        const SignInfo& s = SignInfoOf(address);
        if (!s.Shown) continue;
        anyShown = true;
        // A picture import writes the sign it imports into and no other.
        if (gPictureImportActive && address != current) continue;
        SignStore store;
        store.address = address;
        store.road = RoadOf(address, current);
        // An extra text holds no route number.
        if (!target.at.destination && store.road == Road::RouteNumber) store.road = Road::None;
        if (store.road == Road::Graphic) hand.Take(s.GraphicIndex);
        if (store.road == Road::RouteNumber && !target.window) {
            // A tool hands its route number over, or stores none.
            if (target.route) {
                store.content = *target.route;
                store.what = ShownWrite::Write;
                store.edited = true;
            }
        } else if (store.road != Road::None) {
            gCurrentSign = address;
            const int16_t editor = EditorOf(address, store.road);
            store.content = ContentOf(store.road);
            store.what = ShownPageWrite(editor, address, store.content, target.at);
            store.edited = ShownPageUnstored(editor, address, store.content);
            store.empty = store.content.empty() && !ShownPageOf(editor).toStore;
            if (store.what == ShownWrite::Keep) {
                // The page as loaded (whole, for an insert's new entry,
                // which copies it).
                store.keepPage = ShownPageOf(editor).page;
                store.page = ShownPageOfAnotherEntry(address, store.road).value_or(PageToStore{});
                store.page.data = ShownRecordPage(editor);
            } else if (store.what == ShownWrite::Write && !store.empty && store.road != Road::RouteNumber) {
                const std::optional<PageToStore> copy = ShownPageOfAnotherEntry(address, store.road);
                store.page = copy ? *copy : EditorPage(address, store.road);
                store.content = ContentOf(store.road);
            }
        }
        out.push_back(std::move(store));
    }
    gCurrentSign = current;
    return out;
}

}  // namespace kv
