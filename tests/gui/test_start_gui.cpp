/*
 * Tests the start-up windows against a temporary program folder: first-start language choice, the
 * splash screen, the main window's caption and stored placement, and the caption and status
 * windows. Each test's fixture writes a settings file with an empty language, a language list of
 * two entries and a generated English text file. The main-window test checks that the placement
 * written to the settings on close is read back by a new window.
 */
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "data/ini.h"
#include "data/language.h"
#include "data/startup.h"
#include "platform/reset.h"
#include "ui/frmCaption.h"
#include "ui/frmInitLanguage.h"
#include "ui/frmShowStatus.h"
#include "ui/frmSplash.h"
#include "ui/frmHead.h"
#include "platform/paths.h"
#include "ui/qtbridge_qt.h"
#include "platform/vb.h"
#include "gui/elapse_qt.h"
#include "support/fake_ui.h"
#include "support/testutil.h"

using namespace kv;
using testutil::CrLf;

namespace {
// Every test begins from reset globals, with the program folder pointed at a fresh temporary
// directory holding the three files.
class GuiStart : public ::testing::Test {
protected:
    void SetUp() override {
        kv::ResetAllState();
        SetProgramFolder(dir.path());
        testutil::WriteFile(dir.file("kivar.lib"), CrLf({"[Generell]", "KivarPath=\"\"", "Language=\"\"",
                                                         "LanguageFile=\"\"", "Automatik=0", "ShowLineNO=0",
                                                         "ChangeTime=3", "SaveWinPos=1", "", "[Windows]", ""}));
        testutil::WriteFile(dir.file("language.ini"),
                            CrLf({"[Languages]", "NoOfLanguages=2", "Language1=English", "Language2=Deutsch", "",
                                  "[English]", "FileName=English.lng", "", "[Deutsch]", "FileName=Deutsch.lng", ""}));
        std::vector<std::string> lng = {"[English]"};
// Each shared text key becomes "S<n>=T<n>" (S7 gives "S7=T7"), except S1, S38 and S45, whose texts
// "OK", "untitled" and "Caption" are what the tests compare against.
#define KV_LINE(n) lng.push_back("S" #n "=" + std::string(n == 1 ? "OK" : n == 38 ? "untitled" : n == 45 ? "Caption" : "T" #n));
        KV_SHARED_TEXT_KEYS(KV_LINE)
#undef KV_LINE
        // The file goes on to the last text of the shipped one; without it
        // the file counts as cut short.
        lng.push_back("tbRotCCW=\"Rotate CCW\"");
        testutil::WriteFile(dir.file("English.lng"), CrLf(lng));
    }
    // Resetting again keeps one test's globals from reaching the next.
    void TearDown() override { kv::ResetAllState(); }
    testutil::TempDir dir;
    FakeUi ui;
};
}  // namespace

TEST_F(GuiStart, FirstStartChoosesTheLanguage) {
    // The lambda builds the language dialog itself and clicks OK on its first entry; the checks
    // after it look for that choice in the globals and the settings file.
    ReadStartSettings([] {
        frmInitLanguage dlg;
        EXPECT_EQ(dlg.windowTitle(), "Language / Sprache");
        ASSERT_EQ(dlg.cboLanguage->count(), 2);
        EXPECT_EQ(dlg.cboLanguage->currentText(), "English");
        EXPECT_EQ(dlg.findChild<QPushButton*>("cmdOK"), dlg.cmdOK);
        dlg.cmdOK->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    });
    EXPECT_EQ(gLanguage, "English");
    // The path joins the program folder with the FileName given for English in language.ini.
    EXPECT_EQ(gLanguageFile, dir.path() + "/English.lng");
    EXPECT_EQ(IniGetValue(gSettingsFile, "Generell", "Language"), "English");
}

TEST_F(GuiStart, SplashShowsTheVersionAndClosesAfterASecond) {
    SplashActive = kTrue;
    frmSplash splash;
    EXPECT_EQ(splash.lblVersion->text(), QString("Version %1.%2.%3").arg(KIVAR_VERSION_MAJOR).arg(KIVAR_VERSION_MINOR).arg(KIVAR_VERSION_PATCH));
    EXPECT_EQ(splash.Timer1->interval(), 1000);
    splash.show();
    QApplication::processEvents();
    EXPECT_EQ(SplashActive, kTrue);
    // Its second is over: it closes as accepted and clears the flag.
    Elapse(splash.Timer1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
    EXPECT_EQ(SplashActive, kFalse);
    EXPECT_FALSE(splash.Timer1->isActive());
}

TEST_F(GuiStart, AKeyClosesTheSplashAtOnceAndLeavesTheFlag) {
    SplashActive = kTrue;
    frmSplash splash;
    splash.show();
    QApplication::processEvents();
    EXPECT_TRUE(splash.Timer1->isActive());
    QTest::keyClick(&splash, Qt::Key_Space);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
    // Closed before its second was over: the timer's work was not done.
    EXPECT_EQ(SplashActive, kTrue);
}

TEST_F(GuiStart, MainWindowCaptionAndPlacement) {
    // The language is stored directly, with no dialog, so the caption can use the English texts.
    ReadStartSettings([] { StoreLanguageChoice("English"); });
    {
        frmHead head;
        head.Form_Load();
        EXPECT_EQ(head.windowTitle(), QString::fromUtf8("Kivar32\u00ae <untitled>"));
        head.setGeometry(40, 50, 800, 600);
        head.show();
        head.EnsureActivated();
        head.close();
    }
    std::string stored = IniGetValue(gSettingsFile, "Windows", "frmHead");
    Placement p = ParsePlacement(stored);
    ASSERT_EQ(p.kind, Placement::Set) << stored;
    // The settings hold 15 units per pixel, so 800 pixels are stored as 12000.
    EXPECT_EQ(p.width, 800 * 15);
    EXPECT_EQ(p.height, 600 * 15);
    // A second window's Form_Load reads that placement back and returns to 800 by 600 pixels.
    frmHead again;
    again.Form_Load();
    EXPECT_EQ(again.width(), 800);
    EXPECT_EQ(again.height(), 600);
}

TEST_F(GuiStart, CaptionAndStatusWindows) {
    ReadStartSettings([] { StoreLanguageChoice("English"); });
    // With the texts loaded, the caption window's title and button come from S45 and S1 of the
    // generated file.
    LoadLanguageTexts();
    frmCaption cap;
    cap.Cap_txt->setText("Proposal");
    cap.show();
    QApplication::processEvents();
    cap.Command1->click();
    EXPECT_FALSE(cap.isVisible());
    EXPECT_EQ(cap.windowTitle(), "Caption");
    EXPECT_EQ(cap.Command1->text(), "OK");
    EXPECT_EQ(cap.Cap_txt->text(), "Proposal");
    frmShowStatus st;
    // "Initierar...." is not one of the generated texts, so this label does not take its text from
    // the loaded file.
    EXPECT_EQ(st.lblStatus[0]->text(), "Initierar....");
    // Looking a control up by name and index gives the same label as the array element.
    EXPECT_EQ(static_cast<QLabel*>(FindControl(&st, "lblStatus", 1)), st.lblStatus[1]);
}
