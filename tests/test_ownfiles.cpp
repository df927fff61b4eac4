// The program's own files beside it are never a project's: Save As, Save
// and Open refuse their names in their folder, in any letter case, and say
// why; nothing on disk changes. A project of such a name elsewhere is a
// project like any other.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>

#include "app/doccommands.h"
#include "app/headstate.h"
#include "app/opendocument.h"
#include "app/savedocument.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/records.h"
#include "data/startup.h"
#include "files/document.h"
#include "files/ownfiles.h"
#include "files/txlwrite.h"
#include "platform/paths.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/fake_window.h"
#include "support/testutil.h"

using namespace kv;

namespace {

using testutil::DialogWindow;

class OwnFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        testutil::StageDataFolder(dir.path());
        SetProgramFolder(dir.path());
        ReadStartSettings([] { StoreLanguageChoice("English"); });
        gAutoSaveFile = AutoSaveFileOf(dir.path());
        // A project to save: one destination.
        gDestList[1].Text = "\xFF" "S#" " one";
        gDestList[1].SignData = "\xFF\x02" "one";
        AddListLine(1, true);
    }
    void TearDown() override { ResetAllState(); }

    // Every name of the folder with its bytes.
    std::map<std::string, std::string> Folder() const {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.is_regular_file()) files[e.path().filename().string()] = testutil::ReadFile(e.path().string());
        return files;
    }

    testutil::TempDir dir;
    FakeUi ui;
    DialogWindow window;
};

// In another letter case: the first letter and the extension changed.
std::string OtherCase(std::string name) {
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

}  // namespace

TEST_F(OwnFiles, AreRefusedForAProjectInAnyLetterCase) {
    struct Case {
        const char* name;
        const char* what;        // in the message
        bool opens = false;      // File/Open offers it (the template)
    };
    const Case cases[] = {
        {"kivar.txl", "auto-save file"},
        {"kivar.txl.lock", "lock of the auto-save file"},
        {"kfiles.txt", "list of recent files"},
        {"kivar.lib", "settings file"},
        {"kivar.tmp", "previous settings"},
        {"standard.ini", "template", true},
        {"language.ini", "list of languages"},
        {"English.lng", "language file"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : {std::string(c.name), OtherCase(c.name)}) {
            SCOPED_TRACE(name);
            const std::string path = dir.file(name);
            testutil::WriteFile(gAutoSaveFile, "the auto-save file");
            testutil::WriteFile(dir.file("kivar.txl.lock"), "");
            testutil::WriteFile(dir.file("kfiles.txt"), "/p/recent.txl\r\n");
            testutil::WriteFile(dir.file("kivar.tmp"), "the settings before");
            const std::map<std::string, std::string> before = Folder();
            const auto told = [&](bool saving) {
                ASSERT_EQ(ui.messages.size(), 1u);
                const std::string& text = ui.messages[0].text;
                EXPECT_EQ(text.rfind(path + ":\r", 0), 0u) << text;
                EXPECT_NE(text.find(c.what), std::string::npos) << text;
                EXPECT_NE(text.find(saving ? "not saved" : "not opened"), std::string::npos) << text;
                ui.messages.clear();
            };

            // Save As: refused, and the project keeps its name.
            gDocumentPath = "/p/mine.txl";
            gDocumentModified = kTrue;
            window.choices = {path};
            bool chooseFormat = false;
            SaveDocumentAs(chooseFormat);
            told(true);
            EXPECT_EQ(gDocumentPath, "/p/mine.txl");
            EXPECT_EQ(gDocumentModified, kTrue);
            EXPECT_EQ(Folder(), before);

            // Save under such a name (a project recovered or opened under
            // it): refused where Save would write it, and Save As offered.
            gDocumentPath = path;
            int saveAs = 0;
            SaveDocument([&] { ++saveAs; });
            EXPECT_EQ(saveAs, 1);
            if (SavesInPlace(path)) told(true);
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(gDocumentModified, kTrue);
            EXPECT_EQ(Folder(), before);

            // Open: refused (the auto-save file would go once it was open),
            // but for the template, which File/Open offers.
            gDocumentPath = "/p/mine.txl";
            gDocumentModified = kFalse;
            OpenDocument(&path, {});
            if (c.opens) {
                // Read, not written (the recent files take it).
                EXPECT_EQ(gDocumentPath, dir.file(c.name));
                EXPECT_EQ(Folder().at(c.name), before.at(c.name));
                ui.messages.clear();
                continue;
            }
            told(false);
            EXPECT_EQ(gDocumentPath, "/p/mine.txl");
            EXPECT_EQ(Folder(), before);
        }
    }
}

// The file is what counts: the same names in another folder are projects,
// and the program's folder reached through a link is its folder, as is its
// file reached through a link from another folder.
TEST_F(OwnFiles, OnlyInTheirFolderWhateverPathLeadsThere) {
    std::filesystem::create_directory(dir.file("projects"));
    ASSERT_EQ(::symlink(dir.path().c_str(), dir.file("projects/here").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("kfiles.txt").c_str(), dir.file("projects/recent.txl").c_str()), 0);
    EXPECT_EQ(OwnFileRefusal(dir.file("projects/recent.txl"), ProjectFileUse::Open),
              dir.file("projects/recent.txl") + ":\rThis name leads to " + dir.file("kfiles.txt") +
                  ", the program's own list of recent files: it is not opened as a project.");
    EXPECT_EQ(OwnFileRefusal(dir.file("projects/kivar.txl"), ProjectFileUse::Save), "");
    EXPECT_EQ(OwnFileRefusal(dir.file("projects/kfiles.txt"), ProjectFileUse::Open), "");
    EXPECT_NE(OwnFileRefusal(dir.file("projects/here/Kivar.TXL"), ProjectFileUse::Save), "");
    EXPECT_NE(OwnFileRefusal(dir.file("projects/../KFILES.txt"), ProjectFileUse::Open), "");
    EXPECT_EQ(OwnFileRefusal(dir.file("route.txl"), ProjectFileUse::Save), "");

    const std::string elsewhere = dir.file("projects/kivar.txl");
    window.choices = {elsewhere};
    bool chooseFormat = false;
    SaveDocumentAs(chooseFormat);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(gDocumentPath, elsewhere);
    EXPECT_EQ(testutil::ReadFile(elsewhere), BuildTxlFile(gTxlVersion));
}
