// Editing one entry on several shown signs with more than one page, as a
// user does it on the main window: clicks on the sign pictures, keys typed
// on them, the changing-texts box and the page options, the store buttons,
// the store-or-insert dialog, the route-number layout dialog, the shown
// signs dialog and File > New. Each case reads the saved project back with
// kivar-probe txl-dump: every page as typed, none the user did not type,
// and the inverted-text store page for page with SignData.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <map>

#include "app/pagetimes.h"
#include "data/signdata.h"
#include "engine/alignment.h"
#include "files/txlread.h"
#include "files/txlwrite.h"
#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/markup_state.h"
#include "support/signs_state.h"
#include "support/txldump.h"
#include "ui/frmLineNo.h"
#include "ui/frmSave.h"
#include "ui/frmSignSel.h"
#include "ui/qtbridge_qt.h"

using namespace kv;
using namespace testproject;
using testtxl::Stored;
using namespace testpages;

namespace {

constexpr int16_t kSide = 2, kFront = 3, kRear = 4;

// A graphic sign's pages typed into the editor and stored as the commit does.
void GraphicPages(int16_t dest, int16_t address, const std::vector<std::string>& pages) {
    for (size_t p = 0; p < pages.size(); ++p) GraphicPage(dest, address, pages[p], "7", static_cast<int16_t>(p + 1));
}

// The project: SIDE (text sign of 12 places, 2), FRONT (96 x 16, 3) and
// REAR (84 x 16, 4). Destination 1: SIDE "CENTRUM", FRONT "CITY"; 2: FRONT
// "TWO" and "TWOB"; 5: FRONT "F5", REAR "R5A" and "R5B"; 6: FRONT "F6"; 7:
// FRONT "ONE", centred. Every record keeps an inverted-text store, as one
// does once a graphic page of it was stored.
void BuildProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("SIDE", "K2000_1R", "12", kSide);
    SignLine("FRONT", "K4000", "96x16", kFront);
    SignLine("REAR", "K4000", "84x16", kRear);
    StartLists();
    TextPage(1, kSide, "CENTRUM");
    GraphicPages(1, kFront, {"CITY"});
    GraphicPages(2, kFront, {"TWO", "TWOB"});
    GraphicPages(5, kFront, {"F5"});
    GraphicPages(5, kRear, {"R5A", "R5B"});
    GraphicPages(6, kFront, {"F6"});
    // A row of 24 dots centred on 96.
    StartGraphicPage(kFront, "7");
    testtext::Type("ONE");
    SetAlignment(3, true, false, true);
    testmarkup::Commit(7, 1);
    for (int16_t n : {1, 2, 5, 6, 7}) {
        DestRecord& r = gDestList[static_cast<size_t>(n)];
        r.AltText = r.SignData;
        r.Code = PadCode(std::to_string(n));
        AddListLine(n, true);
    }
    SaveProjectFile(path);
}


class PagesGui : public HeadGui {
protected:
    // The project opened and shown; the Signs dialog lists its signs as
    // rows 1 FRONT, 2 REAR, 3 SIDE.
    frmHead& Start() {
        project = dir.file("pages.txl");
        BuildProject(dir.path(), project);
        return ShowOpenedOnCommandLine(project);
    }
    // A click on the picture of sign set k, then keys typed on it.
    void ClickSign(int k) { ClickSignPicture(*head, k); }
    void Keys(int k, const QString& text) {
        QTest::keyClicks(head->picSign[k], text);
        QApplication::processEvents();
    }
    // The page the window shows: its option chosen and offered.
    void ExpectPageShown(int16_t page) {
        EXPECT_EQ(gCurrentPage, page);
        EXPECT_TRUE(head->TNo_op[page]->isChecked()) << page;
        EXPECT_TRUE(head->TNo_op[page]->isEnabled()) << page;
    }
    // The changing-texts box and its frame agree; `shown` says how.
    ::testing::AssertionResult ChangingTexts(bool shown) {
        const bool ticked = head->Ch_Check->isChecked(), visible = !head->Ch_Frame->isHidden();
        if (ticked == shown && visible == shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "box " << ticked << ", frame " << visible;
    }
    // Clicks the changing-texts box until its frame is shown (or hidden).
    void SetChangingTexts(bool shown) {
        for (int i = 0; i < 2 && head->Ch_Frame->isHidden() == shown; ++i) ClickWidget(head->Ch_Check);
        ASSERT_EQ(head->Ch_Frame->isHidden(), !shown);
    }
    // The alignment buttons: which of left, centre and right are pressed.
    std::string AlignmentKeys() {
        std::string s;
        for (int b : {10, 11, 12}) s += head->tbButtons[b]->isChecked() ? '1' : '0';
        return s;
    }

    std::string project;
};

}  // namespace

// Clicking another sign keeps the page the window shows: what is typed then
// goes to that page, and no sign's first page is overwritten.
TEST_F(PagesGui, AnotherSignClickedKeepsThePageShown) {
    frmHead& h = Start();
    ShowSignRows({1, 2});
    OpenDest(6);
    ClickSign(1);
    SetChangingTexts(true);
    EXPECT_TRUE(ChangingTexts(true));
    Keys(1, "R");
    ClickSign(0);
    Keys(0, "X");
    ClickWidget(h.SaveDestOrExtra);
    ExpectPageShown(2);

    ClickSign(1);
    ExpectPageShown(2);
    EXPECT_TRUE(ChangingTexts(true));
    Keys(1, "S");
    ClickSign(0);
    ExpectPageShown(2);
    Keys(0, "Y");
    ClickWidget(h.SaveDestOrExtra);
    ExpectPageShown(3);

    const Stored six = SaveAndReadBack(project)[6];
    EXPECT_EQ(PagesOf(six, kFront).fields, (Fields{"F6X", "F6XY"}));
    EXPECT_EQ(PagesOf(six, kRear).fields, (Fields{"R", "RS"}));
    for (int16_t s : {kFront, kRear}) {
        EXPECT_EQ(PagesOf(six, s).data, 2) << s;
        EXPECT_EQ(PagesOf(six, s).alt, 2) << s;
    }
}

// Save on a one-page entry with the changing texts shown, then Save and
// new: no sign gets a second page it was not given.
TEST_F(PagesGui, SaveThenSaveAndNewAddsNoPageNobodyTyped) {
    frmHead& h = Start();
    ShowSignRows({1, 3});
    ASSERT_EQ(gCurrentSign, kSide);
    OpenDest(1);
    SetChangingTexts(true);
    EXPECT_TRUE(ChangingTexts(true));
    ClickWidget(h.SaveDestOrExtra);
    ExpectPageShown(2);
    ClickWidget(h.SaveAndNew);
    EXPECT_NE(gCurrentDest, 1);
    ExpectPageShown(1);
    EXPECT_TRUE(ChangingTexts(false));

    const Stored one = SaveAndReadBack(project)[1];
    EXPECT_EQ(PagesOf(one, kSide).fields, (Fields{"CENTRUM"}));
    EXPECT_EQ(PagesOf(one, kFront).fields, (Fields{"CITY"}));
    for (int16_t s : {kSide, kFront}) {
        EXPECT_EQ(PagesOf(one, s).data, 1) << s;
        EXPECT_EQ(PagesOf(one, s).alt, 1) << s;
    }
}

// Insert before: the new entry holds every shown sign as it was shown (what
// was typed on FRONT, REAR's first page as it stood); the entry that was
// there moves up whole, both pages of its REAR included.
TEST_F(PagesGui, InsertBeforeStoresEveryShownSignAsShown) {
    Option("InsertMode", 1);
    frmHead& h = Start();
    ShowSignRows({1, 2});
    OpenDest(5);
    EXPECT_TRUE(ChangingTexts(true));  // REAR has two pages
    SetChangingTexts(false);
    EXPECT_TRUE(ChangingTexts(false));
    ClickSign(0);
    Keys(0, "N");
    WhenShown<frmSave> insertBefore([](frmSave& d) { QTest::mouseClick(d.cmdInsertBefore, Qt::LeftButton); });
    ClickWidget(h.SaveDestOrExtra);
    EXPECT_TRUE(insertBefore.seen);

    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[5], kFront).fields, (Fields{"F5N"}));
    EXPECT_EQ(PagesOf(saved[5], kRear).fields, (Fields{"R5A"}));
    EXPECT_EQ(PagesOf(saved[5], kRear).data, 1);
    EXPECT_EQ(PagesOf(saved[6], kFront).fields, (Fields{"F5"}));
    EXPECT_EQ(PagesOf(saved[6], kRear).fields, (Fields{"R5A", "R5B"}));
    EXPECT_EQ(PagesOf(saved[7], kFront).fields, (Fields{"F6"}));
    EXPECT_EQ(saved[6].code, "6   ");
}

// The route-number layout's OK on an entry shown with the route-number
// area: the entry stays on the picture as it would be loaded now, drawn
// once, and counts as unchanged.
TEST_F(PagesGui, RouteNumberLayoutOkKeepsTheEntryShown) {
    frmHead& h = Start();
    ShowSignRows({1});
    // The layout placed for FRONT as it stands, then a page with the area.
    auto layout = [&](const QString& sample) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<frmLineNo*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            seen = true;
            if (!sample.isEmpty()) {
                d->LineNoToShow_txt->setFocus();
                d->LineNoToShow_txt->selectAll();
                QTest::keyClicks(d->LineNoToShow_txt, sample);
            }
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
        });
        h.MenuItem("Ln_e")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(seen);
    };
    layout("");
    OpenDest(6);
    h.MenuItem("ShowLineNo_e")->trigger();
    ASSERT_EQ(gShowLineNo, kTrue);
    ClickWidget(h.SaveDestOrExtra);
    OpenDest(6);
    ASSERT_EQ(gTextModified, kFalse);

    layout("124");
    const QImage afterOk = h.picSign[0]->Surface().copy();
    EXPECT_EQ(gTextModified, kFalse);
    EXPECT_EQ(gGraphicModified, kFalse);

    // Loading the entry again shows the same picture, and asks nothing.
    OpenDest(6);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(h.picSign[0]->Surface(), afterOk);
    EXPECT_EQ(PagesOf(SaveAndReadBack(project)[6], kFront).fields, (Fields{"<L>F6"}));
}

// Each indicator shows the state it names after the command.
TEST_F(PagesGui, IndicatorsFollowTheirState) {
    frmHead& h = Start();
    ShowSignRows({1, 2});
    EXPECT_TRUE(OnlyTheActiveSignIsMarked());
    // The changing texts show for an entry with pages, and go with another.
    OpenDest(2);
    EXPECT_TRUE(ChangingTexts(true));
    OpenDest(6);
    EXPECT_TRUE(ChangingTexts(false));
    OpenDest(5);
    EXPECT_TRUE(ChangingTexts(true));
    // A centred row presses the centre button alone.
    OpenDest(7);
    EXPECT_EQ(AlignmentKeys(), "010");
    // The project opened again from the File menu's recent files: page 1,
    // the changing texts hidden.
    OpenDest(2);
    ASSERT_TRUE(ChangingTexts(true));
    h.MenuItem("mnuArkivFile1")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(ChangingTexts(false));
    ExpectPageShown(1);
    // File > New: the changing texts hidden, the left button alone pressed.
    ShowSignRows({1, 2});
    OpenDest(2);
    h.MenuItem("mnuNytt")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(ChangingTexts(false));
    EXPECT_EQ(AlignmentKeys(), "100");
}

// From the text sign to a graphic sign: the font box names the graphic
// editor's font, and one frame carries the active marker.
TEST_F(PagesGui, TheFontBoxAndTheMarkerAfterTheShownSignsChanged) {
    frmHead& h = Start();
    ShowSignRows({1, 3});
    ASSERT_EQ(gCurrentSign, kSide);
    EXPECT_EQ(B(h.size_lbl->text()).substr(0, 1), "2");
    ShowSignRows({1, 2});
    ASSERT_EQ(gCurrentSign, kFront);
    EXPECT_EQ(B(h.size_lbl->text()).substr(0, 1), gCurrentFontCode);
    EXPECT_NE(gCurrentFontCode, "2");
    EXPECT_TRUE(OnlyTheActiveSignIsMarked());
}

// Right after loading an entry with two pages the box and the frame agree;
// Save on page 1 writes page 1 only, and Save on page 2 leaves it as it is.
TEST_F(PagesGui, SaveOnTheFirstPageLeavesTheSecondAsItWas) {
    frmHead& h = Start();
    ShowSignRows({1});
    OpenDest(2);
    EXPECT_TRUE(ChangingTexts(true));
    ExpectPageShown(1);
    ClickWidget(h.SaveDestOrExtra);
    ExpectPageShown(2);
    ClickWidget(h.SaveDestOrExtra);
    const Stored two = SaveAndReadBack(project)[2];
    EXPECT_EQ(PagesOf(two, kFront).fields, (Fields{"TWO", "TWOB"}));
    EXPECT_EQ(PagesOf(two, kFront).data, 2);
    EXPECT_EQ(PagesOf(two, kFront).alt, 2);
}

// An entry of 99 pages: 20 page options, and the status bar says that pages
// 21 to 99 are there; an entry whose pages all have options says nothing;
// a Save of the long entry keeps all 99.
TEST_F(PagesGui, AnEntryOfMorePagesThanOptionsSaysWhichAreNotShown) {
    project = dir.file("long.txl");
    testmarkup::StartProjectOn(dir.path());
    SignLine("FRONT", "K4000", "96x16", kFront);
    StartLists();
    Fields pages;
    for (int p = 1; p <= 99; ++p) pages.push_back("P" + std::to_string(p));
    GraphicPages(1, kFront, pages);
    GraphicPages(2, kFront, {"TWO", "TWOB"});
    for (int16_t n : {1, 2}) {
        gDestList[static_cast<size_t>(n)].Code = PadCode(std::to_string(n));
        AddListLine(n, true);
    }
    SaveProjectFile(project);

    frmHead& h = ShowOpenedOnCommandLine(project);
    EXPECT_FALSE(h.lblPagesNote->isVisible());
    OpenDest(1);
    EXPECT_TRUE(h.lblPagesNote->isVisible());
    EXPECT_EQ(h.lblPagesNote->text(), "Pages 21 to 99 are kept but not shown");
    EXPECT_TRUE(h.TNo_op[20]->isVisible());
    EXPECT_TRUE(h.TNo_op[20]->isEnabled());
    OpenDest(2);
    EXPECT_FALSE(h.lblPagesNote->isVisible());
    OpenDest(1);
    EXPECT_TRUE(h.lblPagesNote->isVisible());
    ClickWidget(h.SaveDestOrExtra);

    const Stored one = SaveAndReadBack(project)[1];
    EXPECT_EQ(PagesOf(one, kFront).fields, pages);
    EXPECT_EQ(PagesOf(one, kFront).data, 99);
}

// A new destination, the changing texts shown, a page typed and saved
// after another up to the last page option: each Save shows the next page
// with its option chosen; the Save on the last page says that no further
// page can be added and how many pages the settings allow, and stays there.
// With the shipped settings (8 page options) and with MaxNoOfChangingTexts
// at its highest, 20. Every page is stored as typed.
TEST_F(PagesGui, SavesUpToTheLastPageOptionSayWhereTheyEnd) {
    for (const int16_t last : {int16_t{8}, int16_t{20}}) {
        SCOPED_TRACE(last);
        if (last != 8) Option("MaxNoOfChangingTexts", last);
        frmHead& h = Start();
        ShowSignRows({1});
        ASSERT_EQ(gCurrentDest, 8);  // a free number after the last line
        ClickSign(0);
        SetChangingTexts(true);
        Fields typed;
        for (int16_t p = 1; p <= last; ++p) {
            ExpectPageShown(p);
            // The new page starts from what the sign showed: it is cleared first.
            QWidget* front = h.picSign[0];
            QTest::keyClick(front, Qt::Key_End);
            for (int i = 0; i < 3; ++i) QTest::keyClick(front, Qt::Key_Backspace);
            typed.push_back("M" + std::to_string(p));
            Keys(0, QString::fromStdString(typed.back()));
            ui.messages.clear();
            ClickWidget(h.SaveDestOrExtra);
            if (p < last) {
                EXPECT_TRUE(Messages().empty()) << p;
                continue;
            }
            EXPECT_EQ(Messages(), std::vector<std::string>{LastPageMessage(last)});
            ExpectPageShown(last);
        }
        EXPECT_NE(LastPageMessage(last).find("allow " + std::to_string(last) + " pages"), std::string::npos);
        const Stored eight = SaveAndReadBack(project)[8];
        EXPECT_EQ(PagesOf(eight, kFront).fields, typed);
        EXPECT_EQ(PagesOf(eight, kFront).data, last);
        head.reset();
    }
}

// A sign of one page shows it on every page. Inverted on page 3 and saved,
// the page is stored as that sign's next page, its page 2, and the status
// bar says so; the other sign's pages are as they were.
TEST_F(PagesGui, APageStoredUnderAnotherNumberThanShownIsSaid) {
    project = dir.file("three.txl");
    testmarkup::StartProjectOn(dir.path());
    SignLine("FRONT", "K4000", "96x16", kFront);
    SignLine("REAR", "K4000", "84x16", kRear);
    StartLists();
    GraphicPages(1, kFront, {"P1", "P2", "P3"});
    GraphicPages(1, kRear, {"R1"});
    gDestList[1].Code = PadCode("1");
    AddListLine(1, true);
    SaveProjectFile(project);

    frmHead& h = ShowOpenedOnCommandLine(project);
    ShowSignRows({1, 2});
    OpenDest(1);
    ASSERT_TRUE(ChangingTexts(true));
    ClickWidget(h.TNo_op[3]);
    ExpectPageShown(3);
    ClickSign(1);
    Menu({"l_e", "mnuLayoutInvertera"});
    ASSERT_EQ(gHasGraphic, kTrue);
    ui.notes.clear();
    ClickWidget(h.SaveDestOrExtra);
    EXPECT_EQ(ui.notes, std::vector<std::string>{"REAR has no page 3: what it shows was stored as its page 2."});

    const Stored one = SaveAndReadBack(project)[1];
    EXPECT_EQ(PagesOf(one, kFront).fields, (Fields{"P1", "P2", "P3"}));
    EXPECT_EQ(PagesOf(one, kRear).data, 2);
    EXPECT_EQ(PagesOf(one, kRear).fields.at(0), "R1");
}
