/*
 * Finds why a program path cannot start by checking in turn that it exists, is a regular file, is
 * executable, and begins either as a script whose interpreter is executable or as an ELF program.
 * It also holds the installed ProgramStarter, a default whose starts fail.
 */
#include "platform/process.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"

namespace kv {

namespace {
ProgramStarter gNoStarter;
ProgramStarter* gStarter = &gNoStarter;

std::string Reason(int error) { return std::strerror(error); }

// The first bytes of a file; "" when it cannot be read.
std::string FileStart(const std::string& fsPath, size_t n) {
    // One read of at most n bytes; a short or failed read shortens the result.
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::string bytes(n, '\0');
    const ssize_t got = ::read(fd, bytes.data(), n);
    ::close(fd);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}
}  // namespace

std::string WhyProgramCannotStart(const std::string& path) {
    const std::string fs = FsPath(path).string();
    struct stat st {};
    // The stat failure's own reason, such as a missing file, is returned as it stands.
    if (::stat(fs.c_str(), &st) != 0) return Reason(errno);
    if (!S_ISREG(st.st_mode)) return "it is not a file";
    if (::access(fs.c_str(), X_OK) != 0) return "it may not be executed (" + Reason(errno) + ")";
    const std::string start = FileStart(fs, 256);
    if (start.rfind("#!", 0) == 0) {
        // "#!" and the interpreter's path, up to a blank or the line's end.
        const size_t from = start.find_first_not_of(" \t", 2);
        // "#! /bin/sh -e" gives from 3 and to 10, so the interpreter is "/bin/sh"; with no blank
        // or line end in the bytes read, to is npos and substr takes the rest.
        const size_t to = from == std::string::npos ? from : start.find_first_of(" \t\r\n", from);
        const std::string interpreter = from == std::string::npos ? std::string() : start.substr(from, to - from);
        if (interpreter.empty()) return "bad interpreter: the script's first line names none";
        if (::access(interpreter.c_str(), X_OK) != 0) return "bad interpreter " + interpreter + ": " + Reason(errno);
        return {};
    }
    // Anything that is not a script must start with the ELF header bytes.
    if (start.rfind("\x7f" "ELF", 0) != 0) return "it is neither a program nor a script (Exec format error)";
    return {};
}

ProgramStarter& ProgramPort() { return *gStarter; }
void SetProgramStarter(ProgramStarter* starter) { gStarter = starter ? starter : &gNoStarter; }

}  // namespace kv
