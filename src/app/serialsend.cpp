#include "app/serialsend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/records.h"
#include "data/settings.h"
#include "data/signtable.h"
#include "files/telegram.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/progress.h"
#include "platform/reset.h"
#include "platform/serial.h"
#include "platform/vb.h"

namespace kv {

int16_t gPortOpenFailShown = kFalse;

namespace {

constexpr double kLinePace = 480;  // 4800 baud, a start and a stop bit a byte
constexpr double kStallBytes = 4096;

double gPace = kLinePace;

double Now() { return MonotonicSeconds(); }

// "8.5" for 8.53.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

}  // namespace

double SerialPace() { return gPace; }
void SetSerialPace(double bytesPerSecond) { gPace = bytesPerSecond > 0 ? bytesPerSecond : kLinePace; }
double SerialStallSeconds() { return kStallBytes / gPace; }

DestSend::DestSend(int16_t n, std::vector<std::string> telegrams)
    : number_(n), telegrams_(std::move(telegrams)), start_(Now()), lastMove_(start_), lastAlive_(start_) {
    for (const std::string& t : telegrams_) total_ += static_cast<int64_t>(t.size());
}

DestSend::~DestSend() {
    if (state_ == State::Going) Cancel();
}

DestSend::State DestSend::Pump(double seconds) {
    SerialLine& port = SerialPort();
    const double until = Now() + seconds;
    while (state_ == State::Going) {
        const double now = Now();
        const double wait = std::max(0.0, until - now);
        if (!port.Alive()) {
            End(State::Failed, port.Failure(), true);
            break;
        }
        lastAlive_ = now;
        if (telegram_ < telegrams_.size()) {
            // A telegram's time comes once those before it have had the
            // time to go out.
            const double due = start_ + static_cast<double>(taken_ - static_cast<int64_t>(offset_)) / gPace;
            if (offset_ == 0 && now < due) {
                lastMove_ = std::max(lastMove_, now);
                if (wait <= 0) break;
                SleepSeconds(std::min(due - now, wait));
                continue;
            }
            const std::string& t = telegrams_[telegram_];
            const int64_t n = port.Write(std::string_view(t).substr(offset_), wait);
            if (n < 0) {
                End(State::Failed, port.Failure(), true);
                break;
            }
            if (n > 0) {
                taken_ += n;
                offset_ += static_cast<size_t>(n);
                lastMove_ = Now();
                if (offset_ >= t.size()) {
                    ++telegram_;
                    offset_ = 0;
                }
                continue;
            }
            if (Now() - lastMove_ >= SerialStallSeconds()) {
                End(State::Failed, "The line took nothing for " + Seconds(SerialStallSeconds()) + " seconds.");
                break;
            }
            // A port that gave up at once is asked again at the next pump.
            if (wait <= 0 || Now() <= now) break;
            continue;
        }
        // Every byte handed over: the send has ended once they have had the
        // time to go out and the port holds none of them any more.
        const int64_t unsent = port.Unsent();
        const double gone = start_ + static_cast<double>(total_) / gPace;
        if (unsent <= 0 && now >= gone) {
            End(State::Sent);
            break;
        }
        if (unsent > 0 && now - lastMove_ >= SerialStallSeconds()) {
            End(State::Failed, "The line took nothing for " + Seconds(SerialStallSeconds()) + " seconds.");
            break;
        }
        if (wait <= 0) break;
        // The port's queue is looked at again a little later.
        SleepSeconds(std::min(wait, unsent > 0 ? 0.01 : std::max(gone - now, 0.0)));
        if (port.Unsent() < unsent) lastMove_ = Now();
    }
    return state_;
}

void DestSend::Cancel() {
    if (state_ == State::Going) End(State::Cancelled, "Sending was cancelled.");
}

void DestSend::End(State state, const std::string& reason, bool lineGone) {
    SerialLine& port = SerialPort();
    state_ = state;
    reason_ = reason;
    if (state != State::Sent) {
        // What the port still holds does not go out either. A port that
        // holds nothing by its own count is left as it is: what it took is
        // on its way while the line works.
        const int64_t unsent = std::clamp<int64_t>(port.Unsent(), 0, taken_);
        taken_ -= unsent;
        if (unsent > 0) port.Discard();
        // A line that went takes with it what it had not handed on, which a
        // port does not always count (a pseudo-terminal never does): gone is
        // only what the line's pace carried while it was seen working.
        if (lineGone) {
            const double carried = (lastAlive_ - start_) * gPace;
            taken_ = std::min(taken_, static_cast<int64_t>(std::floor(carried + 1e-6)));
        }
    }
    port.Close();
}

std::string DestSend::Report() const {
    if (state_ == State::Going || state_ == State::Sent) return {};
    // The telegrams that did not go out whole: from the one the first byte
    // lost belongs to.
    std::string signs;
    int64_t end = 0;
    std::vector<int> named;
    for (const std::string& t : telegrams_) {
        end += static_cast<int64_t>(t.size());
        if (end <= taken_) continue;
        const int address = t.size() > 1 ? static_cast<unsigned char>(t[1]) : 0;
        if (std::find(named.begin(), named.end(), address) != named.end()) continue;
        named.push_back(address);
        const std::string name = IsSignAddress(address) ? Trim(SignInfoOf(address).Name) : std::string();
        signs += (signs.empty() ? "" : ", ") + (name.empty() ? "address " + std::to_string(address)
                                                            : name + " (" + std::to_string(address) + ")");
    }
    return "Destination " + std::to_string(number_) + " was not sent whole.\r" + reason_ +
           "\rNot sent: the texts of " + signs + ".";
}

std::unique_ptr<DestSend> StartDestSend(int16_t n) {
    if (n < 0 || n >= kDestCount) return nullptr;
    std::vector<std::string> telegrams;
    try {
        telegrams = DestTelegrams(n);
    } catch (const VbError& e) {
        MsgBox("Error # " + std::to_string(e.number) + "\r" + e.what());
        return nullptr;
    }
    if (telegrams.empty()) {
        StatusNote("Destination " + std::to_string(n) + " was not sent: it holds nothing to send.");
        return nullptr;
    }
    SerialLine& port = SerialPort();
    if (!port.Open(gPortIndex, gPortName)) {
        // The device tried and the system's reason follow the classic text.
        const std::string why = port.OpenFailure();
        if (!gPortOpenFailShown) {
            gPortOpenFailShown = kTrue;
            MsgBox(why.empty() ? std::string("Error in .PortOpen!") : "Error in .PortOpen!\r" + why);
        } else {
            // Told in a message once a run; every later send that sends
            // nothing says so where it needs no answer.
            const std::string device = gPortName.empty() ? "COM" + std::to_string(gPortIndex + 1) : gPortName;
            std::string line = why.empty() ? device + ": the port did not open." : why;
            std::replace(line.begin(), line.end(), '\r', ' ');
            StatusNote("Destination " + std::to_string(n) + " was not sent: Error in .PortOpen! " + line);
        }
        return nullptr;
    }
    return std::make_unique<DestSend>(n, std::move(telegrams));
}

void SendDestToSign(int16_t n) {
    if (n < 0 || n >= kDestCount) return;
    if (DestAt(n).SignData.empty()) {
        MsgBox("Nothing to send, text must be saved before it can be sent!");
        return;
    }
    std::unique_ptr<DestSend> send = StartDestSend(n);
    if (!send) return;
    {
        // A long send shows how far it is; the windows take no command
        // meanwhile.
        constexpr double kStep = 0.05;
        RunProgress progress("Sending destination " + std::to_string(n) + ", bytes", static_cast<int32_t>(send->Total()));
        while (send->Pump(kStep) == DestSend::State::Going) {
            progress.Step(static_cast<int32_t>(send->Taken()));
            if (progress.Cancelled()) send->Cancel();
        }
    }
    const std::string report = send->Report();
    if (!report.empty()) MsgBox(report, vbExclamation);
}

void ResetSerialSend() {
    gPortOpenFailShown = kFalse;
    gPace = kLinePace;
}

namespace {
const ResetRegistrar kReset("serial sending", StateLayer::App, ResetSerialSend);
}  // namespace

}  // namespace kv
