// File/Save and File/Save As without their window: the project written
// under its name or a chosen one, the recent files, the caption and the
// document state after it.
#pragma once

#include <functional>

namespace kv {

// File/Save: the project under its name when Save may write there
// (SavesInPlace), else `saveAs` runs. A name that is one of the program's
// own files in its folder is refused, said why, and `saveAs` offers another.
// A file another program saved since it was read is written only when the
// user says so. A failed save is reported; the project stays modified and
// the auto-save file stays.
void SaveDocument(const std::function<void()>& saveAs);

// File/Save As: the name chosen in the save dialog ([Generell] ChooseFormat
// "1" offers the older format versions; `chooseFormat` tells whether it
// did). A name of the program's own files in their folder is refused with a
// message, and nothing is written. A save in an older version that cannot
// keep all of the project (Save too) first says what it would lose; Cancel
// writes nothing and keeps the project's name and version. After a save the
// project carries the name chosen.
void SaveDocumentAs(bool& chooseFormat);

}  // namespace kv
