// Waits for the event a test needs, never for a time. The bound only ends a
// test that would otherwise hang for good (a window that never shows, a
// dialog that never reads its folder, a question nobody answers); on a busy
// machine, under the sanitizers or on two cores every wait ends as soon as
// its event comes, so no verdict depends on the machine's speed. A wait that
// reaches the bound is a failure naming what it waited for, at the line of
// the wait, and the test goes on to its end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <list>
#include <source_location>
#include <string>
#include <string_view>

namespace waitqt {

// The bound of every wait, in milliseconds. Each wait normally ends within
// milliseconds; this is far above what a busy two-core machine under the
// sanitizers needs, and only a hang reaches it.
inline constexpr int kHangCap = 60000;

namespace detail {
inline bool& BoundReached() {
    static bool reached = false;
    return reached;
}
}  // namespace detail

// While one lives, every bound counts as reached the moment a wait begins:
// the tests of these helpers see how a hang ends without waiting for it.
class BoundReachedAtOnce {
public:
    BoundReachedAtOnce() { detail::BoundReached() = true; }
    ~BoundReachedAtOnce() { detail::BoundReached() = false; }
    BoundReachedAtOnce(const BoundReachedAtOnce&) = delete;
    BoundReachedAtOnce& operator=(const BoundReachedAtOnce&) = delete;
};

// The time a wait beginning now has, in milliseconds.
inline int Bound() { return detail::BoundReached() ? 0 : kHangCap; }

// A wait that reached its bound: a failure that names what it waited for,
// reported at the line of the wait.
inline void GaveUp(std::string_view what, const std::source_location& at) {
    ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line()))
        << "gave up after " << kHangCap / 1000 << " s waiting for " << what;
}

// Runs the event loop until `done` holds. At the bound: a failure naming
// `what`, and false.
template <class Pred>
bool WaitFor(std::string_view what, Pred done, std::source_location at = std::source_location::current()) {
    if (QTest::qWaitFor(done, Bound())) return true;
    GaveUp(what, at);
    return false;
}

// A window shown and exposed by the window system; a window made active.
inline bool Shown(std::string_view what, QWidget* w, std::source_location at = std::source_location::current()) {
    if (QTest::qWaitForWindowExposed(w, Bound())) return true;
    GaveUp(what, at);
    return false;
}
inline bool Active(std::string_view what, QWidget* w, std::source_location at = std::source_location::current()) {
    if (QTest::qWaitForWindowActive(w, Bound())) return true;
    GaveUp(what, at);
    return false;
}

// The file dialog has read the folder it shows: its model's own signal, or,
// for a folder the model had read before the wait began (it does not read it
// again), the folder's rows already there.
inline bool FolderRead(std::string_view what, QFileDialog* d,
                       std::source_location at = std::source_location::current()) {
    auto* model = d->findChild<QFileSystemModel*>();
    if (!model) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << "no folder model in " << what;
        return false;
    }
    QSignalSpy spy(model, &QFileSystemModel::directoryLoaded);
    const QString folder = d->directory().absolutePath();
    return WaitFor(what, [&] { return !spy.isEmpty() || model->rowCount(model->index(folder)) > 0; }, at);
}

// Runs a program that makes or reads a fixture (not the program under
// test) to its end, however long a busy machine makes it take: its exit
// code, or -1 when it did not start or end normally, a failure naming
// `what`.
inline int RunProgram(std::string_view what, const QString& program, const QStringList& args,
                      std::source_location at = std::source_location::current()) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << what << " did not run to its end";
        return -1;
    }
    return p.exitCode();
}

// ------------------------------------------------------------ modal windows
// A command that opens a modal window waits in its event loop until someone
// answers it. The tests answer the windows they expect (WhenShown and the
// like); the guard below ends every other one: a modal window that stays
// unanswered up to the bound is a failure naming it and what the test was
// waiting for then, and is closed, so that the command returns and the test
// ends with that failure instead of hanging.

// What the test waits for while one lives (a dialog it means to answer);
// the guard names these when another window comes.
class Awaited {
public:
    explicit Awaited(std::string what, std::source_location at = std::source_location::current())
        : it_(List().insert(List().end(),
                            what + " (" + at.file_name() + ":" + std::to_string(at.line()) + ")")) {}
    ~Awaited() { List().erase(it_); }
    Awaited(const Awaited&) = delete;
    Awaited& operator=(const Awaited&) = delete;

    static std::string All() {
        std::string all;
        for (const std::string& w : List()) all += (all.empty() ? "" : "; ") + w;
        return all.empty() ? "nothing" : all;
    }

private:
    static std::list<std::string>& List() {
        static std::list<std::string> list;
        return list;
    }
    std::list<std::string>::iterator it_;
};

// A window as a failure names it: its class, its title and, for a message
// box, its text.
inline std::string Describe(const QWidget* w) {
    std::string s = std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<const QMessageBox*>(w)) s += " saying \"" + box->text().toStdString() + "\"";
    return s;
}

// Closes a modal window as its close box would; one that refuses is hidden,
// which ends its event loop all the same.
inline void Dismiss(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    if (w->isVisible()) w->close();
    if (w->isVisible()) w->hide();
}

class ModalGuard : public QObject {
public:
    explicit ModalGuard(QObject* parent) : QObject(parent) {
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { Check(); });
        timer_.start();
    }

private:
    void Check() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible()) {
            modal_ = nullptr;
            return;
        }
        if (m != modal_) {
            modal_ = m;
            since_.start();
        }
        if (since_.elapsed() < Bound()) return;
        ADD_FAILURE() << "a modal " << Describe(m) << " stayed unanswered for " << kHangCap / 1000
                      << " s while the test waited for " << Awaited::All() << "; it is closed";
        modal_ = nullptr;
        Dismiss(m);
    }
    QTimer timer_;
    QPointer<QWidget> modal_;
    QElapsedTimer since_;
};

// Starts the guard once the application is there; it lives as long.
inline void GuardModalWindows() {
    static QPointer<ModalGuard> guard;
    if (!guard && qApp) guard = new ModalGuard(qApp);
}

}  // namespace waitqt
