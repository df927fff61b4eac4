// Every extra text a project holds, extra text 0 included, survives the
// commands that build the lists again: a sign renamed and readdressed in the
// sign configuration, and an extra text inserted before another. The
// project is the one kivar-probe gen-project makes (three signs SIGN01 to
// SIGN03, extra texts 0 and 1 with a page on each sign); each case works the
// real dialogs, saves with File > Save and reads the file back with
// kivar-probe txl-dump.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>

#include "app/entrywindow.h"
#include "gui/head_fixture.h"
#include "support/txldump.h"
#include "ui/frmSave.h"
#include "ui/frmSignConfig.h"
#include "ui/frmSignSel.h"

using namespace kv;
using testtxl::Stored;

namespace {

class ExtraTextsKeptGui : public HeadGui {
protected:
    // The generated project opened on the command line: destinations 0 to 2
    // and extra texts 0 and 1, one page on each of SIGN01 (2), SIGN02 (3)
    // and SIGN03 (4).
    frmHead& StartGenerated() {
        project = dir.file("gen.txl");
        const testutil::ProbeResult made = testutil::RunProbe(
            {"gen-project", project, "--dest", "3", "--extra", "2", "--signs", "3", "--pages", "1", "--version", "7"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        before = testtxl::ReadBack(project);
        extrasBefore = testtxl::ReadBack(project, true);
        EXPECT_EQ(extrasBefore.size(), 2u);
        return ShowOpenedOnCommandLine(project);
    }
    std::string project;
    std::map<int, Stored> before, extrasBefore;
};

// The record as it should read after SIGN03 became REAR at address 9: its
// tag in Text, and its section start in SignData and AltText.
Stored Moved(Stored s) {
    s.text = ReplaceString(s.text, "\xff" "SIGN03#", "\xff" "REAR#");
    for (std::string* field : {&s.data, &s.alt}) {
        const size_t at = field->find("\xff\x04");
        if (at != std::string::npos) (*field)[at + 1] = '\x09';
    }
    return s;
}

void ExpectSame(const Stored& got, const Stored& want, const std::string& what) {
    EXPECT_EQ(got.time, want.time) << what;
    EXPECT_EQ(got.flag, want.flag) << what;
    EXPECT_EQ(got.code, want.code) << what;
    EXPECT_EQ(got.text, want.text) << what;
    EXPECT_EQ(got.data, want.data) << what;
    EXPECT_EQ(got.alt, want.alt) << what;
}

}  // namespace

// SIGN03 renamed REAR and moved to address 9 in one change: the question
// names it, and every record, both extra texts included, follows it; the
// list still shows both extra texts.
TEST_F(ExtraTextsKeptGui, ARenamedAndReaddressedSignKeepsEveryExtraText) {
    frmHead& h = StartGenerated();
    ASSERT_EQ(h.ExtraList->count(), 2);
    WhenShown<frmSignSel> sel([](frmSignSel& s) {
        SetChecked(s.Sign_cbx.at(1), true);
        QTest::mouseClick(s.Ok_cmd, Qt::LeftButton);
    });
    WhenShown<frmSignConfig> config([&](frmSignConfig& d) {
        ClickRow(d.Sign_lst, 2);
        ASSERT_EQ(d.SignName_tbx->text(), "SIGN03");
        TypeInto(d.SignName_tbx, "rear");
        const auto nine = d.SignAddress_clst->findItems(" 9", Qt::MatchExactly);
        ASSERT_EQ(nine.size(), 1);
        ClickRow(d.SignAddress_clst, d.SignAddress_clst->row(nine.front()));
        QTest::mouseClick(d.ChangeSign, Qt::LeftButton);
        ASSERT_EQ(d.Sign_lst->item(2)->text().toStdString().substr(0, 4), "REAR");
        ui.messages.clear();
        ui.answers = {vbYes};
        QTest::mouseClick(d.Ok_cmd, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    h.MenuItem("Signconfig_e")->trigger();
    ASSERT_TRUE(config.seen);
    ASSERT_TRUE(sel.seen);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Key("S1687") + "\rSIGN03 (4) -> REAR (9)\r" + Key("S1688"));
    EXPECT_EQ(h.ExtraList->count(), 2);

    const std::map<int, Stored> saved = SaveAndReadBack(project);
    const std::map<int, Stored> extras = testtxl::ReadBack(project, true);
    ASSERT_EQ(extras.size(), 2u);
    for (const auto& [n, was] : extrasBefore) {
        ASSERT_EQ(extras.count(n), 1u) << "extra text " << n;
        ExpectSame(extras.at(n), Moved(was), "extra text " + std::to_string(n));
    }
    // Destination 0 is the default destination, made anew for the signs.
    ASSERT_EQ(saved.size(), before.size());
    for (int n : {1, 2}) ExpectSame(saved.at(n), Moved(before.at(n)), "destination " + std::to_string(n));
}

// Insert before on the extra-text list: the new extra text 1 holds what
// SIGN01 shows, the old one moves to 2 whole, and extra text 0 stays.
TEST_F(ExtraTextsKeptGui, InsertBeforeOnTheExtraTextListKeepsEveryExtraText) {
    Option("InsertMode", 1);
    frmHead& h = StartGenerated();
    ASSERT_EQ(gInsertMode, kTrue);
    h.MenuItem("mnuTextExtratext")->trigger();
    ASSERT_EQ(gDestListActive, kFalse);
    ASSERT_EQ(h.ExtraList->count(), 2);
    DoubleClickRow(h.ExtraList, 1);
    QApplication::processEvents();
    ASSERT_EQ(gCurrentExtra, 1);
    // The letter typed at the end of the text on the sign picture in hand.
    ASSERT_GE(h.ActivePictureIndex, 0);
    QWidget* picture = h.picSign[h.ActivePictureIndex];
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(QApplication::focusWidget(), picture);
    QTest::keyClick(picture, Qt::Key_End);
    QTest::keyClicks(picture, "I");
    QApplication::processEvents();
    WhenShown<frmSave> insertBefore([](frmSave& d) { QTest::mouseClick(d.cmdInsertBefore, Qt::LeftButton); });
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_TRUE(insertBefore.seen);
    EXPECT_EQ(h.ExtraList->count(), 3);

    SaveAndReadBack(project);
    const std::map<int, Stored> extras = testtxl::ReadBack(project, true);
    ASSERT_EQ(extras.size(), 3u);
    ExpectSame(extras.at(0), extrasBefore.at(0), "extra text 0");
    ExpectSame(extras.at(2), extrasBefore.at(1), "extra text 2");
    // The new one: SIGN01's page as shown, with the letter typed.
    const Stored& made = extras.at(1);
    EXPECT_EQ(made.text.rfind("\xff" "SIGN01# Route 1 stop 1", 0), 0u) << made.text;
    EXPECT_NE(made.text.find('I'), std::string::npos) << made.text;
    EXPECT_EQ(std::count(made.text.begin(), made.text.end(), '\xff'), 1) << made.text;
    EXPECT_EQ(made.data.substr(0, 2), "\xff\x02");
    EXPECT_EQ(made.data.find("\xff\x03"), std::string::npos);
}
