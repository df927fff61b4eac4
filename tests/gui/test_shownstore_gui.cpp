// What the window shows is what a Save stores: the page under the marker on
// every shown sign, the entry the number box and the list name, every key
// typed. Two graphic signs, FRONT (112 x 16, 2) and SIDE (96 x 16, 3), both
// shown, and REAR (84 x 16, 4) not shown; destination 1 ONE / SONE / R1, 2
// two pages on both shown signs (TWO, TWOB / STWO, STWOB / R2), 3 THREE,
// three pages of SIDE and two of REAR, 4 F4 alone. Each case drives the real widgets and reads the
// saved project back.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/editor_text.h"
#include "app/screenentry.h"
#include "engine/signpictures.h"
#include "ui/qtbridge_qt.h"

using namespace kv;
using namespace testproject;
using namespace testpages;
using testtxl::Stored;

namespace {

constexpr int16_t kFront = 2, kSide = 3, kRear = 4;

// Entry -> sign -> the texts of its pages, all in font 7.
using ProjectPages = std::map<int, std::map<int16_t, std::vector<std::string>>>;
const ProjectPages kStartPages = {
    {1, {{kFront, {"ONE"}}, {kSide, {"SONE"}}, {kRear, {"R1"}}}},
    {2, {{kFront, {"TWO", "TWOB"}}, {kSide, {"STWO", "STWOB"}}, {kRear, {"R2"}}}},
    {3, {{kFront, {"THREE"}}, {kSide, {"STHREE", "STHREEB", "STHREEC"}}, {kRear, {"R3", "R3B"}}}},
    {4, {{kFront, {"F4"}}}},
};

// REAR (84 x 16, 4) holds pages but is not shown in these cases.
void BuildProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", kFront);
    SignLine("SIDE", "K4000", "96x16", kSide);
    SignLine("REAR", "K4000", "84x16", kRear);
    StartLists();
    for (const auto& [n, signs] : kStartPages)
        for (const auto& [address, pages] : signs)
            for (size_t p = 0; p < pages.size(); ++p)
                GraphicPage(static_cast<int16_t>(n), address, pages[p], "7", static_cast<int16_t>(p + 1));
    for (const auto& [n, signs] : kStartPages) {
        DestRecord& r = gDestList[static_cast<size_t>(n)];
        r.AltText = r.SignData;
        r.Code = PadCode(std::to_string(n));
        AddListLine(static_cast<int16_t>(n), true);
    }
    SaveProjectFile(path);
}

class ShownStoreGui : public HeadGui {
protected:
    frmHead& Start() {
        project = dir.file("shown.txl");
        BuildProject(dir.path(), project);
        ShowOpenedOnCommandLine(project);
        ShowSignRows({1, 2});
        return *head;
    }
    void ClickSign(int k) { ClickSignPicture(*head, k); }
    // Keys go where the window system sends them: to the widget that has the
    // keyboard focus.
    void Type(const QString& text) {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << "no widget takes the keys";
            QTest::keyClicks(target, QString(c));
            QApplication::processEvents();
        }
    }
    void Key(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "no widget takes the keys";
        QTest::keyClick(target, key);
        QApplication::processEvents();
    }
    void ClickTool(int index) {
        auto* button = qobject_cast<QToolButton*>(head->tbToolBar->widgetForAction(head->tbButtons[index]));
        ASSERT_NE(button, nullptr);
        // The pointer goes there first, over the toolbar.
        QTest::mouseMove(button);
        QApplication::processEvents();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    // What the two pictures show, FRONT then SIDE.
    std::pair<std::string, std::string> Shown() {
        return {testeditor::PictureText(0, head->ActivePictureIndex), testeditor::PictureText(1, head->ActivePictureIndex)};
    }
    int RowOf(int number) { return FindListIndexByNumber(kv::DestList, static_cast<int16_t>(number)); }

    std::string project;
};

using ShownPair = std::pair<std::string, std::string>;

}  // namespace

// Save on page 1 goes on to page 2, which both signs have: both show it,
// and what is typed there is stored on page 2 after what it held.
TEST_F(ShownStoreGui, SaveGoesOnToAPageEverySignShows) {
    frmHead& h = Start();
    OpenDest(2);
    ASSERT_FALSE(h.Ch_Frame->isHidden());
    EXPECT_EQ(Shown(), (ShownPair{"TWO", "STWO"}));
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_TRUE(h.TNo_op[2]->isChecked());
    EXPECT_EQ(Shown(), (ShownPair{"TWOB", "STWOB"}));
    ClickSign(0);
    Key(Qt::Key_End);
    Type("X");
    ClickWidget(h.SaveDestOrExtra);
    const Stored two = SaveAndReadBack(project)[2];
    EXPECT_EQ(PagesOf(two, kFront).fields, (Fields{"TWO", "TWOBX"}));
    EXPECT_EQ(PagesOf(two, kSide).fields, (Fields{"STWO", "STWOB"}));
    for (int16_t s : {kFront, kSide}) {
        EXPECT_EQ(PagesOf(two, s).data, 2) << s;
        EXPECT_EQ(PagesOf(two, s).alt, 2) << s;
    }
}

// A click on a page option shows that page on every sign; Remove then takes
// off exactly the pages on screen.
TEST_F(ShownStoreGui, APageOptionShowsItsPageOnEverySign) {
    frmHead& h = Start();
    OpenDest(2);
    ClickWidget(h.TNo_op[2]);
    EXPECT_EQ(gCurrentPage, 2);
    EXPECT_EQ(Shown(), (ShownPair{"TWOB", "STWOB"}));
    ClickWidget(h.TNo_op[1]);
    EXPECT_EQ(Shown(), (ShownPair{"TWO", "STWO"}));
    // A double click (its first click, then the double click) loads the
    // page on both signs too.
    ClickWidget(h.TNo_op[2]);
    QTest::mouseDClick(h.TNo_op[2], Qt::LeftButton, {}, QPoint(6, h.TNo_op[2]->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(Shown(), (ShownPair{"TWOB", "STWOB"}));
    ClickWidget(h.Remove);
    const Stored two = SaveAndReadBack(project)[2];
    EXPECT_EQ(PagesOf(two, kFront).fields, (Fields{"TWO"}));
    EXPECT_EQ(PagesOf(two, kSide).fields, (Fields{"STWO"}));
}

// A page option chosen while a sign holds an edit that its page there would
// replace asks first; Cancel keeps the page and the edit.
TEST_F(ShownStoreGui, APageOptionAsksBeforeAnEditGoes) {
    frmHead& h = Start();
    OpenDest(2);
    ClickSign(1);
    Key(Qt::Key_End);
    Type("Q");
    ui.answers = {vbCancel};
    ClickWidget(h.TNo_op[2]);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(gCurrentPage, 1);
    EXPECT_TRUE(h.TNo_op[1]->isChecked());
    EXPECT_EQ(Shown(), (ShownPair{"TWO", "STWOQ"}));
    ClickWidget(h.SaveDestOrExtra);
    const Stored two = SaveAndReadBack(project)[2];
    EXPECT_EQ(PagesOf(two, kSide).fields, (Fields{"STWOQ", "STWOB"}));
    EXPECT_EQ(PagesOf(two, kFront).fields, (Fields{"TWO", "TWOB"}));
}

// Cancel at the question before another entry is loaded leaves the number
// box, the list and the pictures on the entry being edited.
TEST_F(ShownStoreGui, CancelAtTheQuestionStaysOnTheEntryEdited) {
    frmHead& h = Start();
    OpenDest(1);
    ClickSign(0);
    Key(Qt::Key_End);
    Type("Z");
    InstallQtUiHost();
    WhenShown<QMessageBox> cancel([](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Cancel), Qt::LeftButton); });
    DoubleClickRow(h.DestList, RowOf(3));
    QApplication::processEvents();
    SetUiHost(&ui);
    ASSERT_TRUE(cancel.seen);
    EXPECT_EQ(Shown(), (ShownPair{"ONEZ", "SONE"}));
    EXPECT_EQ(B(h.CurrNoTxt->text()).substr(0, 1), "1");
    EXPECT_EQ(h.DestList->currentRow(), RowOf(1));
    EXPECT_EQ(gCurrentDest, 1);
    ClickWidget(h.SaveDestOrExtra);
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved[1], kFront).fields, (Fields{"ONEZ"}));
    EXPECT_EQ(PagesOf(saved[3], kFront).fields, (Fields{"THREE"}));
    EXPECT_EQ(PagesOf(saved[3], kSide).fields, (Fields{"STHREE", "STHREEB", "STHREEC"}));
}

// After a toolbar command the keys go to the active sign again, the first
// one too.
TEST_F(ShownStoreGui, NoKeyIsDroppedAfterAToolbarCommand) {
    frmHead& h = Start();
    OpenDest(1);
    ClickWidget(h.SaveAndNew);
    const int16_t fresh = gCurrentDest;
    ClickSign(0);
    ClickTool(12);  // right
    EXPECT_EQ(QApplication::focusWidget(), h.picSign[0]);
    Type("RST");
    ClickTool(10);  // left
    Type("U");
    ClickWidget(h.SaveDestOrExtra);
    EXPECT_EQ(PagesOf(SaveAndReadBack(project)[fresh], kFront).fields, (Fields{"RSTU"}));
}

// A Save that stored everything shown leaves nothing to ask about.
TEST_F(ShownStoreGui, NoQuestionAfterASaveThatStoredEverything) {
    frmHead& h = Start();
    OpenDest(3);
    ClickWidget(h.SaveAndNew);
    const int16_t fresh = gCurrentDest;
    ClickWidget(h.Ch_Check);
    ASSERT_FALSE(h.Ch_Frame->isHidden());
    ClickSign(0);
    Type("P1");
    TypeInto(h.txtCurrChTime, "5");
    ClickWidget(h.SaveDestOrExtra);
    ClickSign(0);
    h.MenuItem("cutALL_E")->trigger();
    QApplication::processEvents();
    Type("P2");
    TypeInto(h.txtCurrChTime, "9");
    ClickWidget(h.SaveDestOrExtra);
    ui.messages.clear();
    OpenDest(1);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    const Stored saved = SaveAndReadBack(project)[fresh];
    EXPECT_EQ(PagesOf(saved, kFront).fields, (Fields{"P1", "P2"}));
}

// Delete all is an edit like any other: loading another entry asks first.
TEST_F(ShownStoreGui, DeleteAllWithoutASaveIsAskedAbout) {
    frmHead& h = Start();
    OpenDest(1);
    ClickSign(1);
    h.MenuItem("cutALL_E")->trigger();
    QApplication::processEvents();
    ui.messages.clear();
    ui.answers = {vbCancel};
    DoubleClickRow(h.DestList, RowOf(2));
    QApplication::processEvents();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(gCurrentDest, 1);
    EXPECT_EQ(Shown(), (ShownPair{"ONE", ""}));
}

// A command that changes nothing shown (a copy in graphic mode) leaves
// nothing to ask about.
TEST_F(ShownStoreGui, ACopyChangesNothingToAskAbout) {
    frmHead& h = Start();
    OpenDest(1);
    ClickSign(0);
    ClickTool(6);  // graphic mode
    h.MenuItem("Cut_e")->trigger();
    ClickTool(5);  // text mode
    ui.messages.clear();
    OpenDest(2);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(Shown(), (ShownPair{"TWO", "STWO"}));
}

// Another choice of shown signs: each picture shows its own sign's page of
// the entry in hand, nothing of the sign that had the picture before, and
// what is typed there is stored for that sign alone.
TEST_F(ShownStoreGui, AnotherChoiceOfSignsShowsEachSignsOwnPage) {
    frmHead& h = Start();
    OpenDest(3);
    EXPECT_EQ(Shown(), (ShownPair{"THREE", "STHREE"}));
    ShowSignRows({1, 3});  // FRONT and REAR: REAR takes SIDE's picture
    ASSERT_EQ(SignInfoOf(kRear).GraphicIndex, 1);
    EXPECT_EQ(Shown(), (ShownPair{"THREE", "R3"}));
    ClickSign(1);
    Key(Qt::Key_End);
    Type("X");
    ClickWidget(h.SaveDestOrExtra);
    const Stored three = SaveAndReadBack(project)[3];
    EXPECT_EQ(PagesOf(three, kRear).fields, (Fields{"R3X", "R3B"}));
    EXPECT_EQ(PagesOf(three, kSide).fields, (Fields{"STHREE", "STHREEB", "STHREEC"}));
    EXPECT_EQ(PagesOf(three, kFront).fields, (Fields{"THREE"}));
}

// Four graphic signs ticked, one more than there are pictures: the fourth
// gets none, and the three pictures keep their own signs, their own names
// and their own pages; what is typed on the first is stored on its sign.
TEST_F(ShownStoreGui, ASignBeyondThePicturesTakesNoneOfThem) {
    constexpr int16_t kBack = 5;
    project = dir.file("four.txl");
    testmarkup::StartProjectOn(dir.path());
    SignLine("FRONT", "K4000", "112x16", kFront);
    SignLine("SIDE", "K4000", "96x16", kSide);
    SignLine("REAR", "K4000", "84x16", kRear);
    SignLine("BACK", "K4000", "64x16", kBack);
    StartLists();
    const std::map<int16_t, std::string> texts = {{kFront, "ONE"}, {kSide, "SONE"}, {kRear, "R1"}, {kBack, "B1"}};
    for (const auto& [address, text] : texts) GraphicPage(1, address, text, "7", 1);
    gDestList[1].AltText = gDestList[1].SignData;
    gDestList[1].Code = PadCode("1");
    AddListLine(1, true);
    SaveProjectFile(project);
    frmHead& h = ShowOpenedOnCommandLine(project);
    ShowSignRows({1, 2, 3, 4});
    OpenDest(1);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int16_t address = static_cast<int16_t>(kFront + k);
        EXPECT_EQ(B(h.SignSB[k]->PanelText(1)), SignInfoOf(address).Name);
        EXPECT_EQ(testeditor::PictureText(k, h.ActivePictureIndex), texts.at(address));
    }
    ClickSign(0);
    Key(Qt::Key_End);
    Type("X");
    ClickWidget(h.SaveDestOrExtra);
    const Stored one = SaveAndReadBack(project)[1];
    EXPECT_EQ(PagesOf(one, kFront).fields, (Fields{"ONEX"}));
    EXPECT_EQ(PagesOf(one, kBack).fields, (Fields{"B1"}));
}

// ------------------------------------------------------------------ a random walk

namespace {

// What the user saw and did, and nothing of how the window does it: the
// texts each Save stored, page for page; what each shown sign shows, what
// it showed when it came up and which stored page that was (0: none of the
// entry's); whether the user typed on it since; the page under the marker;
// the entry the number box names.
struct UserView {
    ProjectPages stored = kStartPages;
    // What each sign shows, and what it showed when it came up.
    std::map<int16_t, std::string> screen, base;
    std::map<int16_t, bool> edited;
    std::map<int16_t, int16_t> from;
    int entry = 0;
    int16_t page = 1;
    bool changing = false;
    int16_t active = kFront;

    static constexpr int16_t kShown[] = {kFront, kSide};

    std::vector<std::string>& Pages(int n, int16_t s) { return stored[n][s]; }
    std::optional<std::string> StoredPage(int n, int16_t s, int16_t p) {
        const std::vector<std::string>& pages = Pages(n, s);
        if (p < 1 || static_cast<size_t>(p) > pages.size()) return std::nullopt;
        return pages[static_cast<size_t>(p - 1)];
    }
    // The stored page a sign shows at page p: p, its only page, or none.
    int16_t PageAt(int n, int16_t s, int16_t p) {
        const size_t pages = Pages(n, s).size();
        if (p >= 1 && static_cast<size_t>(p) <= pages) return p;
        return pages == 1 ? int16_t{1} : int16_t{0};
    }
    int16_t MostPages(int n) {
        size_t most = 0;
        for (int16_t s : kShown) most = std::max(most, Pages(n, s).size());
        return static_cast<int16_t>(most);
    }
    bool AnyEdited() const {
        return std::any_of(edited.begin(), edited.end(), [](const auto& e) { return e.second; });
    }
    bool Used(int n) {
        for (const auto& [s, pages] : stored[n])
            if (!pages.empty()) return true;
        return false;
    }
    void ShowSign(int16_t s, int16_t p) {
        const int16_t at = PageAt(entry, s, p);
        screen[s] = base[s] = at ? *StoredPage(entry, s, at) : std::string();
        from[s] = at;
        edited[s] = false;
    }
    // Another page: one of the entry's, and every shown sign shows its page
    // of that number (its only page, or nothing); a new page, and every sign
    // keeps what it shows as the start of it.
    void ShowPage(int16_t p) {
        page = p;
        if (p > MostPages(entry)) return;
        for (int16_t s : kShown) ShowSign(s, p);
    }
    // A load on page p: every shown sign shows its page p, a sign of one
    // page that page, and a sign without either nothing.
    void LoadPage(int16_t p) {
        page = p;
        for (int16_t s : kShown) ShowSign(s, p);
    }
    // A Save: every shown sign as it shows is its page under the marker (a
    // sign with fewer pages takes it as its next one); a sign emptied loses
    // that very page, and keeps its pages where it has none there (a sign
    // of one page emptied on a later page keeps it); a sign that shows its
    // own page there unedited, or nothing, keeps it. A sign whose page went
    // elsewhere, or that was emptied, then shows what the entry holds there.
    void Store() {
        for (int16_t s : kShown) {
            const int16_t at = PageAt(entry, s, page);
            std::vector<std::string>& pages = Pages(entry, s);
            if (!edited[s] && (from[s] == 0 || from[s] == at)) continue;
            if (screen[s].empty()) {
                if (static_cast<size_t>(page) <= pages.size()) pages.erase(pages.begin() + (page - 1));
                ShowSign(s, page);
                continue;
            }
            int16_t landed = page;
            if (static_cast<size_t>(page) <= pages.size()) {
                pages[static_cast<size_t>(page - 1)] = screen[s];
            } else {
                pages.push_back(screen[s]);
                landed = static_cast<int16_t>(pages.size());
            }
            base[s] = screen[s];
            edited[s] = false;
            from[s] = landed;
            if (landed != page && pages.size() != 1) ShowSign(s, page);
        }
    }
};

}  // namespace

class ShownStoreWalk : public ShownStoreGui {
protected:
    // The bytes of a page of FRONT, SIDE or REAR whose text is typed on an
    // empty page in font 7, as kivar-probe types it.
    std::string Fresh(int16_t s, const std::string& text) {
        const std::string sign = s == kFront ? "K4000:112x16" : s == kSide ? "K4000:96x16" : "K4000:84x16";
        std::string& bytes = fresh_[sign + "|" + text];
        if (bytes.empty()) {
            const testutil::ProbeResult r = testutil::RunProbe({"type", "--data", dir.path(), "--sign", sign, "--font", "7", text});
            EXPECT_EQ(r.exitCode, 0) << r.err;
            bytes = testtxl::FromHex(r.out);
        }
        return bytes;
    }
    static std::vector<std::string> PageBytes(const std::string& field, int16_t s) {
        std::vector<std::string> pages;
        const std::string section = GetSignSection(field, s);
        if (section.size() < 2) return pages;
        const std::string content = section.substr(2);
        const int n = 1 + static_cast<int>(std::count(content.begin(), content.end(), '\xb0'));
        for (int i = 1; i <= n; ++i) pages.push_back(GetRow(static_cast<int16_t>(i), content));
        return pages;
    }
    int16_t PictureOf(int16_t s) { return SignInfoOf(s).GraphicIndex; }
    static std::string Hex(const std::vector<std::string>& pages) {
        std::string out;
        for (const std::string& p : pages) {
            out += "[";
            for (unsigned char c : p) out += " " + std::to_string(c);
            out += " ]";
        }
        return out;
    }

    // The first way the window disagrees with what the user saw and did.
    std::string Disagreement(UserView& m) {
        frmHead& h = *head;
        std::ostringstream out;
        if (gCurrentDest != m.entry || B(h.CurrNoTxt->text()).find(std::to_string(m.entry)) != 0)
            return "the number box reads [" + B(h.CurrNoTxt->text()) + "], the entry is " + std::to_string(m.entry);
        const int row = RowOf(m.entry);
        for (int r = 0; r < h.DestList->count(); ++r)
            if (h.DestList->item(r)->isSelected() != (r == row))
                return "list line " + std::to_string(r) + " [" + B(h.DestList->item(r)->text()) + "] is" +
                       (r == row ? " not" : "") + " selected; the entry is " + std::to_string(m.entry);
        if (row >= 0 && h.DestList->currentRow() != row) return "the list's current line is another entry's";
        if (h.Ch_Check->isChecked() != !h.Ch_Frame->isHidden()) return "the changing-texts box disagrees with its frame";
        if (const auto marked = OnlyTheActiveSignIsMarked(); !marked) return "active marker: " + std::string(marked.message());
        if (h.Ch_Check->isChecked() != m.changing) return "changing texts " + std::string(m.changing ? "hidden" : "shown");
        if (gCurrentPage != m.page || !h.TNo_op[m.page]->isChecked())
            return "the marker is on page " + std::to_string(gCurrentPage) + ", the user's page is " + std::to_string(m.page);
        for (int16_t s : UserView::kShown) {
            const std::string shown = testeditor::PictureText(PictureOf(s), h.ActivePictureIndex);
            if (shown != m.screen[s])
                return "sign " + std::to_string(s) + " shows [" + shown + "], the user expects [" + m.screen[s] + "]";
        }
        for (int n = 1; n < 30; ++n) {
            const DestRecord& r = gDestList[static_cast<size_t>(n)];
            if (!m.Used(n)) {
                if (!r.Text.empty()) return "entry " + std::to_string(n) + " holds a Text nobody stored";
                continue;
            }
            for (int16_t s : {kFront, kSide, kRear}) {
                const std::vector<std::string>& pages = m.Pages(n, s);
                if (TextFields(r.Text, s) != pages) {
                    out << "entry " << n << " sign " << s << ": Text holds";
                    for (const auto& f : TextFields(r.Text, s)) out << " [" << f << "]";
                    out << ", the user stored";
                    for (const auto& f : pages) out << " [" << f << "]";
                    return out.str();
                }
                std::vector<std::string> want;
                for (const std::string& text : pages) want.push_back(Fresh(s, text));
                if (PageBytes(r.SignData, s) != want)
                    return "entry " + std::to_string(n) + " sign " + std::to_string(s) + ": SignData's pages differ: " +
                           Hex(PageBytes(r.SignData, s)) + " against " + Hex(want);
                if (!r.AltText.empty() && PageBytes(r.AltText, s) != want)
                    return "entry " + std::to_string(n) + " sign " + std::to_string(s) + ": AltText's pages differ: " +
                           Hex(PageBytes(r.AltText, s)) + " against " + Hex(want);
            }
        }
        return {};
    }

    std::map<std::string, std::string> fresh_;
};

// Seeded walks of clicks and keys: the sign pictures, End and a letter, the
// changing-texts box, the page options, Save, Save and new, Remove and
// double clicks on the list's lines, with OK or Cancel to the question.
// After every step the window is held against what the user saw and did:
// the number box and the list, the marker, each picture, and every record's
// Text, SignData and inverted-text store, page for page and byte for byte
// against pages typed afresh. KIVAR_SEED repeats one walk.
TEST_F(ShownStoreWalk, TheWindowShowsWhatASaveStores) {
    int onLaterPages = 0, steps = 0;
    for (unsigned seed : testutil::TestSeeds(1, 6)) {
        Start();
        frmHead& h = *head;
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        UserView m;
        OpenDest(2);
        m.entry = 2;
        m.changing = true;
        m.LoadPage(1);
        m.active = FindK4000ByGraphic(h.ActivePictureIndex);
        std::string history = " open 2";
        std::string fault = Disagreement(m);
        for (int i = 0; fault.empty() && i < 40; ++i) {
            const size_t asked = ui.messages.size();
            bool question = false;
            auto answer = [&](bool expected) {
                question = expected;
                const bool ok = pick(2) == 0;
                ui.answers = {ok ? vbOK : vbCancel};
                history += ok ? " (OK)" : " (Cancel)";
                return !expected || ok;
            };
            // Weighted towards the steps that go on to later pages: typing,
            // the page options and Save.
            int action = pick(16);
            action = action < 1 ? 0 : action < 4 ? 1 : action < 5 ? 3 : action < 8 ? 4 : action < 11 ? 5 : action - 4;
            switch (action) {
                case 0: {
                    const int k = pick(2);
                    ClickSign(k);
                    m.active = FindK4000ByGraphic(k);
                    history += " sign" + std::to_string(k);
                    break;
                }
                case 1: case 2: {
                    // A row the sign has room for.
                    if (m.screen[m.active].size() >= 8) break;
                    const QString letter(QChar('A' + pick(4)));
                    Key(Qt::Key_End);
                    Type(letter);
                    m.screen[m.active] += B(letter);
                    m.edited[m.active] = true;
                    history += " type " + B(letter) + "@" + std::to_string(m.active);
                    break;
                }
                case 3:
                    ClickWidget(h.Ch_Check);
                    m.changing = !m.changing;
                    history += " changing";
                    break;
                case 4: {
                    if (!m.changing) break;
                    std::vector<int16_t> offered;
                    for (int16_t n = 1; n <= 8; ++n)
                        if (h.TNo_op[n]->isEnabled()) offered.push_back(n);
                    // Mostly a page after the first.
                    std::vector<int16_t> later(offered.begin() + (offered.size() > 1 && pick(4) != 0 ? 1 : 0), offered.end());
                    const int16_t q = later[static_cast<size_t>(pick(static_cast<int>(later.size())))];
                    history += " page" + std::to_string(q);
                    // A page of the entry shows anew on every sign: an edit goes.
                    const bool replaces = q != m.page && q <= m.MostPages(m.entry) && m.AnyEdited();
                    const bool goes = answer(replaces);
                    ClickWidget(h.TNo_op[q]);
                    // The page shown already: nothing to change.
                    if (goes && q != m.page) m.ShowPage(q);
                    break;
                }
                case 5: case 6:
                    ClickWidget(h.SaveDestOrExtra);
                    m.Store();
                    if (m.changing && m.page <= m.MostPages(m.entry) && m.page < 8) m.ShowPage(static_cast<int16_t>(m.page + 1));
                    history += " save";
                    break;
                case 7: {
                    ClickWidget(h.SaveAndNew);
                    m.Store();
                    int n = m.entry + 1;
                    while (!m.Pages(n, m.active).empty()) ++n;
                    m.entry = n;
                    m.changing = false;
                    // The other signs show the new number's entry, the sign
                    // edited an empty page.
                    m.LoadPage(1);
                    m.screen[m.active].clear();
                    m.base[m.active].clear();
                    m.from[m.active] = 0;
                    history += " new";
                    break;
                }
                case 8: {
                    // Nothing to remove: the window says so.
                    question = !m.Used(m.entry);
                    history += " remove";
                    ClickWidget(h.Remove);
                    if (question) break;
                    for (int16_t s : UserView::kShown) {
                        std::vector<std::string>& pages = m.Pages(m.entry, s);
                        if (static_cast<size_t>(m.page) <= pages.size()) pages.erase(pages.begin() + (m.page - 1));
                    }
                    // With the changing texts shown the marker goes back to
                    // page 1, or they close when the sign edited has no page
                    // left; then the entry comes up again on the page shown,
                    // as far as a sign has it.
                    int16_t p = m.page;
                    if (m.changing) {
                        if (!m.Pages(m.entry, m.active).empty()) p = 1;
                        else m.changing = false;
                    }
                    const int16_t most = m.MostPages(m.entry);
                    p = most == 0 ? 1 : std::min(p, most);
                    m.changing = most > 1 || m.changing;
                    m.LoadPage(p);
                    break;
                }
                case 9: {
                    // Delete all empties the sign: an edit when it came up
                    // showing something.
                    h.MenuItem("cutALL_E")->trigger();
                    QApplication::processEvents();
                    m.edited[m.active] = !m.base[m.active].empty();
                    m.screen[m.active].clear();
                    history += " delete-all";
                    break;
                }
                default: {
                    if (h.DestList->count() == 0) break;
                    const int row = pick(h.DestList->count());
                    const int n = ListLineNumber(kv::DestList.List(row));
                    history += " open " + std::to_string(n);
                    const bool loads = answer(m.AnyEdited());
                    DoubleClickRow(h.DestList, row);
                    QApplication::processEvents();
                    if (loads) {
                        const bool other = n != m.entry;
                        m.entry = n;
                        m.changing = m.MostPages(n) > 1 || (m.changing && !other);
                        m.LoadPage(other ? 1 : std::clamp<int16_t>(m.page, 1, std::max<int16_t>(1, m.MostPages(n))));
                    }
                    break;
                }
            }
            if (ui.messages.size() != asked + (question ? 1 : 0))
                fault = question ? "the message did not come" : "a message came: " + ui.messages.back().text;
            ui.answers.clear();
            if (fault.empty()) fault = Disagreement(m);
            ++steps;
            if (m.page > 1) ++onLaterPages;
        }
        ASSERT_TRUE(fault.empty()) << "seed " << seed << ": " << fault << "\nsteps:" << history;
        // What the window stores is what the file keeps.
        const std::map<int, Stored> saved = SaveAndReadBack(project);
        for (const auto& [n, s] : saved)
            if (n > 0) EXPECT_EQ(s.text, gDestList[static_cast<size_t>(n)].Text) << n;
        head.reset();
    }
    // The walks spend a good part of their steps beyond the first page (one
    // walk repeated on its own may not).
    if (!std::getenv("KIVAR_SEED")) EXPECT_GE(onLaterPages * 4, steps);
}
