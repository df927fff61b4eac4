/*
 * Sends every clock reading and wait through one installed Clock, which starts as a steady_clock
 * wrapper and returns to it whenever SetClock is given nullptr.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace kv {

namespace {

class SteadyClock : public Clock {
public:
    double Seconds() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

SteadyClock gSteadyClock;
Clock* gClock = &gSteadyClock;

}  // namespace

void Clock::Sleep(double seconds) {
    // Zero and negative waits return at once without sleeping.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double MonotonicSeconds() { return gClock->Seconds(); }

void SleepSeconds(double seconds) { gClock->Sleep(seconds); }

void SetClock(Clock* clock) { gClock = clock ? clock : &gSteadyClock; }

}  // namespace kv
