/*
 * Turns the edit state into sign page bytes and converts text-sign rows between the character
 * strip and their stored form. SizeCommand, PositionCommand and FontCommand emit paired command
 * bytes. BuildSignData puts the route-number header and the graphic strips first. It then walks
 * the cell chain from the start cell, and CellsToString cuts the chain into runs on one line in
 * one font. PadRowText, StoredRowChars, RelayTextRow and TextRowMarkup share the 16-place block
 * layout, which PlacesOfStoredRow strips back to one byte per place. FitRowText reads gCurrentSign
 * and writes the strip's globals.
 */
#include "engine/signcommands.h"

#include <algorithm>

#include "data/charmap.h"
#include "data/inverted.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/dotstrips.h"
#include "engine/editstate.h"
#include "engine/routenumber.h"
#include "engine/textstrip.h"
#include "platform/vb.h"

namespace kv {

namespace {

constexpr int kStoredBlock = 16;

// Clamping keeps a value off the reserved bytes above it: 300 is written as 175, and -4 as 0.
char ValueByte(int v) { return static_cast<char>(std::clamp(v, 0, kMaxCommandValue)); }

char GlyphByteOf(int16_t code) {
    // A code outside 32..255 takes the blank's glyph, so gCharMap is only read at 0..223.
    if (code < 32 || code > 255) code = 32;
    return static_cast<char>(static_cast<unsigned char>(gCharMap[code - 32]));
}

}  // namespace

std::string SizeCommand(int16_t a, int16_t b) {
    return std::string{static_cast<char>(kCmdSizeWidth), ValueByte(a), static_cast<char>(kCmdSizeHeight), ValueByte(b)};
}

std::string PositionCommand(int16_t& x, int16_t& y) {
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    return std::string{static_cast<char>(kCmdPosX), ValueByte(x), static_cast<char>(kCmdPosY), ValueByte(y)};
}

std::string FontCommand(const std::string& f) {
    // An empty font name still gives two bytes, with a blank as the id, so the command keeps its
    // pair.
    return std::string{static_cast<char>(kCmdFont), f.empty() ? ' ' : f[0]};
}

std::string BuildTextHeader() {
    if (!gShowLineNo) return "";
    // Editor coordinates are five times dot units, and y names the area's bottom dot row:
    // gRouteNoY 50 and an area height of 35 give 10 + 7 - 1 = 16.
    int16_t x = CIntClamp(gRouteNoX / 5);
    int16_t y = CIntClamp(gRouteNoY / 5 + gRouteNoAreaHeight / 5 - 1);
    return PositionCommand(x, y) + FontCommand(gRouteNoFont) + static_cast<char>(kCmdHeaderEnd);
}

std::string CellsToString(int16_t& cell) {
    std::string out;
    if (!IsCellIndex(cell)) {
        cell = 0;
        return out;
    }
    const SignCell& first = Cell(cell);
    const int16_t y0 = first.Y;
    const char f0 = first.FontCode;
    // e is the right edge of the run so far. A later cell joins the run only if it starts exactly
    // there, on the first cell's Y and in its font.
    int32_t e = first.X + first.Width;
    out += static_cast<char>(static_cast<unsigned char>(first.GlyphCode));
    int16_t c = first.Next;
    for (int guard = 0; IsCellIndex(c) && guard < kCellPoolSize; ++guard) {
        const SignCell& sc = Cell(c);
        // The first cell that breaks the run stays in c, so the next call starts there.
        if (sc.Y != y0 || sc.X != e || sc.FontCode != f0) break;
        out += static_cast<char>(static_cast<unsigned char>(sc.GlyphCode));
        e += sc.Width;
        c = sc.Next;
    }
    cell = IsCellIndex(c) ? c : 0;
    return out;
}

std::string BuildSignData(int16_t startCell) {
    std::string out;
    if (gShowLineNo) out += BuildTextHeader();
    if (gHasGraphic) out += GraphicToText();
    int16_t c = startCell;
    // Every run takes at least one cell, so the pool bounds the walk.
    for (int guard = 0; IsCellIndex(c) && guard < kCellPoolSize; ++guard) {
        const SignCell& sc = Cell(c);
        int16_t x = CIntClamp(sc.X / 5);
        // The bottom dot row comes from the cell's top and height: Y 20 and Height 35 give 4 + 7 -
        // 1 = 10.
        int16_t y = CIntClamp(sc.Y / 5 + sc.Height / 5 - 1);
        out += PositionCommand(x, y);
        out += FontCommand(std::string(1, sc.FontCode));
        // CellsToString advances c past the run, so each pass of the loop writes one run.
        out += CellsToString(c);
    }
    return out;
}

std::string PadRowText(int16_t signAddress) {
    // An empty row is stored as one blank rather than as nothing.
    if (gCodeCount < 1) return " ";
    const int w = IsSignAddress(signAddress) ? SignInfoOf(signAddress).Width : 0;
    const int n = std::min<int>(gCodeCount, kStripPlaces);
    std::string out;
    for (int i = 1; i <= n; ++i) {
        // Before place W+1, blanks fill the 16-place block. W 12 with 15 codes gives 12 glyph
        // bytes, 4 blanks and 3 glyph bytes. With no sign at the address W is 0, so the row starts
        // with 16 blanks.
        if (i == w + 1 && w < kStoredBlock) out += std::string(static_cast<size_t>(kStoredBlock - w), ' ');
        out += GlyphByteOf(gCodeTable[static_cast<size_t>(i)]);
    }
    return out;
}

namespace {

// A stored row without the filling blanks of the 16-place block: one byte
// per place.
std::string PlacesOfStoredRow(std::string text, int width) {
    // Only a row longer than the block on a sign narrower than 16 carries filling. Width 12 and 19
    // bytes keep bytes 0..11 and 16..18, which gives 15 places.
    if (text.size() > static_cast<size_t>(kStoredBlock) && width < kStoredBlock)
        text = text.substr(0, static_cast<size_t>(std::max(width, 0))) + text.substr(kStoredBlock);
    return text;
}

// The character a glyph byte shows; a glyph the map does not know shows as
// a blank.
char CharOfGlyph(unsigned char b, const int16_t (&reverse)[kCharMapSize]) {
    // A byte below 32, or one whose reverse entry is below 32, reads as a blank.
    const int16_t code = b >= 32 ? reverse[b - 32] : 0;
    return static_cast<char>(code >= 32 ? code : 32);
}

// The places of a row up to its last one that shows a character.
size_t ShownLength(const std::string& places, const int16_t (&reverse)[kCharMapSize]) {
    size_t n = places.size();
    while (n > 0 && CharOfGlyph(static_cast<unsigned char>(places[n - 1]), reverse) == ' ') --n;
    return n;
}

}  // namespace

std::string StoredRowChars(std::string text, int width, const int16_t (&reverse)[kCharMapSize]) {
    std::string chars;
    for (unsigned char b : PlacesOfStoredRow(std::move(text), width)) chars += CharOfGlyph(b, reverse);
    while (!chars.empty() && chars.back() == ' ') chars.pop_back();
    return chars;
}

RelaidTextRow RelayTextRow(const std::string& stored, TextRowPlaces from, TextRowPlaces to, char blankGlyph,
                           const int16_t (&reverse)[kCharMapSize]) {
    // An empty stored page comes back unchanged and is not cut.
    RelaidTextRow out{stored, false};
    if (stored.empty()) return out;
    const std::string places = PlacesOfStoredRow(stored, from.first);
    std::string first = places, second;
    const size_t oldFirst = static_cast<size_t>(std::max(from.first, 0));
    // The old places split only for a two-row sign whose row runs past the first row; otherwise
    // everything counts as the first row.
    if (from.second > 0 && places.size() > oldFirst) {
        first = places.substr(0, oldFirst);
        second = places.substr(oldFirst);
    }
    const size_t firstRoom = static_cast<size_t>(std::clamp(to.first, 0, kStripPlaces));
    // The second row gets no more room than the strip has left after the first. The clamp keeps
    // the room at 0 or more when to.first exceeds kStripPlaces.
    const size_t secondRoom =
        to.second > 0 ? static_cast<size_t>(std::clamp(std::min(to.second, kStripPlaces - to.first), 0, kStripPlaces)) : 0;
    const size_t firstShown = ShownLength(first, reverse), secondShown = ShownLength(second, reverse);
    out.cut = firstShown > firstRoom || secondShown > secondRoom;
    first.resize(std::min(first.size(), firstRoom));
    second.resize(std::min(second.size(), secondRoom));
    // With nothing shown in the second row, the first row is stored alone and gets neither blanks
    // nor filling.
    if (secondShown == 0) {
        out.stored = first;
    } else {
        // The first row is padded with blankGlyph to its full room so the second row starts at its
        // place. With firstRoom 12 this gives 12 bytes, 4 filling blanks, then the second row.
        first.resize(firstRoom, blankGlyph);
        const size_t fill = firstRoom < static_cast<size_t>(kStoredBlock) ? kStoredBlock - firstRoom : 0;
        out.stored = first + std::string(fill, ' ') + second;
    }
    // As in PadRowText, an empty result is stored as one blank.
    if (out.stored.empty()) out.stored = " ";
    return out;
}

std::string TextRowMarkup(const std::string& stored, int width, const int16_t (&reverse)[kCharMapSize]) {
    return RowMarkupOfCodes(StoredRowChars(stored, width, reverse), width);
}

void FitRowText(std::string& text) {
    const int w = IsSignAddress(gCurrentSign) ? SignInfoOf(gCurrentSign).Width : 0;
    InitEditor();
    // The text is decoded with the global gCharMapReverse, not the text-sign font's own table.
    const std::string chars = StoredRowChars(text, w, gCharMapReverse);
    text = chars;
    // The table is 1-based and takes at most kStripPlaces codes, though text keeps every
    // character.
    const int n = std::min<int>(static_cast<int>(chars.size()), kStripPlaces);
    for (int i = 1; i <= n; ++i) gCodeTable[static_cast<size_t>(i)] = static_cast<unsigned char>(chars[static_cast<size_t>(i - 1)]);
    gCodeCount = static_cast<int16_t>(n);
    // The text column is the place after the last character.
    gTextColumn = static_cast<int16_t>(n + 1);
    CursorHome();
    DrawStripChars(1);
}

}  // namespace kv
