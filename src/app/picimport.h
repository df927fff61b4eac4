// The bitmap import's work: committing one converted picture into the open
// entry, collecting a folder of numbered pictures, and the batch run that
// converts and commits them one after the other.
#pragma once

#include <cstdint>
#include <string>

#include "app/picconvert.h"

namespace kv {

// The import dialog opens for one picture (true) or a batch (false); the
// main window's menus set it.
extern int16_t gSinglePictureMode;

class PlanRun;
struct ToolTarget;

// Commits the converted graphic of the current sign with `caption` as the
// page's name, as a bitmap import, its plan asked through the run: into
// the entry the number box names at the page shown (the main window's
// commit, in its next-free mode), or into `into` while the window stays on
// its entry (the batch). True when it was stored; a picture not stored
// stays on the sign as an edit no Save stored.
bool StorePicture(const std::string& caption, PlanRun& run, const ToolTarget* into = nullptr);

// The single import's OK: converts `file` with the chosen background and
// commits it named "<" + displayText + ">" into the entry the number box
// names, which keeps its change time and Blackout: where it replaces a page
// that holds something else, the question (Yes, No) names it first, this
// conversion's alone. True when the entry was written (the background is
// then no longer chosen); nothing happens with an empty display text.
bool CommitSinglePicture(PictureImportView& view, const std::string& file, const std::string& displayText);

// Collects the pictures of the chosen file's folder that share its
// extension and match "K*", sorts them, and takes the background colour
// from the reference picture K0000_01, which must be there as soon as any
// picture is found. Returns the number of pictures, the reference
// included; 0 after a message when the chosen file or the reference is
// missing or the reference does not load.
int32_t lPic2Graph_GetFiles(PictureImportView& view, const std::string& chosen);

// The batch run over the collected pictures: destinations (the reference
// skipped), then extra texts; each is converted into the current sign and
// committed into the entry and page its name gives, while the window stays
// on its entry (it shows that entry anew at the end). A page that holds something else is replaced only as the
// question of its plan says (for extra texts too), with Yes to all and No
// to all for this batch alone; a picture whose display text is skipped, or
// that does not load, leaves its entry as it was. Afterwards the
// destination list is active.
void ConvertAllPictures(PictureImportView& view);

}  // namespace kv
