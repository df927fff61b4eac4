#include "files/ownfiles.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/charmap.h"
#include "data/language.h"
#include "data/settings.h"
#include "data/startup.h"
#include "files/document.h"
#include "files/recentfiles.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/vb.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

// A file of the program: the file at `path`; or, with a pattern, every file
// of the folder `path` whose name matches it; or, with `tree`, every file
// in the folder `path` and the folders below it.
struct OwnFile {
    std::string path;
    const char* what;
    std::string pattern;
    bool tree = false;
};

// Both name one folder (also through a link, or another spelling of it).
bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a.empty() ? fs::path(".") : a, b.empty() ? fs::path(".") : b, ec);
    return !ec && same;
}

// `file` lies in the folder `folder` or below it (the file itself, were it
// a link, is not followed).
bool InTree(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path top = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(top, ec)) return false;
    const fs::path inner = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec) / file.filename();
    if (ec) return false;
    auto a = top.begin(), b = inner.begin();
    for (; a != top.end(); ++a, ++b)
        if (b == inner.end() || *a != *b) return false;
    return b != inner.end();
}

// The file the running program was started from.
fs::path RunningProgram() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

std::vector<OwnFile> OwnFiles(ProjectFileUse use) {
    std::vector<OwnFile> files;
    const auto add = [&files](std::string path, const char* what, std::string pattern = {}, bool tree = false) {
        if (!path.empty()) files.push_back({std::move(path), what, std::move(pattern), tree});
    };
    add(gAutoSaveFile, "auto-save file");
    if (!gAutoSaveFile.empty()) add(gAutoSaveFile + ".lock", "lock of the auto-save file");
    add(RecentFilesPath(), "list of recent files");
    add(gSettingsFile, "settings file");
    if (!gSettingsFile.empty()) add(JoinPath(DirName(gSettingsFile), "kivar.tmp"), "copy of its previous settings");
    if (!gDataPath.empty()) {
        const std::string languages = JoinPath(gDataPath, "language.ini");
        add(languages, "list of languages");
        if (FileExists(languages))
            for (const std::string& language : LoadLanguageList()) add(LanguageFileOf(language), "language file");
    }
    add(gLanguageFile, "language file");
    if (use == ProjectFileUse::Open) return files;

    // What the program only reads, or writes for itself alone.
    if (!gDataPath.empty()) {
        add(JoinPath(gDataPath, "standard.ini"), "template of new projects");
        add(JoinPath(gDataPath, "tmp2hex.out"), "out-file it converts to Intel HEX");
        add(gDataPath, "language file", "*.lng");
        add(gDataPath, "command description file", "*.kcm");
        add(JoinPath(gDataPath, "Fonts"), "file of its fonts", {}, true);
    }
    if (std::string fonts = gFontPath; !fonts.empty()) {
        while (fonts.size() > 1 && (fonts.back() == '/' || fonts.back() == '\\')) fonts.pop_back();
        add(fonts, "file of its fonts", {}, true);
    }
    const std::string program = ProgramFolder();
    if (!program.empty()) {
        add(JoinPath(program, "kivar32"), "program");
        add(JoinPath(program, "kivart16"), "transfer program");
        add(program, "icon", "*.ico");
        add(JoinPath(program, "Icons"), "icon", {}, true);
    }
    if (const fs::path exe = RunningProgram(); !exe.empty()) add(FromFsPath(exe), "program");
    return files;
}

bool Holds(const OwnFile& own, const fs::path& file) {
    const std::string name = FromFsPath(file.filename());
    if (name.empty()) return false;
    if (own.tree) return InTree(file, FsPath(own.path));
    if (!own.pattern.empty()) return MatchesWildcard(name, own.pattern) && SameFolder(file.parent_path(), FsPath(own.path));
    if (EqualsNoCase(BaseName(own.path), name) && SameFolder(file.parent_path(), FsPath(DirName(own.path))))
        return true;
    // Another name of the same file (a hard link; a symbolic link is
    // followed apart).
    std::error_code ec;
    if (fs::is_symlink(file, ec)) return false;
    const bool same = fs::equivalent(file, FsPath(own.path), ec);
    return !ec && same;
}

// The program's own file a path leads to: what it is, and the file when the
// path reaches it only through links ("" when the path names it itself).
struct OwnFileFound {
    const char* what = nullptr;
    std::string through;
};

OwnFileFound FindOwnFile(const std::string& path, ProjectFileUse use) {
    if (BaseName(path).empty()) return {};
    const std::vector<OwnFile> own = OwnFiles(use);
    const auto find = [&own](const fs::path& file) -> const OwnFile* {
        for (const OwnFile& o : own)
            if (Holds(o, file)) return &o;
        return nullptr;
    };
    // The name as written (as a file dialog gives it) and as the program's
    // own lookup finds it in any letter case.
    for (const fs::path& name : {ExactFsPath(NativePath(path)), FsPath(path)})
        if (const OwnFile* o = find(name)) return {o->what, {}};
    for (const fs::path& name : {ExactFsPath(NativePath(path)), FsPath(path)}) {
        const fs::path end = LinkEnd(name);
        if (end.empty() || end == name) continue;
        if (const OwnFile* o = find(end)) return {o->what, FromFsPath(end)};
    }
    return {};
}

}  // namespace

std::string OwnFileAt(const std::string& path, ProjectFileUse use) {
    const OwnFileFound found = FindOwnFile(path, use);
    return found.what ? found.what : "";
}

std::string OwnFileRefusal(const std::string& path, ProjectFileUse use) {
    const OwnFileFound found = FindOwnFile(path, use);
    if (!found.what) return {};
    const std::string own = found.through.empty()
                                ? "The program keeps its own " + std::string(found.what) + " under this name in this folder"
                                : "This name leads to " + found.through + ", the program's own " + found.what;
    if (use == ProjectFileUse::Open) return FileMessage(path, own + ": it is not opened as a project.");
    return FileMessage(path, own + ". The program writes nothing else there: what was saved there would be deleted "
                                   "or overwritten, or the program damaged. The file was not saved: choose another "
                                   "name or folder.");
}

bool RefuseOwnFile(const std::string& path) {
    const std::string refusal = OwnFileRefusal(path, ProjectFileUse::Save);
    if (refusal.empty()) return false;
    MsgBox(refusal, vbExclamation);
    return true;
}

}  // namespace kv
