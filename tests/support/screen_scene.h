// The entry on screen as a test sets its scene up: the list, entries, page
// and change time written straight into their store, as the window would
// have left them, before the steps under test run through the program.
#pragma once

#include "data/screenstore.h"

namespace testutil {

inline kv::ScreenStore& Scene() { return kv::WritableScreenStore(); }

}  // namespace testutil
