#include "ui/application_qt.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/handlererror.h"
#include "data/language.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/reset.h"

namespace kv {

namespace {
std::function<void(int)>& ProgramEnd() {
    static std::function<void(int)> end;
    return end;
}
const ResetRegistrar kReset("program end", StateLayer::Ui, [] { ProgramEnd() = nullptr; });

// The program cannot go on without the file it reads its settings or its
// texts from: every window's activation would meet the same error again.
bool EndsTheProgram(const std::exception& e) {
    const auto* missing = dynamic_cast<const FileNotFound*>(&e);
    if (!missing) return false;
    const std::string& p = missing->path();
    return (!gSettingsFile.empty() && ResolvePath(p) == ResolvePath(gSettingsFile)) ||
           (!gLanguageFile.empty() && ResolvePath(p) == ResolvePath(gLanguageFile));
}

void Report(const ErrorReport& r, bool ends) {
    SecureModifiedProject();
    SetBusy(false);
    MsgBox(r.text, r.style);
    if (ends) EndProgram(1);
}
}  // namespace

KivarApplication::KivarApplication(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {
// The events by which the user starts a command: a button of the mouse or a
// key, or a window's close box.
bool StartsACommand(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}
}  // namespace

bool KivarApplication::notify(QObject* receiver, QEvent* event) {
    // A command runs from the user's click or key to its end without
    // handling another event: one that comes meanwhile waits for the
    // window to show the command's result (a run's own window and the
    // questions the command asks take their input all the same).
    std::optional<EventsHeld> held;
    if (StartsACommand(event->type())) held.emplace();
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleError(e);
    } catch (...) {
        Report(DescribeUnknownError(), false);
    }
    return true;  // the event was dealt with
}

void HandleError(const std::exception& e, bool atStart) { Report(DescribeError(e), atStart || EndsTheProgram(e)); }

void EndProgram(int code) {
    std::fflush(stdout);
    if (ProgramEnd()) ProgramEnd()(code);
    std::exit(code);
}

void SetProgramEnd(std::function<void(int)> end) { ProgramEnd() = std::move(end); }

}  // namespace kv
