// The files the program keeps or ships in its folders: the auto-save file
// and its lock, the recent-files list, the settings (and the copy kept of
// them), the template project, the out-file it converts to Intel HEX, the
// language list and the language files, the command description files, the
// fonts and character maps, the icons, the program itself and the transfer
// program. No command writes a file of the user's over one of them: the
// program would delete or overwrite what was written there (the auto-save
// file goes at every Save and Exit, the recent-files list is rewritten at
// every Open), or the program itself would be damaged.
//
// A file is recognised by what it is, not by the name typed: the name in
// any letter case, in the folder whatever path leads there, a new name in
// a folder the program keeps as its own (its fonts), and any name that
// leads to one of its files, through symbolic links or as another hard link
// of it (the file itself: its device and number).
#pragma once

#include <string>

namespace kv {

// Save: a project saved, and every other file a command writes under a name
// the user gives (listings, out-files, Intel HEX, printouts, graphics).
// Open: a project opened.
enum class ProjectFileUse { Save, Open };

// The message that refuses `path`, one of the program's own files: the path,
// then why; "" when the file may be used. Open refuses fewer files than
// Save: File/Open offers the template (its filter "Kivar INI(standard.ini)"),
// and reading the files the program only reads changes nothing.
std::string OwnFileRefusal(const std::string& path, ProjectFileUse use);

// For a command about to write `path`: when it leads to one of the
// program's own files, the refusal is shown and the result is true (the
// command then writes nothing).
bool RefuseOwnFile(const std::string& path);

}  // namespace kv
