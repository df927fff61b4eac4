// The Send button on a pseudo-terminal standing for the serial line: read at
// the line's pace, busy, never read, closed in the middle of a send, and a
// long send cancelled from its progress window; and a port whose lock file
// a live program holds. Every time the bytes that arrived are set against
// kivar-probe's telegrams and against what the user was told: a send goes
// out whole, or the message names the signs whose texts did not go.
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <set>

#include <sys/wait.h>

#include "app/serialsend.h"
#include "data/signdata.h"
#include "files/txlformat.h"
#include "files/txlread.h"
#include "files/txlwrite.h"
#include "gui/head_fixture.h"
#include "gui/pty_line.h"
#include "gui/run_ui.h"
#include "ui/qtbridge_qt.h"
#include "platform/portlock.h"
#include "support/signs_state.h"

using namespace kv;

namespace {

class SerialGui : public HeadGui {
protected:
    void TearDown() override {
        ResetSerialSend();
        HeadGui::TearDown();
    }
    // Signs S2.. at addresses 2 to 1 + `signs` (graphic, 128 x 19);
    // destination 1 holds `pages` pages of text on each, change time 3
    // (with `second`, destination 2 one page "OTHER" on each). Opened in
    // the window, the port the pseudo-terminal, destination 1 loaded; the
    // telegrams kivar-probe makes of it.
    frmHead& Start(Pty& pty, int signs, int pages, bool second = false) {
        ClearSignConfigFlags();
        ClearSignTable();
        kv::DestList.Clear();
        kv::ExtraList.Clear();
        ClearLists();
        DestRecord& r = gDestList[1];
        for (int a = 2; a < 2 + signs; ++a) {
            const std::string name = "S" + std::to_string(a);
            testsigns::Sign(testsigns::SignLine(name, "K4000", "128x19", std::to_string(a)));
            r.Text += "\xff" + name;
            r.SignData += "\xff" + std::string(1, static_cast<char>(a));
            for (int p = 1; p <= pages; ++p) {
                const std::string text = "SIGN " + std::to_string(a) + " PAGE " + std::to_string(p);
                r.Text += "# " + text;
                if (p > 1) r.SignData += "\xb0\x03";
                r.SignData += std::string("\xd2\x01\xd3\x0a\xd4") + "7" + text;
            }
        }
        r.ChangeTime = 3;
        AddListLine(1, true);
        if (second) {
            DestRecord& o = gDestList[2];
            for (int a = 2; a < 2 + signs; ++a) {
                o.Text += "\xffS" + std::to_string(a) + "# OTHER";
                o.SignData += "\xff" + std::string(1, static_cast<char>(a)) + "\xd2\x01\xd3\x0a\xd4" + "7OTHER";
            }
            o.ChangeTime = 3;
            AddListLine(2, true);
        }
        gTxlVersion = kTxlStandardVersion;
        gBackupOn = kFalse;
        project = dir.file("line.txl");
        EXPECT_TRUE(SaveTxlFile(project));
        EXPECT_TRUE(IniInsertKey(gSettingsFile, "Kivar-t", "PortName", pty.path));
        frmHead& h = ShowOpenedOnCommandLine(project);
        OpenDest(1);
        const testutil::ProbeResult t = testutil::RunProbe({"telegram", "--data", dir.path(), project, "1"});
        EXPECT_EQ(t.exitCode, 0) << t.err;
        std::istringstream lines(t.out);
        telegrams.clear();
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) telegrams.push_back(BytesOfHexLines(line));
        EXPECT_EQ(telegrams.size(), static_cast<size_t>(signs));
        return h;
    }
    std::string All() const {
        std::string all;
        for (const std::string& t : telegrams) all += t;
        return all;
    }
    // The signs whose telegrams do not stand whole within the first `bytes`
    // of the send, as a message names them.
    std::string NotWithin(size_t bytes) const {
        std::string names;
        size_t end = 0;
        for (const std::string& t : telegrams) {
            end += t.size();
            if (end <= bytes) continue;
            const int a = static_cast<unsigned char>(t[1]);
            names += (names.empty() ? "" : ", ") + ("S" + std::to_string(a)) + " (" + std::to_string(a) + ")";
        }
        return names;
    }
    // The message of a send that did not go out whole, with its reason (the
    // part after the device for a failure of the line) and the signs.
    static std::string NotWhole(const std::string& reason, const std::string& signs) {
        return "Destination 1 was not sent whole.\r" + reason + "\rNot sent: the texts of " + signs + ".";
    }
    void Send() { QTest::mouseClick(head->cmdMatrix16, Qt::LeftButton); }

    // `signs` signs of `pages` pages sent at `pace`, the line closed by its
    // other end a third into telegram `cutIn` (from 0).
    void ExpectCutReported(int signs, int pages, double pace, size_t cutIn) {
        Pty pty;
        Start(pty, signs, pages);
        SetSerialPace(pace);
        size_t cut = 0;
        for (size_t i = 0; i < cutIn; ++i) cut += telegrams[i].size();
        cut += telegrams[cutIn].size() / 3;
        PtyReader reader(pty, 0, static_cast<long>(cut));
        Send();
        const std::string arrived = reader.Stop();
        EXPECT_TRUE(reader.Closed());
        ASSERT_EQ(arrived, All().substr(0, cut));
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& text = ui.messages[0].text;
        const std::string head = "Destination 1 was not sent whole.\r" + pty.path + ":\r";
        ASSERT_EQ(text.substr(0, head.size()), head) << text;
        const size_t list = text.find("\rNot sent: the texts of ");
        ASSERT_NE(list, std::string::npos) << text;
        EXPECT_EQ(text.substr(list + 24), NotWithin(cut) + ".") << text;
    }

    std::string project;
    std::vector<std::string> telegrams;
};

}  // namespace

// A line read at the pace of 4800 baud gets every byte of the send, and so
// does a busy line that takes nothing until the bytes before the send have
// gone; nothing is said.
TEST_F(SerialGui, ALineReadAtItsPaceOrBusyGetsTheWholeSend) {
    Pty pty;
    Start(pty, 3, 2);  // three small telegrams
    {
        PtyReader reader(pty, 480);
        Send();
        EXPECT_EQ(reader.Stop(), All());
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;

    const size_t held = pty.Fill(0);
    ASSERT_GT(held, 0u);
    {
        PtyReader reader(pty, 0);
        Send();
        const std::string arrived = reader.Stop();
        ASSERT_EQ(arrived.size(), held + All().size());
        EXPECT_EQ(arrived.substr(held), All());
    }
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
}

// After a single click on another line, or a number typed (in use or
// free), Send sends the destination the pictures show, and says nothing;
// with the extra texts shown, the destination the box names in the
// destination list.
TEST_F(SerialGui, SendSendsTheDestinationThePicturesShow) {
    Pty pty;
    frmHead& h = Start(pty, 2, 2, true);
    ClickRow(h.DestList, FindListIndexByNumber(kv::DestList, 2));
    QApplication::processEvents();
    ASSERT_EQ(gCurrentDest, 2);
    for (const char* typed : {"", "2", "9"}) {
        SCOPED_TRACE(typed);
        if (*typed) {
            TypeInto(h.CurrNoTxt, typed);
            QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_EQ(gCurrentDest, std::atoi(typed));
        }
        PtyReader reader(pty, 0);
        Send();
        EXPECT_EQ(reader.Stop(), All());
        EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    }
    // With the extra texts shown (extra text 2 named): the destination the
    // box names in the destination list, 1, whatever the extra text's number.
    TypeInto(h.CurrNoTxt, "1");
    QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(gCurrentDest, 1);
    Menu({"tx_e", "mnuTextExtratext"});
    ASSERT_EQ(gDestListActive, kFalse);
    // The offscreen platform leaves the closed menu the active window.
    QApplication::setActiveWindow(&h);
    ASSERT_TRUE(waitqt::WaitFor("the main window to be active", [&h] { return QApplication::activeWindow() == &h; }));
    TypeInto(h.CurrNoTxt, "2");
    QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(gCurrentExtra, 2);
    PtyReader reader(pty, 0);
    Send();
    EXPECT_EQ(reader.Stop(), All());
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
}

// A line that is not read takes what room it has, then nothing: the send
// gives up once the line has taken nothing for as long as 4 KB take at its
// pace (made short here) and names every sign whose texts did not arrive
// whole.
TEST_F(SerialGui, ALineThatIsNotReadGetsWhatItTookAndTheMessageNamesTheRest) {
    Pty pty;
    Start(pty, 15, 20);
    ASSERT_GT(All().size(), 6000u);  // more than the room a full line makes when a little is read
    SetSerialPace(40960);            // 4 KB a tenth of a second
    const size_t held = pty.Fill(100);
    Send();
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& text = ui.messages[0].text;
    const std::string head = NotWhole("The line took nothing for 0.1 seconds.", "");
    ASSERT_EQ(text.substr(0, head.size() - 1), head.substr(0, head.size() - 1)) << text;
    // The telegrams before the first sign named went whole: they arrive
    // after the line's own bytes, and nothing of the send beyond the
    // telegram cut off does.
    const size_t named = static_cast<size_t>(std::count(text.begin(), text.end(), '(')) ;
    ASSERT_GE(named, 1u);
    ASSERT_LE(named, telegrams.size());
    size_t whole = 0;
    for (size_t i = 0; i + named < telegrams.size(); ++i) whole += telegrams[i].size();
    EXPECT_EQ(text, NotWhole("The line took nothing for 0.1 seconds.", NotWithin(whole)));
    const std::string arrived = pty.ReadAtLeast(held + whole);
    ASSERT_GE(arrived.size(), held + whole);
    const std::string sent = arrived.substr(held);
    EXPECT_EQ(sent, All().substr(0, sent.size()));
    EXPECT_LT(sent.size(), whole + telegrams[telegrams.size() - named].size());
}

// The other end closes the line in the middle of a telegram, after the
// port took it whole (a pseudo-terminal counts nothing unsent): the send
// stops with the system's reason, and the message names exactly the signs
// whose telegrams did not arrive whole, the one cut off among them. Three
// telegrams at the line's own pace, cut inside the second.
TEST_F(SerialGui, ALineClosedInTheMiddleOfASendIsReportedWithTheSignsThatDidNotGo) {
    ExpectCutReported(3, 20, 480, 1);
}

// The same with five telegrams at twice the pace, cut inside the third.
TEST_F(SerialGui, ALineClosedInTheMiddleOfAFasterSendNamesTheSignsThatDidNotGo) { ExpectCutReported(5, 20, 960, 2); }

// A send of seconds shows its progress; the windows take no command
// meanwhile, and Cancel stops it: what arrived is the start of the
// telegrams and the message names the signs from the one cut off on.
TEST_F(SerialGui, ALongSendShowsItsProgressAndCancelSaysWhatDidNotGo) {
    Pty pty;
    frmHead& h = Start(pty, 5, 6);
    SetSerialPace(400);
    RunUi runUi;
    PtyReader reader(pty, 0);
    bool cancelled = false, menuOpened = false;
    QString progress;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ProgressWindow* p = VisibleProgressWindow();
        if (!p || cancelled) return;
        progress = p->lblProgress->text();
        QMenuBar* bar = h.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(h.MenuItem("mnuArkiv")).center());
        menuOpened = QApplication::activePopupWidget() != nullptr;
        if (menuOpened) QApplication::activePopupWidget()->close();
        cancelled = true;
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, p->cmdCancel->mapTo(p, p->cmdCancel->rect().center()));
    });
    ASSERT_GT(All().size(), 600u);  // half a second more than the progress waits
    probe.start();
    Send();
    probe.stop();
    const std::string arrived = reader.Stop();
    ASSERT_TRUE(cancelled);
    EXPECT_FALSE(menuOpened);
    EXPECT_TRUE(progress.startsWith("Sending destination 1, bytes: ")) << progress.toStdString();
    EXPECT_TRUE(progress.endsWith(" of " + QString::number(All().size()))) << progress.toStdString();
    ASSERT_LT(arrived.size(), All().size());
    EXPECT_EQ(arrived, All().substr(0, arrived.size()));
    ASSERT_EQ(runUi.messages.size(), 1u);
    EXPECT_EQ(runUi.messages[0].text, NotWhole("Sending was cancelled.", NotWithin(arrived.size())));
    EXPECT_EQ(VisibleProgressWindow(), nullptr);
}

// A port that does not open (another live program holds its lock): the
// first Send says so in a message box, with the port and why; the second
// and the third send nothing either and say so in the status bar, with the
// port and why. Nothing reaches the line.
TEST_F(SerialGui, EverySendThatSendsNothingSaysSo) {
    Pty pty;
    frmHead& h = Start(pty, 2, 1);
    SetPortLockDirs({dir.path()});
    const std::string lock = dir.file(PortLockName(pty.path));
    testutil::WriteFile(lock, "         1\n");
    const std::string why = pty.path + ":\rThe port is in use by process 1 (lock file " + lock + ").";
    InstallQtUiHost();
    QString shown;
    {
        WhenShown<QMessageBox> ok([&shown](QMessageBox& box) {
            shown = box.text();
            QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
        });
        Send();
        ASSERT_TRUE(ok.seen);
    }
    EXPECT_EQ(B(shown), "Error in .PortOpen!\n" + pty.path + ":\nThe port is in use by process 1 (lock file " + lock + ").");
    std::string line = why;
    std::replace(line.begin(), line.end(), '\r', ' ');
    for (int i = 0; i < 2; ++i) {
        h.statusBar()->clearMessage();
        Send();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(B(h.statusBar()->currentMessage()), "Destination 1 was not sent: Error in .PortOpen! " + line) << i;
    }
    SetUiHost(&ui);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(pty.Read(), "");
}

// Another live program holds the port's lock file: the port is in use, the
// message says so and by whom, nothing is sent and the lock stays as it
// was. Once the lock is that of a program that has ended, the send goes.
TEST_F(SerialGui, APortLockedByALiveProgramIsInUseAndItsLockStays) {
    Pty pty;
    Start(pty, 2, 1);
    SetPortLockDirs({dir.path()});
    const std::string lock = dir.file(PortLockName(pty.path));
    testutil::WriteFile(lock, "         1\n");
    Send();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Error in .PortOpen!\r" + pty.path + ":\rThe port is in use by process 1 (lock file " + lock + ").");
    EXPECT_EQ(testutil::ReadFile(lock), "         1\n");
    EXPECT_EQ(pty.Read(), "");

    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    testutil::WriteFile(lock, std::to_string(gone) + "\n");
    ui.messages.clear();
    PtyReader reader(pty, 0);
    Send();
    EXPECT_EQ(reader.Stop(), All());
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
}
