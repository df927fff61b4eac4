// The print dialogs on the screen, and the print commands of the main window
// printing a project to a PDF file: pages, header, labels and page numbers
// read back with pdfinfo and pdftotext, the dots of a printed sign looked at
// with pdftoppm; the listing written through the file dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <memory>
#include <source_location>
#include <string>
#include <unistd.h>

#include "app/userinfo.h"
#include "app/windowcommands.h"
#include "data/printprefs.h"
#include "data/userfields.h"
#include "engine/render.h"
#include "gui/dialog_typing.h"
#include "gui/wait_qt.h"
#include "gui/elapse_qt.h"
#include "gui/print_fixture.h"
#include "gui/project_build.h"
#include "gui/run_ui.h"
#include "ui/frmPrintOptions.h"
#include "ui/frmPrintSignText.h"
#include "ui/frmSignSel.h"
#include "ui/frmUser.h"
#include "ui/print_qt.h"
#include "ui/qtbridge_qt.h"
#include "gui/wait_qt.h"

using namespace kv;

namespace {

using pdfpictures::PdfPages;
using pdfpictures::Shell;

std::string PdfText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return Shell("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -");
}

// A page rendered in grey at a resolution: width, height, pixels.
struct Grey {
    int w = 0, h = 0;
    std::string px;
    int at(int x, int y) const { return static_cast<unsigned char>(px[static_cast<size_t>(y * w + x)]); }
};
Grey Render(const std::string& pdf, int dpi, const std::string& out, int page = 1) {
    const std::string n = std::to_string(page);
    Shell("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + n + " -l " + n + " '" + pdf + "' '" + out + "'");
    std::string bytes = testutil::ReadFile(out + "-" + n + ".pgm");
    Grey g;
    int maxval = 0, consumed = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &g.w, &g.h, &maxval, &consumed) == 3)
        g.px = bytes.substr(static_cast<size_t>(consumed) + 1);
    return g;
}

// Runs `act` on the modal dialog of type D once it is open; a dialog left
// open is closed by its close box. One that has not come when the test ends
// is no longer waited for; until it came, the guard of modal windows names
// it as awaited.
template <class D>
void WhenOpen(const std::function<void(D&)>& act, bool* seen,
              std::source_location at = std::source_location::current()) {
    waitqt::GuardModalWindows();
    auto* poll = new QTimer(dialogtyping::PendingAnswers());
    poll->setInterval(5);
    auto awaited = std::make_shared<waitqt::Awaited>(std::string("a ") + D::staticMetaObject.className(), at);
    QObject::connect(poll, &QTimer::timeout, [poll, act, seen, awaited]() mutable {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) return;
        poll->stop();
        poll->deleteLater();
        awaited.reset();
        *seen = true;
        act(*d);
        if (d->isVisible()) d->close();
    });
    poll->start();
}

class PrintGui : public PdfPrintGui {
protected:
    void TearDown() override {
        PdfPrintGui::TearDown();
        ResetPrintState();
        ResetUserFields();
    }
    // The main window on the fixture project of three signs (SIDE, a text
    // sign, FRONT 96 x 16 and REAR 84 x 16; destinations 1 and 2).
    frmHead& StartWithProject() {
        project = dir.file("threesigns.txl");
        testutil::WriteFile(project, testutil::ReadFile(std::string(KIVAR_FIXTURE_DIR) + "/projects/threesigns.txl"));
        commandLine = {project};
        return ShowActivated();
    }
    void PrinterKey(const std::string& key, int value) {
        ASSERT_TRUE(IniSetValue(gSettingsFile, "Printer", key, IniValue(value)));
    }
};

// The name typed into the real save dialog, then its Save button.
void SaveAs(QFileDialog& d, const std::string& out) {
    EXPECT_TRUE(waitqt::Shown("the save dialog to show", &d));
    auto* name = d.findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = d.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(buttons, nullptr);
    name->selectAll();
    QTest::keyClicks(name, Q(out));
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    EXPECT_TRUE(waitqt::WaitFor("the save dialog to take the name typed", [&] { return name->text() == Q(out) && save->isEnabled(); }));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(waitqt::WaitFor("the save dialog to close", [&] { return !d.isVisible(); })) << "the file dialog stayed open";
    if (d.isVisible()) d.reject();
}

// With the range: its check refuses a start of 0 or after the end (the
// start's box to mend) and an end past 9999 (the end's), naming the range.
PrintOptionsRequest ThreeSigns(bool range) {
    PrintOptionsRequest r;
    r.caption = "Print options";
    r.signNames = {"SIDE", "FRONT", "REAR"};
    r.rangeShown = range;
    r.from = r.lowest = "1";
    r.to = r.highest = "9999";
    r.checkRange = [](const std::string& from, const std::string& to) {
        PrintRangeCheck c;
        if (from == "0" || std::stoi(from) > std::stoi(to)) c.wrong = PrintRangeCheck::Box::From;
        else if (to == "10000") c.wrong = PrintRangeCheck::Box::To;
        if (c.wrong != PrintRangeCheck::Box::None) c.why = "not " + from + " to " + to;
        return c;
    };
    return r;
}

}  // namespace

// Done refuses with a beep and says why, and the focus goes to the box to
// mend; the dialog stays.
TEST_F(PrintGui, PrintOptionsRefuseSameOrderAndBadRangesWithABeepAndSayWhy) {
    frmPrintOptions d;
    d.ShowPrintOptions(ThreeSigns(true));
    d.show();
    ASSERT_TRUE(waitqt::Shown("the print options to show", &d));
    ClickWidget(d.optWhat[1]);
    EXPECT_TRUE(d.picOrder->isVisible());
    EXPECT_FALSE(d.picSigns->isVisible());

    // FRONT moved up to order 1, as SIDE has: refused.
    d.cboSignOrder[2]->setFocus();
    QTest::keyClick(d.cboSignOrder[2], Qt::Key_Up);
    ASSERT_EQ(d.cboSignOrder[2]->currentText(), "1");
    ClickWidget(d.cmdDone);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Two signs have the same place, 1, in the print order. Give each sign a place of its own.");
    QTest::keyClick(d.cboSignOrder[1], Qt::Key_Down);  // SIDE second
    ASSERT_EQ(d.cboSignOrder[1]->currentText(), "2");

    const struct {
        const char *from, *to;
        QLineEdit* focus;
    } bad[] = {{"0", "5", d.txtFrom}, {"10", "5", d.txtFrom}, {"1", "10000", d.txtTom}};
    for (const auto& b : bad) {
        for (auto [box, text] : {std::pair{d.txtFrom, b.from}, std::pair{d.txtTom, b.to}}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        const int beeps = ui.beeps;
        ClickWidget(d.cmdDone);
        EXPECT_EQ(ui.beeps, beeps + 1) << b.from << "-" << b.to;
        EXPECT_EQ(ui.messages.back().text, std::string("not ") + b.from + " to " + b.to);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), b.focus) << b.from << "-" << b.to;
    }
    d.txtTom->selectAll();
    QTest::keyClicks(d.txtTom, "20");

    // The second layout, then Done: FRONT, SIDE, REAR.
    ClickWidget(d.optWhat[2]);
    const int frameX = d.lineSelect[0]->x();
    // The blinking frame stands 60 twips (4 pixels) outside the chosen
    // sketch on every side.
    auto frame = [&d] {
        QRect r;
        for (const QWidget* line : d.lineSelect) r |= line->geometry();
        return r;
    };
    EXPECT_EQ(frame(), d.picMode1->geometry().adjusted(-4, -4, 4, 4));
    ClickWidget(d.picMode2);
    EXPECT_EQ(frame(), d.picMode2->geometry().adjusted(-4, -4, 4, 4));
    // The page shows the sketches and the frame whole, above the button.
    EXPECT_TRUE(d.picResult->rect().contains(frame()));
    EXPECT_LT(d.picResult->geometry().bottom(), d.cmdDone->y());
    EXPECT_EQ(d.lineSelect[0]->x(), frameX + d.picMode2->x() - d.picMode1->x());
    ClickWidget(d.picMode2);  // already chosen: nothing moves
    EXPECT_EQ(d.lineSelect[0]->x(), frameX + d.picMode2->x() - d.picMode1->x());
    const int beeps = ui.beeps;
    const size_t said = ui.messages.size();
    ClickWidget(d.cmdDone);
    EXPECT_EQ(ui.beeps, beeps);
    EXPECT_EQ(ui.messages.size(), said);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Answer.closed);
    EXPECT_EQ(d.Answer.order, (std::vector<int>{2, 1, 3}));
    EXPECT_TRUE(d.Answer.oneSignLayout);
    EXPECT_EQ(d.Answer.to, "20");
}

TEST_F(PrintGui, PrintOptionsRenumberTickedSignsAndCloseBoxCancels) {
    frmPrintOptions d;
    d.ShowPrintOptions(ThreeSigns(false));
    d.show();
    ASSERT_TRUE(waitqt::Shown("the print options to show", &d));
    ClickWidget(d.chkSignWanted[2]);  // FRONT unticked
    EXPECT_EQ(d.cboSignOrder[1]->currentText(), "1");
    EXPECT_EQ(d.cboSignOrder[3]->currentText(), "2");
    EXPECT_EQ(d.cboSignOrder[2]->count(), 0);
    EXPECT_FALSE(d.cboSignOrder[2]->isEnabled());
    EXPECT_EQ(d.cboSignOrder[3]->count(), 2);
    // The frame blinks at every tick of its timer.
    EXPECT_EQ(d.timSelctedMode->interval(), 250);
    const bool hidden = d.lineSelect[0]->isHidden();
    Elapse(d.timSelctedMode);
    EXPECT_NE(d.lineSelect[0]->isHidden(), hidden);
    Elapse(d.timSelctedMode);
    EXPECT_EQ(d.lineSelect[0]->isHidden(), hidden);
    d.close();
    EXPECT_TRUE(d.Answer.closed);
}

TEST_F(PrintGui, SignTextOptionsShowTheFontOnlyForThePrinter) {
    frmPrintSignText d;
    PrintTextFields f;
    f.text = "Destinations";
    f.sizeText = "14";
    d.SetFields(f, false);
    d.show();
    ASSERT_TRUE(waitqt::Shown("the sign text options to show", &d));
    EXPECT_FALSE(d.fraSignText->isVisible());
    EXPECT_EQ(d.cboFontSize->currentIndex(), 5);
    d.txtSignText->selectAll();
    QTest::keyClicks(d.txtSignText, "All");
    ClickWidget(d.cmdDone);
    EXPECT_FALSE(d.isVisible());
    d.TakeFields(f);
    EXPECT_EQ(f.text, "All");
    EXPECT_EQ(f.sizeText, "14");  // kept while hidden

    d.SetFields(f, true);
    d.show();
    ASSERT_TRUE(waitqt::Shown("the sign text options to show", &d));
    EXPECT_TRUE(d.fraSignText->isVisible());
    EXPECT_GT(d.cmdDone->y(), d.fraSignText->geometry().bottom());
    ClickWidget(d.chkSignTextBold);
    d.TakeFields(f);
    EXPECT_EQ(f.bold, 1);
    QStringList sizes;
    for (int i = 0; i < d.cboFontSize->count(); ++i) sizes << d.cboFontSize->itemText(i);
    EXPECT_EQ(sizes.join(","), "8,9,10,11,12,14,16,18,24");
}

TEST_F(PrintGui, UserInformationMarksTheProjectOnlyWhenAFieldChanged) {
    frmHead& h = ShowActivated();
    gUserCompany = "Orvalde";
    gUserOthers = "x";
    gDocumentModified = kFalse;
    auto run = [&](const std::function<void(frmUser&)>& act) {
        bool seen = false;
        WhenOpen<frmUser>(act, &seen);
        h.MenuItem("User_e")->trigger();
        EXPECT_TRUE(seen);
    };
    // Cancel: today's date stays, nothing is marked.
    run([](frmUser& d) {
        EXPECT_EQ(d.txtCompany->text(), "Orvalde");
        EXPECT_EQ(d.txtDate->text().toStdString(), PrintDateText());
        ClickWidget(d.cmdCancel);
    });
    EXPECT_EQ(gUserDate, PrintDateText());
    EXPECT_EQ(gDocumentModified, kFalse);
    // OK without a change.
    run([](frmUser& d) { ClickWidget(d.cmdOK); });
    EXPECT_EQ(gDocumentModified, kFalse);
    // Only the letter case of one field: marked, and stored.
    run([](frmUser& d) {
        d.txtCompany->setFocus();
        d.txtCompany->selectAll();
        QTest::keyClicks(d.txtCompany, "ORVALDE");
        ClickWidget(d.cmdOK);
    });
    EXPECT_EQ(gDocumentModified, kTrue);
    EXPECT_EQ(gUserCompany, "ORVALDE");
}

TEST_F(PrintGui, ProjectToPdfOneSignAfterAnother) {
    frmHead& h = StartWithProject();
    PrinterKey("Header", 1);
    PrinterKey("PageNumber", 1);
    PrinterKey("PrintPreferences", 0);
    bool seen = false;
    int16_t printing = kFalse;
    WhenOpen<frmPrintOptions>([&printing](frmPrintOptions& d) {
        printing = gPrinting;
        ClickWidget(d.optWhat[2]);
        ClickWidget(d.picMode2);
        ClickWidget(d.cmdDone);
    }, &seen);
    h.MenuItem("mnuSkrivutTillskrivare")->trigger();
    ASSERT_TRUE(seen);
    // Marked while the print command runs, and only then.
    EXPECT_EQ(printing, kTrue);
    EXPECT_EQ(gPrinting, kFalse);
    // Told where the printout went.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().text.find(pdf), std::string::npos);
    // A page per sign; the project holds no extra texts, so no page of
    // theirs follows (it would hold the heading and the page number alone).
    ASSERT_EQ(PdfPages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::string text = PdfText(pdf, page);
        EXPECT_NE(text.find("Orvalde"), std::string::npos) << page;
        // The page number closes the page.
        const size_t last = text.find_last_not_of(" \n\f");
        ASSERT_NE(last, std::string::npos);
        EXPECT_EQ(text.substr(text.find_last_of(" \n", last) + 1, last - text.find_last_of(" \n", last)), std::to_string(page)) << text;
    }
    const std::string first = PdfText(pdf, 1);
    for (const char* t : {"Destinations", "SIDE", "CENTRUM", "HAMN"}) EXPECT_NE(first.find(t), std::string::npos) << t;
    EXPECT_NE(PdfText(pdf, 2).find("FRONT"), std::string::npos);
}

TEST_F(PrintGui, SignAsBitmapAndCurrentSignToPdf) {
    frmHead& h = StartWithProject();
    PrinterKey("Header", 1);
    PrinterKey("PrintPreferences", 0);
    bool seen = false;
    WhenOpen<frmPrintOptions>([](frmPrintOptions& d) { ClickWidget(d.cmdDone); }, &seen);
    h.MenuItem("mnuSkrivutTillskrivareBilder")->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(PdfPages(pdf), 1);
    EXPECT_NE(PdfText(pdf, 1).find("Orvalde"), std::string::npos);
    Grey g = Render(pdf, 72, dir.file("bitmap"));
    ASSERT_GT(g.w, 0);
    int black = 0;
    for (char c : g.px) black += static_cast<unsigned char>(c) < 64 ? 1 : 0;
    EXPECT_GT(black, 100);
    EXPECT_FALSE(h.isMinimized());

    // The current sign alone: FRONT shown (the text sign not), destination
    // 1 opened, its dots from (500, 300) twips on, within the quarter-inch
    // margin of the page.
    bool signs = false;
    WhenOpen<frmSignSel>([](frmSignSel& d) {
        ASSERT_EQ(d.Sign_cbx.at(1)->text(), "&1 -- FRONT");
        ASSERT_EQ(d.Sign_cbx.at(3)->text(), "&3 -- SIDE");
        if (!d.Sign_cbx.at(1)->isChecked()) ClickWidget(d.Sign_cbx.at(1));
        if (d.Sign_cbx.at(3)->isChecked()) ClickWidget(d.Sign_cbx.at(3));
        ClickWidget(d.Ok_cmd);
    }, &signs);
    h.MenuItem("Signs_e")->trigger();
    ASSERT_TRUE(signs);
    ASSERT_EQ(SignInfoOf(3).Shown, kTrue);
    ASSERT_EQ(SignInfoOf(2).Shown, kFalse);
    h.DestList->setFocus();
    QApplication::processEvents();
    QTest::keyClick(h.DestList, Qt::Key_Home);
    QTest::keyClick(h.DestList, Qt::Key_Return);
    ASSERT_EQ(gCurrentDest, 1);
    std::remove(pdf.c_str());
    h.MenuItem("mnuSkrivutAktuellSkylt")->trigger();
    ASSERT_EQ(PdfPages(pdf), 1);
    g = Render(pdf, 144, dir.file("current"));  // 10 pixels a 100 twips
    ASSERT_GT(g.w, 0);
    int minX = g.w, minY = g.h, maxX = 0, maxY = 0, dots = 0;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.at(x, y) < 64) {
                ++dots;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    // 144 pixels an inch: 10 a 100 twips; a dot 9.6 twips a unit.
    const int left = 36 + 50, top = 36 + 30;
    const double dot = DotPitch(SignInfoOf(3).Zoom) * 9.6 / 10;
    EXPECT_GT(dots, 50);
    EXPECT_GE(minX, left);
    EXPECT_GE(minY, top);
    EXPECT_LE(maxX, left + 96 * dot + 1);
    EXPECT_LE(maxY, top + 16 * dot + 1);
    // Black dots on white: the sign's first letter begins in its first columns.
    EXPECT_LT(minX, left + 3 * dot);
    // The entry is shown again from its record.
    EXPECT_EQ(gCurrentDest, 1);

    // On page 2 of the one-page entry (its page 1 stored again), the current
    // sign printed: Save then adds no page to FRONT, whose editor still
    // shows page 1.
    if (h.Ch_Frame->isHidden()) ClickWidget(h.Ch_Check);
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_EQ(gCurrentPage, 2);
    const std::string front = GetSignText(gDestList[1].Text, 3);
    h.MenuItem("mnuSkrivutAktuellSkylt")->trigger();
    ClickWidget(h.SaveDestOrExtra);
    EXPECT_EQ(GetSignText(gDestList[1].Text, 3), front);
}

// A printout to a PDF that exists asks first, as a save dialog does, No
// the default: No prints nothing, keeps the file and says nothing more; Yes
// replaces it. A printout that would go to one of the program's own files,
// by its name or through a link, is refused with the message Save As
// gives, and the file stays as it was.
TEST_F(PrintGui, APrintoutAsksBeforeItReplacesAFileAndNeverTakesTheProgramsOwn) {
    frmHead& h = StartWithProject();
    const std::string replace = pdf + " already exists.\r\nDo you want to replace it?";
    testutil::WriteFile(pdf, "an older printout");
    ui.answers = {vbNo};
    h.MenuItem("mnuSkrivutAktuellSkylt")->trigger();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, replace);
    EXPECT_EQ(ui.messages[0].style, vbYesNo + vbExclamation + vbDefaultButton2);
    EXPECT_EQ(testutil::ReadFile(pdf), "an older printout");

    ui.messages.clear();
    ui.answers = {vbYes};
    h.MenuItem("mnuSkrivutAktuellSkylt")->trigger();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, replace);
    EXPECT_NE(ui.messages[1].text.find(pdf), std::string::npos) << ui.messages[1].text;
    EXPECT_EQ(PdfPages(pdf), 1);

    const std::string settings = testutil::ReadFile(gSettingsFile);
    const std::string link = dir.file("printout.pdf");
    ASSERT_EQ(::symlink(gSettingsFile.c_str(), link.c_str()), 0);
    for (const std::string& own : {gSettingsFile, link}) {
        SCOPED_TRACE(own);
        qputenv("KIVAR_PRINT_PDF", QByteArray::fromStdString(own));
        ui.messages.clear();
        h.MenuItem("mnuSkrivutAktuellSkylt")->trigger();
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& text = ui.messages[0].text;
        EXPECT_EQ(text.rfind(own + ":\r", 0), 0u) << text;
        EXPECT_NE(text.find("settings file"), std::string::npos) << text;
        EXPECT_NE(text.find("The file was not saved: choose another name or folder."), std::string::npos) << text;
        EXPECT_EQ(testutil::ReadFile(gSettingsFile), settings);
    }
}

TEST_F(PrintGui, ListingThroughTheFileDialog) {
    frmHead& h = StartWithProject();
    const std::string out = dir.file("listing.txt");
    bool seen = false;
    WhenOpen<QFileDialog>([&](QFileDialog& d) { SaveAs(d, out); }, &seen);
    bool options = false;
    WhenOpen<frmPrintOptions>([](frmPrintOptions& d) { ClickWidget(d.cmdDone); }, &options);
    h.MenuItem("mnuSkrivutTillfil")->trigger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(options);
    const std::string text = testutil::ReadFile(out);
    EXPECT_NE(text.find("\tSIDE\tFRONT\tREAR\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1\tCENTRUM\t1 CENTRUM\t1\r\n"), std::string::npos) << text;
}

// Print > To file with the print options asking for destinations 3 to 9:
// the listing holds exactly those, in both layouts, and the extra texts,
// whose options offer no range, whole.
TEST_F(PrintGui, ListingToAFileHoldsTheRangeTheOptionsAccepted) {
    project = dir.file("range.txl");
    testmarkup::StartProjectOn(dir.path());
    testproject::SignLine("FRONT", "K4000", "96x16", 3);
    testproject::SignLine("REAR", "K4000", "84x16", 4);
    testproject::StartLists();
    for (int16_t n = 1; n <= 12; ++n) {
        testproject::GraphicPage(n, 3, "F" + std::to_string(n));
        testproject::GraphicPage(n, 4, "R" + std::to_string(n));
        gDestList[static_cast<size_t>(n)].Code = PadCode(std::to_string(n));
        AddListLine(n, true);
    }
    for (int16_t n = 1; n <= 2; ++n) {
        DestRecord& x = gExtraList[static_cast<size_t>(n)];
        const std::string f = "XF" + std::to_string(n), r = "XR" + std::to_string(n);
        x.Text = "\xff" "FRONT# " + f + "\xff" "REAR# " + r;
        x.SignData = "\xff\x03" + f + "\xff\x04" + r;
        FormatListLine(x.Text, n, ExtraList);
    }
    testproject::SaveProjectFile(project);
    frmHead& h = ShowOpenedOnCommandLine(project);

    for (bool oneSign : {false, true}) {
        SCOPED_TRACE(oneSign ? "one sign after another" : "side by side");
        const std::string out = dir.file(oneSign ? "one.txt" : "side.txt");
        bool named = false;
        WhenOpen<QFileDialog>([&](QFileDialog& d) { SaveAs(d, out); }, &named);
        // The destinations' options take 3 to 9 typed in their boxes and
        // the layout; the extra texts' take Done.
        bool destinations = false, extras = false;
        WhenOpen<frmPrintOptions>([&](frmPrintOptions& d) {
            EXPECT_TRUE(d.txtFrom->isEnabled());
            for (auto [box, text] : {std::pair{d.txtFrom, "3"}, std::pair{d.txtTom, "9"}}) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, text);
            }
            if (oneSign) {
                ClickWidget(d.optWhat[2]);
                ClickWidget(d.picMode2);
            }
            ClickWidget(d.cmdDone);
            EXPECT_FALSE(d.isVisible());
            WhenOpen<frmPrintOptions>([](frmPrintOptions& x) {
                EXPECT_FALSE(x.txtFrom->isEnabled());
                ClickWidget(x.cmdDone);
            }, &extras);
        }, &destinations);
        h.MenuItem("mnuSkrivutTillfil")->trigger();
        ASSERT_TRUE(named);
        ASSERT_TRUE(destinations);
        EXPECT_TRUE(extras);
        const std::string text = testutil::ReadFile(out);
        for (int n = 1; n <= 12; ++n) {
            const bool listed = n >= 3 && n <= 9;
            for (const char* sign : {"F", "R"}) {
                // The sign's text, alone in its column or line.
                const std::string t = sign + std::to_string(n);
                bool found = false;
                for (size_t at = text.find(t); at != std::string::npos && !found; at = text.find(t, at + 1))
                    found = !std::isdigit(static_cast<unsigned char>(text[at + t.size()])) &&
                            (at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1])));
                EXPECT_EQ(found, listed) << t << "\n" << text;
            }
        }
        for (const char* extra : {"XF1", "XR1", "XF2", "XR2"}) EXPECT_NE(text.find(extra), std::string::npos) << extra;
    }
}

// A project with destination codes from 0100 on, above its number of
// destinations (five), saved: FRONT (96 x 16) alone, or with REAR (96 x 8)
// and LINE (route numbers). Each destination: FRONT its name, REAR "R" and
// its code, LINE a route number.
struct CodedDest {
    const char *code, *name, *route;
};
const CodedDest kCodedDests[] = {
    {"0100", "ALPHA", "1"}, {"0120", "BETA", "12"}, {"0145", "GAMMA", "145"}, {"0601", "DELTA", "6"}, {"0910", "OMEGA", "91"}};

void BuildCodesProject(const std::string& dataDir, const std::string& path, bool threeSigns) {
    using namespace testproject;
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "96x16", 3);
    if (threeSigns) {
        SignLine("REAR", "K4000", "96x8", 4);
        SignLine("LINE", "K1000", "3", 7);
    }
    StartLists(kFalse);
    gTxlVersion = 7;
    gDestCodesOn = kTrue;
    int16_t n = 0;
    for (const CodedDest& d : kCodedDests) {
        GraphicPage(++n, 3, d.name);
        if (threeSigns) {
            GraphicPage(n, 4, std::string("R") + d.code, "2");
            SetDestSignField(n, 7, 1, d.route);
            SetDestSection(n, 7, 1, d.route);
        }
        gDestList[static_cast<size_t>(n)].Code = PadCode(d.code);
        AddListLine(n, true);
    }
    SaveProjectFile(path);
}

// Every page's text, laid out as printed.
std::string WholePdfText(const std::string& pdf) {
    std::string text;
    for (int page = 1; page <= PdfPages(pdf); ++page) text += PdfText(pdf, page);
    return text;
}

// The line of `text` that holds `code` as a word of its own; "" for none.
std::string LineOfCode(const std::string& text, const std::string& code) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        for (std::string w; words >> w;)
            if (w == code) return line;
    }
    return {};
}

// A project whose destination codes start at 0100, above its number of
// destinations, with one sign and with three: To printer and Sign as bitmap
// print every destination under its code, the text printout with its name
// on the same line, and the listing and the export name each by its code.
// With three signs the print options offer the codes in use; a start below
// them is refused in words, the dialog stays and takes the start mended.
TEST_F(PrintGui, ACodesProjectPrintsEveryDestinationUnderItsCodeFromEveryCommand) {
    for (bool three : {false, true}) {
        SCOPED_TRACE(three ? "three signs" : "one sign");
        project = dir.file(three ? "three.txl" : "one.txl");
        BuildCodesProject(dir.path(), project, three);
        frmHead& h = ShowOpenedOnCommandLine(project);
        PrinterKey("Header", 0);
        PrinterKey("PrintPreferences", 0);
        PrinterKey("PrintGraphical", 0);
        const std::string listing = dir.file("listing.txt");
        h.ChooseFile = [&listing](const frmHead::FileDialogRequest&) { return frmHead::FileDialogChoice{false, listing, 1}; };
        const struct {
            const char* menu;
            bool pdf, names;
        } commands[] = {{"mnuSkrivutTillskrivare", true, true},
                        {"mnuSkrivutTillskrivareBilder", true, false},
                        {"mnuSkrivutTillfil", false, true},
                        {"mnuArkivExportDest2Fil", false, true}};
        for (const auto& c : commands) {
            SCOPED_TRACE(c.menu);
            std::remove(pdf.c_str());
            std::remove(listing.c_str());
            ui.messages.clear();
            bool asked = false;
            // With one sign no options come.
            if (three) WhenOpen<frmPrintOptions>([&](frmPrintOptions& d) {
                EXPECT_EQ(B(d.txtFrom->text() + " " + d.txtTom->text() + " " + d.lblFrom->text() + " " + d.lblTom->text()),
                          "0100 0910 0100 0910");
                if (std::string(c.menu) == "mnuSkrivutTillskrivareBilder") {
                    TypeInto(d.txtFrom, "0050");
                    ClickWidget(d.cmdDone);
                    ASSERT_EQ(ui.messages.size(), 1u);
                    EXPECT_EQ(ui.messages[0].text, "The range starts at 0050, before the lowest destination code, 0100. "
                                                   "Type a code from 0100 to 0910.");
                    ASSERT_TRUE(d.isVisible());
                    ui.messages.clear();
                    TypeInto(d.txtFrom, "0100");
                }
                ClickWidget(d.cmdDone);
                EXPECT_FALSE(d.isVisible());
            }, &asked);
            h.MenuItem(c.menu)->trigger();
            EXPECT_EQ(asked, three);
            std::string text;
            if (c.pdf) {
                ASSERT_FALSE(ui.messages.empty());
                EXPECT_NE(ui.messages.back().text.find(pdf), std::string::npos) << ui.messages.back().text;
                text = WholePdfText(pdf);
                // The project holds no extra texts: no page of their own.
                if (!three && std::string(c.menu) == "mnuSkrivutTillskrivare") EXPECT_EQ(PdfPages(pdf), 1);
            } else {
                text = testutil::ReadFile(listing);
                for (char& ch : text)
                    if (ch == '\t' || ch == '\r') ch = ' ';
            }
            for (const CodedDest& d : kCodedDests) {
                const std::string line = LineOfCode(text, d.code);
                EXPECT_FALSE(line.empty()) << d.code << "\n" << text;
                if (c.names) EXPECT_NE(line.find(d.name), std::string::npos) << d.code << ": " << line;
            }
        }
    }
}

// Sign as bitmap on a run that lasts: the main window minimized and its
// progress shown in a window of its own, the menus taking no click while it
// goes; Cancel there stops it and writes nothing (the file the printout
// would go to keeps what it held), and no message claims a printout. The
// window is back as it was and the next run writes the whole printout.
TEST_F(PrintGui, ASignBitmapRunShowsItsProgressTakesNoCommandAndCancelWritesNothing) {
    frmHead& h = StartWithProject();
    PrinterKey("Header", 1);
    PrinterKey("PrintPreferences", 0);
    RunUi runUi;
    testutil::WriteFile(pdf, "an older printout");
    bool cancelled = false, menuOpened = false, mainMinimized = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<frmPrintOptions*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            QTest::mouseClick(d->cmdDone, Qt::LeftButton);
            return;
        }
        ProgressWindow* p = VisibleProgressWindow();
        if (!p || cancelled) return;
        mainMinimized = h.isMinimized();
        QMenuBar* bar = h.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(h.MenuItem("mnuArkiv")).center());
        menuOpened = QApplication::activePopupWidget() != nullptr;
        if (menuOpened) QApplication::activePopupWidget()->close();
        cancelled = true;
        QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, p->cmdCancel->mapTo(p, p->cmdCancel->rect().center()));
    });
    {
        TickingClock clock(1);  // a second a reading: the progress shows at once
        probe.start();
        h.MenuItem("mnuSkrivutTillskrivareBilder")->trigger();
        probe.stop();
    }
    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(mainMinimized);
    EXPECT_FALSE(menuOpened);
    EXPECT_EQ(testutil::ReadFile(pdf), "an older printout");
    // Only the question whether to replace the older printout (Yes).
    const std::string replace = pdf + " already exists.\r\nDo you want to replace it?";
    ASSERT_EQ(runUi.messages.size(), 1u);
    EXPECT_EQ(runUi.messages[0].text, replace);
    EXPECT_FALSE(h.isMinimized());
    EXPECT_EQ(VisibleProgressWindow(), nullptr);
    EXPECT_FALSE(RunGoing());

    runUi.messages.clear();
    bool seen = false;
    WhenOpen<frmPrintOptions>([](frmPrintOptions& d) { ClickWidget(d.cmdDone); }, &seen);
    h.MenuItem("mnuSkrivutTillskrivareBilder")->trigger();
    ASSERT_TRUE(seen);
    EXPECT_EQ(PdfPages(pdf), 1);
    ASSERT_EQ(runUi.messages.size(), 2u);
    EXPECT_EQ(runUi.messages[0].text, replace);
    EXPECT_NE(runUi.messages[1].text.find(pdf), std::string::npos);
}

// Sign as bitmap on a project whose extra texts are kept per sign: the print
// options of the extra texts come in the middle of the run, while its
// progress has a window of its own that stays in front of the main window.
// The options come in front of it; once they are answered the progress is
// in front again.
TEST_F(PrintGui, TheRunsDialogsComeInFrontOfItsProgressWindow) {
    project = dir.file("extras.txl");
    ASSERT_EQ(testutil::RunProbe({"gen-project", project, "--dest", "4", "--extra", "3", "--signs", "2", "--pages", "1"})
                  .exitCode,
              0);
    commandLine = {project};
    frmHead& h = ShowActivated();
    PrinterKey("Header", 1);
    PrinterKey("PrintPreferences", 0);
    RunUi runUi;
    auto inFront = [](const ProgressWindow* p) {
        return p->windowHandle() && p->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    int asked = 0;
    bool progressWhileAsked = false, inFrontWhileAsked = true, inFrontBetween = false, inFrontAfter = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        ProgressWindow* p = VisibleProgressWindow();
        if (auto* d = qobject_cast<frmPrintOptions*>(QApplication::activeModalWidget()); d && d->isVisible()) {
            ++asked;
            if (p) {
                progressWhileAsked = true;
                inFrontWhileAsked = inFrontWhileAsked && inFront(p);
            }
            QTest::mouseClick(d->cmdDone, Qt::LeftButton);
            return;
        }
        if (p && asked == 1) inFrontBetween = inFrontBetween || inFront(p);
        if (p && asked == 2) inFrontAfter = inFrontAfter || inFront(p);
    });
    {
        TickingClock clock(1);  // a second a reading: the progress shows at once
        probe.start();
        h.MenuItem("mnuSkrivutTillskrivareBilder")->trigger();
        probe.stop();
    }
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(progressWhileAsked);
    EXPECT_FALSE(inFrontWhileAsked);
    EXPECT_TRUE(inFrontBetween);
    EXPECT_TRUE(inFrontAfter);
    EXPECT_GT(PdfPages(pdf), 0);
}

// The PDF target draws the filled boxes of a sign's dots together: each
// stays on the page and in the order it was drawn in, among the other
// drawings. A white box drawn over half a black one covers that half; a
// box drawn before a new page stays on its page; a frame drawn after the
// dots stands with them.
TEST_F(PrintGui, FilledBoxesKeepTheirPageAndTheirOrder) {
    QtPrintTarget target(pdf);
    ASSERT_TRUE(target.BeginDoc(1));
    const double inch = 1440;
    target.FilledBox(inch, inch, 2 * inch, 2 * inch, 0);
    target.FilledBox(1.5 * inch, inch, 2 * inch, 2 * inch, 0xFFFFFF);
    target.NewPage();
    target.FilledBox(3 * inch, 3 * inch, 4 * inch, 4 * inch, 0);
    target.FilledBox(3 * inch, 3 * inch, 3.5 * inch, 4 * inch, 0xFFFFFF);
    target.Box(inch, inch, 2 * inch, 2 * inch);
    ASSERT_EQ(target.EndDoc(), pdf);
    ASSERT_EQ(PdfPages(pdf), 2);
    // 72 pixels an inch, from the quarter-inch margin on.
    auto at = [](const Grey& g, double x, double y) { return g.at(18 + static_cast<int>(x * 72), 18 + static_cast<int>(y * 72)); };
    const Grey one = Render(pdf, 72, dir.file("boxes"), 1), two = Render(pdf, 72, dir.file("boxes"), 2);
    ASSERT_GT(one.w, 0);
    ASSERT_GT(two.w, 0);
    EXPECT_LT(at(one, 1.25, 1.5), 64);   // black, the left half
    EXPECT_GT(at(one, 1.75, 1.5), 192);  // covered white
    EXPECT_GT(at(one, 3.75, 3.5), 192);  // the next page's box is not here
    EXPECT_GT(at(two, 3.25, 3.5), 192);  // covered white
    EXPECT_LT(at(two, 3.75, 3.5), 64);   // black, the right half
    EXPECT_GT(at(two, 1.25, 1.5), 192);  // the first page's box is not here
    EXPECT_LT(at(two, 1.5, 1), 128);     // the frame's top edge
}
