// The store behind gDestListActive, gCurrentDest, gCurrentExtra,
// gCurrentPage and gChangeTime. The owner of the entry on screen
// (app/screenentry) writes it; nothing else in the program includes this
// header. Test fixtures that set a scene up before the window runs may.
#pragma once

#include "data/records.h"

namespace kv {

ScreenStore& WritableScreenStore();

}  // namespace kv
