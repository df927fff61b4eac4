/*
 * Checks how a font's character map is read into the forward and reverse tables, how the mapped
 * characters are stepped through, and which hooks a read calls. Also checks how the font list and
 * its ids are built from font entries, settings and language texts. Each test starts and ends with
 * ResetAllState and gets its own temporary font directory. WriteMap puts a map at
 * <dir>/<id>/<id>map.txt.
 */
#include <gtest/gtest.h>

#include "app/fontselect.h"
#include "data/charmap.h"
#include "data/fontlist.h"
#include "data/ini.h"
#include "data/language.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/fake_window.h"
#include "support/testutil.h"

using namespace kv;
using testutil::CrLf;

namespace {

class CharMapTest : public ::testing::Test {
protected:
    // gFontPath is set after the reset, so every map this test reads comes from its own temporary
    // directory.
    void SetUp() override {
        kv::ResetAllState();
        gFontPath = dir.path() + "\\";
    }
    void TearDown() override { kv::ResetAllState(); }
    void WriteMap(const std::string& id, const std::string& bytes) {
        testutil::WriteFile(dir.path() + "/" + id + "/" + id + "map.txt", bytes);
    }
    // Both tables start at character or glyph 32, so Map and Reverse subtract 32 and only accept
    // values from 32 up.
    int16_t Map(int c) const { return gCharMap[c - 32]; }
    int16_t Reverse(int g) const { return gCharMapReverse[g - 32]; }

    testutil::TempDir dir;
    FakeUi ui;
};

}  // namespace

TEST_F(CharMapTest, ReadsTheLinesOfAMap) {
    WriteMap("A", CrLf({
                      "  comment: a line that starts with two blanks",
                      " 32",
                      "A 65 the letter A",
                      "a 97",
                      "\xC4 35 A-diaeresis",
                      "\xBD 126 u-diaeresis, typed 252",
                      "B 7",          // below 32 even from column 2: skipped
                      "C 300",        // beyond the tables: skipped
                      "D -40",
                      "\t 66",        // character below 32: skipped
                      "",
                      "x",
                      "Z 90",
                      "Z 91",         // a later line overwrites
                  }));
    // Taken means the file was read; the font code is recorded either way, as the Missing test
    // shows too.
    EXPECT_EQ(ReadCharMap("A"), CharMapStatus::Taken);
    EXPECT_EQ(gCurrentFontCode, "A");
    EXPECT_EQ(Map(' '), 32);
    EXPECT_EQ(Map('A'), 65);
    EXPECT_EQ(Reverse(65), 'A');
    EXPECT_EQ(Map('a'), 97);
    EXPECT_EQ(Map(0xC4), 35);
    EXPECT_EQ(Reverse(35), 0xC4);
    EXPECT_EQ(Map(0xBD), 126);
    EXPECT_EQ(Map('B'), 0);
    EXPECT_EQ(Map('C'), 0);
    EXPECT_EQ(Map('D'), 0);
    EXPECT_EQ(Map('x'), 0);
    EXPECT_EQ(Map('Z'), 91);
    EXPECT_EQ(Reverse(91), 'Z');
    EXPECT_EQ(Reverse(90), 'Z');  // the earlier glyph keeps its character
    // The six mapped characters are blank, A, a, 0xC4, 0xBD and Z; each skipped line leaves its
    // character at 0.
    int mapped = 0;
    for (int c = 32; c < 250; ++c) mapped += Map(c) != 0;
    EXPECT_EQ(mapped, 6);
}

TEST_F(CharMapTest, TheBlankLineReadsFromColumnTwo) {
    // " 32": column 3 holds "2", below 32, so the number is read from column 2.
    WriteMap("b", CrLf({" 32 blank", "1 49"}));
    ReadCharMap("b");
    EXPECT_EQ(Map(' '), 32);
    EXPECT_EQ(Map('1'), 49);
}

TEST_F(CharMapTest, PlaceholdersAlwaysMapToThemselves) {
    // The lines for 0xFA and 0xFC are ignored, because 250..254 always map to themselves. A
    // character may still map onto glyph 254, as A does here.
    WriteMap("A", CrLf({"\xFA 65", "\xFC 66", "A 254"}));
    ReadCharMap("A");
    for (int c = 250; c <= 254; ++c) {
        EXPECT_EQ(Map(c), c);
        EXPECT_EQ(Reverse(c), c);
    }
    EXPECT_EQ(Map('A'), 254);
}

TEST_F(CharMapTest, MissingMapLeavesEmptyTables) {
    WriteMap("A", CrLf({"A 65"}));
    ReadCharMap("A");
    int calls = 0;
    // Neither the measuring hook nor the window label may run when a map file is absent.
    gFontHooks.measureChar = [&](const std::string&, int16_t) { ++calls; };
    testutil::FontWindow window;
    window.label = [&](const std::string&) { ++calls; };
    EXPECT_EQ(ReadCharMap("Q"), CharMapStatus::Missing);
    EXPECT_EQ(gCurrentFontCode, "Q");
    // A missing map clears every entry of the tables, including the A that the previous read
    // stored.
    for (int c = 32; c < 256; ++c) EXPECT_EQ(Map(c), 0) << c;
    EXPECT_EQ(calls, 0);
}

TEST_F(CharMapTest, StepsThroughTheMappedCharacters) {
    WriteMap("A", CrLf({"! 33", "A 65", "\xF9 66", "\xFF 67"}));
    ReadCharMap("A");
    // Searches from 31 or below start at 33, so 0 and -100 behave like 32. Upward from 249 nothing
    // is found, since the search stops before the placeholders. Downward from 250 and 255 the
    // nearest mapped character is returned, including placeholder 254.
    struct { int16_t from, next, prev; } cases[] = {
        {31, 33, 0},  {32, 33, 0},  {33, 65, 0},   {65, 249, 33}, {248, 249, 65},
        {249, 0, 65}, {250, 0, 249}, {255, 0, 254}, {0, 33, 0},   {-100, 33, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(NextMappedChar(c.from), c.next) << c.from;
        EXPECT_EQ(PrevMappedChar(c.from), c.prev) << c.from;
    }
    // Character 255 is mapped in this file, yet the upward search stops at 250.
    EXPECT_EQ(Map(255), 67);
}

TEST_F(CharMapTest, EmptyMapHasNoFirstCharacterToMeasure) {
    WriteMap("A", CrLf({"  nothing but a comment"}));
    int measured = 0;
    gFontHooks.measureChar = [&](const std::string&, int16_t) { ++measured; };
    EXPECT_EQ(ReadCharMap("A"), CharMapStatus::Taken);
    // With no mapped character there is nothing to measure, so the measuring hook must stay
    // silent.
    EXPECT_EQ(NextMappedChar(31), 0);
    EXPECT_EQ(measured, 0);
}

TEST_F(CharMapTest, HooksForTheEditorAndTheMainWindow) {
    WriteMap("A", CrLf({"B 66", "A 65"}));
    // Slot 0 of gFontFiles is unused and gFontCount counts the real entries; SaveFontList(1)
    // builds the list that selecting a font searches.
    gFontFiles = {"", "* A Alpha font", "* C Gamma font"};
    gFontCount = 2;
    SaveFontList(1);

    std::vector<std::string> log;
    // The log records the order of calls: first measure the first mapped character (A, 65, below
    // B), then apply the font to the marked cells.
    gFontHooks.measureChar = [&](const std::string& f, int16_t c) { log.push_back("measure " + f + std::to_string(c)); };
    testutil::FontWindow window;
    window.label = [&](const std::string& e) { log.push_back("label " + e); };
    window.status = [&](const std::string& e) { log.push_back("status " + e); };

    struct {
        std::optional<bool> marked;
        CharMapStatus status;
        bool selects;
    } cases[] = {
        {std::nullopt, CharMapStatus::Taken, true},
        {true, CharMapStatus::Taken, true},
        {false, CharMapStatus::Refused, false},
    };
    for (auto& c : cases) {
        log.clear();
        gFontListIndex = 0;
        gFontHooks.applyToMarkedCells = [&](const std::string& f) {
            log.push_back("apply " + f);
            return c.marked;
        };
        EXPECT_EQ(ReadCharMap("A"), c.status);
        std::vector<std::string> expected = {"measure A65", "apply A"};
        if (c.selects) {
            expected.push_back("label A Alpha font");
            expected.push_back("status A Alpha font");
        }
        EXPECT_EQ(log, expected);
        EXPECT_EQ(gFontListIndex, c.selects ? 1 : 0);
    }
}

TEST_F(CharMapTest, FontKeysHaveAtLeastTwoDigits) {
    // Numbers below 10 are padded to two digits; wider numbers are written as they are.
    EXPECT_EQ(FontKey(1), "Font01");
    EXPECT_EQ(FontKey(10), "Font10");
    EXPECT_EQ(FontKey(100), "Font100");
}

TEST_F(CharMapTest, SaveFontListSortsByNameAndPutsTheGraphicEntryFirst) {
    gTextS30 = "<Graphics>";
    gFontFiles = {"", "* 5 Normal 12", "  h Route no. 07", "* 1 Normal 07", "  g <Symbols>", "* Z Bold 10",
                  "* a bold 08"};
    gFontCount = 6;
    SaveFontList(1);
    // Mode 1 drops the two-character mark. The graphic entry is renamed to S30 without its angle
    // brackets and put first. The rest are sorted by name with capitals first, so "bold 08" comes
    // last.
    EXPECT_EQ(gFontList, (std::vector<std::string>{"", "g Graphics", "Z Bold 10", "1 Normal 07", "5 Normal 12",
                                                   "h Route no. 07", "a bold 08"}));
    EXPECT_EQ(gFontIdCount, 4);
    // Only marked entries get ids, in list order, with a blank id at each end; gFontIdCount counts
    // the ids between the blanks.
    EXPECT_EQ(gFontIds, (std::vector<std::string>{" ", "Z", "1", "5", "a", " "}));
    struct { const char* id; int16_t index; } cases[] = {{"Z", 1}, {"1", 2}, {"a", 4}, {"h", 0}, {"g", 0}, {"q", 0}};
    // FindFontIdIndex gives the position among the ids, and 0 for an unmarked entry such as h, for
    // the graphic g, or for an unknown id.
    for (auto c : cases) EXPECT_EQ(FindFontIdIndex(c.id), c.index) << c.id;

    SaveFontList(2);
    EXPECT_EQ(gFontList, (std::vector<std::string>{"", "  g Graphics", "* Z Bold 10", "* 1 Normal 07",
                                                   "* 5 Normal 12", "  h Route no. 07", "* a bold 08"}));
    EXPECT_EQ(gFontIdCount, 4);  // mode 2 leaves the ids alone
}

TEST_F(CharMapTest, EntriesWithoutBlankGoInFrontInReverseOrder) {
    gFontFiles = {"", "* 1 Normal 07", "  x <x>", "  y <y>", "* 2 Normal 05"};
    gFontCount = 4;
    SaveFontList(1);
    // Names without a blank ("<x>", "<y>") are placed ahead of the sorted entries, the last one
    // read first.
    EXPECT_EQ(gFontList, (std::vector<std::string>{"", "y <y>", "x <x>", "2 Normal 05", "1 Normal 07"}));
}

TEST_F(CharMapTest, AMarkedGraphicEntryIsUnmarkedInTheSettings) {
    gSettingsFile = dir.file("kivar.lib");
    testutil::WriteFile(gSettingsFile, CrLf({"[Fonts]", "NoOfFonts=2", "Font01=\"* 1 Normal 07\"",
                                             "Font02=\"* g <Graph>\"", "", "[Signs]"}));
    // Reading the section removes the mark from the graphic entry and writes the unmarked text
    // back under that entry's own key, quoted with CRLF.
    ReadFontSection(gSettingsFile);
    EXPECT_EQ(gFontCount, 2);
    EXPECT_EQ(gFontFiles[2], "  g <Graph>");
    EXPECT_EQ(gFontIdCount, 1);
    // The unmarked graphic entry gets no id, so only font 1 counts.
    EXPECT_EQ(gFontIds, (std::vector<std::string>{" ", "1", " "}));
    EXPECT_EQ(IniGetValue(gSettingsFile, "Fonts", "Font02", kIniOpenClose), "  g <Graph>");
    EXPECT_NE(testutil::ReadFile(gSettingsFile).find("Font02=\"  g <Graph>\"\r\n"), std::string::npos);

    // A section that lacks a key: the entry after the gap goes back to its
    // own key, and no other font's key is written over.
    testutil::WriteFile(gSettingsFile, CrLf({"[Fonts]", "NoOfFonts=3", "Font01=\"* 1 Normal 07\"",
                                             "Font03=\"* g <Graph>\"", "", "[Signs]"}));
    // NoOfFonts says 3 but only two keys exist, so the count follows the entries found. The second
    // entry remembers Font03 as its key.
    ReadFontSection(gSettingsFile);
    EXPECT_EQ(gFontCount, 2);
    EXPECT_EQ(FontFileKey(2), "Font03");
    const std::string file = testutil::ReadFile(gSettingsFile);
    EXPECT_NE(file.find("Font03=\"  g <Graph>\"\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("Font02="), std::string::npos) << file;
    EXPECT_NE(file.find("Font01=\"* 1 Normal 07\"\r\n"), std::string::npos) << file;
}

TEST_F(CharMapTest, FontMarksGoBackToTheKeysTheEntriesCameFrom) {
    gSettingsFile = dir.file("kivar.lib");
    testutil::WriteFile(gSettingsFile, CrLf({"[Fonts]", "NoOfFonts=4", "Font01=\"* 1 Normal 07\"",
                                             "Font03=\"  2 Normal 05\"", "Font04=\"  3 Normal 08\"", "",
                                             "[Signs]"}));
    ReadFontSection(gSettingsFile);
    ASSERT_EQ(gFontCount, 3);
    SaveFontList(2);  // the font selection's list: "* c name" in list order
    int marked = 0;
    for (int i = 1; i <= gFontCount; ++i)
        if (Mid(gFontList[static_cast<size_t>(i)], 3, 1) == "3") marked = i;
    ASSERT_GT(marked, 0);
    ASSERT_TRUE(ToggleFontMark(marked));
    ASSERT_TRUE(AcceptFontMarks());
    const std::string file = testutil::ReadFile(gSettingsFile);
    // Accepting the marks writes each entry under the key it was read from, so no Font02 appears
    // for the gap.
    EXPECT_NE(file.find("Font04=\"* 3 Normal 08\""), std::string::npos) << file;
    EXPECT_NE(file.find("Font03=\"  2 Normal 05\""), std::string::npos) << file;
    EXPECT_NE(file.find("Font01=\"* 1 Normal 07\""), std::string::npos) << file;
    EXPECT_EQ(file.find("Font02="), std::string::npos) << file;
}

TEST_F(CharMapTest, FindFontByCharSelectsTheEntryOrTheLast) {
    gFontFiles = {"", "* 1 Normal 07", "* 3 Normal 08", "  h Route no. 07"};
    gFontCount = 3;
    SaveFontList(1);
    std::vector<std::string> shown;
    testutil::FontWindow window;
    window.label = [&](const std::string& e) { shown.push_back(e); };
    // A known id selects its entry and shows it in the label.
    FindFontByChar("3");
    EXPECT_EQ(gFontListIndex, 2);
    // An unknown id falls back to the last entry of the list.
    FindFontByChar("q");
    EXPECT_EQ(gFontListIndex, 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"3 Normal 08", "h Route no. 07"}));
    kv::ResetAllState();
    // With no fonts at all, no entry is selected and the index stays 0.
    FindFontByChar("1");  // no fonts at all
    EXPECT_EQ(gFontListIndex, 0);
}

TEST_F(CharMapTest, LanguageTextsRenameTheGraphicEntry) {
    gLanguageFile = dir.file("English.lng");
    gLanguage = "English";
    // The shared texts are read in one run, so the keys before S30 stand in
    // the file in their order.
    auto languageFile = [](const std::string& s30) {
        std::vector<std::string> lines = {"[English]"};
        // These keys are read in one run, so they must stand in this order before S30.
        for (int n : {1, 2, 6, 13, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29})
            lines.push_back("S" + std::to_string(n) + "=text");
        lines.push_back("S30=" + s30);
        return CrLf(lines);
    };
    testutil::WriteFile(gLanguageFile, languageFile("<Graphic font>"));
    gFontFiles = {"", "  g <Symbols>", "* 1 Normal 07"};
    gFontCount = 2;
    SaveFontList(1);
    std::vector<std::string> status;
    testutil::FontWindow window;
    window.status = [&](const std::string& e) { status.push_back(e); };

    gFontListIndex = 2;
    // S30 renames the graphic entry without its angle brackets. The status stays unchanged because
    // entry 2, not the graphic entry, is selected.
    LoadLanguageTexts();
    EXPECT_EQ(gFontList[1], "g Graphic font");
    EXPECT_TRUE(status.empty());

    testutil::WriteFile(gLanguageFile, languageFile("Grafik"));
    gFontListIndex = 1;
    // With the graphic entry selected, its new name is also shown in the status; the other entries
    // keep their names.
    LoadLanguageTexts();
    EXPECT_EQ(gFontList[1], "g Grafik");
    EXPECT_EQ(status, (std::vector<std::string>{"g Grafik"}));
    EXPECT_EQ(gFontList[2], "1 Normal 07");
}
