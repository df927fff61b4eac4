// The bitmap import on the main window, driven through its widgets: the
// File menu's import items, the toolbar's open button, the real file dialog
// answered by typing the picture's name, the colour buttons, OK, Go, Skip
// and the replace question's buttons; the project is then saved with
// File > Save and read back with kivar-probe txl-dump.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <set>
#include <sstream>

#include "app/picconvert.h"
#include "data/signdata.h"
#include "engine/render.h"
#include "files/txlread.h"
#include "files/txlwrite.h"
#include "gui/wait_qt.h"
#include "gui/head_fixture.h"
#include "gui/project_build.h"
#include "gui/sign_pages.h"
#include "support/editor_text.h"
#include "support/markup_state.h"
#include "support/signs_state.h"
#include "ui/frmPic2Graph.h"
#include "ui/frmReplace.h"
#include "ui/frmSignSel.h"
#include "ui/frmToolsGenerateLineNo.h"
#include "ui/picload_qt.h"
#include "ui/qtbridge_qt.h"
#include "support/screen_scene.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

// Messages recorded as the fake does; the replace question is the real
// dialog.
class ImportUi : public FakeUi {
public:
    int32_t ReplaceQuestion(const std::string& question) override {
        questions.push_back(question);
        return ShowReplaceQuestion(question);
    }
    int32_t ReplaceQuestionOne(const std::string& question) override {
        questions.push_back(question);
        return ShowReplaceQuestion(question, false);
    }
    // With pumps, the window system handles its pending events as the
    // program's host does.
    void DoEvents() override {
        FakeUi::DoEvents();
        if (pumps) QApplication::processEvents();
    }
    std::vector<std::string> questions;
    bool pumps = false;
};

// Steps run one after the other from the event loop, each once its
// condition holds: they go on inside the dialogs' own loops.
class Script {
public:
    void When(std::function<bool()> ready, std::function<void()> act,
              std::source_location at = std::source_location::current()) {
        steps_.push_back({ready, act, at});
    }
    void Start() {
        started_.start();
        Await();
        QTimer::singleShot(10, &context_, [this] { Poll(); });
    }
    bool Done() const { return next_ == steps_.size(); }
    // The step not run yet, with the line that added it.
    std::string Next() const {
        if (Done()) return "none";
        const std::source_location& at = steps_[next_].at;
        return "step " + std::to_string(next_ + 1) + " (" + at.file_name() + ":" + std::to_string(at.line()) + ")";
    }
    std::string stuck;

private:
    void Poll() {
        if (Done()) return;
        if (started_.isValid() && started_.elapsed() >= waitqt::Bound()) {
            // Stuck: the open dialogs are closed so that the test ends and fails.
            if (QWidget* m = QApplication::activeModalWidget()) {
                stuck = m->metaObject()->className();
                if (auto* fd = qobject_cast<QFileDialog*>(m))
                    stuck += " " + fd->findChild<QLineEdit*>("fileNameEdit")->text().toStdString() + " | " +
                             fd->directory().absolutePath().toStdString();
            }
            while (QWidget* modal = QApplication::activeModalWidget()) waitqt::Dismiss(modal);
            return;
        }
        QTimer::singleShot(10, &context_, [this] { Poll(); });
        if (!steps_[next_].ready()) return;
        const auto act = steps_[next_++].act;
        started_.start();  // each step has the whole bound
        Await();
        act();
    }
    // The step the script waits for, as the guard of modal windows names it.
    void Await() {
        awaited_.reset();
        if (!Done())
            awaited_ = std::make_unique<waitqt::Awaited>("step " + std::to_string(next_ + 1) + " of the script",
                                                         steps_[next_].at);
    }
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
        std::source_location at;
    };
    std::vector<Step> steps_;
    QObject context_;  // pending polls end with the script
    size_t next_ = 0;
    QElapsedTimer started_;  // a step that never comes ends the script at the bound
    std::unique_ptr<waitqt::Awaited> awaited_;
};

// A picture file: `rows` of characters, '.' white, '#' black, any other
// letter a colour of its own.
void WritePicture(const std::string& path, const std::vector<std::string>& rows) {
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            image.setPixel(x, y, c == '.' ? qRgb(255, 255, 255) : c == '#' ? qRgb(0, 0, 0) : qRgb(c, 255 - c, c / 2));
        }
    const char* format = path.size() > 4 && path.substr(path.size() - 4) == ".jpg" ? "JPG" : "BMP";
    ASSERT_TRUE(image.save(QString::fromStdString(path), format)) << path;
}

std::string FromHex(const std::string& hex) {
    std::istringstream in(hex);
    std::string out;
    for (std::string byte; in >> byte;) out += static_cast<char>(std::stoi(byte, nullptr, 16));
    return out;
}

// The Text, SignData, change time and Blackout of every record of a saved
// project, by "d3" or "x7".
struct Stored {
    std::string text, data;
    int time = -1, flag = 0;
};
std::map<std::string, Stored> ReadBack(const std::string& path) {
    const testutil::ProbeResult r = testutil::RunProbe({"txl-dump", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, Stored> out;
    std::istringstream in(r.out);
    Stored* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        int n = 0, time = -1, flag = 0;
        if (std::sscanf(line.c_str(), "destination %d: time %d flag %d", &n, &time, &flag) >= 1) {
            current = &out["d" + std::to_string(n)];
            current->time = time;
            current->flag = flag;
        } else if (std::sscanf(line.c_str(), "extra text %d: time %d", &n, &time) >= 1) {
            current = &out["x" + std::to_string(n)];
            current->time = time;
        }
        else if (current && line.rfind("  Text:", 0) == 0) current->text = FromHex(line.substr(7));
        else if (current && line.rfind("  SignData:", 0) == 0) current->data = FromHex(line.substr(11));
    }
    return out;
}

// The project: FRONT, a graphic sign of 32 x 8 at address 2; destination 3
// "OLD" and destination 12 "P1" on page 1; extra texts per sign. With rear,
// also REAR, a graphic sign of 24 x 8 at address 4, and destination 1 with
// "F1" on FRONT and "R1" on REAR.
// The change time and Blackout of each destination as the project keeps
// them (the page marks of a destination of more pages carry its time).
struct OwnTime {
    int16_t dest, time;
    bool blackout;
};
void BuildProject(const std::string& dataDir, const std::string& path, bool rear = false,
                  const std::vector<OwnTime>& times = {}) {
    testmarkup::StartProjectOn(dataDir);
    testsigns::Sign(testsigns::SignLine("FRONT", "K4000", "32x8", "2"));
    if (rear) testsigns::Sign(testsigns::SignLine("REAR", "K4000", "24x8", "4"));
    ClearLists();
    kv::DestList.Clear();
    kv::ExtraList.Clear();
    InitOutFileDefaults();
    gTxlVersion = 5;
    gExtraPerSign = kTrue;
    testutil::Scene().destListActive = kTrue;
    testutil::Scene().changeTime = 3;
    SignInfo& s = SignInfoOf(2);
    s.GraphicIndex = 0;
    gCurrentSign = 2;
    ResizeGraphicLayer(0, s.Width + 5, s.Height + 5);
    ResizeUndoLayer(0, s.Width + 5, s.Height + 5);
    for (const auto& [dest, text] : {std::pair<int16_t, std::string>{3, "OLD"}, {12, "P1"}}) {
        RefreshEditor(0, 0);
        ReadCharMap("7");
        testtext::Type(text);
        testmarkup::Commit(dest, 1);
        gDestList[static_cast<size_t>(dest)].Code = PadCode(std::to_string(dest));
        AddListLine(dest, true);
    }
    if (rear) {
        for (const auto& [address, text] : {std::pair<int16_t, std::string>{2, "F1"}, {4, "R1"}}) {
            SignInfo& r = SignInfoOf(address);
            r.GraphicIndex = 0;
            gCurrentSign = address;
            ResizeGraphicLayer(0, r.Width + 5, r.Height + 5);
            RefreshEditor(0, 0);
            ReadCharMap("7");
            testtext::Type(text);
            testmarkup::Commit(1, 1);
        }
        gDestList[1].Code = PadCode("1");
        AddListLine(1, true);
    }
    for (const OwnTime& t : times) {
        DestRecord& r = gDestList[static_cast<size_t>(t.dest)];
        r.ChangeTime = t.time;
        r.Flag = VbBool(t.blackout);
    }
    gBackupOn = kFalse;
    ASSERT_TRUE(SaveTxlFile(path));
}

class Pic2GraphGui : public HeadGui {
protected:
    frmHead& Start(bool rear = false, const std::vector<OwnTime>& times = {}) {
        project = dir.file("import.txl");
        BuildProject(dir.path(), project, rear, times);
        before = ReadBack(project);
        ShowOpenedOnCommandLine(project);
        EXPECT_EQ(gCurrentSign, 2);
        EXPECT_TRUE(SignInfoOf(2).Shown);
        fs::create_directories(pics());
        return *head;
    }
    std::string pics() const { return dir.file("pics"); }
    std::string pic(const std::string& name) const { return pics() + "/" + name; }

    static frmPic2Graph* Dialog() { return qobject_cast<frmPic2Graph*>(QApplication::activeModalWidget()); }
    // The import dialog's file dialog while it is open.
    static QFileDialog* FileDialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmPic2Graph*>(w); d && d->CommonDialog1->isVisible()) return d->CommonDialog1;
        return nullptr;
    }
    static void Click(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    // The dialog's open button, then the picture's name typed into the
    // real file dialog.
    void OpenPicture(const std::string& path) {
        // Once the dialog is shown and its toolbar laid out.
        script.When(
            [] {
                QWidget* open = Dialog() ? Dialog()->Toolbar1->widgetForAction(Dialog()->tbOpen) : nullptr;
                return open && open->isVisible() && open->width() > 4 && QApplication::activePopupWidget() == nullptr;
            },
            [] { Click(Dialog()->Toolbar1->widgetForAction(Dialog()->tbOpen)); });
        // The name typed into the file dialog's name box key by key, as a
        // user types it, then Return; once the dialog has closed nothing of
        // it is left to take the next click (its name completion).
        script.When(
            [] {
                QFileDialog* fd = FileDialog();
                return fd && fd->windowHandle() && fd->windowHandle()->isExposed();
            },
            [path] {
                QFileDialog* fd = FileDialog();
                auto* edit = fd->findChild<QLineEdit*>("fileNameEdit");
                auto keys = [edit] { return QApplication::activePopupWidget() ? QApplication::activePopupWidget() : edit; };
                QTest::mouseClick(edit, Qt::LeftButton);
                edit->selectAll();
                for (const QChar c : QString::fromStdString(path)) QTest::keyClicks(keys(), QString(c));
                EXPECT_TRUE(waitqt::WaitFor("the picture file dialog's name box to hold the name typed", [&] { return edit->text() == QString::fromStdString(path); }))
                    << edit->text().toStdString();
                auto* open = fd->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
                EXPECT_TRUE(waitqt::WaitFor("the picture file dialog's Open button enabled", [open] { return open->isEnabled(); }));
                QTest::keyClick(keys(), Qt::Key_Return);
                EXPECT_TRUE(waitqt::WaitFor("the picture file dialog to close", [fd] { return !fd->isVisible(); })) << "the file dialog stayed open";
                if (fd->isVisible()) fd->reject();
            });
        // Back in the import window.
        script.When([] { return Dialog() != nullptr && FileDialog() == nullptr; },
                    [] { EXPECT_EQ(QApplication::activePopupWidget(), nullptr); });
    }
    // Runs the script over the menu item's dialog; every step must run.
    void Run(const char* menu) {
        script.Start();
        head->MenuItem(menu)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "stopped before " << script.Next() << " in " << script.stuck;
    }
    // Runs the script over the dialog that the menu item opens, chosen in
    // the menu bar; every step must run.
    void RunFromMenuBar(std::initializer_list<const char*> path) {
        script.Start();
        Menu(path);
        EXPECT_TRUE(script.Done()) << "stopped before " << script.Next() << " in " << script.stuck;
    }
    // The batch from the File menu over the pictures of `first`'s folder:
    // Go, the one replace question answered by `answer`, the window closed
    // once it says "Done".
    void RunBatch(const std::string& first, QPushButton* frmReplace::*answer) {
        OpenPicture(first);
        script.When([] { return Dialog() && Dialog()->cmdGo->isEnabled(); }, [] { Click(Dialog()->cmdGo); });
        script.When([] { return qobject_cast<frmReplace*>(QApplication::activeModalWidget()) != nullptr; },
                    [answer] { Click(qobject_cast<frmReplace*>(QApplication::activeModalWidget())->*answer); });
        script.When([] { return Dialog() && Dialog()->StatusPanel1->text() == "Done"; }, [] { Dialog()->close(); });
        Run("mnuArkivImportBilder");
    }
    void CloseDialog() {
        script.When([] { return Dialog() != nullptr; }, [] { Dialog()->close(); });
    }
    std::map<std::string, Stored> SaveProject() {
        head->MenuItem("mnuSpara")->trigger();
        EXPECT_EQ(gDocumentModified, kFalse);
        return ReadBack(project);
    }
    // The dots of graphic 0 lit over the sign and its margin.
    static std::set<std::pair<int, int>> Lit() {
        std::set<std::pair<int, int>> lit;
        for (int x = 0; x <= GraphicLayerBound(0, 1); ++x)
            for (int y = 0; y <= GraphicLayerBound(0, 2); ++y)
                if (GetGraphicPixel(0, x, y)) lit.insert({x, y});
        return lit;
    }
    void OpenDestination(int number) {
        QListWidget* list = head->DestList;
        const int row = FindListIndexByNumber(kv::DestList, static_cast<int16_t>(number));
        ASSERT_GE(row, 0) << number;
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_EQ(gCurrentDest, number);
    }

    ImportUi pui;
    Script script;
    std::string project;
    std::map<std::string, Stored> before;
};

}  // namespace

TEST_F(Pic2GraphGui, SingleImportCentredIntoTheOpenDestination) {
    Start();
    OpenDestination(12);
    WritePicture(pic("Sign_12.bmp"), {"........", ".#......", ".##.....", "........"});
    OpenPicture(pic("Sign_12.bmp"));
    script.When([] { return Dialog() && Dialog()->Tag == "XXX"; }, [] {
        frmPic2Graph* d = Dialog();
        ASSERT_NE(d->cmdColor[2], nullptr);  // white and black
        EXPECT_EQ(d->cmdColor[3], nullptr);
        EXPECT_TRUE(d->tbHAC->isChecked());
        EXPECT_TRUE(d->tbVAC->isChecked());
        Click(d->cmdColor[1]);  // white, the top-left pixel's, as the background
    });
    script.When([] { return Dialog() && Dialog()->cmdOK->isEnabled(); }, [] {
        frmPic2Graph* d = Dialog();
        EXPECT_EQ(d->txtDisplayText->text(), "Sign_12");
        EXPECT_EQ(d->txtDisplayText->selectedText(), "Sign_12");
        Click(d->cmdOK);
    });
    // Page 1 of destination 12 holds "P1": the question, answered Yes.
    script.When([] { return qobject_cast<frmReplace*>(QApplication::activeModalWidget()) != nullptr; },
                [] { Click(qobject_cast<frmReplace*>(QApplication::activeModalWidget())->cmdYes); });
    script.When([] { return Dialog() && !Dialog()->cmdOK->isEnabled(); }, [] {
        frmPic2Graph* d = Dialog();
        EXPECT_FALSE(d->cmdColor[1]->isEnabled());
        Click(d->cmdOK);  // a second OK commits nothing
        Click(d->cmdCancel);
    });
    Run("mnuArkivImportEnBild");
    EXPECT_EQ(pui.questions, (std::vector<std::string>{"Destination 12, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."}));

    // Two columns centred on a 32 wide sign: 15 dots on either side; two
    // rows on 8: 3 above and below.
    const std::set<std::pair<int, int>> dots{{15, 3}, {15, 4}, {16, 4}};
    // The commit moved on to the next free number: the sign shows that
    // entry, which holds nothing on it.
    EXPECT_NE(gCurrentDest, 12);
    EXPECT_EQ(head->CurrNoTxt->text().toStdString(), std::to_string(gCurrentDest));
    EXPECT_TRUE(Lit().empty());
    const auto saved = SaveProject();
    EXPECT_EQ(saved.at("d12").text, "\xff" "FRONT# <Sign_12>");
    EXPECT_EQ(saved.at("d3").text, before.at("d3").text);
    // Opened again, the page shows the picture's dots, and nothing of the
    // text "P1" that the window showed there before.
    OpenDestination(12);
    EXPECT_EQ(Lit(), dots);
    std::set<std::pair<int, int>> shown;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 8; ++y)
            if (SignDotLit(0, x, y)) shown.insert({x, y});
    EXPECT_EQ(shown, dots);
}

TEST_F(Pic2GraphGui, BatchFillsDestinationsAndExtraTextsAndIgnoresTheRest) {
    Start();
    const std::vector<std::string> blank{"....", "...."};
    WritePicture(pic("K0000_01.bmp"), blank);
    WritePicture(pic("K3.bmp"), {"#...", "...."});
    WritePicture(pic("k12_02.bmp"), {"....", "..#."});
    WritePicture(pic("KX7.bmp"), {".#..", "...."});
    for (const char* ignored : {"K5_00.bmp", "K10000.bmp", "KX1000.bmp", "README.bmp"}) WritePicture(pic(ignored), {"#"});
    WritePicture(pic("K4.jpg"), {"#..."});
    OpenPicture(pic("K3.bmp"));
    script.When([] { return Dialog() && Dialog()->cmdGo->isEnabled(); }, [] {
        frmPic2Graph* d = Dialog();
        Click(d->Toolbar1->widgetForAction(d->tbHAL));
        Click(d->Toolbar1->widgetForAction(d->tbVAT));
        Click(d->cmdGo);
    });
    // Destination 3 holds "OLD"; page 2 of destination 12 does not exist yet.
    script.When([] { return qobject_cast<frmReplace*>(QApplication::activeModalWidget()) != nullptr; },
                [] { Click(qobject_cast<frmReplace*>(QApplication::activeModalWidget())->cmdYes); });
    script.When([] { return Dialog() && Dialog()->StatusPanel1->text() == "Done"; }, [] { Dialog()->close(); });
    Run("mnuArkivImportBilder");
    EXPECT_TRUE(pui.messages.empty()) << pui.messages[0].text;
    EXPECT_EQ(pui.questions, (std::vector<std::string>{"Destination 3, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."}));
    // The destination list is active and its number box shows its entry.
    EXPECT_TRUE(gDestListActive);
    EXPECT_EQ(head->CurrNoTxt->text().toStdString(), std::to_string(gCurrentDest));

    const auto saved = SaveProject();
    EXPECT_EQ(saved.at("d3").text, "\xff" "FRONT# <3_01>");
    EXPECT_EQ(saved.at("d12").text, "\xff" "FRONT# P1# <12_02>");
    EXPECT_EQ(GetRow(1, GetSectionText(2, saved.at("d12").data)), GetRow(1, GetSectionText(2, before.at("d12").data)));
    EXPECT_FALSE(GetRow(2, GetSectionText(2, saved.at("d12").data)).empty());
    EXPECT_EQ(saved.at("x7").text, "\xff" "FRONT# <7_01>");
    // Beside them only the default destination, which the reference picture
    // does not fill.
    EXPECT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved.at("d0").text, "Default destination");
    EXPECT_TRUE(gDestListActive);
}

// The close box clicked as the batch starts is taken between its pictures:
// the batch stops before the next one.
TEST_F(Pic2GraphGui, TheCloseBoxStopsTheBatchBeforeItsNextPicture) {
    Start();
    WritePicture(pic("K0000_01.bmp"), {"....", "...."});
    WritePicture(pic("K0021_01.bmp"), {"#...", "...."});
    WritePicture(pic("K0022_01.bmp"), {".#..", "...."});
    OpenPicture(pic("K0021_01.bmp"));
    pui.pumps = true;
    script.When([] { return Dialog() && Dialog()->cmdGo->isEnabled(); }, [] {
        QCoreApplication::postEvent(Dialog(), new QCloseEvent);
        Click(Dialog()->cmdGo);
    });
    Run("mnuArkivImportBilder");
    const auto saved = SaveProject();
    EXPECT_EQ(saved.count("d21"), 0u);
    EXPECT_EQ(saved.count("d22"), 0u);
}

// A batch into FRONT while REAR is shown: the picture goes into FRONT's page
// of destination 1 and REAR keeps its page there, though REAR's editor
// shows another entry.
TEST_F(Pic2GraphGui, BatchIntoOneSignLeavesTheOtherShownSignsPages) {
    Start(true);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmSignSel*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        seen = true;
        for (int i = 1; i <= d->Total(); ++i)
            if (!d->Sign_cbx.at(i)->isChecked()) QTest::mouseClick(d->Sign_cbx.at(i), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(d->Ok_cmd, Qt::LeftButton);
    });
    head->MenuItem("Signs_e")->trigger();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(SignInfoOf(4).Shown);
    OpenDestination(3);
    ASSERT_EQ(gCurrentSign, 2);

    WritePicture(pic("K0000_01.bmp"), {"....", "...."});
    WritePicture(pic("K1.bmp"), {"#...", "...."});
    RunBatch(pic("K1.bmp"), &frmReplace::cmdYes);
    EXPECT_EQ(pui.questions, (std::vector<std::string>{"Destination 1, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."}));

    const auto saved = SaveProject();
    EXPECT_EQ(GetSignText(saved.at("d1").text, 2), "\xff" "FRONT# <1_01>");
    EXPECT_EQ(GetSignText(saved.at("d1").text, 4), GetSignText(before.at("d1").text, 4));
    EXPECT_EQ(GetSignSection(saved.at("d1").data, 4), GetSignSection(before.at("d1").data, 4));
    EXPECT_EQ(saved.at("d3").text, before.at("d3").text);
    // The signs show the entry the number box names.
    EXPECT_EQ(head->CurrNoTxt->text().toStdString(), std::to_string(gCurrentDest));
}

// Pictures into entries of their own change time and Blackout while the
// window's Blackout box is ticked: each entry keeps its time (the page
// marks of its sign too) and its Blackout; only the page a picture names
// changes; a new entry gets the default time and Blackout off.
TEST_F(Pic2GraphGui, BatchIntoExistingEntriesKeepsTheirTimeBlackoutAndPageMarks) {
    Start(false, {{3, 5, true}, {12, 7, false}});
    OpenDestination(12);
    ASSERT_FALSE(head->BlackOut_chk->isChecked());
    Click(head->BlackOut_chk);
    ASSERT_TRUE(head->BlackOut_chk->isChecked());
    WritePicture(pic("K0000_01.bmp"), {"....", "...."});
    WritePicture(pic("K0003_01.bmp"), {"#...", "...."});
    WritePicture(pic("K0012_02.bmp"), {"....", "..#."});
    WritePicture(pic("K0005_01.bmp"), {".#..", "...."});
    WritePicture(pic("KX007_01.bmp"), {"...#", "...."});
    OpenPicture(pic("K0003_01.bmp"));
    script.When([] { return Dialog() && Dialog()->cmdGo->isEnabled(); }, [] { Click(Dialog()->cmdGo); });
    // Destination 3 holds "OLD": Yes to all.
    script.When([] { return qobject_cast<frmReplace*>(QApplication::activeModalWidget()) != nullptr; },
                [] { Click(qobject_cast<frmReplace*>(QApplication::activeModalWidget())->cmdYesAll); });
    script.When([] { return Dialog() && Dialog()->StatusPanel1->text() == "Done"; }, [] { Dialog()->close(); });
    RunFromMenuBar({"mnuArkiv", "mnuArkivImport", "mnuArkivImportBilder"});
    EXPECT_TRUE(pui.messages.empty()) << pui.messages[0].text;

    const auto saved = SaveProject();
    EXPECT_TRUE(pui.messages.empty()) << pui.messages[0].text;
    EXPECT_EQ(saved.at("d3").text, "\xff" "FRONT# <3_01>");
    EXPECT_EQ(saved.at("d3").time, 5);
    EXPECT_EQ(saved.at("d3").flag, -1);
    EXPECT_EQ(saved.at("d12").text, "\xff" "FRONT# P1# <12_02>");
    EXPECT_EQ(saved.at("d12").time, 7);
    EXPECT_EQ(saved.at("d12").flag, 0);
    // Page 1 as it was; page 2's mark carries the destination's time.
    const std::string section = GetSectionText(2, saved.at("d12").data);
    EXPECT_EQ(GetRow(1, section), GetRow(1, GetSectionText(2, before.at("d12").data)));
    const size_t mark = section.find('\xb0');
    ASSERT_NE(mark, std::string::npos);
    ASSERT_LT(mark + 1, section.size());
    EXPECT_EQ(static_cast<int>(section[mark + 1]), 7);
    // New: the default time, Blackout off.
    EXPECT_EQ(saved.at("d5").text, "\xff" "FRONT# <5_01>");
    EXPECT_EQ(saved.at("d5").time, 3);
    EXPECT_EQ(saved.at("d5").flag, 0);
    EXPECT_EQ(saved.at("x7").time, 3);
}

// After a batch answered "Yes to all", a picture converted onto the
// destination a single click names: the question comes (the batch's answer
// held for the batch alone) and names the page replaced; the destination
// keeps its own change time and Blackout, whatever the window's boxes show.
// A conversion answered No stores nothing, and the status bar says so.
TEST_F(Pic2GraphGui, ASingleImportAsksAfterABatchsYesToAllAndKeepsTheEntrysTimeAndBlackout) {
    Start(false, {{3, 5, true}, {12, 7, false}});
    WritePicture(pic("K0000_01.bmp"), {"....", "...."});
    WritePicture(pic("K0003_01.bmp"), {"#...", "...."});
    RunBatch(pic("K0003_01.bmp"), &frmReplace::cmdYesAll);
    ASSERT_EQ(pui.questions.size(), 1u);

    // Destination 3 loaded (Blackout on, 5 s), then a single click on 12.
    OpenDestination(3);
    ASSERT_TRUE(head->BlackOut_chk->isChecked());
    ClickRow(head->DestList, FindListIndexByNumber(kv::DestList, 12));
    ASSERT_EQ(gCurrentDest, 12);
    const auto single = [&](const char* answer, const std::vector<std::string>& rows) {
        WritePicture(pic("Quay.bmp"), rows);
        OpenPicture(pic("Quay.bmp"));
        script.When([] { return Dialog() && Dialog()->Tag == "XXX"; }, [] { Click(Dialog()->cmdColor[1]); });
        script.When([] { return Dialog() && Dialog()->cmdOK->isEnabled(); }, [] { Click(Dialog()->cmdOK); });
        script.When([] { return qobject_cast<frmReplace*>(QApplication::activeModalWidget()) != nullptr; }, [answer] {
            auto* q = qobject_cast<frmReplace*>(QApplication::activeModalWidget());
            Click(std::string(answer) == "Yes" ? q->cmdYes : q->cmdNo);
        });
        script.When([] { return Dialog() != nullptr && QApplication::activeModalWidget() == Dialog(); },
                    [] { Click(Dialog()->cmdCancel); });
        Run("mnuArkivImportEnBild");
    };
    pui.questions.clear();
    single("Yes", {"....", ".#..", "...."});
    EXPECT_EQ(pui.questions, std::vector<std::string>{"Destination 12, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."});
    auto saved = SaveProject();
    EXPECT_EQ(saved.at("d12").text, "\xff" "FRONT# <Quay>");
    EXPECT_EQ(saved.at("d12").time, 7);
    EXPECT_EQ(saved.at("d12").flag, 0);

    // No: destination 3 as it was, and the status bar says so.
    OpenDestination(3);
    pui.questions.clear();
    pui.notes.clear();
    single("No", {"....", ".##.", "...."});
    EXPECT_EQ(pui.questions, std::vector<std::string>{"Destination 3, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced."});
    EXPECT_EQ(pui.notes, std::vector<std::string>{"Nothing was stored: Destination 3 is as it was."});
    const auto after = SaveProject();
    EXPECT_EQ(after.at("d3").text, saved.at("d3").text);
    EXPECT_EQ(after.at("d3").data, saved.at("d3").data);
    EXPECT_EQ(after.at("d3").flag, -1);
}

// Escape closes the batch window opened from the menu bar; then the File
// menu opens at a click on it, and its Save saves what the batch imported.
TEST_F(Pic2GraphGui, AfterEscapeClosesTheBatchWindowTheFileMenuOpensAndSaves) {
    Start();
    WritePicture(pic("K0000_01.bmp"), {"....", "...."});
    WritePicture(pic("K0003_01.bmp"), {"#...", "...."});
    OpenPicture(pic("K0003_01.bmp"));
    script.When([] { return Dialog() && Dialog()->cmdGo->isEnabled(); }, [] { Click(Dialog()->cmdGo); });
    script.When([] { return qobject_cast<frmReplace*>(QApplication::activeModalWidget()) != nullptr; },
                [] { Click(qobject_cast<frmReplace*>(QApplication::activeModalWidget())->cmdYes); });
    script.When([] { return Dialog() && Dialog()->StatusPanel1->text() == "Done"; },
                [] { QTest::keyClick(Dialog(), Qt::Key_Escape); });
    RunFromMenuBar({"mnuArkiv", "mnuArkivImport", "mnuArkivImportBilder"});
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(gDocumentModified);

    // A click on File opens it; a click on Save saves.
    QMenuBar* bar = head->menuBar();
    QMenu* file = head->SubMenu("mnuArkiv");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(head->MenuItem("mnuArkiv")).center());
    ASSERT_TRUE(waitqt::WaitFor("the File menu to open", [file] { return file->isVisible(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), file);
    QAction* save = head->MenuItem("mnuSpara");
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(save).center());
    ASSERT_TRUE(waitqt::WaitFor("File > Save to save", [] { return !gDocumentModified; }));
    EXPECT_EQ(ReadBack(project).at("d3").text, "\xff" "FRONT# <3_01>");
    // The Edit menu opens too.
    QMenu* edit = head->SubMenu("mnuRedigera");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(head->MenuItem("mnuRedigera")).center());
    EXPECT_TRUE(waitqt::WaitFor("the Edit menu to open", [edit] { return edit->isVisible(); }));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

TEST_F(Pic2GraphGui, BatchWithoutTheReferencePictureNamesItAndKeepsGoDisabled) {
    Start();
    WritePicture(pic("k12.bmp"), {"#."});
    WritePicture(pic("KX7.bmp"), {"#."});  // extra texts alone need it too
    OpenPicture(pic("k12.bmp"));
    script.When([this] { return Dialog() && !pui.messages.empty(); }, [this] {
        EXPECT_FALSE(Dialog()->cmdGo->isEnabled());
        EXPECT_NE(pui.messages[0].text.find("K0000_01.bmp"), std::string::npos) << pui.messages[0].text;
        fs::remove(pic("k12.bmp"));
    });
    OpenPicture(pic("KX7.bmp"));
    script.When([this] { return Dialog() && pui.messages.size() == 2; }, [this] {
        EXPECT_FALSE(Dialog()->cmdGo->isEnabled());
        EXPECT_NE(pui.messages[1].text.find("K0000_01.bmp"), std::string::npos) << pui.messages[1].text;
    });
    CloseDialog();
    Run("mnuToolsPics2Graph");
    EXPECT_EQ(pui.messages.size(), 2u);
    EXPECT_FALSE(gDocumentModified);
}

TEST_F(Pic2GraphGui, SeventeenColoursImportNothing) {
    Start();
    OpenDestination(12);
    std::string row;
    for (char c = 'a'; c < 'a' + 17; ++c) row += c;
    WritePicture(pic("many.bmp"), {row});
    OpenPicture(pic("many.bmp"));
    script.When([this] { return Dialog() && !pui.messages.empty(); }, [this] {
        frmPic2Graph* d = Dialog();
        EXPECT_EQ(pui.messages[0].text, "More than 16 colors!");
        EXPECT_EQ(d->cmdColor[1], nullptr);
        EXPECT_FALSE(d->cmdOK->isEnabled());
        EXPECT_TRUE(d->fraSelectColor->isHidden());
        Click(d->cmdCancel);
    });
    Run("mnuToolsOnePic2Graph");
    EXPECT_EQ(pui.messages.size(), 1u);
    EXPECT_FALSE(gDocumentModified);
    EXPECT_TRUE(pui.questions.empty());
}

TEST_F(Pic2GraphGui, SkipLeavesTheRecordAsItWas) {
    Start();
    WritePicture(pic("K0000_01.bmp"), {"..", ".."});
    WritePicture(pic("K3.bmp"), {"#.", ".."});
    WritePicture(pic("KX7.bmp"), {".#", ".."});
    OpenPicture(pic("K3.bmp"));
    script.When([] { return Dialog() && Dialog()->cmdGo->isEnabled(); }, [] {
        frmPic2Graph* d = Dialog();
        Click(d->chkSetDisplayText);
        Click(d->cmdGo);
    });
    // Destination 3 exists: Skip at its name, and nothing is asked.
    script.When([] { return Dialog() && Dialog()->Tag == "ChoiceFlag"; }, [] {
        frmPic2Graph* d = Dialog();
        EXPECT_EQ(d->txtDisplayText->text(), "<3_01>");
        EXPECT_EQ(d->txtDisplayText->selectedText(), "3_01");
        Click(d->cmdSkip);
    });
    // The extra text: its name typed over the proposal, then OK.
    script.When([] { return Dialog() && Dialog()->Tag == "ChoiceFlag"; }, [] {
        frmPic2Graph* d = Dialog();
        EXPECT_EQ(d->txtDisplayText->text(), "<7_01>");
        QTest::keyClicks(d->txtDisplayText, "Quay");
        Click(d->cmdOK);
    });
    script.When([] { return Dialog() && Dialog()->StatusPanel1->text() == "Done"; }, [] { Dialog()->close(); });
    Run("mnuArkivImportBilder");
    EXPECT_TRUE(pui.messages.empty()) << pui.messages[0].text;

    const auto saved = SaveProject();
    EXPECT_EQ(saved.at("d3").text, before.at("d3").text);
    EXPECT_EQ(saved.at("d3").data, before.at("d3").data);
    EXPECT_EQ(saved.at("x7").text, "\xff" "FRONT# <Quay>");
}

TEST_F(Pic2GraphGui, ClosingTheDialogEndsTheWaitForAColour) {
    Start();
    WritePicture(pic("two.bmp"), {".#"});
    OpenPicture(pic("two.bmp"));
    script.When([] { return Dialog() && Dialog()->Tag == "XXX"; }, [] { Dialog()->close(); });
    Run("mnuArkivImportEnBild");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(gDocumentModified);
}

// Whether the control shows inside the dialog, whole.
::testing::AssertionResult InsideTheDialog(QWidget* dialog, QWidget* w) {
    const QRect at(w->mapTo(dialog, QPoint(0, 0)), w->size());
    if (w->isVisible() && dialog->rect().contains(at)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << w->objectName().toStdString() << " at " << at.x() << "," << at.y() << " "
                                         << at.width() << "x" << at.height() << " in " << dialog->width() << "x"
                                         << dialog->height();
}

TEST_F(Pic2GraphGui, TheDialogFitsTheScreenWithAPictureOfAnySizeAndEscapeCancels) {
    Start();
    // A picture much larger than the screen, black on white.
    QImage large(2000, 2000, QImage::Format_RGB32);
    large.fill(Qt::white);
    for (int y = 100; y < 1900; ++y)
        for (int x = 100; x < 1900; ++x) large.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(large.save(QString::fromStdString(pic("large.bmp")), "BMP"));
    const QRect screen = head->screen()->availableGeometry();
    ASSERT_LT(screen.width(), 2000);

    auto fits = [screen](frmPic2Graph* d) {
        EXPECT_TRUE(screen.contains(d->frameGeometry())) << d->width() << "x" << d->height();
        for (QWidget* w : std::initializer_list<QWidget*>{d->scrPicture, d->fraSelectColor, d->txtDisplayText, d->cmdOK,
                                                         d->cmdCancel, d->cmdColor[1], d->cmdColor[2]})
            EXPECT_TRUE(InsideTheDialog(d, w));
    };
    OpenPicture(pic("large.bmp"));
    script.When([] { return Dialog() && Dialog()->Tag == "XXX"; }, [fits] {
        frmPic2Graph* d = Dialog();
        fits(d);
        // The picture scrolls.
        EXPECT_EQ(d->picSelected->size(), QSize(2000, 2000));
        EXPECT_TRUE(d->scrPicture->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(d->scrPicture->verticalScrollBar()->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    Run("mnuArkivImportEnBild");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(gDocumentModified);

    // Opened again (in the place kept from the large picture) with a small
    // one: all of it shows, and Cancel is in reach.
    WritePicture(pic("small.bmp"), {"......", ".##...", "......"});
    OpenPicture(pic("small.bmp"));
    script.When([] { return Dialog() && Dialog()->Tag == "XXX"; }, [fits] {
        frmPic2Graph* d = Dialog();
        fits(d);
        EXPECT_EQ(d->scrPicture->size(), d->picSelected->size());
        Click(d->cmdCancel);
    });
    Run("mnuArkivImportEnBild");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(PictureFiles, FormatsTransparencyFirstFrameAndUnreadableFiles) {
    ImportUi ui;
    CheckPictureFormats();  // BMP, GIF and JPEG are there: no message
    EXPECT_TRUE(ui.messages.empty());

    testutil::TempDir dir;
    // An animated GIF of one red pixel, then one blue: the first frame counts.
    const unsigned char gif[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x00,
        0x00, 0x00, 0xFF, 0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x21, 0xF9, 0x04, 0x00, 0x0A, 0x00,
        0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x4C, 0x01,
        0x00, 0x3B};
    testutil::WriteFile(dir.file("two.gif"), std::string(reinterpret_cast<const char*>(gif), sizeof gif));
    const PixelPicture first = LoadPictureFile(dir.file("TWO.GIF"));  // found without regard to case
    ASSERT_EQ(first.width, 1);
    EXPECT_EQ(first.Point(0, 0), 0x0000FF);

    // Transparency over white.
    QImage alpha(2, 1, QImage::Format_ARGB32);
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 0));
    alpha.setPixel(1, 0, qRgba(0, 0, 255, 255));
    ASSERT_TRUE(alpha.save(QString::fromStdString(dir.file("alpha.png"))));
    const PixelPicture flat = LoadPictureFile(dir.file("alpha.png"));
    EXPECT_EQ(flat.Point(0, 0), 0xFFFFFF);
    EXPECT_EQ(flat.Point(1, 0), 0xFF0000);

    WritePicture(dir.file("k.jpg"), {"....", "...."});
    EXPECT_EQ(LoadPictureFile(dir.file("k.jpg")).width, 4);

    testutil::WriteFile(dir.file("bad.bmp"), "not a picture");
    try {
        LoadPictureFile(dir.file("bad.bmp"));
        ADD_FAILURE() << "no error";
    } catch (const PictureLoadError& e) {
        EXPECT_NE(std::string(e.what()).find(dir.file("bad.bmp")), std::string::npos) << e.what();
    }
}

namespace {

// A codes project of three signs: FRONT (96 x 16, 2), REAR (96 x 8, 3), the
// route-number sign LINE (3 places, 9). 0001: FRONT "12 CENTRUM" (the route
// number a field), LINE 5; 0002: FRONT F2A F2B F2C, REAR R2, LINE 22,
// change time 7 (its page marks too), Blackout on; 0003: FRONT "7 SKOLA".
void BuildToolsProject(const std::string& dataDir, const std::string& path) {
    using namespace testproject;
    testmarkup::StartProjectOn(dataDir);
    SignLine("FRONT", "K4000", "96x16", 2);
    SignLine("REAR", "K4000", "96x8", 3);
    SignLine("LINE", "K1000", "3", 9);
    StartLists();
    gTxlVersion = 7;
    gDestCodesOn = kTrue;
    gRouteNoLeft = kTrue;
    gLineNoFieldCount = 3;
    gRouteNoPos = 0;
    gLineNoFields = "4567";
    const auto line = [](int16_t dest, const std::string& route) {
        SetDestSignField(dest, 9, 1, route);
        SetDestSection(dest, 9, 1, route);
    };
    for (const auto& [dest, field, text] : {std::tuple<int16_t, const char*, const char*>{1, "12", " CENTRUM"},
                                            {3, "7", " SKOLA"}}) {
        StartGraphicPage(2, "7");
        testtext::Type(field, 1);
        testtext::Type(text);
        testmarkup::Commit(dest, 1);
    }
    line(1, "5");
    testutil::Scene().changeTime = 7;
    for (int16_t page = 1; page <= 3; ++page) GraphicPage(2, 2, std::string("F2") + static_cast<char>('A' + page - 1), "7", page);
    GraphicPage(2, 3, "R2");
    line(2, "22");
    testutil::Scene().changeTime = 3;
    gDestList[2].ChangeTime = 7;
    gDestList[2].Flag = kTrue;
    for (int16_t dest = 1; dest <= 3; ++dest) {
        gDestList[static_cast<size_t>(dest)].Code = PadCode("000" + std::to_string(dest));
        AddListLine(dest, true);
    }
    SaveProjectFile(path);
}

// What the main window names, read off its widgets: the number box, the
// page option chosen, the changing texts, the change time, the Blackout,
// the route-number box, the list's line and what FRONT shows.
struct WindowNames {
    std::string box, route, time, front;
    int page = 0, line = -1;
    bool changing = false, blackout = false;
    bool operator==(const WindowNames&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WindowNames& w) {
    return out << "box " << w.box << ", page " << w.page << (w.changing ? " (changing texts)" : "") << ", time "
               << w.time << (w.blackout ? ", Blackout" : "") << ", route " << w.route << ", line " << w.line
               << ", FRONT " << w.front;
}
WindowNames NamesOf(frmHead& h) {
    WindowNames w;
    w.box = B(h.CurrNoTxt->text());
    w.route = B(h.LineNo_txt->text());
    w.time = B(h.txtCurrChTime->text());
    for (int p = 1; p < static_cast<int>(h.TNo_op.size()); ++p)
        if (h.TNo_op[static_cast<size_t>(p)] && h.TNo_op[static_cast<size_t>(p)]->isChecked()) w.page = p;
    w.changing = h.Ch_Check->isChecked();
    w.blackout = h.BlackOut_chk->isChecked();
    w.line = h.DestList->currentRow();
    w.front = testeditor::PictureText(SignInfoOf(2).GraphicIndex, h.ActivePictureIndex);
    return w;
}
// What the owner of the entry on screen names while a tool runs: the entry,
// the page, the change time, the Blackout and the route-number text a Save
// of the window would store.
std::string OwnerNames() {
    const EntryPage at = NamedAtPageShown();
    return std::to_string(at.destination) + " " + std::to_string(at.entry) + " page " + std::to_string(at.page) +
           " code " + NamedCode() + " time " + std::to_string(gChangeTime) + (BlackoutOn() ? " Blackout" : "") +
           " route " + RouteText();
}

}  // namespace

// Route-number generation and the batch picture import write other
// destinations while 0002 is open at its page 2: neither while they run
// (at their questions) nor afterwards does anything the window names change
// (the number box, the page, the change time, the Blackout, the
// route-number box, the list's line); what they wrote is stored.
TEST_F(Pic2GraphGui, TheToolsWriteOtherEntriesWhileTheWindowStaysOnItsOwn) {
    project = dir.file("tools.txl");
    BuildToolsProject(dir.path(), project);
    frmHead& h = ShowOpenedOnCommandLine(project);
    bool seen = false;
    WhenShown<frmSignSel> signs([&seen](frmSignSel& d) {
        seen = true;
        for (int i = 1; i <= d.Total(); ++i)
            if (!d.Sign_cbx.at(i)->isChecked()) QTest::mouseClick(d.Sign_cbx.at(i), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(d.Ok_cmd, Qt::LeftButton);
    });
    h.MenuItem("Signs_e")->trigger();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(SignInfoOf(2).Shown && SignInfoOf(3).Shown && SignInfoOf(9).Shown);
    OpenDestination(2);
    ASSERT_TRUE(h.TNo_op[2]->isEnabled());
    Click(h.TNo_op[2]);
    QApplication::processEvents();
    const WindowNames names = NamesOf(h);
    ASSERT_EQ(names, (WindowNames{"0002", "22", "7", "F2B", 2, names.line, true, true})) << names;
    const std::string owner = OwnerNames();
    const auto saved = ReadBack(project);
    int questions = 0;
    // At each question of a tool: the window and its owner name what they
    // named before (the sign a tool types into shows what it typed).
    const auto answerYes = [&] {
        ++questions;
        WindowNames meanwhile = NamesOf(h), expected = names;
        meanwhile.front = expected.front = "";
        EXPECT_EQ(meanwhile, expected) << "while a tool runs";
        EXPECT_EQ(OwnerNames(), owner) << "while a tool runs";
        Click(qobject_cast<frmReplace*>(QApplication::activeModalWidget())->cmdYes);
    };
    const auto asked = [] { return qobject_cast<frmReplace*>(QApplication::activeModalWidget()) != nullptr; };

    // Generation from FRONT into LINE: 0001 (LINE held 5, asked) and 0003.
    script.When([] { return qobject_cast<frmToolsGenerateLineNo*>(QApplication::activeModalWidget()) != nullptr; },
                [] {
                    auto* d = qobject_cast<frmToolsGenerateLineNo*>(QApplication::activeModalWidget());
                    d->cboMasterSign->setCurrentIndex(0);
                    d->lstSigns->item(0)->setSelected(true);
                    Click(d->cmdOK);
                });
    script.When(asked, answerYes);
    Run("mnuToolsGenerateLineNo");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(NamesOf(h), names) << "after the generation";
    EXPECT_EQ(OwnerNames(), owner) << "after the generation";

    // The batch: a new page 2 of FRONT into 0001, page 1 of 0003 (asked).
    fs::create_directories(pics());
    WritePicture(pic("K0000_01.bmp"), {"....", "...."});
    WritePicture(pic("K0001_02.bmp"), {"#...", "...."});
    WritePicture(pic("K0003_01.bmp"), {".#..", "...."});
    OpenPicture(pic("K0001_02.bmp"));
    script.When([] { return Dialog() && Dialog()->cmdGo->isEnabled(); }, [] { Click(Dialog()->cmdGo); });
    script.When(asked, answerYes);
    script.When([] { return Dialog() && Dialog()->StatusPanel1->text() == "Done"; }, [] { Dialog()->close(); });
    Run("mnuArkivImportBilder");
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(NamesOf(h), names) << "after the batch import";
    EXPECT_EQ(OwnerNames(), owner) << "after the batch import";

    const auto now = SaveProject();
    EXPECT_EQ(GetSignText(now.at("d1").text, 9), "\xff" "LINE# 12");
    EXPECT_EQ(GetSignText(now.at("d3").text, 9), "\xff" "LINE# 7");
    using testpages::Fields;
    EXPECT_EQ(testpages::TextFields(now.at("d1").text, 2), (Fields{"<L/12> CENTRUM", "<1_02>"}));
    EXPECT_EQ(testpages::TextFields(now.at("d3").text, 2), Fields{"<3_01>"});
    EXPECT_EQ(now.at("d2").text, saved.at("d2").text);
    EXPECT_EQ(now.at("d2").data, saved.at("d2").data);
    EXPECT_EQ(now.at("d2").time, 7);
    EXPECT_EQ(now.at("d2").flag, -1);
}
