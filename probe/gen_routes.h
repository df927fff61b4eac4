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

// Record 0, the default destination, as the program makes it for a new
// project and makes it again whenever its window comes up: the default
// text and a blank page per sign, nothing else of its own.
void MakeDefaultDestination();

}  // namespace probe
