// What the preferences read when they open: stored values the controls
// cannot hold, the auto-save minutes, the insert box by project format, and
// the print bits.
#include <gtest/gtest.h>

#include "app/docsettings.h"
#include "app/preferences.h"
#include "data/destcodes.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/startup.h"
#include "platform/paths.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/testutil.h"

using namespace kv;

namespace {

// Each test starts from a full reset with a staged data folder set as the program folder, and with
// start settings read in English. TearDown resets again so that globals changed by one test do not
// reach the next.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        testutil::StageDataFolder(dir.path());
        SetProgramFolder(dir.path());
        // The callback stores English as the language choice, so the later tests can compare their
        // results against English.
        ReadStartSettings([] { StoreLanguageChoice("English"); });
    }
    void TearDown() override { ResetAllState(); }
    // Writes to the Printer section of the settings file. A failed ASSERT here leaves only this
    // helper, so the test carries on.
    void Printer(const std::string& key, const IniValue& v) { ASSERT_TRUE(IniSetValue(gSettingsFile, "Printer", key, v)); }

    testutil::TempDir dir;
    FakeUi ui;
};

}  // namespace

// Seconds are turned into minutes with halves rounded to even, then held to 1..60. For example, 90
// gives 1.5 and so 2, 150 gives 2.5 and so 2, and 210 gives 3.5 and so 4. 30 gives 0.5, which
// rounds to 0 and is lifted to 1, and 7200 gives 120, which is cut to 60.
TEST(PreferencesValues, AutoSaveMinutesRoundHalvesToEven) {
    const std::pair<float, int16_t> cases[] = {{0, 1},     {30, 1},   {60, 1},   {61, 1},    {90, 2},
                                               {150, 2},   {210, 4},  {300, 5},  {3600, 60}, {7200, 60}};
    for (const auto& [seconds, minutes] : cases) EXPECT_EQ(AutoSaveMinutesShown(seconds), minutes) << seconds;
}

TEST(PreferencesValues, PrintBitsAndHeader) {
    // Bit 2 is stored inverted: its box means an empty line between pages.
    const PrintFlags f = PrintFlagsOf(4 | 16);
    EXPECT_TRUE(f[kCompact]);
    EXPECT_TRUE(f[kUserInfo]);
    EXPECT_TRUE(f[kTrimLeft]);
    EXPECT_FALSE(f[kEmptyLines]);
    // Turning the flags back into bits returns each sample unchanged, 127 included.
    for (int16_t bits : {0, 2, 4, 5, 127}) EXPECT_EQ(PrintPreferencesOf(PrintFlagsOf(bits)), bits) << bits;
    // The third argument alone gives 4, and all four together give 15.
    EXPECT_EQ(HeaderOf(false, false, true, false), 4);
    EXPECT_EQ(HeaderOf(true, true, true, true), 15);
}

// Out-of-range stored values are read as their controls would hold them. The change time is held
// to 3..20, so 0 gives 3 and 25 gives 20. The paper width is held to 10..999 and flagged when
// clamped, and a line-number option of 7 falls back to 0.
TEST_F(PreferencesTest, StoredValuesAreTakenAsTheControlsShowThem) {
    ASSERT_TRUE(IniSetValue(gSettingsFile, "Generell", "ChangeTime", 0));
    Printer("PaperWidth", 0);
    Printer("PaperStartPos", 0);
    Printer("PaperEndPos", 0);
    Printer("Orientation", 0);
    Printer("LineNoOption", 7);
    Printer("PrintGraphicalFC", "0");
    Printer("PrintGraphicalBC", "0");
    PreferencesStart s = ReadPreferences();
    EXPECT_EQ(s.changeTime, 3);
    EXPECT_EQ(s.paperWidth, 10);
    EXPECT_TRUE(s.paperWidthClamped);
    EXPECT_EQ(s.paperStartPos, 1);
    EXPECT_EQ(s.paperEndPos, 2);
    EXPECT_EQ(s.orientation, 1);
    EXPECT_EQ(s.lineNoOption, 0);
    EXPECT_EQ(s.foreColour, 0);
    // With both colours stored as "0", the background is read as 0xFFFFFF, while the second pass
    // keeps 255.
    EXPECT_EQ(s.backColour, 0xFFFFFF);

    ASSERT_TRUE(IniSetValue(gSettingsFile, "Generell", "ChangeTime", 25));
    Printer("PaperWidth", 1200);
    Printer("PaperStartPos", 50);
    Printer("PaperEndPos", 1500);
    Printer("PrintGraphicalBC", "255");
    s = ReadPreferences();
    EXPECT_EQ(s.changeTime, 20);
    EXPECT_EQ(s.paperWidth, 999);
    EXPECT_EQ(s.paperStartPos, 50);
    EXPECT_EQ(s.paperEndPos, 1500);  // the end bar's maximum is raised to it
    EXPECT_EQ(s.backColour, 255);
}

// With insert mode on, the box is ticked only when it is enabled. Format 5 enables it whatever the
// destination codes are, format 6 with codes off does not, and format 7 enables it only with codes
// off.
TEST_F(PreferencesTest, InsertBoxByProjectFormat) {
    gInsertMode = kTrue;
    struct Case {
        int16_t version, codes;
        bool enabled;
    };
    for (const Case& c : {Case{5, kTrue, true}, Case{6, kFalse, false}, Case{7, kFalse, true}, Case{7, kTrue, false}}) {
        gTxlVersion = c.version;
        gDestCodesOn = c.codes;
        const PreferencesStart s = ReadPreferences();
        EXPECT_EQ(s.insertBoxEnabled, c.enabled) << c.version << " " << c.codes;
        EXPECT_EQ(s.insertBox, c.enabled ? 1 : 0) << c.version << " " << c.codes;
    }
}

TEST_F(PreferencesTest, PrintingCaptionsOnlyWhenThePageIsOffered) {
    auto has = [](const std::vector<PreferencesCaption>& captions, const std::string& control) {
        for (const auto& c : captions)
            if (c.control == control) return true;
        return false;
    };
    EXPECT_TRUE(has(PreferencesCaptions(true), "fraPrintResult"));
    const auto without = PreferencesCaptions(false);
    EXPECT_FALSE(has(without, "fraPrintResult"));
    // The texts after the printing page's keys are still found in the one pass.
    for (const auto& c : without) {
        if (c.control == "fraAutoSave") {
            EXPECT_EQ(c.text, "Auto-save");
        }
    }
    // Storing this key as "1" makes ReadPreferences report that the printing page is not offered.
    ASSERT_TRUE(IniSetValue(gSettingsFile, "Generell", "PrintTextFormat145", "1"));
    EXPECT_FALSE(ReadPreferences().printingOffered);
}

// A language chosen whose file is cut short (its texts stop early) is said
// and not taken: the window keeps its texts and the settings their language.
// A whole file is taken.
TEST_F(PreferencesTest, ALanguageWhoseFileEndsEarlyIsNotTaken) {
    const std::string english = testutil::ReadFile(dir.file("English.lng"));
    testutil::WriteFile(dir.file("language.ini"), testutil::CrLf({"[Languages]", "NoOfLanguages=2", "Language1=\"English\"",
                                                                  "Language2=\"Engelska\"", "", "[English]",
                                                                  "FileName=\"English.lng\"", "", "[Engelska]",
                                                                  "FileName=\"Engelska.lng\""}));
    std::string other = english;
    // The length 9 is that of "[English]", so only the section name changes and every text stays
    // the same.
    other.replace(other.find("[English]"), 9, "[Engelska]");
    LoadLanguageTexts();
    const PreferencesStart start = ReadPreferences();
    const std::string title = gTextS1;
    ASSERT_FALSE(title.empty());
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut" : "whole");
        // The cut file keeps only its first 100 bytes, so its texts stop early.
        testutil::WriteFile(dir.file("Engelska.lng"), cut ? other.substr(0, 100) : other);
        ui.messages.clear();
        PreferencesChoice c;
        c.language = "Engelska";
        // The choice is taken only for the whole file. The language in memory and in the settings
        // follows that result.
        EXPECT_EQ(ApplyPreferences(start, c), !cut);
        EXPECT_EQ(gLanguage, cut ? "English" : "Engelska");
        EXPECT_EQ(IniGetValue(gSettingsFile, "Generell", "Language", kIniOpenClose), cut ? "English" : "Engelska");
        // The window's texts match in both cases, because the whole file carries the same texts as
        // English.
        EXPECT_EQ(gTextS1, title);
        // Only the cut file produces a message, and it names the file and says that English stays.
        ASSERT_EQ(ui.messages.size(), cut ? 1u : 0u);
        if (cut) {
            EXPECT_NE(ui.messages[0].text.find("Engelska.lng"), std::string::npos) << ui.messages[0].text;
            EXPECT_NE(ui.messages[0].text.find("ends early"), std::string::npos) << ui.messages[0].text;
            EXPECT_NE(ui.messages[0].text.find("The language stays English."), std::string::npos) << ui.messages[0].text;
        }
    }
}
