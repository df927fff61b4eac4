/*
 * Implements the Qt side of two device ports: a starter that launches programs detached, and the
 * serial line over a QSerialPort. Each object registers itself with the core when built, and on
 * destruction clears the registration only if it is still the one registered. Open chooses the
 * device, leaves ports locked by others alone, opens write-only, makes the descriptor non-blocking
 * and sets 4800 baud 8N1. Write, Unsent, Alive and Discard then work on the raw descriptor, and
 * failures leave their text in failure_ for OpenFailure and Failure.
 */
#include "ui/devices_qt.h"

#include <QProcess>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/portlock.h"
#include "ui/qtbridge_qt.h"

using kv::Q;

QtProgramStarter::QtProgramStarter(QObject* parent) : QObject(parent) { kv::SetProgramStarter(this); }

QtProgramStarter::~QtProgramStarter() {
    // A starter registered after this one stays registered.
    if (&kv::ProgramPort() == this) kv::SetProgramStarter(nullptr);
}

bool QtProgramStarter::StartProgram(const std::string& program, const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << Q(a);
    return QProcess::startDetached(Q(program), list);
}

QtSerialLine::QtSerialLine(QSerialPort* port, QObject* parent) : QObject(parent), port_(port) {
    kv::SetSerialLine(this);
}

QtSerialLine::~QtSerialLine() {
    if (&kv::SerialPort() == this) kv::SetSerialLine(nullptr);
}

QString QtSerialLine::PortOfIndex(int index) {
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(),
              [](const QSerialPortInfo& a, const QSerialPortInfo& b) { return a.portName() < b.portName(); });
    // The list is sorted by portName, so index 0 is the first name in that order; an index out of
    // range gives an empty name, which Open reports.
    return index >= 0 && index < ports.size() ? ports[index].systemLocation() : QString();
}

bool QtSerialLine::Open(int16_t portIndex, const std::string& portName) {
    failure_.clear();
    if (port_->isOpen()) port_->close();
    const QString name = portName.empty() ? PortOfIndex(portIndex) : Q(portName);
    if (name.isEmpty()) {
        const qsizetype ports = QSerialPortInfo::availablePorts().size();
        const std::string count = ports == 0   ? std::string("no serial port")
                                  : ports == 1 ? std::string("only 1 serial port")
                                               : "only " + std::to_string(ports) + " serial ports";
        // The COM number is portIndex + 1: index 3 on a system with 2 ports gives "COM4" and "The
        // system has only 2 serial ports."
        failure_ = kv::FileMessage("COM" + std::to_string(portIndex + 1), "The system has " + count + ".");
        return false;
    }
    // Another program's lock is left alone: the port is that program's.
    const std::string inUse = kv::PortInUseReason(kv::B(name));
    if (!inUse.empty()) {
        failure_ = kv::FileMessage(kv::B(name), inUse);
        return false;
    }
    port_->setPortName(name);
    if (!port_->open(QIODevice::WriteOnly)) {
        failure_ = kv::FileMessage(kv::B(name), kv::B(port_->errorString()));
        return false;
    }
    device_ = kv::B(name);
    const int fd = static_cast<int>(port_->handle());
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    port_->setBaudRate(4800);
    port_->setDataBits(QSerialPort::Data8);
    port_->setParity(QSerialPort::NoParity);
    port_->setStopBits(QSerialPort::OneStop);
    port_->setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

int64_t QtSerialLine::Write(std::string_view bytes, double seconds) {
    if (!port_->isOpen()) return -1;
    const int fd = static_cast<int>(port_->handle());
    pollfd p{fd, POLLOUT, 0};
    // Seconds are rounded to milliseconds (0.25 gives 250); a negative time is clamped to 0, so
    // poll returns at once.
    const int ms = static_cast<int>(std::max(0.0, seconds) * 1000 + 0.5);
    const int ready = ::poll(&p, 1, ms);
    // A timeout or an interrupted poll means the line took nothing, not that it failed.
    if (ready == 0 || (ready < 0 && errno == EINTR)) return 0;
    const ssize_t n = ready < 0 ? -1 : ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) return n;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    failure_ = kv::FileMessage(device_, std::strerror(errno));
    return -1;
}

int64_t QtSerialLine::Unsent() {
    int queued = 0;
    // A closed port or a failed ioctl gives 0, the "cannot tell" answer.
    if (!port_->isOpen() || ::ioctl(static_cast<int>(port_->handle()), TIOCOUTQ, &queued) != 0) return 0;
    return queued;
}

bool QtSerialLine::Alive() {
    if (!port_->isOpen()) return false;
    const int fd = static_cast<int>(port_->handle());
    pollfd p{fd, POLLOUT, 0};
    // The poll has a zero timeout; only a hangup, error or invalid flag marks the line dead, and a
    // failed poll counts as alive.
    if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR | POLLNVAL))) return true;
    // The system's reason is what a write would meet now.
    errno = 0;
    const ssize_t n = ::write(fd, "", 0);
    // When the empty write sets no errno, EIO supplies the reason.
    failure_ = kv::FileMessage(device_, std::strerror(n < 0 && errno ? errno : EIO));
    return false;
}

void QtSerialLine::Discard() {
    if (port_->isOpen()) ::tcflush(static_cast<int>(port_->handle()), TCOFLUSH);
}

void QtSerialLine::Close() {
    if (port_->isOpen()) port_->close();
}
