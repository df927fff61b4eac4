// The route-number tools and the zoom dialog on a real main window, driven
// through their menus, buttons and dialogs: the route-number layout with the
// area shown, a placeholder, a route number typed as a field, generation
// into a route-number sign, super copy, the zoom of a sign picture and the
// fonts per sign height. What they did is read back from the saved project
// and from the out-file of Transfer > To file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <map>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <source_location>
#include <string>

#include "app/signscale.h"
#include "data/signdata.h"
#include "engine/render.h"
#include "engine/routenolayout.h"
#include "files/txlread.h"
#include "files/txlwrite.h"
#include "gui/head_fixture.h"
#include "support/testutil.h"
#include "gui/project_build.h"
#include "gui/run_ui.h"
#include "support/markup_state.h"
#include "support/editor_text.h"
#include "support/outcheck.h"
#include "support/signs_state.h"
#include "support/txldump.h"
#include "ui/frmDefaultRouteNoFonts.h"
#include "ui/frmLineNo.h"
#include "ui/frmLineNoInsert.h"
#include "ui/frmMBL.h"
#include "ui/frmPreferences.h"
#include "ui/frmReplace.h"
#include "ui/frmSignScale.h"
#include "ui/frmSignSel.h"
#include "ui/frmToolsGenerateLineNo.h"
#include "ui/headwidgets_qt.h"
#include "ui/progress_qt.h"
#include "ui/qtbridge_qt.h"
#include "support/screen_scene.h"

using namespace kv;
using namespace testproject;

namespace {

// A graphic sign's page typed and committed: `field` is typed as the
// route-number field after `text`.
void GraphicPageWithField(int16_t dest, int16_t address, const std::string& text, const std::string& field) {
    StartGraphicPage(address, "7");
    if (!field.empty()) testtext::Type(field, 1);
    testtext::Type(text);
    testmarkup::Commit(dest, 1);
}

// The project: FRONT (112 x 16, address 2), REAR (84 x 16, 3) and the
// route-number sign LINE (3 places, 9). With route numbers, FRONT of
// destinations 1 and 3 starts with a route-number field ("12" and "7");
// destination 2 has none. REAR shows "R1" in destination 1. With `back`, an
// empty graphic sign BACK (112 x 16, 10) too. Extra texts have sections
// per sign unless `extraPerSign` is false. `line1`: LINE's route number in
// destination 1.
void BuildProject(const std::string& dataDir, const std::string& path, bool routeNumbers, bool back,
                  bool extraPerSign = true, const std::string& line1 = {}) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", 2);
    SignLine("REAR", "K4000", "84x16", 3);
    SignLine("LINE", "K1000", "3", 9);
    if (back) SignLine("BACK", "K4000", "112x16", 10);
    StartLists(VbBool(extraPerSign));
    gRouteNoLeft = kTrue;
    gLineNoFieldCount = 3;
    gRouteNoPos = 0;
    gLineNoFields = "4567";
    struct Entry {
        int16_t dest;
        const char *field, *front;
    };
    for (const Entry& e : {Entry{1, "12", " CENTRUM"}, Entry{2, "", "HAMN"}, Entry{3, "7", " SKOLA"}}) {
        GraphicPageWithField(e.dest, 2, e.front, routeNumbers ? e.field : "");
        if (e.dest == 1) GraphicPage(1, 3, "R1");
        if (e.dest == 1 && !line1.empty()) {
            SetDestSignField(1, 9, 1, line1);
            SetDestSection(1, 9, 1, line1);
        }
        gDestList[e.dest].Code = PadCode(std::to_string(e.dest));
        AddListLine(e.dest, true);
    }
    SaveProjectFile(path);
}

// The test's user: messages recorded, the route-number dialog the real one.
class RouteUi : public FakeUi {
public:
    void RouteNumberDialog() override { ShowRouteNumberDialog(); }
};

class RouteToolsGui : public HeadGui {
protected:
    // Installed after the fixture's own, so that it is the one in use.
    RouteUi host;

    // The project opened and shown; the Signs dialog lists its signs as
    // rows 1 FRONT, 2 REAR, 3 LINE.
    frmHead& Start(bool routeNumbers = true, bool back = false, const std::string& line1 = {}) {
        project = dir.file("routes.txl");
        BuildProject(dir.path(), project, routeNumbers, back, true, line1);
        return ShowOpenedOnCommandLine(project);
    }
    // Runs `act` on the first modal dialog of type T once it is open. Until
    // it came, the guard of modal windows names it as awaited.
    template <typename T>
    void WhenOpen(std::function<void(T&)> act, bool* seen, std::source_location at = std::source_location::current()) {
        waitqt::GuardModalWindows();
        auto* poll = new QTimer(head.get());
        poll->setInterval(5);
        auto awaited = std::make_shared<waitqt::Awaited>(std::string("a ") + T::staticMetaObject.className(), at);
        QObject::connect(poll, &QTimer::timeout, [poll, act, seen, awaited]() mutable {
            auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            awaited.reset();
            *seen = true;
            act(*dlg);
        });
        poll->start();
    }
    // Triggers the menu item and works its dialog of type T.
    template <typename T>
    void Through(const char* item, std::function<void(T&)> act) {
        bool seen = false;
        WhenOpen<T>(act, &seen);
        head->MenuItem(item)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(seen) << item;
    }
    // Transfer > To file, then the out-file checked by the layout's rules.
    outcheck::Result OutFile() {
        const std::string out = dir.file("routes.out");
        head->ChooseFile = [out](const frmHead::FileDialogRequest&) { return frmHead::FileDialogChoice{false, out, 1}; };
        head->MenuItem("mnuTransferToFile")->trigger();
        const outcheck::Result r = outcheck::Check(testutil::ReadFile(out), {});
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
        return r;
    }
    // The out-file's sub-record of a sign in a destination; "" when none.
    static std::string SubrecordOf(const outcheck::Result& r, int dest, int address) {
        auto it = r.destSubrecords.find(dest);
        if (it == r.destSubrecords.end()) return {};
        for (const std::string& sub : it->second)
            if (sub.size() > 3 && static_cast<unsigned char>(sub[2]) == address) return sub;
        return {};
    }
    // The generation or super copy dialog opened by `item`: the master of
    // line `master`, the targets of the listed lines selected, OK; each
    // replace question answered by the next button of `answers`.
    void RunTool(const char* item, int master, std::vector<int> targets, std::vector<const char*> answers,
                 std::string* caption = nullptr) {
        auto pending = std::make_shared<std::vector<const char*>>(answers);
        std::function<void()> answerNext;
        answerNext = [this, pending, caption, &answerNext] {
            if (pending->empty()) return;
            auto seen = std::make_shared<bool>(false);
            WhenOpen<frmReplace>(
                [this, pending, caption, &answerNext, seen](frmReplace& q) {
                    if (caption) *caption = B(q.windowTitle()) + " / " + B(q.lblQuestion->text());
                    QPushButton* b = q.findChild<QPushButton*>(pending->front());
                    pending->erase(pending->begin());
                    answerNext();
                    QTest::mouseClick(b, Qt::LeftButton);
                },
                seen.get());
        };
        Through<frmToolsGenerateLineNo>(item, [&](frmToolsGenerateLineNo& d) {
            // No master sign chosen: no OK.
            d.cboMasterSign->setCurrentIndex(-1);
            EXPECT_FALSE(d.cmdOK->isEnabled());
            d.cboMasterSign->setCurrentIndex(master);
            EXPECT_TRUE(d.cmdOK->isEnabled());
            for (int row = 0; row < d.lstSigns->count(); ++row) {
                QListWidgetItem* line = d.lstSigns->item(row);
                const bool on = std::find(targets.begin(), targets.end(), row) != targets.end();
                if (line->isSelected() != on)
                    QTest::mouseClick(d.lstSigns->viewport(), Qt::LeftButton, {}, d.lstSigns->visualItemRect(line).center());
            }
            answerNext();
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        EXPECT_TRUE(pending->empty());
    }

    std::string project;
};

}  // namespace

TEST_F(RouteToolsGui, TheLayoutWithTheAreaShownPutsTheHeaderInACommittedPage) {
    frmHead& h = Start(false);
    ShowSignRows({1});
    OpenDest(2);
    Through<frmLineNo>("Ln_e", [](frmLineNo& d) {
        EXPECT_TRUE(d.LineLeft_op->isChecked());
        EXPECT_TRUE(d.LineRight_op->isEnabled());
        EXPECT_EQ(d.LineNoToShow_txt->text(), "456");
        ClickWidget(d.LineRight_op);
        EXPECT_FALSE(d.txtStartPos->isEnabled());
        d.txtEndPos->setFocus();
        d.txtEndPos->selectAll();
        // Only digits, three at most.
        QTest::keyClicks(d.txtEndPos, "2x");
        EXPECT_EQ(d.txtEndPos->text(), "2");
        d.NoOfLineNos->setFocus();
        QTest::keyClick(d.NoOfLineNos, Qt::Key_Up);
        EXPECT_EQ(d.NoOfLineNos->currentText(), "2");
        EXPECT_EQ(d.LineNoToShow_txt->text(), "45");
        d.LineNoToShow_txt->selectAll();
        QTest::keyClicks(d.LineNoToShow_txt, "12");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(gRouteNoLeft, kFalse);
    EXPECT_EQ(gLineNoFieldCount, 2);
    EXPECT_EQ(gLineNoFields, "1245");
    EXPECT_EQ(gRouteNoFont, DefaultRouteNoFontOfHeight(16));
    const int16_t x = gRouteNoX;
    EXPECT_EQ(x, 112 * 5 - gRouteNoAreaWidth - 10);
    // The loaded entry stays in the editor and on the picture, and nothing
    // counts as changed.
    EXPECT_NE(PageFirstCell(), 0);
    EXPECT_EQ(gTextModified, kFalse);
    const QImage picture = h.picSign[SignInfoOf(2).GraphicIndex]->Surface();
    int lit = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int px = 0; px < picture.width(); ++px) lit += picture.pixelColor(px, y) == h.picSign[0]->ForeColor();
    EXPECT_GT(lit, 0);

    // The entry again, the area shown, stored.
    OpenDest(2);
    h.MenuItem("ShowLineNo_e")->trigger();
    ASSERT_EQ(gShowLineNo, kTrue);
    ClickWidget(h.SaveDestOrExtra);
    auto saved = SaveAndReadBack(project);
    const std::string page = GetSignSection(saved[2].data, 2);
    ASSERT_GE(page.size(), 9u);
    EXPECT_EQ(page.substr(2, 7), std::string("\xd2") + static_cast<char>(x / 5) + "\xd3" + page[5] + "\xd4" +
                                     gRouteNoFont + "\xf2");
    EXPECT_EQ(GetSignText(saved[2].text, 2), "\xff" "FRONT# <L>HAMN");
    // The out-file's page of FRONT carries the header too.
    const outcheck::Result out = OutFile();
    EXPECT_NE(SubrecordOf(out, 2, 2).find(page.substr(2, 7)), std::string::npos);

    // Texts with route-number fields lock the end and the distance.
    Through<frmLineNo>("Ln_e", [](frmLineNo& d) {
        EXPECT_FALSE(d.LineLeft_op->isEnabled());
        EXPECT_FALSE(d.txtEndPos->isEnabled());
        EXPECT_TRUE(d.NoOfLineNos->isEnabled());
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
}

TEST_F(RouteToolsGui, APlaceholderAndARouteNumberTypedAsAField) {
    frmHead& h = Start(false);
    ShowSignRows({1});
    OpenDest(2);
    // The placeholder for the last two route-number characters.
    Through<frmLineNoInsert>("Insert_LineNo_e", [](frmLineNoInsert& d) {
        EXPECT_EQ(d.NoLineToInsNos->currentText(), "3");
        // A count above the route number's length is refused.
        d.NoLineToInsNos->lineEdit()->selectAll();
        QTest::keyClicks(d.NoLineToInsNos->lineEdit(), "4");
        QTest::mouseClick(d.OK_btn, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.NoLineToInsNos->currentText(), " 3");
        // Enter in the box is OK.
        d.NoLineToInsNos->lineEdit()->selectAll();
        QTest::keyClicks(d.NoLineToInsNos->lineEdit(), "2");
        QTest::keyClick(d.NoLineToInsNos->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, Key("S1202") + " 3" + Key("S1203"));
    ClickWidget(h.SaveDestOrExtra);
    EXPECT_EQ(GetSignText(gDestList[2].Text, 2), "\xff" "FRONT# HAMN<L:2>");

    // The route number "1c" typed as a field through Tools > Programmed
    // route numbers.
    OpenDest(3);
    Through<frmMBL>("mnuToolsGenerateMBL", [](frmMBL& d) {
        EXPECT_EQ(d.size_lbl->text().toStdString().substr(0, 1), DefaultRouteNoFontOfHeight(16));
        d.txtMBL->setFocus();
        QTest::keyClicks(d.txtMBL, "1x");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.txtMBL->selectAll();
        QTest::keyClicks(d.txtMBL, "1c");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(gMBLRouteNo, "1C");
    ClickWidget(h.SaveDestOrExtra);
    auto saved = SaveAndReadBack(project);
    EXPECT_EQ(GetSignText(saved[2].text, 2), "\xff" "FRONT# HAMN<L:2>");
    EXPECT_EQ(GetSignText(saved[3].text, 2), "\xff" "FRONT# <L/1C> SKOLA");
}

// FRONT of destination 1 starts with the field "12" (the route number at the
// left end): a click into the picture, Home (the cursor goes after the
// field) and a character typed there join the text; the field stays on the
// picture and in what the Save stores.
TEST_F(RouteToolsGui, ACharacterTypedAfterARouteNumberFieldLeavesTheField) {
    frmHead& h = Start();
    ShowSignRows({1});
    OpenDest(1);
    QWidget* picture = h.picSign[SignInfoOf(2).GraphicIndex];
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    QTest::keyClick(picture, Qt::Key_Home);
    QTest::keyClicks(picture, "Q");
    QApplication::processEvents();
    std::string text;
    int16_t other = 0, flag = 0;
    EXPECT_GT(GetSelectedText(text, other, flag), 0);
    EXPECT_EQ(text, "12");
    ClickWidget(h.SaveDestOrExtra);
    EXPECT_TRUE(host.messages.empty());
    auto saved = SaveAndReadBack(project);
    EXPECT_EQ(GetSignText(saved[1].text, 2), "\xff" "FRONT# <L/12>Q CENTRUM");
}

// Tools > Programmed route numbers opens with the last route number in its
// box, selected: what is typed replaces it, as it does after a refusal (OK
// by the Enter key, the focus staying in the box) and after a click into
// the box.
TEST_F(RouteToolsGui, TheProgrammedRouteNumberBoxTakesWhatIsTypedInPlaceOfItsNumber) {
    frmHead& h = Start(false);
    ShowSignRows({1});
    gMBLRouteNo = "42";
    OpenDest(2);
    Through<frmMBL>("mnuToolsGenerateMBL", [](frmMBL& d) {
        EXPECT_EQ(d.txtMBL->text(), "42");
        QTest::keyClicks(d.txtMBL, "4x");
        QTest::keyClick(d.txtMBL, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtMBL->text(), "4x");
        QTest::keyClicks(d.txtMBL, "5");
        EXPECT_EQ(d.txtMBL->text(), "5");
        d.LibBigger->setFocus();
        QTest::mouseClick(d.txtMBL, Qt::LeftButton, {}, d.txtMBL->rect().center());
        QApplication::processEvents();
        QTest::keyClicks(d.txtMBL, "42");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    ClickWidget(h.SaveDestOrExtra);
    OpenDest(3);
    Through<frmMBL>("mnuToolsGenerateMBL", [](frmMBL& d) {
        EXPECT_EQ(d.txtMBL->text(), "42");
        QTest::keyClicks(d.txtMBL, "7");
        QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    ClickWidget(h.SaveDestOrExtra);
    auto saved = SaveAndReadBack(project);
    EXPECT_EQ(GetSignText(saved[2].text, 2), "\xff" "FRONT# <L/42>HAMN");
    EXPECT_EQ(GetSignText(saved[3].text, 2), "\xff" "FRONT# <L/7> SKOLA");
}

TEST_F(RouteToolsGui, GenerationIntoARouteNumberSign) {
    // LINE shows 5 in destination 1.
    frmHead& h = Start(true, false, "5");
    ShowSignRows({1, 2});
    const auto before = gDestList;
    // No to all: the question comes once, where LINE held a route number,
    // and names it; destination 1 stays as it was, destination 3, whose
    // LINE held nothing, takes its route number without a question.
    std::string asked;
    RunTool("mnuToolsGenerateLineNo", 0, {0}, {"cmdNoNone"}, &asked);
    EXPECT_EQ(asked, "Sign 9, LINE / Destination 1 already exists, change it ?\r\nRoute number: 5 becomes 12.");
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(gDestList[n].Text, before[n].Text) << n;
    EXPECT_EQ(GetSignText(gDestList[3].Text, 9), "\xff" "LINE# 7");
    // The window shows its signs as before.
    EXPECT_EQ(SignInfoOf(2).Shown, kTrue);
    EXPECT_EQ(SignInfoOf(3).Shown, kTrue);
    EXPECT_EQ(SignInfoOf(9).Shown, kFalse);
    EXPECT_EQ(gCurrentSign, 2);
    EXPECT_TRUE(h.menuBar()->isEnabled());

    // The next run asks again; Yes to all: the route numbers of
    // destinations 1 and 3 are on LINE.
    RunTool("mnuToolsGenerateLineNo", 0, {0}, {"cmdYesAll"});
    EXPECT_EQ(gDocumentModified, kTrue);
    auto saved = SaveAndReadBack(project);
    EXPECT_EQ(GetSignText(saved[1].text, 9), "\xff" "LINE# 12");
    EXPECT_EQ(GetSignText(saved[2].text, 9), "");
    EXPECT_EQ(GetSignText(saved[3].text, 9), "\xff" "LINE# 7");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(GetSignText(saved[n].text, 2), GetSignText(before[n].Text, 2)) << n;
    // LINE's section comes last in each record: the sub-record still carries
    // its seven-segment digits, the last one first ("12": 2 = 91, 1 = 6;
    // "7": 7 = 7), blanks dark.
    const outcheck::Result out = OutFile();
    const std::map<int, std::string> digits = {{1, std::string("\x5b\x06\x00\x00", 4)},
                                               {3, std::string("\x07\x00\x00\x00", 4)}};
    for (const auto& [n, codes] : digits) {
        const std::string sub = SubrecordOf(out, n, 9);
        ASSERT_GE(sub.size(), 8u) << n;
        EXPECT_EQ(static_cast<unsigned char>(sub[3]), 174) << n;
        EXPECT_EQ(sub.substr(4, 4), codes) << n;
    }
    EXPECT_EQ(SubrecordOf(out, 2, 9), "");

    // While the extra texts are the active list there is no generation.
    h.MenuItem("mnuTextExtratext")->trigger();
    EXPECT_FALSE(h.MenuItem("mnuToolsGenerateLineNo")->isEnabled());
    h.MenuItem("mnuTextDesttext")->trigger();
    EXPECT_TRUE(h.MenuItem("mnuToolsGenerateLineNo")->isEnabled());
}

TEST_F(RouteToolsGui, GenerationIntoAGraphicSignLeavesTheCurrentSignAloneMarkedActive) {
    frmHead& h = Start(true, true);
    ShowSignRows({1, 2});
    // Targets: LINE (9), BACK (10); BACK alone, which holds nothing: no
    // question.
    RunTool("mnuToolsGenerateLineNo", 0, {1}, {});
    EXPECT_EQ(gCurrentSign, 2);
    EXPECT_EQ(SignInfoOf(10).Shown, kFalse);
    EXPECT_TRUE(OnlyTheActiveSignIsMarked());
    EXPECT_EQ(h.ActivePictureIndex, SignInfoOf(2).GraphicIndex);
    auto saved = SaveAndReadBack(project);
    EXPECT_NE(GetSignText(saved[1].text, 10), "");
    EXPECT_EQ(GetSignText(saved[2].text, 10), "");
    EXPECT_NE(GetSignText(saved[3].text, 10), "");
}

TEST_F(RouteToolsGui, SuperCopyCopiesTheMastersPagesAndSkipsItself) {
    Start();
    ShowSignRows({1, 2});
    OpenDest(2);
    // FRONT to REAR and to FRONT itself; REAR of destination 1 already has a
    // text: the question, answered Yes.
    std::string asked;
    RunTool("mnuToolsSuperCopy", 0, {0, 1}, {"cmdYes"}, &asked);
    EXPECT_EQ(asked, "Sign 3, REAR / Destination 1, text 1 already exists, replace ?\r\nREAR: page 1 is replaced.");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Same address!");
    // The open destination is the one opened before, on the sign current
    // before, and only that sign's status bar marks it active.
    EXPECT_EQ(gCurrentDest, 2);
    EXPECT_EQ(gCurrentSign, 2);
    EXPECT_TRUE(OnlyTheActiveSignIsMarked());
    EXPECT_EQ(gDocumentModified, kTrue);
    auto saved = SaveAndReadBack(project);
    for (int n = 1; n <= 3; ++n) {
        const std::string front = GetSignText(saved[n].text, 2);
        EXPECT_EQ(GetSignText(saved[n].text, 3), "\xff" "REAR" + front.substr(6)) << n;
        const std::string rear = GetSignSection(saved[n].data, 3), frontData = GetSignSection(saved[n].data, 2);
        ASSERT_FALSE(rear.empty()) << n;
        EXPECT_EQ(rear.substr(2), frontData.substr(2)) << n;
    }
    const outcheck::Result out = OutFile();
    EXPECT_NE(SubrecordOf(out, 3, 3), "");
}

// The page marks of a content: the time character after each mark.
static std::string PageTimes(const std::string& content) {
    std::string times;
    for (size_t p = content.find('\xb0'); p != std::string::npos && p + 1 < content.size(); p = content.find('\xb0', p + 2))
        times += content[p + 1];
    return times;
}

// Super copy from FRONT to REAR through the real dialog, Yes to all: REAR
// then holds in each destination exactly FRONT's pages, their text, their
// bytes and their inverted text, paging at the destination's own change
// time, while the window shows another entry with its own time. REAR's
// surplus pages and its inverted text of its own are gone; nothing else of
// a destination changes. Read back from the saved project.
TEST_F(RouteToolsGui, SuperCopyLeavesTheTargetExactlyTheMastersPages) {
    project = dir.file("routes.txl");
    BuildProject(dir.path(), project, true, false);
    // Destination 1: FRONT two pages at 9 seconds, its second inverted (the
    // store holds the text's bytes, the page a picture); REAR three pages
    // and a store of its own.
    testutil::Scene().changeTime = 9;
    GraphicPage(1, 2, "LINJE", "7", 2);
    GraphicPage(1, 3, "R2", "7", 2);
    GraphicPage(1, 3, "R3", "7", 3);
    DestRecord& one = gDestList[1];
    one.ChangeTime = 9;
    one.AltText = one.SignData;
    StartGraphicPage(2, "7");
    testtext::Type("INV");
    SetSectionPageIn(one.AltText, 2, 2, BuildSignData(PageFirstCell()));
    SetSectionPageIn(one.AltText, 3, 1, "\x01\x02\x03");
    // Destination 2 at 5 seconds with blackout; destination 3 two pages at 4.
    gDestList[2].ChangeTime = 5;
    gDestList[2].Flag = kTrue;
    testutil::Scene().changeTime = 4;
    GraphicPage(3, 2, "SKOLA 2", "7", 2);
    gDestList[3].ChangeTime = 4;
    SaveProjectFile(project);
    const auto before = testtxl::ReadBack(project);
    ASSERT_EQ(PageTimes(GetSectionText(3, before.at(1).data)), "\x09\x09");

    ShowOpenedOnCommandLine(project);
    ShowSignRows({1, 2});
    // Destination 3 in the window: its 4 seconds in the change-time box.
    OpenDest(3);
    ASSERT_EQ(gChangeTime, 4);
    RunTool("mnuToolsSuperCopy", 0, {1}, {"cmdYesAll"});
    EXPECT_TRUE(host.messages.empty());
    const auto saved = SaveAndReadBack(project);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const testtxl::Stored &s = saved.at(n), &b = before.at(n);
        const std::string front = GetSignText(b.text, 2), frontData = GetSectionText(2, b.data);
        EXPECT_EQ(GetSignText(s.text, 3), "\xff" "REAR" + front.substr(6));
        EXPECT_EQ(GetSectionText(3, s.data), frontData);
        EXPECT_EQ(PageTimes(GetSectionText(3, s.data)), std::string(PageTimes(frontData).size(), static_cast<char>(b.time)));
        EXPECT_EQ(GetSignSection(s.alt, 3).empty(), GetSignSection(b.alt, 2).empty());
        EXPECT_EQ(GetSectionText(3, s.alt), GetSectionText(2, b.alt));
        // FRONT, LINE and the entry's own fields as they were.
        EXPECT_EQ(GetSignText(s.text, 2), front);
        EXPECT_EQ(GetSignText(s.text, 9), GetSignText(b.text, 9));
        EXPECT_EQ(GetSignSection(s.data, 2), GetSignSection(b.data, 2));
        EXPECT_EQ(GetSignSection(s.data, 9), GetSignSection(b.data, 9));
        EXPECT_EQ(GetSignSection(s.alt, 2), GetSignSection(b.alt, 2));
        EXPECT_EQ(s.time, b.time);
        EXPECT_EQ(s.flag, b.flag);
        EXPECT_EQ(s.code, b.code);
    }
    // The inverted page came along: FRONT's picture and its text's bytes.
    EXPECT_NE(GetSectionText(3, saved.at(1).alt), GetSectionText(3, saved.at(1).data));
}

// A super copy runs with the program's progress window: its Cancel stops
// the copy before the next destination. Destinations 1 to 8, REAR holding
// a text in 1 and 5: Yes to both questions, then Cancel. Meanwhile the
// dialog has made way for the progress window, and the main window's menus
// and list take no click. Destinations 1 to 5 are copied whole, 6 to 8 are
// as they were; the window is free again.
TEST_F(RouteToolsGui, SuperCopyShowsItsProgressAndCancelStopsBeforeTheNextDestination) {
    project = dir.file("routes.txl");
    BuildProject(dir.path(), project, true, false);
    for (int16_t n = 4; n <= 8; ++n) {
        GraphicPage(n, 2, "D" + std::to_string(n));
        gDestList[n].Code = PadCode(std::to_string(n));
        AddListLine(n, true);
    }
    GraphicPage(5, 3, "R5");
    SaveProjectFile(project);
    const auto before = testtxl::ReadBack(project);
    frmHead& h = ShowOpenedOnCommandLine(project);
    ShowSignRows({1, 2});
    RunUi runUi;

    std::vector<std::string> asked;
    int doneAtCancel = -1, totalShown = -1;
    bool menuOpened = false, dialogShown = true, listClicked = false, cancelled = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* q = qobject_cast<frmReplace*>(QApplication::activeModalWidget());
        if (!q || !q->isVisible() || cancelled) return;
        asked.push_back(B(q->lblQuestion->text()));
        ProgressWindow* p = VisibleProgressWindow();
        QTest::mouseClick(q->windowHandle(), Qt::LeftButton, {}, q->cmdYes->mapTo(q, q->cmdYes->rect().center()));
        if (asked.size() < 2) return;
        // Yes for destination 5, then Cancel while the run goes on.
        ASSERT_NE(p, nullptr);
        doneAtCancel = p->pgbProgress->value();
        totalShown = p->pgbProgress->maximum();
        QMenuBar* bar = h.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(h.MenuItem("mnuArkiv")).center());
        menuOpened = QApplication::activePopupWidget() != nullptr;
        if (menuOpened) QApplication::activePopupWidget()->close();
        // The dialog has made way for the progress window; a click on a
        // line of the main window's list chooses nothing.
        auto* dialog = h.findChild<frmToolsGenerateLineNo*>();
        dialogShown = dialog && dialog->isVisible();
        const int row = h.DestList->currentRow();
        QTest::mouseClick(h.DestList->viewport()->window()->windowHandle(), Qt::LeftButton, {},
                          h.DestList->viewport()->mapTo(&h, h.DestList->visualItemRect(h.DestList->item(6)).center()));
        listClicked = h.DestList->currentRow() != row;
        cancelled = true;
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, p->cmdCancel->mapTo(p, p->cmdCancel->rect().center()));
    });
    {
        TickingClock clock(1);  // a second a reading: the progress shows at once
        probe.start();
        Through<frmToolsGenerateLineNo>("mnuToolsSuperCopy", [&](frmToolsGenerateLineNo& d) {
            d.cboMasterSign->setCurrentIndex(0);
            QTest::mouseClick(d.lstSigns->viewport(), Qt::LeftButton, {}, d.lstSigns->visualItemRect(d.lstSigns->item(1)).center());
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        probe.stop();
    }
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(asked, (std::vector<std::string>{"Destination 1, text 1 already exists, replace ?\r\nREAR: page 1 is replaced.",
                                               "Destination 5, text 1 already exists, replace ?\r\nREAR: page 1 is replaced."}));
    EXPECT_EQ(doneAtCancel, 4);
    EXPECT_EQ(totalShown, 8);
    EXPECT_FALSE(menuOpened);
    EXPECT_FALSE(dialogShown);
    EXPECT_FALSE(listClicked);
    EXPECT_EQ(VisibleProgressWindow(), nullptr);
    EXPECT_FALSE(RunGoing());
    EXPECT_TRUE(h.menuBar()->isEnabled());
    EXPECT_TRUE(runUi.messages.empty());

    const auto saved = SaveAndReadBack(project);
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        const testtxl::Stored &s = saved.at(n), &b = before.at(n);
        if (n <= 5) {
            EXPECT_EQ(GetSignText(s.text, 3), "\xff" "REAR" + GetSignText(b.text, 2).substr(6));
            EXPECT_EQ(GetSectionText(3, s.data), GetSectionText(2, b.data));
        } else {
            EXPECT_EQ(s.text, b.text);
            EXPECT_EQ(s.data, b.data);
            EXPECT_EQ(s.alt, b.alt);
        }
        EXPECT_EQ(s.time, b.time);
        EXPECT_EQ(s.flag, b.flag);
    }
}

// Generation on a project whose numbers 1 to 9999 are all used (kivar-probe
// gen-project, each destination's route number typed on SIGN01), into the
// graphic signs SIGN08 (9) and SIGN09 (10): no number has to be free; the
// question says what becomes of each graphic sign's page; the run goes
// destination by destination with the program's progress window, whose
// Cancel stops it before the next destination. Destinations 1 and 2 hold the
// route number on both signs, every other destination on neither, and a
// message says that the run went up to destination 2; the editor's font is
// the one it had. Read back after Save.
TEST_F(RouteToolsGui, GenerationOnAFullProjectGoesDestinationByDestinationAndCancelSaysHowFar) {
    project = dir.file("full.txl");
    ASSERT_EQ(testutil::RunProbe({"gen-project", project, "--dest", "10000", "--extra", "1", "--signs", "9", "--pages",
                                  "1", "--routes", "--data", dir.path()})
                  .exitCode,
              0);
    const auto before = testtxl::ReadBack(project);
    ASSERT_TRUE(before.count(9999));
    frmHead& h = ShowOpenedOnCommandLine(project);
    RunUi runUi;

    std::vector<std::string> asked;
    int doneAtCancel = -1, totalShown = -1;
    bool cancelled = false, withoutWindow = false, askedAfterCancel = false;
    // The list box's changes while the run goes on: the lines written are
    // shown once, at its end, not line by line.
    int listChanges = 0;
    CountRowChanges(h.DestList, head.get(), listChanges);
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* q = qobject_cast<frmReplace*>(QApplication::activeModalWidget());
        if (!q || !q->isVisible()) return;
        auto click = [q](QPushButton* b) {
            QTest::mouseClick(q->windowHandle(), Qt::LeftButton, {}, b->mapTo(q, b->rect().center()));
        };
        if (cancelled) {
            // A run that goes on after Cancel: the rest is skipped.
            askedAfterCancel = true;
            click(q->cmdNoNone);
            return;
        }
        asked.push_back(B(q->windowTitle()) + " / " + B(q->lblQuestion->text()));
        ProgressWindow* p = VisibleProgressWindow();
        if (asked.size() < 4) {
            click(q->cmdYes);
            return;
        }
        cancelled = true;
        if (!p) {
            // No window to cancel the run with: the rest is skipped.
            withoutWindow = true;
            click(q->cmdNoNone);
            return;
        }
        // Yes for destination 2 on SIGN09, then Cancel while the run goes on.
        click(q->cmdYes);
        doneAtCancel = p->pgbProgress->value();
        totalShown = p->pgbProgress->maximum();
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, p->cmdCancel->mapTo(p, p->cmdCancel->rect().center()));
    });
    {
        TickingClock clock(1);  // a second a reading: the progress shows at once
        probe.start();
        Through<frmToolsGenerateLineNo>("mnuToolsGenerateLineNo", [&](frmToolsGenerateLineNo& d) {
            d.cboMasterSign->setCurrentIndex(0);
            // SIGN08 (9) and SIGN09 (10), both chosen as the dialog opens.
            ASSERT_EQ(d.lstSigns->count(), 2);
            ASSERT_TRUE(d.lstSigns->item(0)->isSelected());
            ASSERT_TRUE(d.lstSigns->item(1)->isSelected());
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
        });
        probe.stop();
    }
    ASSERT_TRUE(cancelled);
    EXPECT_FALSE(withoutWindow);
    EXPECT_FALSE(askedAfterCancel);
    auto question = [](int n, int sign) {
        const std::string name = "SIGN0" + std::to_string(sign - 1);
        return "Sign " + std::to_string(sign) + ", " + name + " / Destination " + std::to_string(n) +
               ", text 1 already exists, replace ?\r\n" + name + ": page 1 is replaced.\r\nOn " + name + " (sign " +
               std::to_string(sign) + ") the route number replaces the text of page 1.";
    };
    EXPECT_EQ(asked, (std::vector<std::string>{question(1, 9), question(1, 10), question(2, 9), question(2, 10)}));
    EXPECT_EQ(doneAtCancel, 1);
    EXPECT_EQ(totalShown, 9999);
    // Once the window is back, a message says how far the run went.
    std::vector<std::string> said;
    for (const auto* messages : {&runUi.messages, &host.messages})
        for (const auto& m : *messages) said.push_back(m.text);
    EXPECT_EQ(said, std::vector<std::string>{GenerationCancelledMessage(2)});
    EXPECT_EQ(VisibleProgressWindow(), nullptr);
    EXPECT_FALSE(RunGoing());
    EXPECT_TRUE(h.menuBar()->isEnabled());
    EXPECT_LE(listChanges, 2);
    // The window shows the entry its number box names as a load shows it,
    // in the font of that page, not in the targets' route-number font.
    const std::string afterRun = gCurrentFontCode;
    EXPECT_NE(afterRun, DefaultRouteNoFontOfHeight(16));
    OpenDest(1);
    EXPECT_EQ(gCurrentFontCode, afterRun);

    const auto saved = SaveAndReadBack(project);
    ASSERT_EQ(saved.size(), before.size());
    for (int n : {1, 2}) {
        EXPECT_EQ(GetSignText(saved.at(n).text, 9), "\xff" "SIGN08# " + std::to_string(n)) << n;
        EXPECT_EQ(GetSignText(saved.at(n).text, 10), "\xff" "SIGN09# " + std::to_string(n)) << n;
        EXPECT_EQ(GetSignText(saved.at(n).text, 2), GetSignText(before.at(n).text, 2)) << n;
        EXPECT_EQ(saved.at(n).time, before.at(n).time) << n;
        EXPECT_EQ(saved.at(n).flag, before.at(n).flag) << n;
    }
    // Every other destination holds the route number on neither sign.
    for (const auto& [n, s] : saved) {
        if (n <= 2) continue;
        ASSERT_EQ(s.text, before.at(n).text) << n;
        ASSERT_EQ(s.data, before.at(n).data) << n;
    }
}

// After a super copy the window shows what the entry on screen holds now:
// destination 1 loaded, "Z" typed on REAR and saved, then FRONT copied to
// REAR with Yes to all. REAR's picture shows the copy, and a Save with
// nothing typed keeps it (it does not put "R1Z" back). Read back after
// File > Save.
TEST_F(RouteToolsGui, AfterSuperCopyThePicturesShowTheCopyAndASaveKeepsIt) {
    frmHead& h = Start();
    ShowSignRows({1, 2});
    OpenDest(1);
    ClickSignPicture(h, 1);
    QWidget* rear = h.picSign[1];
    QTest::keyClick(rear, Qt::Key_End);
    QTest::keyClicks(rear, "Z");
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_EQ(testeditor::PictureText(1, h.ActivePictureIndex), "R1Z");

    RunTool("mnuToolsSuperCopy", 0, {1}, {"cmdYesAll"});
    const std::string front = testeditor::PictureText(0, h.ActivePictureIndex);
    EXPECT_NE(front, "");
    EXPECT_EQ(testeditor::PictureText(1, h.ActivePictureIndex), front);
    EXPECT_EQ(B(h.CurrNoTxt->text()), "1");

    ClickWidget(h.SaveDestOrExtra);
    const auto saved = SaveAndReadBack(project);
    EXPECT_EQ(GetSignText(saved.at(1).text, 3), "\xff" "REAR" + GetSignText(saved.at(1).text, 2).substr(6));
    EXPECT_EQ(GetSectionText(3, saved.at(1).data), GetSectionText(2, saved.at(1).data));
}

// After route-number generation the window shows what the entry on screen
// holds now: destination 3 loaded with FRONT and LINE shown, 77 typed into
// the route-number box and saved, then generation from FRONT into LINE
// with Yes to all. The route-number box shows 7, the route number
// generated, and FRONT's picture its page; a Save with nothing typed keeps
// LINE's 7 (it does not put 77 back), and Remove takes what the window
// shows, nothing else. Read back after File > Save.
TEST_F(RouteToolsGui, AfterGenerationTheBoxAndPicturesShowTheEntryAndSaveOrRemoveActOnIt) {
    frmHead& h = Start();
    ShowSignRows({1, 3});
    OpenDest(3);
    const std::string frontPage = testeditor::PictureText(0, h.ActivePictureIndex);
    ASSERT_NE(frontPage, "");
    TypeInto(h.LineNo_txt, "77");
    QApplication::processEvents();
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_EQ(GetSignText(gDestList[3].Text, 9), "\xff" "LINE# 77");

    RunTool("mnuToolsGenerateLineNo", 0, {0}, {"cmdYesAll"});
    EXPECT_EQ(B(h.LineNo_txt->text()), "7");
    EXPECT_EQ(testeditor::PictureText(0, h.ActivePictureIndex), frontPage);
    EXPECT_EQ(B(h.CurrNoTxt->text()), "3");

    ClickWidget(h.SaveDestOrExtra);
    auto saved = SaveAndReadBack(project);
    EXPECT_EQ(GetSignText(saved.at(3).text, 9), "\xff" "LINE# 7");
    EXPECT_EQ(GetSignText(saved.at(1).text, 9), "\xff" "LINE# 12");

    // Remove takes the page the window shows, FRONT's page 1 and the route
    // number: destination 3 had nothing else, so it is gone; the others are
    // as they were.
    const auto before = saved;
    ClickWidget(h.Remove);
    saved = SaveAndReadBack(project);
    EXPECT_FALSE(saved.count(3));
    for (int n : {1, 2}) {
        EXPECT_EQ(saved.at(n).text, before.at(n).text) << n;
        EXPECT_EQ(saved.at(n).data, before.at(n).data) << n;
    }
}

// Route numbers are typed in text mode, but the editor goes back to the
// mode the toolbar shows: with graphic mode chosen before the run, the
// toolbar still shows graphic mode afterwards and a press of the pen on
// FRONT's picture lights a dot of its graphic.
TEST_F(RouteToolsGui, AfterGenerationTheEditorIsInTheModeTheToolbarShows) {
    frmHead& h = Start(true, true);
    ShowSignRows({1, 2});
    OpenDest(2);
    auto button = [&h](int index) {
        QTest::mouseClick(h.tbToolBar->widgetForAction(h.tbButtons[index]), Qt::LeftButton);
        QApplication::processEvents();
    };
    button(6);  // graphic mode
    ASSERT_TRUE(h.tbButtons[22]->isEnabled());
    // Targets: LINE (9) and BACK (10), a graphic sign; neither holds
    // anything, so nothing is asked.
    RunTool("mnuToolsGenerateLineNo", 0, {0, 1}, {});
    ASSERT_NE(GetSignText(gDestList[1].Text, 10), "");
    EXPECT_TRUE(h.tbButtons[22]->isEnabled());
    EXPECT_FALSE(h.tbButtons[10]->isEnabled());
    ClickSignPicture(h, 0);
    SignPicture* front = h.picSign[0];
    const int pitch = SignInfoOf(2).DotSize + 1;
    const QPoint at(100 * pitch + pitch / 2, 2 * pitch + pitch / 2);
    for (auto [type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::NoButton}}) {
        QMouseEvent e(type, QPointF(at), front->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(front, &e);
    }
    QApplication::processEvents();
    EXPECT_NE(GetGraphicPixel(SignInfoOf(2).GraphicIndex, 100, 2), 0);
}

TEST_F(RouteToolsGui, TheZoomDialogShowsSamplesAndEachZoomSizesThePicture) {
    frmHead& h = Start();
    ShowSignRows({1});
    OpenDest(1);
    const int k = SignInfoOf(2).GraphicIndex;
    for (int16_t zoom : {2, 4, 1, 3}) {
        bool seen = false;
        WhenOpen<frmSignScale>(
            [zoom](frmSignScale& d) {
                // Every sample is the sign drawn by the engine at its zoom.
                for (int i = 1; i <= 4; ++i) {
                    const QImage sample = d.picUnSelected[i]->pixmap().toImage();
                    QImage expected(sample.size(), QImage::Format_RGB32);
                    expected.fill(Qt::black);
                    ForEachSampleRect(static_cast<int16_t>(i), [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
                        for (int y = y1; y <= y2; ++y)
                            for (int x = x1; x <= x2; ++x)
                                if (expected.rect().contains(x + 3, y + 3)) expected.setPixelColor(x + 3, y + 3, Qt::yellow);
                    });
                    int lit = 0, differing = 0;
                    // Inside the frame the sample is the sign's dots.
                    for (int y = 3; y < sample.height() - 3; ++y)
                        for (int x = 3; x < sample.width() - 3; ++x) {
                            const bool on = sample.pixelColor(x, y) == QColor(255, 255, 0);
                            lit += on;
                            differing += on != (expected.pixelColor(x, y) == QColor(Qt::yellow));
                        }
                    EXPECT_GT(lit, 0) << i;
                    EXPECT_EQ(differing, 0) << i;
                }
                QTest::mouseClick(d.cmdScale[zoom], Qt::LeftButton);
                for (int i = 1; i <= 4; ++i) EXPECT_EQ(d.cmdScale[i]->property("Chosen").toBool(), i == zoom);
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            },
            &seen);
        QTest::mouseClick(h.cmdScale[k], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(seen);
        const SignInfo& s = SignInfoOf(2);
        EXPECT_EQ(s.Zoom, zoom);
        EXPECT_EQ(s.DotSize, DotSizeOfZoom(zoom));
        // The dot grid and the gap that closes it.
        EXPECT_EQ(h.picSign[k]->width(), (s.DotSize + 1) * 112 + 1) << zoom;
        EXPECT_EQ(h.picSign[k]->height(), (s.DotSize + 1) * 16 + 1) << zoom;
    }
    // Cancel keeps the zoom, whatever sample was clicked.
    bool seen = false;
    WhenOpen<frmSignScale>(
        [](frmSignScale& d) {
            EXPECT_EQ(d.ChosenZoom, 3);
            QTest::mouseClick(d.cmdScale[1], Qt::LeftButton);
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        },
        &seen);
    QTest::mouseClick(h.cmdScale[k], Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(SignInfoOf(2).Zoom, 3);
}

// The zoom chosen for a sign stays when the extra texts are shown and the
// destinations come back, with and without sections per sign: the picture
// keeps its size and the controls below the pictures their place.
TEST_F(RouteToolsGui, TheZoomChosenStaysThroughTheExtraTextsAndBack) {
    for (const bool perSign : {true, false}) {
        SCOPED_TRACE(perSign ? "extra texts per sign" : "extra texts on one sign");
        project = dir.file("zoom.txl");
        BuildProject(dir.path(), project, false, false, perSign);
        frmHead& h = ShowOpenedOnCommandLine(project);
        ShowSignRows({1, 2});
        OpenDest(1);
        const int k = SignInfoOf(2).GraphicIndex;
        bool seen = false;
        WhenOpen<frmSignScale>(
            [](frmSignScale& d) {
                QTest::mouseClick(d.cmdScale[1], Qt::LeftButton);
                QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            },
            &seen);
        QTest::mouseClick(h.cmdScale[k], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(seen);
        ASSERT_EQ(SignInfoOf(2).Zoom, 1);
        const QSize picture = h.picSign[k]->size();
        const int listTop = h.DestList->mapTo(&h, QPoint(0, 0)).y();
        const int saveTop = h.SaveDestOrExtra->mapTo(&h, QPoint(0, 0)).y();

        Menu({"tx_e", "mnuTextExtratext"});
        Menu({"tx_e", "mnuTextDesttext"});
        QApplication::processEvents();
        const int back = SignInfoOf(2).GraphicIndex;
        EXPECT_EQ(SignInfoOf(2).Zoom, 1);
        EXPECT_EQ(h.picSign[back]->size(), picture);
        EXPECT_EQ(h.DestList->mapTo(&h, QPoint(0, 0)).y(), listTop);
        EXPECT_EQ(h.SaveDestOrExtra->mapTo(&h, QPoint(0, 0)).y(), saveTop);
        head.reset();
    }
}

TEST_F(RouteToolsGui, FontsPerSignHeightAreSavedByOk) {
    ShowActivated();
    const std::string settings = dir.file("kivar.lib");
    const std::string before = testutil::ReadFile(settings);
    // Options > Preferences, its third page, the default fonts' button.
    head->MenuItem("mnuInst\xC3\xA4llningar")->trigger();
    QApplication::processEvents();
    frmPreferences* prefs = head->findChild<frmPreferences*>();
    ASSERT_NE(prefs, nullptr);
    QTest::mouseClick(prefs->lblTag[2], Qt::LeftButton);
    ASSERT_TRUE(prefs->cmdDefaultFont->isVisible());
    bool seen = false;
    WhenOpen<frmDefaultRouteNoFonts>(
        [&](frmDefaultRouteNoFonts& d) {
            EXPECT_EQ(d.cboFontHeght->currentText(), "07");
            EXPECT_EQ(d.cboFontHeght->count(), 26);
            // OK without changes writes nothing.
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_EQ(testutil::ReadFile(settings), before);

            // Height 16: the route-number font becomes the list's first font.
            d.cboFontHeght->setCurrentIndex(d.cboFontHeght->findText("16"));
            EXPECT_EQ(B(d.cboDefaultRouteNoFont->currentText()).substr(0, 1), DefaultRouteNoFontOfHeight(16));
            d.cboDefaultRouteNoFont->setFocus();
            QTest::keyClick(d.cboDefaultRouteNoFont, Qt::Key_Home);
            const std::string first = B(d.cboDefaultRouteNoFont->currentText()).substr(0, 1);
            QTest::mouseClick(d.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(DefaultRouteNoFontOfHeight(16), first);
            const std::string after = testutil::ReadFile(settings);
            EXPECT_NE(after.find("Start- and routenumber font for 16-height sign\r\n" + DefaultStartFontOfHeight(16) +
                                 "," + first + "\r\n"),
                      std::string::npos);
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
            EXPECT_FALSE(d.isVisible());
        },
        &seen);
    QTest::mouseClick(prefs->cmdDefaultFont, Qt::LeftButton);
    EXPECT_TRUE(seen);
    prefs->close();
}
