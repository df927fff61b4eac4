// Sending a destination over the serial line: one telegram per sub-record,
// one output call each, the port opened and closed around them; the
// refusals and the once-only report of a port that does not open.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/serialsend.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/signtable.h"
#include "files/outoptions.h"
#include "files/telegram.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/vb.h"
#include "platform/reset.h"
#include "support/fake_clock.h"
#include "support/fake_ui.h"
#include "support/signs_state.h"

using namespace kv;
using testsigns::B;
using testsigns::Mark;
using testsigns::Sec;

namespace {

// A port on the test clock: it takes at most `perWrite` bytes a write and
// `limit` bytes in all (then nothing, waiting as asked), fails every write
// once it has taken `failAt`, and keeps the last `holds` bytes it took
// unsent until they are dropped. Once it has taken `goesAt` its line is
// gone: Alive says so and every write fails, while it counts nothing unsent
// (as a pseudo-terminal whose other end was closed).
class FakeLine : public SerialLine {
public:
    FakeLine() { SetSerialLine(this); }
    ~FakeLine() override { SetSerialLine(nullptr); }
    bool Open(int16_t index, const std::string& name) override {
        log.push_back("open " + std::to_string(index) + " " + name);
        open = opens;
        return opens;
    }
    std::string OpenFailure() const override { return failure; }
    int64_t Write(std::string_view bytes, double seconds) override {
        EXPECT_TRUE(open);
        if (taken >= failAt || taken >= goesAt) return -1;
        const int64_t n = std::min<int64_t>({static_cast<int64_t>(bytes.size()), perWrite, limit - taken, failAt - taken});
        if (n <= 0) {
            SleepSeconds(seconds);
            return 0;
        }
        writes.emplace_back(bytes.substr(0, static_cast<size_t>(n)));
        times.push_back(MonotonicSeconds());
        taken += n;
        return n;
    }
    int64_t Unsent() override { return std::min(holds, taken); }
    bool Alive() override { return taken < goesAt; }
    void Discard() override {
        log.push_back("discard");
        holds = 0;
    }
    std::string Failure() const override { return "/dev/ttyS9:\rInput/output error"; }
    void Close() override {
        log.push_back("close");
        open = false;
    }
    std::string Arrived() const {
        std::string all;
        for (const std::string& w : writes) all += w;
        return all;
    }
    bool opens = true, open = false;
    std::string failure;
    std::vector<std::string> log, writes;
    std::vector<double> times;
    int64_t perWrite = 1 << 30, limit = 1 << 30, failAt = 1 << 30, goesAt = 1 << 30, holds = 0, taken = 0;
};

class SerialSendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        testsigns::Sign(testsigns::SignLine("Front", "K4000", "112x16", "2"));
        testsigns::Sign(testsigns::SignLine("Side", "K2000_1R", "20", "3"));
        gDestList[1].SignData = Sec(2) + B({210, 0, 211, 7, 212, '1', 'A'});
        gDestList[2].SignData = Sec(2) + "A" + Mark(0) + "B" + Sec(3) + "S";
        gDestList[2].ChangeTime = 4;
    }
    void TearDown() override { ResetAllState(); }
    FakeUi ui;
    FakeLine line;
    FakeClock clock{50};
};

}  // namespace

TEST_F(SerialSendTest, OneOutputCallPerSubRecord) {
    gPortIndex = 2;
    gPortName = "/dev/ttyUSB0";
    for (int16_t n : {1, 2}) {
        line.writes.clear();
        line.log.clear();
        SendDestToSign(n);
        EXPECT_EQ(line.writes, DestTelegrams(n)) << n;
        EXPECT_EQ(line.log, (std::vector<std::string>{"open 2 /dev/ttyUSB0", "close"})) << n;
    }
    // The second destination: two sub-records, and its page time 0 goes out as 1.
    ASSERT_EQ(line.writes.size(), 2u);
    EXPECT_EQ(line.writes[0].substr(0, 3), B({255, 2, 162}));
    EXPECT_NE(line.writes[0].find(B({176, 1})), std::string::npos);
    EXPECT_EQ(line.writes[0].find(B({176, 0})), std::string::npos);
    EXPECT_EQ(line.writes[1].substr(0, 3), B({255, 3, 162}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SerialSendTest, RefusalsAndAPortThatDoesNotOpen) {
    // Not committed: the message, and the port is left alone.
    SendDestToSign(3);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Nothing to send, text must be saved before it can be sent!");
    EXPECT_EQ(ui.messages[0].style, vbOKOnly);
    EXPECT_TRUE(line.log.empty());

    // The port does not open: a message the first time in a run, and every
    // later send that sends nothing says so in the status bar, with the port.
    ui.messages.clear();
    line.opens = false;
    gPortIndex = 1;
    SendDestToSign(1);
    SendDestToSign(2);
    SendDestToSign(1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error in .PortOpen!");
    EXPECT_EQ(ui.messages[0].title, kMsgTitle);
    EXPECT_EQ(ui.notes, (std::vector<std::string>{
                            "Destination 2 was not sent: Error in .PortOpen! COM2: the port did not open.",
                            "Destination 1 was not sent: Error in .PortOpen! COM2: the port did not open."}));
    EXPECT_TRUE(line.writes.empty());
    EXPECT_EQ(line.log.size(), 3u);
}

// The port the line tried and the system's reason follow the message, and
// the note of every later send.
TEST_F(SerialSendTest, APortThatDoesNotOpenIsNamedWithItsReason) {
    line.opens = false;
    line.failure = "/dev/ttyUSB7:\rNo such file or directory";
    for (int i = 0; i < 3; ++i) SendDestToSign(1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error in .PortOpen!\r/dev/ttyUSB7:\rNo such file or directory");
    const std::string note = "Destination 1 was not sent: Error in .PortOpen! /dev/ttyUSB7: No such file or directory";
    EXPECT_EQ(ui.notes, (std::vector<std::string>{note, note}));
}

// The telegrams go out at the line's pace: each is handed over whole once
// those before it have had the time to go out, and the send ends when the
// last has; a port that takes a few bytes at a time gets them all, in order.
TEST_F(SerialSendTest, TelegramsGoOutAtTheLinesPace) {
    const std::vector<std::string> telegrams = DestTelegrams(2);
    ASSERT_EQ(telegrams.size(), 2u);
    const double first = static_cast<double>(telegrams[0].size()) / SerialPace();
    const double all = static_cast<double>(telegrams[0].size() + telegrams[1].size()) / SerialPace();
    const double start = MonotonicSeconds();
    SendDestToSign(2);
    EXPECT_EQ(line.writes, telegrams);
    ASSERT_EQ(line.times.size(), 2u);
    EXPECT_EQ(line.times[0], start);
    EXPECT_GE(line.times[1] - start, first);
    EXPECT_LT(line.times[1] - start, first + 0.06);
    EXPECT_GE(MonotonicSeconds() - start, all);
    EXPECT_EQ(line.log.back(), "close");

    line.writes.clear();
    line.log.clear();
    line.perWrite = 3;
    SendDestToSign(2);
    EXPECT_EQ(line.Arrived(), telegrams[0] + telegrams[1]);
    EXPECT_EQ(line.writes[0].size(), 3u);
    EXPECT_EQ(line.log, (std::vector<std::string>{"open 0 ", "close"}));
    EXPECT_TRUE(ui.messages.empty());
}

// A send that does not go out whole says so, with why and the signs whose
// texts did not go (from the telegram cut off on), drops what the port
// holds unsent and closes it: a line that takes nothing for as long as 4 KB take
// at its pace, a line that fails or goes, a Cancel, bytes still in the port.
TEST_F(SerialSendTest, ASendThatDoesNotGoOutWholeSaysWhichSignsDidNotGo) {
    const std::vector<std::string> telegrams = DestTelegrams(2);
    const int64_t first = static_cast<int64_t>(telegrams[0].size());
    const std::string stall = "The line took nothing for 8.5 seconds.";
    const std::string io = "/dev/ttyS9:\rInput/output error";
    const std::string cancelled = "Sending was cancelled.";
    const std::string both = "Front (2), Side (3)", side = "Side (3)";
    class CancelUi : public FakeUi {
    public:
        bool RunCancelled() override { return cancelAfter >= 0 && events >= cancelAfter; }
        int cancelAfter = -1;
    };
    struct Case {
        const char* name;
        int64_t limit, failAt, holds;
        int cancelAfter;
        std::string reason, signs;
        int64_t arrived;  // bytes handed over
        int64_t goesAt = 1 << 30;
    };
    const Case cases[] = {
        {"takes nothing", 0, 1 << 30, 0, -1, stall, both, 0},
        {"stops within the first telegram", first - 2, 1 << 30, 0, -1, stall, both, first - 2},
        {"stops after the first telegram", first, 1 << 30, 0, -1, stall, side, first},
        {"fails at once", 1 << 30, 0, 0, -1, io, both, 0},
        {"fails within the second telegram", 1 << 30, first + 1, 0, -1, io, side, first + 1},
        {"holds the last bytes taken", 1 << 30, 1 << 30, 2, -1, stall, side, first + static_cast<int64_t>(telegrams[1].size())},
        // The line goes and the port counts nothing unsent: a telegram taken
        // goes only as far as the line was seen working after it had the
        // time to go out.
        {"goes once it took the first telegram", 1 << 30, 1 << 30, 0, -1, io, both, first, first},
        {"goes once it took the second telegram", 1 << 30, 1 << 30, 0, -1, io, side,
         first + static_cast<int64_t>(telegrams[1].size()), first + static_cast<int64_t>(telegrams[1].size())},
        {"cancelled", first, 1 << 30, 0, 3, cancelled, side, first},
        {"cancelled with the first telegram in the port", first, 1 << 30, 4, 3, cancelled, both, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CancelUi cancelUi;
        cancelUi.cancelAfter = c.cancelAfter;
        line.writes.clear();
        line.log.clear();
        line.taken = 0;
        line.limit = c.limit;
        line.failAt = c.failAt;
        line.holds = c.holds;
        line.goesAt = c.goesAt;
        const double start = MonotonicSeconds();
        SendDestToSign(2);
        EXPECT_EQ(static_cast<int64_t>(line.Arrived().size()), c.arrived);
        EXPECT_EQ(line.Arrived(), (telegrams[0] + telegrams[1]).substr(0, static_cast<size_t>(c.arrived)));
        ASSERT_EQ(cancelUi.messages.size(), 1u);
        EXPECT_EQ(cancelUi.messages[0].text,
                  "Destination 2 was not sent whole.\r" + c.reason + "\rNot sent: the texts of " + c.signs + ".");
        EXPECT_EQ(cancelUi.messages[0].style, vbExclamation);
        // What the port held is dropped, and only that.
        EXPECT_EQ(std::count(line.log.begin(), line.log.end(), "discard"), c.holds > 0 ? 1 : 0);
        EXPECT_EQ(line.log.back(), "close");
        if (c.reason == stall) {
            EXPECT_GE(MonotonicSeconds() - start, SerialStallSeconds());
        }
    }
}
