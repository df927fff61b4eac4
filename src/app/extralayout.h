// "Extra texts per sign" switched in the out-file options: the stored extra
// texts follow the choice, so that a saved project keeps it (a project file
// takes the choice from the layout of its first extra text).
#pragma once

#include <optional>

#include "app/plan.h"
#include "files/outoptions.h"

namespace kv {

// `perSign` is the choice OK would store. Extra text 0, the only one the
// choice can change under (the dialog offers it only then), is planned into
// that layout: its text on the sign that shows extra texts without sections
// (WholeExtraTextSign), or that sign's section alone. The choice to store
// comes back, with the plan that brings extra text 0 into it (none where it
// stays as it is); nullopt, after a message that says why, when extra text
// 0 holds different texts on its signs, which one text for all signs would
// lose (nothing is to be stored then). Extra texts 1 and up in use keep
// their layout, and the choice with it (said in a message): the layout 1.5
// switched off takes the per-sign choice with it only where they allow it.
// Nothing is written here.
struct ExtraLayoutChoice {
    bool perSign = false;
    std::optional<Plan> plan;
};
std::optional<ExtraLayoutChoice> ExtraTextsFollowChoice(bool perSign);

// The out-file options dialog's OK: its checks, the extra texts brought
// into the layout of the per-sign choice once the options pass their checks
// (its plan written: the same text, so nothing is asked), then the options
// and the project state stored (the project marked modified where a value
// changed). False when nothing was stored (the dialog stays open).
bool StoreOutFilePrefs(OutFilePrefsForm& f);

}  // namespace kv
