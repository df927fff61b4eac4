/*
 * Tests start-up: finding kivar.lib in the current folder or else the program folder, following
 * its KivarPath to the data folder, and asking for a language only when both language keys are
 * present and empty. Further tests cover storing a language choice, the number and string helpers,
 * parsing, fitting and writing window placements, and loading language texts with their built-in
 * defaults. The fixture supplies temporary program, current and data folders and restores the real
 * current folder afterwards, so the tests never depend on where they run.
 */
#include <gtest/gtest.h>

#include "data/ini.h"
#include "data/language.h"
#include "data/startup.h"
#include "platform/paths.h"
#include "platform/reset.h"
#include "support/fake_ui.h"
#include "support/testutil.h"

using namespace kv;
using testutil::CrLf;

namespace {

class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::ResetAllState();
        oldCwd = CurrentDir();
        testutil::WriteFile(prog.file("placeholder"), "");
        SetProgramFolder(prog.path());
        SetCurrentDir(cwd.path());
    }
    void TearDown() override {
        SetCurrentDir(oldCwd);
        kv::ResetAllState();
    }
    testutil::TempDir prog, cwd, data;
    std::string oldCwd;
    FakeUi ui;
};

}  // namespace

// An empty KivarPath makes the program folder the data folder. Filled language keys are taken as
// they are, and the callback is not called.
TEST_F(StartTest, SettingsBesideTheProgramAndAnEmptyDataPath) {
    testutil::WriteFile(prog.file("kivar.lib"),
                        CrLf({"[Generell]", "KivarPath=\"\"", "Language=\"English\"", "LanguageFile=\"e.lng\"", ""}));
    bool asked = false;
    ReadStartSettings([&] { asked = true; });
    EXPECT_FALSE(asked);
    EXPECT_EQ(gDataPath, prog.path());
    EXPECT_EQ(gSettingsFile, prog.path() + "/kivar.lib");
    EXPECT_EQ(gLanguage, "English");
    EXPECT_EQ(gLanguageFile, "e.lng");
}

// The lookup finds "Kivar.Lib" despite its case. Its KivarPath then redirects gSettingsFile to the
// data folder's kivar.lib, whose empty language keys trigger the callback.
TEST_F(StartTest, TheCurrentFolderWinsAndNamesTheDataFolder) {
    testutil::WriteFile(cwd.file("Kivar.Lib"), CrLf({"[Generell]", "KivarPath=\"" + data.path() + "\""}));
    testutil::WriteFile(data.file("kivar.lib"), CrLf({"[Generell]", "Language=", "LanguageFile="}));
    bool asked = false;
    ReadStartSettings([&] { asked = true; });
    EXPECT_EQ(gDataPath, data.path());
    EXPECT_TRUE(asked);  // both keys present and empty
    // Messages name each settings file as it is on disk.
    EXPECT_EQ(FirstSettingsFile(), cwd.path() + "/Kivar.Lib");
    EXPECT_EQ(gSettingsFile, data.path() + "/kivar.lib");
}

// Without Language and LanguageFile the callback is skipped, and gLanguage reads "0".
TEST_F(StartTest, AbsentLanguageKeysDoNotAsk) {
    testutil::WriteFile(prog.file("kivar.lib"), CrLf({"[Generell]", "KivarPath=0"}));
    bool asked = false;
    ReadStartSettings([&] { asked = true; });
    EXPECT_FALSE(asked);
    EXPECT_EQ(gLanguage, "0");
}

// The start raises the error; the window layer shows it and ends.
TEST_F(StartTest, MissingSettingsAreAnError) {
    // The first error names the program folder's file. Once that file points elsewhere, the second
    // error names the data folder's missing file instead.
    testutil::Raised e = testutil::RaisedError([] { ReadStartSettings(nullptr); });
    EXPECT_EQ(e.text, prog.path() + "/kivar.lib not found!");
    EXPECT_EQ(e.style, vbCritical);

    testutil::WriteFile(prog.file("kivar.lib"), CrLf({"[Generell]", "KivarPath=\"" + data.path() + "\""}));
    EXPECT_EQ(testutil::RaisedError([] { ReadStartSettings(nullptr); }).text, data.path() + "/kivar.lib not found!");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StartTest, LanguageChoiceStoresNameAndFile) {
    testutil::WriteFile(prog.file("kivar.lib"),
                        CrLf({"[Generell]", "KivarPath=\"\"", "Language=\"\"", "LanguageFile=\"\"", "SaveWinPos=1", ""}));
    testutil::WriteFile(prog.file("language.ini"),
                        CrLf({"[Languages]", "NoOfLanguages=3", "Language1=\"English\"", "Language2=Svenska",
                              "Language3=Other", "", "[English]", "FileName=\"English.lng\"", "", "[Svenska]",
                              "FileName=" + prog.path() + "/sv/svenska.lng", "", "[Other]",
                              "FileName=" + testutil::TempDir().path() + "x/o.lng", ""}));
    // The callback reads language.ini from the program folder, accepting quoted and unquoted
    // names. StoreLanguageChoice turns the relative "English.lng" into a path in the data folder,
    // here the program folder, writes both keys, and leaves SaveWinPos alone.
    ReadStartSettings([&] {
        auto list = LoadLanguageList();
        ASSERT_EQ(list, (std::vector<std::string>{"English", "Svenska", "Other"}));
        StoreLanguageChoice(list[0]);
    });
    EXPECT_EQ(gLanguage, "English");
    EXPECT_EQ(gLanguageFile, prog.path() + "/English.lng");
    EXPECT_EQ(IniGetValue(gSettingsFile, "Generell", "Language"), "English");
    EXPECT_EQ(IniGetValue(gSettingsFile, "Generell", "LanguageFile"), prog.path() + "/English.lng");
    EXPECT_EQ(IniGetValue(gSettingsFile, "Generell", "SaveWinPos"), "1");
    // A name that already holds the data folder is kept as it is.
    EXPECT_EQ(LanguageFileOf("Svenska"), prog.path() + "/sv/svenska.lng");
}

// With fromStart the leading digits are taken, otherwise the trailing ones, so "4B56" gives "56"
// and "A12" from the start gives "".
TEST(StartHelpers, GetNumberPart) {
    struct { const char* text; bool fromStart; const char* out; } cases[] = {
        {"12A", true, "12"}, {"A12", false, "12"}, {"A12", true, ""}, {"", true, ""}, {"123", false, "123"},
        {"4B56", false, "56"},
    };
    for (auto& c : cases) EXPECT_EQ(GetNumberPart(c.text, c.fromStart), c.out) << c.text;
}

TEST(StartHelpers, StringHelpers) {
    // Searching resumes after each inserted text, so replacing "a" with "aa" does not loop. An
    // empty search text leaves the input unchanged.
    EXPECT_EQ(ReplaceStringNext("XXX and XXX", "XXX", "12"), "12 and 12");
    EXPECT_EQ(ReplaceStringNext("a", "a", "aa"), "aa");
    EXPECT_EQ(ReplaceStringNext("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceStringNext("abcb", "b", ""), "ac");
    // A replacement that holds the searched text ends.
    EXPECT_EQ(ReplaceString("a-a", "a", "aa"), "aa-aa");
    EXPECT_EQ(ReplaceString("abc", "b", ""), "");
    EXPECT_EQ(RemoveString("a b c", " "), "abc");
    EXPECT_EQ(RemoveString("aaa", "aa"), "a");
    EXPECT_EQ(RemoveString("abc", ""), "");
}

// A value needs exactly four numbers separated by single spaces, otherwise the kind is Keep. A
// left of 0 or a width of -1 gives Maximize, and 99999 is held to 32767. Only left and width are
// checked.
TEST(StartHelpers, PlacementValues) {
    struct { const char* value; Placement::Kind kind; int16_t l, t, w, h; } cases[] = {
        {"120 90 960 720", Placement::Set, 120, 90, 960, 720},
        {"0 90 960 720", Placement::Maximize, 0, 90, 960, 720},
        {"-60 -60 -1 -1", Placement::Maximize, -60, -60, -1, -1},
        {"120 90 -1 -1", Placement::Maximize, 120, 90, -1, -1},
        {"120 90 960", Placement::Keep, 0, 0, 0, 0},
        {"120 90  960 720", Placement::Keep, 0, 0, 0, 0},
        {"0", Placement::Keep, 0, 0, 0, 0},
        {"   ", Placement::Keep, 0, 0, 0, 0},
        {"99999 90 960 720", Placement::Set, 32767, 90, 960, 720},
    };
    for (auto& c : cases) {
        Placement p = ParsePlacement(c.value);
        EXPECT_EQ(p.kind, c.kind) << c.value;
        if (p.kind != Placement::Keep) {
            EXPECT_EQ(p.left, c.l);
            EXPECT_EQ(p.width, c.w);
        }
    }
}

// A window restored from a placement fits the screen's available area with
// its frame: a window that fits stays; a larger one shrinks; one that
// reaches past an edge moves in, the title bar's edge winning.
TEST(StartHelpers, ARestoredWindowFitsTheAvailableArea) {
    // For example, "past the right and bottom" gives left 1024-4-800 = 220 and top 24+744-4-600 =
    // 164. A window larger than the area shrinks to 1024-8 by 744-24, that is 1016 by 720, placed
    // at 4,44.
    const WindowRect area{0, 24, 1024, 744};  // a panel of 24 along the top
    const FrameMargins frame{4, 20, 4, 4};
    struct {
        const char* what;
        WindowRect window, fitted;
    } cases[] = {
        {"fits", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"fits at the edges", {4, 44, 1016, 720}, {4, 44, 1016, 720}},
        {"larger than the screen", {200, 150, 1866, 1066}, {4, 44, 1016, 720}},
        {"past the right and bottom", {600, 500, 800, 600}, {220, 164, 800, 600}},
        {"under the panel", {100, 10, 800, 600}, {100, 44, 800, 600}},
        {"left of the screen", {-300, 100, 800, 600}, {4, 100, 800, 600}},
        {"on another screen to the right", {1500, 100, 400, 300}, {620, 100, 400, 300}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitWindowToArea(c.window, area, frame), c.fitted) << c.what;
    // Without a frame (none known yet) the window itself fits.
    EXPECT_EQ(FitWindowToArea({200, 150, 1866, 1066}, area, {}), (WindowRect{0, 24, 1024, 744}));
    // An area too small for the frame leaves a window of one pixel.
    EXPECT_EQ(FitWindowToArea({0, 0, 50, 50}, {0, 0, 6, 20}, frame).width, 1);
}

TEST_F(StartTest, PlacementIsWrittenOnlyWhenChanged) {
    gSettingsFile = prog.file("kivar.lib");
    testutil::WriteFile(gSettingsFile, CrLf({"[Windows]", "frmOther=\"1 2 3 4\"", "", "[X]"}));
    // The new key is written into [Windows] ahead of frmOther, and the section's other lines stay
    // as they were.
    WriteFormPlacement("frmHead", 120, 90, 960, 720, false);
    EXPECT_EQ(testutil::ReadFile(gSettingsFile),
              CrLf({"[Windows]", "frmHead=\"120 90 960 720\"", "frmOther=\"1 2 3 4\"", "", "[X]"}));
    auto before = std::filesystem::last_write_time(gSettingsFile);
    testutil::WriteFile(prog.file("marker"), "");
    WriteFormPlacement("frmHead", 120, 90, 960, 720, false);
    // Writing the same placement again must leave the file's modification time unchanged, so the
    // file is not rewritten.
    EXPECT_EQ(std::filesystem::last_write_time(gSettingsFile), before);
    // With the maximized flag the size is stored as -1 -1, which reads back as Maximize.
    WriteFormPlacement("frmHead", -60, -60, 0, 0, true);
    EXPECT_EQ(IniGetValue(gSettingsFile, "Windows", "frmHead"), "-60 -60 -1 -1");
    EXPECT_EQ(ReadFormPlacement("frmHead").kind, Placement::Maximize);
}

TEST_F(StartTest, LanguageTextsAndTheirBuiltInDefaults) {
    // S25 is missing: the continuing run misses every later key in a
    // one-section file; S150 and S155 have their own reads.
    std::vector<std::string> lines = {"[English]"};
// Builds an "S<n>=Text n" line for every shared key except 25 and 155.
#define KV_LINE(n) if (n != 25 && n != 155) lines.push_back("S" #n "=Text " #n);
    KV_SHARED_TEXT_KEYS(KV_LINE)
#undef KV_LINE
    gLanguageFile = prog.file("e.lng");
    gLanguage = "English";
    testutil::WriteFile(gLanguageFile, CrLf(lines));
    int hookRuns = 0;
    AddLanguageTextsHook([&] { ++hookRuns; });
    // Keys missed after the gap fall back to "0" or to the English defaults shown for S133 to
    // S135. The hook runs once per load, and FileNo 0 shows the language file was closed
    // afterwards.
    LoadLanguageTexts();
    EXPECT_EQ(gTextS1, "Text 1");
    EXPECT_EQ(gTextS24, "Text 24");
    EXPECT_EQ(gTextS25, "0");
    EXPECT_EQ(gTextS38, "0");
    EXPECT_EQ(gTextS133, "Bad destinationnumber!");
    EXPECT_EQ(gTextS134, "Destinationnumber exists!");
    EXPECT_EQ(gTextS135, "Index not found!");
    EXPECT_EQ(gTextS150, "Text 150");
    EXPECT_EQ(gTextS155, "Insertmode disabled!");
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(gIniState.FileNo, 0);

    // Putting S25 back into its place in the run lets the later keys be read from the file again.
    lines.insert(lines.begin() + 14, "S25=Text 25");
    testutil::WriteFile(gLanguageFile, CrLf(lines));
    LoadLanguageTexts();
    EXPECT_EQ(gTextS25, "Text 25");
    EXPECT_EQ(gTextS38, "Text 38");
    EXPECT_EQ(gTextS135, "Text 135");
    // The main caption shows the S38 text in angle brackets after the program name.
    EXPECT_EQ(MainWindowCaption(), "Kivar32\xAE <Text 38>");
}
