// The plan of a Save: what every shown sign stores into the entry the
// number box names, at the page shown (or into the entry and page a tool
// names), computed on a copy of that entry
// from what the signs' editors hold (savesigns). A sign that shows what it
// was loaded with keeps its page (only its change time follows); one edited
// since, or showing a page of another entry or page number, writes what it
// shows (a sign with fewer pages takes it as its next page); one emptied by
// the user loses the page shown where it has that very page, the pages
// after it moving up; one that shows nothing of its own keeps its pages.
// The entry takes the change time and Blackout given, its code and the
// route number the route-number box shows (or the tool hands over).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/plan.h"
#include "app/savesigns.h"

namespace kv {

// What the window does once the Save's plan is written.
struct SaveOutcome {
    // The signs whose page was written or kept: the page it landed on and
    // what the editor holds.
    struct Written {
        int16_t address = 0;
        Road road = Road::None;
        int16_t landed = 0;
        std::string content;
    };
    std::vector<Written> written;
    // The signs whose picture no longer shows what the entry holds at the
    // page shown (a page taken off, a page a sign with fewer pages took as
    // its next one).
    std::vector<int16_t> showAnew;
    // "REAR has no page 3: what it shows was stored as its page 2."
    std::string storedElsewhere;
    // The entry lost its last page.
    bool emptied = false;
};

struct SavePlan {
    Plan plan;
    SaveOutcome outcome;
};

// The plan of a Save of the window (or of a tool storing through the
// signs) into the target's entry and page, with its code, change time,
// Blackout and route number; `opens`: an insert's gap, the target being
// the new entry.
SavePlan PlanSave(PlanCommand command, const std::vector<SignStore>& stores, int16_t current, const SaveTarget& target,
                  const std::optional<PlanShift>& opens = std::nullopt);

}  // namespace kv
