// A pseudo-terminal standing for the serial line: the program writes to the
// slave's name, the test reads what arrives at the master, at a line's pace
// on a thread of its own if it likes, or leaves it unread; and the bytes of
// kivar-probe's telegram lines.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "gui/wait_qt.h"

struct Pty {
    Pty() {
        char name[256] = {};
        EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = name;
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        CloseMaster();
        close(slave);
    }
    // What has arrived and not been read yet.
    std::string Read() {
        std::string out;
        char buf[4096];
        for (ssize_t n; master >= 0 && (n = read(master, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
        return out;
    }
    // Waits until at least `n` bytes have arrived (the kernel hands a full
    // line's bytes on in pieces), then takes what else is there. At the
    // bound, a failure saying how many came.
    std::string ReadAtLeast(size_t n) {
        using Clock = std::chrono::steady_clock;
        const auto end = Clock::now() + std::chrono::milliseconds(waitqt::Bound());
        std::string out;
        while (out.size() < n) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{master, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
                ADD_FAILURE() << "gave up after " << waitqt::kHangCap / 1000 << " s waiting for " << n
                              << " bytes on the serial line; " << out.size() << " came";
                break;
            }
            out += Read();
        }
        return out + Read();
    }
    // The line made full by bytes of the test's own, then `room` of them
    // read again: a busy line that takes about that many more bytes. The
    // bytes it holds now.
    size_t Fill(size_t room) {
        fcntl(slave, F_SETFL, fcntl(slave, F_GETFL) | O_NONBLOCK);
        const std::string filler(512, 'x');
        size_t held = 0;
        for (ssize_t n; (n = write(slave, filler.data(), filler.size())) > 0;) held += static_cast<size_t>(n);
        char buf[512];
        while (room > 0) {
            const ssize_t n = read(master, buf, std::min(room, sizeof buf));
            if (n <= 0) break;
            room -= static_cast<size_t>(n);
            held -= static_cast<size_t>(n);
        }
        return held;
    }
    void CloseMaster() {
        if (master >= 0) close(master);
        master = -1;
    }
    int master = -1, slave = -1;
    std::string path;
};

// Reads the master on a thread of its own: `bytesPerSecond` at most (0: as
// fast as the bytes come), and closes it once it has read `closeAfter` bytes
// (never when negative), not one more.
class PtyReader {
public:
    PtyReader(Pty& pty, double bytesPerSecond, long closeAfter = -1)
        : pty_(pty), pace_(bytesPerSecond), closeAfter_(closeAfter), thread_([this] { Run(); }) {}
    ~PtyReader() { Stop(); }
    // Ends the reading; everything that arrived.
    std::string Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        arrived_ += pty_.Read();
        return arrived_;
    }
    bool Closed() const { return closed_; }

private:
    void Run() {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        long read = 0;
        char buf[4096];
        while (!stop_ && !closed_) {
            pollfd p{pty_.master, POLLIN, 0};
            if (poll(&p, 1, 5) <= 0) continue;
            size_t want = sizeof buf;
            if (pace_ > 0) {
                const double due = std::chrono::duration<double>(Clock::now() - start).count() * pace_;
                if (due < read + 1) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    continue;
                }
                want = std::min(want, static_cast<size_t>(due - read));
            }
            if (closeAfter_ >= 0) want = std::min(want, static_cast<size_t>(closeAfter_ - read));
            const ssize_t n = ::read(pty_.master, buf, want);
            if (n <= 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            arrived_.append(buf, static_cast<size_t>(n));
            read += n;
            if (closeAfter_ >= 0 && read >= closeAfter_) {
                pty_.CloseMaster();
                closed_ = true;
            }
        }
    }
    Pty& pty_;
    double pace_;
    long closeAfter_;
    std::atomic<bool> stop_{false}, closed_{false};
    std::mutex mutex_;
    std::string arrived_;
    std::thread thread_;
};

// The bytes of the probe's hex lines, one telegram a line.
inline std::string BytesOfHexLines(const std::string& text) {
    std::istringstream in(text);
    std::string out, word;
    while (in >> word) out += static_cast<char>(std::stoi(word, nullptr, 16));
    return out;
}
