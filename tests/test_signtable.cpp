/*
 * Tests the sign table and the [Signs] section of the settings file. Sign definition lines are
 * parsed into per-address SignInfo records, or stored as SignEntry configuration records that
 * ComposeSignLine turns back into the same line. ClearSignTable and ClearSignConfigFlags each
 * empty only their own table. The section tests point gSettingsFile at a temporary folder and
 * check which default start and route-number fonts heights 7 to 48 receive, what a save writes,
 * and what happens when the file or section is missing. FakeUi records every message box, so each
 * test can check whether a warning or error appeared.
 */
#include <gtest/gtest.h>

#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/signs_state.h"
#include "support/testutil.h"

using namespace kv;
using testsigns::SignLine;

namespace {

class SignTableTest : public ::testing::Test {
protected:
    // Every function under test works on global tables, so resetting both before and after a test
    // stops one test's signs, fonts or current sign from reaching the next.
    void SetUp() override { kv::ResetAllState(); }
    void TearDown() override { kv::ResetAllState(); }
    // Records each message shown, with its text and style; asserting it is empty proves a parse or
    // read stayed silent.
    FakeUi ui;
};

// The dimension forms differ by model: "WxH" gives width and height, "A+B" gives width A and
// height B (16+8 gives 16 and 8), and a bare number sets only the width. The two-character address
// may be left- or right-aligned ("2 " and " 9").
TEST_F(SignTableTest, ParseSignDefinitionByModel) {
    struct Case {
        std::string line;
        int address;
        const char* model;
        const char* name;
        int width, height;
    } cases[] = {
        {SignLine("FRONT", "K4000", "112x16", "2 "), 2, "K4000", "FRONT", 112, 16},
        {SignLine("SIDE", "K4000", "28x8", " 9"), 9, "K4000", "SIDE", 28, 8},   // right-aligned address
        {SignLine("REAR", "K2000_2R", "12+12", "12"), 12, "K2000_2R", "REAR", 12, 12},
        {SignLine("INNER", "K2000_2R", "16+8", "3 "), 3, "K2000_2R", "INNER", 16, 8},
        {SignLine("ROW", "K2000_1R", "16", "4 "), 4, "K2000_1R", "ROW", 16, 0},    // height left as it was
        {SignLine("LINE", "K1000", "4", "6 "), 6, "K1000", "LINE", 4, 0},          // no "x": height unchanged
        {SignLine("ABCDEFGH", "K4000", "160x48", "16"), 16, "K4000", "ABCDEFGH", 160, 48},
    };
    for (const auto& c : cases) {
        // Clearing before each case sets Height to 0, which the cases without a height part expect
        // to find unchanged.
        ClearSignTable();
        ASSERT_TRUE(ParseSignDefinition(c.line)) << c.line;
        const SignInfo& si = SignInfoOf(c.address);
        EXPECT_EQ(si.Model, c.model) << c.line;
        EXPECT_EQ(si.Name, c.name) << c.line;
        EXPECT_EQ(si.Width, c.width) << c.line;
        EXPECT_EQ(si.Height, c.height) << c.line;
        // Every case expects Zoom 1 and DotSize 4 after a parse into a freshly cleared table.
        EXPECT_EQ(si.Zoom, 1);
        EXPECT_EQ(si.DotSize, 4);
    }
    EXPECT_TRUE(ui.messages.empty());

    // Height stays as it was when the dimension has none.
    SignInfoOf(4).Height = 7;
    // Here "20" has no height part, so Width becomes 20 while the Height of 7 set just above
    // survives.
    ParseSignDefinition(SignLine("ROW", "K2000_1R", "20", "4 "));
    EXPECT_EQ(SignInfoOf(4).Width, 20);
    EXPECT_EQ(SignInfoOf(4).Height, 7);
}

// Accepted addresses in these tests run from 2 to 16, so 1, 17, blank, 0 and -2 are refused by
// both parsers. So are an empty line and a bare name. A refused line must leave every SignInfo
// model empty, every SignEntry unused and gCurrentSign at 0.
TEST_F(SignTableTest, LinesWithBadAddressTouchNothing) {
    for (const std::string addr : {"1 ", "17", "  ", "0 ", "-2"}) {
        const std::string line = SignLine("FRONT", "K4000", "112x16", addr);
        EXPECT_FALSE(ParseSignDefinition(line)) << addr;
        EXPECT_FALSE(SetSignConfig(line)) << addr;
    }
    EXPECT_FALSE(ParseSignDefinition(""));
    EXPECT_FALSE(SetSignConfig("FRONT"));
    for (const auto& si : gSignInfo) EXPECT_TRUE(si.Model.empty());
    for (const auto& se : gSignEntry) EXPECT_EQ(se.Used, 0);
    EXPECT_EQ(gCurrentSign, 0);
}

// SetSignConfig stores the padded fields in a SignEntry, and ComposeSignLine rebuilds the
// 33-character line from them. The address sits left-aligned in the last two characters, from
// index 31 on.
TEST_F(SignTableTest, SignLineRoundTrip) {
    struct Case {
        std::string line;
        int address;
    } cases[] = {
        {SignLine("FRONT", "K4000", "112x16", "2 "), 2},
        {SignLine("REAR", "K2000_2R", "12+12", "5 "), 5},
        {SignLine("LINE", "K1000", "4", "16"), 16},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetSignConfig(c.line));
        const std::string back = ComposeSignLine(static_cast<int16_t>(c.address));
        EXPECT_EQ(back, c.line);
        EXPECT_EQ(back.size(), 33u);
    }
    EXPECT_EQ(ComposeSignLine(5).substr(31), "5 ");
    EXPECT_EQ(ComposeSignLine(16).substr(31), "16");
    // A right-aligned address is read and written back left-aligned.
    SetSignConfig(SignLine("SIDE", "K4000", "28x8", " 7"));
    EXPECT_EQ(ComposeSignLine(7), SignLine("SIDE", "K4000", "28x8", "7 "));
    // The entry for FRONT at address 2 keeps its name and model padded to 8 characters, the
    // dimension unpadded, and Used set to kTrue.
    const SignEntry& se = gSignEntry[0];
    EXPECT_EQ(se.Name, "FRONT   ");
    EXPECT_EQ(se.Model, "K4000   ");
    EXPECT_EQ(se.Dimension, "112x16");
    EXPECT_EQ(se.Used, kTrue);
}

// Only the first SetSignConfig made while gCurrentSign is 0 sets it: 5 stays ahead of 3, and an
// explicitly set 9 is not replaced by a later line.
TEST_F(SignTableTest, FirstConfiguredSignBecomesCurrent) {
    SetSignConfig(SignLine("A", "K4000", "112x16", "5 "));
    SetSignConfig(SignLine("B", "K4000", "112x16", "3 "));
    EXPECT_EQ(gCurrentSign, 5);
    gCurrentSign = 9;
    SetSignConfig(SignLine("C", "K4000", "112x16", "4 "));
    EXPECT_EQ(gCurrentSign, 9);
}

TEST_F(SignTableTest, ClearingKeepsDisplayState) {
    ParseSignDefinition(SignLine("FRONT", "K4000", "112x16", "2 "));
    SetSignConfig(SignLine("FRONT", "K4000", "112x16", "2 "));
    // The reference stays meaningful after ClearSignTable because the fields are reset in place.
    // Definition fields and Shown go to empty or zero, while the display state (Zoom, DotSize,
    // GraphicIndex, RouteNoShown) and the SignEntry table are left alone.
    SignInfo& si = SignInfoOf(2);
    si.Shown = kTrue;
    si.Zoom = 3;
    si.DotSize = 2;
    si.GraphicIndex = 1;
    si.RouteNoShown = kTrue;
    ClearSignTable();
    EXPECT_EQ(si.Model, "");
    EXPECT_EQ(si.Name, "");
    EXPECT_EQ(si.Width, 0);
    EXPECT_EQ(si.Height, 0);
    EXPECT_EQ(si.Shown, 0);
    EXPECT_EQ(si.Zoom, 3);
    EXPECT_EQ(si.DotSize, 2);
    EXPECT_EQ(si.GraphicIndex, 1);
    EXPECT_EQ(si.RouteNoShown, kTrue);
    EXPECT_EQ(gSignEntry[0].Used, kTrue);
    // ClearSignConfigFlags only drops the Used flag; the stored name stays in the entry.
    ClearSignConfigFlags();
    EXPECT_EQ(gSignEntry[0].Used, 0);
    EXPECT_EQ(gSignEntry[0].Name, "FRONT   ");
}

// A match needs any defined sign whose Model starts with the prefix, so K2000_2R and K2000_1R both
// match "K2000". After ClearSignTable there is none until a new definition is parsed.
TEST_F(SignTableTest, FindSignByPrefix) {
    EXPECT_FALSE(FindSignByPrefix("K2000"));
    ParseSignDefinition(SignLine("A", "K2000_2R", "12+12", "3 "));
    EXPECT_TRUE(FindSignByPrefix("K2000"));
    EXPECT_FALSE(FindSignByPrefix("K1000"));
    ClearSignTable();
    ParseSignDefinition(SignLine("A", "K2000_1R", "16", "9 "));
    EXPECT_TRUE(FindSignByPrefix("K2000"));
    ParseSignDefinition(SignLine("B", "K1000", "4", "10"));
    EXPECT_TRUE(FindSignByPrefix("K1000"));
}

// Zoom 0 to 4 maps to dot sizes 5 down to 1, i.e. 5 minus zoom. Values outside that range give 4,
// the same as zoom 1.
TEST_F(SignTableTest, DotSizeOfZoom) {
    const int expected[] = {5, 4, 3, 2, 1};
    for (int z = 0; z <= 4; ++z) EXPECT_EQ(DotSizeOfZoom(z), expected[z]);
    EXPECT_EQ(DotSizeOfZoom(5), 4);
    EXPECT_EQ(DotSizeOfZoom(-1), 4);
}

// A graphic sign wider than 175 dots would write the page mark 176 (or the
// separator 255) as a size or position byte.
TEST_F(SignTableTest, WideGraphicSignIsLimitedWithWarning) {
    // Width 176 is cut to 175 with a single exclamation message that names 175; the height of 16
    // is kept.
    ParseSignDefinition(SignLine("BIG", "K4000", "176x16", "2 "));
    EXPECT_EQ(SignInfoOf(2).Width, 175);
    EXPECT_EQ(SignInfoOf(2).Height, 16);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].style, vbExclamation);
    EXPECT_NE(ui.messages[0].text.find("175"), std::string::npos);

    // Both dimensions are limited here (255 to 175, 200 to 48), yet the line adds only one
    // message, taking the count from 1 to 2.
    ParseSignDefinition(SignLine("TALL", "K4000", "255x200", "3 "));
    EXPECT_EQ(SignInfoOf(3).Width, 175);
    EXPECT_EQ(SignInfoOf(3).Height, 48);
    EXPECT_EQ(ui.messages.size(), 2u);

    // Exactly 175x48 is within both limits, so no message is added.
    ParseSignDefinition(SignLine("OK", "K4000", "175x48", "4 "));
    EXPECT_EQ(SignInfoOf(4).Width, 175);
    EXPECT_EQ(ui.messages.size(), 2u);
    // Text signs count places, not dots: not limited here.
    ParseSignDefinition(SignLine("ROW", "K2000_1R", "200", "5 "));
    EXPECT_EQ(SignInfoOf(5).Width, 200);
    EXPECT_EQ(ui.messages.size(), 2u);
}

// ---- [Signs] section

std::string SignsBody(int maxHeight, int pairs, const std::string& fontBase = "A") {
    // The body is a MAXHEIGHT line, then for each height from 7 a description line and a
    // "start,route" pair line. Start fonts count from fontBase and route fonts from 'a', both
    // modulo 26. For example, fontBase "K" at height 23 gives 'K'+16 = '[' and 'a'+16 = 'q'.
    std::string s = "MAXHEIGHT=" + std::to_string(maxHeight) + "\r\n";
    for (int h = 7; h < 7 + pairs; ++h) {
        s += "Start- and routenumber font for " + std::to_string(h) + "-height sign\r\n";
        s += std::string(1, static_cast<char>(fontBase[0] + (h - 7) % 26)) + "," +
             std::string(1, static_cast<char>('a' + (h - 7) % 26)) + "\r\n";
    }
    return s;
}

// Drops each CR that directly precedes an LF, so CRLF output compares against an LF golden file; a
// lone CR is kept.
std::string ToLf(std::string s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) r += s[i];
    return r;
}

class SignFontSectionTest : public SignTableTest {
protected:
    void SetUp() override {
        SignTableTest::SetUp();
        gSettingsFile = dir.file("kivar.lib");
        gTextS25 = " not found!";
    }
    void TearDown() override {
        gSettingsFile.clear();
        gTextS25.clear();
        SignTableTest::TearDown();
    }
    // Gives each height 7 to 48, at index h-7, a start font from 'A' and a route font from 'a',
    // cycling every 26 heights.
    void FillFonts() {
        for (int h = 7; h <= 48; ++h) {
            gDefaultStartFont[h - 7] = std::string(1, static_cast<char>('A' + (h - 7) % 26));
            gDefaultRouteNoFont[h - 7] = std::string(1, static_cast<char>('a' + (h - 7) % 26));
        }
    }
    testutil::TempDir dir;
};

// Old bodies of 18, 26 and 42 pairs must all be replaced whole. Whatever followed them, whether a
// blank line, the next header or the end of the file, must come out unchanged.
TEST_F(SignFontSectionTest, SaveRewritesBodyAndKeepsWhatFollows) {
    const std::string head = "[Generell]\r\nLanguage=\"English\"\r\n\r\n[Signs]\r\n";
    struct Case {
        const char* what;
        std::string after;     // what follows the old body
        std::string expected;  // what follows the new body
    } cases[] = {
        {"blank line", "\r\n[AutoSave]\r\nEnabled=1\r\n", "\r\n[AutoSave]\r\nEnabled=1\r\n"},
        {"next header", "[AutoSave]\r\nEnabled=1\r\n", "[AutoSave]\r\nEnabled=1\r\n"},
        {"end of file", "", ""},
    };
    FillFonts();
    for (const auto& c : cases) {
        for (int oldPairs : {18, 26, 42}) {
            // The old bodies hold the pair line "[,q" (font "[" at height 23),
            // which must not be taken for the next header.
            testutil::WriteFile(gSettingsFile, head + SignsBody(oldPairs + 6, oldPairs, "K") + c.after);
            ASSERT_TRUE(SaveSignFontSection()) << c.what;
            const std::string out = testutil::ReadFile(gSettingsFile);
            ASSERT_EQ(out.substr(0, head.size()), head) << c.what;
            std::string rest = out.substr(head.size());
            // 53 lines after the header, then exactly what followed the old body.
            size_t p = 0;
            // The 53 lines are MAXHEIGHT plus a description and a pair line for each of the 26
            // heights 7 to 32. Each find moves p past one CRLF, so p ends where the old trailing
            // text should begin.
            for (int i = 0; i < 53; ++i) p = rest.find("\r\n", p) + 2;
            EXPECT_EQ(rest.substr(p), c.expected) << c.what << " " << oldPairs;
            std::string diff;
            EXPECT_TRUE(testutil::MatchesGolden("signs/signs_section.txt", ToLf(rest.substr(0, p)), &diff)) << diff;
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

// Each failure shows one critical message and leaves the file byte for byte as it was, giving
// three messages over the three cases.
TEST_F(SignFontSectionTest, SaveFailuresLeaveFileAlone) {
    FillFonts();
    // Missing file.
    EXPECT_FALSE(SaveSignFontSection());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, gSettingsFile + " not found!");
    EXPECT_EQ(ui.messages[0].style, vbCritical);

    // No [Signs] section (a header differing in case does not count).
    const std::string noSection = "[Generell]\r\nA=1\r\n[signs]\r\nMAXHEIGHT=24\r\n";
    testutil::WriteFile(gSettingsFile, noSection);
    EXPECT_FALSE(SaveSignFontSection());
    EXPECT_EQ(testutil::ReadFile(gSettingsFile), noSection);
    // Both say how to repair the file.
    const std::string advice = "\rThe settings file is damaged. The settings file kivar.lib shipped with the program "
                               "can be put in its place (the program's own settings then start anew).";
    EXPECT_EQ(ui.messages.back().text, gSettingsFile + ":\r[Signs] not found!" + advice);

    // Header as the last line.
    const std::string lastLine = "[Generell]\r\nA=1\r\n[Signs]\r\n";
    testutil::WriteFile(gSettingsFile, lastLine);
    EXPECT_FALSE(SaveSignFontSection());
    EXPECT_EQ(testutil::ReadFile(gSettingsFile), lastLine);
    EXPECT_EQ(ui.messages.back().text, gSettingsFile + ":\r[Signs] found!\r not found!" + advice);
    EXPECT_EQ(ui.messages.size(), 3u);
}

// Heights from 7 up to MAXHEIGHT come from the file, with MAXHEIGHT raised to at least 24 and
// capped at 48. Every height above that takes the font read for height 24. For example, MAXHEIGHT
// 16 reads 7 to 24, and heights 25 to 48 copy height 24.
TEST_F(SignFontSectionTest, ReadTakesPairsUpToMaxHeight) {
    struct Case {
        int maxHeight;
        int pairsInFile;
        int lastRead;  // heights 7..lastRead come from the file
    } cases[] = {
        {32, 26, 32},
        {16, 18, 24},  // below 24 is read as 24
        {24, 18, 24},
        {48, 42, 48},
        {60, 42, 48},  // beyond the table: 48
    };
    for (const auto& c : cases) {
        // Resetting per case keeps fonts read in one case from standing in for heights a later
        // case does not read.
        ResetSignTable();
        testutil::WriteFile(gSettingsFile, "[Generell]\r\nX=1\r\n[Signs]\r\n" + SignsBody(c.maxHeight, c.pairsInFile) +
                                               "\r\n[Other]\r\nY=2\r\n");
        ReadSignFontSection();
        for (int h = 7; h <= 48; ++h) {
            const int from = h <= c.lastRead ? h : 24;
            EXPECT_EQ(DefaultStartFontOfHeight(h), std::string(1, static_cast<char>('A' + (from - 7) % 26)))
                << c.maxHeight << " h " << h;
            EXPECT_EQ(DefaultRouteNoFontOfHeight(h), std::string(1, static_cast<char>('a' + (from - 7) % 26)))
                << c.maxHeight << " h " << h;
        }
    }
    // Heights outside 7..48 take the nearest end.
    EXPECT_EQ(DefaultRouteNoFontOfHeight(3), DefaultRouteNoFontOfHeight(7));
    EXPECT_EQ(DefaultStartFontOfHeight(90), DefaultStartFontOfHeight(48));
    EXPECT_TRUE(ui.messages.empty());
}

// The saved section holds heights 7 to 32, so reading it back restores those and gives heights 33
// to 48 the font of 24.
TEST_F(SignFontSectionTest, SavedSectionReadsBack) {
    FillFonts();
    testutil::WriteFile(gSettingsFile, "[Signs]\r\nMAXHEIGHT=16\r\n\r\n[AutoSave]\r\nEnabled=1\r\n");
    ASSERT_TRUE(SaveSignFontSection());
    auto start = gDefaultStartFont;
    auto route = gDefaultRouteNoFont;
    gDefaultStartFont.fill("");
    gDefaultRouteNoFont.fill("");
    ReadSignFontSection();
    for (int h = 7; h <= 48; ++h) {
        const int from = h <= 32 ? h : 24;
        EXPECT_EQ(gDefaultStartFont[h - 7], start[from - 7]) << h;
        EXPECT_EQ(gDefaultRouteNoFont[h - 7], route[from - 7]) << h;
    }
}

// Fields are trimmed of blanks and quotes, so " \"C\" , D" gives C and D.
TEST_F(SignFontSectionTest, ReadCopesWithShortOrOddSections) {
    // The file ends after three pairs: the rest keep their fonts; items may
    // carry blanks or quotes; the description line is not looked at.
    gDefaultStartFont.fill("z");
    gDefaultRouteNoFont.fill("y");
    testutil::WriteFile(gSettingsFile,
                        "[Signs]\r\nMAXHEIGHT=24\r\nd\r\nA,B\r\nd\r\n \"C\" , D\r\nd\r\nE\r\n");
    ReadSignFontSection();
    EXPECT_EQ(DefaultStartFontOfHeight(7), "A");
    EXPECT_EQ(DefaultRouteNoFontOfHeight(7), "B");
    EXPECT_EQ(DefaultStartFontOfHeight(8), "C");
    EXPECT_EQ(DefaultRouteNoFontOfHeight(8), "D");
    EXPECT_EQ(DefaultStartFontOfHeight(9), "E");
    EXPECT_EQ(DefaultRouteNoFontOfHeight(9), "y");  // no second field
    EXPECT_EQ(DefaultStartFontOfHeight(10), "z");
    EXPECT_EQ(DefaultStartFontOfHeight(40), "z");

    // Without MAXHEIGHT nothing is read from another section.
    gDefaultStartFont.fill("z");
    // A header right after [Signs] means there is no MAXHEIGHT, so the pair lines under [Next]
    // must not be taken.
    testutil::WriteFile(gSettingsFile, "[Signs]\r\n[Next]\r\nd\r\nQ,Q\r\n");
    ReadSignFontSection();
    EXPECT_EQ(DefaultStartFontOfHeight(7), "z");
    EXPECT_TRUE(ui.messages.empty());
}

// A height the section does not give (the section cut short or not there)
// takes the font of the shipped settings file: a sign without a start font
// would take no typed character. How far the section went is said.
TEST_F(SignFontSectionTest, HeightsTheSectionLacksTakeTheShippedFonts) {
    const std::string shipped = testutil::ReadFile(KIVAR_DATA_DIR "/kivar.lib");
    testutil::WriteFile(gSettingsFile, shipped);
    // The complete shipped file reports no gaps. The fonts it yields become the reference that the
    // Shipped...OfHeight functions must match for every height.
    const SignFontsInFile whole = ReadSignFontSection();
    EXPECT_EQ(SignFontGaps(whole), "");
    const auto start = gDefaultStartFont, route = gDefaultRouteNoFont;
    for (int h = 7; h <= 48; ++h) {
        EXPECT_EQ(ShippedStartFontOfHeight(h), start[static_cast<size_t>(h - 7)]) << h;
        EXPECT_EQ(ShippedRouteNoFontOfHeight(h), route[static_cast<size_t>(h - 7)]) << h;
    }
    // The text before "[Signs]" is the shipped file without the section, so no height comes from
    // the file and no gap text is reported.
    const std::string signs = shipped.substr(0, shipped.find("[Signs]"));
    const struct {
        const char* what;
        std::string bytes;
        int fromFile;  // heights 7..fromFile come from the file's own pairs
        std::string gaps;
    } cases[] = {
        {"cut after height 11", shipped.substr(0, shipped.find("Start- and routenumber font for 12")), 11,
         "[Signs] ends after the fonts of signs 11 dots high: signs 12 to 32 dots high take the default fonts."},
        {"cut after MAXHEIGHT", shipped.substr(0, shipped.find("Start- and routenumber font for 7")), 6,
         "[Signs] ends after its MAXHEIGHT: signs 7 to 32 dots high take the default fonts."},
        {"cut after the header", shipped.substr(0, shipped.find("MAXHEIGHT")), 6,
         "[Signs] has no MAXHEIGHT: signs of every height take the default fonts."},
        {"without the section", signs, 6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSignTable();
        // Own fonts for the heights the file gives, to tell them apart.
        std::string bytes = c.bytes;
        // "-height sign\r\n" is 14 characters long, so at+14 is the first character of the
        // following pair line, the start font. Replacing it with 'Q' marks which heights came from
        // the file.
        for (size_t at = bytes.find("-height sign\r\n"); at != std::string::npos; at = bytes.find("-height sign\r\n", at + 1))
            bytes[at + 14] = 'Q';
        testutil::WriteFile(gSettingsFile, bytes);
        EXPECT_EQ(SignFontGaps(ReadSignFontSection()), c.gaps);
        // SignFontsOfSettings must describe the file exactly as ReadSignFontSection does.
        EXPECT_EQ(SignFontGaps(SignFontsOfSettings()), c.gaps);
        for (int h = 7; h <= 48; ++h) {
            // Heights up to fromFile read 'Q'. The rest must equal the shipped fonts, which route
            // fonts always do since only start fonts were changed.
            EXPECT_EQ(DefaultStartFontOfHeight(h), h <= c.fromFile ? "Q" : start[static_cast<size_t>(h - 7)]) << h;
            EXPECT_EQ(DefaultRouteNoFontOfHeight(h), route[static_cast<size_t>(h - 7)]) << h;
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SignFontSectionTest, ReadWithoutSettingsFileIsAnError) {
    // Without a settings file the read raises a critical error carrying the text instead of
    // showing a message box.
    testutil::Raised e = testutil::RaisedError([] { ReadSignFontSection(); });
    EXPECT_EQ(e.text, gSettingsFile + " not found!");
    EXPECT_EQ(e.style, vbCritical);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
