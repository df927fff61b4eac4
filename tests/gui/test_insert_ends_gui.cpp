// Insert before where nothing can stand before the entry, and at the end of
// a list, through the real store-or-insert window with insert mode on.
// Extra text 0 stays where it is: the new text goes before extra text 1.
// On a project whose numbers are all in use (kivar-probe gen-project), an
// insert before the last entries has no number left for the last one: it
// is refused with "No free number left!" and every entry stays. Each case
// saves with File > Save and reads the file back with kivar-probe txl-dump.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>

#include "gui/head_fixture.h"
#include "support/txldump.h"
#include "ui/frmSave.h"

using namespace kv;
using testtxl::Stored;

namespace {

class InsertEndsGui : public HeadGui {
protected:
    // The generated project (one sign, SIGN01, one page per entry) opened on
    // the command line with insert mode on.
    frmHead& StartGenerated(int dests, int extras) {
        Option("InsertMode", 1);
        project = dir.file("gen.txl");
        const testutil::ProbeResult made =
            testutil::RunProbe({"gen-project", project, "--dest", std::to_string(dests), "--extra", std::to_string(extras),
                                "--signs", "1", "--pages", "1", "--version", "7"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        destsBefore = testtxl::ReadBack(project);
        extrasBefore = testtxl::ReadBack(project, true);
        EXPECT_EQ(destsBefore.size(), static_cast<size_t>(dests));
        EXPECT_EQ(extrasBefore.size(), static_cast<size_t>(extras));
        frmHead& h = ShowOpenedOnCommandLine(project);
        EXPECT_EQ(gInsertMode, kTrue);
        return h;
    }

    // The line of `number` loaded with a double click, the last letter of
    // its text taken off on the sign picture (a text that stays inside the
    // sign), then the Save button and, in the
    // store-or-insert window, Insert before. The window's buttons as shown
    // are kept.
    void TypeAndInsertBefore(bool dest, int number) {
        frmHead& h = *head;
        if (!dest) {
            h.MenuItem("mnuTextExtratext")->trigger();
            ASSERT_EQ(gDestListActive, kFalse);
        }
        QListWidget* list = dest ? h.DestList : h.ExtraList;
        const int row = FindListIndexByNumber(dest ? DestList : ExtraList, static_cast<int16_t>(number));
        ASSERT_GE(row, 0) << number;
        DoubleClickRow(list, row);
        QApplication::processEvents();
        ASSERT_EQ(dest ? gCurrentDest : gCurrentExtra, number);
        ASSERT_GE(h.ActivePictureIndex, 0);
        QWidget* picture = h.picSign[h.ActivePictureIndex];
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_EQ(QApplication::focusWidget(), picture);
        QTest::keyClick(picture, Qt::Key_End);
        QTest::keyClick(picture, Qt::Key_Backspace);
        QApplication::processEvents();
        ui.messages.clear();
        WhenShown<frmSave> choice([this](frmSave& d) {
            beforeOffered = d.cmdInsertBefore->isEnabled();
            afterOffered = d.cmdInsertAfter->isEnabled();
            QTest::mouseClick(d.cmdInsertBefore, Qt::LeftButton);
        });
        ClickWidget(h.SaveDestOrExtra);
        ASSERT_TRUE(choice.seen);
        QApplication::processEvents();
    }

    // The Text of a one-row page with the last letter of the row taken off.
    static std::string Typed(std::string text) {
        const bool rowEnd = !text.empty() && text.back() == '\\';
        if (rowEnd) text.pop_back();
        if (!text.empty()) text.pop_back();
        return text + (rowEnd ? "\\" : "");
    }

    // Every entry of the saved file as it was. The default destination
    // (destination 0) is made anew for the signs and not compared.
    void ExpectUnchanged(const std::map<int, Stored>& saved, const std::map<int, Stored>& was, const std::string& what) {
        ASSERT_EQ(saved.size(), was.size()) << what;
        int differing = 0;
        for (const auto& [n, s] : was) {
            if (what == "destination" && n == 0) continue;
            const auto it = saved.find(n);
            if (it == saved.end() || !Same(it->second, s)) {
                if (++differing <= 3) ADD_FAILURE() << what << " " << n << " changed";
            }
        }
        EXPECT_EQ(differing, 0) << what;
    }
    static bool Same(const Stored& a, const Stored& b) {
        return a.time == b.time && a.flag == b.flag && a.code == b.code && a.text == b.text && a.data == b.data &&
               a.alt == b.alt;
    }

    // An insert refused at the end of a full list: the message, nothing
    // stored, the list as it was, and the file as it was after File > Save.
    void ExpectRefused(bool dest) {
        EXPECT_TRUE(beforeOffered);
        EXPECT_FALSE(afterOffered);
        EXPECT_EQ(Messages(), std::vector<std::string>{"No free number left!"});
        EXPECT_EQ((dest ? head->DestList : head->ExtraList)->count(), dest ? 9999 : 1000);
        const std::map<int, Stored> saved = SaveAndReadBack(project);
        ExpectUnchanged(saved, destsBefore, "destination");
        ExpectUnchanged(testtxl::ReadBack(project, true), extrasBefore, "extra text");
    }

    std::string project;
    std::map<int, Stored> destsBefore, extrasBefore;
    bool beforeOffered = false, afterOffered = true;
};

}  // namespace

// Insert before on extra text 0: extra text 0 stays whole, the new text is
// extra text 1 and the old ones from 1 move up by one, whole.
TEST_F(InsertEndsGui, InsertBeforeExtraTextZeroKeepsItWhereItIs) {
    StartGenerated(3, 3);
    TypeAndInsertBefore(false, 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(head->ExtraList->count(), 4);

    const std::map<int, Stored> dests = SaveAndReadBack(project);
    ExpectUnchanged(dests, destsBefore, "destination");
    const std::map<int, Stored> extras = testtxl::ReadBack(project, true);
    ASSERT_EQ(extras.size(), 4u);
    EXPECT_TRUE(Same(extras.at(0), extrasBefore.at(0))) << extras.at(0).text;
    EXPECT_TRUE(Same(extras.at(2), extrasBefore.at(1))) << extras.at(2).text;
    EXPECT_TRUE(Same(extras.at(3), extrasBefore.at(2))) << extras.at(3).text;
    // The new one: extra text 0's page as shown, with the edit.
    const Stored& made = extras.at(1);
    EXPECT_EQ(made.text, Typed(extrasBefore.at(0).text)) << made.text;
    EXPECT_EQ(made.data.substr(0, 2), "\xff\x02");
}

// Destination 9999 on a project whose destinations 1 to 9999 are all in
// use: Insert before is refused and destination 9999 stays.
TEST_F(InsertEndsGui, InsertBeforeTheLastDestinationOfAFullListIsRefused) {
    StartGenerated(10000, 1000);
    TypeAndInsertBefore(true, 9999);
    ExpectRefused(true);
}

// Destination 9998, 9999 in use: the entry at 9999 would have no number.
TEST_F(InsertEndsGui, InsertBeforeTheLastButOneDestinationOfAFullListIsRefused) {
    StartGenerated(10000, 1000);
    TypeAndInsertBefore(true, 9998);
    ExpectRefused(true);
}

// Extra text 999 on a full extra-text list.
TEST_F(InsertEndsGui, InsertBeforeTheLastExtraTextOfAFullListIsRefused) {
    StartGenerated(10000, 1000);
    TypeAndInsertBefore(false, 999);
    ExpectRefused(false);
}

// Destination 9998 with 9999 free: there is room, so 9998 moves up whole
// and the new entry takes its number.
TEST_F(InsertEndsGui, InsertBeforeDestination9998MovesItUpWhen9999IsFree) {
    StartGenerated(9999, 2);
    TypeAndInsertBefore(true, 9998);
    // (Loading a page wider than the sign says so: the generated texts of
    // four-digit numbers are.)
    const std::vector<std::string> said = Messages();
    EXPECT_EQ(std::count(said.begin(), said.end(), "No free number left!"), 0);
    EXPECT_EQ(head->DestList->count(), 9999);
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    ASSERT_EQ(saved.size(), 10000u);
    Stored moved = destsBefore.at(9998);
    moved.code = "9999";
    EXPECT_TRUE(Same(saved.at(9999), moved)) << saved.at(9999).text;
    EXPECT_EQ(saved.at(9998).text, Typed(destsBefore.at(9998).text));
    EXPECT_EQ(saved.at(9998).code, "9998");
    std::map<int, Stored> rest = saved;
    rest.erase(9998);
    rest.erase(9999);
    std::map<int, Stored> restBefore = destsBefore;
    restBefore.erase(9998);
    ExpectUnchanged(rest, restBefore, "destination");
}
