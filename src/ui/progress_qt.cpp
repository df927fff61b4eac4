#include "ui/progress_qt.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include "data/language.h"
#include "platform/host.h"
#include "ui/qtbridge_qt.h"

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmProgress");
    setWindowTitle(kv::Q(kv::kMsgTitle));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    lblProgress = new QLabel(this);
    lblProgress->setObjectName("lblProgress");
    pgbProgress = new QProgressBar(this);
    pgbProgress->setObjectName("pgbProgress");
    pgbProgress->setMinimumWidth(320);
    cmdCancel = new QPushButton(kv::Q(kv::gTextS2), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAutoDefault(false);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    layout->addWidget(lblProgress);
    layout->addWidget(pgbProgress);
    layout->addWidget(cmdCancel, 0, Qt::AlignRight);
}

// The run stops at its next step; the window stays until it has.
void ProgressWindow::cmdCancel_Click() {
    cancelled_ = true;
    cmdCancel->setEnabled(false);
}

void ProgressWindow::Show(const QString& text, int done, int total) {
    pgbProgress->setRange(0, std::max(total, 1));
    pgbProgress->setValue(std::clamp(done, 0, std::max(total, 1)));
    lblProgress->setText(QString("%1: %2 of %3").arg(text).arg(done).arg(total));
    if (!isVisible()) show();
}

// Escape is Cancel; neither it nor the close box ends the window: the run
// ends it.
void ProgressWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (cmdCancel->isEnabled()) cmdCancel_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ProgressWindow::closeEvent(QCloseEvent* e) { e->ignore(); }

namespace kv {

namespace {

QPointer<ProgressWindow>& Current() {
    static QPointer<ProgressWindow> window;
    return window;
}

// A progress window of its own stays in front of the main window, but not
// of the dialogs the run opens (its questions, the print options, its last
// message): while one of them is open it stands among the other windows.
void KeepDialogsInFront() {
    ProgressWindow* p = Current();
    if (!p || p->parentWidget() || !p->windowHandle()) return;
    bool dialogOpen = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        dialogOpen = dialogOpen || (w != p && w->isVisible() && w->isModal());
    p->windowHandle()->setFlag(Qt::WindowStaysOnTopHint, !dialogOpen);
}

// Holds back the user's input to every window but the run's own progress
// window (its Cancel) and the dialogs the run opens: the modal one in
// front, a popup of it (a combo box's list).
class RunInputFilter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow() && receiver != Current())
                KeepDialogsInFront();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::Close:
            return !Allowed(receiver);
        default:
            return false;
        }
    }

private:
    // The window system's events come to a window first, then to the
    // widget under them.
    static bool Allowed(QObject* receiver) {
        QWidget* allowed[] = {Current(), QApplication::activeModalWidget(), QApplication::activePopupWidget()};
        for (QWidget* w : allowed) {
            if (!w) continue;
            if (receiver->isWidgetType() ? static_cast<QWidget*>(receiver)->window() == w : receiver == static_cast<QObject*>(w->windowHandle()))
                return true;
        }
        return false;
    }
};

RunInputFilter*& Filter() {
    static RunInputFilter* filter = nullptr;
    return filter;
}

QElapsedTimer& SinceEvents() {
    static QElapsedTimer timer;
    return timer;
}

}  // namespace

bool RunEventsDue() {
    constexpr qint64 kEveryMs = 25;
    if (!Filter()) return true;
    QElapsedTimer& since = SinceEvents();
    if (since.isValid() && since.elapsed() < kEveryMs) return false;
    since.start();
    return true;
}

bool RunGoing() { return Filter() != nullptr; }

bool RunCancelRequested() { return Current() && Current()->Cancelled(); }

void StartRunInput() {
    SinceEvents().invalidate();
    if (Filter()) return;
    Filter() = new RunInputFilter;
    qApp->installEventFilter(Filter());
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ShowRunProgress(const QString& text, int done, int total) {
    QPointer<ProgressWindow>& w = Current();
    // A run that minimized the main window (the printing of sign pictures)
    // shows its progress in a window of its own, which stays in front when
    // the main window is brought back meanwhile.
    QWidget* parent = QApplication::activeWindow();
    if (parent && (parent->isMinimized() || !parent->isVisible())) parent = nullptr;
    if (!w) {
        w = new ProgressWindow(parent);
        if (!parent) w->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    w->Show(text, done, total);
    KeepDialogsInFront();
}

void EndRunProgress() {
    if (RunInputFilter* filter = Filter()) {
        qApp->removeEventFilter(filter);
        delete filter;
        Filter() = nullptr;
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    QPointer<ProgressWindow>& w = Current();
    if (!w) return;
    w->hide();
    w->deleteLater();
    w = nullptr;
}

}  // namespace kv
