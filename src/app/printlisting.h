// The listing in the 1.45 text layout on the printer: the header with the
// user information centred in bold, then the destination and extra-text rows
// as the file variant writes them, a new page whenever a page is full.
#pragma once

namespace kv {

// The run shows its progress with Cancel; a cancelled run drops the job.
// False when no printer could be reached or the run was cancelled.
bool PrintListing();

}  // namespace kv
