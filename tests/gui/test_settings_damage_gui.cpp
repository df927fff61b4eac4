// A damaged settings file at the program's start, through the start routine
// the program runs (the message port faked): every message names the
// settings file and the section or key that is missing or unreadable, and
// says that the shipped settings file can be put back; the program ends only
// when the settings name no language.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "data/charmap.h"
#include "data/fontlist.h"
#include "data/signtable.h"
#include "gui/head_fixture.h"
#include "ui/startup_qt.h"

using namespace kv;

namespace {

class SettingsDamageGui : public HeadGui {
protected:
    // The start as main() runs it, on the staged folder with `settings` as
    // its kivar.lib. True when the program ended.
    bool StartWith(const std::string& settings) {
        started.reset();
        kv::ResetAllState();
        kv::SetProgramEnd([](int code) { throw ProgramEnded(code); });
        testutil::WriteFile(dir.file("kivar.lib"), settings);
        kv::SetProgramFolder(dir.path());
        ui.messages.clear();
        try {
            started.reset(LoadProgram([] { StoreLanguageChoice("English"); }));
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }
    void TearDown() override {
        started.reset();
        HeadGui::TearDown();
    }
    std::unique_ptr<frmHead> started;
};

// The shipped settings with a section left out.
std::string Without(const std::string& text, const std::string& section) {
    const size_t a = text.find("[" + section + "]");
    const size_t b = text.find("\r\n[", a + 1);
    return text.substr(0, a) + (b == std::string::npos ? "" : text.substr(b + 2));
}

std::string WithNuls(std::string text, const std::string& after, size_t count) {
    text.insert(text.find(after) + after.size(), std::string(count, '\0'));
    return text;
}

}  // namespace

TEST_F(SettingsDamageGui, EveryMessageNamesTheFileAndWhatIsMissing) {
    // The settings as a program in use has them: the shipped file with the
    // language chosen at the first start.
    const std::string good = testutil::ReadFile(dir.file("kivar.lib"));
    ASSERT_NE(good.find("Language=\"English\"\r\n"), std::string::npos);
    ASSERT_FALSE(StartWith(good));
    ASSERT_TRUE(ui.messages.empty());

    const std::string settings = JoinPath(dir.path(), "kivar.lib");
    auto cutAt = [&](const std::string& marker) { return good.substr(0, good.find(marker)); };
    std::string random;
    unsigned x = 12345;  // the same bytes every run
    for (int i = 0; i < 3000; ++i) {
        x = x * 1103515245u + 12345u;
        random += static_cast<char>(x >> 16);
    }
    const std::string noLanguage = "[Generell] names no language: its keys Language and LanguageFile are missing or "
                                   "cannot be read.";
    const std::string noFonts = "[Fonts] not found!";
    auto gone = [](const std::string& sections) {
        return sections + " not found! The program goes on with " +
               (sections.find(',') == std::string::npos ? "its" : "their") + " defaults.";
    };
    const std::string fromSigns = "[Signs], [DestNoCharachters], [Printer], [Windows], [K4000], [K1000], [K2000_1R], [K2000_2R]";
    const std::string afterSigns = "[DestNoCharachters], [Printer], [Windows], [K4000], [K1000], [K2000_1R], [K2000_2R]";
    auto signsEnd = [](int after) {
        return "[Signs] ends after the fonts of signs " + std::to_string(after) + " dots high: signs " +
               std::to_string(after + 1) + " to 32 dots high take the default fonts.";
    };
    std::string moreFonts = good;
    moreFonts.replace(moreFonts.find("NoOfFonts=20"), 12, "NoOfFonts=22");
    struct Case {
        const char* what;
        std::string bytes;
        bool ends;
        std::vector<std::string> says;  // what each message names, in order
    };
    const Case cases[] = {
        {"empty", "", true, {noFonts, noLanguage}},
        {"random bytes", random, true, {noFonts, noLanguage}},
        {"cut inside [Generell]", good.substr(0, 40), true, {noFonts, noLanguage}},
        {"without [Generell]", Without(good, "Generell"), true, {noLanguage}},
        {"NUL bytes from KivarPath on", cutAt("KivarPath") + std::string(600, '\0'), true, {noFonts, noLanguage}},
        {"cut before [Fonts]", cutAt("[Fonts]"), false, {noFonts, gone(fromSigns)}},
        {"without [Fonts]", Without(good, "Fonts"), false, {noFonts}},
        {"cut inside [Fonts]", cutAt("Font05"), false,
         {"[Fonts] lacks Font05 to Font20 of the 20 fonts its NoOfFonts gives: the font list goes on without them.\r" +
          gone(fromSigns)}},
        {"cut inside a value of [Fonts]", cutAt("rmal 12\"\r\nFont06"), false,
         {"[Fonts] lacks Font06 to Font20 of the 20 fonts its NoOfFonts gives: the font list goes on without them.\r"
          "The value of [Fonts] Font05 ends before its closing double quote: the font is listed as it stands.\r" +
          gone(fromSigns)}},
        {"cut inside a value of [Fonts] before the font", cutAt(" 5 Normal 12"), false,
         {"[Fonts] lacks Font05 to Font20 of the 20 fonts its NoOfFonts gives: the font list goes on without them.\r" +
          gone(fromSigns)}},
        {"NoOfFonts above the fonts listed", moreFonts, false,
         {"[Fonts] lacks Font21 and Font22 of the 22 fonts its NoOfFonts gives: the font list goes on without them."}},
        {"cut inside [Signs]", cutAt("Start- and routenumber font for 12"), false, {signsEnd(11) + "\r" + gone(afterSigns)}},
        {"cut after MAXHEIGHT", cutAt("Start- and routenumber font for 7"), false,
         {"[Signs] ends after its MAXHEIGHT: signs 7 to 32 dots high take the default fonts.\r" + gone(afterSigns)}},
        {"cut after the header of [Signs]", cutAt("MAXHEIGHT"), false,
         {"[Signs] has no MAXHEIGHT: signs of every height take the default fonts.\r" + gone(afterSigns)}},
        {"half of it", good.substr(0, good.size() / 2), false, {signsEnd(19) + "\r" + gone(afterSigns)}},
        {"without [Signs]", Without(good, "Signs"), false, {gone("[Signs]")}},
        {"without [AutoSave]", Without(good, "AutoSave"), false, {gone("[AutoSave]")}},
        {"without [Printer] and [K4000]", Without(Without(good, "Printer"), "K4000"), false, {gone("[Printer], [K4000]")}},
        {"NUL bytes after KivarPath=", WithNuls(good, "KivarPath=", 3), false, {}},
        {"NUL bytes after Language=", WithNuls(good, "Language=", 5), false, {}},
        {"NUL bytes in LanguageFile", WithNuls(good, "English.l", 5), false, {}},
        {"NUL bytes after NoOfFonts=", WithNuls(good, "NoOfFonts=", 3), false, {}},
        {"NUL bytes after MAXHEIGHT=", WithNuls(good, "MAXHEIGHT=", 3), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool ended = StartWith(c.bytes);
        EXPECT_EQ(ended, c.ends);
        ASSERT_EQ(ui.messages.size(), c.says.size()) << ui.messages[0].text;
        for (size_t i = 0; i < c.says.size(); ++i) {
            EXPECT_EQ(ui.messages[i].text, settings + ":\r" + c.says[i] +
                                               "\rThe settings file is damaged. The settings file kivar.lib shipped "
                                               "with the program can be put in its place (the program's own "
                                               "settings then start anew).");
            EXPECT_EQ(ui.messages[i].style, vbCritical);
        }
        if (!ended) {
            // The window speaks its language.
            ASSERT_NE(started, nullptr);
            EXPECT_EQ(gTextS38, "Untitled");
            EXPECT_EQ(gLanguage, "English");
            // Every sign height has its fonts, those of the shipped settings
            // where the file gives none, and the template's 16-dot sign
            // types in its start font; the font list holds fonts with an id.
            for (int h = kMinFontHeight; h <= kMaxFontHeight; ++h) {
                EXPECT_EQ(DefaultStartFontOfHeight(h).size(), 1u) << h;
                EXPECT_EQ(DefaultRouteNoFontOfHeight(h).size(), 1u) << h;
            }
            EXPECT_EQ(DefaultStartFontOfHeight(16), "7");
            EXPECT_EQ(gCurrentFontCode, "7");
            for (int i = 1; i <= gFontCount; ++i) EXPECT_NE(Trim(Left(gFontList[static_cast<size_t>(i)], 1)), "") << i;
            if (gFontCount > 0) EXPECT_FALSE(started->size_lbl->text().isEmpty());
        }
    }
}

// A language the language file has no texts for is taken from language.ini
// by the file's name; a file that belongs to no language there ends the
// start with a message that says so.
TEST_F(SettingsDamageGui, TheLanguageOfTheLanguageFile) {
    std::string good = testutil::ReadFile(dir.file("kivar.lib"));
    good.replace(good.find("Language=\"English\""), 18, "Language=\"Englisch\"");
    EXPECT_FALSE(StartWith(good));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(gLanguage, "English");
    EXPECT_EQ(gTextS38, "Untitled");

    testutil::WriteFile(dir.file("Other.lng"), testutil::ReadFile(dir.file("English.lng")));
    std::string other = good;
    other.replace(other.find("English.lng\""), 11, "Other.lng");
    EXPECT_TRUE(StartWith(other));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, JoinPath(dir.path(), "kivar.lib") + ":\r[Generell] Language \"Englisch\" is no "
                                       "language of " + JoinPath(dir.path(), "Other.lng") +
                                       ".\rThe settings file is damaged. The settings file kivar.lib shipped with "
                                       "the program can be put in its place (the program's own settings then "
                                       "start anew).");
}

// A language file cut short would put "0" on every menu and button: the
// start ends with a message that names the file, where it ends and that the
// shipped one can be put back. A file that lacks a text in between, or whose
// last line merely has no line end, is no cut.
TEST_F(SettingsDamageGui, ALanguageFileCutShortEndsTheStart) {
    const std::string settings = testutil::ReadFile(dir.file("kivar.lib"));
    const std::string shipped = testutil::ReadFile(dir.file("English.lng"));
    const std::string file = JoinPath(dir.path(), "English.lng");
    auto upTo = [&shipped](const std::string& text) { return shipped.substr(0, shipped.find(text)); };
    auto without = [&shipped](const std::string& line) {
        const size_t at = shipped.find(line);
        return shipped.substr(0, at) + shipped.substr(shipped.find("\r\n", at) + 2);
    };
    const std::string early = "This language file ends early, at byte ";
    const std::string follow = ": the texts of [English] that follow are missing.";
    const struct {
        const char* what;
        std::string bytes;
        std::string says;  // "" for a start that goes on
    } cases[] = {
        {"100 bytes", shipped.substr(0, 100), early + "100, after its text S7" + follow},
        {"inside a text", shipped.substr(0, 95), early + "95, inside its text S7" + follow},
        {"at a line end", upTo("S41="), early + std::to_string(upTo("S41=").size()) + ", after its text S40" + follow},
        {"after the header", upTo("S1="), early + std::to_string(upTo("S1=").size()) + ", right after its header" + follow},
        {"at a line end after the texts of the start", upTo("tbRotCCW="),
         early + std::to_string(upTo("tbRotCCW=").size()) + ", after its text tbRotCW" + follow},
        {"inside the last text", shipped.substr(0, shipped.rfind("CCW")),
         early + std::to_string(shipped.rfind("CCW")) + ", inside its text tbRotCCW" + follow},
        {"inside the last key", shipped.substr(0, shipped.rfind("RotCCW=")),
         early + std::to_string(shipped.rfind("RotCCW=")) + ", inside the line \"tb\"" + follow},
        {"without the last line end", shipped.substr(0, shipped.rfind("\"") + 1), ""},
        {"a text missing in between", without("S40="), ""},
        {"the whole file", shipped, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::WriteFile(dir.file("English.lng"), c.bytes);
        const bool ended = StartWith(settings);
        EXPECT_EQ(ended, !c.says.empty());
        if (c.says.empty()) {
            EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
            EXPECT_EQ(gTextS38, "Untitled");
            continue;
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, file + ":\r" + c.says +
                                           "\rThe language file is damaged. The language file shipped with the "
                                           "program can be put in its place.");
        EXPECT_EQ(ui.messages[0].style, vbCritical);
    }
}
