// What a command acts on, through the real widgets, each case read back
// from the saved project: a command acts on what the window shows, and
// nothing the window does not show is deleted or changed without a question
// that names it.
//
// FRONT (96 x 16, 2) and REAR (96 x 8, 3), graphic, and LINE (route
// numbers, 4), all shown. Destinations, FRONT / REAR / LINE (Blackout off,
// change time 3 but where said):
// 1  F1A F1B F1C / R1A R1B R1C / 11
// 2  F2 / R2 / 22
// 3  F3A F3B F3C / R3 / 33, Blackout on, change time 5
// 4  F4A F4B F4C / R4A R4B R4C / 11
// 5  F5 / R5 / 11
// 7  H1 / T1, no route number
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QInputDialog>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <map>
#include <optional>

#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/editor_text.h"
#include "support/screen_scene.h"
#include "ui/frmReplace.h"
#include "ui/frmSave.h"
#include "ui/qtbridge_qt.h"

using namespace kv;
using namespace testproject;
using namespace testpages;
using testtxl::Stored;

namespace {

constexpr int16_t kFront = 2, kRear = 3, kLine = 4;

struct Entry {
    int16_t n;
    std::vector<std::string> front, rear;
    std::string line;
    bool blackout = false;
    int16_t time = 3;
};
const std::vector<Entry> kEntries = {
    {1, {"F1A", "F1B", "F1C"}, {"R1A", "R1B", "R1C"}, "11"},
    {2, {"F2"}, {"R2"}, "22"},
    {3, {"F3A", "F3B", "F3C"}, {"R3"}, "33", true, 5},
    {4, {"F4A", "F4B", "F4C"}, {"R4A", "R4B", "R4C"}, "11"},
    {5, {"F5"}, {"R5"}, "11"},
    {7, {"H1"}, {"T1"}, ""},
};

// With codes each destination's code is its number.
void BuildProject(const std::string& dataDir, const std::string& path, bool codes) {
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "96x16", kFront);
    SignLine("REAR", "K4000", "96x8", kRear);
    SignLine("LINE", "K1000", "3", kLine);
    StartLists();
    if (codes) {
        gTxlVersion = 7;
        gDestCodesOn = kTrue;
    }
    for (const Entry& e : kEntries) {
        testutil::Scene().changeTime = e.time;
        for (size_t p = 0; p < e.front.size(); ++p) GraphicPage(e.n, kFront, e.front[p], "1", static_cast<int16_t>(p + 1));
        for (size_t p = 0; p < e.rear.size(); ++p) GraphicPage(e.n, kRear, e.rear[p], "1", static_cast<int16_t>(p + 1));
        if (!e.line.empty()) {
            SetDestSignField(e.n, kLine, 1, e.line);
            SetDestSection(e.n, kLine, 1, e.line);
        }
        DestRecord& r = gDestList[static_cast<size_t>(e.n)];
        r.Code = PadCode(std::to_string(e.n));
        r.Flag = VbBool(e.blackout);
        r.ChangeTime = e.time;
        AddListLine(e.n, true);
    }
    testutil::Scene().changeTime = 3;
    SaveProjectFile(path);
}

// What a destination holds, as the user reads it back.
struct Holds {
    Fields front, rear, line;
    int flag = 0, time = 3;
    bool operator==(const Holds&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Holds& h) {
    auto list = [&out](const Fields& f) {
        for (const std::string& s : f) out << s << " ";
    };
    list(h.front);
    out << "/ ";
    list(h.rear);
    out << "/ ";
    list(h.line);
    return out << "flag " << h.flag << " time " << h.time;
}
Holds HoldsOf(const Stored& s) {
    // With codes the route-number box pads what it holds with blanks.
    Fields line = PagesOf(s, kLine).fields;
    for (std::string& f : line) f = Trim(f);
    return {PagesOf(s, kFront).fields, PagesOf(s, kRear).fields, line, s.flag != 0, s.time};
}
Holds AsBuilt(int16_t n) {
    for (const Entry& e : kEntries)
        if (e.n == n) return {e.front, e.rear, e.line.empty() ? Fields{} : Fields{e.line}, e.blackout, e.time};
    return {};
}

class ShownCommandsGui : public HeadGui {
protected:
    frmHead& Start(bool codes = false) {
        project = dir.file("shown.txl");
        BuildProject(dir.path(), project, codes);
        ShowOpenedOnCommandLine(project);
        ShowSignRows({1, 2, 3});
        EXPECT_TRUE(SignInfoOf(kFront).Shown && SignInfoOf(kRear).Shown && SignInfoOf(kLine).Shown);
        return *head;
    }
    void ClickSign(int k) { ClickSignPicture(*head, k); }
    // End, then `backspaces` times BackSpace and the text, on FRONT (0) or
    // REAR (1).
    void EditSign(int k, int backspaces, const QString& text) {
        ClickSign(k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        for (int i = 0; i < backspaces; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        KeysToFocus(text);
    }
    void DeleteAllOn(int k) {
        ClickSign(k);
        Menu({"mnuRedigera", "cutALL_E"});
    }
    void TypeAndTab(QLineEdit* box, const QString& text) {
        TypeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void ClickPage(int page) {
        ASSERT_TRUE(head->TNo_op[page]->isEnabled()) << "page option " << page;
        ClickWidget(head->TNo_op[page]);
    }
    void ClickLine(int n) {
        ClickRow(head->DestList, FindListIndexByNumber(kv::DestList, static_cast<int16_t>(n)));
        QApplication::processEvents();
    }
    // The number box names destination n: by a single click on its line, or
    // by its number typed.
    void Name(int n, bool typed) {
        if (typed) TypeAndTab(head->CurrNoTxt, QString::number(n));
        else ClickLine(n);
        ASSERT_EQ(Trim(B(head->CurrNoTxt->text())), std::to_string(n));
        ASSERT_EQ(gCurrentDest, n);
    }
    // The Save button; the real replace question, when it comes, answered
    // with `answer` and its text kept.
    void SaveAnswering(QPushButton* frmReplace::*answer) {
        InstallQtUiHost();
        question.clear();
        WhenShown<frmReplace> dialog([&](frmReplace& d) {
            question = B(d.lblQuestion->text());
            QTest::mouseClick(d.*answer, Qt::LeftButton);
        });
        ClickWidget(head->SaveDestOrExtra);
        SetUiHost(&ui);
        replaceAsked = dialog.seen;
        // The main window takes the keyboard back.
        head->activateWindow();
        ASSERT_TRUE(waitqt::Active("the main window active after the question", head.get()));
    }
    void Save() { ClickWidget(head->SaveDestOrExtra); }
    // What File > Save stored, by destination: with codes, by its code
    // (each code is the number it was built with; the file keeps the
    // records sorted by code).
    std::map<int, Holds> ReadBack() {
        std::map<int, Holds> out;
        for (const auto& [n, s] : SaveAndReadBack(project))
            if (n > 0 && !s.text.empty()) out[gDestCodesOn ? std::atoi(Trim(s.code).c_str()) : n] = HoldsOf(s);
        return out;
    }
    // Every destination but those in `changed` as built.
    void ExpectOthersAsBuilt(const std::map<int, Holds>& saved, std::initializer_list<int> changed) {
        for (const Entry& e : kEntries) {
            if (std::find(changed.begin(), changed.end(), e.n) != changed.end()) continue;
            ASSERT_TRUE(saved.count(e.n)) << "destination " << e.n << " is gone";
            EXPECT_EQ(saved.at(e.n), AsBuilt(e.n)) << "destination " << e.n;
        }
    }
    std::pair<std::string, std::string> Shown() {
        return {testeditor::PictureText(0, head->ActivePictureIndex), testeditor::PictureText(1, head->ActivePictureIndex)};
    }
    // "Changes will be lost" comes at a double click on another line only
    // where an edit is not stored.
    void ExpectNothingUnstored(int other) {
        ui.messages.clear();
        OpenDest(other);
        EXPECT_TRUE(ui.messages.empty()) << "after the Save: " << ui.messages.front().text;
    }

    std::string project, question;
    bool replaceAsked = false;
};

using Pair = std::pair<std::string, std::string>;

}  // namespace

// A sign of one page emptied on a later page (a new page 2 after a Save
// with no edit, BackSpace; page 3 of an entry whose other sign has three,
// Delete all) keeps its page; the other sign's edit is stored; the window
// then shows what the entry holds, and nothing counts as unsaved.
TEST_F(ShownCommandsGui, ASignOfOnePageEmptiedOnALaterPageKeepsIt) {
    frmHead& h = Start();
    OpenDest(7);
    ClickWidget(h.Ch_Check);
    Save();
    ASSERT_TRUE(h.TNo_op[2]->isChecked()) << "the Save goes on to page 2";
    EditSign(0, 2, "P2");
    EditSign(1, 2, "");
    ASSERT_EQ(Shown(), (Pair{"P2", ""}));
    Save();
    EXPECT_EQ(Shown().second, "T1") << "REAR shows its one page";
    ExpectNothingUnstored(5);
    std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved[7], (Holds{{"H1", "P2"}, {"T1"}, {}, 0, 3}));
    ExpectOthersAsBuilt(saved, {7});

    OpenDest(3);
    ClickPage(3);
    ASSERT_EQ(Shown(), (Pair{"F3C", "R3"}));
    DeleteAllOn(1);
    Save();
    ExpectNothingUnstored(1);
    saved = ReadBack();
    EXPECT_EQ(saved[3], AsBuilt(3));
    ExpectOthersAsBuilt(saved, {7});
}

// Remove after a single click or a typed number takes the page of the
// entry the pictures show, after a question naming it and its signs; No
// keeps everything.
TEST_F(ShownCommandsGui, RemoveAsksAndTakesTheEntryThePicturesShow) {
    for (const bool codes : {false, true})
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(codes ? "codes, " : "numbers, ") + (typed ? "number typed" : "single click"));
            frmHead& h = Start(codes);
            OpenDest(2);
            Name(1, typed);
            ui.messages.clear();
            ui.answers = {vbNo};
            ClickWidget(h.Remove);
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text,
                      "The signs show Destination 2; the number box names Destination 1.\r\n"
                      "Remove changes Destination 2:\r\nFRONT: page 1 is deleted.\r\nREAR: page 1 is deleted.\r\n"
                      "Route number 22 is deleted.\r\nRemove ?");
            ExpectOthersAsBuilt(ReadBack(), {});

            ui.messages.clear();
            ui.answers = {vbYes};
            ClickWidget(h.Remove);
            ASSERT_EQ(ui.messages.size(), 1u);
            const std::map<int, Holds> saved = ReadBack();
            EXPECT_EQ(saved.count(2), 0u) << "destination 2, the one shown, is removed";
            ExpectOthersAsBuilt(saved, {2});
            head.reset();
        }
}

// A Save after a single click onto an entry with its own Blackout, change
// time and route number: the replace question names each page replaced and
// each of them; No stores nothing and says so, Yes stores what the window
// shows.
TEST_F(ShownCommandsGui, ASaveOntoAnotherEntryNamesEverythingItChanges) {
    frmHead& h = Start();
    OpenDest(2);
    ClickLine(3);
    ASSERT_FALSE(h.BlackOut_chk->isChecked());
    SaveAnswering(&frmReplace::cmdNo);
    ASSERT_TRUE(replaceAsked);
    const std::string expected =
        "Destination 3, text 1 already exists, replace ?\n"
        "FRONT: page 1 is replaced.\nREAR: page 1 is replaced.\nRoute number: 33 becomes 22.\n"
        "Change time: 5 s becomes 3 s.\nBlackout: on becomes off.";
    std::string shown = question;
    shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(B(h.statusBar()->currentMessage()), "Nothing was stored: Destination 3 is as it was.");
    ExpectOthersAsBuilt(ReadBack(), {});

    SaveAnswering(&frmReplace::cmdYes);
    ASSERT_TRUE(replaceAsked);
    const std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(3), (Holds{{"F2", "F3B", "F3C"}, {"R2"}, {"22"}, 0, 3}));
    ExpectOthersAsBuilt(saved, {3});
}

// Page 2 of an entry of three pages saved after a single click (or a typed
// number) onto an entry of one page with the same Blackout, change time and
// route number: nothing is replaced, nothing asked; each sign takes the page
// as its second.
TEST_F(ShownCommandsGui, ASaveThatOnlyAddsAPageAsksNothing) {
    for (const bool codes : {false, true})
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(codes ? "codes, " : "numbers, ") + (typed ? "number typed" : "single click"));
            Start(codes);
            OpenDest(1);
            ClickPage(2);
            Name(5, typed);
            SaveAnswering(&frmReplace::cmdNo);
            EXPECT_FALSE(replaceAsked) << question;
            const std::map<int, Holds> saved = ReadBack();
            EXPECT_EQ(saved.at(5), (Holds{{"F5", "F1B"}, {"R5", "R1B"}, {"11"}, 0, 3}));
            ExpectOthersAsBuilt(saved, {5});
            head.reset();
        }
}

// A picture emptied after a single click: the question says that the page
// goes and the later ones move up (and that the other sign's page is
// replaced); No keeps the entry whole.
TEST_F(ShownCommandsGui, AnEmptiedPictureSaysItDeletesAPageOfTheEntryNamed) {
    Start();
    OpenDest(1);
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "number typed" : "single click");
        Name(4, typed);
        DeleteAllOn(0);
        SaveAnswering(&frmReplace::cmdNo);
        ASSERT_TRUE(replaceAsked);
        std::string shown = question;
        shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
        EXPECT_EQ(shown,
                  "Destination 4, text 1 already exists, replace ?\n"
                  "FRONT: page 1 is deleted, pages 2 to 3 move up to 1 to 2.\nREAR: page 1 is replaced.");
        ExpectOthersAsBuilt(ReadBack(), {});
        OpenDest(1);
    }
    Name(4, false);
    DeleteAllOn(0);
    SaveAnswering(&frmReplace::cmdYes);
    const std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(4), (Holds{{"F4B", "F4C"}, {"R1A", "R4B", "R4C"}, {"11"}, 0, 3}));
    ExpectOthersAsBuilt(saved, {4});
}

// After a Save that stored everything (the route box emptied; a picture
// emptied on its page, or on a new page after the last) a double click on
// another line asks nothing.
TEST_F(ShownCommandsGui, AfterASaveNothingCountsAsChanged) {
    frmHead& h = Start();
    OpenDest(2);
    h.LineNo_txt->setFocus();
    QTest::keyClick(h.LineNo_txt, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(h.LineNo_txt, Qt::Key_Delete);
    ASSERT_EQ(B(h.LineNo_txt->text()), "");
    Save();
    ExpectNothingUnstored(1);
    OpenDest(5);
    DeleteAllOn(0);
    Save();
    ExpectNothingUnstored(1);
    ClickPage(3);
    Save();
    ASSERT_TRUE(h.TNo_op[4]->isChecked()) << "the Save goes on to a new page 4";
    DeleteAllOn(0);
    Save();
    ExpectNothingUnstored(2);
    const std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(2), (Holds{{"F2"}, {"R2"}, {}, 0, 3}));
    EXPECT_EQ(saved.at(5), (Holds{{}, {"R5"}, {"11"}, 0, 3}));
    EXPECT_EQ(saved.at(1).front, AsBuilt(1).front);
}

// A Save clicked while a page option still loads the pages of the entry
// the pictures show (the number box naming another) is taken only once the
// window names its entry again: it goes into the entry named, and the one
// shown keeps its pages.
TEST_F(ShownCommandsGui, NoClickIsTakenWhileAPageOptionLoadsTheEntryShown) {
    frmHead& h = Start();
    OpenDest(1);
    ClickLine(5);
    InstallQtUiHost();
    WhenShown<frmReplace> replace([](frmReplace& d) { QTest::mouseClick(d.cmdNo, Qt::LeftButton); });
    const QPoint at = h.SaveDestOrExtra->rect().center();
    const QPoint global = h.SaveDestOrExtra->mapToGlobal(at);
    QCoreApplication::postEvent(h.SaveDestOrExtra, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                                   Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(h.SaveDestOrExtra, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                                                   Qt::NoButton, Qt::NoModifier));
    ClickWidget(h.TNo_op[2]);
    EXPECT_EQ(Shown(), (Pair{"F1B", "R1B"}));
    QApplication::processEvents();
    SetUiHost(&ui);
    EXPECT_FALSE(replace.seen);
    const std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(5), (Holds{{"F5", "F1B"}, {"R5", "R1B"}, {"11"}, 0, 3}));
    ExpectOthersAsBuilt(saved, {5});
}

namespace {

// The paste's prompt answered with `answer` through the real input box.
class PasteAnswered {
public:
    explicit PasteAnswered(const std::string& answer)
        : dialog_([this, answer](QInputDialog& d) {
              proposed = B(d.textValue());
              d.setTextValue(Q(answer));
              d.accept();
          }) {}
    std::string proposed;

private:
    WhenShown<QInputDialog> dialog_;
};

}  // namespace

// Paste into the number the window names after Save and new: the window
// shows the pasted entry, so that a letter typed and a Save change only
// what they show (its first FRONT page), and its Blackout and change time
// stay. With codes the number box, the prompt and the answer are codes.
TEST_F(ShownCommandsGui, APasteIntoTheNumberNamedIsShownAndASaveKeepsWhatItHolds) {
    for (const bool codes : {false, true}) {
        SCOPED_TRACE(codes ? "codes" : "numbers");
        frmHead& h = Start(codes);
        OpenDest(3);
        ClickLine(3);
        Menu({"mnuRedigera", "Cut_e"});
        ASSERT_FALSE(ui.notes.empty());
        EXPECT_EQ(ui.notes.back(), "Copied: Destination 3.");
        ClickWidget(h.SaveAndNew);
        const std::string named = Trim(B(h.CurrNoTxt->text()));
        ASSERT_FALSE(h.BlackOut_chk->isChecked());
        {
            PasteAnswered answer(named);
            h.DestList->setFocus();
            Menu({"mnuRedigera", "Paste_e"});
            // The proposal is free: with codes, a code.
            EXPECT_FALSE(answer.proposed.empty());
        }
        ASSERT_EQ(Trim(B(h.CurrNoTxt->text())), named);
        EXPECT_TRUE(h.BlackOut_chk->isChecked()) << "the window shows the entry pasted";
        EXPECT_EQ(Shown(), (Pair{"F3A", "R3"}));
        EditSign(0, 0, "X");
        Save();
        // Read back by the number or code the box named.
        std::optional<Holds> pasted;
        std::map<int, Holds> others;
        for (const auto& [n, st] : SaveAndReadBack(project)) {
            if (n <= 0 || st.text.empty()) continue;
            const std::string key = codes ? Trim(st.code) : std::to_string(n);
            if (key == named) pasted = HoldsOf(st);
            else others[codes ? std::atoi(key.c_str()) : n] = HoldsOf(st);
        }
        ASSERT_TRUE(pasted) << named;
        EXPECT_EQ(*pasted, (Holds{{"F3AX", "F3B", "F3C"}, {"R3"}, {"33"}, 1, 5}));
        ExpectOthersAsBuilt(others, {});
        head.reset();
    }
}

// Remove on page 1 of a destination of several pages keeps its route
// number, which the route box shows on every page; only the entry's last
// page takes it along.
TEST_F(ShownCommandsGui, RemoveOnPageOneKeepsTheRouteNumber) {
    frmHead& h = Start();
    OpenDest(4);
    ASSERT_EQ(Trim(B(h.LineNo_txt->text())), "11");
    ClickWidget(h.Remove);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(Trim(B(h.LineNo_txt->text())), "11");
    std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(4), (Holds{{"F4B", "F4C"}, {"R4B", "R4C"}, {"11"}, 0, 3}));
    OpenDest(5);
    ClickWidget(h.Remove);
    saved = ReadBack();
    EXPECT_EQ(saved.count(5), 0u) << "the last page goes with the route number";
    ExpectOthersAsBuilt(saved, {4, 5});
}

// Save and new after the last page's Save: the page the window moved on
// to, which no sign edited, is not stored; the new entry starts with every
// box at its default, Blackout too.
TEST_F(ShownCommandsGui, SaveAndNewStoresNoPageNobodyTypedAndStartsWithTheDefaults) {
    frmHead& h = Start();
    const std::string first = Trim(B(h.CurrNoTxt->text()));
    ClickWidget(h.Ch_Check);
    EditSign(0, 0, "AIR");
    Save();
    ASSERT_TRUE(h.TNo_op[2]->isChecked());
    DeleteAllOn(0);
    h.activateWindow();
    ASSERT_TRUE(waitqt::Active("the main window active after the menu", &h));
    EditSign(0, 0, "TER");
    Save();
    ASSERT_TRUE(h.TNo_op[3]->isChecked());
    ASSERT_EQ(Shown().first, "TER") << "page 3 starts from what the signs show";
    ClickWidget(h.SaveAndNew);
    std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(std::atoi(first.c_str())).front, (Fields{"AIR", "TER"}));

    // Blackout ticked for one entry does not carry over to the next.
    OpenDest(3);
    ASSERT_TRUE(h.BlackOut_chk->isChecked());
    ClickWidget(h.SaveAndNew);
    const std::string next = Trim(B(h.CurrNoTxt->text()));
    EXPECT_FALSE(h.BlackOut_chk->isChecked());
    EditSign(0, 0, "NEW");
    Save();
    saved = ReadBack();
    EXPECT_EQ(saved.at(std::atoi(next.c_str())).flag, 0);
    EXPECT_EQ(saved.at(std::atoi(next.c_str())).time, 3);
    EXPECT_EQ(saved.at(3), AsBuilt(3));
}

// The question about one Save offers Yes and No alone; where the entry
// named already holds exactly what the signs show, nothing is asked.
TEST_F(ShownCommandsGui, OneSaveAsksYesOrNoAndNothingWhereNothingChanges) {
    frmHead& h = Start();
    OpenDest(2);
    ClickLine(3);
    bool toAll = true;
    {
        InstallQtUiHost();
        WhenShown<frmReplace> dialog([&](frmReplace& d) {
            toAll = d.cmdYesAll->isVisible() || d.cmdNoNone->isVisible();
            EXPECT_TRUE(d.cmdYes->isVisible() && d.cmdNo->isVisible());
            QTest::mouseClick(d.cmdNo, Qt::LeftButton);
        });
        Save();
        SetUiHost(&ui);
        ASSERT_TRUE(dialog.seen);
    }
    EXPECT_FALSE(toAll);
    h.activateWindow();
    // 3 copied into 9; a Save of 3's pictures into 9 changes nothing there.
    ClickLine(3);
    Menu({"mnuRedigera", "Cut_e"});
    {
        PasteAnswered answer("9");
        h.DestList->setFocus();
        Menu({"mnuRedigera", "Paste_e"});
    }
    OpenDest(3);
    ClickLine(9);
    SaveAnswering(&frmReplace::cmdNo);
    EXPECT_FALSE(replaceAsked) << question;
    const std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(9), AsBuilt(3));
    ExpectOthersAsBuilt(saved, {});
}

// In insert mode the store-or-insert choice names what Replace changes of
// the entry the number box names, and Replace asks nothing more.
TEST_F(ShownCommandsGui, InsertModeReplaceAsksOnce) {
    Start();
    gInsertMode = kTrue;
    OpenDest(2);
    ClickLine(3);
    InstallQtUiHost();
    std::string choice;
    WhenShown<frmReplace> replace([](frmReplace& d) { QTest::mouseClick(d.cmdNo, Qt::LeftButton); });
    {
        WhenShown<frmSave> dialog([&](frmSave& d) {
            choice = B(d.lblQuestion->text());
            QTest::mouseClick(d.cmdReplace, Qt::LeftButton);
        });
        Save();
        ASSERT_TRUE(dialog.seen);
    }
    SetUiHost(&ui);
    choice.erase(std::remove(choice.begin(), choice.end(), '\r'), choice.end());
    EXPECT_EQ(choice,
              "Destination 3, text 1 already exists.\nFRONT: page 1 is replaced.\nREAR: page 1 is replaced.\n"
              "Route number: 33 becomes 22.\nChange time: 5 s becomes 3 s.\nBlackout: on becomes off.");
    EXPECT_FALSE(replace.seen) << "Replace is the answer";
    const std::map<int, Holds> saved = ReadBack();
    EXPECT_EQ(saved.at(3), (Holds{{"F2", "F3B", "F3C"}, {"R2"}, {"22"}, 0, 3}));
}
