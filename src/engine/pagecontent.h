// What an editor holds, in the form that tells one page from another: the
// graphic editor in hand, the text sign's character strip, and a page of a
// sign as a record holds it. The owner of the entry on screen compares them
// to know what the user changed on a sign since it came up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// The editors: graphic pictures 0..2 (their slot numbers), the strip and
// the route-number box.
constexpr int16_t kStripEditor = 3;
constexpr int16_t kRouteBoxEditor = 4;
constexpr int16_t kShownEditors = 5;

// The content of the graphic editor in hand: its cells, rows, fields and
// graphic, and whether it shows the route-number area (not where: the
// header follows the area settings); "" for an empty page.
std::string GraphicEditorContent();
// The content of the text sign's strip.
std::string StripEditorContent();

// Page n of a sign in record `entry` of a list, exactly: nothing when the
// sign has fewer pages (a single-page section does not stand for every page
// here).
std::optional<std::string> RecordPageOf(bool destination, int16_t entry, int16_t address, int16_t n);
// The pages a sign has in a record.
int16_t RecordPagesOf(bool destination, int16_t entry, int16_t address);
// The most pages a shown sign (but a route-number sign) has in a record.
int16_t PagesOfEntry(bool destination, int16_t entry);
// The page of a sign that a load of the record at page q shows: q where the
// sign has it, its only page on every page, else none (0).
int16_t PageShownAt(bool destination, int16_t entry, int16_t address, int16_t q);

// The editor of the current graphic sign (its picture), -1 without one.
int16_t CurrentGraphicEditor();

// What the editors tell the owner of the entry on screen: the user deleted
// the last character of the picture in hand, and the strip was emptied by
// the program. The owner registers its listener once.
struct EditorNotices {
    void (*pictureEmptiedByUser)() = nullptr;
    void (*stripEmptied)() = nullptr;
    // The route number of the destination's table entry was drawn on a sign.
    void (*routeNumberDrawn)(const std::string& text) = nullptr;
};
void SetEditorNotices(const EditorNotices& notices);
void NotePictureEmptiedByUser();
void NoteStripEmptied();
void NoteRouteNumberDrawn(const std::string& text);

}  // namespace kv
