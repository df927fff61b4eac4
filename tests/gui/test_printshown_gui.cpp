// Printing leaves no shown or ticked sign out. Five signs of every model on
// portrait and landscape pages: Sign as bitmap (and To printer with
// graphical printing) prints every picture of every sign, the columns that
// do not fit across the page going on in a band below; Current Sign prints
// every shown sign's pages of the entry under edit as the window shows
// them, unsaved edits included, and leaves them unsaved. Every picture is
// read back from the PDF dot by dot against kivar-probe page, and no dark
// pixel lies outside the printable area.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>

#include "data/fieldtext.h"
#include "data/records.h"
#include "data/signdata.h"
#include "engine/markup.h"
#include "engine/signcommands.h"
#include "gui/print_fixture.h"
#include "gui/project_build.h"
#include "support/markup_state.h"
#include "ui/frmPrintOptions.h"
#include "ui/frmSignSel.h"
#include "ui/headwidgets_qt.h"
#include "support/screen_scene.h"

using namespace kv;
using namespace testproject;
using namespace pdfpictures;

namespace {

constexpr int16_t kFront = 2, kSide = 3, kTwo = 4, kLine = 5, kRear = 6;
const std::vector<int16_t> kAll = {kFront, kSide, kTwo, kLine, kRear};
constexpr int kDests = 12, kExtras = 5;
constexpr int kPortrait = 1, kLandscape = 2;

// A text sign's characters as the window commits its strip.
void StripPage(int16_t dest, int16_t address, const std::string& text) {
    ReadCharMap("2");
    gCurrentSign = address;
    gCodeCount = static_cast<int16_t>(text.size());
    for (size_t i = 0; i < text.size(); ++i) gCodeTable[i + 1] = static_cast<unsigned char>(text[i]);
    SetDestSignField(dest, address, 1, CharArrayToString());
    SetDestSection(dest, address, 1, PadRowText(address));
}

// FRONT, a graphic sign of 112 x 16 (address 2); SIDE, a one-row text sign
// of 20 places (3); TWO, a two-row text sign of 16 + 16 places (4); LINE, a
// route-number sign of 3 digits (5); REAR, a graphic sign of 84 x 16 (6).
// Destinations 1 to 12: FRONT "DEPOT n" and, on odd numbers, a second page
// "VIA n"; SIDE "SIDE n"; TWO "TWO n" over "ROW n"; LINE the route numbers
// 12, 4C, 123 and 7 in turn; REAR "R n". Extra texts 1 to 5 without
// sections per sign, stored for FRONT: "EXTRA n".
void BuildProject(const std::string& dataDir, const std::string& path) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "112x16", kFront);
    SignLine("SIDE", "K2000_1R", "20", kSide);
    SignLine("TWO", "K2000_2R", "16+16", kTwo);
    SignLine("LINE", "K1000", "3", kLine);
    SignLine("REAR", "K4000", "84x16", kRear);
    StartLists(kFalse);
    const char* routes[] = {"12", "4C", "123", "7"};
    for (int16_t n = 1; n <= kDests; ++n) {
        const std::string number = std::to_string(n);
        GraphicPage(n, kFront, "DEPOT " + number);
        if (n % 2 == 1) GraphicPage(n, kFront, "VIA " + number, "7", 2);
        StripPage(n, kSide, "SIDE " + number);
        const std::string two = "TWO " + number;
        StripPage(n, kTwo, two + std::string(16 - two.size(), ' ') + "ROW " + number);
        const std::string route = routes[(n - 1) % 4];
        SetDestSignField(n, kLine, 1, route);
        SetDestSection(n, kLine, 1, route);
        GraphicPage(n, kRear, "R " + number);
        AddListLine(n, true);
    }
    testutil::Scene().destListActive = kFalse;
    for (int16_t n = 1; n <= kExtras; ++n) {
        StartGraphicPage(kFront, "7");
        testtext::Type("EXTRA " + std::to_string(n));
        testutil::Scene().currentExtra = n;
        testutil::Scene().currentPage = 1;
        SetExtraField(n, kFront, 1, EncodeSignObjects(false));
        SetExtraSection(n, 1, BuildSignData(PageFirstCell()));
        FormatListLine(gExtraList[static_cast<size_t>(n)].Text, n, kv::ExtraList);
    }
    testutil::Scene().destListActive = kTrue;
    SaveProjectFile(path);
}

class PrintShownGui : public PdfPrintGui {
protected:
    // The window on the project, the given signs shown through the
    // shown-signs dialog.
    frmHead& Start(const std::vector<int16_t>& shown) {
        project = dir.file("signs.txl");
        BuildProject(dir.path(), project);
        Restart();
        for (auto [key, value] : {std::pair{"Header", 1}, {"PrintPreferences", 0}, {"PrintGraphical", 0}})
            EXPECT_TRUE(IniSetValue(gSettingsFile, "Printer", key, IniValue(value)));
        commandLine = {project};
        frmHead& h = ShowLoaded();
        ShowSigns(shown);
        return h;
    }
    static void Orientation(int o) { ASSERT_TRUE(IniSetValue(gSettingsFile, "Printer", "Orientation", IniValue(o))); }
    // A print command of the File menu (the print options, when they open,
    // take every sign in its order); the PDF it made is kept as `name`.
    // KIVAR_KEEP_PRINTS=<folder> keeps a copy there, to be looked at.
    std::string Print(const char* item, const std::string& name) {
        std::remove(pdf.c_str());
        const WhenShown<frmPrintOptions> options([](frmPrintOptions& d) { QTest::mouseClick(d.cmdDone, Qt::LeftButton); });
        head->MenuItem(item)->trigger();
        QApplication::processEvents();
        EXPECT_GT(PdfPages(pdf), 0) << item;
        const std::string kept = dir.file(name + ".pdf");
        testutil::WriteFile(kept, testutil::ReadFile(pdf));
        if (const char* keep = std::getenv("KIVAR_KEEP_PRINTS"))
            testutil::WriteFile(std::string(keep) + "/" + name + ".pdf", testutil::ReadFile(pdf));
        return kept;
    }

    // The sign pictures of the whole project: every page of every sign of
    // every destination, and of FRONT every extra text, once, in its frame,
    // holding the dots of the page; each sign's pictures in one column
    // down the pages. Each entry's pictures stand on one page, the pages of
    // a sign one below the other; the first pages of the signs in bands,
    // left to right in print order: a sign starts the next band at the left
    // again only where it would not have fitted across the page beside the
    // one before, and the next band stands below the last. `oneBand`: every
    // sign fits in the first band. A page ends only where the next entry
    // would have reached past the printable height (the page less 500).
    void ExpectEveryPicture(const std::string& file, bool oneBand) {
        std::map<int, Page> rendered;
        std::vector<EntryKey> entries;
        auto ofEntry = ExpectPicturesAsProbed(file, kAll, kFront, rendered, entries);
        const int pages = static_cast<int>(rendered.size());
        ASSERT_GE(pages, 1);
        ASSERT_FALSE(ofEntry.empty());
        // The gap between two pictures side by side, as the first entry
        // shows it.
        const auto& first = ofEntry[entries.front()];
        const double gap = first.at({kSide, 1}).at.x - (first.at({kFront, 1}).at.x + Width(kFront, 3));
        int lastPage = 1;
        double lastBottom = 0;
        int bands = 0;
        for (const auto& e : entries) {
            SCOPED_TRACE(testing::Message() << (e.second ? "extra text " : "destination ") << e.first);
            const auto& pictures = ofEntry[e];
            ASSERT_FALSE(pictures.empty());
            const int page = pictures.begin()->second.page;
            double top = 1e9, bottom = 0;
            for (const auto& [key, f] : pictures) {
                EXPECT_EQ(f.page, page) << "the entry is split over pages";
                top = std::min(top, f.at.y);
                bottom = std::max(bottom, f.at.y + Height(key.first, 3) + 2);
                // A sign's further pages below its first, in its column.
                const Found& one = pictures.at({key.first, 1});
                EXPECT_EQ(f.at.x, one.at.x);
                if (key.second > 1) EXPECT_GE(f.at.y, one.at.y + Height(key.first, 3));
            }
            if (page != lastPage) {
                EXPECT_GT(lastBottom + 50 + (bottom - top), rendered[lastPage].Height() - 500 - 20)
                    << "the entry went to the next page though it fitted";
                lastPage = page;
            }
            lastBottom = bottom;
            // The bands of the first pages, in print order.
            double bandX = 0, bandTop = 0, bandBottom = 0, previousRight = 0;
            int band = -1;
            for (int16_t a : kAll) {
                auto it = pictures.find({a, 1});
                if (it == pictures.end()) continue;
                const Corner at = it->second.at;
                if (band < 0 || at.x < previousRight) {
                    if (band >= 0) {
                        // The next band: at the left again, below the band
                        // before, and only because the sign did not fit.
                        EXPECT_EQ(at.x, bandX) << "sign " << a;
                        EXPECT_GE(at.y, bandBottom) << "sign " << a;
                        EXPECT_GT(previousRight + gap + Width(a, 3), rendered[page].Width()) << "sign " << a;
                    }
                    ++band;
                    bandX = at.x;
                    bandTop = at.y;
                    bandBottom = 0;
                } else {
                    EXPECT_NEAR(at.x, previousRight + gap, 1440.0 / kDpi + 1) << "sign " << a;
                    EXPECT_EQ(at.y, bandTop) << "sign " << a;
                }
                for (const auto& [key, f] : pictures)
                    if (key.first == a) bandBottom = std::max(bandBottom, f.at.y + Height(a, 3));
                previousRight = at.x + Width(a, 3);
            }
            bands = std::max(bands, band + 1);
        }
        EXPECT_EQ(lastPage, pages);
        EXPECT_GE(pages, 2) << "the project fills more than one page: page breaks are part of the check";
        if (oneBand) EXPECT_EQ(bands, 1);
        else EXPECT_GE(bands, 2);
    }

    // One sign's pictures as Current Sign prints them: each page's dots.
    struct SignPages {
        int16_t address;
        std::vector<Dots> pages;
    };
    // The pictures of Current Sign: from (500, 300) each sign's pages left
    // to right while the next fits the page, a row further down when not;
    // the next sign its height + 50 below the row of its last page; a row
    // that would reach below the page goes on on the next one at (500, 300).
    // Dots at each sign's own zoom; nothing outside the printable area.
    void ExpectCurrentSign(const std::string& file, const std::vector<SignPages>& signs) {
        const int count = PdfPages(file);
        ASSERT_GE(count, 1);
        std::map<int, Page> rendered;
        for (int pg = 1; pg <= count; ++pg) {
            rendered[pg] = Render(file, pg, dir.file("current"));
            ASSERT_GT(rendered[pg].w, 0);
            EXPECT_EQ(rendered[pg].DarkOutsidePrintable(), 0) << "page " << pg;
        }
        const double pageWidth = rendered[1].Width(), pageHeight = rendered[1].Height();
        int page = 1;
        double x = 500, y = 300, previous = 0;
        bool any = false;
        for (const SignPages& s : signs) {
            const int zoom = SignInfoOf(s.address).Zoom;
            int columns = 0, rows = 0;
            Extent(s.address, columns, rows);
            const double w = Size(columns, zoom), h = Size(rows, zoom);
            for (size_t p = 0; p < s.pages.size(); ++p) {
                if (p == 0) {
                    x = 500;
                    y = any ? y + previous + 50 : 300;
                } else if (pageWidth < x + 2 * (w + 50)) {
                    x = 500;
                    y += h + 50;
                } else {
                    x += w + 50;
                }
                if (any && x == 500 && y + h + 2 > pageHeight) {
                    ++page;
                    y = 300;
                }
                any = true;
                SCOPED_TRACE(testing::Message() << "sign " << s.address << ", page " << p + 1);
                ASSERT_LE(page, count);
                EXPECT_NE(Show(s.pages[p]).find('#'), std::string::npos);
                EXPECT_EQ(Show(PrintedDots(rendered[page], x, y, columns, rows, zoom)), Show(s.pages[p]));
            }
            previous = h;
        }
        EXPECT_EQ(page, count);
    }
    // Every shown sign's stored pages of a destination.
    std::vector<SignPages> StoredPages(int number, const std::vector<int16_t>& signs) {
        std::vector<SignPages> out;
        for (int16_t a : signs) {
            SignPages s{a, {}};
            for (int p = 1; p <= CountHashMarks(GetSignText(DestAt(static_cast<int16_t>(number)).Text, a)); ++p)
                s.pages.push_back(Probe(number, a, p, false));
            out.push_back(s);
        }
        return out;
    }
};

}  // namespace

// Portrait: the columns of LINE and REAR do not fit across the page beside
// FRONT, SIDE and TWO; they go on in a band below, every entry whole.
TEST_F(PrintShownGui, PortraitPicturesGoOnInABandBelow) {
    Start(kAll);
    Orientation(kPortrait);
    ExpectEveryPicture(Print("mnuSkrivutTillskrivareBilder", "bitmap-portrait"), false);
    // To printer with graphical printing: the same pictures.
    ASSERT_TRUE(IniSetValue(gSettingsFile, "Printer", "PrintGraphical", IniValue(1)));
    ExpectEveryPicture(Print("mnuSkrivutTillskrivare", "printer-portrait"), false);
}

// Landscape: every column fits; one band, as the layout always stood.
TEST_F(PrintShownGui, LandscapePicturesStandInOneBand) {
    Start(kAll);
    Orientation(kLandscape);
    ExpectEveryPicture(Print("mnuSkrivutTillskrivareBilder", "bitmap-landscape"), true);
}

// All five shown, FRONT current: Current Sign prints FRONT's two pages,
// SIDE, TWO, LINE and REAR; with SIDE current (FRONT not shown) SIDE, TWO,
// LINE and REAR.
TEST_F(PrintShownGui, CurrentSignPrintsEveryShownSign) {
    Start(kAll);
    OpenDest(3);
    ASSERT_EQ(gCurrentSign, kFront);
    for (int o : {kPortrait, kLandscape}) {
        SCOPED_TRACE(o);
        Orientation(o);
        ExpectCurrentSign(Print("mnuSkrivutAktuellSkylt", "current-" + std::to_string(o)), StoredPages(3, kAll));
    }
    const std::vector<int16_t> noFront = {kSide, kTwo, kLine, kRear};
    ShowSigns(noFront);
    OpenDest(3);
    ASSERT_EQ(gCurrentSign, kSide);
    ASSERT_EQ(gTextSignActive, kTrue);
    Orientation(kPortrait);
    ExpectCurrentSign(Print("mnuSkrivutAktuellSkylt", "current-side"), StoredPages(3, noFront));
}

// After a single click on another line, or a number typed (in use or
// free), Current Sign prints the entry the pictures show, not the one the
// number box names.
TEST_F(PrintShownGui, CurrentSignPrintsTheEntryThePicturesShow) {
    frmHead& h = Start(kAll);
    Orientation(kPortrait);
    OpenDest(3);
    const std::vector<SignPages> three = StoredPages(3, kAll);
    ClickRow(h.DestList, FindListIndexByNumber(kv::DestList, 4));
    QApplication::processEvents();
    ASSERT_EQ(gCurrentDest, 4);
    ExpectCurrentSign(Print("mnuSkrivutAktuellSkylt", "after-click"), three);
    for (const char* typed : {"6", "40"}) {
        SCOPED_TRACE(typed);
        TypeInto(h.CurrNoTxt, typed);
        QTest::keyClick(h.CurrNoTxt, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(gCurrentDest, std::atoi(typed));
        ExpectCurrentSign(Print("mnuSkrivutAktuellSkylt", std::string("after-") + typed), three);
    }
}

// Typed but not stored: Current Sign prints what the window shows, which is
// what Save then stores; the edits stay unsaved until then.
TEST_F(PrintShownGui, CurrentSignPrintsUnsavedEdits) {
    frmHead& h = Start(kAll);
    OpenDest(3);
    const DestRecord stored = DestAt(3);
    const std::vector<SignPages> before = StoredPages(3, kAll);
    h.picSign[0]->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(h.picSign[0], "Q");
    ASSERT_EQ(gTextModified, kTrue);
    std::vector<std::string> printed;
    for (int o : {kPortrait, kLandscape}) {
        Orientation(o);
        printed.push_back(Print("mnuSkrivutAktuellSkylt", "edited-" + std::to_string(o)));
        EXPECT_EQ(gTextModified, kTrue);
        EXPECT_EQ(DestAt(3).Text, stored.Text);
        EXPECT_EQ(DestAt(3).SignData, stored.SignData);
    }
    // Stored now: the printed pages are the pages the project holds, FRONT's
    // first page with the Q.
    ClickWidget(h.SaveDestOrExtra);
    head->MenuItem("mnuSpara")->trigger();
    ASSERT_EQ(gDocumentModified, kFalse);
    const std::vector<SignPages> after = StoredPages(3, kAll);
    ASSERT_NE(Show(after[0].pages[0]), Show(before[0].pages[0]));
    EXPECT_EQ(Show(after[0].pages[1]), Show(before[0].pages[1]));
    for (const std::string& file : printed) ExpectCurrentSign(file, after);

    // The text sign's strip and the route-number box, typed on.
    const std::vector<int16_t> noFront = {kSide, kTwo, kLine, kRear};
    ShowSigns(noFront);
    OpenDest(5);
    ASSERT_EQ(gCurrentSign, kSide);
    h.K2000_pct->setFocus();
    QApplication::processEvents();
    QTest::keyClick(h.K2000_pct, Qt::Key_End);
    QTest::keyClicks(h.K2000_pct, "X");
    ClickWidget(h.LineNo_txt);
    h.LineNo_txt->selectAll();
    QTest::keyClicks(h.LineNo_txt, "99");
    ASSERT_EQ(h.LineNo_txt->text(), "99");
    const DestRecord five = DestAt(5);
    Orientation(kPortrait);
    const std::string file = Print("mnuSkrivutAktuellSkylt", "edited-side");
    EXPECT_EQ(DestAt(5).Text, five.Text);
    EXPECT_EQ(h.LineNo_txt->text(), "99");
    ClickWidget(h.SaveDestOrExtra);
    head->MenuItem("mnuSpara")->trigger();
    ASSERT_NE(DestAt(5).Text, five.Text);
    ExpectCurrentSign(file, StoredPages(5, noFront));
}

// A page typed past the sign's stored pages and not saved: FRONT holds one
// page of destination 2, Save goes on to page 2, which is typed on. Current Sign prints
// FRONT's two pictures, the stored page and the typed one, each in its own
// place; Save then stores what was printed.
TEST_F(PrintShownGui, CurrentSignPrintsAnUnsavedNewPageBesideTheStoredOnes) {
    frmHead& h = Start({kFront});
    OpenDest(2);
    ASSERT_EQ(CountHashMarks(GetSignText(DestAt(2).Text, kFront)), 1);
    const std::vector<SignPages> before = StoredPages(2, {kFront});
    // With the changing texts shown, Save stores page 1 and goes on to page 2.
    ClickWidget(h.Ch_Check);
    ClickWidget(h.SaveDestOrExtra);
    ASSERT_EQ(gCurrentPage, 2);
    ASSERT_TRUE(h.TNo_op[2]->isChecked());
    ASSERT_EQ(StoredPages(2, {kFront})[0].pages.size(), 1u);
    h.picSign[0]->setFocus();
    QApplication::processEvents();
    QTest::keyClick(h.picSign[0], Qt::Key_End);
    QTest::keyClicks(h.picSign[0], "Q");
    ASSERT_EQ(gTextModified, kTrue);
    Orientation(kPortrait);
    const std::string file = Print("mnuSkrivutAktuellSkylt", "new-page");
    EXPECT_EQ(CountHashMarks(GetSignText(DestAt(2).Text, kFront)), 1);
    ClickWidget(h.SaveDestOrExtra);
    head->MenuItem("mnuSpara")->trigger();
    const std::vector<SignPages> after = StoredPages(2, {kFront});
    ASSERT_EQ(after[0].pages.size(), 2u);
    EXPECT_EQ(Show(after[0].pages[0]), Show(before[0].pages[0]));
    EXPECT_NE(Show(after[0].pages[1]), Show(before[0].pages[0]));
    ExpectCurrentSign(file, after);
}

// Two graphic signs shown: FRONT, 112 x 16 at 2, and SIDE, 128 x 19 at 3.
// Destination 1 "ONE" on both; destination 2 a drawn picture on both;
// destination 3 "RING" on both, FRONT's inverted through Layout > Invert and
// stored by Save; destination 4 "FOUR" on both; extra texts 1 "GOOD DAY" and
// 2 "YOU", stored for FRONT. Every printed picture holds its own page's dots,
// whatever the entry printed before it left in the sign's layers: a graphic
// before a text, an inverted text before a plain one and before the extra
// texts; in both orientations and through To printer with graphical printing.
TEST_F(PrintShownGui, AGraphicOrInvertedEntryLeavesNoDotsInTheNextPicture) {
    constexpr int16_t kWide = 3;
    project = dir.file("graphic.txl");
    testmarkup::StartProjectOn(dir.path());
    SignLine("FRONT", "K4000", "112x16", kFront);
    SignLine("SIDE", "K4000", "128x19", kWide);
    StartLists(kFalse);
    const std::vector<std::string> ring = {"..######..", ".#......#.", "#..####..#", "#.#....#.#", "#.#....#.#",
                                           "#..####..#", ".#......#.", "..######.."};
    for (int16_t n = 1; n <= 4; ++n) {
        for (int16_t a : {kFront, kWide}) {
            if (n == 2) {
                StartGraphicPage(a, "7");
                testgfx::PutArt(0, ring, a == kFront ? 20 : 90, 3);
                testgfx::PutArt(0, ring, a == kFront ? 70 : 10, 6);
                MarkGraphicChanged();
                testmarkup::Commit(n, 1);
            } else {
                GraphicPage(n, a, n == 1 ? "ONE" : n == 3 ? "RING" : "FOUR");
            }
        }
        AddListLine(n, true);
    }
    testutil::Scene().destListActive = kFalse;
    for (int16_t n = 1; n <= 2; ++n) {
        StartGraphicPage(kFront, "7");
        testtext::Type(n == 1 ? "GOOD DAY" : "YOU");
        testutil::Scene().currentExtra = n;
        testutil::Scene().currentPage = 1;
        SetExtraField(n, kFront, 1, EncodeSignObjects(false));
        SetExtraSection(n, 1, BuildSignData(PageFirstCell()));
        FormatListLine(gExtraList[static_cast<size_t>(n)].Text, n, kv::ExtraList);
    }
    testutil::Scene().destListActive = kTrue;
    SaveProjectFile(project);
    Restart();
    for (auto [key, value] : {std::pair{"Header", 1}, {"PrintPreferences", 0}, {"PrintGraphical", 0}})
        EXPECT_TRUE(IniSetValue(gSettingsFile, "Printer", key, IniValue(value)));
    commandLine = {project};
    frmHead& h = ShowLoaded();
    ShowSigns({kFront, kWide});

    // RING inverted on FRONT and stored.
    OpenDest(3);
    ASSERT_EQ(gCurrentSign, kFront);
    h.MenuItem("mnuLayoutInvertera")->trigger();
    ASSERT_EQ(gHasGraphic, kTrue);
    ClickWidget(h.SaveDestOrExtra);
    h.MenuItem("mnuSpara")->trigger();
    ASSERT_EQ(gDocumentModified, kFalse);
    ASSERT_FALSE(DestAt(3).AltText.empty());
    EXPECT_TRUE(ui.messages.empty());

    auto expectEveryPicture = [&](const std::string& file) {
        std::map<int, Page> rendered;
        std::vector<EntryKey> entries;
        EXPECT_EQ(ExpectPicturesAsProbed(file, {kFront, kWide}, kFront, rendered, entries).size(), 6u);
    };
    for (int o : {kPortrait, kLandscape}) {
        SCOPED_TRACE(o);
        Orientation(o);
        expectEveryPicture(Print("mnuSkrivutTillskrivareBilder", "graphic-bitmap-" + std::to_string(o)));
    }
    ASSERT_TRUE(IniSetValue(gSettingsFile, "Printer", "PrintGraphical", IniValue(1)));
    expectEveryPicture(Print("mnuSkrivutTillskrivare", "graphic-printer"));
}
