// Every command that writes a file under a name the user gives refuses the
// program's own files, recognised by what they are: by their names, in
// another letter case, through a symbolic link from another folder and as
// another hard link of the file; and new names in the folders whose every
// file the program takes for its own.
// Each says so in the message Save As gives, and the program's folder
// stays as it was, byte for byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>

#include "app/doccommands.h"
#include "app/editcommands.h"
#include "app/headstate.h"
#include "app/printpage.h"
#include "app/savedocument.h"
#include "app/transfer.h"
#include "data/settings.h"
#include "data/startup.h"
#include "files/document.h"
#include "files/intelhex.h"
#include "files/listing.h"
#include "platform/paths.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "support/fake_ui.h"
#include "support/outfixtures.h"
#include "support/fake_window.h"
#include "support/testutil.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

using testutil::DialogWindow;

// Every letter in the other case ("Fonts/kstndrd.bib" gives "fONTS/KSTNDRD.BIB").
std::string OtherCase(std::string name) {
    for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

class OwnFileWrites : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        outfixtures::StageOutData(program.path());
        outfixtures::LoadOutData(program.path());
        outfixtures::MakeProjectA1();
        SetProgramFolder(program.path());
        gAutoSaveFile = AutoSaveFileOf(program.path());
        fs::create_directories(elsewhere.file("docs"));
        fs::create_directories(elsewhere.file("other"));
        gOpenSavePath = elsewhere.file("docs");
        // What the program keeps beside it besides the shipped files.
        for (const char* name : {"kivar.txl", "kivar.txl.lock", "kfiles.txt", "kivar.tmp", "kivar32", "kivart16"})
            testutil::WriteFile(program.file(name), std::string("the program's own ") + name);
        // Intel HEX writes its own out-file before its dialog: once now, so
        // that the folder holds what it writes again.
        ASSERT_EQ(TransferIntelHex([](const TransferFileRequest&) { return std::nullopt; }), TransferResult::Cancelled);
        ASSERT_TRUE(FileExists(program.file("tmp2hex.out")));
        testutil::WriteFile(elsewhere.file("docs/any.out"), testutil::ReadFile(program.file("tmp2hex.out")));
    }
    void TearDown() override { ResetAllState(); }

    // Every file of the program's folder and below it, with its bytes.
    std::map<std::string, std::string> Tree() const {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(program.path()))
            if (e.is_regular_file()) files[fs::relative(e.path(), program.path()).string()] = testutil::ReadFile(e.path().string());
        return files;
    }

    // Answers a transfer command's file dialog with `path`.
    static TransferFileChooser Chooser(const std::string& path) {
        return [path](const TransferFileRequest&) -> std::optional<std::string> { return path; };
    }

    testutil::TempDir program, elsewhere;
    FakeUi ui;
    DialogWindow window;
};

}  // namespace

TEST_F(OwnFileWrites, EveryCommandThatWritesAFileRefusesTheProgramsOwnFiles) {
    const std::string project = JoinPath(elsewhere.file("docs"), "city.txl");
    struct Command {
        const char* name;
        std::function<void(const std::string&)> write;
    };
    const Command commands[] = {
        {"File > Save As",
         [this](const std::string& p) {
             window.choices = {p};
             bool chooseFormat = false;
             SaveDocumentAs(chooseFormat);
         }},
        // A project opened or recovered under such a name; Save As follows
        // (and is cancelled here).
        {"File > Save", [&project](const std::string& p) {
             gDocumentPath = p;
             SaveDocument([] {});
             gDocumentPath = project;
         }},
        {"Transfer > To file", [](const std::string& p) { TransferToFile(Chooser(p)); }},
        {"Transfer > IntelHex", [](const std::string& p) { TransferIntelHex(Chooser(p)); }},
        {"the out-file converter", [this](const std::string& p) { ConvertFileToHex(elsewhere.file("docs/any.out"), p, true); }},
        {"File > Print > To file", [](const std::string& p) { WriteListingFile(p, false); }},
        {"File > Export > Destination list", [](const std::string& p) { WriteListingFile(p, true); }},
        {"the printout to PDF", [](const std::string& p) { MayWritePrintout(p); }},
        {"Edit > Graphic > Export", [](const std::string& p) { ExportGraphic(p); }},
    };
    const char* const own[] = {"kivar.txl",    "kivar.txl.lock", "kfiles.txt",   "kivar.lib",         "kivar.tmp",
                               "standard.ini", "tmp2hex.out",    "language.ini", "English.lng",       "EnglskTD.kcm",
                               "Short.kcm",    "Kivar32.ico",    "kivar32",      "kivart16",          "Fonts/kstndrd.bib",
                               "Fonts/1/1map.txt"};
    gDocumentPath = project;
    const std::map<std::string, std::string> before = Tree();
    const std::string fonts = "This name is in " + program.file("Fonts") + ", the program's own folder of its fonts";
    int link = 0;
    for (const char* name : own) {
        const std::string file = program.file(name);
        ASSERT_TRUE(FileExists(file)) << name;
        const std::string linked = elsewhere.file("other/link" + std::to_string(++link) + ".txl");
        ASSERT_EQ(::symlink(file.c_str(), linked.c_str()), 0);
        // Another name of the very file, in another folder.
        const std::string hard = elsewhere.file("other/hard" + std::to_string(link) + ".txl");
        ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0);
        const struct {
            const char* form;
            std::string path;
            std::string says;  // why the name is the program's
        } forms[] = {
            {"by name", file, std::string(name).rfind("Fonts/", 0) == 0 ? fonts : "The program keeps its own "},
            {"in another letter case", program.file(OtherCase(name)),
             std::string(name).rfind("Fonts/", 0) == 0 ? fonts : "The program keeps its own "},
            {"through a link", linked, "This name leads to " + file + ", the program's own "},
            {"through a hard link", hard, "This name is another name of " + file + ", the program's own "},
        };
        for (const auto& [form, path, says] : forms) {
            for (const Command& c : commands) {
                SCOPED_TRACE(std::string(c.name) + ", " + name + " " + form);
                // A file the program writes anew (tmp2hex.out) is another
                // file afterwards: the link is made to the file there now.
                if (path == hard) {
                    // Intel HEX writes its own out-file anew before it asks
                    // for the target: a link to the one before is no link
                    // to the program's file any more.
                    if (std::string(name) == "tmp2hex.out" && std::string(c.name) == "Transfer > IntelHex") continue;
                    fs::remove(hard);
                    ASSERT_EQ(::link(file.c_str(), hard.c_str()), 0);
                }
                ui.messages.clear();
                c.write(path);
                EXPECT_EQ(Tree(), before);
                EXPECT_EQ(fs::read_symlink(linked), file);
                // Save writes in place only a name ending in "txl": any
                // other goes to Save As at once.
                if (std::string(c.name) == "File > Save" && !SavesInPlace(path)) {
                    EXPECT_TRUE(ui.messages.empty()) << ui.messages[0].text;
                    continue;
                }
                ASSERT_EQ(ui.messages.size(), 1u);
                const std::string& text = ui.messages[0].text;
                EXPECT_EQ(text.rfind(path + ":\r", 0), 0u) << text;
                EXPECT_NE(text.find(says), std::string::npos) << text;
                EXPECT_NE(text.find("The file was not saved: choose another name or folder."), std::string::npos) << text;
            }
        }
    }
    EXPECT_FALSE(FileExists(elsewhere.file("docs/t.ini")));

    // New names where the program takes every file for its own: the folder
    // of its fonts, and the command description files beside it.
    const struct {
        const char* name;
        std::string says;
    } fresh[] = {
        {"Fonts/mylist.txt", fonts},
        {"Fonts/1/new.txl", fonts},
        {"new.kcm", "The program takes every file named *.kcm in this folder for its own command description file"},
    };
    for (const auto& [name, says] : fresh) {
        const std::string path = program.file(name);
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(c.name) + ", " + name);
            ui.messages.clear();
            c.write(path);
            EXPECT_EQ(Tree(), before);
            if (std::string(c.name) == "File > Save" && !SavesInPlace(path)) continue;
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text.rfind(path + ":\r" + says + ". The program writes nothing else there", 0), 0u)
                << ui.messages[0].text;
        }
    }
}
