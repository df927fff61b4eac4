// The commands that rewrite many entries at once, one table over all of
// them, each checked against a model of what the user asked for.
//
// The project: two graphic signs of the same size, SIGN01 (address 2) and
// SIGN02 (3); destinations with one, two or three pages per sign, their own
// change times (the page marks carry them), Blackout on some, an inverted
// page, a free number in the run; extra texts 0 to 2 kept per sign. A second
// project holds the same records with destination codes on.
//
// The model knows the project as the user made it: for each entry and sign
// the pages typed there (and which one was inverted), the entry's change
// time, its Blackout and its code. Each row runs one command the way the
// window runs it, and the model does to its entries what the user asked for
// (the commands' own descriptions), nothing more:
// - a rename retags the sign's pages in every entry, a readdress moves them
//   to the new address, extra text 0 included;
// - insert before moves the entry and every one after it up to the first
//   free number up by one, whole, and the new entry holds what the sign
//   shows;
// - an imported row changes only the text of that page of the current sign
//   (a new entry gets the default change time and Blackout off; with codes
//   the row's number is the code);
// - a picture of the batch import is that page of the current sign, and
//   nothing else of its entry changes, as with an imported row; its name's
//   number is a destination's code in the project with codes;
// - super copy gives the target sign, in every destination where the master
//   has pages, exactly the master's pages (text, sign data, inverted text);
// - route-number generation gives the route-number sign, in every
//   destination whose master page holds a route number, that number as its
//   page, and changes nothing else (on a project whose every number is in
//   use as well).
//
// Then every record of both tables must equal, byte for byte, the model's
// entries encoded afresh: each page typed (or typed and inverted) alone into
// a clean editor in a project of its own and stored there by the program's
// Save, or its picture imported alone there under the same name. The lists must show exactly the model's lines. One allowance: in the
// records a command writes into, the inverted-text store is compared by
// what it says of each page (an empty store and a store that keeps each
// page's own bytes both say that no page is inverted); every other record
// keeps its store byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "app/commit.h"
#include "app/entryload.h"
#include "app/invert.h"
#include "app/pagetimes.h"
#include "app/picbatch.h"
#include "app/picimport.h"
#include "app/replace.h"
#include "app/routetools.h"
#include "app/signconfig.h"
#include "app/signkeys.h"
#include "app/textimport.h"
#include "app/toolbar.h"
#include "data/destcodes.h"
#include "data/language.h"
#include "data/signdata.h"
#include "engine/defaultdest.h"
#include "support/named_pictures.h"
#include "support/scenario_window.h"
#include "support/signs_state.h"
#include "support/testutil.h"
#include "support/tool_window.h"
#include "support/screen_scene.h"

using namespace kv;
using testscenario::ScenarioWindow;

namespace {

constexpr int16_t kS1 = 2, kS2 = 3;
// The change time a new entry starts with (the settings' ChangeTime).
constexpr int16_t kDefaultTime = 3;

// The questions answered: message boxes as FakeUi answers them, the replace
// question from a queue (yes when it runs dry), and what was asked.
class BulkUi : public testmarkup::Ui {
public:
    int32_t ReplaceQuestion(const std::string& question) override {
        questions.push_back(question);
        if (replies.empty()) return kReplaceYes;
        const int32_t r = replies.front();
        replies.pop_front();
        return r;
    }
    // The question about one entry (a single conversion) is recorded and
    // answered alike.
    int32_t ReplaceQuestionOne(const std::string& question) override { return ReplaceQuestion(question); }
    // The Cancel of a run's progress window, pressed once `cancelWhen` says so.
    bool RunCancelled() override { return cancelWhen && cancelWhen(); }
    std::vector<std::string> questions;
    std::deque<int32_t> replies;
    std::function<bool()> cancelWhen;
};

using testtools::ToolWindow;

// Everything back to its start with the English texts and the two signs
// configured, none shown.
void StartWorld() {
    testentry::ResetAll();
    gLanguageFile = std::string(KIVAR_DATA_DIR) + "/English.lng";
    gLanguage = "English";
    LoadLanguageTexts();
    testsigns::Sign(testsigns::SignLine("SIGN01", "K4000", "112x16", "2"));
    testsigns::Sign(testsigns::SignLine("SIGN02", "K4000", "112x16", "3"));
    testentry::GraphicSign(kS2, "SIGN02", 112, 16, 1);
    testentry::GraphicSign(kS1, "SIGN01", 112, 16, 0);
    SignInfoOf(kS1).Shown = SignInfoOf(kS2).Shown = kFalse;
    gExtraPerSign = kTrue;
    gDefaultChangeTime = kDefaultTime;
}

// ------------------------------------------------------------------ the model

// A page as the user made it: the characters typed (font 1), and whether
// the text was inverted; or a picture imported (its file's stem, K0003_02)
// and the name it was given.
struct Page {
    std::string text;
    bool inverted = false;
    std::string picture, caption;
    bool operator<(const Page& o) const {
        return std::tie(text, inverted, picture, caption) < std::tie(o.text, o.inverted, o.picture, o.caption);
    }
};
struct Sect {
    std::string name;
    int16_t address = 0;
    std::vector<Page> pages;
};
struct Entry {
    std::vector<Sect> sects;
    int16_t time = 3;
    bool flag = false;
    std::string code;    // destinations only
    bool store = false;  // the record keeps an inverted-text store
};
struct Model {
    std::map<int, Entry> dests, extras;
    bool codes = false;
    // Destination -> the route number in the route-number field of SIGN01's first page.
    std::map<int, std::string> routes;
    // Destinations whose line the list shows after every other line, in
    // this order (with codes: a new code after every code there).
    std::vector<int> lastLines;
    // Destinations whose line the list shows right after another's (with
    // codes: a new code among the codes, in their order).
    std::map<int, int> lineAfter;
};

// The route-number signs LINE and LINE2: the one page of each is the route
// number it shows.
constexpr int16_t kLine = 9, kLine2 = 10;

std::string RouteIn(const Model& m, int n) {
    const auto it = m.routes.find(n);
    return it == m.routes.end() ? std::string() : it->second;
}

// A page as a Save stores it: its field in Text (after the "#"), its bytes
// in SignData and what the inverted-text store keeps for it.
struct Encoded {
    std::string field, data, alt;
};

// Types (and inverts) the page alone into a clean editor of SIGN01 in a
// project of its own and stores it as destination 1 with Save. Both signs
// have the same size, so a page encodes alike on either.
Encoded EncodeFresh(const Page& page) {
    StartWorld();
    ScenarioWindow w;
    BulkUi ui;
    SignInfoOf(kS1).Shown = kTrue;
    gCurrentSign = kS1;
    w.ChangeAddress(0, true, true);
    ReadCharMap("1");
    testutil::Scene().currentDest = 1;
    testutil::Scene().currentPage = 1;
    w.number = "1";
    if (!page.picture.empty()) {
        testpictures::NamedPictures view;
        m_lBackColor = 0xFFFFFF;
        EXPECT_TRUE(CommitSinglePicture(view, page.picture + ".bmp", page.caption)) << page.picture;
    } else {
        for (unsigned char c : page.text) {
            int16_t key = c;
            TypeOnSignPicture(key);
        }
        if (page.inverted) InvertTextToGraph();
        SaveDestOrExtra();
    }
    const DestRecord& r = gDestList[1];
    Encoded e;
    const std::string head = "\xff" "SIGN01#";
    const std::string text = GetSignText(r.Text, kS1);
    EXPECT_EQ(text.rfind(head, 0), 0u) << page.text;
    EXPECT_EQ(r.SignData.rfind(testsigns::Sec(kS1), 0), 0u) << page.text;
    if (text.size() >= head.size()) e.field = text.substr(head.size());
    if (r.SignData.size() >= 2) e.data = r.SignData.substr(2);
    e.alt = r.AltText.size() > 2 ? r.AltText.substr(2) : e.data;
    EXPECT_EQ(e.field.find('#'), std::string::npos) << page.text;
    EXPECT_EQ(e.data.find('\xb0'), std::string::npos) << page.text;
    return e;
}

std::map<Page, Encoded>& Encodings() {
    static std::map<Page, Encoded> cache;
    return cache;
}
// Set while a case checks the program: an encoding then would start a
// project of its own in the middle of the case.
bool& EncodingsDone() {
    static bool done = false;
    return done;
}
const Encoded& Enc(const Page& p) {
    auto it = Encodings().find(p);
    if (it == Encodings().end()) {
        if (EncodingsDone()) ADD_FAILURE() << "page " << p.text << " was not encoded before the case";
        it = Encodings().emplace(p, EncodeFresh(p)).first;
    }
    return it->second;
}

// The record the entry stands for; `route` in SIGN01's route-number field.
DestRecord Compose(const Entry& e, const std::string& route = {}) {
    DestRecord r;
    r.ChangeTime = e.time;
    r.Flag = VbBool(e.flag);
    r.Code = e.code;
    for (const Sect& s : e.sects) {
        r.Text += "\xff" + s.name;
        r.SignData += testsigns::Sec(s.address);
        if (e.store) r.AltText += testsigns::Sec(s.address);
        if (s.address == kLine || s.address == kLine2) {
            // A route-number sign's one page: its text and its data are the route number.
            for (const Page& p : s.pages) {
                r.Text += "# " + p.text;
                r.SignData += p.text;
                if (e.store) r.AltText += p.text;
            }
            continue;
        }
        for (size_t i = 0; i < s.pages.size(); ++i) {
            const Encoded& enc = Enc(s.pages[i]);
            const bool field = i == 0 && s.address == kS1 && !route.empty();
            r.Text += "#" + (field ? "<L/" + route + ">" : std::string()) + enc.field;
            if (i > 0) {
                r.SignData += testsigns::Mark(e.time);
                if (e.store) r.AltText += testsigns::Mark(e.time);
            }
            r.SignData += enc.data;
            if (e.store) r.AltText += s.pages[i].inverted ? enc.alt : enc.data;
        }
    }
    return r;
}

std::string WithoutMarks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\xff') out += c;
    return out;
}

// The line of entry n as the list shows it.
std::string LineOf(const Model& m, bool dest, int n, const Entry& e) {
    std::string head = std::to_string(n);
    head.insert(0, 4 - head.size(), ' ');
    head += "   ";
    if (dest && m.codes) head = PadCode(e.code) + " ";
    return head + WithoutMarks(Compose(e, dest ? RouteIn(m, n) : std::string()).Text);
}

// The lines the lists show: every entry in number order (the codes of the
// project with codes rise with the numbers), extra text 0 included; then
// the destinations the model places elsewhere.
std::vector<std::string> ListLines(const Model& m, bool dest) {
    std::vector<std::string> out, last(dest ? m.lastLines.size() : 0);
    for (const auto& [n, e] : dest ? m.dests : m.extras) {
        if (dest && n == 0) continue;  // the default destination has no line
        std::string line = LineOf(m, dest, n, e);
        const auto at = std::find(m.lastLines.begin(), m.lastLines.end(), n);
        if (dest && at != m.lastLines.end()) last[static_cast<size_t>(at - m.lastLines.begin())] = std::move(line);
        else if (!dest || !m.lineAfter.count(n)) out.push_back(std::move(line));
    }
    out.insert(out.end(), last.begin(), last.end());
    if (!dest) return out;
    for (const auto& [n, after] : m.lineAfter) {
        const auto at = std::find(out.begin(), out.end(), LineOf(m, true, after, m.dests.at(after)));
        out.insert(at == out.end() ? at : at + 1, LineOf(m, true, n, m.dests.at(n)));
    }
    return out;
}

Page P(const std::string& text, bool inverted = false) { return {text, inverted, {}, {}}; }
// The picture K<number>_<page> (KX for an extra text) as the batch names it:
// number_page.
Page Pic(const std::string& stem) {
    const bool extra = stem.rfind("KX", 0) == 0;
    const size_t bar = stem.find('_');
    const std::string number = std::to_string(std::stoi(stem.substr(extra ? 2 : 1, bar - (extra ? 2 : 1))));
    return {{}, false, stem, number + stem.substr(bar)};
}
Sect S1(std::vector<Page> pages) { return {"SIGN01", kS1, std::move(pages)}; }
Sect S2(std::vector<Page> pages) { return {"SIGN02", kS2, std::move(pages)}; }

// The project as the user made it.
Model Fixture(bool codes) {
    Model m;
    m.codes = codes;
    auto code = [&](int n, const char* onCodes) { return PadCode(codes ? onCodes : std::to_string(n)); };
    m.dests[1] = {{S1({P("A1a", true), P("A1b")}), S2({P("B1a"), P("B1b"), P("B1c")})}, 5, false, code(1, "1A2"), true};
    m.dests[2] = {{S1({P("A2a"), P("A2b")}), S2({P("B2")})}, 12, true, code(2, "1B"), false};
    m.dests[3] = {{S2({P("B3")})}, 3, false, code(3, "1C"), false};
    m.dests[4] = {{S1({P("A4a"), P("A4b")})}, 7, true, code(4, "2"), false};
    m.dests[6] = {{S2({P("B6")})}, 9, false, code(6, "6"), false};
    m.extras[0] = {{S1({P("E0")}), S2({P("F0")})}, 3, false, "", false};
    m.extras[1] = {{S1({P("E1a"), P("E1b", true)})}, 6, false, "", true};
    m.extras[2] = {{S2({P("F2")})}, 4, false, "", false};
    return m;
}

// The tables, the lists and the default destination as a project opened
// from the model shows them.
void Build(const Model& m) {
    gDestCodesOn = VbBool(m.codes);
    gTxlVersion = m.codes ? 6 : 5;
    for (const auto& [n, e] : m.dests) gDestList[static_cast<size_t>(n)] = Compose(e, RouteIn(m, n));
    for (const auto& [n, e] : m.extras) gExtraList[static_cast<size_t>(n)] = Compose(e);
    InitDefaultDestination();
    for (const auto& [n, e] : m.dests)
        if (n > 0) AddListLine(static_cast<int16_t>(n), true);
    for (const auto& [n, e] : m.extras) FormatListLine(gExtraList[static_cast<size_t>(n)].Text, static_cast<int16_t>(n), ExtraList);
}

// ------------------------------------------------------------------ the table

struct Outcome {
    Model model;
    std::set<int> rebuiltDests;         // made anew by the command by name (the default destination)
    std::set<int> writtenDests, writtenExtras;  // records the command stored pages into
    std::vector<std::string> messages, questions;  // asked of the user, in order
};

struct Row {
    const char* name;
    bool codes;
    // Runs the command on the built project; the window and the questions'
    // answers are the row's.
    std::function<void(ScenarioWindow&, BulkUi&)> run;
    // What the command makes of the project.
    std::function<Outcome(Model)> predict;
    // Entries the row's project holds besides the common ones.
    std::function<void(Model&)> more = nullptr;
};

std::string Hex(const std::string& s) {
    std::ostringstream o;
    for (unsigned char c : s) o << std::hex << (c < 16 ? "0" : "") << static_cast<int>(c) << ' ';
    return o.str();
}

// The store as it reads: an empty one keeps each page's own bytes.
std::string StoreSays(const DestRecord& r) { return r.AltText.empty() ? r.SignData : r.AltText; }

void ExpectRecord(const DestRecord& got, const DestRecord* want, bool dest, bool written, const std::string& at) {
    if (!want) {
        EXPECT_TRUE(got.Text.empty()) << at << " should be free: " << got.Text;
        EXPECT_TRUE(got.SignData.empty()) << at << " should be free: " << Hex(got.SignData);
        EXPECT_TRUE(got.AltText.empty()) << at << " should be free: " << Hex(got.AltText);
        return;
    }
    EXPECT_EQ(got.Text, want->Text) << at;
    EXPECT_EQ(got.SignData, want->SignData) << at << "\n  got  " << Hex(got.SignData) << "\n  want " << Hex(want->SignData);
    if (written)
        EXPECT_EQ(StoreSays(got), StoreSays(*want)) << at << " (inverted-text store)\n  got  " << Hex(got.AltText)
                                                    << "\n  want " << Hex(want->AltText);
    else
        EXPECT_EQ(got.AltText, want->AltText) << at << "\n  got  " << Hex(got.AltText) << "\n  want " << Hex(want->AltText);
    EXPECT_EQ(got.ChangeTime, want->ChangeTime) << at << " change time";
    if (!dest) return;
    EXPECT_EQ(got.Flag != 0, want->Flag != 0) << at << " Blackout";
    EXPECT_EQ(got.Code, want->Code) << at << " code";
}

// The records and lists against the outcome; the default destination
// (destination 0, which the model does not hold) against `defaultDest`
// unless the command makes it anew.
void ExpectProject(const Outcome& o, const DestRecord& defaultDest) {
    if (!o.rebuiltDests.count(0)) ExpectRecord(gDestList[0], &defaultDest, true, false, "the default destination");
    for (int n = 1; n < kDestCount; ++n) {
        if (o.rebuiltDests.count(n)) continue;
        const auto it = o.model.dests.find(n);
        const DestRecord want = it == o.model.dests.end() ? DestRecord{} : Compose(it->second, RouteIn(o.model, n));
        ExpectRecord(gDestList[static_cast<size_t>(n)], it == o.model.dests.end() ? nullptr : &want, true,
                     o.writtenDests.count(n) > 0, "destination " + std::to_string(n));
    }
    for (int n = 0; n < kExtraCount; ++n) {
        const auto it = o.model.extras.find(n);
        const DestRecord want = it == o.model.extras.end() ? DestRecord{} : Compose(it->second);
        ExpectRecord(gExtraList[static_cast<size_t>(n)], it == o.model.extras.end() ? nullptr : &want, false,
                     o.writtenExtras.count(n) > 0, "extra text " + std::to_string(n));
    }
    EXPECT_EQ(DestList.Lines(), ListLines(o.model, true)) << "the destination list";
    EXPECT_EQ(ExtraList.Lines(), ListLines(o.model, false)) << "the extra-text list";
}

// --- what each command makes of the model

// Every page of every entry of both tables, as `fn` changes its section.
void ForEachSect(Model& m, const std::function<void(Sect&)>& fn) {
    for (auto* table : {&m.dests, &m.extras})
        for (auto& [n, e] : *table)
            for (Sect& s : e.sects) fn(s);
}

// Entries from n up to the first free number move up by one, whole; a
// destination takes its new number as its code.
void MoveUpFrom(std::map<int, Entry>& table, int n, bool dest) {
    int last = n;
    while (table.count(last + 1)) ++last;
    for (int k = last; k >= n; --k) {
        Entry e = table.at(k);
        if (dest) e.code = PadCode(std::to_string(k + 1));
        table[k + 1] = e;
    }
    table.erase(n);
}

Sect* SectOf(Entry& e, int16_t address) {
    for (Sect& s : e.sects)
        if (s.address == address) return &s;
    return nullptr;
}

// The sign configuration as its dialog runs it: the line of SIGN02 changed
// to a name and address, OK, and Yes to the question.
void ChangeSign2(const std::string& name, const std::string& address) {
    SignConfig cfg;
    cfg.Load();
    ASSERT_EQ(cfg.Lines().size(), 2u);
    ASSERT_TRUE(cfg.Change(1, {name, "K4000", "112x16", address}).changed);
    ASSERT_EQ(cfg.Ok(), SignConfig::OkResult::Done);
}

// The question of OK (the English texts), naming the signs concerned.
std::string Asking(const std::string& signs) {
    return "Signs that have texts will be renamed or readdressed in the whole project.\r" + signs +
           "\rDo you want to continue?";
}

// The current sign SIGN01, both signs shown, destination `dest` loaded.
void LoadWithBothSignsShown(ScenarioWindow& w, int16_t dest) {
    SignInfoOf(kS1).Shown = SignInfoOf(kS2).Shown = kTrue;
    gCurrentSign = kS1;
    w.ChangeAddress(0, true, true);
    ReadCharMap("1");
    testutil::Scene().currentDest = dest;
    LoadCurrentEntry(true);
}
// The window's way into an import: the entry `loaded` loaded with both
// signs shown (the toolbar's graphic mode chosen then, with `graphicMode`),
// then the file.
void ImportWith(ScenarioWindow& w, int16_t loaded, const std::string& rows, bool graphicMode = false) {
    LoadWithBothSignsShown(w, loaded);
    if (graphicMode) ToolbarKey("GraphMode", false);
    ASSERT_TRUE(PrepareTextImport());
    testutil::TempDir dir;
    const std::string path = dir.file("rows.txt");
    testutil::WriteFile(path, rows);
    ImportTextFile(path);
}

// The window's way into the single picture conversion: the current sign
// SIGN01, both signs shown, destination `dest` loaded, Changing texts
// ticked and page option `page` clicked (the toolbar's graphic mode chosen
// then, with `graphicMode`); then the picture `stem`, its background
// chosen, OK, and the replace question answered by the row.
void OnePictureOnto(ScenarioWindow& w, int16_t dest, int16_t page, const std::string& stem, bool graphicMode) {
    LoadWithBothSignsShown(w, dest);
    w.SetChangingTextsValue(true);
    w.SelectPageOption(page);
    PageOptionClicked(page);
    ASSERT_EQ(gCurrentPage, page);
    if (graphicMode) ToolbarKey("GraphMode", false);
    testpictures::NamedPictures view;
    m_lBackColor = 0xFFFFFF;
    const std::string caption = std::to_string(dest) + "_" + (page < 10 ? "0" : "") + std::to_string(page);
    ASSERT_TRUE(CommitSinglePicture(view, stem + ".bmp", caption));
}

// The window's way into a store: SIGN01 alone shown and current, the number
// box naming `number`, `text` typed on its empty picture with the change
// time 4, then Save and the store choice `choice`.
void TypeAndStore(ScenarioWindow& w, bool dest, int16_t number, const std::string& text, int16_t choice) {
    SignInfoOf(kS1).Shown = kTrue;
    gCurrentSign = kS1;
    w.ChangeAddress(0, true, true);
    ReadCharMap("1");
    testutil::Scene().destListActive = VbBool(dest);
    (dest ? testutil::Scene().currentDest : testutil::Scene().currentExtra) = number;
    w.number = std::to_string(number);
    testutil::Scene().changeTime = 4;
    SetBlackout(false);
    for (unsigned char c : text) {
        int16_t key = c;
        TypeOnSignPicture(key);
    }
    gInsertMode = kTrue;
    w.answer = choice;
    SaveDestOrExtra();
    ASSERT_EQ(w.choices, 1);
}

// The last two numbers of a list in use, each entry with its own time,
// Blackout, pages and inverted page.
void LastTwoDests(Model& m) {
    m.dests[9998] = {{S1({P("Z98")}), S2({P("Y98")})}, 8, true, PadCode("9998"), false};
    m.dests[9999] = {{S1({P("Z99a", true), P("Z99b")})}, 11, false, PadCode("9999"), true};
}
void LastTwoExtras(Model& m) {
    m.extras[998] = {{S1({P("X98")}), S2({P("W98")})}, 2, false, "", false};
    m.extras[999] = {{S1({P("X99a"), P("X99b", true)})}, 7, false, "", true};
}

// The window's way into a batch picture import: the current sign SIGN01,
// both signs shown, destination 1 loaded, the window's change time 8 and
// Blackout as given; then a folder of the reference picture and the
// pictures named, Go, and the replace question answered Yes to all.
void ImportPictures(ScenarioWindow& w, BulkUi& ui, const std::vector<std::string>& stems, bool blackout) {
    SignInfoOf(kS1).Shown = SignInfoOf(kS2).Shown = kTrue;
    gCurrentSign = kS1;
    w.ChangeAddress(0, true, true);
    testutil::Scene().currentDest = 1;
    LoadCurrentEntry(true);
    testutil::Scene().changeTime = 8;
    SetBlackout(blackout);
    testutil::TempDir dir;
    testutil::WriteFile(dir.file("K0000_01.bmp"), "");
    for (const std::string& stem : stems) testutil::WriteFile(dir.file(stem + ".bmp"), "");
    testpictures::NamedPictures view;
    ASSERT_EQ(lPic2Graph_GetFiles(view, dir.file("K0000_01.bmp")), static_cast<int32_t>(stems.size() + 1));
    ui.replies = {kReplaceYesToAll};
    ConvertAllPictures(view);
}

Sect Line(const std::string& route) { return {"LINE", kLine, {P(route)}}; }

// The model with every destination number 1 to 9999 in use: each number the
// project leaves free, and each destination without a page of SIGN01,
// holds a page "F" of SIGN01. With `line`, every
// destination shows the route number 0 on LINE too, and destinations 2 and
// 4 carry the route numbers 12 and 7A in SIGN01's route-number field.
Model Full(Model m, bool line) {
    for (int n = 1; n < kDestCount; ++n) {
        if (!m.dests.count(n)) m.dests[n] = {{}, kDefaultTime, false, PadCode(std::to_string(n)), false};
        // No number is free for SIGN01 either.
        Entry& e = m.dests[n];
        if (!SectOf(e, kS1)) e.sects.insert(e.sects.begin(), S1({P("F")}));
        if (line) m.dests[n].sects.push_back(Line("0"));
    }
    if (line) m.routes = {{2, "12"}, {4, "7A"}};
    return m;
}

// The destinations of the model put into the table and the list, as a
// project opened from it shows them.
void BuildDests(const Model& m) {
    for (const auto& [n, e] : m.dests)
        if (n > 0) gDestList[static_cast<size_t>(n)] = Compose(e, RouteIn(m, n));
    DestList.Clear();
    for (const auto& [n, e] : m.dests)
        if (n > 0) AddListLine(static_cast<int16_t>(n), true);
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"rename SIGN02 to REAR", false, [](ScenarioWindow&, BulkUi&) { ChangeSign2("rear", "3"); },
         [](Model m) {
             ForEachSect(m, [](Sect& s) {
                 if (s.name == "SIGN02") s.name = "REAR";
             });
             return Outcome{m, {0}, {}, {}, {Asking("SIGN02 (3) -> REAR (3)")}, {}};
         }},
        {"rename SIGN02 to REAR with codes", true, [](ScenarioWindow&, BulkUi&) { ChangeSign2("REAR", "3"); },
         [](Model m) {
             ForEachSect(m, [](Sect& s) {
                 if (s.name == "SIGN02") s.name = "REAR";
             });
             return Outcome{m, {0}, {}, {}, {Asking("SIGN02 (3) -> REAR (3)")}, {}};
         }},
        {"readdress SIGN02 from 3 to 7", false, [](ScenarioWindow&, BulkUi&) { ChangeSign2("SIGN02", "7"); },
         [](Model m) {
             ForEachSect(m, [](Sect& s) {
                 if (s.address == kS2) s.address = 7;
             });
             return Outcome{m, {0}, {}, {}, {Asking("SIGN02 (3) -> SIGN02 (7)")}, {}};
         }},
        {"insert before destination 2", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, true, 2, "NEW", 2); },
         [](Model m) {
             MoveUpFrom(m.dests, 2, true);
             m.dests[2] = {{S1({P("NEW")})}, 4, false, PadCode("2"), false};
             return Outcome{m, {}, {2}, {}, {}, {}};
         }},
        {"insert before extra text 1", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, false, 1, "NEW", 2); },
         [](Model m) {
             MoveUpFrom(m.extras, 1, false);
             m.extras[1] = {{S1({P("NEW")})}, 4, false, "", false};
             return Outcome{m, {}, {}, {1}, {}, {}};
         }},
        {"import a row into destination 2 while 1 is loaded", false,
         [](ScenarioWindow& w, BulkUi&) { ImportWith(w, 1, "2\tXray\r\n"); },
         [](Model m) {
             SectOf(m.dests[2], kS1)->pages[0] = P("Xray");
             return Outcome{m, {}, {2}, {}, {}, {"Destination 2, text 1 already exists, replace ?\r\nSIGN01: page 1 is replaced."}};
         }},
        {"import a new destination 5 while 2 is loaded", false,
         [](ScenarioWindow& w, BulkUi&) { ImportWith(w, 2, "5\tNew\r\n"); },
         [](Model m) {
             m.dests[5] = {{S1({P("New")})}, kDefaultTime, false, PadCode("5"), false};
             return Outcome{m, {}, {5}, {}, {}, {}};
         }},
        {"import a row for code 2 while it is loaded", true,
         [](ScenarioWindow& w, BulkUi&) { ImportWith(w, 4, "2\tXray\r\n"); },
         [](Model m) {
             // Code 2 is destination 4.
             SectOf(m.dests[4], kS1)->pages[0] = P("Xray");
             return Outcome{m, {}, {4}, {}, {}, {"Destination 2, text 1 already exists, replace ?\r\nSIGN01: page 1 is replaced."}};
         }},
        // --- the editor in graphic mode (the toolbar's button): the rows
        // are typed as text all the same; a replaced page, a new page after
        // an entry's last and a new destination each hold their row, and
        // the editor stays in graphic mode.
        {"import rows with the editor in graphic mode", false,
         [](ScenarioWindow& w, BulkUi&) {
             ImportWith(w, 1, "2.2\tNEWTEXT\r\n25\tBrand new\r\n4.3\tPage three\r\n", true);
             EXPECT_EQ(gEditorActive, 2);
         },
         [](Model m) {
             SectOf(m.dests[2], kS1)->pages[1] = P("NEWTEXT");
             m.dests[25] = {{S1({P("Brand new")})}, kDefaultTime, false, PadCode("25"), false};
             SectOf(m.dests[4], kS1)->pages.push_back(P("Page three"));
             return Outcome{m, {}, {2, 4, 25}, {}, {}, {"Destination 2, text 2 already exists, replace ?\r\nSIGN01: page 2 is replaced."}};
         }},
        // A row of which the sign takes nothing writes no empty page and no
        // empty entry; the report after the run names it.
        {"import rows the sign takes no character of", false,
         [](ScenarioWindow& w, BulkUi&) { ImportWith(w, 1, "2.2\t\r\n25\t\r\n"); },
         [](Model m) {
             return Outcome{m,
                            {},
                            {},
                            {},
                            {"These rows were not written, the sign could take none of their characters:\r\n\r\n"
                             "2.2\t\r\n25\t\r\n"},
                            {}};
         }},
        // A key of four characters with letters, each allowed at its place
        // by the settings, is a code as written (in the settings' case).
        {"import a row keyed 1ab2 with codes", true,
         [](ScenarioWindow& w, BulkUi&) { ImportWith(w, 1, "1ab2\tBrand new\r\n"); },
         [](Model m) {
             // No destination has the code: the first free record takes it,
             // and its line stands among the codes in order.
             m.dests[5] = {{S1({P("Brand new")})}, kDefaultTime, false, "1Ab2", false};
             m.lineAfter = {{5, 1}};
             return Outcome{m, {}, {5}, {}, {}, {}};
         }},

        // --- the single picture conversion onto a page of the destination
        // shown: the page holds the picture alone, nothing of the text the
        // window showed there goes along.
        {"convert one picture onto page 2 of the destination shown", false,
         [](ScenarioWindow& w, BulkUi&) { OnePictureOnto(w, 2, 2, "K0002_02", false); },
         [](Model m) {
             SectOf(m.dests[2], kS1)->pages[1] = Pic("K0002_02");
             return Outcome{m, {}, {2}, {}, {}, {"Destination 2, text 2 already exists, replace ?\r\nSIGN01: page 2 is replaced."}};
         }},
        {"convert one picture onto page 2 of the destination shown in graphic mode", false,
         [](ScenarioWindow& w, BulkUi&) { OnePictureOnto(w, 2, 2, "K0002_02", true); },
         [](Model m) {
             SectOf(m.dests[2], kS1)->pages[1] = Pic("K0002_02");
             return Outcome{m, {}, {2}, {}, {}, {"Destination 2, text 2 already exists, replace ?\r\nSIGN01: page 2 is replaced."}};
         }},
        {"convert one picture onto a new page 3 of the destination shown", false,
         [](ScenarioWindow& w, BulkUi&) { OnePictureOnto(w, 2, 3, "K0002_03", false); },
         [](Model m) {
             SectOf(m.dests[2], kS1)->pages.push_back(Pic("K0002_03"));
             return Outcome{m, {}, {2}, {}, {}, {}};
         }},

        {"super copy from SIGN01 to SIGN02, yes to all, while 2 is loaded", false,
         [](ScenarioWindow& w, BulkUi&) {
             SignInfoOf(kS1).Shown = SignInfoOf(kS2).Shown = kTrue;
             gCurrentSign = kS1;
             w.ChangeAddress(0, true, true);
             testutil::Scene().currentDest = 2;
             LoadCurrentEntry(true);
             ToolWindow tools(w);
             tools.answers = {kReplaceYesToAll};
             gSuperCopyMode = kTrue;
             OpenRouteTool();
             SuperCopy(kS1, {kS2}, tools);
             gSuperCopyMode = kFalse;
             // One question, at the first destination where SIGN02 holds text.
             EXPECT_EQ(tools.asked, std::vector<std::string>{"Sign 3, SIGN02 / Destination 1, text 1 already exists, "
                                                              "replace ?\r\nSIGN02: page 1 is replaced.\r\nSIGN02: "
                                                              "page 2 is replaced.\r\nSIGN02: page 3 is deleted."});
         },
         [](Model m) {
             Outcome o;
             for (auto& [n, e] : m.dests) {
                 const Sect* master = n > 0 ? SectOf(e, kS1) : nullptr;
                 if (!master) continue;
                 Sect copy = *master;
                 copy.name = "SIGN02";
                 copy.address = kS2;
                 if (Sect* target = SectOf(e, kS2)) *target = copy;
                 else e.sects.push_back(copy);  // after the master's, in address order
                 o.writtenDests.insert(n);
             }
             o.model = m;
             return o;
         }},

        // --- insert before where nothing can go before, and at the end of
        // a list: extra text 0 and the default destination stay where they
        // are (the new entry goes before number 1); an insert that would
        // push the last entry past the last number is refused with "No free
        // number left!" and changes nothing, while one with a free number
        // above moves the entries up to it.
        {"insert before extra text 0", false, [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, false, 0, "NEW", 2); },
         [](Model m) {
             MoveUpFrom(m.extras, 1, false);
             m.extras[1] = {{S1({P("NEW")})}, 4, false, "", false};
             return Outcome{m, {}, {}, {1}, {}, {}};
         }},
        {"insert before the default destination", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, true, 0, "NEW", 2); },
         [](Model m) {
             MoveUpFrom(m.dests, 1, true);
             m.dests[1] = {{S1({P("NEW")})}, 4, false, PadCode("1"), false};
             return Outcome{m, {}, {1}, {}, {}, {}};
         }},
        {"insert before destination 9999, every number above 9997 in use", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, true, 9999, "NEW", 2); },
         [](Model m) { return Outcome{m, {}, {}, {}, {"No free number left!"}, {}}; }, LastTwoDests},
        {"insert before destination 9998, 9999 in use", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, true, 9998, "NEW", 2); },
         [](Model m) { return Outcome{m, {}, {}, {}, {"No free number left!"}, {}}; }, LastTwoDests},
        {"insert before destination 9999 with codes, every number above 9997 in use", true,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, true, 9999, "NEW", 2); },
         [](Model m) { return Outcome{m, {}, {}, {}, {"No free number left!"}, {}}; }, LastTwoDests},
        {"insert before destination 9998, 9999 free", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, true, 9998, "NEW", 2); },
         [](Model m) {
             MoveUpFrom(m.dests, 9998, true);
             m.dests[9998] = {{S1({P("NEW")})}, 4, false, PadCode("9998"), false};
             return Outcome{m, {}, {9998}, {}, {}, {}};
         },
         [](Model& m) { m.dests[9998] = {{S1({P("Z98")}), S2({P("Y98")})}, 8, true, PadCode("9998"), false}; }},
        {"insert before extra text 999, every number above 997 in use", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, false, 999, "NEW", 2); },
         [](Model m) { return Outcome{m, {}, {}, {}, {"No free number left!"}, {}}; }, LastTwoExtras},
        {"insert before extra text 998, 999 in use", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, false, 998, "NEW", 2); },
         [](Model m) { return Outcome{m, {}, {}, {}, {"No free number left!"}, {}}; }, LastTwoExtras},
        {"insert after extra text 997, every number above it in use", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, false, 997, "NEW", 3); },
         [](Model m) { return Outcome{m, {}, {}, {}, {"No free number left!"}, {}}; },
         [](Model& m) {
             LastTwoExtras(m);
             m.extras[997] = {{S1({P("X97")})}, 2, false, "", false};
         }},
        {"insert before extra text 998, 999 free", false,
         [](ScenarioWindow& w, BulkUi&) { TypeAndStore(w, false, 998, "NEW", 2); },
         [](Model m) {
             MoveUpFrom(m.extras, 998, false);
             m.extras[998] = {{S1({P("NEW")})}, 4, false, "", false};
             return Outcome{m, {}, {}, {998}, {}, {}};
         },
         [](Model& m) { m.extras[998] = {{S1({P("X98a"), P("X98b", true)})}, 6, false, "", true}; }},

        // --- the batch picture import into entries of their own change
        // time, Blackout and page marks, while the window's boxes show
        // another time and Blackout: each entry keeps its own, only the
        // page of SIGN01 a picture names changes, a new entry gets the
        // default time and Blackout off.
        {"batch pictures into existing destinations and extra texts, Blackout ticked", false,
         [](ScenarioWindow& w, BulkUi& ui) {
             ImportPictures(w, ui, {"K0002_02", "K0004_01", "K0005_01", "KX001_02", "KX003_01"}, true);
         },
         [](Model m) {
             SectOf(m.dests[2], kS1)->pages[1] = Pic("K0002_02");
             SectOf(m.dests[4], kS1)->pages[0] = Pic("K0004_01");
             m.dests[5] = {{S1({Pic("K0005_01")})}, kDefaultTime, false, PadCode("5"), false};
             SectOf(m.extras[1], kS1)->pages[1] = Pic("KX001_02");
             m.extras[3] = {{S1({Pic("KX003_01")})}, kDefaultTime, false, "", false};
             return Outcome{m, {}, {2, 4, 5}, {1, 3}, {}, {"Destination 2, text 2 already exists, replace ?\r\nSIGN01: page 2 is replaced."}};
         }},
        {"batch pictures with codes, Blackout clear", true,
         [](ScenarioWindow& w, BulkUi& ui) { ImportPictures(w, ui, {"K2_01", "K9999_01", "KX000_01"}, false); },
         [](Model m) {
             // A name's digits are a code as written: code 2 is destination
             // 4; no destination has code 9999: the first free record takes
             // it, and its line comes last.
             SectOf(m.dests[4], kS1)->pages[0] = Pic("K2_01");
             m.dests[5] = {{S1({Pic("K9999_01")})}, kDefaultTime, false, PadCode("9999"), false};
             m.lastLines = {5};
             SectOf(m.extras[0], kS1)->pages[0] = Pic("KX000_01");
             return Outcome{m, {}, {4, 5}, {0}, {}, {"Destination 2, text 1 already exists, replace ?\r\nSIGN01: page 1 is replaced."}};
         }},
        {"batch pictures with codes into a project whose every record is used", true,
         [](ScenarioWindow& w, BulkUi& ui) {
             BuildDests(Full(Fixture(true), false));
             ImportPictures(w, ui, {"K2_01", "K3_01", "K0004_01"}, false);
         },
         [](Model m) {
             // Codes 3 and 0004 belong to no destination, and no record is
             // left for them: those pictures are not written, and the run
             // says so once at its end.
             m = Full(std::move(m), false);
             SectOf(m.dests[4], kS1)->pages[0] = Pic("K2_01");
             return Outcome{m,
                            {},
                            {4},
                            {},
                            {"No free number left!\r\nThe first picture not written: K3_01.bmp\r\n"
                             "2 pictures that need a new destination were not written."},
                            {"Destination 2, text 1 already exists, replace ?\r\nSIGN01: page 1 is replaced."}};
         }},

        // --- a project whose numbers 1 to 9999 are all used: no number is
        // free after any entry written, for any sign the command writes.
        {"import rows into existing destinations of a full project", false,
         [](ScenarioWindow& w, BulkUi&) {
             BuildDests(Full(Fixture(false), false));
             ImportWith(w, 1, "2\tXray\r\n500\tYank\r\n9999\tZulu\r\n");
         },
         [](Model m) {
             m = Full(std::move(m), false);
             SectOf(m.dests[2], kS1)->pages[0] = P("Xray");
             SectOf(m.dests[500], kS1)->pages[0] = P("Yank");
             SectOf(m.dests[9999], kS1)->pages[0] = P("Zulu");
             Outcome o{m, {}, {2, 500, 9999}, {}, {}, {}};
             for (int n : {2, 500, 9999})
                 o.questions.push_back("Destination " + std::to_string(n) + ", text 1 already exists, replace ?\r\nSIGN01: page 1 is replaced.");
             return o;
         }},
        {"generate route numbers into LINE on a full project, yes to all", false,
         [](ScenarioWindow& w, BulkUi&) {
             testentry::RouteNumberSign(kLine, "LINE");
             BuildDests(Full(Fixture(false), true));
             SignInfoOf(kS1).Shown = SignInfoOf(kS2).Shown = kTrue;
             SignInfoOf(kLine).Shown = kFalse;
             gK1000Shown = kFalse;
             gCurrentSign = kS1;
             w.ChangeAddress(0, true, true);
             testutil::Scene().currentDest = 1;
             LoadCurrentEntry(true);
             ToolWindow tools(w);
             tools.answers = {kReplaceYesToAll};
             OpenRouteTool();
             GenerateRouteNumbers(kS1, {kLine}, tools);
             // Every destination's LINE shows 0: the question names the
             // change at the first destination whose FRONT holds a route
             // number, and Yes to all covers the rest of this run.
             EXPECT_EQ(tools.asked, std::vector<std::string>{"Sign 9, LINE / Destination 2 already exists, change it "
                                                              "?\r\nRoute number: 0 becomes 12."});
         },
         [](Model m) {
             m = Full(std::move(m), true);
             SectOf(m.dests[2], kLine)->pages[0] = P("12");
             SectOf(m.dests[4], kLine)->pages[0] = P("7A");
             return Outcome{m, {}, {2, 4}, {}, {}, {}};
         }},
        // Generation goes destination by destination: a Cancel leaves every
        // destination with the route number on all the chosen signs or on
        // none, and says up to which destination the run went.
        {"generate route numbers into LINE and LINE2, Cancel after the first destination", false,
         [](ScenarioWindow& w, BulkUi& ui) {
             testentry::RouteNumberSign(kLine, "LINE");
             testentry::RouteNumberSign(kLine2, "LINE2");
             SignInfoOf(kS1).Shown = kTrue;
             SignInfoOf(kLine).Shown = SignInfoOf(kLine2).Shown = kFalse;
             gK1000Shown = kFalse;
             gCurrentSign = kS1;
             w.ChangeAddress(0, true, true);
             testutil::Scene().currentDest = 1;
             LoadCurrentEntry(true);
             ToolWindow tools(w);
             // Cancel pressed once destination 2 holds its route number on
             // LINE2; neither sign held one before, so nothing is asked.
             ui.cancelWhen = [] { return !GetSignSection(gDestList[2].SignData, kLine2).empty(); };
             OpenRouteTool();
             GenerateRouteNumbers(kS1, {kLine, kLine2}, tools);
             EXPECT_TRUE(tools.asked.empty());
         },
         [](Model m) {
             m.dests[2].sects.push_back({"LINE", kLine, {P("12")}});
             m.dests[2].sects.push_back({"LINE2", kLine2, {P("12")}});
             return Outcome{m, {}, {2}, {}, {GenerationCancelledMessage(2)}, {}};
         },
         [](Model& m) { m.routes = {{2, "12"}, {4, "7A"}}; }},
    };
    return rows;
}

class BulkCommands : public ::testing::TestWithParam<size_t> {
protected:
    void TearDown() override {
        EncodingsDone() = false;
        testentry::ResetAll();
    }
};

TEST_P(BulkCommands, EveryRecordIsWhatTheModelSays) {
    const Row& row = Rows()[GetParam()];
    SCOPED_TRACE(row.name);
    const Model start = [&] {
        Model m = Fixture(row.codes);
        if (row.more) row.more(m);
        return m;
    }();
    // The fresh encodings first: each needs a project of its own.
    const Outcome want = row.predict(start);
    for (const Model* m : {&start, &want.model})
        for (const auto* table : {&m->dests, &m->extras})
            for (const auto& [n, e] : *table) Compose(e);

    EncodingsDone() = true;

    StartWorld();
    ScenarioWindow w;
    BulkUi ui;
    Build(start);
    const DestRecord defaultDest = gDestList[0];
    // The project stands as the model says before the command.
    {
        SCOPED_TRACE("before the command");
        ExpectProject({start, {}, {}, {}, {}, {}}, defaultDest);
    }
    ui.messages.clear();
    row.run(w, ui);

    ExpectProject(want, defaultDest);
    std::vector<std::string> messages;
    for (const auto& m : ui.messages) messages.push_back(m.text);
    EXPECT_EQ(messages, want.messages);
    EXPECT_EQ(ui.questions, want.questions);
}

INSTANTIATE_TEST_SUITE_P(Rows, BulkCommands, ::testing::Range<size_t>(0, Rows().size()), [](const auto& info) {
    std::string name;
    for (char c : std::string(Rows()[info.param].name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
