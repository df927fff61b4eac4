/*
 * Holds the route-number text of each destination and the flag that turns the texts on. It offers
 * a lookup that returns "" outside the table, a reset registered for the data layer, and a
 * listener that carries each text along when destination records move.
 */
#include "data/headmode.h"

#include "data/records.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gLineNoTableOn = kFalse;
std::array<std::string, kLineNoTableSize> gLineNoTable;

std::string LineNoTableText(int index) {
    if (index < 0 || index >= kLineNoTableSize) return "";
    return gLineNoTable[static_cast<size_t>(index)];
}

void SetHeadModeControls(bool on) {
    gLineNoTableOn = VbBool(on);
    WindowPort().ShowRouteNumberControls(on);
}

void ResetHeadMode() {
    gLineNoTableOn = kFalse;
    gLineNoTable.fill(std::string());
}

namespace {

// A destination's route-number text goes with its record when records move;
// a place no record moved into keeps its text.
void FollowMovedRecords(const RecordMoves& moves) {
    if (!moves.destinations) return;
    // Reading from a snapshot keeps chained moves right: with moves 2 to 3 and 3 to 4, place 4
    // gets the old text of 3, not the text just moved into 3.
    const std::array<std::string, kLineNoTableSize> before = gLineNoTable;
    for (int16_t i = 0; i < kLineNoTableSize; ++i) {
        const int16_t to = moves.newNumber(i);
        if (to != i && to >= 0 && to < kLineNoTableSize) gLineNoTable[static_cast<size_t>(to)] = before[static_cast<size_t>(i)];
    }
}

const RecordMovesListener kFollow(FollowMovedRecords);
const ResetRegistrar kReset("route-number table", StateLayer::Data, ResetHeadMode);
}  // namespace

}  // namespace kv
