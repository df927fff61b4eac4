/*
 * Marks cells of the graphic sign editor, keeps a copied run of cells and applies a font to the
 * marked cells. gMarkedCells lists the marked cells. Marking by rectangle or by row fills that
 * list, and UpdateMarkFrame frames it and sets the selection corners. Delete, copy, move and font
 * change then read the list. CutMarkedCells copies into gCutCells, and PasteCells types those
 * records back through InsertChar; when any character is refused, it puts back the whole edit
 * state from a snapshot. MarkedCellsFontHook lets a loaded font map change the marked cells,
 * except while LoadFontMap holds gKeepMarkedFont.
 */
#include "engine/marking.h"

#include <algorithm>

#include "data/charmap.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/editorview.h"
#include "engine/graphictools.h"
#include "engine/markup.h"
#include "engine/rowlookup.h"
#include "engine/alignment.h"
#include "engine/textedit.h"
#include "platform/ports.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

// Marked cell indexes start at entry 1; the first 0 ends the list, and entry 0 is unused.
std::array<int16_t, kCellPoolSize + 1> gMarkedCells{};
// Copied cells sit in records 1..n, with Prev and Next numbering their neighbours; record n+1 has
// Prev 0 and ends the copy.
std::vector<SignCell> gCutCells;

namespace {

// Set while a map is loaded for typing: the marked cells keep their font.
bool gKeepMarkedFont = false;

void ClearMarks() { gMarkedCells.fill(0); }

// Stops at the first empty entry, so marks written after a gap are not seen.
std::vector<int16_t> MarkedList() {
    std::vector<int16_t> out;
    for (int i = 1; i <= kCellPoolSize && gMarkedCells[static_cast<size_t>(i)] != 0; ++i)
        out.push_back(gMarkedCells[static_cast<size_t>(i)]);
    return out;
}

// The room a row keeps for the marked run that starts at `first`: the row's
// free width when the run ends the row, else the gap after the run.
int32_t RoomAfterRun(int16_t row, int16_t first) {
    const int16_t end = LastCellOfMarkedRun(first);
    const int16_t next = IsUsedCell(end) ? Cell(end).Next : 0;
    if (!IsUsedCell(end) || Cell(end).RowEnd || !IsUsedCell(next)) return Row(row).FreeWidth;
    return Cell(next).X - (Cell(end).X + Cell(end).Width);
}

// All marked cells can take the font whose map is loaded, and every row
// keeps room for them.
bool FontChangeFits(const std::string& font, const std::vector<int16_t>& marked) {
    std::array<int32_t, kRowPoolSize + 1> work{};  // per row: room + old widths - new widths
    std::array<bool, kRowPoolSize + 1> seen{};
    // Symbol-font cells and characters that CharCodeOf rejects refuse the whole change. Each row's
    // room is taken once, at its first marked cell, and then every marked cell adds its old width
    // less its new one. With room 10 and two cells going from 30 to 40 units, the total is -10 and
    // the change is refused.
    for (int16_t c : marked) {
        const SignCell& sc = Cell(c);
        if (sc.FontCode == kSymbolFont || !CharCodeOf(sc.CharCode)) return false;
        const int16_t row = FindRowOfCell(c);
        if (!IsRowIndex(row)) return false;
        if (!seen[static_cast<size_t>(row)]) {
            seen[static_cast<size_t>(row)] = true;
            work[static_cast<size_t>(row)] = RoomAfterRun(row, c);
        }
        int16_t w = 0, h = 0;
        DrawGlyph(font, sc.CharCode, w, h);
        work[static_cast<size_t>(row)] += sc.Width - w;
    }
    for (int r = 1; r <= kRowPoolSize; ++r)
        if (seen[static_cast<size_t>(r)] && work[static_cast<size_t>(r)] < 0) return false;
    return true;
}

// What a paste may change of the edit state and the marking: put back
// whole when the paste is refused part way.
struct EditSnapshot {
    std::array<SignCell, kCellPoolSize + 1> cells{};
    std::array<EditRow, kRowPoolSize + 1> rows{};
    int16_t cellFreeHead = 0, rowFreeHead = 0, startRow = 0, currentRow = 0;
    int16_t cursorCell = 0, cursorBeforeCell = 0, cursorX = 0, cursorY = 0;
    int16_t charHeight = 0, relinkEmptyRow = 0, rowFullWarning = 0;
    std::array<int16_t, kCellPoolSize + 1> marked{};
    int16_t areaSelected = 0, selX1 = 0, selY1 = 0, selX2 = 0, selY2 = 0;
};

EditSnapshot TakeEditSnapshot() {
    EditSnapshot s;
    s.cells = gCells;
    s.rows = gRows;
    s.cellFreeHead = gCellFreeHead;
    s.rowFreeHead = gRowFreeHead;
    s.startRow = gStartRow;
    s.currentRow = gCurrentRow;
    s.cursorCell = gCursorCell;
    s.cursorBeforeCell = gCursorBeforeCell;
    s.cursorX = gCursorX;
    s.cursorY = gCursorY;
    s.charHeight = gCharHeight;
    s.relinkEmptyRow = gRelinkEmptyRow;
    s.rowFullWarning = gRowFullWarning;
    s.marked = gMarkedCells;
    s.areaSelected = gAreaSelected;
    s.selX1 = gSelX1;
    s.selY1 = gSelY1;
    s.selX2 = gSelX2;
    s.selY2 = gSelY2;
    return s;
}

void PutBackEditSnapshot(const EditSnapshot& s) {
    gCells = s.cells;
    gRows = s.rows;
    gCellFreeHead = s.cellFreeHead;
    gRowFreeHead = s.rowFreeHead;
    gStartRow = s.startRow;
    gCurrentRow = s.currentRow;
    gCursorCell = s.cursorCell;
    gCursorBeforeCell = s.cursorBeforeCell;
    gCursorX = s.cursorX;
    gCursorY = s.cursorY;
    gCharHeight = s.charHeight;
    gRelinkEmptyRow = s.relinkEmptyRow;
    gRowFullWarning = s.rowFullWarning;
    gMarkedCells = s.marked;
    // Erasing first takes away the frame drawn with the current corners; the restored selection is
    // framed again below when an area was selected.
    SignPicturePort().ClearSignPictureColor(kBlack);
    gAreaSelected = s.areaSelected;
    gSelX1 = s.selX1;
    gSelY1 = s.selY1;
    gSelX2 = s.selX2;
    gSelY2 = s.selY2;
    if (gAreaSelected) SignPicturePort().ClearSignPictureColor(kWhite);
    RedrawEditor();
}

}  // namespace

int16_t MarkedCount() { return static_cast<int16_t>(MarkedList().size()); }

bool CellInRect(int16_t cell, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!IsCellIndex(cell)) return false;
    const SignCell& c = Cell(cell);
    // A cell counts as inside only when its centre lies strictly within the rectangle. A cell at X
    // 10 of width 30 has its centre at 25, so it is not inside a rectangle whose right edge is 25.
    const int32_t cx = c.X + c.Width / 2, cy = c.Y + c.Height / 2;
    return x1 < cx && cx < x2 && y1 < cy && cy < y2;
}

void MarkCellsInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    ClearMarks();
    // The corners may come in either order.
    const int16_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int16_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    size_t n = 0;
    int16_t c = PageFirstCell();
    for (int guard = 0; IsUsedCell(c) && guard < kCellPoolSize; ++guard, c = Cell(c).Next) {
        if (!CellInRect(c, left, top, right, bottom)) continue;
        gMarkedCells[++n] = c;
        // The row of the first marked cell becomes the current row.
        if (n == 1) {
            const int16_t row = FindRowOfCell(c);
            if (row != 0 && row != gCurrentRow) gCurrentRow = row;
        }
    }
}

void MarkRow(int16_t row) {
    ClearMarks();
    if (!IsRowIndex(row)) return;
    int16_t c = Row(row).FirstCell;
    // Marks the row's CellCount cells along the chain from its FirstCell, stopping early at an
    // unused cell.
    for (int i = 1; i <= Row(row).CellCount && IsUsedCell(c); ++i, c = Cell(c).Next)
        gMarkedCells[static_cast<size_t>(i)] = c;
    UpdateMarkFrame();
}

void MoveMarkedCells(int16_t dx, int16_t dy, bool repaint) {
    for (int16_t c : MarkedList()) {
        Cell(c).X = CIntClamp(Cell(c).X + dx);
        Cell(c).Y = CIntClamp(Cell(c).Y + dy);
    }
    if (repaint) RedrawEditor();
}

void UpdateMarkFrame() {
    // With nothing marked these start values stay: the old frame is only erased, and gAreaSelected
    // keeps its value.
    int32_t left = 3000, right = -3000, top = 3000, bottom = -3000;
    for (int16_t c : MarkedList()) {
        const SignCell& sc = Cell(c);
        left = std::min<int32_t>(left, sc.X);
        // The right edge is the left edge of the last dot column, five units before the cell's
        // end: X 100 and width 30 give 125.
        right = std::max<int32_t>(right, sc.X + sc.Width - 5);
        top = std::min<int32_t>(top, sc.Y);
        bottom = std::max<int32_t>(bottom, sc.Y + sc.Height);
    }
    SignPicturePort().ClearSignPictureColor(kBlack);
    if (left == 3000 || right == -3000 || top == 3000 || bottom == -3000) return;
    gSelX1 = CIntClamp(left);
    gSelY1 = CIntClamp(top);
    gSelX2 = CIntClamp(right);
    gSelY2 = CIntClamp(bottom);
    SignPicturePort().ClearSignPictureColor(kWhite);
    gAreaSelected = -1;
}

void DeleteMarkedCells() {
    const std::vector<int16_t> marked = MarkedList();
    // Deletes from the last marked cell back to the first; the IsUsedCell check skips cells
    // already gone with a deleted field.
    for (size_t i = marked.size(); i >= 1; --i) {
        const int16_t c = marked[i - 1];
        // A field cell takes its whole field with it.
        if (IsUsedCell(c)) {
            gCursorCell = c;
            DeleteCharAtCursor();
        }
        // When the next cell to delete lies in another row, the row just left is realigned with
        // its own alignment and its widths are recalculated before that row becomes current.
        if (i >= 2 && IsUsedCell(marked[i - 2])) {
            const int16_t other = FindRowOfCell(marked[i - 2]);
            if (other != 0 && other != gCurrentRow) {
                SetAlignment(Row(gCurrentRow).Alignment, true, true, false);
                RecalcRowWidths();
                gCurrentRow = other;
            }
        }
    }
    // The deleted cells are marked no longer.
    ClearMarks();
    RecalcRowWidths();
    RedrawEditor();
}

void CutMarkedCells() {
    const std::vector<int16_t> marked = MarkedList();
    if (marked.empty() || !gAreaSelected) {
        Beep();
        return;
    }
    // The copy gets two extra records: record 0 is unused, and record n+1 stays default so its
    // Prev 0 ends the copy. The marked cells stay on the page.
    gCutCells.assign(marked.size() + 2, SignCell{});
    for (size_t i = 1; i <= marked.size(); ++i) {
        SignCell& rec = gCutCells[i];
        rec = Cell(marked[i - 1]);
        rec.Prev = static_cast<int16_t>(i - 1);
        rec.Next = static_cast<int16_t>(i + 1);
    }
}

bool PasteCells() {
    // A copy exists only when record 1 holds a glyph.
    if (gCutCells.size() < 2 || gCutCells[1].GlyphCode == 0) {
        Beep();
        return false;
    }
    const EditSnapshot before = TakeEditSnapshot();
    // Each record loads its own font map, so the font loaded before the paste is loaded again
    // afterwards; LoadFontMap keeps the marked cells from taking those fonts.
    const std::string remembered = gCurrentFontCode;
    bool refused = false;
    for (size_t i = 1; i + 1 < gCutCells.size() && !refused; ++i) {
        const SignCell& rec = gCutCells[i];
        const std::string font(1, rec.FontCode);
        if (font != gCurrentFontCode) LoadFontMap(font);
        refused = !InsertChar(rec.CharCode, 0, 0);
        // A row break: the following cells start a row of their own, where
        // the split leaves the cursor.
        if (!refused && rec.RowEnd) refused = !SplitRowAtCursor();
        // Record n+1 has Prev 0, so the loop ends after the last copied cell.
        if (gCutCells[i + 1].Prev == 0) break;
    }
    if (gCurrentFontCode != remembered && !remembered.empty()) LoadFontMap(remembered);
    // The paste goes in whole or not at all: what a refusal left typed
    // would run the copied rows together.
    if (refused) PutBackEditSnapshot(before);
    return !refused;
}

bool MarkedCellsSpread() {
    const std::vector<int16_t> marked = MarkedList();
    if (marked.size() < 2) return false;
    // Spread means at least two marked cells with one equal positive gap between each pair of
    // neighbours. Cells at X 0, 25 and 50, each 20 wide, have gaps of 5 and 5, so they count as
    // spread.
    auto gapAfter = [](int16_t a, int16_t b) { return Cell(b).X - (Cell(a).X + Cell(a).Width); };
    const int32_t gap = gapAfter(marked[0], marked[1]);
    if (gap <= 0) return false;
    for (size_t i = 2; i < marked.size(); ++i)
        if (gapAfter(marked[i - 1], marked[i]) != gap) return false;
    return true;
}

int16_t LastCellOfMarkedRun(int16_t cell) {
    if (!IsUsedCell(cell)) return 0;
    // Spread cells run to the row's end. Otherwise the run follows cells that touch exactly, with
    // X equal to the previous X plus Width, and it stops at a row end.
    if (MarkedCellsSpread()) return LastCellOfRow(cell);
    int16_t c = cell;
    for (int guard = 0; guard < kCellPoolSize; ++guard) {
        const SignCell& sc = Cell(c);
        if (sc.RowEnd || !IsUsedCell(sc.Next) || Cell(sc.Next).X != sc.X + sc.Width) break;
        c = sc.Next;
    }
    return c;
}

bool ApplyFontToMarkedCells(const std::string& font) {
    const std::vector<int16_t> marked = MarkedList();
    if (marked.empty() || font.empty()) return false;
    const int16_t first = marked[0];
    int16_t newW = 0, newH = 0;
    DrawGlyph(font, Cell(first).CharCode, newW, newH);
    // d is how much the first marked cell's height falls; moving the cell down by d keeps its
    // bottom edge in place.
    const int32_t d = Cell(first).Height - newH;
    const int32_t h5 = IsSignAddress(gCurrentSign) ? 5 * int32_t{SignInfoOf(gCurrentSign).Height} : 0;

    if (!FontChangeFits(font, marked)) return false;

    // dy keeps that bottom edge but stays inside the sign: a cell at the top stays there, a cell
    // that would rise above 0 goes to 0, and one that would pass h5 is pulled up. Example: y 20
    // and height 35 going to 25 on an 80-unit sign give d = 10 and dy = 10, so the bottom is at 55
    // before and after.
    const int32_t y = Cell(first).Y;
    int32_t dy;
    if (y == 0) dy = 0;
    else if (y + d < 0) dy = -y;
    else if (y + newH + d > h5) dy = h5 - y - newH;
    else dy = y + newH > h5 ? h5 - newH - y : d;

    const int16_t runEnd = LastCellOfMarkedRun(first);
    const bool spread = MarkedCellsSpread();
    const int32_t gap = spread ? Cell(marked[1]).X - (Cell(first).X + Cell(first).Width) : 0;

    // Spread cells are placed again behind their predecessor with the same gap, so the spacing
    // survives the new widths.
    for (size_t i = 0; i < marked.size(); ++i) {
        SignCell& sc = Cell(marked[i]);
        if (spread && i > 0) {
            const SignCell& prev = Cell(marked[i - 1]);
            sc.X = CIntClamp(prev.X + prev.Width + gap);
        }
        const int16_t row = FindRowOfCell(marked[i]);
        // The row's free width gets the old width back here and loses the new width below.
        if (IsRowIndex(row)) Row(row).FreeWidth = CIntClamp(Row(row).FreeWidth + sc.Width);
        int16_t w = 0, h = 0;
        DrawGlyph(font, sc.CharCode, w, h);
        sc.Width = w;
        sc.Height = h;
        sc.Y = CIntClamp(sc.Y + dy);
        sc.FontCode = font[0];
        sc.GlyphCode = CellGlyphOf(sc.CharCode);
        if (IsRowIndex(row)) {
            Row(row).FreeWidth = CIntClamp(Row(row).FreeWidth - w);
            UpdateRowEnd(row);
        }
        // Non-spread runs close up behind each changed cell, so the run's cells keep touching.
        if (!spread && marked[i] != runEnd) {
            // The rest of the run closes up behind the new width.
            int16_t c = marked[i];
            for (int guard = 0; c != runEnd && IsUsedCell(Cell(c).Next) && guard < kCellPoolSize; ++guard) {
                const int16_t n = Cell(c).Next;
                Cell(n).X = CIntClamp(Cell(c).X + Cell(c).Width);
                c = n;
            }
        }
    }
    RedrawEditor();
    // The cursor goes behind its cell, since that cell may have changed width.
    if (IsUsedCell(gCursorCell)) {
        gCursorX = CIntClamp(Cell(gCursorCell).X + Cell(gCursorCell).Width);
        gCursorY = Cell(gCursorCell).Y;
    }
    return true;
}

void CancelMarking() {
    gAreaSelected = 0;
    SignPicturePort().ClearSignPictureColor(kBlack);
    gSelX1 = gSelY1 = gSelX2 = gSelY2 = 0;
    ClearMarks();
    CommandPort().ResetCutTools();
}

std::optional<bool> MarkedCellsFontHook(const std::string& font) {
    // nullopt declines the font change: while LoadFontMap runs, without a selected area or marks,
    // or when the current sign's model is not K4000.
    if (gKeepMarkedFont || !gAreaSelected || gMarkedCells[1] == 0) return std::nullopt;
    if (!IsSignAddress(gCurrentSign) || SignInfoOf(gCurrentSign).Model != "K4000") return std::nullopt;
    return ApplyFontToMarkedCells(font);
}

void LoadFontMap(const std::string& font) {
    // The old flag value is put back, so nested calls leave it as they found it.
    const bool keep = gKeepMarkedFont;
    gKeepMarkedFont = true;
    ReadCharMap(font);
    gKeepMarkedFont = keep;
}

void ResetMarking() {
    ClearMarks();
    gCutCells.clear();
    gKeepMarkedFont = false;
}

namespace {
// ResetMarking runs with the engine reset layer.
const ResetRegistrar kReset("marking", StateLayer::Engine, ResetMarking);
}  // namespace

}  // namespace kv
