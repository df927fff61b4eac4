// A Save stores what every shown sign shows into the entry the number box
// names: FRONT (112 x 16, 2) and SIDE (96 x 16, 3), both graphic, and the
// route-number sign LINE (4), all shown. Destination 1 ONE / SONE / 12,
// 2 two pages on FRONT and SIDE (TWO, TWOB / STWO, STWOB) / 7, 3 THREE /
// STHREE / 3; extra text 1 E1 on FRONT. A project with destination codes
// for the cases of codes. Each case drives the real widgets (the list, the
// number box, the keys on the pictures, the buttons, the menus and the real
// question boxes) and reads the saved project back.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <map>

#include "gui/dialog_typing.h"
#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/editor_text.h"
#include "ui/frmReplace.h"
#include "ui/frmSave.h"
#include "ui/qtbridge_qt.h"

using namespace kv;
using namespace testproject;
using namespace testpages;
using testtxl::Stored;
using namespace dialogtyping;

namespace {

constexpr int16_t kFront = 2, kSide = 3, kLine = 4;

// What the file stores for each extra text.
std::map<int, Stored> ExtrasOf(const std::string& path) {
    const testutil::ProbeResult r = testutil::RunProbe({"txl-dump", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<int, Stored> out;
    std::istringstream in(r.out);
    Stored* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        int n = 0, time = 0;
        if (std::sscanf(line.c_str(), "extra text %d: time %d", &n, &time) == 2) {
            current = &out[n];
            current->time = time;
        } else if (line.rfind("destination ", 0) == 0) {
            current = nullptr;
        } else if (current && line.rfind("  Text:", 0) == 0) {
            current->text = testtxl::FromHex(line.substr(7));
        } else if (current && line.rfind("  SignData:", 0) == 0) {
            current->data = testtxl::FromHex(line.substr(11));
        }
    }
    return out;
}

void RoutePage(int16_t dest, const std::string& text) {
    SetDestSignField(dest, kLine, 1, text);
    SetDestSection(dest, kLine, 1, text);
}

void BuildProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", kFront);
    SignLine("SIDE", "K4000", "96x16", kSide);
    SignLine("LINE", "K1000", "3", kLine);
    StartLists();
    struct Entry {
        int16_t n;
        std::vector<std::string> front, side;
        std::string line;
    };
    for (const Entry& e : {Entry{1, {"ONE"}, {"SONE"}, "12"}, Entry{2, {"TWO", "TWOB"}, {"STWO", "STWOB"}, "7"},
                           Entry{3, {"THREE"}, {"STHREE"}, "3"}}) {
        for (size_t p = 0; p < e.front.size(); ++p) GraphicPage(e.n, kFront, e.front[p], "7", static_cast<int16_t>(p + 1));
        for (size_t p = 0; p < e.side.size(); ++p) GraphicPage(e.n, kSide, e.side[p], "7", static_cast<int16_t>(p + 1));
        RoutePage(e.n, e.line);
        gDestList[static_cast<size_t>(e.n)].Code = PadCode(std::to_string(e.n));
        AddListLine(e.n, true);
    }
    // Extra text 1: its page made in a scratch destination.
    GraphicPage(99, kFront, "E1", "7");
    gExtraList[1].Text = gDestList[99].Text;
    gExtraList[1].SignData = gDestList[99].SignData;
    gExtraList[1].ChangeTime = 3;
    gDestList[99] = DestRecord{};
    AddListLine(1, false);
    SaveProjectFile(path);
}

// Codes on, FRONT alone: 0B CODE C, 12A CODE12A, 1A2 CODE A, 1A20 CODE B,
// 5 FIVE (records 1 to 5 in the order of their codes).
void BuildCodesProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", kFront);
    StartLists();
    gTxlVersion = 7;
    gDestCodesOn = kTrue;
    const std::pair<const char*, const char*> entries[] = {
        {"0B", "CODE C"}, {"12A", "CODE12A"}, {"1A2", "CODE A"}, {"1A20", "CODE B"}, {"5", "FIVE"}};
    int16_t n = 0;
    for (const auto& [code, text] : entries) {
        ++n;
        GraphicPage(n, kFront, text, "7");
        gDestList[static_cast<size_t>(n)].Code = PadCode(code);
        AddListLine(n, true);
    }
    SaveProjectFile(path);
}

class SaveTargetGui : public HeadGui {
protected:
    frmHead& Start() {
        project = dir.file("target.txl");
        BuildProject(dir.path(), project);
        ShowOpenedOnCommandLine(project);
        ShowSignRows({1, 2, 3});
        EXPECT_TRUE(SignInfoOf(kFront).Shown && SignInfoOf(kSide).Shown && SignInfoOf(kLine).Shown);
        return *head;
    }
    frmHead& StartWithCodes() {
        project = dir.file("codes.txl");
        BuildCodesProject(dir.path(), project);
        return ShowOpenedOnCommandLine(project);
    }
    void ClickSign(int k) { ClickSignPicture(*head, k); }
    void Keys(const QString& text) { KeysToFocus(text); }
    void Key(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
        QApplication::processEvents();
    }
    // A number typed into the number box, then Tab on to the next control.
    void TypeNumber(const QString& number) {
        TypeInto(head->CurrNoTxt, number);
        QTest::keyClick(head->CurrNoTxt, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // End and the text typed on the picture of FRONT (0) or SIDE (1).
    void TypeOnSign(int k, const QString& text) {
        ClickSign(k);
        Key(Qt::Key_End);
        Keys(text);
    }
    // The Save button; the real replace question answered with `answer`
    // when it comes (its text kept in `asked`).
    void SaveAnswering(QPushButton* (frmReplace::*answer), std::string* asked = nullptr) {
        InstallQtUiHost();
        WhenShown<frmReplace> dialog([&](frmReplace& d) {
            if (asked) *asked = B(d.lblQuestion->text());
            QTest::mouseClick(d.*answer, Qt::LeftButton);
        });
        ClickWidget(head->SaveDestOrExtra);
        SetUiHost(&ui);
        replaceAsked = dialog.seen;
    }
    int RowOf(int number) { return FindListIndexByNumber(kv::DestList, static_cast<int16_t>(number)); }
    std::pair<std::string, std::string> Shown() {
        return {testeditor::PictureText(0, head->ActivePictureIndex), testeditor::PictureText(1, head->ActivePictureIndex)};
    }

    std::string project;
    bool replaceAsked = false;
};

using Pair = std::pair<std::string, std::string>;

}  // namespace

// A number typed into the box names where Save stores: every shown sign as
// shown, the route number unchanged in its box too; the entry the pictures
// came from stays as it was.
TEST_F(SaveTargetGui, ANumberTypedIntoTheBoxTakesEveryShownSign) {
    frmHead& h = Start();
    OpenDest(1);
    EXPECT_EQ(B(h.LineNo_txt->text()), "12");
    TypeNumber("5");
    EXPECT_EQ(gCurrentDest, 5);
    TypeOnSign(0, "Q");
    ClickWidget(h.SaveDestOrExtra);
    EXPECT_TRUE(ui.messages.empty());
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[5], kFront).fields, (Fields{"ONEQ"}));
    EXPECT_EQ(PagesOf(saved[5], kSide).fields, (Fields{"SONE"}));
    EXPECT_EQ(PagesOf(saved[5], kLine).fields, (Fields{"12"}));
    EXPECT_EQ(PagesOf(saved[5], kSide).data, 1);
    EXPECT_EQ(PagesOf(saved[1], kFront).fields, (Fields{"ONE"}));
    EXPECT_EQ(PagesOf(saved[1], kSide).fields, (Fields{"SONE"}));
}

// A single click on a line names the entry a Save stores into while the
// pictures keep what they show: the Save asks before it replaces that
// entry's pages. No stores nothing; Yes stores every shown sign, never a
// mix of the two entries.
TEST_F(SaveTargetGui, ASingleClickThenSaveAsksAndStoresEverySignOrNothing) {
    frmHead& h = Start();
    OpenDest(3);
    ClickRow(h.DestList, RowOf(1));
    QApplication::processEvents();
    EXPECT_EQ(gCurrentDest, 1);
    EXPECT_EQ(Shown(), (Pair{"THREE", "STHREE"}));
    TypeOnSign(0, "X");
    std::string question;
    SaveAnswering(&frmReplace::cmdNo, &question);
    EXPECT_TRUE(replaceAsked);
    EXPECT_EQ(question,
              "Destination 1, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced.\r\n"
              "SIDE: page 1 is replaced.\r\nRoute number: 12 becomes 3.");
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[1], kFront).fields, (Fields{"ONE"}));
    EXPECT_EQ(PagesOf(saved[3], kFront).fields, (Fields{"THREE"}));

    SaveAnswering(&frmReplace::cmdYes);
    EXPECT_TRUE(replaceAsked);
    saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[1], kFront).fields, (Fields{"THREEX"}));
    EXPECT_EQ(PagesOf(saved[1], kSide).fields, (Fields{"STHREE"}));
    EXPECT_EQ(PagesOf(saved[1], kLine).fields, (Fields{"3"}));
    EXPECT_EQ(PagesOf(saved[3], kFront).fields, (Fields{"THREE"}));
    // The pictures show the entry they were stored into: its next Save asks
    // nothing.
    TypeOnSign(1, "Y");
    SaveAnswering(&frmReplace::cmdNo);
    EXPECT_FALSE(replaceAsked);
    EXPECT_EQ(PagesOf(SaveAndReadBack(project)[1], kSide).fields, (Fields{"STHREEY"}));
}

// A Save into an entry that holds more pages and more signs than the
// pictures showed (Yes to the replace question): afterwards the window shows
// what that entry holds, its other pages offered and the page of a sign that
// showed nothing of an entry on its picture.
TEST_F(SaveTargetGui, ASaveIntoAnEntryOfMorePagesAndSignsShowsWhatItHolds) {
    project = dir.file("target.txl");
    BuildProject(dir.path(), project);
    // Destination 6: FRONT alone, one page.
    GraphicPage(6, kFront, "SIX", "7");
    gDestList[6].Code = PadCode("6");
    AddListLine(6, true);
    SaveProjectFile(project);
    frmHead& h = ShowOpenedOnCommandLine(project);
    ShowSignRows({1, 2, 3});
    OpenDest(6);
    ASSERT_EQ(Shown(), (Pair{"SIX", ""}));
    ASSERT_FALSE(h.Ch_Check->isChecked());
    ClickRow(h.DestList, RowOf(2));
    QApplication::processEvents();
    ASSERT_EQ(gCurrentDest, 2);
    SaveAnswering(&frmReplace::cmdYes);
    EXPECT_TRUE(replaceAsked);
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[2], kFront).fields, (Fields{"SIX", "TWOB"}));
    EXPECT_EQ(PagesOf(saved[2], kSide).fields, (Fields{"STWO", "STWOB"}));
    // The window shows destination 2 as a load of it does.
    EXPECT_EQ(Shown(), (Pair{"SIX", "STWO"}));
    EXPECT_TRUE(h.Ch_Check->isChecked());
    EXPECT_TRUE(h.Ch_Frame->isVisible());
    EXPECT_TRUE(h.TNo_op[2]->isEnabled());
    // Its next Save asks nothing and keeps both pages of both signs.
    TypeOnSign(1, "Y");
    SaveAnswering(&frmReplace::cmdNo);
    EXPECT_FALSE(replaceAsked);
    saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[2], kSide).fields, (Fields{"STWOY", "STWOB"}));
    EXPECT_EQ(PagesOf(saved[2], kFront).fields, (Fields{"SIX", "TWOB"}));
}

// Insert after: the new entry holds every shown sign as shown; the entries
// behind move up whole.
TEST_F(SaveTargetGui, InsertAfterTakesEveryShownSign) {
    Option("InsertMode", 1);
    frmHead& h = Start();
    OpenDest(1);
    TypeOnSign(1, "N");
    WhenShown<frmSave> after([](frmSave& d) { QTest::mouseClick(d.cmdInsertAfter, Qt::LeftButton); });
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_TRUE(after.seen);
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[2], kFront).fields, (Fields{"ONE"}));
    EXPECT_EQ(PagesOf(saved[2], kSide).fields, (Fields{"SONEN"}));
    EXPECT_EQ(PagesOf(saved[2], kLine).fields, (Fields{"12"}));
    EXPECT_EQ(PagesOf(saved[3], kFront).fields, (Fields{"TWO", "TWOB"}));
    EXPECT_EQ(PagesOf(saved[4], kSide).fields, (Fields{"STHREE"}));
    EXPECT_EQ(PagesOf(saved[1], kSide).fields, (Fields{"SONE"}));
    EXPECT_EQ(Shown(), (Pair{"ONE", "SONEN"}));
}

// A switch to the extra texts with an edit no Save stored asks first:
// Cancel keeps the list and the edit; OK drops the edit, and the signs show
// the extra text the number box names (nothing yet): what is typed there
// is what a Save stores.
TEST_F(SaveTargetGui, SwitchingListsAsksBeforeAnEditGoes) {
    frmHead& h = Start();
    OpenDest(1);
    TypeOnSign(0, "Z");
    ui.answers = {vbCancel};
    h.MenuItem("mnuTextExtratext")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gTextS105 + "\rDestination 1: FRONT\r" + gTextS106 + "\r" + gTextS107);
    EXPECT_NE(gDestListActive, 0);
    EXPECT_TRUE(h.MenuItem("mnuTextDesttext")->isChecked());
    EXPECT_EQ(Shown(), (Pair{"ONEZ", "SONE"}));

    ui.answers = {vbOK};
    h.MenuItem("mnuTextExtratext")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(gDestListActive, 0);
    EXPECT_EQ(Shown(), (Pair{"", ""}));
    TypeNumber("4");
    TypeOnSign(0, "X");
    ClickWidget(h.SaveDestOrExtra);
    const std::map<int, Stored> extras = [&] {
        h.MenuItem("mnuSpara")->trigger();
        return ExtrasOf(project);
    }();
    ASSERT_EQ(extras.count(4), 1u);
    EXPECT_EQ(PagesOf(extras.at(4), kFront).fields, (Fields{"X"}));
    EXPECT_EQ(PagesOf(extras.at(4), kSide).fields, (Fields{}));
    EXPECT_EQ(PagesOf(testtxl::ReadBack(project)[1], kFront).fields, (Fields{"ONE"}));
}

// With codes, File > Save stores the records sorted by code; the entry on
// screen stays the one of its code: the next Save and a Remove act on it,
// and no code is stored twice.
TEST_F(SaveTargetGui, WithCodesTheEntryOnScreenStaysTiedToItsCode) {
    frmHead& h = StartWithCodes();
    TypeNumber("00");
    EXPECT_EQ(Trim(B(h.CurrNoTxt->text())), "00");
    ClickSign(0);
    Keys("CODE Z");
    ClickWidget(h.SaveDestOrExtra);
    h.MenuItem("mnuSpara")->trigger();
    ClickSign(0);
    Key(Qt::Key_End);
    Keys("Y");
    ClickWidget(h.SaveDestOrExtra);
    std::map<int, Stored> saved = SaveAndReadBack(project);
    std::map<std::string, std::string> byCode;
    saved.erase(0);  // the default destination
    for (const auto& [n, s] : saved) {
        EXPECT_EQ(byCode.count(s.code), 0u) << "the code " << s.code << " twice";
        byCode[s.code] = PagesOf(s, kFront).fields.empty() ? "" : PagesOf(s, kFront).fields[0];
    }
    EXPECT_EQ(byCode, (std::map<std::string, std::string>{{"00  ", "CODE ZY"},
                                                           {"0B  ", "CODE C"},
                                                           {"12A ", "CODE12A"},
                                                           {"1A2 ", "CODE A"},
                                                           {"1A20", "CODE B"},
                                                           {"5   ", "FIVE"}}));
    // Remove takes the page of 00 off, and the box keeps naming 00.
    ClickWidget(h.Remove);
    EXPECT_EQ(B(h.CurrNoTxt->text()).substr(0, 2), "00");
    saved = SaveAndReadBack(project);
    saved.erase(0);
    EXPECT_EQ(saved.size(), 5u);
    for (const auto& [n, s] : saved) EXPECT_NE(s.code, "00  ");
}

// A code of another entry typed into the box: the program says so, and the
// Save that would replace that entry with the picture asks first.
TEST_F(SaveTargetGui, AnExistingCodeTypedAsksBeforeItIsReplaced) {
    frmHead& h = StartWithCodes();
    OpenDest(5);
    EXPECT_EQ(Shown().first, "FIVE");
    TypeNumber("12a");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gTextS134);
    EXPECT_EQ(Trim(B(h.CurrNoTxt->text())), "12A");
    TypeOnSign(0, "!");
    std::string question;
    SaveAnswering(&frmReplace::cmdNo, &question);
    EXPECT_TRUE(replaceAsked);
    EXPECT_NE(question.find("12A"), std::string::npos) << question;
    std::map<std::string, std::string> byCode;
    for (const auto& [n, s] : SaveAndReadBack(project))
        if (n > 0) byCode[s.code] = PagesOf(s, kFront).fields.at(0);
    EXPECT_EQ(byCode["12A "], "CODE12A");
    EXPECT_EQ(byCode["5   "], "FIVE");

    SaveAnswering(&frmReplace::cmdYes);
    for (const auto& [n, s] : SaveAndReadBack(project))
        if (n > 0) byCode[s.code] = PagesOf(s, kFront).fields.at(0);
    EXPECT_EQ(byCode["12A "], "FIVE!");
    EXPECT_EQ(byCode["5   "], "FIVE");
}

// File > New and Open start with the default change time and the blackout
// box clear, not with the last entry's: a new entry saved then stores them.
TEST_F(SaveTargetGui, ANewOrOpenedProjectStartsWithTheDefaultTimeAndBlackoutClear) {
    frmHead& h = Start();
    auto lastEntrysTimeAndBlackout = [&] {
        OpenDest(3);
        ClickWidget(h.BlackOut_chk);
        ASSERT_TRUE(h.BlackOut_chk->isChecked());
        ClickWidget(h.Ch_Check);
        ASSERT_TRUE(h.Ch_Frame->isVisible());
        TypeInto(h.txtCurrChTime, "9");
        QTest::keyClick(h.txtCurrChTime, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(gChangeTime, 9);
    };
    lastEntrysTimeAndBlackout();
    h.MenuItem("mnuNytt")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(h.BlackOut_chk->isChecked());
    EXPECT_EQ(gChangeTime, gDefaultChangeTime);
    EXPECT_EQ(B(h.txtCurrChTime->text()), std::to_string(gDefaultChangeTime));

    ASSERT_NE(gDefaultChangeTime, 9);
    gOpenSavePath = dir.path();
    OnFileDialog([](QFileDialog* d) { TypeNameAndEnter(d, "target.txl"); });
    h.MenuItem("mnuÖppna")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(gDocumentPath, project);
    ShowSignRows({1, 2, 3});
    lastEntrysTimeAndBlackout();
    OnFileDialog([](QFileDialog* d) { TypeNameAndEnter(d, "target.txl"); });
    h.MenuItem("mnuÖppna")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(h.BlackOut_chk->isChecked());
    EXPECT_EQ(gChangeTime, gDefaultChangeTime);
    // A new entry typed and saved takes them.
    TypeNumber("6");
    TypeOnSign(0, "SIX");
    ClickWidget(h.SaveDestOrExtra);
    const Stored six = SaveAndReadBack(project)[6];
    EXPECT_EQ(PagesOf(six, kFront).fields, (Fields{"SIX"}));
    EXPECT_EQ(six.time, gDefaultChangeTime);
    EXPECT_EQ(six.flag, 0);
}

// File > New with an edit on the signs of a changed project asks about the
// edit first: Cancel there writes nothing. A project opened without a
// route-number sign hides the route-number box of the one before.
TEST_F(SaveTargetGui, NewAsksAboutTheEditFirstAndOpenHidesTheRouteBox) {
    // A project without a route-number sign, made beside first.
    const std::string other = dir.file("codes.txl");
    BuildCodesProject(dir.path(), other);
    frmHead& h = Start();
    OpenDest(1);
    TypeOnSign(0, "W");
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_NE(gDocumentModified, 0);
    TypeOnSign(1, "V");
    const std::string before = testutil::ReadFile(project);
    ui.messages.clear();
    ui.answers = {vbCancel};
    h.MenuItem("mnuNytt")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gTextS105 + "\rDestination 1: SIDE\r" + gTextS106 + "\r" + gTextS107);
    EXPECT_EQ(testutil::ReadFile(project), before);
    EXPECT_EQ(Shown(), (Pair{"ONEW", "SONEV"}));

    ASSERT_TRUE(h.LineNo_txt->isVisible());
    ui.answers = {vbOK, vbNo};
    gOpenSavePath = dir.path();
    OnFileDialog([](QFileDialog* d) { TypeNameAndEnter(d, "codes.txl"); });
    h.MenuItem("mnuÖppna")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(gDocumentPath, other);
    EXPECT_FALSE(h.LineNo_txt->isVisible());
    EXPECT_EQ(B(h.LineNo_txt->text()), "");
}
