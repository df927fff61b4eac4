// The files the program keeps for itself beside it: the auto-save file and
// its lock, the recent-files list, the settings (and the copy kept of
// them), the template project, the language list and the language files.
// A project never takes one of their names in their folder, in any letter
// case: the program would delete or overwrite it there (the auto-save file
// goes at every Save and Exit, the recent-files list is rewritten at every
// Open), or the program itself would be damaged.
#pragma once

#include <string>

namespace kv {

enum class ProjectFileUse { Save, Open };

// The program's own file that `path` names (the same folder, the same name
// in any letter case), described for the user ("the auto-save file"); ""
// when it names none. The template counts for a Save only: File/Open offers
// it (its filter "Kivar INI(standard.ini)"), and reading it changes nothing.
std::string OwnFileAt(const std::string& path, ProjectFileUse use);

// The message that refuses `path` for a project: the path, then why; ""
// when the project may take that name.
std::string OwnFileRefusal(const std::string& path, ProjectFileUse use);

}  // namespace kv
