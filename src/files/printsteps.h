// The progress of a whole-project print run, on the printer or into a
// listing file, in the run's progress window: every entry with text of a
// table is a step (a layout that goes over the entries once a sign counts
// each pass), the entries outside the range pass at once. Cancel in that
// window stops the run before its next entry and sets
// PrintSettings.Cancelled, so that nothing is printed or written.
#pragma once

#include <cstdint>

namespace kv {

class RunProgress;

// While it lives, the tables print as the steps of `progress`.
class PrintRunSteps {
public:
    explicit PrintRunSteps(RunProgress& progress);
    ~PrintRunSteps();
    PrintRunSteps(const PrintRunSteps&) = delete;
    PrintRunSteps& operator=(const PrintRunSteps&) = delete;
    // The steps of a run over both tables: their entries with text.
    static int32_t Total();
};

// The entries with text of a table (destinations or extra texts) numbered
// first..last.
int32_t EntriesWithText(bool destinations, int first, int last);

// The step of the first entry the table lists (PrintSettings'
// ListedEntries): the entries with text it does not list pass at once,
// before it.
int32_t FirstListedStep(bool destinations);

// One table of the run: `entries` with text, gone over `passes` times; its
// steps are done when it ends, however it ends.
class TableSteps {
public:
    TableSteps(int32_t entries, int passes);
    ~TableSteps();
    TableSteps(const TableSteps&) = delete;
    TableSteps& operator=(const TableSteps&) = delete;
    // Entry number `index` with text (from 0) of pass `pass` is next: the
    // progress moves there; false once the user cancelled the run (outside
    // a run: once the run was cancelled otherwise).
    bool GoOn(int32_t index, int pass = 0);

private:
    int32_t entries_;
    int passes_;
};

}  // namespace kv
