// The serial line to the signs: 4800 baud, 8 data bits, no parity, one stop
// bit. The Qt layer installs the real port; tests install fakes; without one
// no port opens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

class SerialLine {
public:
    virtual ~SerialLine() = default;
    // Opens a port: the device `portName` when it is not empty, else port
    // `portIndex` (0..3, COM1..COM4: the first four serial ports of the
    // system, sorted by name). False when no port could be opened.
    virtual bool Open(int16_t portIndex, const std::string& portName) { return false; }
    // After an Open that failed: the device it tried and the system's reason,
    // as "<device>:\r<reason>"; "" when there is nothing to say.
    virtual std::string OpenFailure() const { return {}; }
    // Hands the open port as many of the bytes as it takes, waiting at most
    // `seconds` for it to take the first of them. The number taken (0 when
    // the line took none in that time); -1 when the line failed (it was
    // closed, the device went): Failure() says why.
    virtual int64_t Write(std::string_view bytes, double seconds) { return -1; }
    // Bytes taken that have not left the port yet (0 where it cannot tell).
    virtual int64_t Unsent() { return 0; }
    // Drops the bytes taken that have not left the port yet.
    virtual void Discard() {}
    // The open port still reaches its line: false once the line has failed
    // (the other end closed it, the device went), and Failure() says why. A
    // port that cannot tell says true.
    virtual bool Alive() { return true; }
    // After a Write that failed, or Alive false: the device and the system's
    // reason, as "<device>:\r<reason>".
    virtual std::string Failure() const { return {}; }
    // Closes the port at once.
    virtual void Close() {}
};

SerialLine& SerialPort();
void SetSerialLine(SerialLine* line);  // nullptr restores the default

}  // namespace kv
