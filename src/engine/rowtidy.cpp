/*
 * Rearranges whole rows of a page in the shared editor state. It clears the row-end mark an empty
 * trailing row left and builds the row-alignment string. It centres the current row in the graphic
 * editor or in the text strip, and narrows or widens the gaps between characters. Graphic-row
 * edits move cell X values in fifths of a dot and keep FreeWidth and the cursor in step with them.
 */
#include "engine/rowtidy.h"

#include <algorithm>

#include "data/records.h"
#include "data/signtable.h"
#include "engine/editorview.h"
#include "engine/editstate.h"
#include "engine/graphictools.h"
#include "engine/routenolayout.h"
#include "engine/routenumber.h"
#include "engine/textedit.h"
#include "engine/textstrip.h"
#include "platform/ports.h"
#include "platform/vb.h"

namespace kv {

namespace {

constexpr int16_t kBlank = 32;

// The cells of a row in reading order (at most its CellCount).
template <class F>
void ForEachCellOfRow(const EditRow& row, F&& f) {
    int16_t c = row.FirstCell;
    // The walk stops after CellCount cells even when Next runs on into the following row.
    for (int i = 0; i < row.CellCount && IsUsedCell(c); ++i) {
        f(c, i);
        c = Cell(c).Next;
    }
}

// The cursor stands beside its cell again after the cells moved.
void CursorFollowsCell() {
    if (!IsUsedCell(gCursorCell)) return;
    const SignCell& c = Cell(gCursorCell);
    // The cursor goes to the cell's left edge when it stands before the cell, else to its right
    // edge.
    gCursorX = static_cast<int16_t>(gCursorBeforeCell ? c.X : c.X + c.Width);
    gCursorY = c.Y;
}

}  // namespace

int16_t EmptyLastRowMark() {
    if (!IsRowIndex(gCurrentRow)) return 0;
    const EditRow& row = Row(gCurrentRow);
    // Only an empty row at the end of the chain that has a row before it qualifies.
    if (row.FirstCell != 0 || row.NextRow != 0 || !IsRowIndex(row.PrevRow)) return 0;
    const int16_t last = LastCellOfRow(Row(row.PrevRow).FirstCell);
    return IsUsedCell(last) ? last : int16_t{0};
}

void TidyRowsForCommit() {
    if (const int16_t last = EmptyLastRowMark()) Cell(last).RowEnd = kFalse;
}

std::string BuildTimeString() {
    std::string s(10, '0');
    if (!gTenCharFieldOn) return s;
    // The links are followed at most once round the pool.
    int16_t r = 1;
    for (int steps = 0; IsRowIndex(r) && steps < kRowPoolSize; ++steps) {
        // Only the first character of the alignment's decimal text is kept, so an alignment of 12
        // writes '1'.
        s[static_cast<size_t>(r - 1)] = std::to_string(Row(r).Alignment)[0];
        r = Row(r).NextRow;
    }
    return s;
}

int32_t CentringSpan() {
    const int32_t w5 = IsSignAddress(gCurrentSign) ? 5 * SignInfoOf(gCurrentSign).Width : 0;
    if (!gShowLineNo) return w5;
    const int32_t a = gRouteNoAreaWidth + 5;
    // For example, a sign 100 dots wide with an area 20 wide gives w5 = 500 and a = 25, so the
    // span is 525 for a left area and 475 for a right one.
    return gRouteNoLeft ? w5 + a : w5 - a;
}

void CentreCurrentRow() {
    if (!IsRowIndex(gCurrentRow)) return;
    const EditRow& row = Row(gCurrentRow);
    const int32_t span = CentringSpan();
    if (!IsUsedCell(row.FirstCell)) {
        // The middle is cut to whole dots: a span of 475 gives 47 * 5 = 235.
        gCursorX = static_cast<int16_t>(span / 10 * 5);
    } else {
        const SignCell& first = Cell(row.FirstCell);
        const SignCell& last = Cell(LastCellOfRow(row.FirstCell));
        // The spacing after the last character does not count.
        const int32_t textWidth = last.X + last.Width - first.X - 5;
        const int32_t target = (span - textWidth) / 2;
        // The first character goes to the centre's place rounded up to a
        // whole dot, whichever way the row moves: a row centred after a
        // deletion stands where the same row typed afresh stands.
        const int32_t placed = (target >= 0 ? (target + 4) / 5 : -((-target) / 5)) * 5;
        const int32_t offset = first.X - placed;
        if (offset != 0) {
            ShiftCells(row.FirstCell, static_cast<int16_t>(-offset), -1, true);
            if (gAreaSelected) {
                gSelX1 = static_cast<int16_t>(gSelX1 - offset);
                gSelX2 = static_cast<int16_t>(gSelX2 - offset);
                SignPicturePort().ClearSignPictureColor(kWhite);
            }
        }
        CursorFollowsCell();
    }
    RedrawEditor();
    SignPicturePort().FocusSignPicture();
}

void CentreStripRow() {
    if (!IsSignAddress(gCurrentSign)) return;
    const int width = std::clamp<int>(SignInfoOf(gCurrentSign).Width, 0, kStripPlaces);
    const int count = std::min<int>(gCodeCount, width);
    int first = 0, last = 0;
    for (int i = 1; i <= count; ++i) {
        if (gCodeTable[static_cast<size_t>(i)] == kBlank) continue;
        if (first == 0) first = i;
        last = i;
    }
    if (first == 0) return;
    const int before = first - 1, after = width - last;
    // For example, width 20 with text in places 3..10 gives before 2 and after 10, so shift = 12 /
    // 2 - 2 = 4 places right.
    const int shift = (before + after) / 2 - before;
    if (shift == 0) return;
    // The count is cut to the last character, so trailing blanks are dropped before the entries
    // move.
    gCodeCount = static_cast<int16_t>(last);
    if (shift > 0) {
        ShiftTableEntries(1, static_cast<int16_t>(shift));
        // After the right shift, the places it opened at the start are filled with blanks.
        for (int i = 1; i <= shift; ++i) gCodeTable[static_cast<size_t>(i)] = kBlank;
    } else if (shift < 0) {
        ShiftTableEntries(static_cast<int16_t>(1 - shift), static_cast<int16_t>(shift));
    }
    gTextColumn = static_cast<int16_t>(std::clamp<int>(gTextColumn + shift, 1, gCodeCount + 1));
    CursorHome();
    DrawStripChars(1);
}

bool SpreadRowLess() {
    if (!IsRowIndex(gCurrentRow)) return false;
    EditRow& row = Row(gCurrentRow);
    if (!IsUsedCell(row.FirstCell)) return false;
    bool room = true;
    ForEachCellOfRow(row, [&](int16_t c, int i) {
        const int16_t next = Cell(c).Next;
        // A gap under one dot (5 fifths) would make neighbours overlap once each gap shrinks by a
        // dot.
        if (i + 1 < row.CellCount && IsUsedCell(next) && Cell(next).X - (Cell(c).X + Cell(c).Width) < 5) room = false;
    });
    if (!room) return false;
    // Cell i moves left by 5 * i, so each of the CellCount - 1 gaps hands 5 back to FreeWidth.
    // With 4 cells the cells move 0, 5, 10 and 15, and FreeWidth grows by 15.
    row.FreeWidth = static_cast<int16_t>(row.FreeWidth + (row.CellCount - 1) * 5);
    ForEachCellOfRow(row, [](int16_t c, int i) { Cell(c).X = static_cast<int16_t>(Cell(c).X - 5 * i); });
    return true;
}

bool SpreadRowMore() {
    if (!IsRowIndex(gCurrentRow)) return false;
    EditRow& row = Row(gCurrentRow);
    const int need = (row.CellCount - 1) * 5;
    // The growth must be strictly less than FreeWidth; equal free width is refused.
    if (row.CellCount < 2 || !IsUsedCell(row.FirstCell) || need >= row.FreeWidth) return false;
    ForEachCellOfRow(row, [](int16_t c, int i) { Cell(c).X = static_cast<int16_t>(Cell(c).X + 5 * i); });
    row.FreeWidth = static_cast<int16_t>(row.FreeWidth - need);
    return true;
}

}  // namespace kv
