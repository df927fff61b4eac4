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
// of the folder `path` whose name matches it; or, with `folder`, every file
// in the folder `path` and the folders below it, which the program keeps as
// its own (`folder` says what the folder is).
struct OwnFile {
    std::string path;
    const char* what;
    std::string pattern;
    const char* folder = nullptr;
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
    const auto add = [&files](std::string path, const char* what, std::string pattern = {}, const char* folder = nullptr) {
        if (!path.empty()) files.push_back({std::move(path), what, std::move(pattern), folder});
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
        add(JoinPath(gDataPath, "Fonts"), "file of its fonts", {}, "folder of its fonts");
    }
    if (std::string fonts = gFontPath; !fonts.empty()) {
        while (fonts.size() > 1 && (fonts.back() == '/' || fonts.back() == '\\')) fonts.pop_back();
        add(fonts, "file of its fonts", {}, "folder of its fonts");
    }
    const std::string program = ProgramFolder();
    if (!program.empty()) {
        add(JoinPath(program, "kivar32"), "program");
        add(JoinPath(program, "kivart16"), "transfer program");
        add(program, "icon", "*.ico");
        add(JoinPath(program, "Icons"), "icon", {}, "folder of its icons");
    }
    if (const fs::path exe = RunningProgram(); !exe.empty()) add(FromFsPath(exe), "program");
    return files;
}

// What a refusal says first: why the name is the program's.
struct OwnFileFound {
    const char* what = nullptr;
    std::string says;
};

// The own file that the name itself names in its folder (in any letter
// case for a single file): what the refusal says then.
std::string NamedBy(const OwnFile& own, const fs::path& file) {
    const std::string name = FromFsPath(file.filename());
    if (name.empty()) return {};
    const std::string keeps = "The program keeps its own " + std::string(own.what) + " under this name in this folder";
    if (own.folder) {
        if (!InTree(file, FsPath(own.path))) return {};
        return "This name is in " + own.path + ", the program's own " + own.folder;
    }
    if (!own.pattern.empty()) {
        if (!MatchesWildcard(name, own.pattern) || !SameFolder(file.parent_path(), FsPath(own.path))) return {};
        // The program finds its files in any letter case.
        if (FileExists(FromFsPath(file))) return keeps;
        return "The program takes every file named " + own.pattern + " in this folder for its own " + own.what;
    }
    if (EqualsNoCase(BaseName(own.path), name) && SameFolder(file.parent_path(), FsPath(DirName(own.path)))) return keeps;
    return {};
}

// The files of an own entry that exist: the file, the matching files of the
// folder, or every file of the folder and below it.
std::vector<fs::path> ExistingFiles(const OwnFile& own) {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path at = FsPath(own.path);
    if (own.pattern.empty() && !own.folder) {
        if (fs::exists(at, ec)) files.push_back(at);
        return files;
    }
    if (!fs::is_directory(at, ec)) return files;
    const auto take = [&](const fs::directory_entry& e) {
        std::error_code fileEc;
        if (!e.is_regular_file(fileEc)) return;
        if (!own.pattern.empty() && !MatchesWildcard(FromFsPath(e.path().filename()), own.pattern)) return;
        files.push_back(e.path());
    };
    if (own.folder) {
        for (auto it = fs::recursive_directory_iterator(at, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            take(*it);
    } else {
        for (auto it = fs::directory_iterator(at, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) take(*it);
    }
    return files;
}

// The own file that is the very file the name leads to (its device and
// number; through symbolic links or as another hard link of it), "" for none.
std::string SameFileAs(const OwnFile& own, const fs::path& file) {
    for (const fs::path& f : ExistingFiles(own)) {
        std::error_code ec;
        const bool same = fs::equivalent(file, f, ec);
        if (!ec && same) return FromFsPath(f);
    }
    return {};
}

OwnFileFound FindOwnFile(const std::string& path, ProjectFileUse use) {
    if (BaseName(path).empty()) return {};
    const std::vector<OwnFile> own = OwnFiles(use);
    // The entry that names the file, and what the refusal says of it.
    const auto named = [&own](const fs::path& file, std::string& says) -> const OwnFile* {
        for (const OwnFile& o : own)
            if (says = NamedBy(o, file); !says.empty()) return &o;
        return nullptr;
    };
    std::string says;
    // The name as written (as a file dialog gives it) and as the program's
    // own lookup finds it in any letter case.
    const fs::path names[] = {ExactFsPath(NativePath(path)), FsPath(path)};
    for (const fs::path& name : names)
        if (const OwnFile* o = named(name, says)) return {o->what, says};
    // The file the name leads to, whatever name it has there: one rule for
    // every own file, by the file itself.
    for (const fs::path& name : names) {
        std::error_code ec;
        if (!fs::exists(name, ec)) continue;
        const fs::path end = LinkEnd(name);
        const bool linked = !end.empty() && end != name;
        for (const OwnFile& o : own) {
            const std::string file = SameFileAs(o, name);
            if (file.empty()) continue;
            const std::string reached = linked ? FromFsPath(end) : file;
            return {o.what, linked ? "This name leads to " + reached + ", the program's own " + o.what
                                   : "This name is another name of " + file + ", the program's own " + o.what};
        }
    }
    // A link to a name the program keeps that no file has yet.
    for (const fs::path& name : names) {
        const fs::path end = LinkEnd(name);
        if (end.empty() || end == name) continue;
        const OwnFile* o = named(end, says);
        if (!o) continue;
        const std::string leads = "This name leads to " + FromFsPath(end);
        if (o->pattern.empty() && !o->folder) return {o->what, leads + ", the program's own " + o->what};
        return {o->what, leads + ": " + LCase(says.substr(0, 1)) + says.substr(1)};
    }
    return {};
}

}  // namespace

std::string OwnFileRefusal(const std::string& path, ProjectFileUse use) {
    const OwnFileFound found = FindOwnFile(path, use);
    if (!found.what) return {};
    const std::string& own = found.says;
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
