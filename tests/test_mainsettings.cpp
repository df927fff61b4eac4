// The main window's start options: folders, limits and the values written
// back to the settings file.
#include <gtest/gtest.h>

#include "data/ini.h"
#include "data/language.h"
#include "data/startup.h"
#include "app/headstate.h"
#include "data/settings.h"
#include "platform/paths.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/testutil.h"

using namespace kv;
using testutil::CrLf;

namespace {

// Each test starts from reset globals and a temporary program folder, prog, holding a one-language
// language.ini and a copy of the shipped English.lng; other is a second folder that exists, for
// cases where a stored folder must be found.
class MainSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Globals left by an earlier test would otherwise leak into the values ReadMainSettings
        // computes.
        kv::ResetAllState();
        // ReadMainSettings changes the current folder, so it is saved here and put back in
        // TearDown.
        oldCwd = CurrentDir();
        SetProgramFolder(prog.path());
        // The [English] entry maps the language to English.lng; the LanguageFile test relies on it
        // when a stored file is missing.
        testutil::WriteFile(prog.file("language.ini"),
                            CrLf({"[Languages]", "NoOfLanguages=1", "Language1=English", "", "[English]",
                                  "FileName=\"English.lng\"", ""}));
        testutil::WriteFile(prog.file("English.lng"), testutil::ReadFile(KIVAR_DATA_DIR "/English.lng"));
    }
    void TearDown() override {
        // Restored before the reset so later tests do not start in this test's temporary folder.
        SetCurrentDir(oldCwd);
        kv::ResetAllState();
    }
    // A settings file beside the program with these [Generell] lines.
    void Settings(std::vector<std::string> generell, std::vector<std::string> more = {}) {
        // KivarPath names prog, so the data folder is the program folder, and the language lines
        // name a file that exists there, so no lookup through language.ini is needed.
        std::vector<std::string> lines = {"[Generell]", "KivarPath=\"" + prog.path() + "\"", "Language=\"English\"",
                                          "LanguageFile=\"English.lng\""};
        lines.insert(lines.end(), generell.begin(), generell.end());
        // The blank line ends [Generell] before any sections passed in more.
        lines.push_back("");
        lines.insert(lines.end(), more.begin(), more.end());
        testutil::WriteFile(prog.file("kivar.lib"), CrLf(lines));
    }
    std::string Stored(const std::string& section, const std::string& key) {
        // Reads back a value that ReadMainSettings has written to the file.
        return IniGetValue(prog.file("KIVAR.LIB"), section, key, kIniOpenClose);
    }
    testutil::TempDir prog, other;
    std::string oldCwd;
    FakeUi ui;
};

}  // namespace

TEST_F(MainSettingsTest, NumericLimits) {
    struct Case {
        std::vector<std::string> lines;
        int16_t changingTexts, lineNumbers, cut;
    };
    // Traced from the rows: a changing-texts count of 5 or the text abc gives 8, 12 is kept, and
    // 25 and 99999 are cut to 20; a line-number limit of 4 is kept while 5 and 0 give 3; an absent
    // CutPreferences gives 0.
    const Case cases[] = {
        {{}, 8, 3, 0},
        {{"MaxNoOfChangingTexts=5", "MaxLineNumbers=4", "CutPreferences=2"}, 8, 4, 2},
        {{"MaxNoOfChangingTexts=25", "MaxLineNumbers=5"}, 20, 3, 0},
        {{"MaxNoOfChangingTexts=12", "MaxLineNumbers=0"}, 12, 3, 0},
        {{"MaxNoOfChangingTexts=abc", "MaxLineNumbers=3"}, 8, 3, 0},
        {{"MaxNoOfChangingTexts=99999"}, 20, 3, 0},
    };
    for (const Case& c : cases) {
        // PORTINDEX -1 is read as 0 in every case.
        Settings(c.lines, {"[Kivar-t]", "PORTINDEX=-1", ""});
        ReadMainSettings();
        // Streaming the line count only tells failing cases apart.
        EXPECT_EQ(gNumberOfChangingTexts, c.changingTexts) << c.lines.size();
        EXPECT_EQ(gMaxLineNumbers, c.lineNumbers);
        EXPECT_EQ(gCutMode, c.cut);
        EXPECT_EQ(gPortIndex, 0);
    }
    // A port index of 7 is cut to 3, while 2 is kept.
    Settings({}, {"[Kivar-t]", "PORTINDEX=7", ""});
    ReadMainSettings();
    EXPECT_EQ(gPortIndex, 3);
    Settings({}, {"[Kivar-t]", "PORTINDEX=2", ""});
    ReadMainSettings();
    EXPECT_EQ(gPortIndex, 2);
}

TEST_F(MainSettingsTest, FlagsAndCodeCharacters) {
    // NoBackup=1 turns backups off; DestPos1 maps to allowedCodeChars[0], and DestPos2 is absent.
    Settings({"NoBackup=1", "UseStandardMousePointer=\"Y\"", "AutoCreateTextButtonVisible=1"},
             {"[DestNoCharachters]", "DestPos3=0", "DestPos4=\"\"", "DestPos1=\"AB\"", ""});
    MainFormSettings f = ReadMainSettings();
    EXPECT_EQ(gBackupOn, kFalse);
    EXPECT_TRUE(f.useStandardMousePointer);
    EXPECT_TRUE(f.autoCreateButtonVisible);
    EXPECT_EQ(f.allowedCodeChars[0], "AB");
    EXPECT_EQ(f.allowedCodeChars[1], " 0123456789AbCdEFHL");  // absent
    EXPECT_EQ(f.allowedCodeChars[2], " 0123456789AbCdEFHL");  // "0" reads as absent
    EXPECT_EQ(f.allowedCodeChars[3], "");                     // empty stays empty

    // With NoBackup 0 or Y backups stay on; with no DestNoCharachters section the first position
    // falls back to a blank and digits only, without the letters the other positions get.
    for (const char* noBackup : {"NoBackup=0", "NoBackup=\"Y\""}) {
        Settings({noBackup});
        f = ReadMainSettings();
        EXPECT_EQ(gBackupOn, kTrue) << noBackup;
        EXPECT_FALSE(f.useStandardMousePointer);
        EXPECT_FALSE(f.autoCreateButtonVisible);
        EXPECT_EQ(f.allowedCodeChars[0], " 0123456789");
        // An absent or unknown pointer choice is written as "N".
        EXPECT_EQ(Stored("Generell", "UseStandardMousePointer"), "N");
    }
}

TEST_F(MainSettingsTest, FoldersFallBackAndAreWrittenBack) {
    // Empty folders: the program folder, its Fonts folder and the data folder.
    testutil::WriteFile(prog.file("kivar.lib"),
                        CrLf({"[Generell]", "KivarPath=\"\"", "Language=\"English\"", "LanguageFile=\"English.lng\"",
                              "OpenSavePath=\"\"", "", "[Fonts]", "FontsPath=\"\"", ""}));
    std::string fontsSeen;
    // ReadMainSettings is given a callback here; KivarPath, OpenSavePath and FontsPath are all
    // empty, and the callback runs once gFontPath holds its final value.
    ReadMainSettings([&] { fontsSeen = gFontPath; });
    EXPECT_EQ(gDataPath, prog.path());
    EXPECT_EQ(gSettingsFile, prog.path() + "/kivar.lib");
    EXPECT_EQ(Stored("Generell", "KivarPath"), "");  // stays empty: the program folder wherever it is
    EXPECT_EQ(gFontPath, prog.path() + "/Fonts/");
    EXPECT_EQ(fontsSeen, gFontPath);
    EXPECT_EQ(Stored("Fonts", "FontsPath"), gFontPath);
    EXPECT_EQ(gOpenSavePath, prog.path());
    EXPECT_EQ(Stored("Generell", "OpenSavePath"), prog.path());
    // After reading, the data folder, here prog, is the current folder.
    EXPECT_EQ(CurrentDir(), prog.path());

    // Folders that exist are used as they are; the data folder ends current.
    testutil::WriteFile(prog.file("kivar.lib"),
                        CrLf({"[Generell]", "KivarPath=\"" + prog.path() + "\"", "Language=\"English\"",
                              "LanguageFile=\"English.lng\"", "OpenSavePath=\"" + other.path() + "\"", "", "[Fonts]",
                              "FontsPath=\"" + other.path() + "\"", ""}));
    std::string cwdAtFonts;
    // The callback finds the stored font folder current, while afterwards the data folder is
    // current again.
    ReadMainSettings([&] { cwdAtFonts = CurrentDir(); });
    EXPECT_EQ(gFontPath, other.path() + "/");  // a stored folder without its separator gets one
    // The value written back keeps the folder as stored, without the separator added in memory.
    EXPECT_EQ(Stored("Fonts", "FontsPath"), other.path());
    EXPECT_EQ(cwdAtFonts, other.path());
    EXPECT_EQ(gOpenSavePath, other.path());
    EXPECT_EQ(CurrentDir(), prog.path());

    // Folders that do not exist fall back like empty ones.
    testutil::WriteFile(prog.file("kivar.lib"),
                        CrLf({"[Generell]", "KivarPath=\"" + prog.path() + "/gone\"", "Language=\"English\"",
                              "LanguageFile=\"English.lng\"", "OpenSavePath=\"/no/such/folder\"", "", "[Fonts]",
                              "FontsPath=\"/no/such/fonts\"", ""}));
    // Missing folders fall back silently: no message reaches the fake UI.
    ReadMainSettings();
    EXPECT_EQ(gDataPath, prog.path());
    EXPECT_EQ(gFontPath, prog.path() + "/Fonts/");
    EXPECT_EQ(gOpenSavePath, prog.path());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainSettingsTest, LanguageFile) {
    // A stored name gets the data folder in front.
    Settings({});
    ReadMainSettings();
    EXPECT_EQ(gLanguage, "English");
    EXPECT_EQ(gLanguageFile, prog.path() + "/English.lng");

    // A full path under the data folder is used unchanged.
    testutil::WriteFile(prog.file("kivar.lib"),
                        CrLf({"[Generell]", "KivarPath=\"" + prog.path() + "\"", "Language=\"English\"",
                              "LanguageFile=\"" + prog.path() + "/English.lng\"", ""}));
    ReadMainSettings();
    EXPECT_EQ(gLanguageFile, prog.path() + "/English.lng");

    // A file that does not exist is looked up in language.ini and stored.
    testutil::WriteFile(prog.file("kivar.lib"), CrLf({"[Generell]", "KivarPath=\"" + prog.path() + "\"",
                                                      "Language=\"English\"", "LanguageFile=\"Old.lng\"", ""}));
    // Old.lng is missing, so the file for Language is taken from language.ini and its bare name
    // replaces the stored one.
    ReadMainSettings();
    EXPECT_EQ(gLanguageFile, prog.path() + "/English.lng");
    EXPECT_EQ(Stored("Generell", "LanguageFile"), "English.lng");

    // language.ini names a file that is not there either: the bare name stays.
    testutil::WriteFile(prog.file("language.ini"), CrLf({"[English]", "FileName=\"Missing.lng\"", ""}));
    testutil::WriteFile(prog.file("kivar.lib"), CrLf({"[Generell]", "KivarPath=\"" + prog.path() + "\"",
                                                      "Language=\"English\"", "LanguageFile=\"Old.lng\"", ""}));
    ReadMainSettings();
    EXPECT_EQ(gLanguageFile, "Missing.lng");
    EXPECT_EQ(Stored("Generell", "LanguageFile"), "Old.lng");
}

TEST(HeadState, ProjectOnTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string project;
    };
    // An argument is taken when it contains txl in any case, not only as an extension, as
    // /txlfolder/readme.doc shows; blanks and quotes around it are stripped, the first match wins,
    // and no match gives an empty name.
    const Case cases[] = {
        {{"C:\\PROJ\\A.txl"}, "C:\\PROJ\\A.txl"},
        {{"-style", "fusion", " \"/home/u/My Project.TXL\" "}, "/home/u/My Project.TXL"},
        {{"/data/city.Txl", "/data/other.txl"}, "/data/city.Txl"},
        {{"/txlfolder/readme.doc"}, "/txlfolder/readme.doc"},
        {{"/data/city.out"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProjectFromCommandLine(c.args), c.project);
    // The separator is added only when the folder lacks one.
    EXPECT_EQ(AutoSaveFileOf("/opt/kivar"), "/opt/kivar/kivar.txl");
    EXPECT_EQ(AutoSaveFileOf("/opt/kivar/"), "/opt/kivar/kivar.txl");
    // Only the range is checked, since the value depends on the clock.
    float s = SecondsSinceMidnight();
    EXPECT_GE(s, 0.0f);
    EXPECT_LT(s, 86400.0f);
}
