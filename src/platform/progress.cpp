/*
 * Keeps NoteRunGoing set while a RunProgress or ModalWindowRun lives and drives the progress
 * window through Ui(). RunProgress clears it once in End, at the latest from its destructor.
 */
#include "platform/progress.h"

#include <utility>

#include "platform/clock.h"
#include "platform/host.h"

namespace kv {

RunProgress::RunProgress(std::string text, int32_t total)
    : text_(std::move(text)), total_(total), start_(MonotonicSeconds()) {
    NoteRunGoing(true);
    Ui().StartRun();
}

RunProgress::~RunProgress() { End(); }

void RunProgress::Step(int32_t done) {
    if (!running_) return;
    const double now = MonotonicSeconds();
    // Before the window shows, only the time since the start counts; after that, 0.1 s since the
    // last show or reaching the last step does.
    const bool due = shown_ ? now - lastShown_ >= kMoveEvery || done >= total_ : now - start_ >= kShowAfter;
    if (due) {
        shown_ = true;
        lastShown_ = now;
        Ui().ShowProgress(text_, done, total_);
    }
    DoEvents();
}

bool RunProgress::Cancelled() {
    // Ui is asked only while running and until it answers yes.
    if (running_ && !cancelled_) cancelled_ = Ui().RunCancelled();
    return cancelled_;
}

ModalWindowRun::ModalWindowRun() { NoteRunGoing(true); }

ModalWindowRun::~ModalWindowRun() { NoteRunGoing(false); }

void RunProgress::End() {
    if (!running_) return;
    running_ = shown_ = false;
    NoteRunGoing(false);
    Ui().EndRun();
}

}  // namespace kv
