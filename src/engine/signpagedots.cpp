/*
 * Draws a sign's page as a grid of dots for printed pictures. SignDotExtent sizes the grid by the
 * sign's model. TextSignDots and RouteNumberSignDots build a grid of that size and light it from a
 * stored page; they return it dark when the address is not a sign of their model. TextSignDots
 * also returns it dark when the font's character map cannot be read. SignDots keeps one byte per
 * dot in row-major order, and Set and At ignore coordinates outside the grid, so the drawing code
 * needs no clipping of its own.
 */
#include "engine/signpagedots.h"

#include <algorithm>

#include "data/charmap.h"
#include "data/signtable.h"
#include "engine/fontlib.h"
#include "engine/signcommands.h"

namespace kv {

bool IsTextSign(const std::string& model) { return model == "K2000_1R" || model == "K2000_2R"; }

// A width of 0 or less falls back to kRouteSignDigits.
int32_t RouteSignDigits(const SignInfo& s) { return s.Width > 0 ? s.Width : kRouteSignDigits; }

namespace {

// Places of the first row and of the second (0 for a one-row sign).
void TextSignRows(const SignInfo& s, int32_t& first, int32_t& second) {
    first = std::max<int32_t>(0, s.Width);
    // Only K2000_2R has a second row, and its Height gives that row's places.
    second = s.Model == "K2000_2R" ? std::max<int32_t>(0, s.Height) : 0;
}

// Segments a..g of a digit as runs of dots: start, direction, length.
struct Segment {
    int x, y, dx, dy;
};
// With a digit width of 6, a segment is 4 dots long, leaving a corner dot free on each side.
constexpr int kSegmentLength = kDigitWidth - 2;
// Verticals b and f cover rows 1..4, the middle g lies on row 5, and c and e cover rows 6..9,
// between the top on row 0 and the bottom on row 10.
constexpr Segment kSegments[7] = {
    {1, 0, 1, 0},                                   // a: top
    {kDigitWidth - 1, 1, 0, 1},                     // b: upper right
    {kDigitWidth - 1, kSegmentLength + 2, 0, 1},    // c: lower right
    {1, kDigitHeight - 1, 1, 0},                    // d: bottom
    {0, kSegmentLength + 2, 0, 1},                  // e: lower left
    {0, 1, 0, 1},                                   // f: upper left
    {1, kSegmentLength + 1, 1, 0},                  // g: middle
};

}  // namespace

// Negative sizes become 0, so the buffer size is never taken from a negative product.
SignDots::SignDots(int32_t w, int32_t h)
    : width(std::max<int32_t>(0, w)), height(std::max<int32_t>(0, h)),
      lit(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

bool SignDots::At(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return lit[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0;
}

void SignDots::Set(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    lit[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 1;
}

int32_t SignDots::LitCount() const { return static_cast<int32_t>(std::count(lit.begin(), lit.end(), 1)); }

void SignDotExtent(int16_t address, int32_t& columns, int32_t& rows) {
    columns = rows = 0;
    if (!IsSignAddress(address)) return;
    const SignInfo& s = SignInfoOf(address);
    if (IsTextSign(s.Model)) {
        int32_t first = 0, second = 0;
        TextSignRows(s, first, second);
        const int32_t places = std::max(first, second);
        // The last place has no gap after it: 12 places give 6 * 12 - 1 = 71 columns, and the last
        // glyph ends at column 70.
        columns = places > 0 ? kTextPlacePitch * places - 1 : 0;
        // A two-row sign spans 8 + 7 = 15 rows.
        rows = second > 0 ? kTextRowPitch + kTextPlaceHeight : kTextPlaceHeight;
    } else if (s.Model == "K1000") {
        // Four digits give 32 - 2 = 30 columns; the last digit covers columns 24..29.
        columns = kDigitPitch * RouteSignDigits(s) - (kDigitPitch - kDigitWidth);
        rows = kDigitHeight;
    } else {
        columns = std::max<int32_t>(0, s.Width);
        rows = std::max<int32_t>(0, s.Height);
    }
}

bool DrawnFromStoredPage(int16_t address) {
    if (!IsSignAddress(address)) return false;
    const std::string& model = SignInfoOf(address).Model;
    return IsTextSign(model) || model == "K1000";
}

SignDots TextSignDots(int16_t address, const std::string& storedRow) {
    int32_t columns = 0, rows = 0;
    SignDotExtent(address, columns, rows);
    SignDots dots(columns, rows);
    if (!IsSignAddress(address) || !IsTextSign(SignInfoOf(address).Model)) return dots;
    int32_t first = 0, second = 0;
    TextSignRows(SignInfoOf(address), first, second);
    int16_t map[kCharMapSize], reverse[kCharMapSize];
    // The character map of font '2' is read afresh. If it cannot be read, the grid of the right
    // size stays dark.
    if (!ReadCharMapTables(std::string(1, kTextSignFont), map, reverse)) return dots;
    const std::string chars = StoredRowChars(storedRow, static_cast<int>(first), reverse);
    for (size_t i = 0; i < chars.size(); ++i) {
        const int32_t place = static_cast<int32_t>(i);
        int32_t x0 = 0, y0 = 0;
        // Places past the first row go to the second, and characters past both rows end the
        // drawing.
        if (place < first) {
            x0 = place * kTextPlacePitch;
        } else if (place < first + second) {
            x0 = (place - first) * kTextPlacePitch;
            y0 = kTextRowPitch;
        } else {
            break;
        }
        const int code = static_cast<unsigned char>(chars[i]);
        // A control byte, a character with no glyph code, or a glyph the font cannot load leaves
        // its place dark.
        if (code < 32 || map[code - 32] == 0 || !GetGlyph(kTextSignFont, map[code - 32])) continue;
        // Each glyph is clipped to the 5 x 7 place.
        for (int gx = 0; gx < std::min<int>(GlyphWidth, kTextPlaceWidth); ++gx)
            for (int gy = 0; gy < std::min<int>(GlyphHeight, kTextPlaceHeight); ++gy)
                if (GlyphBuffer(gx, gy)) dots.Set(x0 + gx, y0 + gy);
    }
    return dots;
}

SignDots RouteNumberSignDots(int16_t address, const std::string& segmentCodes) {
    int32_t columns = 0, rows = 0;
    SignDotExtent(address, columns, rows);
    SignDots dots(columns, rows);
    if (!IsSignAddress(address) || SignInfoOf(address).Model != "K1000") return dots;
    const int32_t digits = RouteSignDigits(SignInfoOf(address));
    for (int32_t i = 0; i < digits && i < static_cast<int32_t>(segmentCodes.size()); ++i) {
        const int code = static_cast<unsigned char>(segmentCodes[static_cast<size_t>(i)]);
        // Code i lights the digit i places from the right: with 4 digits, code 0 starts at column
        // 24.
        const int32_t x0 = (digits - 1 - i) * kDigitPitch;
        for (int bit = 0; bit < 7; ++bit) {
            if (!(code & (1 << bit))) continue;
            const Segment& s = kSegments[bit];
            for (int n = 0; n < kSegmentLength; ++n) dots.Set(x0 + s.x + n * s.dx, s.y + n * s.dy);
        }
    }
    return dots;
}

}  // namespace kv
