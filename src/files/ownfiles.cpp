#include "files/ownfiles.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/ini.h"
#include "data/language.h"
#include "data/settings.h"
#include "data/startup.h"
#include "files/document.h"
#include "files/recentfiles.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/vb.h"

namespace kv {

namespace {

struct OwnFile {
    std::string path;
    const char* what;
};

// Both name one folder (also through a link, or another spelling of it).
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(FsPath(a.empty() ? "." : a), FsPath(b.empty() ? "." : b), ec);
    return !ec && same;
}

std::vector<OwnFile> OwnFiles(ProjectFileUse use) {
    std::vector<OwnFile> files;
    const auto add = [&files](std::string path, const char* what) {
        if (!path.empty()) files.push_back({std::move(path), what});
    };
    add(gAutoSaveFile, "auto-save file");
    if (!gAutoSaveFile.empty()) add(gAutoSaveFile + ".lock", "lock of the auto-save file");
    add(RecentFilesPath(), "list of recent files");
    add(gSettingsFile, "settings file");
    if (!gSettingsFile.empty()) add(JoinPath(DirName(gSettingsFile), "kivar.tmp"), "copy of its previous settings");
    if (!gDataPath.empty()) {
        if (use == ProjectFileUse::Save) add(JoinPath(gDataPath, "standard.ini"), "template of new projects");
        const std::string languages = JoinPath(gDataPath, "language.ini");
        add(languages, "list of languages");
        if (FileExists(languages))
            for (const std::string& language : LoadLanguageList()) add(LanguageFileOf(language), "language file");
    }
    add(gLanguageFile, "language file");
    return files;
}

}  // namespace

std::string OwnFileAt(const std::string& path, ProjectFileUse use) {
    const std::string name = BaseName(path);
    if (name.empty()) return {};
    for (const OwnFile& own : OwnFiles(use))
        if (EqualsNoCase(BaseName(own.path), name) && SameFolder(DirName(path), DirName(own.path))) return own.what;
    return {};
}

std::string OwnFileRefusal(const std::string& path, ProjectFileUse use) {
    const std::string what = OwnFileAt(path, use);
    if (what.empty()) return {};
    const std::string own = "The program keeps its own " + what + " under this name in this folder";
    if (use == ProjectFileUse::Open) return FileMessage(path, own + ": it is not opened as a project.");
    return FileMessage(path, own + ", and would delete or overwrite a project saved there. The project was not "
                                   "saved: choose another name or folder.");
}

}  // namespace kv
