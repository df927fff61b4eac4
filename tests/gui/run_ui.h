// A long run as the program shows it, for the tests that watch one: the
// run's progress window with its Cancel, its hold on input and the event
// loop are the program's own; messages are recorded as by FakeUi. And a
// clock on which a run lasts seconds without waiting for them.
#pragma once

#include <QApplication>

#include "ui/frmReplace.h"
#include "support/fake_clock.h"
#include "support/fake_ui.h"
#include "ui/progress_qt.h"
#include "ui/qtbridge_qt.h"

// Every reading of the clock takes `step` seconds.
class TickingClock : public FakeClock {
public:
    explicit TickingClock(double step = 0.05) : step_(step) {}
    double Seconds() override {
        Advance(step_);
        return FakeClock::Seconds();
    }

private:
    double step_;
};

class RunUi : public FakeUi {
public:
    void DoEvents() override { QApplication::processEvents(); }
    void StartRun() override { kv::StartRunInput(); }
    void ShowProgress(const std::string& text, int32_t done, int32_t total) override {
        kv::ShowRunProgress(kv::Q(text), done, total);
    }
    void EndRun() override { kv::EndRunProgress(); }
    bool RunCancelled() override { return kv::RunCancelRequested(); }
    int32_t ReplaceQuestion(const std::string& question) override { return ShowReplaceQuestion(question); }
};

// The progress window on the screen; null when none is.
inline ProgressWindow* VisibleProgressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<ProgressWindow*>(w); p && p->isVisible()) return p;
    return nullptr;
}
