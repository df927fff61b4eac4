/*
 * Answers lookups on the editor's rows by walking the row chain from gStartRow and each row's
 * cells along their Next links. Every walk is capped by the pool sizes. Cell walks also stop at a
 * RowEnd mark or at a self-linked cell, so a broken chain ends the loop instead of spinning.
 */
#include "engine/rowlookup.h"

#include <algorithm>

#include "engine/editstate.h"

namespace kv {

int16_t FindRowOfCell(int16_t cell) {
    int rows = 0;
    for (int16_t r = gStartRow; IsRowIndex(r) && rows < kRowPoolSize; r = Row(r).NextRow, ++rows) {
        int16_t c = Row(r).FirstCell;
        for (int guard = 0; IsCellIndex(c) && guard < kCellPoolSize; ++guard) {
            if (c == cell) return r;
            // A cell whose Next is itself ends the row just as a RowEnd mark does.
            if (Cell(c).RowEnd || Cell(c).Next == c) break;
            c = Cell(c).Next;
        }
    }
    return 0;
}

int16_t HitTestRow(int16_t x, int16_t y) {
    if (!IsRowIndex(gStartRow)) return 0;
    int16_t c = PageFirstCell();
    for (int guard = 0; IsCellIndex(c) && guard < kCellPoolSize; ++guard) {
        if (CellWithinLimits(c, x, y)) return c;
        c = Cell(c).Next;
    }
    return 0;
}

bool CellWithinLimits(int16_t cell, int16_t x, int16_t y) {
    if (cell == 0) return true;
    if (!IsCellIndex(cell)) return false;
    const SignCell& c = Cell(cell);
    return c.X <= x && x <= c.X + c.Width && c.Y <= y && y <= c.Y + c.Height;
}

bool BelowSignDots(int32_t y) {
    const int32_t bottom = EditorInnerHeight();
    return bottom > 0 && y >= bottom;
}

bool MostlyBelowSignDots(int32_t y, int32_t height) {
    const int32_t bottom = EditorInnerHeight();
    if (bottom <= 0) return false;
    // Half the height or more lies below the edge: with bottom 100 and y 90, 2 * 10 = 20, so a
    // height of 20 counts and a height of 19 does not.
    return y >= bottom || 2 * (bottom - y) <= height;
}

int32_t RowTop(int16_t row) {
    if (!IsRowIndex(row)) return -1;
    int32_t top = -1;
    int16_t c = Row(row).FirstCell;
    for (int guard = 0; IsUsedCell(c) && guard < kCellPoolSize; ++guard) {
        // top starts at -1, so the first cell's Y is taken as it is and later cells keep the
        // smaller value.
        top = top < 0 ? Cell(c).Y : std::min<int32_t>(top, Cell(c).Y);
        if (Cell(c).RowEnd || Cell(c).Next == c) break;
        c = Cell(c).Next;
    }
    return top;
}

int16_t LastRowOnSign() {
    int16_t last = 0;
    int rows = 0;
    for (int16_t r = gStartRow; IsRowIndex(r) && rows < kRowPoolSize; r = Row(r).NextRow, ++rows) {
        const int32_t top = RowTop(r);
        if (top >= 0 && !BelowSignDots(top)) last = r;
    }
    return last;
}

}  // namespace kv
