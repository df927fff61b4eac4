// The page options, the change-time box and the row string of a record.
#include <gtest/gtest.h>

#include "data/fieldtext.h"
#include "app/entryload.h"
#include "app/invert.h"
#include "app/signkeys.h"
#include "data/signdata.h"
#include "engine/alignment.h"
#include "engine/render.h"
#include "engine/rowtidy.h"
#include "app/screenentry.h"
#include "support/entry_state.h"
#include "support/screen_scene.h"

using namespace kv;

namespace {

class PageTimesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testentry::ResetAll();
        testentry::GraphicSign(2, "FRONT", 112, 16, 0);
    }
    void TearDown() override { testentry::ResetAll(); }

    // Destination 1 with `pages` pages on FRONT.
    void Pages(int pages) {
        std::string text = "\xff" "FRONT";
        for (int i = 1; i <= pages; ++i) text += "# p" + std::to_string(i);
        gDestList[1].Text = text;
        testutil::Scene().currentDest = 1;
    }

    // Each test gets a fresh window double, and a UI double whose messages list records every
    // message the code shows.
    testentry::Window window;
    testmarkup::Ui ui;
};

// The options offered follow the record's page count but never go past twenty; pages beyond that
// stay in the record and a note names them.
TEST_F(PageTimesTest, OptionsFollowThePageCountUpToTwenty) {
    Pages(3);
    EXPECT_EQ(NumberOfChangingTexts(-1), 3);
    // With three pages no option is made visible, because the eight offered already cover them.
    EXPECT_TRUE(window.optionVisible.empty());  // within the 8 offered
    // Asking for three pages with page 2 chosen enables options 1 to 3 only, selects 2 and makes
    // it the current page.
    UpdateNoOfTextsOption(3, 2);
    EXPECT_EQ(window.pagesNote, "");
    for (int16_t n = 1; n <= 8; ++n) EXPECT_EQ(window.optionEnabled[n], n <= 3) << n;
    EXPECT_EQ(window.selected, 2);
    EXPECT_EQ(gCurrentPage, 2);

    // 12 pages raise the options offered to 12.
    Pages(12);
    // NumberOfChangingTexts reports the record's own count, while gNumberOfChangingTexts holds the
    // options offered: both 12 here, but 23 against 20 below.
    EXPECT_EQ(NumberOfChangingTexts(-1), 12);
    EXPECT_EQ(gNumberOfChangingTexts, 12);
    for (int16_t n = 8; n <= 12; ++n) EXPECT_TRUE(window.optionVisible[n]) << n;

    // 23 pages: options 1..20 only; the record keeps its pages, and the
    // window says which have no option.
    Pages(23);
    EXPECT_EQ(NumberOfChangingTexts(-1), 23);
    EXPECT_EQ(gNumberOfChangingTexts, 20);
    EXPECT_FALSE(window.optionVisible.count(21));
    UpdateNoOfTextsOption(23, 1);
    EXPECT_TRUE(window.optionEnabled[20]);
    EXPECT_FALSE(window.optionEnabled.count(21));
    // Capping the options must not cut the record: all 23 page markers are still in the text.
    EXPECT_EQ(CountHashMarks(gDestList[1].Text), 23);
    EXPECT_EQ(window.pagesNote, "Pages 21 to 23 are kept but not shown");
    // Adding an option leaves the note; 20 pages or fewer take it away.
    UpdateNoOfTextsOption(-1, 1);
    EXPECT_EQ(window.pagesNote, "Pages 21 to 23 are kept but not shown");
    UpdateNoOfTextsOption(20, 1);
    EXPECT_EQ(window.pagesNote, "");

    // Adding one option after the last offered says that it is the last,
    // and the page stays.
    window.selected = 20;
    const size_t said = ui.messages.size();
    UpdateNoOfTextsOption(-1, 1);
    ASSERT_EQ(ui.messages.size(), said + 1);
    EXPECT_EQ(ui.messages.back().text,
              "Page 20 is the last page: no further page can be added. The settings allow 20 pages.");
    EXPECT_EQ(window.selected, 20);

    // 0, or more than offered, changes nothing.
    gNumberOfChangingTexts = 8;
    window.optionEnabled.clear();
    UpdateNoOfTextsOption(0, 1);
    UpdateNoOfTextsOption(9, 1);
    EXPECT_TRUE(window.optionEnabled.empty());
}

// Adding an option from selection 3 enables option 4 and moves both the selection and the current
// page to it; clicking an option changes the page and puts the focus on picture 1.
TEST_F(PageTimesTest, AddingAnOptionChoosesIt) {
    window.selected = 3;
    testutil::Scene().currentPage = 3;
    UpdateNoOfTextsOption(-1, 1);
    EXPECT_TRUE(window.optionEnabled[4]);
    EXPECT_EQ(window.selected, 4);
    EXPECT_EQ(gCurrentPage, 4);

    PageOptionClicked(2);
    EXPECT_EQ(gCurrentPage, 2);
    EXPECT_EQ(window.pictureFocus, 1);
}

// An edited route-number box must keep its unsaved text when the page moves to one that only the
// text sign has, and a later Save must store that text.
TEST_F(PageTimesTest, ARouteNumberEditStaysWhereItsSignHasNoSuchPage) {
    // Destination 1: two pages of the text sign, route number 5.
    SignInfoOf(2).Shown = kFalse;
    testentry::TextSign(4, "TXT", 12);
    testentry::RouteNumberSign(7, "LINE");
    testentry::EditTextSign(4);
    testutil::Scene().currentDest = 1;
    window.number = "1";
    testentry::TypeOnStrip("AB");
    SetRouteText("5");
    NoteContentToStore(kRouteBoxEditor);
    Save(kCommitOnly);
    testutil::Scene().currentPage = 2;
    InitEditor();
    testentry::TypeOnStrip("CD");
    Save(kCommitOnly);
    // Page 2 was saved for the text sign at address 4 but not for the route-number sign at 7; the
    // rest of the test relies on this.
    ASSERT_TRUE(RecordPageOf(true, 1, 4, 2).has_value());
    ASSERT_FALSE(RecordPageOf(true, 1, 7, 2).has_value());

    testutil::Scene().currentPage = 1;
    LoadCurrentEntry(true);
    ASSERT_EQ(window.routeBox, "5");
    // The box edited; page 2, which only the text sign has.
    SetRouteText("57");
    NoteContentToStore(kRouteBoxEditor);
    PageOptionClicked(2);
    EXPECT_EQ(gCurrentPage, 2);
    // The strip shows the text sign's page 2, but the route box keeps "57" because its sign has no
    // page 2 to load.
    EXPECT_EQ(StripEditorContent(), "CD");
    EXPECT_EQ(window.routeBox, "57");
    // A Save stores it as the route number.
    Save(kCommitOnly);
    // Save writes the kept "57" into the route-number sign's text as its only page.
    EXPECT_EQ(testentry::TextOf(gDestList[1], 7), "\xff" "LINE# 57");
}

// FRONT has one page and REAR has two, so on page 2 FRONT must show, align, take keys and invert
// exactly as it does on page 1.
TEST_F(PageTimesTest, ASignOfOnePageIsTheSameOnEveryPage) {
    // Destination 1: FRONT one page of two rows, centred and right-aligned;
    // REAR two pages, left-aligned. FRONT shows its page on page 2 too.
    testentry::GraphicSign(5, "REAR", 48, 8, 1);
    // store writes the editor's markup into the record's sign field and its built data into that
    // sign's section for the page.
    auto store = [](int16_t address, int16_t page) {
        SetDestSignField(1, address, page, EncodeSignObjects());
        SetSectionPageIn(gDestList[1].SignData, address, page, BuildSignData(PageFirstCell()));
    };
    testentry::TypeOn(window, 2, "1", "AB");
    SetAlignment(3, false, false, true);
    testtext::Type("\nC");
    SetAlignment(2, false, false, true);
    store(2, 1);
    for (int16_t page : {int16_t{1}, int16_t{2}}) {
        testentry::TypeOn(window, 5, "1", "");
        RefreshEditor(0, 0);
        SetAlignment(1, false, false, true);
        testtext::Type(page == 1 ? "D" : "E");
        store(5, page);
    }
    gDestList[1].Code = PadCode("1");
    ASSERT_EQ(GetPageField(GetSignText(gDestList[1].Text, 2), 1), " AB\\C");

    // What FRONT shows with page p under the marker (loaded on page 1, the
    // option of page p clicked, the entry loaded again there), and what a
    // key and the invert command make of it.
    struct Seen {
        std::string markup, typed;
        std::vector<int16_t> alignments;
        std::vector<bool> inverted;
    };
    // see loads the entry on page 1, clicks the option for the page and loads again, then records
    // the markup, the row alignments, and either the data after a key or the inverted pixels.
    auto see = [&](int16_t page, bool invert) {
        testutil::Scene().currentDest = 1;
        testutil::Scene().currentPage = 1;
        LoadCurrentEntry(true);
        PageOptionClicked(page);
        LoadCurrentEntry(true);
        EXPECT_EQ(gCurrentPage, page);
        window.ChangeAddress(0, true, true);
        Seen s;
        s.markup = EncodeSignObjects();
        // The guard stops the walk after eight rows in case the row chain loops back.
        for (int16_t r = gStartRow, guard = 0; IsRowIndex(r) && guard < 8; r = Row(r).NextRow, ++guard)
            s.alignments.push_back(Row(r).Alignment);
        if (invert) {
            InvertTextToGraph();
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 112; ++x) s.inverted.push_back(GetGraphicPixel(0, x, y) != 0);
        } else {
            K4000_pct_KeyDown(35, 0);
            int16_t key = 'F';
            K4000_pct_KeyPress(key);
            s.typed = BuildSignData(PageFirstCell());
        }
        return s;
    };
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        // SCOPED_TRACE tags any failure with the invert flag, so a mismatch shows which of the two
        // paths produced it.
        const Seen one = see(1, invert), two = see(2, invert);
        EXPECT_EQ(one.alignments, (std::vector<int16_t>{3, 2}));
        EXPECT_EQ(two.markup, one.markup);
        EXPECT_EQ(two.alignments, one.alignments);
        EXPECT_EQ(two.typed, one.typed);
        EXPECT_EQ(two.inverted, one.inverted);
    }
}

// An empty sign with selection 0 opens on option 1 alone, and the time box takes the scene's
// change time of 6.
TEST_F(PageTimesTest, OpeningTheChangingTextsOffersOnePageForAnEmptySign) {
    testutil::Scene().changeTime = 6;
    window.selected = 0;
    ChangingTextsOpened(-1);
    EXPECT_EQ(window.selected, 1);
    EXPECT_EQ(window.timeBox, 6);
    EXPECT_TRUE(window.optionEnabled[1]);
    EXPECT_FALSE(window.optionEnabled[2]);
}

TEST_F(PageTimesTest, TheChangeTimeBoxTakesDigitsFromZeroToTwenty) {
    struct Typed {
        const char* text;
        const char* digits;
        int beeps;
    };
    // Each non-digit is dropped with one beep, so "x1y2x" keeps "12" and beeps twice, and the
    // minus in "-5" costs one beep.
    for (const Typed& t : {Typed{"1a", "1", 1}, Typed{"12", "12", 0}, Typed{"x1y2x", "12", 2}, Typed{"-5", "5", 1}}) {
        int beeps = -1;
        EXPECT_EQ(ChangeTimeDigits(t.text, beeps), t.digits) << t.text;
        EXPECT_EQ(beeps, t.beeps) << t.text;
    }

    struct Left {
        const char* text;
        bool accepted;
        int16_t time;
    };
    testutil::Scene().changeTime = 5;
    // An accepted text returns nothing and sets gChangeTime, so "" becomes 0 and "007" becomes 7.
    // A rejected text ("21", "1e1", or a number too large) returns the previous value to restore
    // and leaves gChangeTime unchanged.
    for (const Left& l : {Left{"20", true, 20}, Left{"21", false, 20}, Left{"", true, 0}, Left{"0", true, 0},
                          Left{"1e1", false, 0}, Left{"007", true, 7}, Left{"99999999999", false, 7}}) {
        const auto restored = ChangeTimeLeft(l.text);
        EXPECT_EQ(!restored.has_value(), l.accepted) << l.text;
        EXPECT_EQ(gChangeTime, l.time) << l.text;
        if (restored) {
            EXPECT_EQ(*restored, std::to_string(l.time)) << l.text;
        }
    }
    // The three rejections raise three messages, and the first one is an exclamation showing
    // gTextS108.
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text, gTextS108);
    EXPECT_EQ(ui.messages[0].style, vbExclamation);
}

TEST_F(PageTimesTest, TheRowStringFollowsTheRowsAlignments) {
    ReadCharMap("1");
    testtext::Type("A\nB\nC");
    int16_t r = gStartRow;
    for (int16_t a : {5, 0, 7}) {
        Row(r).Alignment = a;
        r = Row(r).NextRow;
    }
    // With the ten-character field off, the string is all zeros whatever the rows hold.
    EXPECT_EQ(BuildTimeString(), "0000000000");
    gTenCharFieldOn = kTrue;
    // With the field on, each row gives its alignment digit in order (5, 0, 7) and zeros pad the
    // string to ten characters.
    EXPECT_EQ(BuildTimeString(), "5070000000");
    gTenCharFieldOn = kFalse;
}

}  // namespace
