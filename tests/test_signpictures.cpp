// The arithmetic of the sign pictures, the main window's state by sign model
// and the settings a document starts from.
#include <gtest/gtest.h>

#include "data/charmap.h"
#include "data/destcodes.h"
#include "data/fontlist.h"
#include "data/headmode.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/dotlayers.h"
#include "engine/editstate.h"
#include "engine/render.h"
#include "engine/routenumber.h"
#include "engine/signpictures.h"
#include "app/docsettings.h"
#include "data/settings.h"
#include "app/signcontrols.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/testutil.h"
#include "support/screen_scene.h"

using namespace kv;

namespace {

// Each test starts and ends with all program state reset. The route-number table is then switched
// off, so route-number signs are offered by default, as FirstListedSign expects.
class SignPictures : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        kv::ResetAllState();
        gLineNoTableOn = kFalse;
    }
    // Fills the sign table entry of an address with a model, size, shown flag and zoom, plus the
    // dot size that zoom gives. An empty name becomes "S" and the address, so address 3 is named
    // "S3".
    static void Sign(int address, const std::string& model, int w, int h, bool shown, int zoom = 1,
                     const std::string& name = "") {
        SignInfo& s = SignInfoOf(address);
        s.Model = model;
        s.Width = static_cast<int16_t>(w);
        s.Height = static_cast<int16_t>(h);
        s.Shown = VbBool(shown);
        s.Zoom = zoom;
        s.DotSize = DotSizeOfZoom(zoom);
        s.Name = name.empty() ? "S" + std::to_string(address) : name;
    }
    // The fake UI lives for the whole test; other fixtures here read its recorded beeps and
    // messages.
    FakeUi ui;
};

}  // namespace

// Only shown K4000 signs are listed, in address order. The one-row text sign at 5 and the hidden
// sign at 9 are left out.
TEST_F(SignPictures, ShownGraphicSignsInAddressOrder) {
    Sign(3, "K4000", 112, 16, true);
    Sign(5, "K2000_1R", 16, 1, true);
    Sign(7, "K4000", 96, 8, true);
    Sign(9, "K4000", 96, 8, false);
    EXPECT_EQ(ShownK4000Signs(), (std::vector<int16_t>{3, 7}));
    EXPECT_EQ(CountK4000Signs(), 2);
    // These indexes tie graphic pictures to addresses. Index 2 belongs to no sign, so the lookup
    // gives 0.
    SignInfoOf(3).GraphicIndex = 0;
    SignInfoOf(7).GraphicIndex = 1;
    EXPECT_EQ(FindK4000ByGraphic(0), 3);
    EXPECT_EQ(FindK4000ByGraphic(1), 7);
    EXPECT_EQ(FindK4000ByGraphic(2), 0);

    // A fourth shown graphic sign does not raise the count above three.
    Sign(9, "K4000", 96, 8, true);
    // With 9 now shown as well, the list holds four addresses, but the count stops at three.
    Sign(11, "K4000", 96, 8, true);
    EXPECT_EQ(ShownK4000Signs().size(), 4u);
    EXPECT_EQ(CountK4000Signs(), 3);
}

// For a 96 by 16 sign, zoom 0 gives 6 pixels a dot (576 = 96 × 6), zoom 1 gives 5, zoom 2 gives 4,
// zoom 3 gives 3 and zoom 4 gives 2. Zoom 9 gives the same size as zoom 1.
TEST_F(SignPictures, PictureSizeFollowsTheZoom) {
    struct Case {
        int zoom, width, height;
    } cases[] = {{0, 576, 96}, {1, 480, 80}, {2, 384, 64}, {3, 288, 48}, {4, 192, 32}, {9, 480, 80}};
    for (const Case& c : cases) {
        Sign(2, "K4000", 96, 16, true, c.zoom);
        EXPECT_EQ(SignGridSize(2), (PictureSize{c.width, c.height})) << "zoom " << c.zoom;
        // One pixel more each way: the gap after the last column and row.
        EXPECT_EQ(SignPictureSize(2), (PictureSize{c.width + 1, c.height + 1})) << "zoom " << c.zoom;
    }
    // Address 1 was never set up, so both sizes are empty.
    EXPECT_EQ(SignPictureSize(1), PictureSize{});
    EXPECT_EQ(SignGridSize(1), PictureSize{});
    // Zoom 1 stays 1. Zoom 2 becomes 3 when the flag is false and 1 when it is true.
    EXPECT_EQ(LayoutZoom(1, false), 1);
    EXPECT_EQ(LayoutZoom(2, true), 1);
    EXPECT_EQ(LayoutZoom(2, false), 3);
}

// Frames are placed from x 5 with a gap of 5, and the area is 5 taller than its rows. One 566-wide
// frame in 1008 is centred at (1008 − 566) / 2 = 221, with height 105 + 5 = 110. For 500 and 400
// in 800, 5 + 500 + 5 + 400 = 910 does not fit, so the second frame starts at 96 + 5 = 101. A
// 900-wide frame widens the area to 5 + 900 = 905.
TEST_F(SignPictures, FramesStandInRowsWithinTheWidth) {
    using Places = std::vector<FramePlace>;
    struct Case {
        const char* what;
        std::vector<FrameSize> frames;
        int32_t inner;
        Places places;
        int32_t width, height;
    };
    const Case cases[] = {
        {"one sign is centred", {{566, 105}}, 1008, {{221, 0}}, 1008, 110},
        {"one sign wider than the window starts at its left edge", {{1100, 60}}, 1008, {{0, 0}}, 1100, 65},
        {"several from x 5 with 5 between them", {{300, 73}, {300, 73}, {300, 73}}, 1008,
         {{5, 0}, {310, 0}, {615, 0}}, 1008, 78},
        {"500 and 400 in 800: the second goes below the first", {{500, 96}, {400, 96}}, 800, {{5, 0}, {5, 101}},
         800, 202},
        {"three of 582 in 1022: one to a row", {{582, 57}, {582, 57}, {582, 57}}, 1022, {{5, 0}, {5, 62}, {5, 124}},
         1022, 186},
        {"a row starts below the tallest frame of the row above", {{300, 40}, {300, 90}, {500, 40}}, 700,
         {{5, 0}, {310, 0}, {5, 95}}, 700, 140},
        {"the third shares the second row", {{600, 50}, {300, 50}, {300, 60}}, 700, {{5, 0}, {5, 55}, {310, 55}}, 700,
         120},
        {"a frame ending on the inner width stays in its row", {{300, 50}, {295, 50}}, 605, {{5, 0}, {310, 0}}, 605,
         55},
        {"a frame wider than the window stands alone in its row", {{300, 50}, {900, 50}, {100, 50}}, 800,
         {{5, 0}, {5, 55}, {5, 110}}, 905, 165},
    };
    // Each case checks the exact places first, then checks that every frame stays inside the area
    // and that no two overlap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameRows rows = PlaceSignFrames(c.frames, c.inner);
        EXPECT_EQ(rows.places, c.places);
        EXPECT_EQ(rows.width, c.width);
        EXPECT_EQ(rows.height, c.height);
        // Whatever the sizes: every frame inside the area, no two overlapping.
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const FramePlace& p = rows.places[i];
            EXPECT_GE(p.left, 0);
            EXPECT_LE(p.left + c.frames[i].width, rows.width);
            EXPECT_LE(p.top + c.frames[i].height, rows.height);
            for (size_t j = 0; j < i; ++j) {
                const FramePlace& q = rows.places[j];
                // Two frames are apart when one ends at or before the other starts, along either
                // axis.
                const bool apart = p.left >= q.left + c.frames[j].width || q.left >= p.left + c.frames[i].width ||
                                   p.top >= q.top + c.frames[j].height || q.top >= p.top + c.frames[i].height;
                EXPECT_TRUE(apart) << i << " " << j;
            }
        }
    }
    // With no frames the area has no height.
    EXPECT_EQ(PlaceSignFrames({}, 800).height, 0);
}

// Fifths become 1-based dots by whole division and adding one, so 0 gives dot 1 and 555 gives dot
// 112.
TEST_F(SignPictures, PositionsInFifthsToDotsAndPixels) {
    EXPECT_EQ(DotOfFifths(12), 3);  // 12 / 5 + 1 = 3.4
    EXPECT_EQ(DotOfFifths(7), 2);
    EXPECT_EQ(DotOfFifths(0), 1);
    EXPECT_EQ(DotOfFifths(555), 112);
    EXPECT_EQ(OutlinePixel(27, 4), 26);
    EXPECT_EQ(OutlinePixel(2, 2), 1);
    EXPECT_EQ(OutlinePixel(22, 1), 9);
    // A click in the middle of the last dot of a 112-dot picture at pitch 5.
    EXPECT_EQ(PictureHitCoordinate(557.5, 560, 112), 558);
    EXPECT_EQ(PictureHitCoordinate(0, 560, 112), 0);
    EXPECT_EQ(PictureHitCoordinate(10, 0, 112), 0);
}

// The sign is 6 by 4, while the text layer is 7 by 5 and the graphic layer 11 by 9. Lit dots are
// reported one higher than their layer coordinates, so (0, 0) comes back as (1, 1).
TEST_F(SignPictures, LitDotsOfBothLayers) {
    Sign(2, "K4000", 6, 4, true);
    gCurrentSign = 2;
    ResizeTextLayer(0, 7, 5);
    ResizeGraphicLayer(0, 11, 9);
    SetTextPixel(0, 0, 0, -1);
    SetGraphicPixel(0, 5, 3, -1);
    SetGraphicPixel(0, 7, 5, -1);   // on the layers' last column and row
    SetGraphicPixel(0, 10, 2, -1);  // beyond the text layer: not shown
    std::vector<std::pair<int, int>> lit;
    // Dots from both layers come back together, and the graphic dot at column 10 is left out.
    ForEachLitSignDot(0, [&](int32_t c, int32_t r) { lit.push_back({c, r}); });
    EXPECT_EQ(lit, (std::vector<std::pair<int, int>>{{1, 1}, {6, 4}, {8, 6}}));
}

// Names of shown signs are joined by ", " after one leading space, and the hidden SIDE is skipped.
// With true, only signs that show a route number are named.
TEST_F(SignPictures, CaptionsOfTheShownSigns) {
    Sign(2, "K4000", 112, 16, true, 1, "FRONT");
    Sign(4, "K2000_1R", 16, 1, false, 1, "SIDE");
    Sign(6, "K4000", 96, 8, true, 1, "REAR");
    SignInfoOf(6).RouteNoShown = kTrue;
    EXPECT_EQ(ShownSignNames(false), " FRONT, REAR");
    EXPECT_EQ(ShownSignNames(true), " REAR");
    // After a reset no sign is shown, so the caption is empty.
    Reset();
    EXPECT_EQ(ShownSignNames(false), "");
}

// On one-row text signs each column adds 30: 12 columns give 357 and 16 give 477. A graphic model
// has no strip, so its width is 0.
TEST_F(SignPictures, StripSizeOfTextSigns) {
    EXPECT_EQ(TextStripSize("K2000_1R", 12, 1).width, 357);
    EXPECT_EQ(TextStripSize("K2000_1R", 12, 1).height, 37);
    EXPECT_EQ(TextStripSize("K2000_1R", 16, 1).width, 477);
    EXPECT_EQ(TextStripSize("K2000_2R", 10, 12).width, 357);
    EXPECT_EQ(TextStripSize("K2000_2R", 10, 12).height, 79);
    EXPECT_EQ(TextStripSize("K4000", 112, 16).width, 0);
    // The items of the text-sign line mode: only "Delete all" is on.
    int on = 0;
    // Each item's valueWhileOn is added up, so a total of 1 means exactly one item is on.
    for (const TextSignModeItem& item : TextSignModeItems()) on += item.valueWhileOn;
    EXPECT_EQ(on, 1);
    EXPECT_STREQ(TextSignModeItems()[3].name, "cutALL_E");
}

// With no signs the result is 0. A route-number sign is offered only while the table is off. Text
// sign 5 is taken before 6 by address. Graphic sign 9 wins even though it is hidden and 12 is
// shown.
TEST_F(SignPictures, FirstListedSignPrefersGraphicThenTextThenRouteNumberSigns) {
    EXPECT_EQ(FirstListedSign(), 0);
    Sign(4, "K1000", 3, 1, false);
    EXPECT_EQ(FirstListedSign(), 4);
    gLineNoTableOn = kTrue;  // route-number signs are not offered then
    EXPECT_EQ(FirstListedSign(), 0);
    gLineNoTableOn = kFalse;
    Sign(6, "K2000_2R", 10, 12, false);
    Sign(5, "K2000_1R", 16, 1, false);
    EXPECT_EQ(FirstListedSign(), 5);
    Sign(9, "K4000", 96, 8, false);
    Sign(12, "K4000", 96, 8, true);
    EXPECT_EQ(FirstListedSign(), 9);
}

// The record holds one section for each sign name. -1 counts the pages of the current sign: FRONT
// has three, "# A# B# C". Address 3 (REAR) has one page, and record 8 has no text, so it has none.
TEST_F(SignPictures, PagesOfASignInTheCurrentRecord) {
    Sign(2, "K4000", 112, 16, true, 1, "FRONT");
    Sign(3, "K4000", 112, 16, true, 1, "REAR");
    gDestList[7].Text = "\xff" "FRONT# A# B# C\xff" "REAR# X";
    testutil::Scene().currentDest = 7;
    testutil::Scene().destListActive = kTrue;
    gCurrentSign = 2;
    EXPECT_EQ(CountSignPages(-1), 3);
    EXPECT_EQ(CountSignPages(3), 1);
    testutil::Scene().currentDest = 8;
    EXPECT_EQ(CountSignPages(-1), 0);
    // Extra texts without sections count their whole text.
    testutil::Scene().destListActive = kFalse;
    testutil::Scene().currentExtra = 2;
    gExtraList[2].Text = "# A# B";
    gExtraPerSign = kFalse;
    EXPECT_EQ(CountSignPages(-1), 2);
    gExtraPerSign = kTrue;
    EXPECT_EQ(CountSignPages(-1), 0);
}

// ------------------------------------------------------------------ document settings

namespace {

// The settings file is placed in a temporary directory. TearDown also clears the globals these
// tests read, along with the file path and language, so no test sees another test's values.
class DocumentSettings : public ::testing::Test {
protected:
    void SetUp() override {
        kv::ResetAllState();
        gSettingsFile = dir.file("kivar.lib");
    }
    void TearDown() override {
        kv::ResetAllState();
        gAutoMode = 0;
        gShowLineNo = 0;
        gInsertMode = 0;
        gSaveWinPos = 0;
        gSettingsFile.clear();
        gLanguage.clear();
    }
    // Lines are written with CR LF line ends.
    void Write(const std::vector<std::string>& lines) { testutil::WriteFile(gSettingsFile, testutil::CrLf(lines)); }
    testutil::TempDir dir;
    FakeUi ui;
};

}  // namespace

// In one read, InsertMode=-1 and Enabled=sant both turn on, the quotes are taken off the file
// name, and the line after the height-7 heading gives start font "1" and route font "h".
TEST_F(DocumentSettings, OneForwardRunOverGenerellAndAutoSave) {
    Write({"[Generell]", "Language=\"English\"", "Automatik=1", "ShowLineNO=1", "ChangeTime=25", "SaveWinPos=0",
           "InsertMode=-1", "", "[AutoSave]", "Enabled=sant", "Time=120.5", "FileName=\"C:\\p\\a.txl\"", "",
           "[Fonts]", "NoOfFonts=2", "Font01=\"  g <Symbols>\"", "Font02=\"* 1 Normal 07\"", "", "[Signs]",
           "MAXHEIGHT=16", "Start- and routenumber font for 7-height sign", "1,h", ""});
    ReadDocumentSettings();
    EXPECT_EQ(gLanguage, "English");
    EXPECT_EQ(gAutoMode, kTrue);
    EXPECT_EQ(gShowLineNo, 1);
    EXPECT_EQ(gDefaultChangeTime, 20);  // kept to 0..20
    EXPECT_EQ(gSaveWinPos, kFalse);
    EXPECT_EQ(gInsertMode, kTrue);
    EXPECT_EQ(gAutoSaveEnabled, kTrue);
    EXPECT_FLOAT_EQ(gAutoSaveTime, 120.5f);
    EXPECT_EQ(gAutoSaveName, "C:\\p\\a.txl");
    EXPECT_EQ(gFontCount, 2);
    EXPECT_EQ(DefaultStartFontOfHeight(7), "1");
    EXPECT_EQ(DefaultRouteNoFontOfHeight(7), "h");

    // A key out of order is not found, and neither are the keys of the run
    // after it.
    ResetIniState();
    Write({"[Generell]", "Language=\"English\"", "SaveWinPos=1", "Automatik=1", "ShowLineNO=0", "ChangeTime=3",
           "InsertMode=0", "", "[AutoSave]", "Enabled=1", "Time=60", "FileName=\"\"", ""});
    // SaveWinPos is cleared first, so false here shows the key was not read rather than a value
    // left from the earlier read.
    gSaveWinPos = 0;
    ReadDocumentSettings();
    EXPECT_EQ(gAutoMode, kTrue);
    EXPECT_EQ(gSaveWinPos, kFalse);
    EXPECT_EQ(gAutoSaveEnabled, kTrue);
    EXPECT_EQ(gAutoSaveName, "");
}

TEST_F(DocumentSettings, AutoSaveEnabledValues) {
    // "sant" and "true" are accepted in either case, as are -1 and 1. "yes", 2 and "falsk" count
    // as off.
    for (const char* on : {"-1", "1", "sant", "SANT", "True", "true"}) EXPECT_TRUE(AutoSaveEnabledValue(on)) << on;
    for (const char* off : {"yes", "0", "", "2", "falsk"}) EXPECT_FALSE(AutoSaveEnabledValue(off)) << off;
}

TEST_F(DocumentSettings, DefaultRouteNumberFontsPerAddress) {
    Write({"[Generell]", "Language=\"\"", "", "[DefaultRouteNoFonts]", "DefaultFonts=abc", ""});
    ReadDefaultRouteNoFonts();
    // A value shorter than 15 is padded with 'h' to 15 characters, and a longer one is cut to its
    // first 15.
    EXPECT_EQ(gDefaultRouteNoFonts, "abc" + std::string(12, 'h'));
    Write({"[DefaultRouteNoFonts]", "DefaultFonts=0123456789abcdefgh", ""});
    ReadDefaultRouteNoFonts();
    EXPECT_EQ(gDefaultRouteNoFonts, "0123456789abcde");

    // Absent: appended once, found on the next start.
    Write({"[Generell]", "Language=\"\"", ""});
    ReadDefaultRouteNoFonts();
    EXPECT_EQ(gDefaultRouteNoFonts, std::string(15, 'h'));
    ReadDefaultRouteNoFonts();
    const std::string file = testutil::ReadFile(gSettingsFile);
    EXPECT_EQ(file, testutil::CrLf({"[Generell]", "Language=\"\"", "", "", "[DefaultRouteNoFonts]",
                                    "DefaultFonts=hhhhhhhhhhhhhhh"}));
    EXPECT_TRUE(ui.messages.empty());
}
