// Sending one destination to the signs over the serial line: each
// sub-record of its committed sign data goes out as one framed telegram
// (files/telegram.h). The port is opened for every send and closed again;
// the sign does not answer.
//
// The line carries 480 bytes a second (4800 baud, ten bits a byte). A send
// hands the port a telegram only once the telegrams before it have had the
// time to go out, so the port never holds more than the telegram in hand;
// it has ended when every byte has left the port. A line that takes no byte
// for as long as 4 KB take at its pace (8.5 s) has failed. A send that does
// not go out whole says so, with the signs whose texts did not go. When the
// line goes (the other end closes it, the device goes), what the port took
// may not have gone on with it: a telegram counts as gone only once the line
// was seen working after it had the time to go out at the line's pace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// Set once the failure to open the port has been reported in a message box;
// later failures in the same run are said in the status bar.
extern int16_t gPortOpenFailShown;

// The pace of the line in bytes a second (480). Tests make it faster where
// the pace itself is not under test.
double SerialPace();
void SetSerialPace(double bytesPerSecond);
// A line that takes nothing for this long has failed: the time 4096 bytes
// take at the pace.
double SerialStallSeconds();

// One destination's telegrams going out on the open port.
class DestSend {
public:
    enum class State { Going, Sent, Failed, Cancelled };

    // The port is open; the telegrams are destination n's.
    DestSend(int16_t n, std::vector<std::string> telegrams);
    ~DestSend();
    DestSend(const DestSend&) = delete;
    DestSend& operator=(const DestSend&) = delete;

    // Hands the port what is due by now, waiting at most `seconds` for the
    // line (or for the next telegram's time) on the way; closes the port
    // once the send has ended, however it ends.
    State Pump(double seconds);
    // Stops: what the port holds unsent is dropped and the port closed.
    void Cancel();
    State Status() const { return state_; }
    int64_t Taken() const { return taken_; }
    int64_t Total() const { return total_; }
    // For a send that did not go out whole: what the user is told, "" else.
    std::string Report() const;

private:
    // `lineGone`: the line failed, and what the port took counts only as far
    // as the line was seen working.
    void End(State state, const std::string& reason = {}, bool lineGone = false);

    int16_t number_;
    std::vector<std::string> telegrams_;
    size_t telegram_ = 0;  // the telegram in hand
    size_t offset_ = 0;    // its bytes taken
    int64_t taken_ = 0, total_ = 0;
    double start_ = 0, lastMove_ = 0;
    double lastAlive_ = 0;  // the line was last seen working
    State state_ = State::Going;
    std::string reason_;
};

// Opens the port and starts sending destination n; null when it has no
// telegram or the port did not open. Either is said: a port that does not
// open in a message box the first time in a run, then in the status bar,
// with the port and the reason.
std::unique_ptr<DestSend> StartDestSend(int16_t n);

// Sends destination n and waits until it has gone out, showing the
// progress of a long send with Cancel. An uncommitted destination (empty
// SignData) is refused with a message and the port is not touched; a send
// that did not go out whole is reported.
void SendDestToSign(int16_t n);

void ResetSerialSend();

}  // namespace kv
