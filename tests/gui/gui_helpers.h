// Small helpers of the GUI tests: answering a modal dialog while the
// command that opened it waits, clicking a list's row, typing into a box.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "gui/wait_qt.h"

// Runs `act` on the modal dialog of type D once it shows (while a command
// waits in its event loop), and closes it when `act` left it open. Stops
// looking when destroyed. Until it came, the guard of modal windows names
// it as awaited: another modal window that nobody answers is a failure
// naming both, and is closed, so that the command returns. A test that
// relies on the dialog coming checks `seen`.
template <typename D>
class WhenShown {
public:
    explicit WhenShown(std::function<void(D&)> act, std::source_location at = std::source_location::current())
        : act_(std::move(act)),
          awaited_(std::make_unique<waitqt::Awaited>(std::string("a ") + D::staticMetaObject.className(), at)) {
        waitqt::GuardModalWindows();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            timer_.stop();
            seen = true;
            awaited_.reset();
            act_(*d);
            if (d->isVisible()) d->close();
        });
        timer_.start(5);
    }
    bool seen = false;

private:
    std::function<void(D&)> act_;
    std::unique_ptr<waitqt::Awaited> awaited_;
    QTimer timer_;
};

// A click on sign picture k of the main window: that sign becomes the
// active one.
template <typename Head>
void ClickSignPicture(Head& head, int k) {
    QTest::mouseClick(head.picSign[k], Qt::LeftButton, {}, QPoint(3, 3));
    QApplication::processEvents();
    ASSERT_EQ(head.ActivePictureIndex, k);
}

// A click that the window system delivers later: its press and release
// queued for the widget, handled at the next turn of the event loop (or by
// a pump inside the command running now).
inline void PostClick(QWidget* w) {
    const QPoint at = w->rect().center();
    const QPoint global = w->mapToGlobal(at);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                                                   Qt::NoModifier));
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                   Qt::NoButton, Qt::NoModifier));
}

// Keys go where the window system sends them: to the focused widget, one
// at a time, the events of each handled before the next.
inline void KeysToFocus(const QString& text) {
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keyClicks(target, QString(c));
        QApplication::processEvents();
    }
}

// A left click near the widget's left edge (where a check box has its box).
inline void ClickWidget(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    QApplication::processEvents();
}

// A check box brought to `on` by a click on its box, when it is not so yet.
inline void SetChecked(QCheckBox* box, bool on) {
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

inline void ClickRow(QListWidget* list, int row) {
    ASSERT_GE(row, 0);
    ASSERT_LT(row, list->count());
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

inline void DoubleClickRow(QListWidget* list, int row) {
    ClickRow(list, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Counts the changes a list box announces (rows put in or taken out) while
// `context` lives.
inline void CountRowChanges(QListWidget* list, QObject* context, int& count) {
    QAbstractItemModel* model = list->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model, signal, context, [&count] { ++count; });
}

inline void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// Whole lines of a CR LF text replaced: each line must be there once.
using Lines = std::vector<std::pair<std::string, std::string>>;
inline std::string WithLines(std::string text, const Lines& changes) {
    for (const auto& [from, to] : changes) {
        const size_t at = text.find("\r\n" + from + "\r\n");
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_EQ(text.find("\r\n" + from + "\r\n", at + 1), std::string::npos) << from;
        if (at != std::string::npos) text.replace(at + 2, from.size(), to);
    }
    return text;
}
