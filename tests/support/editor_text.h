// What a sign picture's editor holds, as characters: the cells of its rows
// in order. The active picture's editor is the edit state in hand; the
// others are kept in their editor slots.
#pragma once

#include <cstdint>
#include <string>

#include "engine/editorslots.h"
#include "engine/editstate.h"

namespace testeditor {

// The cells, rows and first row of picture k: the live editor's when k is
// the active one, else what its slot keeps.
struct PictureEditor {
    const decltype(kv::gCells)& cells;
    const decltype(kv::gRows)& rows;
    int16_t start;
};
inline PictureEditor EditorOf(int16_t k, int16_t active) {
    using namespace kv;
    if (k == active) return {gCells, gRows, gStartRow};
    const auto& slot = gEditorSlots[static_cast<size_t>(k)];
    return {slot.cells, slot.rows, slot.startRow};
}

inline std::string PictureText(int16_t k, int16_t active) {
    using namespace kv;
    const auto [cells, rows, start] = EditorOf(k, active);
    std::string out;
    int16_t c = 0;
    for (int16_t r = start, guard = 0; IsRowIndex(r) && guard < kRowPoolSize; r = rows[static_cast<size_t>(r)].NextRow, ++guard)
        if (IsCellIndex(rows[static_cast<size_t>(r)].FirstCell) &&
            cells[static_cast<size_t>(rows[static_cast<size_t>(r)].FirstCell)].FontCode != '0') {
            c = rows[static_cast<size_t>(r)].FirstCell;
            break;
        }
    for (int guard = 0; IsCellIndex(c) && cells[static_cast<size_t>(c)].FontCode != '0' && guard < kCellPoolSize; ++guard) {
        out += static_cast<char>(cells[static_cast<size_t>(c)].CharCode);
        c = cells[static_cast<size_t>(c)].Next;
    }
    return out;
}

// The same row by row: each row's cells, "\r" between two rows (so a row
// left empty shows as nothing between two breaks, or after the last).
inline std::string PictureRows(int16_t k, int16_t active) {
    using namespace kv;
    const auto [cells, rows, start] = EditorOf(k, active);
    std::string out;
    int16_t r = start;
    for (int guard = 0; IsRowIndex(r) && guard < kRowPoolSize; ++guard) {
        const EditRow& row = rows[static_cast<size_t>(r)];
        if (guard > 0) out += '\r';
        int16_t c = row.FirstCell;
        for (int i = 0; i < row.CellCount && IsCellIndex(c); ++i) {
            out += static_cast<char>(cells[static_cast<size_t>(c)].CharCode);
            c = cells[static_cast<size_t>(c)].Next;
        }
        r = row.NextRow;
    }
    return out;
}

}  // namespace testeditor
