/*
 * Keeps the one installed UiHost behind free functions the core calls, starting with a console
 * host that prints to stderr and picks the first button. Two counters, of live EventsHeld objects
 * and of runs going, decide whether DoEvents reaches the host, and a registered reset sets both
 * back to zero.
 */
#include "platform/host.h"

#include <cstdio>

#include "platform/cp1252.h"
#include "platform/reset.h"

namespace kv {

const std::string kMsgTitle = "Kivar32\xAE";

namespace {
class ConsoleHost : public UiHost {
public:
    int MessageBox(const std::string& text, int style, const std::string& title) override {
        std::fprintf(stderr, "[%s] %s\n", Utf8From1252(title).c_str(), Utf8From1252(text).c_str());
        // Only the low three bits choose the button set; the icon and default-button bits above
        // them are ignored, so vbYesNo | vbQuestion still answers vbYes.
        switch (style & 7) {
            case vbOKCancel: return vbOK;
            case vbAbortRetryIgnore: return vbAbort;
            case vbYesNoCancel:
            case vbYesNo: return vbYes;
            case vbRetryCancel: return vbRetry;
            default: return vbOK;
        }
    }
    void StatusNote(const std::string& text) override { std::fprintf(stderr, "%s\n", Utf8From1252(text).c_str()); }
};
ConsoleHost gConsoleHost;
UiHost* gHost = &gConsoleHost;
int gEventsHeld = 0;
int gRunsGoing = 0;
}  // namespace

UiHost& Ui() { return *gHost; }
void SetUiHost(UiHost* host) { gHost = host ? host : &gConsoleHost; }
int MsgBox(const std::string& text, int style, const std::string& title) { return gHost->MessageBox(text, style, title); }
void Beep() { gHost->Beep(); }
void DoEvents() {
    // Pending events stay queued while any EventsHeld lives, unless a run is going, whose windows
    // take no input but its own.
    if (gEventsHeld > 0 && gRunsGoing == 0) return;
    gHost->DoEvents();
}
void SetBusy(bool busy) { gHost->SetBusy(busy); }
void StatusNote(const std::string& text) { gHost->StatusNote(text); }

EventsHeld::EventsHeld() { ++gEventsHeld; }
EventsHeld::~EventsHeld() {
    // A destructor without a matching count never takes it below zero.
    if (gEventsHeld > 0) --gEventsHeld;
}

// An end without a start leaves the count at zero instead of making it negative.
void NoteRunGoing(bool going) { gRunsGoing += going ? 1 : (gRunsGoing > 0 ? -1 : 0); }

namespace {
const ResetRegistrar kReset("held events", StateLayer::Platform, [] { gEventsHeld = gRunsGoing = 0; });
}  // namespace

}  // namespace kv
