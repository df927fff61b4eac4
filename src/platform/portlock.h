// The lock files by which the programs of a system keep a serial port to
// themselves: "LCK..<name>" in one of the usual lock folders, holding the
// process number of the program that has the port, as ASCII digits (the
// usual form, padded with blanks, possibly followed by more lines) or as a
// 4-byte binary number (an older form). A lock whose process is alive means
// the port is in use; it belongs to that program and is never removed here.
#pragma once

#include <string>
#include <vector>

namespace kv {

// The folders looked in, in order: those the serial port layer looks in.
const std::vector<std::string>& PortLockDirs();
// Test hook: other folders (an empty list restores the usual ones).
void SetPortLockDirs(std::vector<std::string> dirs);

// The lock file's name for a device: "LCK.." and the device's name past
// "/dev/", each further "/" made "_" (/dev/pts/3 -> "LCK..pts_3").
std::string PortLockName(const std::string& device);

// When a live process other than this one holds the device's lock: why the
// port cannot be used ("The port is in use by process 1234 (lock file
// /var/lock/LCK..ttyS0)."); "" when no such lock is there.
std::string PortInUseReason(const std::string& device);

}  // namespace kv
