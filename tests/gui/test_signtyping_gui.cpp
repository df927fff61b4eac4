// What the keys, the edit menu and the font browser put on a sign, through
// the real window, read back from what a Save stores: a paste that is
// refused changes nothing, the Down key does not take the cursor to where a
// character would lie mostly below the sign, and the text sign's strip shows
// what is stored and sent.
//
// FRONT (K4000 112 x 16 at address 2): destination 1 holds two rows of font
// 3 (8 dots high), "ABABCDE" and "CDE"; destinations 2 and 3 "ONE" in font
// 7 (16 dots high, one row). SIDE (K2000_1R of 20 places at address 2, a
// project of its own): destination 1 "AB".
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <map>

#include "app/shownsigns.h"
#include "engine/graphictools.h"
#include "engine/render.h"
#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/graphics_state.h"
#include "ui/headwidgets_qt.h"

using namespace kv;
using namespace testproject;
using namespace testpages;
using testtxl::Stored;

namespace {

constexpr int16_t kSign = 2;

void BuildGraphicProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", kSign);
    StartLists();
    GraphicPage(1, kSign, "ABABCDE\nCDE", "3");
    GraphicPage(2, kSign, "ONE", "7");
    GraphicPage(3, kSign, "ONE", "7");
    for (int16_t n : {1, 2, 3}) {
        gDestList[static_cast<size_t>(n)].Code = PadCode(std::to_string(n));
        AddListLine(n, true);
    }
    SaveProjectFile(path);
}

void BuildTextSignProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("SIDE", "K2000_1R", "20", kSign);
    StartLists();
    TextPage(1, kSign, "AB");
    gDestList[1].Code = PadCode("1");
    AddListLine(1, true);
    SaveProjectFile(path);
}

// The bytes of the sign's first page as the file stores them.
std::string FirstPage(const Stored& s) { return GetRow(1, GetSectionText(kSign, s.data)); }

class SignTypingGui : public HeadGui {
protected:
    frmHead& Start(void (*build)(const std::string&, const std::string&)) {
        project = dir.file("typing.txl");
        build(dir.path(), project);
        built = testtxl::ReadBack(project);
        return ShowOpenedOnCommandLine(project);
    }
    QWidget* Picture() { return head->picSign[0]; }
    // A press, a move and a release of the left button on the picture, as
    // the window system sends them.
    void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at) {
        QMouseEvent e(type, QPointF(at), Picture()->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Picture(), &e);
        QApplication::processEvents();
    }
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (from + to) / 2);
        Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    }
    // A click on the sign picture, as the user makes it the keys' target.
    void ClickPicture() {
        QTest::mouseClick(Picture(), Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Picture());
    }
    void Press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    // Characters typed, each a key press and release carrying its text (as
    // the window system sends a key of the keyboard's own letters).
    void Keys(const QString& text) {
        for (const QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(target, &release);
        }
        QApplication::processEvents();
    }
    void Save() { ClickWidget(head->SaveDestOrExtra); }
    // The lit dots of the graphic sign, one line per row.
    static std::string Dots() {
        std::string out;
        const SignInfo& s = SignInfoOf(kSign);
        for (int y = 0; y < s.Height; ++y) {
            for (int x = 0; x < s.Width; ++x) out += SignDotLit(0, x, y) ? '#' : '.';
            out += '\n';
        }
        return out;
    }
    // The lit pixels of one place of the text sign's strip.
    int StripPlaceLit(int place) {
        const QImage& strip = head->K2000_pct->Surface();
        int lit = 0;
        for (int x = 0; x < kStripPlaceWidth; ++x)
            for (int y = 0; y < kStripPlaceHeight; ++y) {
                const QPoint p(gStripX[static_cast<size_t>(place)] + x, 1 + y);
                if (strip.rect().contains(p) && strip.pixelColor(p) != QColor(Qt::black)) ++lit;
            }
        return lit;
    }

    std::string project;
    std::map<int, Stored> built;  // the project as made
};

}  // namespace

// Both rows marked and copied, the cursor at the end of the second row (the
// sign's last): the paste would need a third row, which is refused with the
// message. Then nothing of it is there: no edit to ask about, the same dots,
// and a Save stores the entry as it was. A paste that fits goes in.
TEST_F(SignTypingGui, APasteThatIsRefusedChangesNothing) {
    frmHead& h = Start(BuildGraphicProject);
    OpenDest(1);
    ClickPicture();
    Drag(QPoint(1, 1), QPoint(Picture()->width() - 2, Picture()->height() - 2));
    ASSERT_NE(gAreaSelected, 0);
    h.MenuItem("Cut_e")->trigger();
    // A click beside the text ends the marking; the cursor goes to the end
    // of the second row.
    QTest::mouseClick(Picture(), Qt::LeftButton, {}, QPoint(Picture()->width() - 3, 3));
    QApplication::processEvents();
    ASSERT_EQ(gAreaSelected, 0);
    Press(Qt::Key_PageDown);
    Press(Qt::Key_End);
    const std::string dots = Dots();
    ui.messages.clear();
    h.MenuItem("Paste_e")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Messages(), std::vector<std::string>{"There is no room for another row!"});
    EXPECT_EQ(Dots(), dots);
    EXPECT_FALSE(UnstoredEdits());
    Save();
    std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(1), kSign).fields, (Fields{"ABABCDE\\CDE"}));
    EXPECT_EQ(testgfx::Hex(FirstPage(saved.at(1))), testgfx::Hex(FirstPage(built.at(1))));

    // The second row alone, pasted at the end of the first: it fits.
    Drag(QPoint(1, Picture()->height() / 2 + 2), QPoint(Picture()->width() - 2, Picture()->height() - 2));
    ASSERT_NE(gAreaSelected, 0);
    h.MenuItem("Cut_e")->trigger();
    QTest::mouseClick(Picture(), Qt::LeftButton, {}, QPoint(Picture()->width() - 3, 3));
    QApplication::processEvents();
    Press(Qt::Key_PageUp);
    Press(Qt::Key_End);
    ui.messages.clear();
    h.MenuItem("Paste_e")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(UnstoredEdits());
    Save();
    saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(1), kSign).fields, (Fields{"ABABCDECDE\\CDE"}));
}

// On a sign of one row in a font as high as the sign, Down takes the cursor
// no further than where a character typed there still lies mostly on the
// sign: eight presses end where seven do, and the T typed after them is
// stored where the seven put it, nine of its sixteen rows on the sign.
TEST_F(SignTypingGui, DownStopsWhereACharacterWouldLieMostlyBelowTheSign) {
    Start(BuildGraphicProject);
    std::map<int, std::string> pages;
    for (const auto& [dest, downs] : {std::pair{2, 7}, std::pair{3, 8}}) {
        SCOPED_TRACE(downs);
        OpenDest(dest);
        ClickPicture();
        Press(Qt::Key_End);
        Press(Qt::Key_Down, downs);
        Keys("T");
        EXPECT_EQ(ui.beeps, 0);
        Save();
    }
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(3), kSign).fields, PagesOf(saved.at(2), kSign).fields);
    EXPECT_EQ(testgfx::Hex(FirstPage(saved.at(3))), testgfx::Hex(FirstPage(saved.at(2))));
    // The T's run: its bottom dot row 22 (its top at row 7).
    EXPECT_EQ(testgfx::Hex(FirstPage(saved.at(3))), "d2 00 d3 0f d4 37 4f 4e 45 d2 18 d3 16 d4 37 54");
    EXPECT_TRUE(Messages().empty());
}

// The text sign: a typed ü is shown on the strip and stored as the glyph
// the strip shows; a character the text sign's font lacks (§), and the ½
// under whose code the strip holds ü, are refused with a beep.
TEST_F(SignTypingGui, TheStripShowsWhatIsStored) {
    frmHead& h = Start(BuildTextSignProject);
    OpenDest(1);
    ASSERT_TRUE(h.K2000_pct->isVisible());
    ClickWidget(h.K2000_pct);
    ASSERT_EQ(QApplication::focusWidget(), h.K2000_pct);
    Press(Qt::Key_End);
    ASSERT_EQ(gTextColumn, 3);
    Keys(QString::fromUtf8("\u00fc"));
    EXPECT_GT(StripPlaceLit(3), 0);
    const int shown = StripPlaceLit(3);
    EXPECT_EQ(ui.beeps, 0);
    Keys(QString::fromUtf8("\u00a7\u00bd"));
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(gCodeCount, 3);
    Save();
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    // The entry's text holds ü as a graphic sign's does (the list shows it
    // so), the sign's bytes its glyph.
    EXPECT_EQ(PagesOf(saved.at(1), kSign).fields, (Fields{"AB\xfc"}));
    EXPECT_EQ(testgfx::Hex(FirstPage(saved.at(1))), "41 42 7e");
    EXPECT_TRUE(Messages().empty());

    // Loaded again from what was stored, the strip shows the same.
    OpenDest(1);
    EXPECT_EQ(StripPlaceLit(3), shown);
}
