// The print selection of a table listing (the destinations, or the extra
// texts per sign): which signs are listed and in which order, the range of
// entry numbers, the layout (side by side or one sign after another), and the
// column widths and positions, for a text file (characters) or the printer
// (twips). With two signs or more the user confirms the choice in the print
// options dialog.
#pragma once

#include <cstdint>
#include <string>

#include "platform/printtarget.h"

namespace kv {

// Fills the print-selection fields of PrintSettings and the print-sign
// table for PrintKind 2 or 4, and the entries the run lists. A print options
// dialog closed by its close box sets PrintSettings.Cancelled and lists no
// sign.
void PreparePrintSigns();
// The print options' check of a destination range typed there, in the
// terms the destination list shows (codes where codes are on, else
// numbers): each bound one of them, from the lowest in use to the highest,
// the start not after the end, and a destination with text in between.
// A refusal says why and what to type.
PrintRangeCheck CheckPrintRange(const std::string& from, const std::string& to);
// How a listing names entry n of its table: a destination by its code
// where codes are on, else an entry by its number.
std::string ListedEntryName(int n, bool destinations);
// The widest formatted text row of print sign `entry` over the records 1 to
// RangeLast of the current table: printed width in the printer's current
// font, or characters for a file; 0 without text.
int32_t MaxSignTextWidth(int16_t entry);

}  // namespace kv
