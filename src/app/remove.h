// Removing the page under edit: its plan takes the page shown off every
// shown sign of the entry the pictures show (the route number, which the
// destination shows on every page, only with its last page), asks where the
// number box names another entry, and is written; the editors show what is
// left and, in insert mode, the numbers after an emptied entry close up.
#pragma once

namespace kv {

// The Remove button. A record without Text shows S99 and changes nothing.
void RemoveEntry();

}  // namespace kv
