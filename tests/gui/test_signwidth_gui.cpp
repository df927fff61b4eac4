// A text sign given other places in the sign configuration, through the
// real windows: what the strip shows, what a Save stores, what the out-file
// and the telegram send and what the listing writes are the same rows
// afterwards. A one-row sign made narrower names the texts it cuts before
// OK; a two-row sign made wider keeps each row a row.
//
// SIDE (at address 2) is a one-row sign of 16 places, or a two-row sign of
// 12 + 12; FRONT (K4000 96 x 16 at address 3) has pages of its own that
// nothing touches.
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <map>

#include "files/outbuild.h"
#include "files/telegram.h"
#include "gui/dialog_typing.h"
#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/graphics_state.h"
#include "support/outcheck.h"
#include "ui/frmPrintOptions.h"
#include "ui/frmSignConfig.h"
#include "ui/headwidgets_qt.h"

using namespace kv;
using namespace testproject;
using namespace testpages;
using testtxl::Stored;

namespace {

constexpr int16_t kSide = 2, kFront = 3;

// ü: the text's character, and its glyph in the text signs' font.
const std::string kUe = "\xfc";
const std::string kUeGlyph = "\x7e";

void BuildProject(const std::string& dataDir, const std::string& path, const std::string& model,
                  const std::string& dimension) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("SIDE", model, dimension, kSide);
    SignLine("FRONT", "K4000", "96x16", kFront);
    StartLists();
    for (int16_t n : {1, 2}) {
        TextPage(n, kSide, "AB");
        GraphicPage(n, kFront, "F" + std::to_string(n));
        gDestList[static_cast<size_t>(n)].Code = PadCode(std::to_string(n));
        AddListLine(n, true);
    }
    SaveProjectFile(path);
}

// The bytes of SIDE's first page.
std::string SidePage(const Stored& s) { return GetRow(1, GetSectionText(kSide, s.data)); }

class SignWidthGui : public HeadGui {
protected:
    frmHead& Start(const std::string& model, const std::string& dimension) {
        project = dir.file("width.txl");
        BuildProject(dir.path(), project, model, dimension);
        frmHead& h = ShowOpenedOnCommandLine(project);
        ShowSignRows({2});  // SIDE: the graphic signs come first in the dialog
        EXPECT_EQ(gCurrentSign, kSide);
        EXPECT_EQ(gTextSignActive, kTrue);
        return h;
    }
    // Destination n on the strip, the keys going to it; End, then the text
    // typed (each character as the keyboard sends it), then Save.
    void TypeAtEnd(int n, const QString& text) {
        OpenDest(n);
        ClickWidget(head->K2000_pct);
        ASSERT_EQ(QApplication::focusWidget(), head->K2000_pct);
        QTest::keyClick(head->K2000_pct, Qt::Key_End);
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(head->K2000_pct, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(head->K2000_pct, &release);
        }
        QApplication::processEvents();
        ClickWidget(head->SaveDestOrExtra);
    }
    // SIDE given the dimension in the sign configuration: its line chosen,
    // the dimension clicked, Change, then OK; the question about cut texts
    // (if any) answered with `answers` in turn, the dialog closed when an
    // answer lets OK through. The shown-signs dialog after it keeps SIDE.
    void NewDimension(const QString& dimension, QListWidget* frmSignConfig::*sizes, std::deque<int> answers = {},
                      bool closeShownSigns = false) {
        WhenShown<frmSignSel> sel([closeShownSigns](frmSignSel& s) {
            if (closeShownSigns) s.close();
            else QTest::mouseClick(s.Ok_cmd, Qt::LeftButton);
        });
        WhenShown<frmSignConfig> config([&](frmSignConfig& d) {
            ClickRow(d.Sign_lst, 0);
            const auto found = (d.*sizes)->findItems(dimension, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << dimension.toStdString();
            ClickRow(d.*sizes, (d.*sizes)->row(found.front()));
            QTest::mouseClick(d.ChangeSign, Qt::LeftButton);
            do {
                const int answer = answers.empty() ? vbYes : answers.front();
                if (!answers.empty()) answers.pop_front();
                ui.answers = {answer};
                const size_t asked = ui.messages.size();
                QTest::mouseClick(d.Ok_cmd, Qt::LeftButton);
                questions.insert(questions.end(), ui.messages.begin() + static_cast<long>(asked), ui.messages.end());
                if (answer == vbNo) {
                    // Nothing changed: the dialog stays, the sign and its texts as they were.
                    EXPECT_TRUE(d.isVisible());
                    EXPECT_EQ(DestAt(1).SignData, before.SignData);
                    EXPECT_EQ(DestAt(1).Text, before.Text);
                }
            } while (d.isVisible() && !answers.empty());
        });
        before = DestAt(1);
        head->MenuItem("Signconfig_e")->trigger();
        EXPECT_TRUE(config.seen);
        EXPECT_TRUE(sel.seen);
        QApplication::processEvents();
    }
    // The characters the strip holds, row after row, blanks included.
    static std::string StripCodes() {
        std::string s;
        for (int i = 1; i <= gCodeCount; ++i) s += static_cast<char>(gCodeTable[static_cast<size_t>(i)]);
        return s;
    }
    // The places of the strip that show a character.
    std::string StripShown() {
        const QImage& strip = head->K2000_pct->Surface();
        const SignInfo& s = SignInfoOf(kSide);
        std::string out;
        for (int place = 1; place <= std::min(kStripPlaces, s.Width + (gTwoRowText ? s.Height : 0)); ++place) {
            const int y = place > s.Width ? gSecondRowY : 1;
            bool lit = false;
            for (int x = 0; x < kStripPlaceWidth && !lit; ++x)
                for (int dy = 0; dy < kStripPlaceHeight && !lit; ++dy) {
                    const QPoint p(gStripX[static_cast<size_t>(place)] + x, y + dy);
                    lit = strip.rect().contains(p) && strip.pixelColor(p) != QColor(Qt::black);
                }
            out += lit ? '#' : '.';
        }
        return out;
    }
    // SIDE's sub-record of destination n in the out-file the project makes
    // now, and the telegram of destination n.
    std::string OutSubrecord(int n) {
        std::string image;
        EXPECT_TRUE(BuildOutImage(image));
        const outcheck::Result r = outcheck::Check(image, "");
        EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
        for (const std::string& s : r.destSubrecords.at(n))
            if (outcheck::At(s, 2) == kSide) return s;
        ADD_FAILURE() << "no sub-record of SIDE in destination " << n;
        return {};
    }
    // SIDE's telegram of destination n (the sub-record from its address on).
    static std::string SideTelegram(int n) {
        for (const std::string& t : DestTelegrams(static_cast<int16_t>(n)))
            if (t.size() > 2 && t[1] == kSide) return t;
        ADD_FAILURE() << "no telegram to SIDE for destination " << n;
        return std::string(16, ' ');
    }
    // The text listing written through the print menu and the file dialog.
    std::string Listing() {
        const std::string out = dir.file("listing.txt");
        dialogtyping::OnFileDialog([&](QFileDialog* d) { dialogtyping::TypeNameAndEnter(d, QString::fromStdString(out)); });
        WhenShown<frmPrintOptions> options([](frmPrintOptions& d) { ClickWidget(d.cmdDone); });
        head->MenuItem("mnuSkrivutTillfil")->trigger();
        EXPECT_TRUE(options.seen);
        return testutil::ReadFile(out);
    }

    std::string project;
    DestRecord before;
    std::vector<RecordedMessage> questions;
};

}  // namespace

// A one-row sign of 16 places made 12 wide: the entry typed to 16 characters
// is named before OK, No goes back with nothing changed, Yes cuts it to the
// 12 the sign shows. Then the strip, the file, the out-file, the telegram
// and the listing hold those 12; End, BackSpace takes the last one shown.
TEST_F(SignWidthGui, ANarrowerOneRowSignNamesTheTextsItCutsAndKeepsWhatItShows) {
    Start("K2000_1R", "16");
    TypeAtEnd(1, "CDEFGHIJKLMNOP");
    TypeAtEnd(2, "CDEFGHIJKL");
    ASSERT_EQ(SidePage(SaveAndReadBack(project).at(1)), "ABCDEFGHIJKLMNOP");
    OpenDest(1);

    NewDimension("12", &frmSignConfig::K2000_1RSize_clst, {vbNo, vbYes}, true);
    ASSERT_EQ(questions.size(), 2u);
    for (const auto& q : questions)
        EXPECT_EQ(q.text, "These texts do not fit the new dimension of their sign and will be cut to what the sign "
                          "shows:\rDestination 1, text 1 on SIDE: ABCDEFGHIJKLMNOP\r" + Key("S1688"));
    EXPECT_EQ(SignInfoOf(kSide).Width, 12);

    // The list shows the entries as they are now.
    EXPECT_TRUE(head->DestList->item(0)->text().contains("SIDE# ABCDEFGHIJKLFRONT#"));
    EXPECT_TRUE(head->DestList->item(1)->text().contains("SIDE# ABCDEFGHIJKLFRONT#"));
    // The entry on screen shows what it holds now; a Save stores that.
    EXPECT_EQ(gCurrentDest, 1);
    EXPECT_EQ(StripCodes(), "ABCDEFGHIJKL");
    EXPECT_EQ(StripShown(), std::string(12, '#'));
    ClickWidget(head->SaveDestOrExtra);
    std::map<int, Stored> saved = SaveAndReadBack(project);
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(PagesOf(saved.at(n), kSide).fields, (Fields{"ABCDEFGHIJKL"}));
        EXPECT_EQ(SidePage(saved.at(n)), "ABCDEFGHIJKL");
        // What the sign gets ends with the row: 12 characters, nothing after.
        const std::string sub = OutSubrecord(n);
        EXPECT_EQ(sub.substr(sub.size() - 13), "ABCDEFGHIJKL\xff");
        const std::string framed = "\xff" + sub.substr(2, sub.size() - 3);
        EXPECT_EQ(SideTelegram(n), framed + TelegramChecksum(framed) + "\xff");
        // FRONT's pages are untouched.
        EXPECT_EQ(PagesOf(saved.at(n), kFront).fields, (Fields{"F" + std::to_string(n)}));
    }

    // The last character shown goes with BackSpace.
    OpenDest(1);
    ClickWidget(head->K2000_pct);
    QTest::keyClick(head->K2000_pct, Qt::Key_End);
    QTest::keyClick(head->K2000_pct, Qt::Key_Backspace);
    EXPECT_EQ(StripShown(), std::string(11, '#') + ".");
    ClickWidget(head->SaveDestOrExtra);
    saved = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(saved.at(1), kSide).fields, (Fields{"ABCDEFGHIJK"}));
    EXPECT_EQ(SidePage(saved.at(1)), "ABCDEFGHIJK");

    const std::string listing = Listing();
    EXPECT_NE(listing.find("\r\n1\tABCDEFGHIJK\tF1\r\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\r\n2\tABCDEFGHIJKL\tF2\r\n"), std::string::npos) << listing;
}

// A two-row sign of 12 + 12 made 20 + 20 and back: each row stays a row on
// the strip, in the file, in the out-file and in the listing, and nothing is
// asked; back at 12 + 12 the entry is stored as it was typed.
TEST_F(SignWidthGui, AWiderTwoRowSignKeepsEachRowARow) {
    Start("K2000_2R", "12+12");
    TypeAtEnd(1, QString::fromUtf8("CDEFGHIJKL\u00fcber Mitte 9"));
    const std::map<int, Stored> typed = SaveAndReadBack(project);
    ASSERT_EQ(PagesOf(typed.at(1), kSide).fields, (Fields{"ABCDEFGHIJKL\\" + kUe + "ber Mitte 9"}));
    const std::string first = "ABCDEFGHIJKL", second = kUeGlyph + "ber Mitte 9";
    ASSERT_EQ(SidePage(typed.at(1)), first + "    " + second);

    NewDimension("20+20", &frmSignConfig::K2000_2RSize_clst);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(SignInfoOf(kSide).Width, 20);
    EXPECT_EQ(gCurrentDest, 1);
    EXPECT_TRUE(head->DestList->item(0)->text().contains(
        QString::fromLatin1(first + std::string(8, ' ') + "\\" + kUe + "ber Mitte 9")));
    // (The strip keeps a typed ü under the code of ½.)
    EXPECT_EQ(StripCodes(), first + std::string(8, ' ') + "\xbd" "ber Mitte 9");
    // 37 places: the second row's first 17.
    EXPECT_EQ(StripShown(), std::string(12, '#') + std::string(8, '.') + "####.#####.#" + std::string(5, '.'));
    const std::map<int, Stored> wide = SaveAndReadBack(project);
    EXPECT_EQ(PagesOf(wide.at(1), kSide).fields, (Fields{first + std::string(8, ' ') + "\\" + kUe + "ber Mitte 9"}));
    EXPECT_EQ(SidePage(wide.at(1)), first + std::string(8, ' ') + second);
    EXPECT_EQ(PagesOf(wide.at(2), kSide).fields, (Fields{"AB"}));
    const std::string sub = OutSubrecord(1);
    EXPECT_EQ(sub.substr(sub.size() - 33), first + std::string(8, ' ') + second + "\xff");
    const std::string listing = Listing();
    // A row a line.
    EXPECT_NE(listing.find("\r\n1\t" + first + std::string(8, ' ') + "\tF1\r\n\t" + kUe + "ber Mitte 9\t\r\n"),
              std::string::npos)
        << listing;

    NewDimension("12+12", &frmSignConfig::K2000_2RSize_clst);
    EXPECT_TRUE(questions.empty());
    const std::map<int, Stored> back = SaveAndReadBack(project);
    EXPECT_EQ(SidePage(back.at(1)), SidePage(typed.at(1)));
    OpenDest(1);
    EXPECT_EQ(StripShown(), std::string(12, '#') + "####.#####.#");
}
