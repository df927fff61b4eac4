// The route-number fields of a generated project, typed as the program's
// user types them.
#pragma once

#include <string>

namespace probe {

// Destinations 1 to dests - 1 of the project built: the first page of SIGN01
// (address 2) becomes a route-number field holding the destination's number
// (its last three digits) typed by Tools > Programmed route numbers, then
// "Route N stop 1" typed after it, stored as a Save stores the page. The
// fonts are those of the data folder; false (said on stderr) when they
// cannot be read or a field is not taken.
bool TypeRouteFields(const std::string& dataDir, int dests);

}  // namespace probe
