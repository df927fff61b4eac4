// The entry on screen, after every way of getting there, is what a Save
// stores: File > Open of a codes project, a page option, a typed number, a
// single click, the list switch, the change-time box, the route-number box,
// Delete all, and the imports' replace answers. Each case drives the real
// widgets and reads the saved project back.
//
// FRONT (112 x 16, 2) and SIDE (96 x 16, 3), graphic, and LINE (route
// numbers, 4), all shown. Destination 1 ONE / SONE / 12; 2 three FRONT
// pages TWO, TWOB, TWOC, two SIDE pages STWO, STWOB / 7; 3 THREE / STHREE /
// 3; 4 F4 on FRONT alone. Extra text 1 E1 on FRONT.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <map>
#include <set>

#include "gui/dialog_typing.h"
#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/editor_text.h"
#include "ui/frmReplace.h"
#include "ui/qtbridge_qt.h"

using namespace kv;
using namespace testproject;
using namespace testpages;
using testtxl::Stored;
using namespace dialogtyping;

namespace {

constexpr int16_t kFront = 2, kSide = 3, kLine = 4;

struct Shape {
    bool codes = false;        // destination codes on (codes "1" to "4")
    bool extraPerSign = true;  // extra texts with sections per sign
};

void BuildProject(const std::string& dataDir, const std::string& path, Shape shape) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", kFront);
    SignLine("SIDE", "K4000", "96x16", kSide);
    SignLine("LINE", "K1000", "3", kLine);
    StartLists(VbBool(shape.extraPerSign));
    if (shape.codes) {
        gTxlVersion = 7;
        gDestCodesOn = kTrue;
    }
    struct Entry {
        int16_t n;
        std::vector<std::string> front, side;
        std::string line;
    };
    for (const Entry& e : {Entry{1, {"ONE"}, {"SONE"}, "12"}, Entry{2, {"TWO", "TWOB", "TWOC"}, {"STWO", "STWOB"}, "7"},
                           Entry{3, {"THREE"}, {"STHREE"}, "3"}, Entry{4, {"F4"}, {}, ""}}) {
        for (size_t p = 0; p < e.front.size(); ++p) GraphicPage(e.n, kFront, e.front[p], "7", static_cast<int16_t>(p + 1));
        for (size_t p = 0; p < e.side.size(); ++p) GraphicPage(e.n, kSide, e.side[p], "7", static_cast<int16_t>(p + 1));
        if (!e.line.empty()) {
            SetDestSignField(e.n, kLine, 1, e.line);
            SetDestSection(e.n, kLine, 1, e.line);
        }
        gDestList[static_cast<size_t>(e.n)].Code = PadCode(std::to_string(e.n));
        AddListLine(e.n, true);
    }
    if (shape.extraPerSign) {
        // Extra text 1: its page made in a scratch destination.
        GraphicPage(99, kFront, "E1", "7");
        gExtraList[1].Text = gDestList[99].Text;
        gExtraList[1].SignData = gDestList[99].SignData;
        gExtraList[1].ChangeTime = 3;
        gDestList[99] = DestRecord{};
        AddListLine(1, false);
    }
    SaveProjectFile(path);
}

// The codes of the destinations saved (destination 0, the default, aside):
// none blank or of NUL bytes, none twice, each listed once in the window's
// list and the list showing no other.
void ExpectCodesSound(const std::map<int, Stored>& saved, const QListWidget& list) {
    std::multiset<std::string> stored, listed;
    for (const auto& [n, s] : saved) {
        if (n == 0 || s.text.empty()) continue;
        EXPECT_NE(s.code.find_first_not_of(std::string(" \0", 2)), std::string::npos)
            << "destination " << n << " stored with a blank code";
        stored.insert(Trim(s.code));
    }
    for (const std::string& code : stored) EXPECT_EQ(stored.count(code), 1u) << "the code " << code << " twice";
    for (int r = 0; r < list.count(); ++r) listed.insert(Trim(B(list.item(r)->text()).substr(0, 4)));
    EXPECT_EQ(listed, stored);
}

class EntryOwnerGui : public HeadGui {
protected:
    frmHead& Start(Shape shape = {}) {
        project = dir.file("owner.txl");
        BuildProject(dir.path(), project, shape);
        ShowOpenedOnCommandLine(project);
        ShowSignRows({1, 2, 3});
        EXPECT_TRUE(SignInfoOf(kFront).Shown && SignInfoOf(kSide).Shown && SignInfoOf(kLine).Shown);
        return *head;
    }
    void ClickSign(int k) { ClickSignPicture(*head, k); }
    void Keys(const QString& text) { KeysToFocus(text); }
    // End and the text typed on the picture of FRONT (0) or SIDE (1).
    void TypeOnSign(int k, const QString& text) {
        ClickSign(k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        Keys(text);
    }
    void DeleteAllOn(int k) {
        ClickSign(k);
        head->MenuItem("cutALL_E")->trigger();
        QApplication::processEvents();
    }
    // A text typed into a box, then Tab on to the next control.
    void TypeAndTab(QLineEdit* box, const QString& text) {
        TypeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void ClickPage(int page) {
        ASSERT_TRUE(head->TNo_op[page]->isEnabled()) << "page option " << page;
        ClickWidget(head->TNo_op[page]);
    }
    void Menu(const char* name) {
        head->MenuItem(name)->trigger();
        QApplication::processEvents();
    }
    // The Save button; the real replace question answered with `answer`
    // when it comes.
    void SaveAnswering(QPushButton*(frmReplace::*answer)) {
        InstallQtUiHost();
        WhenShown<frmReplace> dialog([&](frmReplace& d) { QTest::mouseClick(d.*answer, Qt::LeftButton); });
        ClickWidget(head->SaveDestOrExtra);
        SetUiHost(&ui);
        replaceAsked = dialog.seen;
    }
    void Save() { ClickWidget(head->SaveDestOrExtra); }
    int RowOf(int number) { return FindListIndexByNumber(kv::DestList, static_cast<int16_t>(number)); }
    std::pair<std::string, std::string> Shown() {
        return {testeditor::PictureText(0, head->ActivePictureIndex), testeditor::PictureText(1, head->ActivePictureIndex)};
    }
    std::string Box() { return Trim(B(head->CurrNoTxt->text())); }
    std::string RouteBox() { return Trim(B(head->LineNo_txt->text())); }

    std::string project;
    bool replaceAsked = false;
};

using Pair = std::pair<std::string, std::string>;

}  // namespace

// A codes project opened (from the command line, then with File > Open):
// the number box names a code, and what is typed and saved goes under it;
// no code is stored blank or twice, the list shows exactly the records
// stored, and a double click on a line names that line's code.
TEST_F(EntryOwnerGui, AfterOpeningACodesProjectASaveStoresUnderTheCodeShown) {
    project = dir.file("codes.txl");
    const testutil::ProbeResult made = testutil::RunProbe(
        {"gen-project", project, "--dest", "3", "--extra", "1", "--signs", "2", "--pages", "1", "--version", "6"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    frmHead& h = ShowOpenedOnCommandLine(project);
    ShowSignRows({1, 2});
    auto typeSaveAndCheck = [&](const QString& text) {
        const std::string named = Box();
        EXPECT_NE(named, "") << "the number box names no entry";
        TypeOnSign(0, text);
        Save();
        const std::map<int, Stored> saved = SaveAndReadBack(project);
        ExpectCodesSound(saved, *h.DestList);
        bool found = false;
        for (const auto& [n, s] : saved)
            if (n > 0 && Trim(s.code) == named) found = TextFields(s.text, kFront) == Fields{B(text)};
        EXPECT_TRUE(found) << "nothing typed stored under the code the box showed, " << named;
    };
    typeSaveAndCheck("A");

    gOpenSavePath = dir.path();
    OnFileDialog([](QFileDialog* d) { TypeNameAndEnter(d, "codes.txl"); });
    Menu("mnuÖppna");
    ASSERT_EQ(gDocumentPath, project);
    ShowSignRows({1, 2});
    typeSaveAndCheck("B");

    for (int row = 0; row < h.DestList->count(); ++row) {
        DoubleClickRow(h.DestList, row);
        QApplication::processEvents();
        EXPECT_EQ(Box(), Trim(B(h.DestList->item(row)->text()).substr(0, 4))) << "line " << row;
    }
    Save();
    ExpectCodesSound(SaveAndReadBack(project), *h.DestList);
}

// A page option shows page 2 on both signs; a number typed and the changing
// texts closed; two Saves in a row, into two new numbers, with the same
// pictures but for FRONT's typed letter: both store SIDE as it shows.
TEST_F(EntryOwnerGui, TwoSavesOfTheSamePicturesStoreTheSameSigns) {
    frmHead& h = Start();
    OpenDest(2);
    ClickPage(2);
    ASSERT_EQ(Shown(), (Pair{"TWOB", "STWOB"}));
    TypeAndTab(h.CurrNoTxt, "34");
    ClickWidget(h.Ch_Check);
    ASSERT_TRUE(h.Ch_Frame->isHidden());
    TypeOnSign(0, "D");
    Save();
    TypeAndTab(h.CurrNoTxt, "35");
    TypeOnSign(0, "E");
    ASSERT_EQ(Shown(), (Pair{"TWOBDE", "STWOB"}));
    Save();
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[34], kFront).fields, (Fields{"TWOBD"}));
    EXPECT_EQ(PagesOf(saved[35], kFront).fields, (Fields{"TWOBDE"}));
    for (int n : {34, 35}) {
        EXPECT_EQ(PagesOf(saved[n], kSide).fields, (Fields{"STWOB"})) << n;
        EXPECT_EQ(PagesOf(saved[n], kSide).data, 1) << n;
    }
    EXPECT_EQ(PagesOf(saved[2], kSide).fields, (Fields{"STWO", "STWOB"}));
}

// The route-number box shows what a Save stores: on page 2 of a copy into
// a new number, and after a single click on another line and a page option.
TEST_F(EntryOwnerGui, TheRouteBoxShowsWhatASaveStores) {
    frmHead& h = Start();
    OpenDest(2);
    ClickPage(2);
    EXPECT_EQ(RouteBox(), "7");
    TypeAndTab(h.CurrNoTxt, "40");
    EXPECT_EQ(RouteBox(), "7");
    Save();
    EXPECT_EQ(PagesOf(SaveAndReadBack(project)[40], kLine).fields, (Fields{"7"}));

    OpenDest(2);
    ClickRow(h.DestList, RowOf(1));
    QApplication::processEvents();
    ASSERT_EQ(gCurrentDest, 1);
    ClickPage(2);
    const std::string shown = RouteBox();
    SaveAnswering(&frmReplace::cmdYes);
    EXPECT_TRUE(replaceAsked);
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[1], kLine).fields, (Fields{shown}));
    EXPECT_EQ(PagesOf(saved[2], kLine).fields, (Fields{"7"}));
}

// A one-page entry's own change time shows after every load, and a Save with
// no edit keeps it.
TEST_F(EntryOwnerGui, AOnePageEntryKeepsItsChangeTime) {
    frmHead& h = Start();
    OpenDest(1);
    ClickWidget(h.Ch_Check);
    ASSERT_FALSE(h.Ch_Frame->isHidden());
    TypeAndTab(h.txtCurrChTime, "10");
    ClickWidget(h.Ch_Check);
    Save();
    ASSERT_EQ(SaveAndReadBack(project)[1].time, 10);
    OpenDest(3);
    OpenDest(1);
    EXPECT_EQ(B(h.txtCurrChTime->text()), "10");
    Save();
    EXPECT_EQ(SaveAndReadBack(project)[1].time, 10);
}

// Extra texts without sections per sign are edited on one sign; the
// destination list comes back with the three signs it showed, and a Save
// there stores all three.
TEST_F(EntryOwnerGui, TheDestinationListComesBackWithItsShownSigns) {
    frmHead& h = Start({.extraPerSign = false});
    OpenDest(1);
    Menu("mnuTextExtratext");
    ASSERT_EQ(gDestListActive, 0);
    ASSERT_FALSE(SignInfoOf(kSide).Shown && SignInfoOf(kFront).Shown);
    Menu("mnuTextDesttext");
    for (int16_t s : {kFront, kSide, kLine}) EXPECT_TRUE(SignInfoOf(s).Shown) << s;
    EXPECT_TRUE(h.picSign[1]->isVisible());
    OpenDest(3);
    EXPECT_EQ(Shown(), (Pair{"THREE", "STHREE"}));
    EXPECT_EQ(RouteBox(), "3");
    TypeOnSign(1, "X");
    Save();
    const Stored three = SaveAndReadBack(project)[3];
    EXPECT_EQ(PagesOf(three, kFront).fields, (Fields{"THREE"}));
    EXPECT_EQ(PagesOf(three, kSide).fields, (Fields{"STHREEX"}));
    EXPECT_EQ(PagesOf(three, kLine).fields, (Fields{"3"}));
}

// The only sign of an entry emptied and saved: the entry goes as Remove
// takes it, its line too.
TEST_F(EntryOwnerGui, AnEmptiedOnlySignSavedDropsTheEntry) {
    frmHead& h = Start();
    OpenDest(4);
    DeleteAllOn(0);
    Save();
    EXPECT_EQ(RowOf(4), -1);
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_TRUE(saved.count(4) == 0 || saved.at(4).text.empty()) << "destination 4 kept";
    EXPECT_EQ(h.DestList->count(), 3);
}

// A copy onto an entry of more pages (Yes to the replace question): the
// window then shows that entry, the pages it keeps offered.
TEST_F(EntryOwnerGui, ACopyOntoALongerEntryShowsThePagesItKeeps) {
    frmHead& h = Start();
    OpenDest(1);
    ClickRow(h.DestList, RowOf(2));
    QApplication::processEvents();
    TypeOnSign(0, "X");
    SaveAnswering(&frmReplace::cmdYes);
    ASSERT_TRUE(replaceAsked);
    EXPECT_TRUE(h.TNo_op[3]->isEnabled());
    ClickWidget(h.Ch_Check);
    ClickPage(2);
    EXPECT_EQ(Shown(), (Pair{"TWOB", "STWOB"}));
    ClickPage(1);
    EXPECT_EQ(Shown(), (Pair{"ONEX", "SONE"}));
    const Stored two = SaveAndReadBack(project)[2];
    EXPECT_EQ(PagesOf(two, kFront).fields, (Fields{"ONEX", "TWOB", "TWOC"}));
    EXPECT_EQ(PagesOf(two, kSide).fields, (Fields{"SONE", "STWOB"}));
}

// With codes, a new code saved from the pictures while the route-number box
// is empty stores no route page.
TEST_F(EntryOwnerGui, ANewCodeWithAnEmptyRouteBoxStoresNoRoutePage) {
    frmHead& h = Start({.codes = true});
    TypeAndTab(h.CurrNoTxt, "77");
    ASSERT_EQ(Box(), "77");
    ASSERT_EQ(RouteBox(), "");
    // With codes on, leaving the route box pads it with blanks.
    TypeAndTab(h.LineNo_txt, "");
    ASSERT_EQ(B(h.LineNo_txt->text()), "   ");
    TypeOnSign(0, "NEW");
    Save();
    bool found = false;
    for (const auto& [n, s] : SaveAndReadBack(project)) {
        if (Trim(s.code) != "77") continue;
        found = true;
        EXPECT_EQ(PagesOf(s, kFront).fields, (Fields{"NEW"}));
        EXPECT_EQ(PagesOf(s, kLine).fields, (Fields{}));
        EXPECT_EQ(PagesOf(s, kLine).data, 0);
    }
    EXPECT_TRUE(found);
}

// Back from the extra texts, the signs show the entry the number box names
// in the destination list, not the extra text; without an edit nothing is
// asked, with one OK drops it and the destination comes up.
TEST_F(EntryOwnerGui, BackFromTheExtraTextsTheSignsShowTheDestination) {
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "with an edit, OK" : "without an edit");
        frmHead& h = Start();
        OpenDest(3);
        Menu("mnuTextExtratext");
        DoubleClickRow(h.ExtraList, FindListIndexByNumber(kv::ExtraList, 1));
        QApplication::processEvents();
        ASSERT_EQ(Shown().first, "E1");
        if (edit) TypeOnSign(0, "Q");
        ui.messages.clear();
        ui.answers = {vbOK};
        Menu("mnuTextDesttext");
        EXPECT_EQ(ui.messages.size(), edit ? 1u : 0u);
        EXPECT_EQ(gCurrentDest, 3);
        EXPECT_EQ(Box(), "3");
        EXPECT_EQ(Shown(), (Pair{"THREE", "STHREE"}));
        Save();
        EXPECT_EQ(PagesOf(SaveAndReadBack(project)[3], kFront).fields, (Fields{"THREE"}));
        head.reset();
    }
}

// OK to "changes will be lost" after a double click on another line loads
// that line, and the edit dropped is not stored by the next Save.
TEST_F(EntryOwnerGui, OkAtTheQuestionLoadsTheLineDoubleClicked) {
    frmHead& h = Start();
    OpenDest(1);
    TypeOnSign(0, "Z");
    InstallQtUiHost();
    WhenShown<QMessageBox> ok([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
    DoubleClickRow(h.DestList, RowOf(3));
    QApplication::processEvents();
    SetUiHost(&ui);
    ASSERT_TRUE(ok.seen);
    EXPECT_EQ(gCurrentDest, 3);
    EXPECT_EQ(Box(), "3");
    EXPECT_EQ(h.DestList->currentRow(), RowOf(3));
    EXPECT_EQ(Shown(), (Pair{"THREE", "STHREE"}));
    Save();
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(1), kFront).fields, (Fields{"ONE"}));
    EXPECT_EQ(PagesOf(saved.at(3), kFront).fields, (Fields{"THREE"}));
}

// A number typed into the box marks the line of the entry it names, or no
// line when it names none; the pictures keep what they show.
TEST_F(EntryOwnerGui, ANumberTypedMarksItsLineOrNone) {
    frmHead& h = Start();
    OpenDest(1);
    TypeAndTab(h.CurrNoTxt, "3");
    EXPECT_EQ(h.DestList->selectedItems().size(), 1);
    EXPECT_EQ(h.DestList->currentRow(), RowOf(3));
    TypeAndTab(h.CurrNoTxt, "40");
    EXPECT_EQ(Box(), "40");
    EXPECT_TRUE(h.DestList->selectedItems().isEmpty());
    EXPECT_EQ(Shown().first, "ONE");
}

// With codes a single click on a line puts that record's code into the
// number box, not its record number.
TEST_F(EntryOwnerGui, ASingleClickNamesTheLinesCode) {
    project = dir.file("codes.txl");
    testmarkup::StartProjectOn(dir.path());
    SignLine("FRONT", "K4000", "112x16", kFront);
    StartLists();
    gTxlVersion = 7;
    gDestCodesOn = kTrue;
    int16_t n = 0;
    for (const char* code : {"0B", "12A", "3", "1"}) {
        GraphicPage(++n, kFront, std::string("C") + code, "7");
        gDestList[static_cast<size_t>(n)].Code = PadCode(code);
        AddListLine(n, true);
    }
    SaveProjectFile(project);
    frmHead& h = ShowOpenedOnCommandLine(project);
    for (int row = 0; row < h.DestList->count(); ++row) {
        ClickRow(h.DestList, row);
        QApplication::processEvents();
        EXPECT_EQ(Box(), Trim(B(h.DestList->item(row)->text()).substr(0, 4))) << "line " << row;
    }
}

// A page loaded does not keep the mark of the page before it: Delete all
// on SIDE, OK to load destination 4 (no SIDE page), and loading another
// entry then asks nothing.
TEST_F(EntryOwnerGui, ALoadedPageKeepsNoMarkOfThePageBefore) {
    frmHead& h = Start();
    OpenDest(1);
    DeleteAllOn(1);
    ui.answers = {vbOK};
    OpenDest(4);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(Shown(), (Pair{"F4", ""}));
    ui.messages.clear();
    OpenDest(2);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(Shown(), (Pair{"TWO", "STWO"}));
    ASSERT_TRUE(h.TNo_op[1]->isChecked());
}

// Delete all on page 2 and Save: page 2 of that sign goes, its pages
// before and after stay, and so does the other sign's.
TEST_F(EntryOwnerGui, AnEmptiedSignLosesThePageShown) {
    Start();
    OpenDest(2);
    ClickPage(2);
    DeleteAllOn(0);
    Save();
    const Stored two = SaveAndReadBack(project)[2];
    EXPECT_EQ(PagesOf(two, kFront).fields, (Fields{"TWO", "TWOC"}));
    EXPECT_EQ(PagesOf(two, kSide).fields, (Fields{"STWO", "STWOB"}));
}

// A Save's replace question is its own, whatever an import answered to all
// before: after "Yes to all" it still asks (No stores nothing), after "No
// to all" it still asks (Yes stores).
TEST_F(EntryOwnerGui, ASaveAsksItsOwnQuestionAfterAnImportsAnswerToAll) {
    struct Case {
        const char* name;
        QPushButton* frmReplace::*toAll;
        QPushButton* frmReplace::*atSave;
        Fields front;
    };
    for (const Case& c : {Case{"yes to all, then no", &frmReplace::cmdYesAll, &frmReplace::cmdNo, {"IMP1"}},
                          Case{"no to all, then yes", &frmReplace::cmdNoNone, &frmReplace::cmdYes, {"THREEX"}}}) {
        SCOPED_TRACE(c.name);
        frmHead& h = Start();
        const std::string rows = dir.file("rows.txt");
        testutil::WriteFile(rows, "1\tIMP1\r\n2\tIMP2\r\n");
        gOpenSavePath = dir.path();
        InstallQtUiHost();
        {
            WhenShown<frmReplace> toAll([&](frmReplace& d) { QTest::mouseClick(d.*c.toAll, Qt::LeftButton); });
            OnFileDialog([&](QFileDialog* d) { TypeNameAndEnter(d, Q(rows)); });
            Menu("mnuArkivImportFil2Dest");
            ASSERT_TRUE(toAll.seen);
        }
        SetUiHost(&ui);
        h.activateWindow();
        ASSERT_TRUE(waitqt::Active("the main window active after the import", head.get()));
        OpenDest(3);
        ClickRow(h.DestList, RowOf(1));
        QApplication::processEvents();
        ASSERT_EQ(gCurrentDest, 1);
        TypeOnSign(0, "X");
        SaveAnswering(c.atSave);
        EXPECT_TRUE(replaceAsked);
        EXPECT_EQ(PagesOf(SaveAndReadBack(project)[1], kFront).fields, c.front);
        head.reset();
    }
}

// With codes and the text sign shown alone, a Save through the text sign
// stores the code the number box names.
TEST_F(EntryOwnerGui, ASaveThroughTheTextSignAloneStoresTheCode) {
    project = dir.file("text.txl");
    testmarkup::StartProjectOn(dir.path());
    SignLine("SIDE", "K2000_1R", "20", kFront);
    StartLists();
    gTxlVersion = 7;
    gDestCodesOn = kTrue;
    TextPage(1, kFront, "AB");
    gDestList[1].Code = PadCode("1A");
    AddListLine(1, true);
    SaveProjectFile(project);
    frmHead& h = ShowOpenedOnCommandLine(project);
    DoubleClickRow(h.DestList, 0);
    QApplication::processEvents();
    TypeAndTab(h.CurrNoTxt, "75");
    ASSERT_EQ(Box(), "75");
    ClickWidget(h.K2000_pct);
    ASSERT_EQ(QApplication::focusWidget(), h.K2000_pct);
    QTest::keyClick(h.K2000_pct, Qt::Key_End);
    Keys("XY");
    Save();
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    ExpectCodesSound(saved, *h.DestList);
    bool found = false;
    for (const auto& [n, s] : saved)
        if (n > 0 && TextFields(s.text, kFront) == Fields{"ABXY"}) found = Trim(s.code) == "75";
    EXPECT_TRUE(found) << "the text typed is not stored under 75";
}

// After Save and new the route-number box is empty; with codes, leaving it
// pads it with blanks up to its length, so that it looks empty and is
// full. Digits typed into it after a click go in all the same and are
// stored with the new entry; in a numbers project too.
TEST_F(EntryOwnerGui, DigitsTypedIntoTheRouteBoxAfterSaveAndNewAreStored) {
    for (const bool codes : {true, false}) {
        SCOPED_TRACE(codes ? "codes" : "numbers");
        frmHead& h = Start({.codes = codes});
        OpenDest(1);
        TypeOnSign(0, "X");
        ClickWidget(h.SaveAndNew);
        ASSERT_EQ(B(h.LineNo_txt->text()), "");
        // Into the box and out again, then the sign's text.
        ClickWidget(h.LineNo_txt);
        TypeOnSign(0, "NEW");
        ASSERT_EQ(RouteBox(), "");
        ClickWidget(h.LineNo_txt);
        QTest::keyClicks(h.LineNo_txt, "45");
        EXPECT_EQ(RouteBox(), "45");
        Save();
        int found = 0;
        for (const auto& [n, s] : SaveAndReadBack(project))
            if (PagesOf(s, kFront).fields == Fields{"NEW"}) {
                ++found;
                ASSERT_EQ(PagesOf(s, kLine).fields.size(), 1u) << "destination " << n;
                EXPECT_EQ(Trim(PagesOf(s, kLine).fields[0]), "45") << "destination " << n;
            }
        EXPECT_EQ(found, 1);
        head.reset();
    }
}

// A Save given from the keyboard while the focus is in the route-number box
// stores what a click on Save stores: the box is left first, by the same
// rule, in a codes project as in a numbers project. A code the box refuses
// on leaving is said once and stores nothing, whichever way Save came; the
// message box taking the focus from the box asks no second time. The
// questions come as the real message boxes, each answered OK and counted.
TEST_F(EntryOwnerGui, ASaveFromTheKeyboardInTheRouteBoxStoresWhatAClickStores) {
    struct Case {
        bool codes;
        const char* typed;
        const char* stored;  // the LINE page read back
        int messages;
    };
    for (const Case& c : {Case{true, "45", "45 ", 0}, Case{false, "45", "45", 0}, Case{true, "A5", "12", 1}}) {
        for (const bool keyboard : {false, true}) {
            SCOPED_TRACE(std::string(c.codes ? "codes " : "numbers ") + c.typed + (keyboard ? " keyboard" : " click"));
            frmHead& h = Start({.codes = c.codes});
            OpenDest(1);
            TypeOnSign(0, "X");
            ClickWidget(h.LineNo_txt);
            h.LineNo_txt->selectAll();
            QTest::keyClicks(h.LineNo_txt, c.typed);
            ASSERT_EQ(QApplication::focusWidget(), h.LineNo_txt);
            InstallQtUiHost();
            int messages = 0;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&messages] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box || !box->isVisible()) return;
                ++messages;
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            });
            answer.start(5);
            QSignalSpy clicked(h.SaveDestOrExtra, &QPushButton::clicked);
            if (keyboard) {
                // The mnemonic holds the button down a moment; it clicks when let go.
                QTest::keyClick(h.LineNo_txt, Qt::Key_S, Qt::AltModifier);
                ASSERT_TRUE(waitqt::WaitFor("the Save button's click", [&] { return !clicked.isEmpty(); }));
            } else {
                Save();
            }
            QApplication::processEvents();
            answer.stop();
            SetUiHost(&ui);
            EXPECT_EQ(messages, c.messages);
            const std::map<int, Stored> saved = SaveAndReadBack(project);
            ASSERT_EQ(PagesOf(saved.at(1), kLine).fields.size(), 1u);
            EXPECT_EQ(PagesOf(saved.at(1), kLine).fields[0], c.stored);
            head.reset();
        }
    }
}
