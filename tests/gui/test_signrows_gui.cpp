// Rows where the sign has no dots, through the real window: FRONT (K4000
// 112 x 16 at address 2) in font 7 (16 dots high) takes one row. Destination
// 1 ONE; 2 TWO with a markup that ends with a row break; 3 THREE with a
// row Z stored below the sign (a page of an older project). Keys go to the
// sign picture as the window system sends them; each case reads the saved
// project back.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <map>

#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/graphics_state.h"

using namespace kv;
using namespace testproject;
using namespace testpages;
using testtxl::Stored;

namespace {

constexpr int16_t kFront = 2;

// The bytes of the row Z stored below the sign: at the dot row 31.
const std::string kRowBelow = std::string("\xd2\x00\xd3\x1f\xd4\x37", 6) + "Z";

void BuildProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", kFront);
    StartLists();
    GraphicPage(1, kFront, "ONE", "7");
    GraphicPage(2, kFront, "TWO", "7");
    SetDestSignField(2, kFront, 1, "TWO\\");
    GraphicPage(3, kFront, "THREE", "7");
    SetDestSignField(3, kFront, 1, "THREE\\Z");
    SetDestSection(3, kFront, 1, GetRow(1, GetSectionText(kFront, gDestList[3].SignData)) + kRowBelow);
    for (int16_t n : {1, 2, 3}) {
        gDestList[static_cast<size_t>(n)].Code = PadCode(std::to_string(n));
        AddListLine(n, true);
    }
    SaveProjectFile(path);
}

// The bytes of FRONT's first page as the file stores them.
std::string FrontPage(const Stored& s) { return GetRow(1, GetSectionText(kFront, s.data)); }

class SignRowsGui : public HeadGui {
protected:
    frmHead& Start() {
        project = dir.file("rows.txl");
        BuildProject(dir.path(), project);
        built = testtxl::ReadBack(project);
        return ShowOpenedOnCommandLine(project);
    }
    QWidget* Picture() { return head->picSign[0]; }
    // A click on the sign picture, as the user makes it the keys' target.
    void ClickPicture() {
        QTest::mouseClick(Picture(), Qt::LeftButton, {}, QPoint(3, 3));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Picture());
    }
    void Press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    void Keys(const QString& text) {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QApplication::processEvents();
    }
    void Save() { ClickWidget(head->SaveDestOrExtra); }

    std::string project;
    std::map<int, Stored> built;  // the project as made
};

}  // namespace

// End, Enter, Z on a sign of one row: Enter is refused as a row with no
// room (a beep and the message), Z goes on in the row the sign shows, also
// after a click back on the text. The file holds it there.
TEST_F(SignRowsGui, EnterAtTheEndOfASignOfOneRowIsRefused) {
    Start();
    OpenDest(1);
    ClickPicture();
    Press(Qt::Key_End);
    Press(Qt::Key_Return);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"There is no room for another row!"});
    Keys("Z");
    ClickPicture();
    Keys("Y");
    Save();
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(1), kFront).fields, (Fields{"ONEZY"}));
    EXPECT_EQ(testgfx::Hex(FrontPage(saved.at(1))), "d2 00 d3 0f d4 37 4f 4e 45 5a 59");
}

// An entry whose markup ends with a row break, loaded and clicked: the key
// goes at the end of the row the sign shows, and the row break stays.
TEST_F(SignRowsGui, AKeyAfterALoadGoesOnTheRowTheSignShows) {
    Start();
    OpenDest(2);
    ClickPicture();
    Keys("Z");
    EXPECT_EQ(ui.beeps, 0);
    Save();
    const std::map<int, Stored> saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(2), kFront).fields, (Fields{"TWOZ\\"}));
    EXPECT_EQ(testgfx::Hex(FrontPage(saved.at(2))), "d2 00 d3 0f d4 37 54 57 4f 5a");
}

// A row stored below the sign stays as it is: loaded and saved the entry
// is what it was, byte for byte; an edit of the page keeps the row.
TEST_F(SignRowsGui, ARowStoredBelowTheSignIsKept) {
    Start();
    OpenDest(3);
    ClickPicture();
    Save();
    std::map<int, Stored> saved = SaveAndReadBack(project);
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(testgfx::Hex(saved.at(n).text), testgfx::Hex(built.at(n).text));
        EXPECT_EQ(testgfx::Hex(saved.at(n).data), testgfx::Hex(built.at(n).data));
        EXPECT_EQ(testgfx::Hex(saved.at(n).alt), testgfx::Hex(built.at(n).alt));
    }

    Keys("X");
    Save();
    saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(3), kFront).fields, (Fields{"THREEX\\Z"}));
    EXPECT_EQ(testgfx::Hex(FrontPage(saved.at(3))), "d2 00 d3 0f d4 37 54 48 52 45 45 58 d2 00 d3 1f d4 37 5a");
    EXPECT_TRUE(Messages().empty());
}
