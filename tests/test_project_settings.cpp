// The settings a project carries (the out-file options, extra texts per
// sign, the route-number layout) belong to that project: New and Open start
// them from the file or from the defaults, a save in an older format
// version says first what that version cannot keep, and the per-sign choice
// made in the out-file options survives a Save and an Open.
#include <gtest/gtest.h>

#include <optional>

#include "app/doccommands.h"
#include "app/extralayout.h"
#include "app/headstate.h"
#include "app/opendocument.h"
#include "app/savedocument.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/outsettings.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "data/startup.h"
#include "engine/routenolayout.h"
#include "engine/routenumber.h"
#include "files/document.h"
#include "files/olderversions.h"
#include "files/outfile.h"
#include "files/outoptions.h"
#include "files/txlformat.h"
#include "files/txlread.h"
#include "files/txlsynth.h"
#include "files/txlwrite.h"
#include "platform/paths.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/fake_window.h"
#include "support/testutil.h"

using namespace kv;

namespace {

// Every setting a project file carries, as the program holds it.
struct Settings {
    int16_t commandRowOn, fontSectionOn, comrowMems, controlInfoOn, routeNumberStartIndex, lineNumberOn;
    std::string routeNumberSeq, commandFile, signToShow, promName, asciiName;
    int16_t extraPerSign, routeNoLeft, lineNoFieldCount, routeNoPos;
    std::string lineNoFields;
    int16_t txlVersion, destCodesOn;

    static Settings Now() {
        return {gCommandRowOn,  gFontSectionOn, gComrowMems,   gControlInfoOn, gRouteNumberStartIndex,
                gLineNumberOn,  gRouteNumberSeq, gCommandFile, gSignToShow,    gPromName,
                gAsciiName,     gExtraPerSign,  gRouteNoLeft,  gLineNoFieldCount, gRouteNoPos,
                gLineNoFields,  gTxlVersion,    gDestCodesOn};
    }
    bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Settings& s) {
    return os << "row " << s.commandRowOn << " fonts " << s.fontSectionOn << " mems " << s.comrowMems << " own "
              << s.controlInfoOn << " seq '" << s.routeNumberSeq << "' start " << s.routeNumberStartIndex << " noroute "
              << s.lineNumberOn << " file '" << s.commandFile << "' show '" << s.signToShow << "' prom '" << s.promName
              << "' ascii '" << s.asciiName << "' persign " << s.extraPerSign << " left " << s.routeNoLeft << " count "
              << s.lineNoFieldCount << " pos " << s.routeNoPos << " sample '" << s.lineNoFields << "' version "
              << s.txlVersion << " codes " << s.destCodesOn;
}

// A project's own settings, none of them a default.
void OwnSettings(const std::string& name, const std::string& digits) {
    gCommandRowOn = 1;
    gComrowMems = 4;
    gControlInfoOn = 1;
    gRouteNumberSeq = "-0123456789";
    gRouteNumberStartIndex = 3;
    gLineNumberOn = kTrue;
    gCommandFile = "English (EnglskTD.kcm)";
    gSignToShow = " 3: \"SIGN02\", K4000";
    gPromName = name;
    gAsciiName = digits;
    gRouteNoLeft = kFalse;
    gLineNoFieldCount = 2;
    gRouteNoPos = 5;
    gLineNoFields = "9876";
}

class ProjectSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        testutil::StageDataFolder(dir.path());
        Restart();
        Start();
    }
    void TearDown() override { ResetAllState(); }

    // A fresh program: its settings read again.
    void Restart() {
        ResetAllState();
        SetProgramFolder(dir.path());
        ReadStartSettings([] { StoreLanguageChoice("English"); });
        gAutoSaveFile = AutoSaveFileOf(dir.path());
        gBackupOn = kFalse;
        gFontPath = JoinPath(dir.path(), "Fonts") + "/";
    }

    // The program as it starts: the template project.
    void Start() {
        gStartUp = kTrue;
        InitDocument();
        gStartUp = kFalse;
    }

    // Project "A": two pages on three signs, and settings of its own (the
    // old layout, whose name digits the file holds); open under its name.
    void OpenProjectA() {
        const std::string path = dir.file("a.txl");
        BuildSyntheticProject({3, 2, 3, 2, kTxlStandardVersion});
        OwnSettings("ALPHA", "4711");
        gCommandRowOn = 0;
        ASSERT_TRUE(SaveTxlFile(path));
        OpenDocument(&path, {});
        ASSERT_EQ(gDocumentPath, path);
        ASSERT_EQ(gAsciiName, "4711");
    }

    // The out-file the open project builds.
    static std::string OutFile() {
        std::string image;
        EXPECT_TRUE(BuildPromImageVer1_5(image));
        return image;
    }

    testutil::TempDir dir;
    FakeUi ui;
    testutil::DialogWindow window;
};

}  // namespace

// Project B of each format version, with settings of its own where its
// version holds them, with an extra text and without any, opened after
// project A (extra texts per sign): every setting is what B gives
// when it is opened alone in a fresh program, and so is the out-file. A
// version-4 file names no program: the out-file's name is never a folder
// path. New after A gives the template's settings, as at start.
TEST_F(ProjectSettings, NewAndOpenStartEverySettingFromTheFileOrTheDefaults) {
    const Settings started = Settings::Now();
    // B with an extra text, and B without any (whose file says nothing of
    // how extra texts are kept where its version has no field for it).
    std::vector<std::pair<int16_t, int>> bs;
    for (const int extras : {1, 0})
        for (int16_t v = 0; v < kTxlVersionCount; ++v) bs.emplace_back(v, extras);
    for (const auto& [v, extras] : bs) {
        SCOPED_TRACE("version " + std::to_string(v) + ", extra texts " + std::to_string(extras));
        const std::string b = dir.file("b" + std::to_string(v) + ".txl");
        BuildSyntheticProject({4, extras, 3, 2, v});
        gCommandRowOn = 1;
        gComrowMems = 2;
        gRouteNumberSeq = " 0123456789";
        gCommandFile = "(EnglskTD.kcm)";
        gSignToShow = " 2: \"SIGN01\", K4000";
        gPromName = v == 4 ? "" : "BETA";
        gAsciiName = v == 4 ? "99" : "";
        gLineNoFieldCount = 3;
        gLineNumberOn = kTrue;  // codes (6) leave the route-number command out
        ASSERT_TRUE(SaveTxlFile(b));

        // B opened alone.
        Restart();
        Start();
        OpenDocument(&b, {});
        ASSERT_EQ(gDocumentPath, b);
        const Settings alone = Settings::Now();
        const std::string out = OutFile();
        if (v == 4) {
            EXPECT_EQ(alone.promName, "");
            EXPECT_EQ(alone.asciiName, "99");
        }

        // B opened after A.
        OpenProjectA();
        OpenDocument(&b, {});
        ASSERT_EQ(gDocumentPath, b);
        EXPECT_EQ(Settings::Now(), alone);
        EXPECT_EQ(OutFile(), out);
        for (const RecordedMessage& m : ui.messages) ADD_FAILURE() << m.text;

        // New after A: the template's, as at start.
        OpenProjectA();
        NewDocument({});
        EXPECT_EQ(Settings::Now(), started);
    }
}

// Save As in each older version, with ChooseFormat on: before it writes, a
// question says what the version cannot keep of this project; Cancel writes
// nothing and keeps the project's name and version; OK writes the file,
// which reads back without what was named and with everything else.
TEST_F(ProjectSettings, SaveAsInAnOlderVersionSaysFirstWhatItCannotKeep) {
    IniSetValue(gSettingsFile, "Generell", "ChooseFormat", "1");
    const std::string inverted = "the inverted texts of 2 destinations and 1 extra text";
    // Versions 1 and 2 take the old layout's defaults; 3 and 4 keep the
    // count, which every version stores, and nothing else of it.
    const std::string layout =
        "the route-number layout: its characters (2, read back as 3), its end (right, read back as left), its "
        "distance (5 dots, read back as 0) and its sample \"9876\" (read back as \"4567890\")";
    const std::string layoutBut = "the route-number layout: its end (right, read back as left), its distance (5 "
                                  "dots, read back as 0) and its sample \"9876\" (read back as \"4567890\")";
    const struct {
        int entry;  // of the dialog's version list
        int16_t version;
        std::vector<std::string> lost;
    } cases[] = {
        {1, 5, {}},
        {2, 0, {inverted}},
        {3, 1, {inverted, layout}},
        {4, 2, {inverted, layout}},
        {5, 3, {inverted, "the out-file options: no route number command", layoutBut}},
        {6, 4,
         {inverted,
          "the out-file options: the command row memories, the own route number characters, no route number "
          "command, the command file, the sign to show and the name in the out-file",
          layoutBut}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TxlVersionName(c.version));
        BuildSyntheticProject({3, 0, 3, 2, kTxlStandardVersion});
        gExtraPerSign = kFalse;
        gExtraList[1].SignData = std::string("\xD2\x00\xD3\x07\xD4" "7Extra", 11);
        gExtraList[1].Text = "# Extra";
        gExtraList[1].AltText = "inverted";
        AddListLine(1, false);
        gDestList[2].AltText = "\xFF\x02" "inv";
        OwnSettings("ALPHA", "4711");
        gDocumentPath = dir.file("a.txl");
        gDocumentModified = kTrue;
        const std::string path = dir.file("v" + std::to_string(c.version) + ".txl");
        const std::string caption = "Kivar32\xAE <" + gDocumentPath + ">";
        window.caption = caption;

        const std::string question = c.lost.empty() ? std::string() : OlderVersionQuestion(c.version, c.lost);
        if (!c.lost.empty()) {
            ASSERT_EQ(question.rfind("Saved as " + TxlVersionName(c.version) +
                                         ", the file cannot keep everything this project holds:\r- ",
                                     0),
                      0u);
            // Cancel: nothing written, nothing changed.
            ui.messages.clear();
            ui.answers = {vbCancel};
            window.choices = {path};
            window.filters = {c.entry};
            bool chooseFormat = false;
            SaveDocumentAs(chooseFormat);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, question);
            EXPECT_EQ(ui.messages[0].style, vbOKCancel | vbExclamation | vbDefaultButton2);
            EXPECT_FALSE(FileExists(path));
            EXPECT_EQ(gTxlVersion, kTxlStandardVersion);
            EXPECT_EQ(gDocumentPath, dir.file("a.txl"));
            EXPECT_EQ(gDocumentModified, kTrue);
            EXPECT_EQ(window.caption, caption);
        }
        // OK: the file in that version.
        ui.messages.clear();
        ui.answers = {vbOK};
        window.choices = {path};
        window.filters = {c.entry};
        bool chooseFormat = false;
        SaveDocumentAs(chooseFormat);
        ASSERT_EQ(ui.messages.size(), c.lost.empty() ? 0u : 1u);
        if (!c.lost.empty()) EXPECT_EQ(ui.messages[0].text, question);
        ASSERT_TRUE(FileExists(path));
        EXPECT_EQ(gTxlVersion, c.version);
        EXPECT_EQ(gDocumentPath, path);

        // Read back: what was named is gone, the rest is there.
        const Settings saved = Settings::Now();
        const std::string destAlt = gDestList[2].AltText, extraAlt = gExtraList[1].AltText;
        ResetAllState();
        ASSERT_EQ(ReadTxlData(testutil::ReadFile(path), path), TxlReadResult::Read);
        const Settings read = Settings::Now();
        const auto lost = [&](const std::string& what) {
            for (const std::string& l : c.lost)
                if (l.find(what) != std::string::npos) return true;
            return false;
        };
        EXPECT_EQ(gDestList[2].AltText == destAlt, !lost("inverted texts"));
        EXPECT_EQ(gExtraList[1].AltText == extraAlt, !lost("inverted texts"));
        EXPECT_EQ(read.comrowMems == saved.comrowMems, !lost("command row memories"));
        EXPECT_EQ(read.routeNumberSeq == saved.routeNumberSeq && read.controlInfoOn == saved.controlInfoOn,
                  !lost("own route number characters"));
        EXPECT_EQ(read.lineNumberOn == saved.lineNumberOn, !lost("no route number command"));
        EXPECT_EQ(read.commandFile == saved.commandFile, !lost("command file"));
        EXPECT_EQ(read.signToShow == saved.signToShow, !lost("sign to show"));
        EXPECT_EQ(read.promName == saved.promName, !lost("name in the out-file"));
        EXPECT_EQ(read.routeNoPos == saved.routeNoPos && read.lineNoFieldCount == saved.lineNoFieldCount &&
                      read.routeNoLeft == saved.routeNoLeft && read.lineNoFields == saved.lineNoFields,
                  !lost("route-number layout"));
        EXPECT_EQ(read.commandRowOn, saved.commandRowOn);
        EXPECT_EQ(read.extraPerSign, saved.extraPerSign);

        Restart();
    }
}

// The question names each thing the version loses and nothing it keeps:
// inverted texts of destinations alone, of extra texts alone, and a
// route-number sample that differs from the old versions' only past the
// characters the area shows ("4567", read back as "4567890").
TEST_F(ProjectSettings, TheOlderVersionQuestionNamesEachLossAlone) {
    const struct {
        const char* name;
        bool destInverted, extraInverted;
        const char* sample;
        std::vector<std::string> lost;
    } cases[] = {
        {"nothing lost", false, false, "4567890", {}},
        {"a destination's inverted text", true, false, "4567890", {"the inverted texts of 1 destination"}},
        {"an extra text's inverted text", false, true, "4567890", {"the inverted texts of 1 extra text"}},
        {"both", true, true, "4567890", {"the inverted texts of 1 destination and 1 extra text"}},
        {"the sample", false, false, "4567",
         {"the route-number layout: its sample \"4567\" (read back as \"4567890\")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildSyntheticProject({3, 2, 3, 2, kTxlStandardVersion});
        gExtraPerSign = kFalse;
        for (DestRecord& r : gDestList) r.AltText.clear();
        for (DestRecord& r : gExtraList) r.AltText.clear();
        if (c.destInverted) gDestList[2].AltText = "\xFF\x02" "inv";
        if (c.extraInverted) gExtraList[1].AltText = "inverted";
        gLineNoFields = c.sample;
        EXPECT_EQ(WhatVersionCannotKeep(1), c.lost);
    }
}

// A project of an older version that holds what the version cannot keep:
// Save asks too, and Cancel leaves the file as it was; the auto-save file
// keeps it all.
TEST_F(ProjectSettings, SaveInPlaceInAnOlderVersionAsksTooAndTheAutoSaveKeepsEverything) {
    BuildSyntheticProject({3, 1, 3, 2, 1});
    gDestList[1].AltText = "\xFF\x02" "inv";
    const std::string path = dir.file("old.txl");
    ASSERT_TRUE(SaveTxlFile(path));
    const std::string before = testutil::ReadFile(path);
    gDocumentPath = path;
    gDocumentModified = kTrue;
    ui.answers = {vbCancel};
    SaveDocument([] { FAIL() << "Save As"; });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              OlderVersionQuestion(1, {"the inverted texts of 2 destinations",
                                       "the route-number layout: its sample \"4567\" (read back as \"4567890\")"}));
    EXPECT_EQ(testutil::ReadFile(path), before);
    EXPECT_EQ(gDocumentModified, kTrue);

    ASSERT_TRUE(WriteAutoSaveFile(nullptr));
    EXPECT_EQ(gTxlVersion, 1);
    ResetAllState();
    ASSERT_EQ(ReadTxlData(testutil::ReadFile(AutoSaveFileOf(dir.path())), "auto"), TxlReadResult::Read);
    EXPECT_EQ(gDestList[1].AltText, "\xFF\x02" "inv");
}

// "Extra texts per sign" switched in the out-file options on a project whose
// extra text 0 holds a text: extra text 0 follows the choice, which comes
// back unchanged after a Save and an Open, and the out-file stays what it
// was before the Save. Extra text 0 with different texts on its signs cannot
// become one text: OK says why and stores nothing.
TEST_F(ProjectSettings, TheExtraTextsPerSignChoiceSurvivesASaveAndAnOpen) {
    BuildSyntheticProject({3, 1, 3, 2, kTxlStandardVersion});
    ASSERT_EQ(gExtraPerSign, kTrue);
    const std::string path = dir.file("extra.txl");
    ASSERT_TRUE(SaveTxlFile(path));
    OpenDocument(&path, {});
    const DestRecord zero = gExtraList[0];

    const auto choose = [&](int16_t perSign) {
        OutFilePrefsForm f;
        InitOutFilePrefs(f, CurrentOutFilePrefsInput(gDocumentModified));
        OutFilePrefs_FormActivate(f);
        EXPECT_TRUE(f.chkExtra142.Enabled);
        SetExtra142(f, perSign);
        return StoreOutFilePrefs(f);
    };
    for (int16_t perSign : {0, 1}) {
        SCOPED_TRACE(perSign);
        ASSERT_TRUE(choose(perSign));
        EXPECT_EQ(gExtraPerSign, VbBool(perSign == 1));
        EXPECT_EQ(gDocumentModified, kTrue);
        EXPECT_EQ(ExtraList.ListCount(), 1);
        const std::string out = OutFile();
        SaveDocument({});
        ASSERT_EQ(gDocumentModified, kFalse);
        OpenDocument(&path, {});
        EXPECT_EQ(gExtraPerSign, VbBool(perSign == 1));
        EXPECT_EQ(OutFile(), out);
    }
    // On, off and on again: extra text 0 as it was, on the sign that shows
    // extra texts.
    EXPECT_EQ(gExtraList[0].SignData, GetSignSection(zero.SignData, 2));
    EXPECT_EQ(gExtraList[0].Text, GetSignText(zero.Text, 2));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;

    // Different texts on SIGN02 and SIGN03: nothing is stored.
    gExtraList[0] = zero;
    gExtraList[0].SignData += "X";
    gDocumentModified = kFalse;
    EXPECT_FALSE(choose(0));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("Extra text 0 holds a text of its own on SIGN03. As one text for all signs it "
                                        "would keep only SIGN01's, so \"Extra texts per sign\" stays on.",
                                        0),
              0u)
        << ui.messages[0].text;
    EXPECT_EQ(gExtraPerSign, kTrue);
    EXPECT_EQ(gExtraList[0].SignData, zero.SignData + "X");
    EXPECT_EQ(gDocumentModified, kFalse);

    // Extra texts in use keep their layout, and the choice with it, when
    // the information block is switched off.
    ui.messages.clear();
    gExtraList[0] = zero;
    gExtraList[4] = zero;
    AddListLine(4, false);
    OutFilePrefsForm f;
    InitOutFilePrefs(f, CurrentOutFilePrefsInput(gDocumentModified));
    OutFilePrefs_FormActivate(f);
    SetControlInfo(f, 0);
    ASSERT_TRUE(StoreOutFilePrefs(f));
    EXPECT_EQ(gCommandRowOn, 0);
    EXPECT_EQ(gExtraPerSign, kTrue);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("stays on"), std::string::npos) << ui.messages[0].text;
}
