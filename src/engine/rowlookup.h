// Lookups on the graphic sign's editor rows: which row holds a cell, which
// cell lies under a point of the editor (fifths of a dot), and which rows
// stand where the sign has dots.
#pragma once

#include <cstdint>

namespace kv {

// The row (1..10) whose cells include cell, or 0.
int16_t FindRowOfCell(int16_t cell);
// The first cell in reading order that contains the point, or 0.
int16_t HitTestRow(int16_t x, int16_t y);
// True when the point lies in the cell, edges included; True for cell 0.
bool CellWithinLimits(int16_t cell, int16_t x, int16_t y);

// True when a cell whose top edge is at y shows no dot of the current sign:
// y lies at or below the sign's bottom edge.
bool BelowSignDots(int32_t y);
// True when a character of that height whose top edge is at y would lie
// mostly below the sign's last row of dots: half of it or more.
bool MostlyBelowSignDots(int32_t y, int32_t height);
// The top edge of the row's highest cell; -1 for an empty row.
int32_t RowTop(int16_t row);
// The last row of the chain whose cells start above the sign's bottom edge
// (a row the sign shows), 0 when no row does.
int16_t LastRowOnSign();

}  // namespace kv
