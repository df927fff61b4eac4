/*
 * Tells whether another live process holds a serial port, by reading that port's lock file in each
 * folder of the search list in turn. The list is the usual folders until a test sets its own; the
 * registered reset clears the test list. Lock files are only read, never made or removed.
 */
#include "platform/portlock.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/reset.h"

namespace kv {

namespace {

std::vector<std::string>& Dirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

const std::vector<std::string>& UsualDirs() {
    static const std::vector<std::string> dirs = {"/var/lock",      "/etc/locks", "/var/spool/locks",
                                                  "/var/spool/uucp", "/tmp",       "/var/tmp",
                                                  "/var/lock/lockdev", "/run/lock"};
    return dirs;
}

// The process number a lock file holds; 0 when it holds none.
long LockHolder(const std::string& path) {
    // A missing or unreadable lock file gives 0, which counts as no holder.
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Leading blanks and tabs are skipped before the ASCII form is tried.
    size_t i = bytes.find_first_not_of(" \t");
    if (i != std::string::npos && bytes[i] >= '0' && bytes[i] <= '9') {
        long pid = 0;
        // Digits are read up to the first other byte, and taking more stops once the number
        // reaches 100000000: "  1234\n" gives 1234.
        for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && pid < 100000000; ++i) pid = pid * 10 + (bytes[i] - '0');
        return pid;
    }
    // Exactly four bytes not starting with a digit are read as a binary number in this machine's
    // byte order; zero or negative counts as no holder.
    if (bytes.size() == 4) {
        int32_t pid = 0;
        std::memcpy(&pid, bytes.data(), 4);
        return pid > 0 ? pid : 0;
    }
    return 0;
}

// Signal 0 only asks whether the process exists; EPERM means it exists but belongs to another
// user.
bool Alive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

const std::vector<std::string>& PortLockDirs() { return Dirs().empty() ? UsualDirs() : Dirs(); }

void SetPortLockDirs(std::vector<std::string> dirs) { Dirs() = std::move(dirs); }

std::string PortLockName(const std::string& device) {
    // "/dev/ttyS0" gives "LCK..ttyS0"; a name without "/dev/" is used whole.
    std::string name = device.compare(0, 5, "/dev/") == 0 ? device.substr(5) : device;
    for (char& c : name)
        if (c == '/') c = '_';
    return "LCK.." + name;
}

std::string PortInUseReason(const std::string& device) {
    const std::string name = PortLockName(device);
    for (const std::string& dir : PortLockDirs()) {
        const std::string path = dir + "/" + name;
        const long pid = LockHolder(path);
        // A lock of this process, a dead one or none is skipped and the next folder is tried; the
        // first live foreign holder is reported.
        if (pid == static_cast<long>(::getpid()) || !Alive(pid)) continue;
        return "The port is in use by process " + std::to_string(pid) + " (lock file " + path + ").";
    }
    return {};
}

namespace {
const ResetRegistrar kReset("port lock folders", StateLayer::Platform, [] { Dirs().clear(); });
}  // namespace

}  // namespace kv
