// Renaming and readdressing signs in the project's records. A sign's name is
// the tag of its sections in every record's Text (Chr(255), name, "#"); its
// address is the tag of its sections in SignData and in the inverted-text
// store (Chr(255), the address as one character). When the sign
// configuration gives a sign a new name or address, its sections follow.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv {

struct DestRecord;

// Every Chr(255) & old & "#" of a used record's Text becomes Chr(255) & new &
// "#": the destinations, the extra texts (0 included) while they carry
// per-sign sections, and the records in the copy buffers (MoveSigns). The
// old name is taken as the sign table holds it (trailing blanks removed),
// the new one trimmed and in upper case. A beep, and nothing else, when
// either is empty or the new one holds "#" or Chr(255).
void ChangeSignName(const std::string& oldName, const std::string& newName);

// The section of the old address in every record's SignData and AltText
// (the same records as above) takes the new address (only section starts
// are looked at, never page data). A beep, and nothing else, when either is
// not a sign address.
void ChangeSignAddress(int16_t oldAddress, int16_t newAddress);

// The field (laid out like SignData) with its first section of the old
// address given the new one. The sections are walked from their starts:
// a page mark's time character is never taken for a section start.
std::string ReaddressSection(const std::string& field, int16_t oldAddress, int16_t newAddress);

// Several signs moved at once: every renamed or readdressed sign first goes
// to a tag of its own that no sign uses, and only then to its new name or
// address, so that signs may swap names or addresses.
struct SignMove {
    std::string oldName, newName;
    int16_t oldAddress = 0, newAddress = 0;
};
// The moves on one record (a copy a plan computes on).
void MoveSignsIn(DestRecord& r, const std::vector<SignMove>& moves);
// A step done on each record before the moves (a text sign's pages laid out
// for its new places): destination n (-1: a record of a copy buffer), or
// extra text n.
using RecordStep = std::function<void(DestRecord&, bool destination, int n)>;
// The stored records follow the signs through one plan: every destination
// and extra text the moves (and `first`) change, computed on copies and
// written whole with their list lines (the configuration's OK asked first,
// naming the signs and the pages cut). Destination 0, the default destination, is left to be built
// anew, and the copy buffers follow. True when a stored record changed.
bool MoveSigns(const std::vector<SignMove>& moves, const RecordStep& first = {});

// The destination list (and the extra-text list while extra texts carry
// per-sign sections) built again from the records through the list-line
// builder: one line per used record up to the last number in use (extra
// text 0 included; destination 0 has no line).
void RebuildRecordLists();

}  // namespace kv
