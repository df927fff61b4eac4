// A text sign given other places in the sign configuration. A text sign's
// stored page depends on its places: the second row of a two-row sign
// starts after the first row's last place (behind the filling of a 16-place
// block), and the strip shows only the places the sign has. So that the
// strip, the printed picture, the listing and the sign keep showing the same
// rows, every page of the sign is laid out again from its rows: in the
// destinations, the extra texts with sections, the extra texts without
// sections where they go out as this sign's rows, and the copy buffers. A
// row longer than its new places is cut to what the sign shows; OK names
// those pages first and goes on only when the user agrees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/signcommands.h"

namespace kv {

// A text sign of the sign table (its address as the table holds it now) and
// its places before and after.
struct TextSignResize {
    int16_t address = 0;
    TextRowPlaces from, to;
};

// The pages the new places cut, one line each, "Destination 12, text 1 on
// SIDE: ABCDEFGHIJKLMNOP" (the page's rows as the listing shows them), in
// the order of the records; after the first `most` a line saying how many
// more. "" when every row fits.
std::string TextsCutByResize(const std::vector<TextSignResize>& resizes, size_t most = 12);

// Lays out every page of the signs anew in one record (a copy a plan
// computes on, or a record of a copy buffer, which is kept with sections as
// a destination): destination n, or extra text n (in its section while
// extra texts carry them, else where they go out as the sign's rows): the
// bytes, the markup (as the strip's commit writes it) and an inverted-text
// store that mirrors the bytes. Page times and every other sign's sections
// stay as they were. True when the record changed.
struct DestRecord;
bool RelayTextSignPagesOf(DestRecord& r, bool destination, int n, const std::vector<TextSignResize>& resizes);

}  // namespace kv
