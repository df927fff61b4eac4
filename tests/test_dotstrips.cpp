/*
 * Tests how dots on the graphic layer become strip runs and how runs are drawn back, stored in
 * graphic files and read again. Each test lights dots with PutArt or SetGraphicPixel and encodes
 * them with GraphicToText or SelectionToText. The bytes are checked against hand-worked values or
 * golden files, and DrawTextRun or PasteGraphicText draws runs back so that round trips compare as
 * art. A run is 0xD2, its column, 0xD3, its bottom row, 0xD4, 'w', then one slice byte per column.
 * GraphicToText hands back the stored text unless gGraphicModified is set first, so every test
 * that wants a fresh encoding sets it.
 */
#include <gtest/gtest.h>

#include <random>

#include "data/inverted.h"
#include "data/language.h"
#include "engine/dotlayers.h"
#include "engine/dotstrips.h"
#include "engine/graphicfile.h"
#include "engine/graphictools.h"
#include "platform/reset.h"
#include "platform/safefile.h"
#include "support/fake_ui.h"
#include "support/graphics_state.h"
#include "support/testutil.h"

using namespace kv;
using testgfx::Art;
using testgfx::Hex;
using testgfx::PutArt;

namespace {

// Fixture that builds a fresh 12 x 10 sign for each test, with a ui that records every message box
// and a head whose painted set records where runs were drawn.
class DotStripsTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(12, 10); }
    // The write-fault hook is cleared before the global reset, so a fault set by one test cannot
    // reach the next.
    void TearDown() override {
        SetSafeWriteFault(nullptr);
        kv::ResetAllState();
    }
    // Cases that need another sign size call this in the middle of a test; W and H then follow the
    // new size for Art.
    void Fresh(int w, int h) {
        kv::ResetAllState();
        testgfx::MakeSign(w, h);
        W = w;
        H = h;
    }
    // The selection globals are kept in fifths of a dot, so dot coordinates are scaled by 5:
    // (0,0)-(10,5) becomes 0, 0, 50, 25.
    static void Select(int x1, int y1, int x2, int y2) {
        gSelX1 = static_cast<int16_t>(5 * x1);
        gSelY1 = static_cast<int16_t>(5 * y1);
        gSelX2 = static_cast<int16_t>(5 * x2);
        gSelY2 = static_cast<int16_t>(5 * y2);
    }
    int W = 0, H = 0;
    // Records the text, style and title of each message box, which the export tests read back.
    FakeUi ui;
    testgfx::FakeHead head;
};

// One run per line, in hex.
std::string Runs(const std::string& text) {
    std::string out;
    size_t p = 0;
    while (p < text.size()) {
        // The search starts one past p so that the 0xD2 opening the current run does not end it;
        // bytes before the first 0xD2 form a line of their own.
        size_t next = text.find('\xD2', p + 1);
        if (next == std::string::npos) next = text.size();
        out += "  " + Hex(text.substr(p, next - p)) + "\n";
        p = next;
    }
    return out.empty() ? "  (empty)\n" : out;
}

// Builds one run: 0xD2, column x, 0xD3, bottom row y, 0xD4 and 'w', then the slice bytes as given;
// x and y must fit in one byte each.
std::string StripRun(int x, int y, const std::string& slices) {
    return std::string{'\xD2', static_cast<char>(x), '\xD3', static_cast<char>(y), '\xD4', 'w'} + slices;
}

TEST_F(DotStripsTest, EncodingMatchesGolden) {
    struct Case {
        std::string name;
        int w, h;
        std::vector<std::string> picture;
        int selection[4];  // dots; all 0 = the whole graphic
    } cases[] = {
        {"a gap of five blank columns stays inside the run", 12, 5, {"...#.....#"}, {}},
        {"a gap of six starts a new run; the first run has one slice", 12, 5, {"...#......#"}, {}},
        {"the run ends with the two blank columns left before the edge", 12, 5, {".........#"}, {}},
        {"five blanks and the edge: all five stay", 12, 5, {"......#"}, {}},
        {"slice codes: row i of the strip adds 2^i", 12, 5, {"##...#", "#...#", "#..#", "#.#", "##"}, {}},
        {"strip tops at rows 0, 5, 10; y is the strip's bottom row", 12, 12,
         {"#", "", "", "", "", "", "", "", "", "", ".#", "", "..#"}, {}},
        {"the last strip of a 12-row sign reads the margin rows 12..14", 12, 12,
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "...#"}, {}},
        {"a 19-row sign: four strips, the last reads row 19", 8, 19,
         {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "#", "", "", "", ".#"}, {}},
        {"selection (0,0)-(10,5) with only its top-left dot lit", 12, 10, {"#"}, {0, 0, 10, 5}},
        {"selection positions are relative to its top-left dot", 12, 10,
         {"", "", "...#.#", "....#"}, {2, 2, 9, 8}},
        {"a selection five rows high has one strip and an empty last strip", 12, 10,
         {"", "#", "", "", "", "#", "#"}, {0, 1, 4, 6}},
        {"a selection seven rows high: the last strip has two rows, y = its top + 4", 12, 10,
         {"", "", "", "", "", "", "", ".#", "..#"}, {0, 2, 4, 9}},
        {"the selection's right edge ends the run after two blanks", 12, 10, {"..#"}, {0, 0, 5, 5}},
        {"corners reversed and beyond the sign are normalised and clamped", 12, 10,
         {"", "", "", "", "", "", "", "", "", "..........##"}, {20, 20, 5, 8}},
    };
    std::string out;
    for (const auto& c : cases) {
        Fresh(c.w, c.h);
        PutArt(0, c.picture);
        std::string text;
        const int* s = c.selection;
        // An all-zero selection stands for the whole graphic; marking it modified makes
        // GraphicToText encode the layer rather than return the stored text.
        if (s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0) {
            gGraphicModified = -1;
            text = GraphicToText();
        } else {
            Select(s[0], s[1], s[2], s[3]);
            text = SelectionToText();
        }
        // Each case adds its heading, the picture as art with a five-dot margin, and one hex line
        // per run, so the golden file shows each input beside its encoding.
        out += "## " + c.name + "\n" + Art(0, c.w, c.h, 5) + Runs(text) + "\n";
    }
    std::string diff;
    EXPECT_TRUE(testutil::MatchesGolden("graphics/strips.txt", out, &diff)) << diff;

    // Worked out by hand from the strip rules:
    // - rows 0..4 of column 0 lit give 32 + 31 = 3f; column 1 rows 0 and 4
    //   give 32 + 1 + 16 = 31; then rows 3, 2, 1, 0 alone: 28, 24, 22, 21;
    //   the six blank columns up to the edge end the run without a trace;
    // - a dot on row 10 starts the third strip (rows 10..14), whose runs
    //   carry y = 14 (0e); row 12 is its bit 2 (24).
    Fresh(12, 5);
    PutArt(0, {"##...#", "#...#", "#..#", "#.#", "##"});
    gGraphicModified = -1;
    EXPECT_EQ(Hex(GraphicToText()), "d2 00 d3 04 d4 77 3f 31 28 24 22 21");
    Fresh(12, 12);
    PutArt(0, {"#", "", "", "", "", "", "", "", "", "", ".#", "", "..#"});
    gGraphicModified = -1;
    EXPECT_EQ(Hex(GraphicToText()), "d2 00 d3 04 d4 77 21 d2 01 d3 0e d4 77 21 24");
}

TEST_F(DotStripsTest, TheRunOfASingleDot) {
    // The selection set below covers 10 x 5 dots; the one lit dot is row 0 of the only strip, so
    // the run sits at column 0 with y 4 and the slice 0x21 ('!'), 32 plus bit 0.
    PutArt(0, {"#"});
    gSelX1 = 0;
    gSelY1 = 0;
    gSelX2 = 50;
    gSelY2 = 25;
    EXPECT_EQ(SelectionToText(), StripRun(0, 4, "!"));
}

TEST_F(DotStripsTest, AnUnchangedGraphicIsHandedOutAsItWasRead) {
    // Runs as another encoder made them: a break inside a gap this encoder
    // would keep, and an explicit blank slice.
    const std::string stored = StripRun(0, 4, "!") + StripRun(2, 4, " !");
    // DrawTextRun draws each run and also appends it, unchanged, to gGraphicText, so the stored
    // text keeps the second run's break and its blank slice.
    DrawTextRun(StripRun(0, 4, "!"), 0, 0);
    DrawTextRun(StripRun(2, 4, " !"), 0, 0);
    EXPECT_EQ(gGraphicText, stored);
    EXPECT_EQ(GraphicToText(), stored);
    gGraphicModified = -1;
    // Re-encoding joins the two runs into one: column 0 '!', blank columns 1 and 2, then column 3
    // '!' from the second run's ' !' at x 2.
    EXPECT_EQ(GraphicToText(), StripRun(0, 4, "!  !"));
    EXPECT_EQ(gGraphicText, stored);  // re-encoding leaves the stored text alone
}

TEST_F(DotStripsTest, DrawTextRunShiftsClipsAndOnlyAdds) {
    PutArt(0, {"", "", "", "", "", "", "", "", "", "####"});
    const std::string run = StripRun(10, 4, "?!0");  // '0' = 16: bottom row only
    // Offset (1, 5) moves the run to columns 11..13 with bottom row 9, so '?' fills rows 5..9, '!'
    // lights only row 5 and '0' only row 9.
    DrawTextRun(run, 1, 5);
    EXPECT_EQ(gGraphicText, run);  // appended unshifted
    EXPECT_EQ(Art(0, W, H, 2),
              "............::\n"
              "............::\n"
              "............::\n"
              "............::\n"
              "............::\n"
              "...........##:\n"  // column 11 and column W = 12; 13 is dropped
              "...........#::\n"
              "...........#::\n"
              "...........#::\n"
              "####.......#::\n"  // the old dots stay
              "::::::::::::::\n"
              "::::::::::::::\n");
    // Dots above the top and left of the layer are dropped.
    DrawTextRun(StripRun(0, 1, "?"), -1, 0);
    // The run before this one lands at column -1 and draws nothing; this one has bottom row 1, so
    // of its rows -3..1 only rows 0 and 1 reach the layer.
    DrawTextRun(StripRun(0, 1, "?"), 0, 0);
    EXPECT_EQ(GetGraphicPixel(0, 0, 0), -1);
    EXPECT_EQ(GetGraphicPixel(0, 0, 1), -1);
    EXPECT_EQ(GetGraphicPixel(0, 0, 2), 0);
    // Short runs draw nothing but are kept.
    const std::string before = Art(0, W, H);
    gGraphicText.clear();
    // A header with no slices and a run cut off after its column are both too short to draw.
    DrawTextRun("\xD2\x01\xD3\x04\xD4w", 0, 0);
    DrawTextRun("\xD2\x01", 0, 0);
    EXPECT_EQ(Art(0, W, H), before);
    EXPECT_EQ(gGraphicText, std::string("\xD2\x01\xD3\x04\xD4w\xD2\x01"));
    // Every run drawn is painted where it lands.
    EXPECT_TRUE(head.painted.count({12, 5}));
    // Column 13 of the shifted run fell off the layer, so nothing was painted there.
    EXPECT_FALSE(head.painted.count({13, 5}));
}

TEST_F(DotStripsTest, PasteDrawsEveryRunAtTheSelectionAndSetsTheFlags) {
    const std::string text = "junk" + StripRun(0, 4, "#") + StripRun(3, 9, "!!");
    gSelX1 = 10;  // dot 2
    gSelY1 = 7;   // dot 1
    // Text before the first 0xD2 is skipped, and each run is placed relative to the selection's
    // top-left dot (2, 1).
    PasteGraphicText(text);
    EXPECT_EQ(Art(0, W, H, 0),
              "............\n"
              "..#.........\n"  // '#' = 3: the strip's rows 0 and 1, bottom row 4 + 1
              "..#.........\n"
              "............\n"
              "............\n"
              "............\n"
              ".....##.....\n"  // the second run's top row: 9 + 1 - 4
              "............\n"
              "............\n"
              "............\n");
    EXPECT_EQ(gHasGraphic, -1);
    EXPECT_EQ(gGraphicModified, -1);
    const std::string once = Art(0, W, H);
    // Drawing only lights dots, so pasting the same runs a second time leaves the picture as it
    // was.
    PasteGraphicText(text);
    EXPECT_EQ(Art(0, W, H), once);
    // No run at all still marks the page as holding a graphic.
    gHasGraphic = 0;
    PasteGraphicText("nothing");
    EXPECT_EQ(gHasGraphic, -1);
}

TEST_F(DotStripsTest, RandomPicturesRoundTripThroughStripsAndPaste) {
    std::mt19937 rng(testutil::TestSeed(7));
    for (int round = 0; round < 40; ++round) {
        const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 20);
        Fresh(w, h);
        // A dot is lit with chance density/8, from sparse pictures with long gaps to crowded ones.
        const unsigned density = 1 + rng() % 4;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (rng() % 8 < density) SetGraphicPixel(0, x, y, -1);
        const std::string picture = Art(0, w, h, 0);
        gGraphicModified = -1;
        const std::string whole = GraphicToText();
        // Select takes dots, so (0,0)-(w,h) covers the whole sign and must give the same runs as
        // the whole graphic.
        Select(0, 0, w, h);
        EXPECT_EQ(SelectionToText(), whole) << round;  // the same runs when the selection is the sign

        // The layer and the stored text are cleared and the paste corner set to dot (0,0), so the
        // pasted runs alone must rebuild the picture.
        ClearGraphicLayer();
        gGraphicText.clear();
        gSelX1 = gSelY1 = 0;
        PasteGraphicText(whole);
        EXPECT_EQ(Art(0, w, h, 0), picture) << round;
    }
}

// ---- graphic files

TEST_F(DotStripsTest, GraphicFileHasTheLengthInFront) {
    // Six header bytes plus 294 slices make exactly 300 bytes, a length that needs both bytes of
    // the file's length field.
    const std::string text = StripRun(0, 4, std::string(294, '?'));
    ASSERT_EQ(text.size(), 300u);
    const std::string file = EncodeGraphicFile(text);
    // 300 is 0x012c, written high byte first ahead of the text's opening 0xD2, which makes the
    // file two bytes longer than the text.
    EXPECT_EQ(Hex(file.substr(0, 3)), "01 2c d2");
    EXPECT_EQ(file.size(), 302u);
    EXPECT_EQ(DecodeGraphicFile(file), text);
    // 65536 does not fit in the two-byte length, so encoding gives an empty string.
    EXPECT_EQ(EncodeGraphicFile(std::string(65536, '!')), "");
}

TEST_F(DotStripsTest, WriteAndReadAGraphicFileMatchesGolden) {
    testutil::TempDir dir;
    PutArt(0, {"", "..##....#", "..#.#..##", "..##..#.#", "..#......", "..#......", "...###"});
    Select(2, 1, 10, 7);
    ASSERT_TRUE(WriteGraphicFile(dir.file("logo.grf")));
    const std::string bytes = testutil::ReadFile(dir.file("logo.grf"));
    std::string diff;
    EXPECT_TRUE(testutil::MatchesGolden("graphics/logo.grf.txt", Hex(bytes) + "\n", &diff)) << diff;
    std::string text;
    ASSERT_TRUE(ReadGraphicFile(dir.file("LOGO.GRF"), text));  // found whatever the case
    Select(2, 1, 10, 7);
    // The text read back equals a fresh encoding of the same selection.
    EXPECT_EQ(text, SelectionToText());
    // Imported elsewhere it draws the same dots from the selection's corner.
    ClearGraphicLayer();
    gSelX1 = 0;
    gSelY1 = 0;
    PasteGraphicText(text);
    // The first four rows, 13 characters each (12 dots and a line end), show the logo moved two
    // columns left and one row up.
    EXPECT_EQ(Art(0, W, H, 0).substr(0, 4 * 13),
              "##....#.....\n"
              "#.#..##.....\n"
              "##..#.#.....\n"
              "#...........\n");
}

TEST_F(DotStripsTest, ASelectionWithoutGraphicDotsWritesNothingAndSaysWhy) {
    testutil::TempDir dir;
    testutil::WriteFile(dir.file("old.grf"), "old");
    // The message for an empty selection comes from gTextS39, set here so the first box can be
    // checked word for word.
    gTextS39 = "Nothing selected";
    Select(0, 0, 4, 4);
    EXPECT_FALSE(WriteGraphicFile(dir.file("old.grf")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Nothing selected");
    EXPECT_EQ(ui.messages[0].style, vbExclamation);
    EXPECT_EQ(ui.messages[0].title, kMsgTitle);
    EXPECT_EQ(testutil::ReadFile(dir.file("old.grf")), "old");

    // Text lit in the area (its own layer) is not exported: the message says
    // that only the graphic is, not that nothing is lit.
    ResizeTextLayer(0, W + 5, H + 5);
    SetTextPixel(0, 2, 3, -1);
    EXPECT_FALSE(WriteGraphicFile(dir.file("old.grf")));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].text,
              "Only the graphic is exported, not text: the selected area holds no graphic dots. Nothing was saved.");
    EXPECT_EQ(testutil::ReadFile(dir.file("old.grf")), "old");
    // Outside the area it is no matter.
    Select(3, 0, 6, 4);
    // Columns 3..6 leave out the text dot at column 2, so the plain message comes back.
    EXPECT_FALSE(WriteGraphicFile(dir.file("old.grf")));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[2].text, "Nothing selected");
    gTextS39.clear();
}

TEST_F(DotStripsTest, AFailedWriteKeepsTheOldFileAndIsReported) {
    testutil::TempDir dir;
    testutil::WriteFile(dir.file("old.grf"), "old");
    PutArt(0, {"#"});
    Select(0, 0, 4, 4);
    // The hook fails only the rename stage, after the new bytes were written; the old file must
    // still read "old" and one message must report the failure.
    SetSafeWriteFault([](SafeWriteStage s, const std::string&) { return s == SafeWriteStage::Rename; });
    EXPECT_FALSE(WriteGraphicFile(dir.file("old.grf")));
    EXPECT_EQ(testutil::ReadFile(dir.file("old.grf")), "old");
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(DotStripsTest, OlderAndDamagedGraphicFilesAreRead) {
    // The six header bytes plus '?' and '!' give the 8 that the length cases below refer to.
    const std::string run = StripRun(1, 4, "?!");  // 8 characters
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"length header", std::string("\x00\x08", 2) + run, run},
        {"header length not matching the file: read as text form", std::string("\x00\x07", 2) + run, ""},
        {"text form: number, comma, text", "8," + run, run},
        {"text form: number, line end, text", "8\r\n" + run, run},
        {"text form: number, blank, text", "8 " + run, run},
        {"text form with leading junk: the text from the first 210 at position 4 on",
         "8,xxxxxxxx" + run + "tail", run},
        {"text form: a 210 too close to the end is not taken", "8,abcdefghijk" + std::string("\xD2\x01\xD3", 3),
         "abcdefgh"},
        {"text form shorter than its number", "20,abc", "abc"},
        {"empty file", "", ""},
        {"one byte", "\xD2", ""},
        {"negative number", "-5,abc", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeGraphicFile(c.bytes), c.text) << c.what;
}

TEST_F(DotStripsTest, AMissingGraphicFileReadsAsNone) {
    testutil::TempDir dir;
    std::string text = "old";
    // A missing file returns false, empties the output and shows no message.
    EXPECT_FALSE(ReadGraphicFile(dir.file("none.grf"), text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(ui.messages.size(), 0u);
}

}  // namespace

namespace {

// Runs the probe tool as a separate process: "strips" encodes an art file and "grf-dump" describes
// a graphic file.
TEST(GraphicProbe, StripsAndGrfDump) {
    testutil::TempDir dir;
    testutil::WriteFile(dir.file("art.txt"), "..##....#\n..#.#..##\n..##..#.#\n..#......\n..#......\n...###\n");
    const testutil::ProbeResult strips = testutil::RunProbe({"strips", dir.file("art.txt")});
    ASSERT_EQ(strips.exitCode, 0) << strips.err;
    EXPECT_EQ(strips.out,
              "d2 02 d3 04 d4 77 3f 25 22 20 24 22 27 d2 03 d3 09 d4 77 21 21 21 20 20 20\n");

    // The length 27 is passed explicitly because the text holds a NUL byte, the first run's column
    // 0, which would otherwise end the string early.
    const std::string text = std::string("\xD2\x00\xD3\x04\xD4w?%\" $\"' \xD2\x01\xD3\x09\xD4w!!!    ", 27);
    testutil::WriteFile(dir.file("logo.grf"), EncodeGraphicFile(text));
    const testutil::ProbeResult dump = testutil::RunProbe({"grf-dump", dir.file("logo.grf")});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out,
              "form: length header\n"
              "length: 27\n"
              "runs: 2\n"
              "size: 7 x 6\n"
              "##....#\n"
              "#.#..##\n"
              "##..#.#\n"
              "#......\n"
              "#......\n"
              ".###...\n");
    // For a file that does not exist, grf-dump exits with 1.
    EXPECT_EQ(testutil::RunProbe({"grf-dump", dir.file("none.grf")}).exitCode, 1);
}

}  // namespace
