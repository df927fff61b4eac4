// The text import: the rows of a file, the report of bad rows, and the
// import into the active list with the replace question.
#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <functional>

#include "app/commit.h"
#include "app/entryload.h"
#include "app/invert.h"
#include "app/listentries.h"
#include "app/picconvert.h"
#include "app/replace.h"
#include "app/textimport.h"
#include "data/destcodes.h"
#include "data/language.h"
#include "app/screenentry.h"
#include "files/txlread.h"
#include "platform/progress.h"
#include "support/editor_text.h"
#include "support/entry_state.h"
#include "support/fake_clock.h"
#include "support/testutil.h"
#include "support/screen_scene.h"

using namespace kv;

namespace {

// Each row is valid or not as the grammar says; a bad row says why, with
// the fact that makes it bad (the tab, the number or page and its range,
// the zero bytes of UTF-16 text).
TEST(TextImportRows, TheGrammarOfARow) {
    struct Case {
        std::string line;
        bool destinations;
        bool valid;
        int number, page;
        std::string text;
        std::vector<std::string> why;  // facts in the reason of a bad row
    };
    const std::string utf16 = std::string("1\0" "2\0\t\0X\0", 8);
    const Case cases[] = {
        {"12\tCentral", true, true, 12, 1, "Central", {}},
        {"12.3\tHarbour", true, true, 12, 3, "Harbour", {}},
        {" 12 .8\tx", true, true, 12, 8, "x", {}},
        {"12.9\tx", true, false, 0, 0, "12.9\tx", {"page 9", "1 to 8"}},  // beyond the 8 pages offered
        {"12.0\tx", true, false, 0, 0, "12.0\tx", {"page 0"}},
        {"12\tA\tB", true, false, 0, 0, "12\tA\tB", {"2 tabs"}},
        {"12 Central", true, false, 0, 0, "12 Central", {"no tab"}},
        {"abc\tx", true, false, 0, 0, "abc\tx", {"number 0"}},
        {"\tx", true, false, 0, 0, "\tx", {"number 0"}},
        {"9999\tlast", true, true, 9999, 1, "last", {}},
        {"10000\tx", true, false, 0, 0, "10000\tx", {"10000", "1 to 9999"}},
        {"1000\tx", true, true, 1000, 1, "x", {}},
        {"1000\tx", false, false, 0, 0, "1000\tx", {"1000", "1 to 999"}},
        {"999\tx", false, true, 999, 1, "x", {}},
        {"7x\tleading number", true, true, 7, 1, "leading number", {}},
        {"2.5\tx", true, true, 2, 5, "x", {}},
        {"99999999999\tx", true, false, 0, 0, "99999999999\tx", {"99999999999"}},
        {"3\t", true, true, 3, 1, "", {}},
        {utf16, true, false, 0, 0, utf16, {"UTF-16"}},
    };
    for (const Case& c : cases) {
        const std::vector<ImportRow> rows = ParseImportRows(c.line, c.destinations, 8);
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0].valid, c.valid) << c.line;
        EXPECT_EQ(rows[0].number, c.number) << c.line;
        EXPECT_EQ(rows[0].page, c.page) << c.line;
        EXPECT_EQ(rows[0].text, c.text) << c.line;
        EXPECT_EQ(rows[0].lineNo, 1) << c.line;
        EXPECT_EQ(rows[0].why.empty(), c.valid) << c.line;
        for (const std::string& fact : c.why) EXPECT_NE(rows[0].why.find(fact), std::string::npos) << c.line << ": " << rows[0].why;
    }
    // The report shows UTF-16 rows without their zero bytes and carriage
    // returns, each row on a line of its own.
    const std::string crlf16 = std::string("1\0\t\0X\0\r\0\n\0", 10);
    const std::vector<ImportRow> rows = ParseImportRows(crlf16 + crlf16, true, 8);
    ASSERT_EQ(rows.size(), 3u);
    const std::string start = "Bad rows i file:\r\nu.txt\r\n\r\n1\tX    (line 1: not W";
    EXPECT_EQ(BadRowsReport(rows, "u.txt").substr(0, start.size()), start);
}

// With destination codes a key is a code, taken as the number box takes one:
// as written (leading zeros too) when the project allows its characters at
// their places, in the settings' letter case, else the row says that the
// import does not take that code (not that its number is 0).
TEST(TextImportRows, WithCodesAKeyIsACode) {
    struct Case {
        std::string line;
        bool valid;
        std::string code;
        int page;
        std::string why;
    };
    const Case cases[] = {
        {"12	x", true, "12  ", 1, ""},
        {"012.2	x", true, "012 ", 2, ""},
        {"0601	Hospital", true, "0601", 1, ""},
        {"0602.2	via Centre", true, "0602", 2, ""},
        {"0602 .2	x", true, "0602", 2, ""},
        {" 12	x", true, " 12 ", 1, ""},
        {"12A	x", true, "12A ", 1, ""},
        {"1a2.3	x", true, "1A2 ", 3, ""},
        // Four places, letters in the middle two, as the settings allow.
        {"1ab2	x", true, "1Ab2", 1, ""},
        {"1ab2.2	x", true, "1Ab2", 2, ""},
        {"12AB	x", false, "", 0, "code 12AB is not one the import takes"},
        {"B22	x", false, "", 0, "code B22 is not one the import takes"},
        {"12345	x", false, "", 0, "code 12345 is not one the import takes"},
        {"06010	x", false, "", 0, "code 06010 is not one the import takes"},
        {"  	x", false, "", 0, "code    is not one the import takes"},
        {"1AAAA	x", false, "", 0, "code 1AAAA is not one the import takes"},
        {"12A.9	x", false, "", 0, "page 9"},
    };
    for (const Case& c : cases) {
        const std::vector<ImportRow> rows = ParseImportRows(c.line, true, 8, true);
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0].valid, c.valid) << c.line << ": " << rows[0].why;
        EXPECT_EQ(rows[0].code, c.code) << c.line;
        EXPECT_EQ(rows[0].page, c.page) << c.line;
        EXPECT_NE(rows[0].why.find(c.why), std::string::npos) << c.line << ": " << rows[0].why;
    }
    // Without codes a key that is not a number stays a number 0.
    EXPECT_NE(ParseImportRows("B22	x", true, 8)[0].why.find("number 0 is not one of 1 to 9999"), std::string::npos);
    // A project that allows B first takes it.
    const auto allowed = gAllowedCodeChars;
    gAllowedCodeChars[0] += "B";
    const std::vector<ImportRow> b = ParseImportRows("b22	x", true, 8, true);
    gAllowedCodeChars = allowed;
    ASSERT_TRUE(b[0].valid) << b[0].why;
    EXPECT_EQ(b[0].code, "B22 ");
}

TEST(TextImportRows, CommentsAndEmptyLinesAreSkippedAndLinesEndInCrLfOrLf) {
    const std::vector<ImportRow> rows = ParseImportRows("; head\r\n\r\n1\tA\r\n\n2\tB\n;x\n3 bad\r\n4\tD", true, 8);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].text, "A");
    EXPECT_EQ(rows[1].text, "B");
    EXPECT_FALSE(rows[2].valid);
    EXPECT_EQ(rows[2].text, "3 bad");
    EXPECT_EQ(rows[3].text, "D");
    EXPECT_EQ(rows[2].lineNo, 7);
    EXPECT_EQ(BadRowsReport(rows), "Bad rows i file:\r\n\r\n3 bad    (line 7: no tab)\r\n");
    EXPECT_EQ(BadRowsReport({}), "");
    EXPECT_TRUE(ParseImportRows("; only\n;comments\r\n", true, 8).empty());
}

// The replace question answered from a queue.
class ImportUi : public testmarkup::Ui {
public:
    int32_t ReplaceQuestion(const std::string& question) override {
        questions.push_back(question);
        if (replies.empty()) return -1;
        const int32_t r = replies.front();
        replies.pop_front();
        return r;
    }
    std::vector<std::string> questions;
    std::deque<int32_t> replies;

    // The run's window, as the steps are shown; a step of the run may move
    // the clock on.
    void StartRun() override { runs.push_back({}); }
    void ShowProgress(const std::string& text, int32_t done, int32_t total) override {
        runs.back().shown.push_back({done, total});
        runs.back().text = text;
    }
    void EndRun() override { runs.back().ended = true; }
    void DoEvents() override {
        FakeUi::DoEvents();
        if (onEvents) onEvents();
    }
    struct Run {
        std::vector<std::pair<int32_t, int32_t>> shown;
        std::string text;
        bool ended = false;
    };
    std::vector<Run> runs;
    std::function<void()> onEvents;
};

class TextImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        testentry::ResetAll();
        testentry::GraphicSign(2, "FRONT", 112, 16, 0);
        window.ChangeAddress(0, false, true);
        ReadCharMap("1");
        // The question texts come from the language file.
        gLanguageFile = std::string(KIVAR_DATA_DIR) + "/English.lng";
        gLanguage = "English";
    }
    void TearDown() override { testentry::ResetAll(); }

    std::string File(const std::string& content) {
        const std::string path = dir.file("list.txt");
        testutil::WriteFile(path, content);
        return path;
    }
    // A destination whose FRONT page 1 holds `text`.
    void Existing(int16_t n, const std::string& text) {
        if (gCurrentDest != n) NameEntry(n);
        int16_t sign = 0;
        SkrivTextISkylt(text, 0, sign);
    }
    static std::string Front(int16_t n) { return GetSignText(gDestList[static_cast<size_t>(n)].Text, 2); }

    testutil::TempDir dir;
    testentry::Window window;
    ImportUi ui;
};

TEST_F(TextImportTest, ValidRowsAreWrittenAfterTheReportOfTheBadOnes) {
    // Rows are Windows-1252 bytes: 14 holds ö and Å.
    const std::string path =
        File("; list\r\n12\tCentral\r\nbad line\r\n12.2\tHarbour\r\n\r\n13\tAirport\r\n14\tMalm\xF6 \xC5s\r\n");
    ImportTextFile(path);
    ASSERT_EQ(ui.messages.size(), 1u);
    // The file below the specified first line; each bad row with its line
    // and why.
    EXPECT_EQ(ui.messages[0].text, "Bad rows i file:\r\n" + path + "\r\n\r\nbad line    (line 3: no tab)\r\n");
    EXPECT_EQ(ui.messages[0].style, vbOKCancel);
    EXPECT_EQ(Front(12), "\xff" "FRONT# Central# Harbour");
    EXPECT_EQ(Front(13), "\xff" "FRONT# Airport");
    EXPECT_EQ(Front(14), "\xff" "FRONT# Malm\xF6 \xC5s");
    // The code follows the entry's number.
    EXPECT_EQ(gDestList[12].Code, "12  ");
    EXPECT_EQ(gDestList[13].Code, "13  ");
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(TextImportTest, CancelAtTheReportWritesNothing) {
    ui.answers = {vbCancel};
    ImportTextFile(File("1\tA\n2 B\n"));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(gDestList[1].Text.empty());
}

TEST_F(TextImportTest, AMissingFileOrOneOfCommentsOnly) {
    const std::string missing = dir.file("none.txt");
    ImportTextFile(missing);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, missing + " not found!");
    EXPECT_EQ(ui.messages[0].style, vbCritical);
    ui.messages.clear();
    ImportTextFile(File(";a\n\n;b\n"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(DestList.ListCount(), 0);
}

TEST_F(TextImportTest, ExtraTextsTakeNumbersUpTo999) {
    testutil::Scene().destListActive = kFalse;
    ui.answers = {vbOK, vbOK};  // the report, then the question before the first extra text
    ImportTextFile(File("1000\tX\n5\tFive\n"));
    const std::string& report = ui.messages.at(0).text;
    EXPECT_EQ(report.substr(0, report.find("    (")), "Bad rows i file:\r\n" + dir.file("list.txt") + "\r\n\r\n1000\tX");
    EXPECT_NE(report.find("1 to 999"), std::string::npos) << report;
    EXPECT_EQ(GetSignText(gExtraList[5].Text, 2), "\xff" "FRONT# Five");
}

TEST_F(TextImportTest, TheReplaceQuestionForPagesThatHoldText) {
    for (int16_t n = 1; n <= 4; ++n) Existing(n, "OLD" + std::to_string(n));
    const std::string file = File("1\tA\n2\tB\n5\tNEW\n3\tC\n4\tD\n");

    // Yes, No, then Yes to all: 4 is replaced without a question; 5 is new.
    ui.replies = {kReplaceYes, kReplaceNo, kReplaceYesToAll};
    ImportTextFile(file);
    ASSERT_EQ(ui.questions.size(), 3u);
    EXPECT_EQ(ui.questions[0], "Destination 1, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced.");
    EXPECT_EQ(ui.questions[2], "Destination 3, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced.");
    EXPECT_EQ(Front(1), "\xff" "FRONT# A");
    EXPECT_EQ(Front(2), "\xff" "FRONT# OLD2");
    EXPECT_EQ(Front(3), "\xff" "FRONT# C");
    EXPECT_EQ(Front(4), "\xff" "FRONT# D");
    EXPECT_EQ(Front(5), "\xff" "FRONT# NEW");

    // The next import asks again; No to all skips every existing page while
    // new entries are still written.
    ui.questions.clear();
    ui.replies = {kReplaceNoToAll};
    ImportTextFile(File("1\tX\n2\tX\n6\tSIX\n"));
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(Front(1), "\xff" "FRONT# A");
    EXPECT_EQ(Front(2), "\xff" "FRONT# OLD2");
    EXPECT_EQ(Front(6), "\xff" "FRONT# SIX");
}

TEST_F(TextImportTest, OnlyTheCurrentSignTakesTheRows) {
    // REAR is shown too, its editor still holding an entry opened before.
    testentry::GraphicSign(5, "REAR", 48, 8, 1);
    testentry::TypeOn(window, 2, "1", "OLD");
    testentry::TypeOn(window, 5, "1", "KEEP");
    testutil::Scene().currentDest = 3;
    Save(kCommitOnly);
    const std::string rear = GetSignText(gDestList[3].Text, 5);
    ASSERT_EQ(rear, "\xff" "REAR# KEEP");
    window.ChangeAddress(0, false, true);
    RefreshEditor(0, 0);

    ui.replies = {kReplaceYes};
    ImportTextFile(File("3\tNEW\n4\tFOUR\n"));
    EXPECT_EQ(Front(3), "\xff" "FRONT# NEW");
    EXPECT_EQ(GetSignText(gDestList[3].Text, 5), rear);
    EXPECT_EQ(gDestList[4].Text, "\xff" "FRONT# FOUR");
    EXPECT_EQ(SignInfoOf(5).Shown, kTrue);
}

TEST_F(TextImportTest, TheSignEditedStartsEmpty) {
    // A text sign whose strip shows what was open before.
    testentry::TextSign(4, "TXT", 12);
    SignInfoOf(2).Shown = kFalse;
    testentry::EditTextSign(4);
    testentry::TypeOnStrip("OLD");
    ASSERT_TRUE(PrepareTextImport());
    ImportTextFile(File("7\tNEW\n"));
    EXPECT_EQ(GetSignText(gDestList[7].Text, 4), "\xff" "TXT# NEW");

    // The graphic sign's editor too; unsaved edits are asked about first.
    SignInfoOf(4).Shown = kFalse;
    SignInfoOf(2).Shown = kTrue;
    gTextSignActive = kFalse;
    gCurrentSign = 2;
    ReadCharMap("1");
    testtext::Type("OLD");
    gTextModified = kTrue;
    ui.answers = {vbCancel};
    EXPECT_FALSE(PrepareTextImport());
    EXPECT_NE(PageFirstCell(), 0);
    ui.answers = {vbOK};
    ASSERT_TRUE(PrepareTextImport());
    EXPECT_EQ(PageFirstCell(), 0);
    ImportTextFile(File("8\tEIGHT\n"));
    EXPECT_EQ(Front(8), "\xff" "FRONT# EIGHT");
}

TEST_F(TextImportTest, AnInvertedTextLetGoIsNotStoredWithTheFirstRow) {
    // A record that keeps an inverted-text store takes a row.
    Existing(5, "FIVE");
    gDestList[5].AltText = gDestList[5].SignData;
    // The page open shows an inverted text; the user lets it go.
    testutil::Scene().currentDest = 2;
    testtext::Type("OLD");
    InvertTextToGraph();
    gTextModified = kTrue;
    ui.answers = {vbOK};
    ASSERT_TRUE(PrepareTextImport());
    ui.replies = {kReplaceYes};
    ImportTextFile(File("5\tNEW\n6\tSIX\n"));
    EXPECT_EQ(Front(5), "\xff" "FRONT# NEW");
    // Its store holds the row's own bytes, not the text inverted before.
    for (int16_t n : {5, 6}) {
        const DestRecord& r = gDestList[static_cast<size_t>(n)];
        if (!r.AltText.empty()) EXPECT_EQ(testentry::DataOf(r, 2), GetSignSection(r.AltText, 2)) << n;
    }
}

TEST_F(TextImportTest, TheOtherSignsShowTheEntryTheNumberBoxNamesAfterwards) {
    // Destination 7 holds REAR and LINE but no FRONT page; 3 is open.
    testentry::GraphicSign(5, "REAR", 48, 8, 1);
    testentry::RouteNumberSign(7, "LINE");
    SignInfoOf(2).Shown = kFalse;
    auto store = [&](int16_t n, const std::string& rear, const std::string& line) {
        testutil::Scene().currentDest = n;
        window.number = std::to_string(n);
        SetRouteText(line);
        NoteContentToStore(kRouteBoxEditor);
        testentry::TypeOn(window, 5, "1", rear);
        Save(kCommitOnly);
        RefreshEditor(0, 0);
    };
    store(7, "KEEP", "66");
    store(3, "OLD", "12");
    SignInfoOf(2).Shown = kTrue;
    ASSERT_EQ(testentry::TextOf(gDestList[7], 5), "\xff" "REAR# KEEP");
    ASSERT_EQ(testentry::TextOf(gDestList[7], 7), "\xff" "LINE# 66");
    window.ChangeAddress(0, false, true);
    gCurrentSign = 2;
    testutil::Scene().currentDest = 3;
    LoadCurrentEntry(true);
    ASSERT_EQ(testeditor::PictureText(1, window.active), "OLD");
    ASSERT_EQ(window.routeBox, "12");

    ASSERT_TRUE(PrepareTextImport());
    ImportTextFile(File("6\tSIX\n"));
    // Save and new went on to 7, the next number free for FRONT: every
    // shown sign shows what 7 holds.
    EXPECT_EQ(window.number, "7");
    EXPECT_EQ(testeditor::PictureText(1, window.active), "KEEP");
    EXPECT_EQ(window.routeBox, "66");
    // A Save there keeps 7's pages.
    Save(kCommitOnly);
    EXPECT_EQ(testentry::TextOf(gDestList[7], 5), "\xff" "REAR# KEEP");
    EXPECT_EQ(testentry::TextOf(gDestList[7], 7), "\xff" "LINE# 66");
    EXPECT_EQ(testentry::TextOf(gDestList[3], 5), "\xff" "REAR# OLD");
}

TEST_F(TextImportTest, ALastRowNotReplacedLeavesItsEntryShownAsItIs) {
    Existing(3, "OLD");
    RefreshEditor(0, 0);
    ASSERT_TRUE(PrepareTextImport());
    ui.replies = {kReplaceNo};
    ImportTextFile(File("3\tNEW\n"));
    EXPECT_EQ(std::stoi(window.number), 3);
    EXPECT_EQ(testeditor::PictureText(0, window.active), "OLD");
    Save(kCommitOnly);
    EXPECT_EQ(Front(3), "\xff" "FRONT# OLD");

    // On a later page, the changing texts show it.
    RefreshEditor(0, 0);
    testutil::Scene().currentDest = 4;
    int16_t sign = 0;
    SkrivTextISkylt("P1", 0, sign);
    testutil::Scene().currentDest = 4;
    window.number = "4";
    testutil::Scene().currentPage = 2;
    SkrivTextISkylt("P2", 0, sign);
    ASSERT_EQ(Front(4), "\xff" "FRONT# P1# P2");
    ASSERT_TRUE(PrepareTextImport());
    ui.replies = {kReplaceNo};
    ImportTextFile(File("4.2\tNEW\n"));
    EXPECT_EQ(std::stoi(window.number), 4);
    EXPECT_EQ(gCurrentPage, 2);
    EXPECT_EQ(testeditor::PictureText(0, window.active), "P2");
    EXPECT_TRUE(window.frameShown);
    EXPECT_EQ(window.selected, 2);
}

// An imported row changes the text of its page of the current sign and
// nothing else of the entry: the change time and blackout stay the entry's
// own (its page marks too), whatever the window's boxes show from the
// entry loaded before; a new entry gets the default change time and
// blackout off.
TEST_F(TextImportTest, ARowChangesOnlyItsPageNotTheEntrysTimeOrBlackout) {
    struct WindowBoxes {
        int16_t time;
        bool blackOut;
    };
    for (const WindowBoxes& boxes : {WindowBoxes{3, false}, WindowBoxes{15, true}}) {
        SCOPED_TRACE(boxes.blackOut ? "blackout box ticked" : "blackout box clear");
        ClearLists();
        DestList.Clear();
        // Destination 2: two pages, 12 seconds, blackout; 5: one page, 7
        // seconds, no blackout.
        Existing(2, "OLD");
        testutil::Scene().currentDest = 2;
        window.number = "2";
        testutil::Scene().currentPage = 2;
        int16_t sign = 0;
        SkrivTextISkylt("OLD2", 0, sign);
        Existing(5, "FIVE");
        DestRecord& two = gDestList[2];
        two.ChangeTime = 12;
        two.Flag = kTrue;
        two.SignData = SetPageTimes(two.SignData, 12);
        gDestList[5].ChangeTime = 7;
        gDestList[5].Flag = kFalse;
        const DestRecord twoBefore = two, fiveBefore = gDestList[5];
        gDefaultChangeTime = 4;
        testutil::Scene().changeTime = boxes.time;
        SetBlackout(boxes.blackOut);
        RefreshEditor(0, 0);

        ui.replies = {kReplaceYesToAll};
        ImportTextFile(File("2\tXRAY\n5.2\tFIVE 2\n9\tNEW\n"));
        EXPECT_EQ(Front(2), "\xff" "FRONT# XRAY# OLD2");
        EXPECT_EQ(two.ChangeTime, 12);
        EXPECT_EQ(two.Flag, kTrue);
        // Page 2 stays as it was, behind its mark of 12 seconds.
        const std::string page2 = std::string("\xb0\x0c") + GetRow(2, GetSectionText(2, twoBefore.SignData));
        EXPECT_EQ(GetSectionText(2, two.SignData).substr(GetSectionText(2, two.SignData).find('\xb0')), page2);
        EXPECT_EQ(two.Code, twoBefore.Code);

        const DestRecord& five = gDestList[5];
        EXPECT_EQ(Front(5), "\xff" "FRONT# FIVE# FIVE 2");
        EXPECT_EQ(five.ChangeTime, 7);
        EXPECT_EQ(five.Flag, kFalse);
        // The new page's mark carries the entry's 7 seconds; page 1 stays.
        const std::string section = GetSectionText(2, five.SignData);
        ASSERT_NE(section.find('\xb0'), std::string::npos);
        EXPECT_EQ(section.substr(0, section.find('\xb0') + 2),
                  GetSectionText(2, fiveBefore.SignData) + std::string("\xb0\x07"));

        const DestRecord& fresh = gDestList[9];
        EXPECT_EQ(Front(9), "\xff" "FRONT# NEW");
        EXPECT_EQ(fresh.ChangeTime, 4);
        EXPECT_EQ(fresh.Flag, kFalse);
    }
}

// In a project with destination codes a row's number is a code: the row
// goes to the destination that has it (the question names it), and a
// number that no destination has makes a new destination with that code;
// a destination whose record number happens to be the row's is not touched.
TEST_F(TextImportTest, WithCodesARowsNumberIsTheDestinationsCode) {
    gTxlVersion = 6;
    gDestCodesOn = kTrue;
    // Each stored under the code its number box names.
    NameNewCode(1, "5");
    Existing(1, "FIVE");
    NameNewCode(2, "1A2");
    Existing(2, "ONE A TWO");
    // Record 5 holds the destination coded 9.
    NameNewCode(5, "9");
    Existing(5, "NINE");
    ASSERT_EQ(gDestList[1].Code, "5   ");
    ASSERT_EQ(gDestList[2].Code, "1A2 ");
    ASSERT_EQ(gDestList[5].Code, "9   ");
    const DestRecord oneATwo = gDestList[2];

    ui.replies = {kReplaceYes};
    ImportTextFile(File("2\tXRAY\n5\tNEW FIVE\n"));
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Destination 5, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."}));
    EXPECT_EQ(Front(1), "\xff" "FRONT# NEW FIVE");
    EXPECT_EQ(Front(5), "\xff" "FRONT# NINE");
    EXPECT_EQ(gDestList[2].Text, oneATwo.Text);
    EXPECT_EQ(gDestList[2].SignData, oneATwo.SignData);
    int16_t coded2 = 0;
    ASSERT_TRUE(FindDestByCode("2   ", coded2));
    EXPECT_NE(coded2, 2);
    EXPECT_EQ(Front(coded2), "\xff" "FRONT# XRAY");
    // Four destinations, each under its code.
    int used = 0;
    for (const DestRecord& r : gDestList) used += r.Text.empty() ? 0 : 1;
    EXPECT_EQ(used, 4);
    EXPECT_EQ(DestList.ListCount(), 4);
}

TEST_F(TextImportTest, ASignOfOnePageHoldsNothingOnItsLaterPages) {
    Existing(3, "ONE");
    testutil::Scene().currentDest = 3;
    testutil::Scene().currentPage = 1;
    EXPECT_TRUE(CurrentEntryExists());
    testutil::Scene().currentPage = 2;
    EXPECT_FALSE(CurrentEntryExists());
    testutil::Scene().currentDest = 4;
    testutil::Scene().currentPage = 1;
    EXPECT_FALSE(CurrentEntryExists());
}

// Every destination 1..9999 holds a page of FRONT: no number is free for
// the sign after any row. Without codes each row names its own entry, so
// every row is written and nothing is said of free numbers.
TEST_F(TextImportTest, AFullListTakesEveryRowIntoItsOwnEntry) {
    gTextS102 = "No free number left!";
    Existing(1, "OLD");
    for (int n = 2; n < kDestCount; ++n) {
        gDestList[static_cast<size_t>(n)] = gDestList[1];
        gDestList[static_cast<size_t>(n)].Code = PadCode(std::to_string(n));
    }
    ui.messages.clear();
    ui.replies = {kReplaceYes, kReplaceYesToAll};
    ImportTextFile(File("7\tSEVEN\n8\tEIGHT\n9\tNINE\n10\tTEN\n9999\tLAST\n"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(Front(7), "\xff" "FRONT# SEVEN");
    EXPECT_EQ(Front(8), "\xff" "FRONT# EIGHT");
    EXPECT_EQ(Front(9), "\xff" "FRONT# NINE");
    EXPECT_EQ(Front(10), "\xff" "FRONT# TEN");
    EXPECT_EQ(Front(9999), "\xff" "FRONT# LAST");
    for (int16_t n : {6, 11, 9998}) EXPECT_EQ(Front(n), "\xff" "FRONT# OLD") << n;
    ASSERT_EQ(ui.runs.size(), 1u);
    EXPECT_TRUE(ui.runs[0].ended);

    // With one number free the rows go on, and that number takes no row
    // the file does not name.
    gDestList[500] = DestRecord{};
    ui.messages.clear();
    ui.replies = {kReplaceYesToAll};
    ImportTextFile(File("8\tEIGHT\n9\tNINE\n"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Front(9), "\xff" "FRONT# NINE");
    EXPECT_TRUE(gDestList[500].Text.empty());
}

// With codes and every record in use, a row whose code a destination has is
// written; a row of a code no destination has needs a new record, and there
// is none: it is not written, and the message comes once, after the run,
// naming the first such row.
TEST_F(TextImportTest, WithCodesAFullListWritesTheRowsOfExistingCodesAndNamesTheFirstRowNotWritten) {
    gTextS102 = "No free number left!";
    gTxlVersion = 6;
    gDestCodesOn = kTrue;
    Existing(1, "OLD");
    DestList.Clear();
    for (int n = 1; n < kDestCount; ++n) {
        gDestList[static_cast<size_t>(n)] = gDestList[1];
        gDestList[static_cast<size_t>(n)].Code = PadCode(std::to_string(n));
        AddListLine(static_cast<int16_t>(n), true);
    }
    const auto before = gDestList;
    ui.messages.clear();
    ui.replies = {kReplaceYesToAll};
    ImportTextFile(File("; new codes among old ones\n7\tSEVEN\n12A\tNEW A\n8\tEIGHT\n77A.2\tNEW B\n9999\tLAST\n"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No free number left!\r\nThe first row not written: line 3, 12A\tNEW A\r\n"
                                   "2 rows that need a new destination were not written.");
    EXPECT_EQ(ui.messages[0].style, vbExclamation);
    EXPECT_EQ(Front(7), "\xff" "FRONT# SEVEN");
    EXPECT_EQ(Front(8), "\xff" "FRONT# EIGHT");
    EXPECT_EQ(Front(9999), "\xff" "FRONT# LAST");
    int16_t none = 0;
    EXPECT_FALSE(FindDestByCode("12A ", none));
    EXPECT_FALSE(FindDestByCode("77A ", none));
    for (int n = 1; n < kDestCount; ++n) {
        if (n == 7 || n == 8 || n == 9999) continue;
        const DestRecord &got = gDestList[static_cast<size_t>(n)], &was = before[static_cast<size_t>(n)];
        ASSERT_TRUE(got.Text == was.Text && got.SignData == was.SignData && got.AltText == was.AltText &&
                    got.Code == was.Code && got.ChangeTime == was.ChangeTime && got.Flag == was.Flag)
            << n;
    }
}

// A code that is not a number goes to the destination that has it, or to a
// new destination with that code.
TEST_F(TextImportTest, WithCodesARowKeyedByACodeOfLettersIsTaken) {
    gTxlVersion = 6;
    gDestCodesOn = kTrue;
    NameNewCode(1, "1A2");
    Existing(1, "OLD");
    ui.replies = {kReplaceYes};
    ImportTextFile(File("1A2\tXRAY\n3C\tNEW\n"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Destination 1A2, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."}));
    EXPECT_EQ(Front(1), "\xff" "FRONT# XRAY");
    int16_t coded = 0;
    ASSERT_TRUE(FindDestByCode("3C  ", coded));
    EXPECT_NE(coded, 1);
    EXPECT_EQ(Front(coded), "\xff" "FRONT# NEW");
}

// The signs hidden while the rows are written come back as they were,
// their route-number display too: a Save after the import stores the
// route-number reference of a sign that shows the route number.
TEST_F(TextImportTest, AfterTheImportASaveStillStoresTheRouteNumberReference) {
    testentry::RouteNumberSign(7, "LINE");
    SignInfoOf(7).Shown = kFalse;
    SignInfoOf(7).RouteNoShown = kTrue;
    ImportTextFile(File("3\tTHREE\n"));
    EXPECT_EQ(SignInfoOf(7).RouteNoShown, kTrue);
    EXPECT_EQ(SignInfoOf(2).Shown, kTrue);
    testentry::TypeOn(window, 2, "1", "A");
    testutil::Scene().currentDest = 12;
    Save(kCommitOnly);
    EXPECT_EQ(testentry::TextOf(gDestList[12], 7), "\xff" "LINE# <L>");
    EXPECT_EQ(testentry::TextOf(gDestList[12], 2), "\xff" "FRONT# A");
}

TEST_F(TextImportTest, RowsThatLostCharactersAreReportedAfterTheRun) {
    // The font has É but no Ø; the text sign holds 12 characters.
    ImportTextFile(File("13\tCAF\xC9 \xD8ST\n14\tPLAIN\n14.2\t\xD8\xD8\n"));
    EXPECT_EQ(Front(13), "\xff" "FRONT# CAF\xC9 ST");
    // A row the sign took nothing of is not written: no empty page 2.
    EXPECT_EQ(Front(14), "\xff" "FRONT# PLAIN");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Characters the sign could not take were left out of these rows:\r\n\r\n"
              "13\tCAF\xC9 \xD8ST\t(left out: \xD8)\r\n"
              "\r\nThese rows were not written, the sign could take none of their characters:\r\n\r\n"
              "14.2\t\xD8\xD8\r\n");
    EXPECT_EQ(ui.messages[0].style, vbExclamation);

    // A text sign that is full takes the first characters only.
    ui.messages.clear();
    testentry::TextSign(4, "TXT", 12);
    SignInfoOf(2).Shown = kFalse;
    testentry::EditTextSign(4);
    ImportTextFile(File("20\tABCDEFGHIJKLMNOP\n21\tSHORT\n"));
    EXPECT_EQ(GetSignText(gDestList[20].Text, 4), "\xff" "TXT# ABCDEFGHIJKL");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Characters the sign could not take were left out of these rows:\r\n\r\n"
              "20\tABCDEFGHIJKLMNOP\t(left out: MNOP)\r\n");
}

TEST(TextImportRows, ReportsCutVeryLongLines) {
    // A line of 2 MB without a tab: the report names it by its start.
    const std::string line = "no number " + std::string(2'000'000, 'x');
    const std::vector<ImportRow> rows = ParseImportRows("1\tA\r\n" + line + "\r\n2\tB\r\n", true, 8);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[1].valid);
    EXPECT_EQ(BadRowsReport(rows), "Bad rows i file:\r\n\r\n" + line.substr(0, kReportLineLength) + "...    (line 2: no tab)\r\n");
    EXPECT_EQ(LeftOutReport({{5, 1, std::string(150, 'y'), "z", ""}}),
              "Characters the sign could not take were left out of these rows:\r\n\r\n5\t" +
                  std::string(kReportLineLength - 2, 'y') + "...\t(left out: z)\r\n");
    EXPECT_EQ(LeftOutReport({}), "");
}

TEST_F(TextImportTest, ARunOfMoreThanASecondShowsItsProgress) {
    FakeClock clock;
    const int rows = 20;
    std::string file;
    for (int n = 1; n <= rows; ++n) file += std::to_string(n) + "\tROW" + std::to_string(n) + "\r\n";
    const std::string path = File(file);

    // A quick run shows nothing.
    ImportTextFile(path);
    ASSERT_EQ(ui.runs.size(), 1u);
    EXPECT_TRUE(ui.runs[0].shown.empty());
    EXPECT_TRUE(ui.runs[0].ended);

    // Every pass of the event loop takes a tenth of a second: the window
    // shows once a second has passed, then moves on with the rows.
    ui.runs.clear();
    ui.replies = {kReplaceYesToAll};
    int rowsWhenShown = -1;
    ui.onEvents = [&] {
        clock.Advance(0.1);
        if (rowsWhenShown < 0 && !ui.runs.back().shown.empty()) rowsWhenShown = ui.runs.back().shown[0].first;
    };
    ImportTextFile(path);
    ASSERT_EQ(ui.runs.size(), 1u);
    const ImportUi::Run& run = ui.runs[0];
    ASSERT_FALSE(run.shown.empty());
    EXPECT_EQ(run.text, "Importing rows");
    // Three passes a row: the first second has gone after four rows.
    EXPECT_EQ(run.shown.front(), (std::pair<int32_t, int32_t>{4, rows}));
    EXPECT_EQ(run.shown.back(), (std::pair<int32_t, int32_t>{rows, rows}));
    for (size_t i = 1; i < run.shown.size(); ++i) EXPECT_GT(run.shown[i].first, run.shown[i - 1].first);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(Front(rows), "\xff" "FRONT# ROW20");
}

// The work of an import grows with its rows: ten times the rows into a
// list that grows with them take about ten times as long, not a hundred.
// Each size is timed a few times, the quickest counts, and the bound is
// generous; a search through every line at every row made it 90.
TEST_F(TextImportTest, TheWorkGrowsLinearlyWithTheRows) {
    auto content = [](int rows) {
        std::string file;
        for (int n = 1; n <= rows; ++n) file += std::to_string(n) + "\tROW " + std::to_string(n) + "\r\n";
        return file;
    };
    const std::string small = File(content(400));
    const std::string large = dir.file("large.txt");
    testutil::WriteFile(large, content(4000));
    // The processor time of this process, not the wall clock: other work on
    // a busy machine does not count.
    auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    auto time = [&](const std::string& path) {
        ClearLists();
        DestList.Clear();
        const double start = cpu();
        ImportTextFile(path);
        return cpu() - start;
    };
    double quickestSmall = 1e9, quickestLarge = 1e9;
    for (int i = 0; i < 3; ++i) {
        quickestSmall = std::min(quickestSmall, time(small));
        quickestLarge = std::min(quickestLarge, time(large));
    }
    ASSERT_EQ(DestList.ListCount(), 4000);
    EXPECT_LT(quickestLarge / quickestSmall, 25.0) << "ratio " << quickestLarge / quickestSmall << ": " << quickestSmall << " s for 400 rows, " << quickestLarge << " s for 4000";
}

// Codes as a user types or imports them: leading zeros, letters, lower
// case, and a code a destination has (0120). Each is read back by the code
// it is stored under.
struct TypedCode {
    const char* key;     // as typed into the number box or written in a row
    const char* stored;  // the destination's code afterwards
};
const TypedCode kTypedCodes[] = {
    {"0601", "0601"}, {"0602", "0602"}, {"012", "012 "}, {"12", "12  "},
    {"1a2", "1A2 "},  {"1ab2", "1Ab2"}, {"0120", "0120"},
};

class TypedCodes : public TextImportTest {
protected:
    void SetUp() override {
        TextImportTest::SetUp();
        gTxlVersion = 7;
        gDestCodesOn = kTrue;
        // The destination coded 0120 is record 1.
        NameNewCode(1, "0120");
        Existing(1, "OLD FERRY");
        AddListLine(1, true);
        ASSERT_EQ(gDestList[1].Code, "0120");
    }
    // The FRONT text of the destination stored under `code`; "" for none.
    static std::string FrontOfCode(const std::string& code) {
        int16_t n = 0;
        return FindDestByCode(code, n) ? Front(n) : std::string();
    }
    static int Destinations() {
        int used = 0;
        for (const DestRecord& r : gDestList) used += r.Text.empty() ? 0 : 1;
        return used;
    }
};

TEST_F(TypedCodes, TheNumberBoxStoresEachCodeAsTyped) {
    int made = 1;
    for (const TypedCode& c : kTypedCodes) {
        SCOPED_TRACE(c.key);
        const CurrentNumberCheck r = CheckCurrentNumber(c.key);
        EXPECT_EQ(r.boxText, c.stored);
        EXPECT_EQ(NamedCode(), c.stored);
        if (std::string(c.stored) == "0120") {
            // A code a destination has names that destination.
            EXPECT_EQ(gCurrentDest, 1);
            continue;
        }
        RefreshEditor(0, 0);
        testentry::TypeOn(window, 2, "1", "BOX");
        Save(kCommitOnly);
        EXPECT_EQ(FrontOfCode(c.stored), "\xff" "FRONT# BOX");
        EXPECT_EQ(Destinations(), ++made);
    }
    EXPECT_EQ(FrontOfCode("0120"), "\xff" "FRONT# OLD FERRY");
}

TEST_F(TypedCodes, TheTextImportStoresEachRowUnderItsCodeAsWritten) {
    std::string file;
    for (const TypedCode& c : kTypedCodes) file += std::string(c.key) + "\t" + c.key + " ROW\n";
    file += "0602.2\tvia Centre\n";
    ui.replies = {kReplaceYes};
    ImportTextFile(File(file));
    EXPECT_TRUE(ui.messages.empty());
    // The row for 0120 is that destination, asked about by its code.
    EXPECT_EQ(ui.questions, (std::vector<std::string>{"Destination 0120, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."}));
    for (const TypedCode& c : kTypedCodes) {
        SCOPED_TRACE(c.key);
        const std::string front = FrontOfCode(c.stored);
        EXPECT_EQ(front.substr(0, front.find("# ", 7)), "\xff" "FRONT# " + std::string(c.key) + " ROW");
    }
    EXPECT_EQ(FrontOfCode("0602"), "\xff" "FRONT# 0602 ROW# via Centre");
    // No destination was made for what a number would have been (601, 120).
    int16_t none = 0;
    for (const char* code : {"601 ", "602 ", "120 "}) EXPECT_FALSE(FindDestByCode(code, none)) << code;
    EXPECT_EQ(Destinations(), 7);
}

}  // namespace
