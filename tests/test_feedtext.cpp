// Feeding a text into a sign and the route-number box with its commands.
#include <gtest/gtest.h>

#include "app/routenobox.h"
#include "app/screenentry.h"
#include "data/headmode.h"
#include "data/language.h"
#include "files/document.h"
#include "engine/routenolayout.h"
#include "support/entry_state.h"
#include "support/screen_scene.h"

using namespace kv;

namespace {

class FeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        testentry::ResetAll();
        testentry::GraphicSign(2, "FRONT", 112, 16, 0);
        window.ChangeAddress(0, false, true);
        ReadCharMap("1");
    }
    void TearDown() override { testentry::ResetAll(); }

    testentry::Window window;
    testmarkup::Ui ui;
};

TEST_F(FeedTest, AFedTextIsTypedCommittedAndTheNextNumberFollows) {
    std::vector<std::pair<int16_t, bool>> seen;
    window.onKey = [&] { seen.emplace_back(gFeedMode, FeedingText()); };
    testutil::Scene().currentDest = 5;
    int16_t sign = 0;
    SkrivTextISkylt("AB\rC", 0, sign);
    EXPECT_EQ(window.keys, (std::vector<int16_t>{'A', 'B', 13, 'C'}));
    EXPECT_EQ(seen, (std::vector<std::pair<int16_t, bool>>(4, {2, true})));
    EXPECT_EQ(gDestList[5].Text, "\xff" "FRONT# AB\\C");
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"   5   FRONT# AB\\C"}));
    EXPECT_EQ(gCurrentDest, 6);
    EXPECT_EQ(PageFirstCell(), 0);
    EXPECT_EQ(gFeedMode, 0);
    EXPECT_FALSE(FeedingText());
    EXPECT_EQ(ui.events, 2);

    // An empty text commits what the editor shows.
    testtext::Type("X");
    SkrivTextISkylt("", 0, sign);
    EXPECT_EQ(gDestList[6].Text, "\xff" "FRONT# X");
}

TEST_F(FeedTest, ARouteNumberSignGetsTheTextInItsBox) {
    testentry::RouteNumberSign(7, "LINE");
    testtext::Type("Q");
    testutil::Scene().currentDest = 2;
    int16_t sign = 7;
    SkrivTextISkylt("42", 0, sign);
    EXPECT_TRUE(window.keys.empty());
    EXPECT_EQ(gDestList[2].Text, "\xff" "LINE# 42" "\xff" "FRONT# Q");
    EXPECT_EQ(window.routeBox, "");  // Save and new empties the box
}

TEST_F(FeedTest, AFeedWhileOneRunsIsIgnored) {
    int16_t sign = 0;
    window.onKey = [&] {
        int16_t inner = 0;
        SkrivTextISkylt("ZZ", 0, inner);
    };
    testutil::Scene().currentDest = 1;
    SkrivTextISkylt("A", 0, sign);
    EXPECT_EQ(window.keys, (std::vector<int16_t>{'A'}));
    EXPECT_EQ(gDestList[1].Text, "\xff" "FRONT# A");
    EXPECT_TRUE(gDestList[2].Text.empty());
}

TEST_F(FeedTest, TheRouteNumberBoxKeepsToTheRouteNumberCharacters) {
    struct Case {
        const char* typed;
        std::optional<std::string> shown;
        int beeps;
    };
    gK1000Shown = kTrue;
    for (const Case& c : {Case{"12", std::nullopt, 0}, Case{"1x", "1", 1}, Case{"1xy2", "12", 2},
                          Case{"B", "b", 0}, Case{"b", std::nullopt, 0}, Case{"e", "E", 0}, Case{"a1d", "A1d", 0}}) {
        ui.beeps = 0;
        EXPECT_EQ(RouteNoBoxChanged(c.typed), c.shown) << c.typed;
        EXPECT_EQ(ui.beeps, c.beeps) << c.typed;
    }
    // Codes on, or no route-number sign: the box takes any text.
    gDestCodesOn = kTrue;
    EXPECT_EQ(RouteNoBoxChanged("xy"), std::nullopt);
    gDestCodesOn = kFalse;
    gK1000Shown = kFalse;
    EXPECT_EQ(RouteNoBoxChanged("xy"), std::nullopt);
}

// The box shows "11" for "11 " (a code padded when the box is left) and for
// "11" (as generation writes it); the status bar says where the digits of
// each stand on the route-number sign of three places.
TEST_F(FeedTest, TheStatusBarSaysWhereTheRouteNumbersDigitsStand) {
    const std::string rest = ": the last character of the route number stands in the rightmost place.";
    EXPECT_EQ(RouteDigitsNote("11"), "");  // no route-number sign shown
    testentry::RouteNumberSign(9, "LINE");
    const struct {
        const char* text;
        std::string note;
    } cases[] = {
        {"11 ", "LINE lights [1][1][ ]" + rest},
        {"11", "LINE lights [ ][1][1]" + rest},
        {"1 2", "LINE lights [1][ ][2]" + rest},
        {"1234", "LINE lights [2][3][4] (3 places: the first 1 of \"1234\" not shown)" + rest},
        {"1a", "LINE lights [ ][1][ ]" + rest},  // no segments for a lower-case a
        {"  ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RouteDigitsNote(c.text), c.note) << c.text;
    // The box's text, typed or loaded, is said as it changes; the highest
    // address of the shown route-number signs is the box's sign.
    testentry::RouteNumberSign(12, "BACK");
    ui.notes.clear();
    RouteNoBoxChanged("7");
    EXPECT_EQ(ui.notes, std::vector<std::string>{"BACK lights [ ][ ][7]" + rest});
}

// With route numbers kept per destination, Enter stores the box's route
// number for the destination the number box names (0 to 999), and the
// project counts as modified. Where the pictures show another destination
// and the one named held another route number, the question names it
// first; No stores nothing and the status bar says so.
TEST_F(FeedTest, EnterStoresTheRouteNumberOfDestinationsUpTo999) {
    struct AnsweringUi : testmarkup::Ui {
        int32_t ReplaceQuestionOne(const std::string& q) override {
            asked.push_back(q);
            return answer;
        }
        std::vector<std::string> asked;
        int32_t answer = 7;  // No
    } answering;
    gLineNoTableOn = kTrue;
    testutil::Scene().currentDest = 12;
    NoteShownEntry();
    RouteNoBoxEnter("42");
    EXPECT_EQ(gLineNoTable[12], "42");
    EXPECT_EQ(gDocumentModified, kTrue);
    EXPECT_TRUE(answering.asked.empty());
    EXPECT_EQ(window.pictureFocus, 1);

    // The pictures show 12, the number box names 7, which holds a page and
    // the route number 5.
    gDestList[7].Text = "\xff" "FRONT# A";
    gDestList[7].SignData = "\xff\x02" "A";
    gLineNoTable[7] = "5";
    gDocumentModified = kFalse;
    testutil::Scene().currentDest = 7;
    RouteNoBoxEnter("43");
    EXPECT_EQ(answering.asked, std::vector<std::string>{"Destination 7 already exists, change it ?\r\nRoute number: 5 becomes 43."});
    EXPECT_EQ(gLineNoTable[7], "5");
    EXPECT_EQ(gDocumentModified, kFalse);
    EXPECT_EQ(answering.notes, std::vector<std::string>{"Nothing was stored: Destination 7 is as it was."});
    answering.answer = 6;  // Yes
    RouteNoBoxEnter("43");
    EXPECT_EQ(gLineNoTable[7], "43");
    EXPECT_EQ(gDocumentModified, kTrue);

    testutil::Scene().currentDest = 1000;
    RouteNoBoxEnter("44");
    EXPECT_EQ(answering.beeps, 1);
    testutil::Scene().destListActive = kFalse;
    testutil::Scene().currentDest = 12;
    RouteNoBoxEnter("45");
    EXPECT_EQ(answering.beeps, 2);
    EXPECT_EQ(gLineNoTable[12], "42");
}

TEST_F(FeedTest, LeavingTheBoxChecksACode) {
    gK1000Shown = kTrue;
    gDestCodesOn = kTrue;
    gAllowedCodeChars = {"AB", "AB", " 1", " 1"};
    const RouteNoCodeCheck ok = RouteNoBoxLeft("ab", 4);
    EXPECT_FALSE(ok.refused);
    EXPECT_EQ(ok.boxText, "AB  ");
    const RouteNoCodeCheck bad = RouteNoBoxLeft("ac", 4);
    EXPECT_TRUE(bad.refused);
    EXPECT_FALSE(bad.boxText);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gTextS133.size() < 2 ? "Bad destinationnumber!" : gTextS133);
    gDestCodesOn = kFalse;
    EXPECT_FALSE(RouteNoBoxLeft("ac", 4).refused);
}

TEST_F(FeedTest, TheRouteNumberAreaNeedsRoomInTheRow) {
    gLineNoFieldCount = 2;
    gRouteNoAreaWidth = 60;
    SetDisplayLineNumberHook([] {});
    // An empty row: not on the editor's terms.
    EXPECT_FALSE(ShowLineNumbers());
    testtext::Type("AB");
    EXPECT_TRUE(ShowLineNumbers());
    EXPECT_EQ(gShowLineNo, kTrue);
    EXPECT_TRUE(window.checked["ShowLineNo_e"]);
    EXPECT_TRUE(ShowLineNumbers());
    EXPECT_EQ(gShowLineNo, kFalse);
    // A full row has no room.
    testtext::Type("ABCDEFGHIJKLMNOPQRS");
    gRouteNoAreaWidth = 500;
    EXPECT_FALSE(ShowLineNumbers());
    EXPECT_EQ(gShowLineNo, kFalse);
    // The menu command switches anyway once the user agrees to lose the
    // typed row, with an empty editor.
    ui.answers = {vbOK};
    ToggleLineNumbers();
    EXPECT_EQ(gShowLineNo, kTrue);
    EXPECT_EQ(PageFirstCell(), 0);
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(window.enabled["Insert_LineNo_e"]);  // edit-menu state 1
    // Graphic mode: the question again; Cancel keeps the area.
    testtext::Type("X");
    gEditorActive = 2;
    ui.answers = {vbCancel};
    ToggleLineNumbers();
    EXPECT_EQ(gShowLineNo, kTrue);
}

TEST_F(FeedTest, TheFieldDialogPaintsOnlyWhenItInserted) {
    const int shown = window.shown;
    InsertLineNoFieldCommand([] {});
    EXPECT_EQ(gLineNoInsertPending, kFalse);
    EXPECT_EQ(window.shown, shown);
    InsertLineNoFieldCommand([] { gLineNoInsertPending = kFalse; });
    EXPECT_EQ(window.shown, shown + 1);
    InsertLineNoFieldCommand(nullptr);
    EXPECT_EQ(gLineNoInsertPending, kFalse);
}

}  // namespace
