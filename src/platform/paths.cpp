/*
 * Maps the program's Windows-1252 paths, written with either separator, onto the system's UTF-8
 * paths, looking each component up without regard to case. ResolvePath does the lookup and FsPath
 * wraps it, so the file queries, reads, renames and listings below see the resolved name, while
 * ExactFsPath and StampOfFile take the name as written. ReadWholeFile opens only what IsPlainFile
 * accepts, which leaves out folders, devices, pipes and files on the kernel's file systems. The
 * program folder is cached after its first lookup and cleared by the registered reset.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include <sys/stat.h>
#include <sys/statfs.h>

#include "platform/cp1252.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace fs = std::filesystem;

namespace kv {

namespace {
// Empty means not yet looked up; ProgramFolder fills it on its next call.
std::string gProgramFolder;
// Found again from the running program on its next use.
const ResetRegistrar kReset("program folder", StateLayer::Platform, [] { gProgramFolder.clear(); });
}

std::string NativePath(const std::string& p) {
    std::string r = p;
    for (char& c : r)
        if (c == '\\') c = '/';
    return r;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // An empty folder gives the name alone, leading separators kept.
    if (dir.empty()) return NativePath(name);
    std::string d = NativePath(dir);
    std::string n = NativePath(name);
    while (!n.empty() && n[0] == '/') n.erase(0, 1);
    // Without this check, "a/" and "b" would give "a//b".
    if (d.back() != '/') d += '/';
    return d + n;
}

std::string DirName(const std::string& p) {
    std::string n = NativePath(p);
    size_t k = n.rfind('/');
    if (k == std::string::npos) return {};
    // A file directly under the root has "/" as its folder, not "".
    if (k == 0) return "/";
    return n.substr(0, k);
}

std::string BaseName(const std::string& p) {
    std::string n = NativePath(p);
    size_t k = n.rfind('/');
    return k == std::string::npos ? n : n.substr(k + 1);
}

std::string FromFsPath(const fs::path& p) { return Cp1252PathFromUtf8(p.string()); }

namespace {
// Only converts separators and the character set; no component is looked up here.
fs::path Raw(const std::string& p) { return fs::path(Utf8From1252(NativePath(p))); }
}  // namespace

std::string ResolvePath(const std::string& p) {
    std::string n = NativePath(p);
    if (n.empty()) return n;
    std::error_code ec;
    // A path that exists as written is returned unchanged, skipping the walk and the folder
    // listings.
    if (fs::exists(Raw(n), ec)) return n;
    // Walk component by component.
    std::string cur;
    size_t i = 0;
    // An absolute path starts the walk at the root, so its first component is appended after "/".
    if (n[0] == '/') { cur = "/"; i = 1; }
    std::vector<std::string> parts;
    {
        std::string part;
        // The loop runs one step past the end so the last component is pushed; empty components
        // from "//" or a trailing "/" are kept in place.
        for (; i <= n.size(); ++i) {
            if (i == n.size() || n[i] == '/') {
                parts.push_back(part);
                part.clear();
            } else {
                part += n[i];
            }
        }
    }
    bool lost = false;
    for (size_t k = 0; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        std::string next;
        // Empty, "." and ".." components are kept as they are, without a lookup.
        if (part.empty() || part == "." || part == "..") {
            next = part;
        } else if (!lost) {
            // The folder that is listed when the exact name is missing; a relative path is
            // searched from the current folder.
            std::string base = cur.empty() ? "." : cur;
            std::string exact = cur.empty() ? part : (cur.back() == '/' ? cur + part : cur + "/" + part);
            // An exact match wins over any name that differs only in case.
            if (fs::exists(Raw(exact), ec)) {
                next = part;
            } else {
                std::string found;
                // The first entry equal without regard to case is taken; a folder that cannot be
                // listed ends the scan with nothing found.
                for (auto it = fs::directory_iterator(Raw(base), ec); !ec && it != fs::directory_iterator();
                     it.increment(ec)) {
                    std::string name = FromFsPath(it->path().filename());
                    if (EqualsNoCase(name, part)) { found = name; break; }
                }
                // Once a component is not found, no later one can be looked up, so the rest is
                // kept as given: "DATA/new.txt" with only a folder "data" gives "data/new.txt".
                if (found.empty()) { next = part; lost = true; }
                else next = found;
            }
        } else {
            next = part;
        }
        // The first component of a relative path starts the result; later ones join with one "/",
        // none added after the root's own.
        if (k == 0 && cur.empty()) cur = next;
        else if (!cur.empty() && cur.back() == '/') cur += next;
        else cur += "/" + next;
    }
    return cur;
}

fs::path FsPath(const std::string& p) { return Raw(ResolvePath(p)); }

fs::path ExactFsPath(const std::string& p) { return Raw(p); }

// Follows at most 40 links; a name that is no link, or cannot be examined at all, is returned as
// it stands.
fs::path LinkEnd(const fs::path& name) {
    fs::path p = name;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) return p;
        // A relative link target is taken from the folder holding the link.
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    // After 40 hops the links are taken to form a circle.
    errno = ELOOP;
    return {};
}

bool StampOfFile(const std::string& p, FileStamp& stamp) {
    struct stat st {};
    // stat follows links, so a link to a regular file gives that file's stamp; folders, devices
    // and missing names give false.
    if (p.empty() || ::stat(Raw(p).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    // Seconds and nanoseconds folded into one count: 3 s and 5 ns give 3000000005.
    stamp.changed = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

bool NameHasWildcard(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return path.find_first_of("*?", slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
}

bool FileExists(const std::string& p) {
    std::error_code ec;
    // Empty paths and any failure of the check give false rather than an exception.
    return !p.empty() && fs::is_regular_file(FsPath(p), ec);
}

bool DirExists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(FsPath(p), ec);
}

int64_t FileLength(const std::string& p) {
    std::error_code ec;
    auto n = fs::file_size(FsPath(p), ec);
    // -1 whenever the size cannot be had.
    return ec ? -1 : static_cast<int64_t>(n);
}

namespace {

// File systems whose files are made by the kernel as they are read.
bool OnKernelFileSystem(const std::string& native) {
    struct statfs fs {};
    // A name whose file system cannot be told is taken as not the kernel's.
    if (statfs(native.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case 0x9fa0UL:      // proc
        case 0x62656572UL:  // sysfs
        case 0x64626720UL:  // debugfs
        case 0x74726163UL:  // tracefs
        case 0x73636673UL:  // securityfs
        case 0x27e0ebUL:    // cgroup
        case 0x63677270UL:  // cgroup2
        case 0x62656570UL:  // configfs
        case 0xcafe4a11UL:  // bpf
        case 0x1cd1UL:      // devpts
        case 0xde5e81e4UL:  // efivarfs
        case 0x6e736673UL:  // nsfs
        case 0x50495045UL:  // pipefs
            return true;
        default:
            return false;
    }
}

}  // namespace

bool IsPlainFile(const std::string& p) {
    if (p.empty()) return false;
    const std::string native = FsPath(p).string();
    struct stat st {};
    // stat follows links, so a link to a regular file on an ordinary file system counts as plain.
    if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return !OnKernelFileSystem(native);
}

std::string NotPlainFileReason(const std::string& p) {
    std::error_code ec;
    // No reason is given for an empty path, a missing file or a plain one.
    if (p.empty() || !fs::exists(FsPath(p), ec) || IsPlainFile(p)) return {};
    if (DirExists(p)) return p + "\r\nis a folder, not a file.";
    return p + "\r\nis not an ordinary file (a device, a pipe or a file of the system's kernel): it is neither read nor written.";
}

bool ReadWholeFile(const std::string& p, std::string& out) {
    // A pipe or a device would hold the program in the open or the read.
    if (!IsPlainFile(p)) return false;
    std::ifstream f(FsPath(p), std::ios::binary);
    if (!f) return false;
    // Read straight into the string, sized from the file; a file that grows
    // meanwhile is read on to its end.
    f.seekg(0, std::ios::end);
    // When the size cannot be told, tellg gives -1, nothing is read here and the loop below reads
    // the whole file.
    std::streamoff size = f.tellg();
    f.seekg(0, std::ios::beg);
    std::string data;
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        f.read(data.data(), size);
        // A file that shrank after its size was taken keeps only what was read.
        data.resize(static_cast<size_t>(f.gcount()));
    }
    char buf[65536];
    while (f.read(buf, sizeof buf) || f.gcount() > 0) data.append(buf, static_cast<size_t>(f.gcount()));
    // Reaching the end sets the fail bit by design; only a bad stream means the read went wrong.
    if (f.bad()) return false;
    out = std::move(data);
    return true;
}

bool RemoveFile(const std::string& p) {
    std::error_code ec;
    // A missing file gives false, since nothing was removed.
    return fs::remove(FsPath(p), ec) && !ec;
}

bool RenameFile(const std::string& from, const std::string& to, std::string* error) {
    std::error_code ec;
    const fs::path target = FsPath(to);
    // symlink_status does not follow links, so a link at the new name, even one that leads
    // nowhere, blocks the rename.
    if (fs::exists(fs::symlink_status(target, ec))) ec = std::make_error_code(std::errc::file_exists);
    else fs::rename(FsPath(from), target, ec);
    if (!ec) return true;
    if (error) *error = ec.message();
    return false;
}

bool MatchesWildcard(const std::string& name, const std::string& pattern) {
    // Iterative glob with backtracking on "*".
    size_t n = 0, p = 0, star = std::string::npos, mark = 0;
    // Each pair of characters is compared through EqualsNoCase as one-character strings.
    auto same = [](char a, char b) { return EqualsNoCase(std::string(1, a), std::string(1, b)); };
    while (n < name.size()) {
        // "*.LIB" against "kivar.lib": the star first matches nothing, each mismatch moves its end
        // one character on, and at "." the rest matches letter by letter.
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) { ++n; ++p; }
        else if (p < pattern.size() && pattern[p] == '*') { star = p++; mark = n; }
        else if (star != std::string::npos) { p = star + 1; n = ++mark; }
        else return false;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> ListDir(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    // An empty folder means the current one; a folder that cannot be read gives an empty list.
    for (auto it = fs::directory_iterator(FsPath(dir.empty() ? "." : dir), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string name = FromFsPath(it->path().filename());
        if (MatchesWildcard(name, pattern)) out.push_back(name);
    }
    // Names are sorted bytewise, so upper-case letters come before lower-case ones.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ProgramFolder() {
    if (gProgramFolder.empty()) {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        // When the running program's link cannot be read, the current folder at the first call is
        // taken and kept.
        gProgramFolder = ec ? CurrentDir() : FromFsPath(exe.parent_path());
    }
    return gProgramFolder;
}

// An empty folder clears the cache, so the next ProgramFolder looks it up again.
void SetProgramFolder(const std::string& dir) { gProgramFolder = dir; }

std::string CurrentDir() {
    std::error_code ec;
    return FromFsPath(fs::current_path(ec));
}

bool SetCurrentDir(const std::string& dir) {
    std::error_code ec;
    // The folder name is resolved without regard to case before the change.
    fs::current_path(FsPath(dir), ec);
    return !ec;
}

}  // namespace kv
