// The number box through the real widgets. A number it does not take (0,
// the default destination's; 0 on the extra texts) is said once and the box
// names the entry on screen again, so that File > Save and File > Import run
// from the menu; a number past the last line names a new entry. With
// destination codes: after File > Open and after a text import the box
// offers the next free code after the last line; a code typed for a new
// destination does not outlive its project; a Save that empties a
// destination keeps the code it was named by for the next Save there.
// Projects are read back as kivar-probe txl-dump reads them.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <initializer_list>
#include <map>
#include <string>

#include "data/language.h"
#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "support/txldump.h"
#include "ui/qtbridge_qt.h"

using namespace kv;
using namespace testproject;
using testtxl::Stored;

namespace {

constexpr int16_t kFront = 2;

class NumberBoxGui : public HeadGui {
protected:
    // A project of kivar-probe gen-project (SIGN01, one page an entry)
    // opened on the command line.
    frmHead& StartGenerated(int dests, int extras) {
        project = dir.file("gen.txl");
        const testutil::ProbeResult made =
            testutil::RunProbe({"gen-project", project, "--dest", std::to_string(dests), "--extra",
                                std::to_string(extras), "--signs", "1", "--pages", "1"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
        return ShowOpenedOnCommandLine(project);
    }
    // A project with codes: FRONT alone, destination k (from 1) holding the
    // page "C<code>" under the k-th code.
    void BuildCodesProject(const std::string& path, std::initializer_list<const char*> codes) {
        testmarkup::StartProjectOn(dir.path());
        SignLine("FRONT", "K4000", "112x16", kFront);
        StartLists();
        gTxlVersion = 7;
        gDestCodesOn = kTrue;
        int16_t n = 0;
        for (const char* code : codes) {
            GraphicPage(++n, kFront, std::string("C") + code, "7");
            gDestList[static_cast<size_t>(n)].Code = PadCode(code);
            AddListLine(n, true);
        }
        SaveProjectFile(path);
    }
    std::string Box() { return Trim(B(head->CurrNoTxt->text())); }
    // The main window active again: the offscreen platform leaves a closed
    // menu the active window.
    void ActivateMain() {
        if (QApplication::activeWindow() != head.get()) QApplication::setActiveWindow(head.get());
        ASSERT_TRUE(waitqt::WaitFor("the main window to be active",
                                    [this] { return QApplication::activeWindow() == head.get(); }));
    }
    // The focus in the number box and `text` typed.
    void TypeIntoBox(const QString& text) {
        ActivateMain();
        TypeInto(head->CurrNoTxt, text);
        ASSERT_EQ(QApplication::focusWidget(), head->CurrNoTxt);
    }
    // Typed into the number box, then Return, which leaves it there.
    void TypeNumber(const QString& text) {
        TypeIntoBox(text);
        QTest::keyClick(head->CurrNoTxt, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), head->CurrNoTxt);
    }
    // Text typed at the end of the first sign picture's page.
    void TypeOnSign(const QString& text) {
        ActivateMain();
        ClickSignPicture(*head, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        KeysToFocus(text);
    }
    void Save() { ClickWidget(head->SaveDestOrExtra); }
    // File > Open of `path`, chosen without the dialog.
    void OpenProject(const std::string& path) {
        const auto choose = head->ChooseFile;
        head->ChooseFile = [path](const frmHead::FileDialogRequest&) {
            return frmHead::FileDialogChoice{false, path, 1};
        };
        Menu({"mnuArkiv", "mnuÖppna"});
        head->ChooseFile = choose;
        ASSERT_EQ(gDocumentPath, path);
    }
    // File > Import > Destination list with `path` chosen; with no path,
    // whether its file dialog came (it is cancelled).
    bool Import(const std::string& path = {}) {
        bool came = false;
        const auto choose = head->ChooseFile;
        head->ChooseFile = [&](const frmHead::FileDialogRequest&) {
            came = true;
            return frmHead::FileDialogChoice{path.empty(), path, 1};
        };
        Menu({"mnuArkiv", "mnuArkivImport", "mnuArkivImportFil2Dest"});
        head->ChooseFile = choose;
        return came;
    }

    std::string project;
};

}  // namespace

// With changes pending: 0 typed into the box, Return, File > Save. The
// project is saved; the status bar says once why 0 was not taken and the
// box names destination 5 again; File > Import opens its dialog. Left with
// Tab instead, a message says it, once. A number past the last line names
// a new entry and holds nothing up either, up to the highest, 9999. On the
// extra texts the same (999 the highest).
TEST_F(NumberBoxGui, ANumberTheBoxDoesNotTakeIsSaidOnceAndTheMenuCommandsRun) {
    frmHead& h = StartGenerated(10, 2);
    OpenDest(5);
    TypeOnSign("Q");
    Save();
    ASSERT_EQ(gDocumentModified, kTrue);
    ui.messages.clear();
    const std::string refused = gTextS98 + "\r\nType a number from 1 to 9999.";

    TypeNumber("0");
    Menu({"mnuArkiv", "mnuSpara"});
    EXPECT_EQ(gDocumentModified, kFalse);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(ui.notes, std::vector<std::string>{refused});
    EXPECT_EQ(Box(), "5");
    EXPECT_EQ(gCurrentDest, 5);
    std::map<int, Stored> saved = testtxl::ReadBack(project);
    EXPECT_NE(saved[5].text.find("Q"), std::string::npos) << saved[5].text;
    EXPECT_TRUE(Import());
    EXPECT_EQ(ui.notes.size(), 1u);
    EXPECT_TRUE(Messages().empty());

    // Leaving the box by Tab: a message, once; the box keeps the focus and
    // names 5, and leaving it again says nothing.
    TypeIntoBox("0");
    QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Messages(), std::vector<std::string>{refused});
    EXPECT_EQ(Box(), "5");
    ASSERT_EQ(QApplication::focusWidget(), h.CurrNoTxt);
    QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Messages().size(), 1u);

    // Past the last line (9): a new entry, taken without a word.
    ui.messages.clear();
    ui.notes.clear();
    TypeNumber("45");
    Menu({"mnuArkiv", "mnuSpara"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(ui.notes.empty());
    EXPECT_EQ(Box(), "45");
    EXPECT_EQ(gCurrentDest, 45);
    EXPECT_FALSE(testtxl::ReadBack(project).count(45));
    EXPECT_TRUE(Import());
    // The highest number is one the box takes, left by Tab.
    const auto takesHighest = [&](const char* highest, const int16_t& current) {
        TypeIntoBox(highest);
        QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Box(), highest);
        EXPECT_EQ(std::to_string(current), highest);
    };
    takesHighest("9999", gCurrentDest);

    // Extra texts: 0 is not one the box takes either.
    Menu({"tx_e", "mnuTextExtratext"});
    ASSERT_EQ(gDestListActive, kFalse);
    const std::string extra = Box();
    TypeNumber("0");
    Menu({"mnuArkiv", "mnuSpara"});
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ui.notes, std::vector<std::string>{gTextS101 + "\r\nType a number from 1 to 999."});
    EXPECT_EQ(Box(), extra);
    EXPECT_EQ(std::to_string(gCurrentExtra), extra);
    EXPECT_TRUE(Import());
    takesHighest("999", gCurrentExtra);
}

// Codes 1A2, 3 and 5: after File > Open the box offers the next free code
// after the last line (5  0), and so it does after an import whose last
// row is that line's: one rule.
TEST_F(NumberBoxGui, WithCodesOpenAndAnImportOfferTheCodeAfterTheLastLine) {
    project = dir.file("codes.txl");
    BuildCodesProject(project, {"1A2", "3", "5"});
    frmHead& h = ShowOpenedOnCommandLine(project);
    ASSERT_EQ(h.DestList->count(), 3);
    EXPECT_EQ(Box(), "5  0");

    const std::string rows = dir.file("rows.txt");
    testutil::WriteFile(rows, "1A2.2\tX\r\n5.2\tY\r\n");
    ASSERT_TRUE(Import(rows));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Box(), "5  0");
}

// A code typed for a new destination (7A, record 4) and File > Open of
// another codes project: the box offers what that project offers when it
// is opened alone, and a Save stores under it.
TEST_F(NumberBoxGui, ACodeTypedForANewDestinationDoesNotOutliveItsProject) {
    const std::string first = dir.file("first.txl"), second = dir.file("second.txl");
    BuildCodesProject(first, {"1", "2", "3"});
    BuildCodesProject(second, {"7", "8", "9"});
    ShowOpenedOnCommandLine(second);
    const std::string alone = Box();
    const int16_t aloneDest = gCurrentDest;
    ASSERT_EQ(alone, "9  0");

    frmHead& h = ShowOpenedOnCommandLine(first);
    TypeInto(h.CurrNoTxt, "7a");
    QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(Box(), "7A");
    ASSERT_EQ(gCurrentDest, aloneDest);
    OpenProject(second);
    EXPECT_EQ(Box(), alone);
    EXPECT_EQ(gCurrentDest, aloneDest);

    TypeOnSign("N");
    Save();
    project = second;
    const std::map<int, Stored> saved = SaveAndReadBack(second);
    ASSERT_TRUE(saved.count(aloneDest));
    EXPECT_EQ(saved.at(aloneDest).code, PadCode(alone));
}

// Delete all on destination 1A2's only page and Save: the destination is
// gone, and the box still names 1A2; what is typed next and saved goes
// under 1A2 again, not under another code.
TEST_F(NumberBoxGui, WithCodesASaveThatEmptiesADestinationKeepsItsCodeForTheNextSave) {
    project = dir.file("codes.txl");
    BuildCodesProject(project, {"1A2", "3", "5"});
    frmHead& h = ShowOpenedOnCommandLine(project);
    DoubleClickRow(h.DestList, 0);
    QApplication::processEvents();
    ASSERT_EQ(Box(), "1A2");
    ClickSignPicture(h, 0);
    h.MenuItem("cutALL_E")->trigger();
    QApplication::processEvents();
    Save();
    ASSERT_EQ(h.DestList->count(), 2);
    EXPECT_EQ(Box(), "1A2");

    TypeOnSign("N");
    Save();
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    std::map<std::string, std::string> byCode;
    for (const auto& [n, s] : saved)
        if (n > 0 && !s.text.empty()) byCode[s.code] = s.text;
    EXPECT_EQ(byCode.size(), 3u);
    ASSERT_TRUE(byCode.count("1A2 "));
    EXPECT_NE(byCode["1A2 "].find("# N"), std::string::npos) << byCode["1A2 "];
    EXPECT_EQ(byCode["1A2 "].find("C1A2"), std::string::npos) << byCode["1A2 "];
}
