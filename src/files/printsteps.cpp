/*
 * Turns the printing of the two tables into steps of a run's progress window. PrintRunSteps shares
 * the run through a file-wide pointer while it lives. Each TableSteps, made in turn inside it,
 * moves the bar through GoOn and adds its entries to the shared count when it ends.
 */
#include "files/printsteps.h"

#include <algorithm>

#include "data/printprefs.h"
#include "data/records.h"
#include "platform/progress.h"

namespace kv {

namespace {

// The run in hand (null outside a whole-project run) and the steps done
// before the table that prints.
RunProgress* gRunProgress = nullptr;
int32_t gStepsBefore = 0;

}  // namespace

PrintRunSteps::PrintRunSteps(RunProgress& progress) {
    gRunProgress = &progress;
    gStepsBefore = 0;
}

PrintRunSteps::~PrintRunSteps() { gRunProgress = nullptr; }

int32_t PrintRunSteps::Total() { return EntriesWithText(true, 0, kDestCount) + EntriesWithText(false, 0, kExtraCount); }

int32_t EntriesWithText(bool destinations, int first, int last) {
    // Clamps to the table's last index, so passing the count as `last` (as Total does) counts the
    // whole table.
    const int end = std::min(last, destinations ? kDestCount - 1 : kExtraCount - 1);
    int32_t count = 0;
    for (int n = std::max(first, 0); n <= end; ++n)
        count += (destinations ? gDestList[static_cast<size_t>(n)] : gExtraList[static_cast<size_t>(n)]).Text.empty() ? 0 : 1;
    return count;
}

int32_t FirstListedStep(bool destinations) {
    const int32_t all = EntriesWithText(destinations, 0, destinations ? kDestCount : kExtraCount);
    return std::max<int32_t>(0, all - static_cast<int32_t>(PrintSettings.ListedEntries.size()));
}

TableSteps::TableSteps(int32_t entries, int passes) : entries_(entries), passes_(std::max(passes, 1)) {}

TableSteps::~TableSteps() {
    // Runs however the scope is left, so the next table starts after all of this one's entries.
    gStepsBefore += entries_;
    if (gRunProgress && !PrintSettings.Cancelled) gRunProgress->Step(gStepsBefore);
}

bool TableSteps::GoOn(int32_t index, int pass) {
    if (!gRunProgress) return !PrintSettings.Cancelled;
    // Spreads the passes over the table's steps, in 64 bits so the product cannot overflow: 10
    // entries, 2 passes, index 4 of pass 1 gives (10+4)/2 = 7 steps past those before.
    gRunProgress->Step(gStepsBefore + static_cast<int32_t>((static_cast<int64_t>(pass) * entries_ + index) / passes_));
    if (gRunProgress->Cancelled()) PrintSettings.Cancelled = true;
    return !PrintSettings.Cancelled;
}

}  // namespace kv
