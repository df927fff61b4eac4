// Seeded random sequences of what a user does in the main window, checked
// after every step against a model that knows only what the user saw and
// did: for each list, entry, sign and page, the text the user last had on
// screen for that sign when a Save stored that page (or the fixture or a
// tool stored it); for each shown sign, what its picture, strip or box
// shows and whether the user edited it since it came up; the page under the
// marker, the entry the number box names.
//
// After every step:
// - each shown sign shows what the model says it shows (its stored page
//   under the marker, unless the user edited it since);
// - Text, SignData and AltText of every record equal, page for page and
//   byte for byte, a fresh encoding of the model's pages: each page typed
//   (or inverted, or imported) alone into a clean editor of its sign in a
//   project of its own and stored there by the program's Save; so signs
//   that are not shown keep their pages;
// - the number box, the list's chosen line, the page and the changing-texts
//   frame name what the pictures show; the question "changes will be lost"
//   comes exactly when a shown sign holds an edit that no Save stored.
// The fresh encodings need a project of their own, so the records and the
// pictures' graphics of every step are kept and compared once a sequence
// has run; the first step that differs is reported.
//
// KIVAR_SEED=<seed> repeats one sequence; KIVAR_SCENARIOS sets how many
// sequences the fixed batch runs (the fresh batch runs a third of them);
// KIVAR_SCENARIO_TRACE=1 prints every step with the entry and page the
// window and the model are on; KIVAR_SCENARIO_STEPS=<kind>,<kind>,... runs
// these kinds of step (names in Scenario::Kinds) instead of random ones.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

#include "app/commit.h"
#include "app/copybuffer.h"
#include "app/editcommands.h"
#include "app/entryload.h"
#include "app/opendocument.h"
#include "app/signtools.h"
#include "app/invert.h"
#include "app/listentries.h"
#include "app/listswitch.h"
#include "app/pagetimes.h"
#include "app/picbatch.h"
#include "app/plan.h"
#include "app/picconvert.h"
#include "app/picimport.h"
#include "app/remove.h"
#include "app/replace.h"
#include "app/routenobox.h"
#include "app/routetools.h"
#include "app/signkeys.h"
#include "app/textimport.h"
#include "app/toolbar.h"
#include "app/windowcommands.h"
#include "data/destcodes.h"
#include "data/language.h"
#include "data/signdata.h"
#include "app/screenentry.h"
#include "files/document.h"
#include "files/txlformat.h"
#include "files/txlread.h"
#include "files/txlwrite.h"
#include "platform/paths.h"
#include "engine/editorslots.h"
#include "engine/routenodialog.h"
#include "engine/routenumber.h"
#include "support/named_pictures.h"
#include "support/tool_window.h"
#include "support/scenario_window.h"
#include "support/testutil.h"
#include "support/screen_scene.h"

using namespace kv;
using namespace testscenario;

namespace {

// ------------------------------------------------------------------ what the user saw

// What a sign showed: the characters typed (font 1; "\r" between two rows
// of a graphic sign), the alignment of their row (graphic signs), whether
// the text was inverted, and the picture
// imported into it (its file and its display text). `opaque` marks what the
// model read from a picture that showed a graphic it cannot name: never
// typed on, never stored. `route` is a route-number field typed by Tools >
// Programmed route numbers, the page's only characters (the route-number
// generation reads it); like a graphic, nothing is typed on such a page.
struct Look {
    std::string text;
    int16_t align = 0;
    bool inverted = false;
    std::string picture, caption;
    bool opaque = false;
    std::string route;

    bool Empty() const { return text.empty() && picture.empty() && !opaque && route.empty(); }
    // The characters the picture shows.
    std::string Shows() const { return inverted ? std::string() : route + text; }
    bool HasGraphic() const { return inverted || !picture.empty() || opaque || !route.empty(); }
    void Normalise() {
        if (text.empty()) {
            align = 0;
            inverted = false;
        }
    }
    std::string Key() const {
        return text + "|" + std::to_string(align) + (inverted ? "|inv|" : "||") + picture + "|" + caption +
               (route.empty() ? "" : "|route " + route);
    }
    std::string Describe() const {
        std::string s = "[" + text + "]";
        if (align) s += " align " + std::to_string(align);
        if (inverted) s += " inverted";
        if (!picture.empty()) s += " picture " + picture + " <" + caption + ">";
        if (opaque) s += " (a graphic)";
        if (!route.empty()) s += " route-number field " + route;
        return s;
    }
    bool operator==(const Look&) const = default;
    // The page a Save stores of it: an empty last row the cursor stands in
    // (left by deleting the row's characters) is not stored.
    Look AsStored() const {
        Look l = *this;
        while (!l.text.empty() && l.text.back() == '\r') l.text.pop_back();
        return l;
    }
};
using Pages = std::vector<Look>;
// Per list (0 destinations, 1 extra texts), entry and sign.
using Records = std::array<std::map<int, std::map<int16_t, Pages>>, 2>;

// What a sign shows, and what it showed when it came up: it is edited
// while the two differ. A row set to stand at the left and a row set to no
// alignment stand alike at the left edge: the sign shows the same, and a
// Save would store the same.
struct Screen {
    Look look, base;
    bool Edited() const { return !(AtLeftAsNone(look) == AtLeftAsNone(base)); }
    static Look AtLeftAsNone(Look l) {
        if (l.align == 1) l.align = 0;
        return l;
    }
};

constexpr int16_t kAllSigns[] = {kFront, kText, kRear, kLine, kSide};
// How many characters fit on a row of a sign in font 1.
size_t Room(int16_t sign) { return sign == kFront ? 14 : sign == kText ? 12 : sign == kLine ? 3 : 6; }
// How many rows of font 1 a sign shows: a row starts every 7 dots (the
// font's height), and the sign takes a row only where it has dots, so a
// row that starts on its last dots shows its top. FRONT (16 dots) shows
// three, REAR and SIDE (8 dots) two; the text sign one.
size_t RowsShown(int16_t sign) {
    if (!IsGraphic(sign)) return 1;
    const size_t height = static_cast<size_t>(SignInfoOf(sign).Height);
    return (height + 6) / 7;
}
// The rows of a text, and the characters of its last row.
size_t RowsOf(const std::string& text) { return 1 + static_cast<size_t>(std::count(text.begin(), text.end(), '\r')); }
size_t LastRowLength(const std::string& text) {
    const size_t at = text.rfind('\r');
    return at == std::string::npos ? text.size() : text.size() - at - 1;
}
// The characters that still fit on the last row.
size_t RoomLeft(int16_t sign, const std::string& text) { return Room(sign) - std::min(Room(sign), LastRowLength(text)); }

// ------------------------------------------------------------------ the program's side

class ScenarioUi : public testmarkup::Ui {
public:
    int MessageBox(const std::string& text, int style, const std::string& title) override {
        if (!gTextS105.empty() && text.rfind(gTextS105, 0) == 0) {
            ++questions;
            messages.push_back({text, style, title});
            return loseAnswer;
        }
        // Remove's question, where the number box names another entry than
        // the pictures show.
        if (text.rfind("The signs show ", 0) == 0) {
            ++removeQuestions;
            removeText = text;
            return removeAnswer;
        }
        return testmarkup::Ui::MessageBox(text, style, title);
    }
    int32_t ReplaceQuestion(const std::string& text) override {
        ++replaceQuestions;
        ++toAllOffered;
        replaceText = text;
        return replaceAnswer;
    }
    // A question about one entry offers Yes and No alone: Remove's, or the
    // replace question of a Save.
    int32_t ReplaceQuestionOne(const std::string& text) override {
        if (text.rfind("The signs show ", 0) == 0) return MessageBox(text, vbYesNo, kMsgTitle);
        ++replaceQuestions;
        replaceText = text;
        return replaceAnswer;
    }
    // Questions that offered Yes to all and No to all.
    int toAllOffered = 0;
    int questions = 0, replaceQuestions = 0, removeQuestions = 0;
    int loseAnswer = vbOK, removeAnswer = vbYes;
    std::string removeText;
    int32_t replaceAnswer = kReplaceYes;
    std::string replaceText;
};

using testpictures::NamedPictures;

std::string PictureStem(const std::string& picture) { return picture + ".bmp"; }

void StartWorld() {
    testentry::ResetAll();
    gLanguageFile = std::string(KIVAR_DATA_DIR) + "/English.lng";
    gLanguage = "English";
    gTextS105 = "Changes will be lost!";
    gTextS106 = "S106";
    gTextS107 = "S107";
    gTextS99 = "S99";
    gTextS134 = "S134";
    gTextS102 = "S102";
    ConfigureSigns();
}

// The pages of a sign's section in a record's Text, each field without the
// blank after its "#".
std::vector<std::string> Fields(const std::string& section) {
    std::vector<std::string> out;
    size_t p = section.find('#');
    while (p != std::string::npos) {
        const size_t q = section.find('#', p + 1);
        std::string f = section.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1);
        if (!f.empty() && f[0] == ' ') f.erase(0, 1);
        out.push_back(f);
        p = q;
    }
    return out;
}

// The pages of a sign's section in SignData or AltText.
std::vector<std::string> SectionPages(const std::string& field, int16_t address) {
    const std::string section = GetSignSection(field, address);
    if (section.empty()) return {};
    const std::string content = section.substr(2);
    const int16_t n = static_cast<int16_t>(1 + std::count(content.begin(), content.end(), kPageMark));
    std::vector<std::string> pages;
    for (int16_t i = 1; i <= n; ++i) pages.push_back(GetRow(i, content));
    return pages;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char b[4];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out;
}

// ------------------------------------------------------------------ fresh encodings

// A page as a Save stores it: its field in Text, its bytes in SignData and
// in the inverted-text store, and the graphic its picture shows.
struct Encoded {
    std::string markup, data, alt;
    // The inverted-text store keeps an inverted page's text and any other
    // page's own bytes.
    const std::string& Store(const Look& look) const { return look.inverted ? alt : data; }
    uint32_t dots = 0;
    std::string problem;  // the encoding itself went wrong
};

// Types, inverts or imports the look into a clean editor of the sign in a
// project of its own, stores it as page 1 of entry 1 with Save, and reads
// the record and the picture back.
Encoded EncodeFresh(bool dest, int16_t sign, const Look& look) {
    StartWorld();
    ScenarioWindow w;
    ScenarioUi ui;
    SignInfoOf(sign).Shown = kTrue;
    gK1000Shown = VbBool(sign == kLine);
    testutil::Scene().destListActive = VbBool(dest);
    testutil::Scene().currentDest = testutil::Scene().currentExtra = 1;
    testutil::Scene().currentPage = 1;
    w.number = "1";
    auto type = [&](const std::string& text) {
        for (unsigned char c : text) {
            int16_t key = c;
            if (sign == kText) TypeOnStrip(key);
            else TypeOnSignPicture(key);
        }
    };
    if (IsGraphic(sign)) {
        SignInfo& s = SignInfoOf(sign);
        s.GraphicIndex = 0;
        ResizeGraphicLayer(0, s.Width + 5, s.Height + 5);
        ResizeUndoLayer(0, s.Width + 5, s.Height + 5);
        gCurrentSign = sign;
        w.ChangeAddress(0, true, true);
        ReadCharMap("1");
    } else if (sign == kText) {
        testentry::EditTextSign(kText);
    } else {
        gCurrentSign = sign;
    }
    if (look.Empty()) {
        // An emptied page: a page stored, loaded and emptied by Delete all.
        if (sign == kLine) SetRouteText("1");
        else type("A");
        SaveDestOrExtra();
        LoadCurrentEntry(dest);
        DeleteAllOnSign();
        SaveDestOrExtra();
    } else if (sign == kLine) {
        SetRouteText(look.text);
        SaveDestOrExtra();
    } else {
        if (look.align) ToolbarKey(look.align == 1 ? "Left" : look.align == 2 ? "Right" : "Center", false);
        if (!look.route.empty()) {
            // Tools > Programmed route numbers, its dialog answered with the
            // route number in the font it offers.
            ui.dialog = [&look] {
                RouteNoDialogFont font = OpenRouteNoDialog();
                std::string route = look.route;
                AcceptRouteNoDialog(route, false, gRouteNoLeft != 0, font);
            };
            GenerateRouteNo();
        }
        type(look.text);
        if (look.inverted) InvertTextToGraph();
        if (!look.picture.empty()) {
            NamedPictures view;
            m_lBackColor = 0xFFFFFF;
            CommitSinglePicture(view, PictureStem(look.picture), look.caption);
        } else {
            SaveDestOrExtra();
        }
    }
    Encoded e;
    const DestRecord& r = dest ? gDestList[1] : gExtraList[1];
    const std::vector<std::string> fields = Fields(GetSignText(r.Text, sign));
    const std::vector<std::string> data = SectionPages(r.SignData, sign);
    const std::vector<std::string> alt = SectionPages(r.AltText, sign);
    if (fields.size() != 1 || data.size() != 1) {
        e.problem = "the fresh Save of " + look.Describe() + " on sign " + std::to_string(sign) + " stored " +
                    std::to_string(fields.size()) + " fields and " + std::to_string(data.size()) + " pages";
        return e;
    }
    e.markup = fields[0];
    e.data = data[0];
    e.alt = alt.size() == 1 ? alt[0] : data[0];
    if (IsGraphic(sign)) {
        testutil::Scene().currentDest = testutil::Scene().currentExtra = 1;
        testutil::Scene().currentPage = 1;
        LoadCurrentEntry(dest);
        e.dots = GraphicDots(0, sign);
        const PictureLook shown = PictureOf(sign, w.active);
        if (shown.text != look.AsStored().Shows())
            e.problem = "the fresh page " + look.Describe() + " loads as [" + shown.text + "]";
    }
    return e;
}

class Encodings {
public:
    const Encoded& Of(bool dest, int16_t sign, const Look& look) {
        const std::string key = std::to_string(dest) + "/" + std::to_string(sign) + "/" + look.Key();
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, EncodeFresh(dest, sign, look)).first;
        return it->second;
    }
    size_t Size() const { return cache_.size(); }

private:
    std::map<std::string, Encoded> cache_;
};

Encodings& TheEncodings() {
    static Encodings e;
    return e;
}

// ------------------------------------------------------------------ what is compared after the run

struct RecordCopy {
    std::string text, data, alt, code;
    int time = 0, flag = 0;
};

// The times of a sign's page marks in SignData (a section of one page has
// none).
std::vector<int> PageMarkTimes(const std::string& field, int16_t address) {
    const std::string section = GetSignSection(field, address);
    std::vector<int> out;
    for (size_t p = section.find(kPageMark); p != std::string::npos; p = section.find(kPageMark, p + 2))
        if (p + 1 < section.size()) out.push_back(static_cast<unsigned char>(section[p + 1]));
    return out;
}

// What the user knows of an entry besides its pages: its change time and
// blackout box as a Save stored them, and the change time its signs' pages
// take turns at (one per sign: every Save that writes a sign's page gives
// all its pages the time the box showed). Unknown where a tool wrote it.
struct Meta {
    std::optional<int> time;
    std::optional<bool> flag;
    std::map<int16_t, std::optional<int>> pageTime;
};
using Metas = std::array<std::map<int, Meta>, 2>;

// The records by the key the user knows them by: the number, or with
// destination codes a destination's code.
using Copies = std::array<std::map<std::string, RecordCopy>, 2>;

// What one step left: the records as stored, the model's pages, and the
// graphics the shown pictures showed beside what the model says they show.
struct StepTrace {
    std::string step;
    Copies records;
    Records model;
    Metas metas;
    std::map<int, std::string> codes;  // destination -> code, with codes on
    // The project file's format keeps the extra texts' inverted-text store
    // (versions 6 and 7 do not).
    bool extraAltKept = true;
    std::vector<std::tuple<int16_t, uint32_t, Look, bool>> pictures;  // sign, dots, look, list
};

std::string KeyOf(size_t list, int n, const std::map<int, std::string>& codes) {
    if (list == 0 && !codes.empty()) {
        const auto it = codes.find(n);
        return it == codes.end() ? "?" + std::to_string(n) : PadCode(it->second);
    }
    return std::to_string(n);
}

// The records that hold anything, by the key the user knows them by.
Copies CopyRecords(bool codes) {
    Copies out;
    for (int list = 0; list < 2; ++list)
        for (int n = 1; n < 60; ++n) {
            const DestRecord& r = list == 0 ? gDestList[static_cast<size_t>(n)] : gExtraList[static_cast<size_t>(n)];
            if (r.Text.empty() && r.SignData.empty() && r.AltText.empty()) continue;
            const std::string key = list == 0 && codes ? PadCode(r.Code) : std::to_string(n);
            RecordCopy c{r.Text, r.SignData, r.AltText, r.Code, r.ChangeTime, r.Flag};
            auto [it, fresh] = out[static_cast<size_t>(list)].emplace(key, c);
            // Two records under one code: both are reported.
            if (!fresh) out[static_cast<size_t>(list)][key + " (twice)"] = c;
        }
    return out;
}

// The first difference between a step's records and the fresh encodings of
// the model's pages; "" when they agree.
std::string CompareRecords(const StepTrace& t) {
    Encodings& enc = TheEncodings();
    for (int list = 0; list < 2; ++list) {
        const bool dest = list == 0;
        const auto& records = t.records[static_cast<size_t>(list)];
        const auto& model = t.model[static_cast<size_t>(list)];
        std::map<std::string, int> keys;  // key -> model entry
        for (const auto& [n, signs] : model)
            for (const auto& [s, pages] : signs)
                if (!pages.empty()) keys[KeyOf(static_cast<size_t>(list), n, t.codes)] = n;
        for (const auto& [key, r] : records) {
            // With codes a destination is known by its code alone.
            if (dest && !t.codes.empty() && key.find_first_not_of(std::string(" \0", 2)) == std::string::npos)
                return "a destination stored without a code: " + Hex(r.code) + ", " + Hex(r.text.substr(0, 40));
            if (key.find(" (twice)") != std::string::npos) return "two destinations stored under the code " + key;
        }
        for (const auto& [key, r] : records)
            if (!keys.count(key))
                return std::string(dest ? "destination " : "extra text ") + key + " holds what the model has nothing of: " +
                       Hex(r.text.substr(0, 40));
        for (const auto& [key, n] : keys) {
            const auto found = records.find(key);
            const RecordCopy r = found == records.end() ? RecordCopy{} : found->second;
            const auto& signs = model.at(n);
            const std::string where = std::string(dest ? "destination " : "extra text ") + key;
            bool inverted = false;
            for (int16_t s : kAllSigns) {
                Pages pages;
                if (const auto p = signs.find(s); p != signs.end()) pages = p->second;
                const std::vector<std::string> fields = Fields(GetSignText(r.text, s));
                const std::vector<std::string> data = SectionPages(r.data, s);
                const std::vector<std::string> alt = SectionPages(r.alt, s);
                std::ostringstream out;
                out << where << ", sign " << SignInfoOf(s).Name << ": ";
                if (fields.size() != pages.size() || data.size() != pages.size()) {
                    out << "Text holds " << fields.size() << " pages, SignData " << data.size() << ", the model "
                        << pages.size() << ":";
                    for (const Look& l : pages) out << " " << l.Describe();
                    out << "; Text:";
                    for (const std::string& f : fields) out << " [" << f << "]";
                    return out.str();
                }
                if (!r.alt.empty() && alt.size() != pages.size()) {
                    out << "AltText holds " << alt.size() << " pages, the model " << pages.size();
                    return out.str();
                }
                for (size_t i = 0; i < pages.size(); ++i) {
                    inverted = inverted || pages[i].inverted;
                    const Encoded& e = enc.Of(dest, s, pages[i]);
                    if (!e.problem.empty()) return e.problem;
                    std::ostringstream at;
                    at << out.str() << "page " << i + 1 << " " << pages[i].Describe() << ": ";
                    if (fields[i] != e.markup) return at.str() + "Text [" + fields[i] + "], fresh [" + e.markup + "]";
                    if (data[i] != e.data) return at.str() + "SignData " + Hex(data[i]) + ", fresh " + Hex(e.data);
                    if (!r.alt.empty() && alt[i] != e.Store(pages[i]))
                        return at.str() + "AltText " + Hex(alt[i]) + ", fresh " + Hex(e.Store(pages[i]));
                }
                // The change time its pages take turns at.
                const auto meta = t.metas[static_cast<size_t>(list)].find(n);
                if (pages.size() >= 2 && meta != t.metas[static_cast<size_t>(list)].end()) {
                    const auto time = meta->second.pageTime.find(s);
                    if (time != meta->second.pageTime.end() && time->second)
                        for (int got : PageMarkTimes(r.data, s))
                            if (got != *time->second)
                                return out.str() + "its pages change after " + std::to_string(got) + " s, the model " +
                                       std::to_string(*time->second) + " s";
                }
            }
            if (inverted && r.alt.empty() && (dest || t.extraAltKept))
                return where + ": an inverted page, but no inverted-text store";
            const auto meta = t.metas[static_cast<size_t>(list)].find(n);
            if (meta != t.metas[static_cast<size_t>(list)].end()) {
                if (meta->second.time && r.time != *meta->second.time)
                    return where + ": change time " + std::to_string(r.time) + ", the model " + std::to_string(*meta->second.time);
                if (dest && meta->second.flag && (r.flag != 0) != *meta->second.flag)
                    return where + ": blackout " + std::to_string(r.flag) + ", the model " + (*meta->second.flag ? "on" : "off");
            }
        }
    }
    for (const auto& [sign, dots, look, dest] : t.pictures) {
        if (look.opaque) continue;
        const uint32_t want = look.HasGraphic() ? enc.Of(dest, sign, look).dots : 0;
        if (dots != want)
            return "the picture of " + SignInfoOf(sign).Name + " shows another graphic than " + look.Describe() +
                   (dots == 0 ? " (none)" : want == 0 ? " (it should show none)" : "");
    }
    return {};
}

// ------------------------------------------------------------------ the fixture

// Sign sets the user shows: graphic ones, and the text sign (whose strip
// takes the keys while it is current).
const std::vector<std::vector<int16_t>> kSignSets = {
    {kFront, kRear, kLine}, {kFront, kSide, kLine}, {kRear, kSide}, {kFront, kRear, kSide}, {kText, kLine}, {kText},
};

// The codes destinations take in a project with codes (the number box takes
// them in either letter case).
const std::vector<std::string> kCodes = {"0b", "1A2", "1A20", "12A", "5", "7C", "00", "3d1", "9E", "1L", "24", "0F0"};

struct Counts {
    int steps = 0, aboveOne = 0;
    std::map<std::string, int> actions;
};

// The default change time of the scenarios' settings.
constexpr int kDefaultTime = 3;

class Scenario {
public:
    static size_t KindCount() { return 36; }
    Scenario(unsigned seed, const std::string& dir, Counts& counts)
        : rng_(seed), seed_(seed), dir_(dir), counts_(counts) {}

    // Builds the starting records (encoded freshly), then the window on
    // them with the first destination loaded. Some sequences run with
    // destination codes, some in insert mode.
    void Start() {
        codes_ = Pick(5) == 0;
        insertMode_ = !codes_ && Pick(4) == 0;
        // Some sequences run with the most page options the settings allow.
        offered_ = seed_ % 5 == 1 ? kPageOptions : 8;
        MakeFixture();
        for (int list = 0; list < 2; ++list)
            for (const auto& [n, signs] : model_[static_cast<size_t>(list)])
                for (const auto& [s, pages] : signs)
                    for (const Look& l : pages) TheEncodings().Of(list == 0, s, l);
        StartWorld();
        window_ = std::make_unique<ScenarioWindow>();
        ui_ = std::make_unique<ScenarioUi>();
        InstallFixture();
        gNumberOfChangingTexts = offered_;
        set_ = kSignSets[static_cast<size_t>(Pick(3) == 0 ? Pick(static_cast<int>(kSignSets.size())) : 0)];
        ChooseShownSigns(*window_, set_, false);
        current_ = CurrentOfSet();
        window_->number = Box(0, 1);
        Trace(std::string("start: signs ") + SetName() + (codes_ ? ", codes" : "") + (insertMode_ ? ", insert mode" : "") +
              ", load 1");
        DoubleClick(true, 1);
        DoubleClicked(1);
    }

    // One step, random or of the named kind; "" or the first difference the
    // window shows.
    std::string Step(const std::string& named = {}) {
        const bool above = page_ > 1;
        std::string kind;
        const std::string what = RandomAction(named, kind);
        ++counts_.steps;
        if (above) ++counts_.aboveOne;
        ++counts_.actions[kind];
        Trace(what);
        if (std::getenv("KIVAR_SCENARIO_TRACE"))
            std::printf("%-50s window: entry %s page %d%s | model: entry %d page %d%s, pictures of %d\n", what.c_str(),
                        window_->number.c_str(), gCurrentPage, window_->frameShown ? " (frame)" : "", Target(), page_,
                        frame_ ? " (frame)" : "", shown_.entry);
        if (!fault_.empty()) return fault_;
        return CheckWindow();
    }
    // The end of a sequence: some store the project in a file, which is
    // read back after the run.
    void Finish() {
        if (seed_ % 4 == 0) {
            file_ = dir_ + "/end" + std::to_string(seed_) + ".txl";
            gBackupOn = kFalse;
            if (!SaveTxlFile(file_)) fault_ = "File > Save failed at the end";
            Trace("File > Save at the end");
        }
        window_.reset();
        ui_.reset();
        testentry::ResetAll();
    }
    // The first step whose records or pictures differ from the fresh
    // encodings, with the steps up to it; "" when none does. Then the file
    // written at the end, read back, against the model.
    std::string Compare(const std::string& windowFault) {
        // The records name their signs.
        StartWorld();
        for (size_t i = 0; i < traces_.size(); ++i) {
            const std::string d = CompareRecords(traces_[i]);
            if (!d.empty()) return History(i) + "after step " + std::to_string(i) + ": " + d + "\n" + Dump(traces_[i]);
        }
        if (!windowFault.empty()) return History(traces_.size() - 1) + "after the last step: " + windowFault;
        if (!file_.empty()) {
            StartWorld();
            if (OpenTxlFileWhole(file_) != TxlReadResult::Read) return "the file written at the end does not read back";
            // The records name the scenarios' signs, which the file does not
            // configure.
            ConfigureSigns();
            StepTrace t = traces_.back();
            t.records = CopyRecords(codes_);
            t.pictures.clear();
            t.extraAltKept = TxlExtraHasAltText(gTxlVersion);
            const std::string d = CompareRecords(t);
            StartWorld();
            if (!d.empty()) return History(traces_.size() - 1) + "the file written at the end, read back: " + d;
        }
        return {};
    }

private:
    // ------------------------------------------------------------ the model

    // Where what a sign shows came up from: a stored page of an entry, or
    // nothing of an entry (the program emptied the sign, or the entry had
    // no page for it there).
    struct Origin {
        bool valid = false;
        size_t list = 0;
        int entry = 0;
        int16_t page = 0;
    };
    // What a sign shows, what it showed when it came up, and where that came
    // from: it is edited while the two differ. A row set to stand at the
    // left and a row set to no alignment stand alike at the left edge: the
    // sign shows the same, and a Save would store the same.
    struct Screen {
        Look look, base;
        Origin origin;
        bool Edited() const { return !(AtLeftAsNone(look) == AtLeftAsNone(base)); }
        // An empty last row the cursor stands in is no edit: a Save would
        // not store it.
        static Look AtLeftAsNone(Look l) {
            l = l.AsStored();
            if (l.align == 1) l.align = 0;
            return l;
        }
    };
    Screen CameUp(const Look& look, Origin origin) { return {look, look, origin}; }
    Screen CameUp(const Look& look) { return {look, look, Origin()}; }
    // The entry the pictures show.
    struct EntryRef {
        bool valid = false;
        size_t list = 0;
        int entry = 0;
        bool Is(size_t l, int n) const { return valid && list == l && entry == n; }
    };

    Pages& Of(size_t list, int n, int16_t s) { return model_[list][n][s]; }
    Pages& Of(int n, int16_t s) { return Of(list_, n, s); }
    Meta& MetaOf(size_t list, int n) { return metas_[list][n]; }
    bool Used(size_t list, int n) {
        const auto it = model_[list].find(n);
        if (it == model_[list].end()) return false;
        for (const auto& [s, pages] : it->second)
            if (!pages.empty()) return true;
        return false;
    }
    bool Dest() const { return list_ == 0; }
    int Target() const { return target_[list_]; }
    int Top() const { return Dest() ? kDestCount - 1 : kExtraCount - 1; }
    bool TextMode() const { return current_ == kText; }
    bool Shown(int16_t s) const { return std::find(set_.begin(), set_.end(), s) != set_.end(); }
    int16_t CurrentOfSet() const {
        for (int16_t a : {kFront, kText, kRear, kSide})
            if (Shown(a)) return a;
        return 0;
    }
    // The signs whose picture, strip or box the user edits and sees.
    std::vector<int16_t> Editable() const {
        std::vector<int16_t> out;
        for (int16_t s : set_) {
            if (s == kLine && !Dest()) continue;
            if (IsGraphic(s) && TextMode()) continue;
            out.push_back(s);
        }
        return out;
    }
    int16_t PictureIndex(int16_t sign) const {
        int16_t k = 0;
        for (int16_t a : kGraphicSigns)
            if (a < sign && Shown(a)) ++k;
        return k;
    }
    std::optional<Look> Stored(int n, int16_t s, int16_t q) {
        const Pages& pages = Of(n, s);
        if (q < 1 || static_cast<size_t>(q) > pages.size()) return std::nullopt;
        return pages[static_cast<size_t>(q - 1)];
    }
    // The most pages a shown sign has in entry n of the active list.
    int16_t MostPages(int n) {
        size_t most = 0;
        for (int16_t s : set_) most = std::max(most, Of(n, s).size());
        return static_cast<int16_t>(most);
    }
    // The sign holds an edit a Save would store.
    bool Pending(int16_t s) { return screens_[s].Edited(); }
    bool Unstored() {
        for (int16_t s : Editable())
            if (Pending(s)) return true;
        return false;
    }
    // A code no destination has yet, picked from the codes the sequences use.
    std::optional<std::string> AFreeCode() {
        std::vector<std::string> free;
        for (const std::string& c : kCodes) {
            bool taken = false;
            for (const auto& [k, code] : codes_of_) taken = taken || code == c;
            if (!taken) free.push_back(c);
        }
        if (free.empty()) return std::nullopt;
        return free[static_cast<size_t>(Pick(static_cast<int>(free.size())))];
    }
    // What the number box shows for entry n of a list.
    std::string Box(size_t list, int n) const {
        if (list == 0 && codes_) {
            const auto it = codes_of_.find(n);
            return it == codes_of_.end() ? std::to_string(n) : it->second;
        }
        return std::to_string(n);
    }
    // A sign's page as a load at page q shows it: the page of that number,
    // a sign's only page on every page, else nothing of the entry.
    Screen LoadedAt(int n, int16_t s, int16_t q) {
        const Pages& pages = Of(n, s);
        if (static_cast<size_t>(q) <= pages.size()) return CameUp(pages[static_cast<size_t>(q - 1)], {true, list_, n, q});
        if (pages.size() == 1) return CameUp(pages[0], {true, list_, n, 1});
        return CameUp(Look{});
    }
    // Every editable sign shows what a load of entry n at page q shows.
    void ShowLoaded(int n, int16_t q) {
        for (int16_t s : Editable()) screens_[s] = LoadedAt(n, s, q);
        // The route-number box, hidden with the extra texts, takes their
        // route number, which is none.
        if (!Dest() && Shown(kLine)) screens_[kLine] = CameUp(Look{});
        shown_ = {true, list_, n};
    }
    // The page stored a sign shows at page q of entry n: q, its only page,
    // or none (0).
    int16_t PageAt(int n, int16_t s, int16_t q) {
        const size_t pages = Of(n, s).size();
        if (q >= 1 && static_cast<size_t>(q) <= pages) return q;
        return pages == 1 ? int16_t{1} : int16_t{0};
    }
    // The entry the pictures show, else the one named.
    int PicturesEntry() { return shown_.valid && shown_.list == list_ ? shown_.entry : Target(); }
    // The most pages a shown sign but the route-number box has in entry n.
    int16_t MostPagesBesideTheBox(int n) {
        size_t most = 0;
        for (int16_t s : set_)
            if (s != kLine) most = std::max(most, Of(n, s).size());
        return static_cast<int16_t>(most);
    }
    // The page shown changed to q. A page of the entry the pictures show:
    // every editable sign shows what a load at q shows there. A new page:
    // they keep what they show, as the start of it. The route-number box
    // shows the route number on every page and stays.
    void ShowStoredPage(int16_t q) {
        const int n = PicturesEntry();
        if (q > MostPagesBesideTheBox(n)) return;
        for (int16_t s : Editable())
            if (s != kLine) screens_[s] = LoadedAt(n, s, q);
        shown_ = {true, list_, n};
    }
    // The change time a load shows: the one its current sign's pages change
    // at, for one of two pages or more; else the entry's own time (the
    // default for an entry that holds nothing).
    std::optional<int> LoadedTime(int n) {
        if (!Used(list_, n)) return kDefaultTime;
        if (Dest() && Of(n, current_).size() >= 2) return MetaOf(list_, n).pageTime[current_];
        return MetaOf(list_, n).time;
    }
    // A double click on entry n's line, past the question.
    void DoubleClicked(int n) {
        marked_[list_] = n;
        LoadModel(n);
    }
    // A load of entry n (a double click, Enter, a reload): a destination
    // other than the one the pictures show starts on page 1; that one keeps
    // its page as far as a shown sign has it. The changing texts show when a
    // shown sign has two pages or more, and stay as they were for the entry
    // the pictures show.
    void LoadModel(int n) {
        bool other = !shown_.Is(list_, n);
        // With codes, codes that no destination holds (typed and not stored,
        // or emptied) all stand for the free record: the window takes them
        // for one entry.
        if (Dest() && codes_ && shown_.valid && shown_.list == 0 && !Used(0, shown_.entry) && !Used(0, n)) other = false;
        const int16_t most = MostPages(n);
        if (most == 0) page_ = 1;
        else if (most < page_) page_ = most;
        if (Dest() && other) page_ = 1;
        frame_ = most > 1 || (frame_ && !other);
        target_[list_] = n;
        timeBox_ = LoadedTime(n);
        // An entry that holds nothing (its last page went) has no Blackout.
        if (Dest()) blackout_ = Used(0, n) && metas_[0].count(n) ? MetaOf(0, n).flag : std::optional<bool>(false);
        ShowLoaded(n, page_);
    }

    // What a Save does with a sign: stores what it shows, keeps the page it
    // shows as loaded (the very page a load of the entry named shows there,
    // unedited), or nothing (the sign shows nothing of an entry's, or the
    // user emptied it where the entry has no page to take).
    enum class Does { Nothing, Keep, Store };
    Does WhatSaveDoes(int16_t s) {
        const Screen& sc = screens_[s];
        // Save and new leaves a page the window moved on to, that no sign
        // edited, as it is: not stored.
        if (newPageUntouched_ && s != kLine) return Does::Nothing;
        const int16_t at = PageAt(Target(), s, page_);
        // An emptied sign takes the page off the entry named; where that
        // has no such page there is nothing to take: a sign of one page
        // emptied on a later page keeps it. The route-number sign holds one
        // text, shown on every page.
        if (sc.Edited() && sc.look.Empty())
            return (s == kLine ? !Of(Target(), s).empty() : Stored(Target(), s, page_).has_value()) ? Does::Store
                                                                                                   : Does::Nothing;
        if (sc.Edited()) return Does::Store;
        if (!sc.origin.valid) return Does::Nothing;
        if (sc.origin.list == list_ && sc.origin.entry == Target() && sc.origin.page == at &&
            Stored(Target(), s, at).has_value() &&
            Screen::AtLeftAsNone(*Stored(Target(), s, at)) == Screen::AtLeftAsNone(sc.base))
            return Does::Keep;
        return sc.look.Empty() ? Does::Nothing : Does::Store;
    }
    // What a Save into another entry than the one the pictures show would
    // change of what that entry holds: a page replaced or deleted (a page a
    // sign takes as a new one replaces nothing), its route number (also one
    // given where it had none), its
    // change time (its own, or the one the pages of a sign it writes take
    // turns at) and its Blackout. Unknown where a tool wrote the value.
    struct Changes {
        bool pages = false, deleted = false, route = false;
        std::optional<bool> time = false, flag = false;
        // The replace question comes: yes, no, or unknown.
        std::optional<bool> Asked() const {
            if (pages || route || time == true || flag == true) return true;
            if (!time || !flag) return std::nullopt;
            return false;
        }
    };
    Changes SaveChanges() {
        Changes c;
        const int n = Target();
        if (shown_.Is(list_, n) || !Used(list_, n)) return c;
        bool writes = false;
        auto differs = [](const std::optional<int>& a, const std::optional<int>& b) -> std::optional<bool> {
            if (!a || !b) return std::nullopt;
            return *a != *b;
        };
        for (int16_t s : Editable()) {
            const Does d = WhatSaveDoes(s);
            if (d == Does::Nothing) continue;
            writes = true;
            const Pages& pages = Of(n, s);
            if (s == kLine) {
                // A route number where there was none changes it too.
                const std::string old = pages.empty() ? std::string() : pages[0].text;
                if (d == Does::Store && old != screens_[s].look.AsStored().text) c.route = true;
                continue;
            }
            // A page that already holds what the sign shows is not asked
            // about: nothing of it changes.
            const std::optional<Look> held = Stored(n, s, page_);
            const Look shows = screens_[s].look.AsStored();
            if (d == Does::Store && held && !(Screen::AtLeftAsNone(*held) == Screen::AtLeftAsNone(shows))) {
                c.pages = true;
                c.deleted = c.deleted || shows.Empty();
            }
            // The time its pages take turns at, where it keeps two pages
            // or more.
            const bool takesOff = d == Does::Store && shows.Empty() && held;
            if (pages.size() >= 2 && pages.size() - (takesOff ? 1 : 0) >= 2 && c.time == false)
                c.time = differs(MetaOf(list_, n).pageTime[s], timeBox_);
        }
        if ((Dest() || writes) && c.time == false) c.time = differs(MetaOf(list_, n).time, timeBox_);
        if (Dest()) {
            const std::optional<bool> flag = MetaOf(0, n).flag;
            c.flag = flag && blackout_ ? std::optional<bool>(*flag != *blackout_) : std::nullopt;
        }
        // An entry whose every page goes is gone: its change time and
        // Blackout go with it, and are not named.
        bool left = false;
        const std::vector<int16_t> editable = Editable();
        for (int16_t s : kAllSigns) {
            size_t pages = Of(n, s).size();
            if (std::find(editable.begin(), editable.end(), s) != editable.end()) {
                const Does d = WhatSaveDoes(s);
                const bool emptied = screens_[s].look.AsStored().Empty();
                if (d == Does::Keep || (d == Does::Store && !emptied)) left = true;
                if (d == Does::Store && emptied && pages > 0) --pages;
            }
            left = left || pages > 0;
        }
        if (!left) c.time = c.flag = false;
        return c;
    }
    // The replace question names each change: the page of a sign, the
    // route number, the change time, the Blackout.
    void ExpectNamed(const Changes& c, const std::string& what) {
        const std::string& q = ui_->replaceText;
        auto check = [&](std::optional<bool> changes, const char* word) {
            if (changes && (q.find(word) != std::string::npos) != *changes && fault_.empty())
                fault_ = "the replace question at " + what + (*changes ? " does not name " : " names ") + word + ": " + q;
        };
        check(c.pages, ", text ");
        // A sign's page deleted (the route number's line says its own).
        bool deleted = false;
        std::stringstream lines(q);
        for (std::string line; std::getline(lines, line);)
            deleted = deleted || (line.find(": page ") != std::string::npos && line.find(" is deleted") != std::string::npos);
        if (deleted != c.deleted && fault_.empty())
            fault_ = "the replace question at " + what + (c.deleted ? " does not say" : " says") + " that a page is deleted: " + q;
        check(c.route, "Route number");
        check(c.time, "Change time");
        check(c.flag, "Blackout");
    }
    // The question came as predicted (where the model knows), and named
    // what changes. True when it came.
    bool ReplaceQuestionCame(int before, const Changes& c, const std::string& what) {
        const bool asked = ui_->replaceQuestions > before;
        if (const std::optional<bool> expected = c.Asked()) ExpectReplaceQuestion(before, *expected, what);
        if (asked) ExpectNamed(c, what);
        return asked;
    }
    // The Save's own work: every sign as decided, the change time and the
    // blackout box.
    // A sign whose page went to another page number, or was taken off,
    // then shows what the entry holds at the page shown.
    void StoreShown() {
        const int n = Target();
        bool any = false;
        std::vector<int16_t> emptied;
        for (int16_t s : Editable()) {
            const Does d = WhatSaveDoes(s);
            if (d == Does::Nothing) {
                // After a Save nothing counts as changed. Emptied on a page
                // it does not have, a sign of the entry shown keeps its
                // pages and shows what it holds there (below).
                Screen& sc = screens_[s];
                if (sc.Edited() && sc.look.Empty() && s != kLine) emptied.push_back(s);
                if (sc.Edited()) sc = CameUp(sc.look);
                continue;
            }
            any = true;
            Screen& sc = screens_[s];
            int16_t landed = PageAt(n, s, page_);
            if (d == Does::Store) landed = Store(n, s, page_, sc.look);
            MetaOf(list_, n).pageTime[s] = timeBox_;
            sc.base = sc.look;
            sc.origin = {true, list_, n, landed};
            const size_t pages = Of(n, s).size();
            if (s != kLine && (landed == 0 || (landed != page_ && pages != 1))) sc = LoadedAt(n, s, page_);
        }
        if (any) {
            shown_ = {true, list_, n};
            marked_[list_] = Used(list_, n) ? n : -1;
            MetaOf(list_, n).time = timeBox_;
        }
        if (shown_.Is(list_, n))
            for (int16_t s : emptied) screens_[s] = LoadedAt(n, s, page_);
        if (Dest() && Used(0, n)) {
            MetaOf(0, n).time = timeBox_;
            MetaOf(0, n).flag = blackout_;
        }
    }
    // The route-number sign holds one text: a Save replaces it. A page is
    // stored as a Save stores it (a sign with fewer pages takes it as its
    // next one); an empty one is taken off. The page it stands on, 0 when
    // taken off.
    int16_t Store(int n, int16_t s, int16_t q, const Look& shown) {
        const Look look = shown.AsStored();
        Pages& pages = Of(n, s);
        if (look.Empty()) {
            if (s == kLine) pages.clear();
            else if (static_cast<size_t>(q) <= pages.size()) pages.erase(pages.begin() + (q - 1));
            return 0;
        }
        if (s == kLine) {
            pages = {look};
            return 1;
        }
        if (static_cast<size_t>(q) <= pages.size()) {
            pages[static_cast<size_t>(q - 1)] = look;
            return q;
        }
        pages.push_back(look);
        return static_cast<int16_t>(pages.size());
    }
    int NextFree(int from, int16_t s) {
        for (int n = from + 1; n <= Top(); ++n)
            if (Of(n, s).empty()) return n;
        return from;
    }
    // Everything the user knows of entry n of the active list moves to
    // number m (whatever stood there goes).
    void MoveEntry(int n, int m) {
        model_[list_][m] = model_[list_][n];
        metas_[list_][m] = metas_[list_][n];
        model_[list_].erase(n);
        metas_[list_].erase(n);
    }
    // What the pictures came from and the entry a load came from follow
    // their records.
    void FollowMoves(const std::function<int(int)>& moved) {
        for (auto& [s, sc] : screens_)
            if (sc.origin.valid && sc.origin.list == list_) sc.origin.entry = moved(sc.origin.entry);
        if (shown_.valid && shown_.list == list_) shown_.entry = moved(shown_.entry);
    }
    // Insert before number n: the entries from n up to the first free number
    // move up one by one, n is free.
    void OpenGapAt(int n) {
        int free = n;
        while (free < Top() && Used(list_, free)) ++free;
        for (int j = free - 1; j >= n; --j) MoveEntry(j, j + 1);
        model_[list_].erase(n);
        metas_[list_].erase(n);
        MetaOf(list_, n).time = timeBox_;
        MetaOf(list_, n).flag = false;
        FollowMoves([n, free](int k) { return k >= n && k < free ? k + 1 : k; });
    }
    // An entry emptied in insert mode: the entries behind it up to the
    // first free number, or up to the last in use, move down by one.
    void CloseGapAt(int n) {
        int last = 0;
        for (const auto& [k, signs] : model_[list_])
            if (Used(list_, k)) last = std::max(last, k);
        int k = n + 1;
        while (k < Top() && Used(list_, k) && k < last) ++k;
        for (int j = n; j < k; ++j) MoveEntry(j + 1, j);
        FollowMoves([n, k](int m) { return m > n && m <= k ? m - 1 : m; });
    }

    // ------------------------------------------------------------ driving the window

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::string Word(size_t most) {
        std::string w;
        const int len = 1 + Pick(3);
        for (int i = 0; i < len && w.size() < most; ++i) w += static_cast<char>('A' + Pick(8));
        return w;
    }
    std::string SetName() const { return SetNameOf(set_); }
    // The line of entry n in its list box: its code heads it with codes on.
    int LineOf(bool dest, int n) const {
        const ListModel& list = ScenarioWindow::List(dest);
        for (int i = 0; i < list.ListCount(); ++i) {
            const std::string line = list.List(i);
            if (dest && codes_ ? Left(line, 4) == PadCode(Box(0, n)) : ListLineNumber(line) == n) return i;
        }
        return -1;
    }
    // A double click on the entry's line: its first press chooses the line.
    void DoubleClick(bool dest, int n) {
        window_->focused = dest ? "DestList" : "ExtraList";
        gListChoiceAtPress = CurrentListChoice(dest);
        window_->ClickLine(dest, LineOf(dest, n));
        ListClick(dest);
        LoadListEntry(dest);
        window_->focused = gTextSignActive ? "K2000_pct" : "K4000_pct";
    }
    // The answer to "changes will be lost" when it comes; true for OK.
    bool AnswerLoss(bool mayCancel) {
        const bool ok = !mayCancel || Pick(3) != 0;
        ui_->loseAnswer = ok ? vbOK : vbCancel;
        return ok;
    }
    // The question came as the model says it must.
    void ExpectQuestion(int before, bool expected, const std::string& what) {
        const bool asked = ui_->questions > before;
        if (asked != expected && fault_.empty()) {
            fault_ = std::string("the question \"changes will be lost\" ") + (asked ? "came" : "did not come") + " at " + what;
            // What each edited sign showed, and what it showed when it came up.
            for (const auto& [sign, screen] : screens_)
                if (screen.Edited())
                    fault_ += "; sign " + std::to_string(sign) + " shows " + screen.look.Describe() + ", came up as " +
                              screen.base.Describe();
        }
    }
    void ExpectReplaceQuestion(int before, bool expected, const std::string& what) {
        const bool asked = ui_->replaceQuestions > before;
        if (asked != expected && fault_.empty())
            fault_ = std::string("the replace question ") + (asked ? "came" : "did not come") + " at " + what + " into " +
                     Box(list_, Target()) + ", the pictures showing " + (shown_.valid ? std::to_string(shown_.entry) : "nothing");
    }
    void TypeKeys(int16_t sign, const std::string& text) {
        for (unsigned char c : text) {
            int16_t key = c;
            if (sign == kText) K2000_pct_KeyPress(key);
            else K4000_pct_KeyPress(key);
        }
    }
    void PressEnd(int16_t sign) {
        if (sign == kText) K2000_pct_KeyDown(35, 0);
        else K4000_pct_KeyDown(35, 0);
    }

    // ------------------------------------------------------------ the actions

    // The kinds of step, by name, with their weights in the random choice.
    struct Kind {
        const char* name;
        int weight;
        std::string (Scenario::*run)();
    };
    std::vector<Kind> Kinds() const {
        const bool graphic = !TextMode();
        const bool tools = !codes_;  // the tools that make new destinations give them codes of their own
        return {
            {"load", 6, &Scenario::Load},
            {"click", graphic ? 6 : 0, &Scenario::ChooseSign},
            {"type", 16, &Scenario::Type},
            {"enter", 4, &Scenario::EnterRows},
            {"backspace", 4, &Scenario::Backspace},
            {"align", graphic ? 5 : 0, &Scenario::AlignAndType},
            {"deleteall", 3, &Scenario::DeleteAll},
            {"invert", graphic ? 3 : 0, &Scenario::Invert},
            {"changing", frame_ ? 2 : 20, &Scenario::TickChangingTexts},
            {"page", frame_ ? (page_ == 1 ? 40 : 4) : 0, &Scenario::PageOption},
            {"time", 2, &Scenario::ChangeTime},
            {"blackout", Dest() ? 2 : 0, &Scenario::Blackout},
            {"save", 15, &Scenario::Save},
            {"savenew", tools ? 2 : 0, &Scenario::SaveNew},
            {"savethennew", frame_ && tools ? 3 : 0, &Scenario::SaveThenSaveAndNew},
            {"blackoutnew", Dest() && tools ? 1 : 0, &Scenario::BlackoutThenSaveAndNew},
            {"remove", 3, &Scenario::Remove},
            {"number", 4, &Scenario::TypeNumber},
            {"line", 3, &Scenario::ClickLine},
            {"filesave", 1, &Scenario::FileSave},
            {"paste", Dest() ? 2 : 0, &Scenario::Paste},
            {"signs", Dest() ? 4 : 0, &Scenario::ShowSigns},
            {"switch", 2, &Scenario::Switch},
            {"picture", graphic && tools ? 2 : 0, &Scenario::OnePicture},
            {"pictureover", graphic && tools ? 1 : 0, &Scenario::PictureOver},
            {"yestoall", graphic && tools ? 1 : 0, &Scenario::YesToAllThenPicture},
            {"pictures", graphic && Dest() && tools ? 1 : 0, &Scenario::Pictures},
            {"import", tools ? 2 : 0, &Scenario::ImportText},
            {"open", graphic ? 1 : 0, &Scenario::OpenProject},
            {"pastefull", graphic ? 2 : 0, &Scenario::PasteIntoAFullSign},
            {"down", graphic ? 2 : 0, &Scenario::DownAtTheLastRow},
            {"elsewhere", 4, &Scenario::Elsewhere},
            {"onepage", page_ > 1 ? 6 : 0, &Scenario::EmptyASignOfOnePage},
            {"lastpage", 1, &Scenario::SavePagesToTheEnd},
            {"supercopy", Dest() ? 2 : 0, &Scenario::SuperCopyThenStore},
            {"generate", Dest() ? 2 : 0, &Scenario::GenerateThenStore},
        };
    }
    // A step of the named kind (KIVAR_SCENARIO_STEPS), else a random one.
    std::string RandomAction(const std::string& named, std::string& kind) {
        const std::vector<Kind> kinds = Kinds();
        for (const Kind& k : kinds)
            if (named == k.name) {
                kind = k.name;
                return k.weight > 0 ? (this->*k.run)() : named + " (not offered here)";
            }
        int total = 0;
        for (const Kind& k : kinds) total += k.weight;
        int r = Pick(total);
        for (const Kind& k : kinds) {
            if (r < k.weight) {
                kind = k.name;
                return (this->*k.run)();
            }
            r -= k.weight;
        }
        return "none";
    }

    std::vector<int> UsedEntries(size_t list) {
        std::vector<int> used;
        for (const auto& [n, signs] : model_[list])
            if (Used(list, n)) used.push_back(n);
        return used;
    }
    std::string Load() {
        const std::vector<int> used = UsedEntries(list_);
        if (used.empty()) return "load (no line)";
        const int n = Pick(4) == 0 && Used(list_, Target()) ? Target() : used[static_cast<size_t>(Pick(static_cast<int>(used.size())))];
        if (LineOf(Dest(), n) < 0) return "load (no line)";
        const bool expected = Unstored();
        const bool ok = AnswerLoss(expected);
        const int before = ui_->questions;
        DoubleClick(Dest(), n);
        ExpectQuestion(before, expected, "the load");
        if (expected && !ok) return "load " + Box(list_, n) + ", Cancel";
        DoubleClicked(n);
        return "load " + Box(list_, n) + (expected ? ", OK" : "");
    }
    // A single click on a line or a number typed, then Remove, Delete all
    // and Save, or Save: nothing the pictures do not show goes or changes
    // but after a question that names it.
    std::string Elsewhere() {
        std::string what = Pick(2) == 0 ? ClickLine() : TypeNumber();
        if (!fault_.empty()) return what;
        switch (Pick(3)) {
            case 0: return what + "; " + Remove();
            case 1: what += "; " + DeleteAll();
            [[fallthrough]];
            default: return what + "; " + Save();
        }
    }
    // On a page above 1, a sign of one page emptied and saved: it keeps its
    // page, which it shows on every page.
    std::string EmptyASignOfOnePage() {
        const int n = PicturesEntry();
        for (int16_t s : Editable()) {
            if (s == kLine || Of(n, s).size() != 1 || screens_[s].look.Empty()) continue;
            if (s != current_) {
                if (TextMode() || !IsGraphic(s)) continue;
                window_->ChangeAddress(PictureIndex(s), true, true);
                current_ = s;
            }
            const std::string what = "on page " + std::to_string(page_) + ", " + SignInfoOf(s).Name + " of one page: ";
            return what + DeleteAll() + "; " + Save();
        }
        return "onepage (no sign of one page shows it)";
    }
    std::string ChooseSign() {
        std::vector<int16_t> graphics;
        for (int16_t a : kGraphicSigns)
            if (Shown(a)) graphics.push_back(a);
        const int16_t s = graphics[static_cast<size_t>(Pick(static_cast<int>(graphics.size())))];
        window_->ChangeAddress(PictureIndex(s), true, true);
        current_ = s;
        return "click " + SignInfoOf(s).Name;
    }
    // The sign the keys go to: the current sign, or the route-number box.
    int16_t TypingSign() {
        if (Dest() && Shown(kLine) && Pick(5) == 0) return kLine;
        return current_;
    }
    std::string Type() {
        const int16_t s = TypingSign();
        Screen& sc = screens_[s];
        if (s == kLine) {
            const std::string digits = std::to_string(Pick(10));
            if (sc.look.text.size() + digits.size() > Room(kLine)) return "type (the box is full)";
            window_->routeBox += digits;
            if (const auto t = RouteNoBoxChanged(window_->routeBox)) window_->routeBox = *t;
            sc.look.text += digits;
            return "type " + digits + " in the route-number box";
        }
        if (sc.look.HasGraphic()) return "type (a page of graphic)";
        const std::string word = Word(RoomLeft(s, sc.look.text));
        if (word.empty()) return "type (the sign is full)";
        if (s != kText && gCurrentFontCode != "1") ReadCharMap("1");
        if (sc.look.text.empty() && s != kText) sc.look.align = ToolbarAlignment(*window_);
        PressEnd(s);
        TypeKeys(s, word);
        sc.look.text += word;
        return "type " + word + " on " + SignInfoOf(s).Name;
    }
    // The cursor to the end of the last row: Page Down as often as rows
    // can follow, then End.
    void ToLastRow(int16_t sign) {
        if (sign != kText)
            for (int i = 0; i < 10; ++i) K4000_pct_KeyDown(34, 0);
        PressEnd(sign);
    }
    void PressEnter(int16_t sign) {
        int16_t key = 13;
        if (sign == kText) K2000_pct_KeyPress(key);
        else K4000_pct_KeyPress(key);
    }
    // Enter at the end of the text, then a word. A sign takes a new row only
    // where it has dots: on a full sign (every row it shows holds text) the
    // Enter is refused, with a word that there is no room for another row
    // on a graphic sign, and the word goes on in the last row. Half the time
    // the sign is filled first, a row and a word at a time.
    std::string EnterRows() {
        const int16_t s = current_;
        Screen& sc = screens_[s];
        if (sc.look.HasGraphic()) return "enter (a page of graphic)";
        if (sc.look.text.empty()) return "enter (an empty sign)";
        if (s != kText && gCurrentFontCode != "1") ReadCharMap("1");
        ToLastRow(s);
        std::string what = "enter on " + SignInfoOf(s).Name + ":";
        auto enterAndType = [&]() {
            // Enter in an empty last row (its characters deleted) does
            // nothing.
            const bool emptyRow = sc.look.text.back() == '\r';
            const bool refused = !emptyRow && RowsOf(sc.look.text) >= RowsShown(s);
            const size_t messages = ui_->messages.size();
            PressEnter(s);
            const size_t said = ui_->messages.size() - messages;
            if (said != (refused && s != kText ? 1u : 0u) && fault_.empty())
                fault_ = "Enter " + std::string(refused ? "at the end of a full sign" : "with room for a row") + " gave " +
                         std::to_string(said) + " messages";
            if (!refused && !emptyRow) sc.look.text += '\r';
            const std::string word = Word(RoomLeft(s, sc.look.text));
            TypeKeys(s, word);
            sc.look.text += word;
            what += refused ? " refused, " + word : emptyRow ? " in the empty row, " + word : " row " + word;
        };
        if (Pick(2) == 0)
            while (RowsOf(sc.look.text) < RowsShown(s) && fault_.empty()) enterAndType();
        enterAndType();
        return what;
    }
    std::string Backspace() {
        Screen& sc = screens_[current_];
        if (sc.look.text.empty() || sc.look.HasGraphic()) return "backspace (nothing to delete)";
        PressEnd(current_);
        int16_t key = 8;
        if (current_ == kText) K2000_pct_KeyPress(key);
        else K4000_pct_KeyPress(key);
        sc.look.text.pop_back();
        sc.look.Normalise();
        return "backspace on " + SignInfoOf(current_).Name;
    }
    // A toolbar alignment button, then keys: no key may be lost.
    std::string AlignAndType() {
        Screen& sc = screens_[current_];
        if (sc.look.HasGraphic()) return "align (a page of graphic)";
        // The button sets the row of the cursor; the model keeps one
        // alignment for the rows.
        if (RowsOf(sc.look.text) > 1) return "align (a sign of rows)";
        const int16_t align = static_cast<int16_t>(1 + Pick(3));
        const std::string word = Word(RoomLeft(current_, sc.look.text));
        if (word.empty()) return "align (the sign is full)";
        if (gCurrentFontCode != "1") ReadCharMap("1");
        ToolbarMouseMove();
        ToolbarKey(align == 1 ? "Left" : align == 2 ? "Right" : "Center", false);
        UpdatePenSizeKeys();
        PressEnd(current_);
        TypeKeys(current_, word);
        sc.look.align = align;
        sc.look.text += word;
        return "align " + std::to_string(align) + " then type " + word + " on " + SignInfoOf(current_).Name;
    }
    std::string DeleteAll() {
        DeleteAllOnSign();
        screens_[current_].look = Look{};
        return "delete all on " + SignInfoOf(current_).Name;
    }
    std::string Invert() {
        Screen& sc = screens_[current_];
        if (sc.look.text.empty() || !sc.look.picture.empty() || sc.look.opaque) return "invert (no text)";
        InvertTextToGraph();
        // The text inverted is kept as a Save stores it.
        if (!sc.look.inverted) sc.look = sc.look.AsStored();
        sc.look.inverted = !sc.look.inverted;
        return std::string(sc.look.inverted ? "invert " : "invert back ") + SignInfoOf(current_).Name;
    }
    std::string TickChangingTexts() {
        window_->checkValue = window_->changingTexts = !window_->checkValue;
        window_->ChangingTextsClicked();
        frame_ = !frame_;
        return frame_ ? "changing texts on" : "changing texts off";
    }
    std::string PageOption() {
        std::vector<int16_t> offered;
        for (int16_t n = 1; n <= kPageOptions; ++n)
            if (n != page_ && window_->optionEnabled[n] && (n <= gNumberOfChangingTexts || window_->optionVisible[n]))
                offered.push_back(n);
        if (offered.empty()) return "page (none offered)";
        std::vector<int16_t> above;
        for (int16_t n : offered)
            if (n > 1) above.push_back(n);
        const std::vector<int16_t>& from = !above.empty() && Pick(6) != 0 ? above : offered;
        const int16_t q = from[static_cast<size_t>(Pick(static_cast<int>(from.size())))];
        // A page of the entry the pictures show comes up on every sign but
        // the route-number box: an edit there goes. A new page starts from
        // what they show.
        bool expected = false;
        if (q <= MostPagesBesideTheBox(PicturesEntry()))
            for (int16_t s : Editable())
                if (s != kLine && Pending(s)) expected = true;
        const bool ok = AnswerLoss(expected);
        const int before = ui_->questions;
        window_->SelectPageOption(q);
        PageOptionClicked(q);
        ExpectQuestion(before, expected, "the click on page " + std::to_string(q));
        if (expected && !ok) return "page " + std::to_string(q) + ", Cancel";
        page_ = q;
        ShowStoredPage(q);
        return "page " + std::to_string(q) + (expected ? ", OK" : "");
    }
    std::string ChangeTime() {
        const int t = 1 + Pick(9);
        ChangeTimeLeft(std::to_string(t));
        timeBox_ = t;
        return "time " + std::to_string(t);
    }
    std::string Blackout() {
        BlackoutBoxClicked(!window_->blackOut);
        if (blackout_) blackout_ = !*blackout_;
        return window_->blackOut ? "blackout on" : "blackout off";
    }
    // With the changing texts shown, a Save (which may go on to a page after
    // the last one, starting from what the signs show) and at once Save and
    // new: a page nobody typed on is not stored.
    std::string SaveThenSaveAndNew() {
        const std::string saved = Save();
        if (!fault_.empty()) return saved;
        return saved + "; " + SaveNew();
    }
    // Blackout ticked, then Save and new: the next entry starts with it off.
    std::string BlackoutThenSaveAndNew() {
        std::string what = Blackout();
        if (!window_->blackOut) what += ", " + Blackout();
        return what + "; " + SaveNew();
    }
    // After a Save (mode 1): with the changing texts shown the marker goes on
    // to the next page (up to a new one after the last; the options go up to
    // the last page, eight at least) and every sign that has that page shows
    // it; hidden, a destination stays and an extra text goes on to the next
    // line, which is loaded.
    void MoveOn() {
        const int n = Target();
        if (frame_) {
            const int16_t most = MostPages(n);
            if (page_ > most) return;
            if (page_ < most) marked_[list_] = n;
            // On the last page option the Save says so and stays.
            if (page_ == most && page_ >= offered_) lastPageToSay_ = true;
            page_ = std::max(page_, std::min<int16_t>({static_cast<int16_t>(page_ + 1), static_cast<int16_t>(most + 1),
                                                        std::max<int16_t>(offered_, most)}));
            ShowStoredPage(page_);
        } else if (Dest()) {
            if (LineOf(true, n) >= 0) marked_[list_] = n;
        } else {
            int next = 0;
            for (const auto& [m, signs] : model_[list_])
                if (m > n && Used(list_, m)) {
                    next = m;
                    break;
                }
            if (next) {
                marked_[list_] = next;
                LoadModel(next);
            }
        }
    }
    // Whether the store-or-insert choice comes: in insert mode, with the
    // changing texts hidden, on a page of the current sign that holds
    // something.
    bool InsertChoiceComes() {
        if (!insertMode_ || frame_) return false;
        const Pages& pages = Of(Target(), current_);
        // A sign of one page holds it on every page.
        const Look* l = pages.size() == 1                              ? &pages[0]
                        : static_cast<size_t>(page_) <= pages.size() ? &pages[static_cast<size_t>(page_ - 1)]
                                                                       : nullptr;
        // A text sign's page holds its places even when they are blank.
        return l && (current_ == kText || !l->Empty());
    }
    std::string Save() {
        if (InsertChoiceComes()) return SaveWithChoice();
        const Changes changes = SaveChanges();
        const bool yes = Pick(3) != 0;
        ui_->replaceAnswer = yes ? kReplaceYes : kReplaceNo;
        const int before = ui_->replaceQuestions;
        const size_t said = ui_->messages.size();
        SaveDestOrExtra();
        const bool expected = ReplaceQuestionCame(before, changes, "Save");
        ui_->replaceAnswer = kReplaceYes;
        if (expected && !yes) return "save into " + Box(list_, Target()) + ", No";
        const std::map<int16_t, Screen> atSave = screens_;
        const int16_t pageAtSave = page_;
        const SaveInto into = BeforeSave();
        StoreShown();
        ExpectLoadShowsWhatASaveStored(atSave, pageAtSave);
        ShowWhatTheEntryHolds(into);
        lastPageToSay_ = false;
        MoveOn();
        ExpectLastPageMessage(said);
        OfferChangingTexts(into);
        return "save into " + Box(list_, Target()) + (expected ? ", Yes" : "");
    }
    // A Save into another entry than the pictures show: the signs that show
    // nothing of an entry's, which it does not write.
    struct SaveInto {
        bool another = false;
        std::vector<int16_t> showingNothing;
    };
    SaveInto BeforeSave() {
        SaveInto into;
        into.another = !shown_.Is(list_, Target());
        for (int16_t s : Editable())
            if (s != kLine && WhatSaveDoes(s) == Does::Nothing) into.showingNothing.push_back(s);
        return into;
    }
    // Once the Save wrote into that entry, those signs show what it holds at
    // the page shown.
    void ShowWhatTheEntryHolds(const SaveInto& into) {
        if (!into.another || !shown_.Is(list_, Target())) return;
        for (int16_t s : into.showingNothing) screens_[s] = LoadedAt(Target(), s, page_);
    }
    // ... and an entry of more pages shows its changing texts, as a load of
    // it does (the button's next step went by what the window showed).
    void OfferChangingTexts(const SaveInto& into) {
        if (into.another && shown_.Is(list_, Target()) && !frame_ && MostPages(Target()) > 1) frame_ = true;
    }
    // The rule a Save keeps, in a user's words: loading the entry it named
    // shows on every shown sign what that sign showed at the Save. Aside: a
    // picture the program emptied (it shows nothing of an entry's and keeps
    // the sign's pages), a sign the user emptied (the page is taken off),
    // and a page a sign with fewer pages took as its next one.
    void ExpectLoadShowsWhatASaveStored(const std::map<int16_t, Screen>& atSave, int16_t page) {
        const int n = Target();
        for (int16_t s : Editable()) {
            const Screen& was = atSave.at(s);
            if (was.look.Empty() || (!was.origin.valid && !was.Edited())) continue;
            const size_t pages = Of(n, s).size();
            if (s != kLine && static_cast<size_t>(page) > pages && pages != 1) continue;
            const Look loaded = LoadedAt(n, s, page).look;
            if (!(Screen::AtLeftAsNone(loaded) == Screen::AtLeftAsNone(was.look)) && fault_.empty())
                fault_ = "after the Save a load of " + Box(list_, n) + " would show " + loaded.Describe() + " on " +
                         SignInfoOf(s).Name + ", which showed " + was.look.Describe();
        }
    }
    // In insert mode: replace, insert before or insert after.
    std::string SaveWithChoice() {
        const int n = Target();
        const int16_t choice = static_cast<int16_t>(n < Top() - 1 ? 1 + Pick(3) : 1 + Pick(2));
        window_->answer = choice;
        const SaveInto into = BeforeSave();
        // The choice names what Replace would change of what the pictures
        // do not show, and Replace is the answer: nothing more is asked. An
        // insert replaces nothing.
        const Changes changes = choice == 1 ? SaveChanges() : Changes{};
        ui_->replaceAnswer = kReplaceNo;
        const int before = ui_->replaceQuestions;
        SaveDestOrExtra();
        ExpectReplaceQuestion(before, false, "Save, replace");
        if (choice == 1 && changes.Asked() && *changes.Asked() == window_->choiceChanges.empty() && fault_.empty())
            fault_ = "the store-or-insert choice " + std::string(window_->choiceChanges.empty() ? "names no change" : "names changes") +
                     " of " + Box(list_, n) + ", the pictures showing " + (shown_.valid ? std::to_string(shown_.entry) : "nothing");
        ui_->replaceAnswer = kReplaceYes;
        if (choice == 1) {
            StoreShown();
            ShowWhatTheEntryHolds(into);
            MoveOn();
            OfferChangingTexts(into);
            return "save into " + Box(list_, n) + ", replace";
        }
        const int at = choice == 3 ? n + 1 : n;
        OpenGapAt(at);
        target_[list_] = at;
        StoreShown();
        MoveOn();
        // The list is built anew with the line of the entry chosen, and the
        // entry loaded again.
        LoadModel(Target());
        marked_[list_] = LineOf(Dest(), Target()) >= 0 ? Target() : -1;
        return std::string("save, insert ") + (choice == 2 ? "before " : "after ") + std::to_string(n);
    }
    std::string SaveNew() {
        // A page after the last one, which the window moved on to after a
        // Save, and which no sign was edited on since.
        const std::vector<int16_t> editable = Editable();
        size_t most = 0;
        for (int16_t s : set_)
            if (s != kLine) most = std::max(most, Of(Target(), s).size());
        newPageUntouched_ = shown_.Is(list_, Target()) && static_cast<size_t>(page_) > most &&
                            std::none_of(editable.begin(), editable.end(),
                                         [this](int16_t s) { return s != kLine && screens_[s].Edited(); });
        const Changes changes = SaveChanges();
        const bool yes = Pick(3) != 0;
        ui_->replaceAnswer = yes ? kReplaceYes : kReplaceNo;
        const int before = ui_->replaceQuestions;
        PlanRun run(PlanCommand::SaveAndNew);
        SaveAndNew(&run);
        const bool asked = ReplaceQuestionCame(before, changes, "Save and new");
        ui_->replaceAnswer = kReplaceYes;
        if (asked && !yes) {
            newPageUntouched_ = false;
            return "save and new, No";
        }
        StoreShown();
        newPageUntouched_ = false;
        const int next = NextFree(Target(), current_);
        if (next != Target()) {
            target_[list_] = next;
            marked_[list_] = LineOf(Dest(), next) >= 0 ? next : -1;
        }
        // The new entry starts with every box at its default.
        timeBox_ = kDefaultTime;
        if (Dest()) blackout_ = false;
        page_ = 1;
        frame_ = false;
        // The other signs show the new number's entry, the current sign an
        // empty page.
        ShowLoaded(Target(), 1);
        screens_[current_] = CameUp(Look{});
        return "save and new, on to " + std::to_string(Target());
    }
    // Remove takes the page shown off the entry the pictures show (the one
    // the number box names where they show none); where the box names
    // another, or the pictures show none, it asks first, naming the entry
    // and each sign whose page goes. The route number, which the box shows
    // on every page, belongs to the destination: it goes only with the
    // destination's last page. Then the box names that entry.
    std::string Remove() {
        const bool picturesShowOne = shown_.valid && shown_.list == list_;
        const int n = picturesShowOne ? shown_.entry : Target();
        const bool used = Used(list_, n);
        // The signs whose page goes, in the order of their addresses.
        std::vector<int16_t> taken;
        std::vector<int16_t> byAddress = set_;
        std::sort(byAddress.begin(), byAddress.end());
        for (int16_t s : byAddress)
            if (s != kLine && Stored(n, s, page_)) taken.push_back(s);
        bool pagesLeft = false;
        for (int16_t s : kAllSigns) {
            if (s == kLine) continue;
            const size_t pages = Of(n, s).size();
            const bool goes = std::find(taken.begin(), taken.end(), s) != taken.end();
            pagesLeft = pagesLeft || pages > (goes ? 1u : 0u);
        }
        const bool routeGoes = Dest() && Shown(kLine) && !pagesLeft && !Of(n, kLine).empty();
        const bool expected = used && (!taken.empty() || routeGoes) && (!picturesShowOne || n != Target());
        const bool yes = Pick(3) != 0;
        ui_->removeAnswer = yes ? vbYes : vbNo;
        const int before = ui_->removeQuestions;
        RemoveEntry();
        const bool asked = ui_->removeQuestions > before;
        if (asked != expected && fault_.empty())
            fault_ = std::string("Remove's question ") + (asked ? "came" : "did not come") + ", the pictures showing " +
                     (picturesShowOne ? Box(list_, n) : std::string("nothing")) + ", the box naming " + Box(list_, Target()) +
                     (asked ? ": " + ui_->removeText : std::string());
        if (asked) {
            bool named = UCase(ui_->removeText).find(" " + UCase(Box(list_, n)) + ":") != std::string::npos;
            for (int16_t s : taken)
                named = named && ui_->removeText.find(Trim(SignInfoOf(s).Name) + ": page " + std::to_string(page_) +
                                                      " is deleted") != std::string::npos;
            named = named && (ui_->removeText.find("Route number") != std::string::npos) == routeGoes;
            if (!named && fault_.empty())
                fault_ = "Remove's question does not name " + Box(list_, n) + " and each page that goes: " + ui_->removeText;
        }
        if (!used) return "remove (nothing stored)";
        if (asked && !yes) return "remove, No";
        target_[list_] = n;
        // The page under the marker of every shown sign that has it.
        for (int16_t s : taken) {
            Pages& pages = Of(n, s);
            pages.erase(pages.begin() + (page_ - 1));
        }
        if (routeGoes) Of(n, kLine).clear();
        const bool emptied = !Used(list_, n);
        marked_[list_] = emptied ? -1 : n;
        // The changing texts shown: the options of the pages left, the first
        // chosen; none left, they close.
        if (frame_) {
            if (!Of(n, current_).empty()) page_ = 1;
            else frame_ = false;
        }
        if (emptied && insertMode_) CloseGapAt(n);
        LoadModel(n);
        return "remove page " + std::to_string(page_);
    }
    // A number (or code) typed into the number box, then Tab: the entry a
    // Save stores into; the pictures keep what they show.
    std::string TypeNumber() {
        int n = Target();
        const std::vector<int> used = UsedEntries(list_);
        const int way = Pick(10);
        if (way < 5 && !used.empty()) {
            n = used[static_cast<size_t>(Pick(static_cast<int>(used.size())))];
        } else if (way < 8) {
            n = 1;
            while (n < 40 && Used(list_, n)) ++n;
            n += Pick(3);
        }
        std::string typed = Box(list_, n);
        if (Dest() && codes_) {
            if (!codes_of_.count(n)) {
                const std::optional<std::string> code = AFreeCode();
                if (!code) return "number (no code left)";
                codes_of_[n] = *code;
                typed = *code;
            }
            // Either letter case.
            for (char& c : typed)
                if (Pick(2)) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        const size_t messages = ui_->messages.size();
        window_->number = typed;
        const CurrentNumberCheck r = CheckCurrentNumber(typed);
        if (r.boxText) window_->number = *r.boxText;
        const bool said = ui_->messages.size() > messages;
        // With codes, a code some destination has is said to exist.
        const bool exists = Dest() && codes_ && Used(0, n);
        if (said != exists && fault_.empty())
            fault_ = "typing " + typed + (exists ? " did not say that it exists" : " gave a message");
        target_[list_] = n;
        // The list marks the line of the entry named, or none.
        marked_[list_] = Used(list_, n) ? n : -1;
        return "number " + typed;
    }
    // A single click on a list line: its entry is the one a Save stores into.
    std::string ClickLine() {
        const std::vector<int> used = UsedEntries(list_);
        if (used.empty()) return "line (no line)";
        const int n = used[static_cast<size_t>(Pick(static_cast<int>(used.size())))];
        const int line = LineOf(Dest(), n);
        if (line < 0) return "line (no line)";
        window_->ClickLine(Dest(), line);
        ListClick(Dest());
        target_[list_] = n;
        marked_[list_] = n;
        return "line " + Box(list_, n);
    }
    // File > Save: with codes the records are stored sorted by code.
    // File > Save, then File > Open of that file (with its question when an
    // edit is not stored, and No to saving the project): the project comes
    // back as stored, the destination list shows, the number box names a
    // free number after the last line (with codes a code no destination
    // has), the pictures show nothing, page 1, the default change time, the
    // blackout clear. Then the user shows the signs of the sequence again.
    std::string OpenProject() {
        if (codes_)
            for (const auto& [n, signs] : model_[1])
                for (const auto& [s, pages] : signs)
                    for (const Look& l : pages)
                        if (l.inverted) return "open (the format keeps no inverted extra text)";
        const bool expected = Unstored();
        const bool ok = AnswerLoss(expected);
        const int before = ui_->questions;
        gBackupOn = kFalse;
        const std::string path = dir_ + "/open.txl";
        if (!SaveTxlFile(path)) return fault_ = "File > Save before the open failed";
        ui_->answers = {vbNo};
        OpenDocument(&path, {});
        ui_->answers.clear();
        ExpectQuestion(before, expected, "File > Open");
        if (expected && !ok) return "open, Cancel";
        list_ = 0;
        for (size_t list = 0; list < 2; ++list) {
            int last = 0;
            for (const int n : UsedEntries(list)) last = std::max(last, n);
            target_[list] = last + 1;
            // The file keeps no time or blackout of an entry it does not hold.
            for (auto it = metas_[list].begin(); it != metas_[list].end();)
                it = Used(list, it->first) ? std::next(it) : metas_[list].erase(it);
        }
        marked_ = {-1, -1};
        page_ = 1;
        frame_ = false;
        timeBox_ = kDefaultTime;
        blackout_ = false;
        shown_ = EntryRef{};
        if (codes_) {
            // The codes typed or offered for entries that nothing was stored
            // into are gone with the window that named them: the program
            // may offer one of them again.
            std::erase_if(codes_of_, [this](const auto& entry) { return !Used(0, entry.first); });
            // A number the model has no entry at; the box offers its code.
            int free = 1;
            for (const auto& [n, code] : codes_of_) free = std::max(free, n + 1);
            for (const auto& [n, signs] : model_[0]) free = std::max(free, n + 1);
            target_[0] = free;
            const std::string offered = Trim(window_->number);
            bool taken = offered.empty() || offered.find('\0') != std::string::npos;
            for (const auto& [n, code] : codes_of_)
                if (Used(0, n) && UCase(PadCode(code)) == UCase(PadCode(offered))) taken = true;
            if (taken && fault_.empty()) fault_ = "after File > Open the number box offers the code [" + window_->number + "]";
            codes_of_[free] = offered;
        }
        // The signs are the program's, not the project's: the sequence's
        // come back, and the user shows its set again, which shows the
        // entry named (nothing yet).
        ConfigureSigns();
        ChooseShownSigns(*window_, set_);
        current_ = CurrentOfSet();
        for (int16_t s : kAllSigns) screens_[s] = CameUp(Look{});
        LoadModel(Target());
        return "File > Open";
    }
    // All the rows of a full sign (every row it shows holds text, two rows
    // at least) marked, Edit > Copy, the cursor at the end of the last row,
    // Edit > Paste: there is no room for the copied rows; the window says so
    // and nothing changes.
    std::string PasteIntoAFullSign() {
        const int16_t s = current_;
        const Screen& sc = screens_[s];
        if (sc.look.HasGraphic() || sc.look.text.empty() || sc.look.text.back() == '\r') return "paste (not a sign of text rows)";
        if (RowsOf(sc.look.text) < 2 || RowsOf(sc.look.text) < RowsShown(s)) return "paste (the sign has room)";
        const SignInfo& info = SignInfoOf(s);
        K4000_pct_MouseDown(1, 0, 0, 0);
        K4000_pct_MouseMove(1, 0, static_cast<float>(info.Width * 5), static_cast<float>(info.Height * 5));
        K4000_pct_MouseUp(1, 0, 0, 0);
        CopyOnSignPicture();
        CancelMarking();
        ToLastRow(s);
        const size_t messages = ui_->messages.size();
        PasteOnSignPicture();
        if (ui_->messages.size() == messages && fault_.empty()) fault_ = "a paste into a full sign said nothing";
        return "paste into the full " + info.Name;
    }
    // Down, eight times, at the end of the last row of a full sign, then a
    // letter: the cursor does not go below the sign, so the letter goes on
    // in the last row.
    std::string DownAtTheLastRow() {
        const int16_t s = current_;
        Screen& sc = screens_[s];
        if (sc.look.HasGraphic() || sc.look.text.empty() || sc.look.text.back() == '\r') return "down (not a sign of text rows)";
        if (RowsOf(sc.look.text) < RowsShown(s)) return "down (the sign has room)";
        const std::string letter = Word(RoomLeft(s, sc.look.text)).substr(0, 1);
        if (letter.empty()) return "down (the row is full)";
        if (gCurrentFontCode != "1") ReadCharMap("1");
        ToLastRow(s);
        for (int i = 0; i < 8; ++i) K4000_pct_KeyDown(40, 0);
        TypeKeys(s, letter);
        sc.look.text += letter;
        return "down at the last row of " + SignInfoOf(s).Name + ", then " + letter;
    }
    std::string FileSave() {
        gBackupOn = kFalse;
        if (!SaveTxlFile(dir_ + "/mid.txl") && fault_.empty()) fault_ = "File > Save failed";
        return "File > Save";
    }
    // Edit > Paste of a copied destination whose own number (code) is in
    // use: under the number the user types (with codes a code no
    // destination has, in either letter case, leading zeros kept), now and
    // then the free number the box names. Where the paste writes the entry
    // the window names or the pictures show, an edit no Save stored is
    // asked about first, and the window then shows what the entry holds.
    std::string Paste() {
        const std::vector<int> used = UsedEntries(0);
        if (used.empty()) return "paste (nothing to copy)";
        const int from = used[static_cast<size_t>(Pick(static_cast<int>(used.size())))];
        const bool intoNamed = !Used(0, Target()) && Target() >= 1 && Pick(2) == 0 && (!codes_ || codes_of_.count(Target()));
        int to = Target();
        if (!intoNamed) {
            to = 30 + Pick(10);
            while (Used(0, to) || shown_.Is(0, to) || to == Target() || codes_of_.count(to)) ++to;
        }
        std::string typed = std::to_string(to);
        if (codes_) {
            if (!codes_of_.count(to)) {
                const std::optional<std::string> code = AFreeCode();
                if (!code) return "paste (no code left)";
                codes_of_[to] = *code;
            }
            typed = codes_of_[to];
            for (char& c : typed)
                if (Pick(2)) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        const bool window = to == Target() || shown_.Is(0, to);
        const bool expected = window && Unstored();
        const bool ok = AnswerLoss(expected);
        const int before = ui_->questions;
        CopyDestRecords({PadCode(Box(0, from)) + "   x"});
        PasteDestRecords([&](const std::string&, const std::string&, const std::string&) { return typed; });
        ExpectQuestion(before, expected, "the paste");
        const std::string what = "paste " + Box(0, from) + " as " + typed + (intoNamed ? " (the number named)" : "");
        if (!ok) return what + ", Cancel";
        model_[0][to] = model_[0][from];
        metas_[0][to] = metas_[0][from];
        if (window) {
            // The window shows the entry the number box names as it holds it.
            marked_[0] = LineOf(true, Target()) >= 0 ? Target() : -1;
            LoadModel(Target());
        }
        return what;
    }
    // The shown-signs dialog (after the question when an edit is not stored),
    // then the entry loaded again on the new signs.
    std::string ShowSigns() {
        // Mostly a set that keeps the route-number box as it is.
        std::vector<int16_t> next = kSignSets[static_cast<size_t>(Pick(static_cast<int>(kSignSets.size())))];
        for (int tries = 0; tries < 3 && InSet(next, kLine) != Shown(kLine); ++tries)
            next = kSignSets[static_cast<size_t>(Pick(static_cast<int>(kSignSets.size())))];
        if (next == set_) return "signs (the same)";
        const bool expected = Unstored();
        AnswerLoss(expected);
        const int before = ui_->questions;
        const bool go = AskSaveChanges();
        ExpectQuestion(before, expected, "the shown-signs command");
        if (!go) return "signs " + SetNameOf(next) + ", Cancel";
        // The user may go on without a load between sets of graphic signs
        // that show the route-number box alike (the box and the strip keep
        // no editor of their own across).
        const bool goOn = !expected && Pick(2) == 0 && !TextModeOf(next) && !TextModeOf(set_) &&
                          InSet(set_, kLine) == InSet(next, kLine);
        ChooseShownSigns(*window_, next);
        set_ = next;
        current_ = CurrentOfSet();
        // Every shown sign shows its page of the entry the number box names
        // on the page shown.
        ShowLoaded(Target(), page_);
        if (goOn) return "signs " + SetNameOf(next);
        int n = Target();
        if (LineOf(true, n) < 0) {
            for (const auto& [m, signs] : model_[0])
                if (Used(0, m)) n = m;
        }
        if (LineOf(true, n) < 0) return "signs " + SetNameOf(next) + " (no line to load)";
        ui_->loseAnswer = vbOK;
        DoubleClick(true, n);
        DoubleClicked(n);
        return "signs " + SetNameOf(next) + ", load " + Box(0, n);
    }
    // What a graphic sign's picture shows, read from it: only for a picture
    // whose content the model cannot name, which is never stored.
    Look ReadPicture(int16_t s) {
        Look l;
        const PictureLook p = PictureOf(s, window_->active);
        l.text = p.text;
        l.align = p.align;
        l.opaque = p.dots != 0;
        l.Normalise();
        return l;
    }
    static bool InSet(const std::vector<int16_t>& set, int16_t s) { return std::find(set.begin(), set.end(), s) != set.end(); }
    static bool TextModeOf(const std::vector<int16_t>& set) { return InSet(set, kText) && !InSet(set, kFront); }
    static std::string SetNameOf(const std::vector<int16_t>& set) {
        std::string s;
        for (int16_t a : set) s += (s.empty() ? "" : "+") + SignInfoOf(a).Name;
        return s;
    }
    // The other list, after the question when an edit is not stored (OK
    // shows the stored pages again); the pictures keep what they show,
    // which a Save stores into the number the box names there. Often one of
    // its entries is loaded then.
    std::string Switch() {
        const size_t other = 1 - list_;
        const bool expected = Unstored();
        const bool ok = AnswerLoss(expected);
        const int before = ui_->questions;
        SwitchListByMenu(other == 0);
        ExpectQuestion(before, expected, "the switch of the lists");
        if (expected && !ok) return "switch, Cancel";
        list_ = other;
        page_ = 1;
        frame_ = false;
        timeBox_ = kDefaultTime;
        // The signs show the entry the number box names in that list.
        LoadModel(Target());
        std::string what = std::string("switch to ") + (Dest() ? "destinations" : "extra texts");
        const std::vector<int> used = UsedEntries(list_);
        if (used.empty() || Pick(2) == 0) return what;
        const int n = used[static_cast<size_t>(Pick(static_cast<int>(used.size())))];
        ui_->loseAnswer = vbOK;
        DoubleClick(Dest(), n);
        DoubleClicked(n);
        return what + ", load " + Box(list_, n);
    }
    // The single picture import into the page shown of the entry the number
    // box names, an empty page of the current sign.
    std::string OnePicture() {
        if (!screens_[current_].look.Empty()) return "picture (the page holds something)";
        return ConvertOnePicture("picture");
    }
    // Convert one picture onto the page shown, whatever it holds, at times
    // after a single click on a line that names another entry. Where the
    // page holds something else, the question about that one entry comes
    // (whatever answer to all a command before got); Yes (or no question)
    // stores the picture as that page alone, the entry keeping its change
    // time and Blackout (a new one: the default time, Blackout off); No
    // stores nothing and leaves the picture on the sign, an edit no Save
    // stored.
    std::string PictureOver() {
        std::string what;
        if (Pick(2) == 0) {
            what = ClickLine() + "; ";
            if (!fault_.empty()) return what;
        }
        return what + ConvertOnePicture("picture over");
    }
    // A tool's run answered "Yes to all" (the text import), then a picture
    // converted: the question of the conversion comes as if no run had been.
    std::string YesToAllThenPicture() {
        ui_->replaceAnswer = kReplaceYesToAll;
        const std::string what = ImportText();
        ui_->replaceAnswer = kReplaceYes;
        if (!fault_.empty()) return what;
        return what + " (Yes to all); " + PictureOver();
    }
    std::string ConvertOnePicture(const std::string& kind) {
        const bool expected = Unstored();
        AnswerLoss(expected);
        const int before = ui_->questions;
        const bool go = AskSaveChanges();
        ExpectQuestion(before, expected, "the picture import");
        if (!go) return kind + ", Cancel";
        Look l;
        l.picture = l.caption = "P" + std::to_string(Pick(100));
        const int n = Target();
        // What the page of that number holds (a sign with fewer pages takes
        // the picture as its next page, which replaces nothing).
        const std::optional<Look> held = Stored(n, current_, page_);
        // The sign's pages then turn at the entry's own change time: where
        // they turned at another, that is a change the question names too.
        const size_t pagesBefore = Of(n, current_).size();
        const size_t pagesAfter = held ? pagesBefore : pagesBefore + 1;
        Meta& own = MetaOf(list_, n);
        const std::optional<int> turned = own.pageTime[current_];
        const bool used = Used(list_, n);
        const bool known = !used || pagesBefore < 2 || (own.time && turned);
        const bool retimed = used && pagesBefore >= 2 && pagesAfter >= 2 && known && *turned != *own.time;
        const bool replaces = (held && held->Key() != l.AsStored().Key()) || retimed;
        // Where the model cannot tell (a tool gave the times), Yes: stored
        // either way.
        const int32_t answer = known && Pick(3) == 0 ? kReplaceNo : kReplaceYes;
        ui_->replaceAnswer = answer;
        const int asked = ui_->replaceQuestions;
        NamedPictures view;
        m_lBackColor = 0xFFFFFF;
        const bool stored = CommitSinglePicture(view, PictureStem(l.picture), l.caption);
        ui_->replaceAnswer = kReplaceYes;
        const std::string what = kind + " " + l.picture + " into " + Box(list_, n) + " page " + std::to_string(page_);
        if (known) ExpectReplaceQuestion(asked, replaces, what);
        if (!fault_.empty()) return what;
        if (replaces && answer == kReplaceNo) {
            if (stored) return fault_ = what + ": stored after No";
            // The picture stays on the sign, an edit no Save stored: a
            // graphic without the name it was imported with (a Save stores
            // it as a graphic drawn, "G").
            l.caption = "G";
            screens_[current_].look = l;
            return what + ", No";
        }
        if (!stored) return fault_ = what + ": the picture import stored nothing";
        // The page alone: the entry keeps its change time and Blackout.
        Meta& meta = MetaOf(list_, n);
        if (!used) meta = Meta{kDefaultTime, false, {}};
        Store(n, current_, page_, l);
        meta.pageTime[current_] = meta.time;
        shown_ = {true, list_, n};
        // On to the first page of the next number free for the sign.
        const int next = NextFree(n, current_);
        if (next != n) {
            target_[list_] = next;
            page_ = 1;
            marked_[list_] = LineOf(Dest(), next) >= 0 ? next : -1;
        }
        LoadModel(Target());
        return what + (replaces ? ", Yes" : "");
    }
    // The batch import: a picture for a new page of the current sign in a
    // few destinations. The window then shows the entry it named before.
    std::string Pictures() {
        const bool expected = Unstored();
        AnswerLoss(expected);
        const int before = ui_->questions;
        const bool go = AskSaveChanges();
        ExpectQuestion(before, expected, "the batch import");
        if (!go) return "pictures, Cancel";
        // A folder of its own: the batch takes every picture in it.
        const std::string folder = dir_ + "/batch" + std::to_string(++batches_);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        testutil::WriteFile(folder + "/K0000_01.bmp", "");
        // A picture's number names a destination: with codes its code (a
        // code of digits alone, then), else its number.
        std::vector<std::pair<int, int>> keys;  // number in the name, destination
        if (!codes_) {
            for (int n = 1; n <= 9; ++n) keys.push_back({n, n});
        } else {
            for (const auto& [n, code] : codes_of_)
                if (!code.empty() && code[0] != '0' && code.size() <= 4 &&
                    code.find_first_not_of("0123456789") == std::string::npos)
                    keys.push_back({std::stoi(code), n});
        }
        if (keys.empty()) return "pictures (no number names a destination)";
        std::map<int, std::pair<int, int>> pictures;  // destination -> number in the name, page
        const int count = 1 + Pick(3);
        for (int i = 0; i < count; ++i) {
            const auto [key, n] = keys[static_cast<size_t>(Pick(static_cast<int>(keys.size())))];
            const int q = static_cast<int>(Of(n, current_).size()) + 1 + (Pick(4) == 0 ? 1 : 0);
            if (q <= std::min<int>(8, offered_)) pictures[n] = {key, q};
        }
        if (pictures.empty()) return "pictures (none)";
        std::string names;
        for (const auto& [n, picture] : pictures) {
            const auto [key, q] = picture;
            char name[16];
            std::snprintf(name, sizeof name, "K%04d_%02d", key, q);
            testutil::WriteFile(folder + "/" + name + ".bmp", "");
            Look l;
            l.picture = name;
            l.caption = std::to_string(key) + "_" + (q < 10 ? "0" : "") + std::to_string(q);
            // The picture is that page of the sign and nothing else of the
            // entry: it keeps its change time (the sign's page marks take
            // it) and its Blackout; a new one gets the default time and
            // Blackout off.
            Meta& meta = MetaOf(0, n);
            if (!Used(0, n)) meta = Meta{kDefaultTime, false, {}};
            Store(n, current_, static_cast<int16_t>(q), l);
            meta.pageTime[current_] = meta.time;
            names += std::string(" ") + name;
        }
        NamedPictures view;
        if (lPic2Graph_GetFiles(view, folder + "/K0000_01.bmp") <= 1) return "pictures (none found)";
        ConvertAllPictures(view);
        // The window stays on the entry the number box named, at its page,
        // and shows it as stored now.
        marked_[0] = LineOf(true, Target()) >= 0 ? Target() : -1;
        LoadModel(Target());
        return "pictures" + names;
    }
    std::string ImportText() {
        const bool expected = Unstored();
        AnswerLoss(expected);
        const int before = ui_->questions;
        const bool go = PrepareTextImport();
        ExpectQuestion(before, expected, "the text import");
        if (!go) return "import, Cancel";
        const int16_t align = TextMode() ? 0 : ToolbarAlignment(*window_);
        std::string file, rows;
        std::set<std::pair<int, int>> taken;
        int last = 0;
        const int count = 1 + Pick(2);
        for (int i = 0; i < count; ++i) {
            const int n = 1 + Pick(9);
            // A page the options offer: the file holds at least its first row.
            const int q = 1 + Pick(std::min<int>(static_cast<int>(Of(n, current_).size()) + 1, offered_));
            if (!taken.insert({n, q}).second) continue;
            Look l;
            l.text = Word(Room(current_));
            l.align = l.text.empty() ? 0 : align;
            file += std::to_string(n) + "." + std::to_string(q) + "\t" + l.text + "\r\n";
            rows += " " + std::to_string(n) + "." + std::to_string(q) + " " + l.text;
            Store(n, current_, static_cast<int16_t>(q), l);
            // What the import gives a page's time is its own business.
            MetaOf(list_, n).pageTime[current_].reset();
            MetaOf(list_, n).time.reset();
            MetaOf(list_, n).flag.reset();
            last = n;
        }
        const std::string path = dir_ + "/rows.txt";
        testutil::WriteFile(path, file);
        if (gCurrentFontCode != "1" && !TextMode()) ReadCharMap("1");
        ImportTextFile(path);
        // As Save and new after the last row; the list, laid out anew at the
        // end of the run, marks no line.
        target_[list_] = NextFree(last, current_);
        marked_[list_] = -1;
        page_ = 1;
        frame_ = false;
        timeBox_ = kDefaultTime;
        if (Dest()) blackout_ = false;
        ShowLoaded(Target(), 1);
        screens_[current_] = CameUp(Look{});
        return "import" + rows;
    }

    // ------------------------------------------------------------ the page options' end, the route tools

    // The Save on the last page option said so, and only then.
    void ExpectLastPageMessage(size_t before) {
        int said = 0;
        for (size_t i = before; i < ui_->messages.size(); ++i)
            if (ui_->messages[i].text == LastPageMessage(offered_)) ++said;
        if (said != (lastPageToSay_ ? 1 : 0) && fault_.empty())
            fault_ = "the Save on page " + std::to_string(page_) + " of " + std::to_string(offered_) + " options " +
                     (said ? "said that it is the last" : "did not say that it is the last");
    }
    // With the changing texts shown, Save after Save (something typed now
    // and then) up to the last page option: each goes on to the next page,
    // the one on the last page says so and stays there.
    std::string SavePagesToTheEnd() {
        std::string what = "save up to the last page:";
        if (!frame_) what += " " + TickChangingTexts() + ",";
        for (int guard = 0; guard <= kPageOptions && fault_.empty(); ++guard) {
            if (Pick(2) == 0) what += " " + Type() + ",";
            const int16_t before = page_;
            what += " " + Save() + " (page " + std::to_string(before) + ")";
            if (page_ == before || !frame_) break;
        }
        return what;
    }
    // The question that edits will be lost before a route tool, then the
    // tool through the window's command (the dialog's run in `run`). False
    // when the user kept the edits.
    bool RunRouteTool(bool copy, const std::function<void(RouteToolWindow&)>& run, const std::string& what) {
        const bool expected = Unstored();
        const bool ok = AnswerLoss(expected);
        const int before = ui_->questions;
        testtools::ToolWindow tools(*window_);
        tools.answers = {kReplaceYesToAll};
        RunRouteNumberTool(copy, [&] {
            OpenRouteTool();
            run(tools);
        });
        ExpectQuestion(before, expected, what);
        return !expected || ok;
    }
    // After a route tool the window shows the entry the number box names
    // as stored now, its line marked; then the user stores or removes.
    std::string ShownAnewThenStore() {
        marked_[0] = LineOf(true, Target()) >= 0 ? Target() : -1;
        LoadModel(Target());
        return Pick(2) == 0 ? Save() : Remove();
    }
    // Tools > Copy texts between signs from REAR to SIDE or back (both 48 x
    // 8, so a page is the same on either), Yes to all: the sign copied to
    // holds, in every destination where the other has pages, exactly those
    // pages, paging at the destination's own change time. Then a Save or a
    // Remove, which act on what the window shows.
    std::string SuperCopyThenStore() {
        const bool toSide = Pick(2) == 0;
        const int16_t master = toSide ? kRear : kSide, target = toSide ? kSide : kRear;
        const std::string what = "super copy " + SignInfoOf(master).Name + " to " + SignInfoOf(target).Name;
        if (!RunRouteTool(true, [&](RouteToolWindow& tools) { SuperCopy(master, {target}, tools); }, what))
            return what + ", Cancel";
        for (auto& [n, signs] : model_[0]) {
            if (!Used(0, n) || Of(0, n, master).empty()) continue;
            Of(0, n, target) = Of(0, n, master);
            MetaOf(0, n).pageTime[target] = MetaOf(0, n).time;
        }
        return what + ", then " + ShownAnewThenStore();
    }
    // Tools > Generate RouteNo from FRONT into LINE, Yes to all: LINE holds,
    // in every destination whose FRONT has a route-number field, that route
    // number (the first field of FRONT's pages); nothing else of a
    // destination changes. Then a Save or a Remove, which act on what the
    // window shows.
    std::string GenerateThenStore() {
        const std::string what = "generate from FRONT into LINE";
        if (!RunRouteTool(false, [](RouteToolWindow& tools) { GenerateRouteNumbers(kFront, {kLine}, tools); }, what))
            return what + ", Cancel";
        for (auto& [n, signs] : model_[0]) {
            if (!Used(0, n)) continue;
            for (const Look& l : Of(0, n, kFront))
                if (!l.route.empty()) {
                    Look route;
                    route.text = l.route;
                    Of(0, n, kLine) = {route};
                    break;
                }
        }
        return what + ", then " + ShownAnewThenStore();
    }

    // ------------------------------------------------------------ checks

    // What the window shows against the model.
    std::string CheckWindow() {
        std::ostringstream out;
        const ListModel& list = ScenarioWindow::List(Dest());
        if ((gDestListActive != 0) != Dest()) return "the other list is active";
        const std::string box = Trim(window_->number);
        const std::string want = Box(list_, Target());
        if (Dest() && codes_ ? UCase(box) != UCase(want) : LeadingNumber(box) != Target())
            return "the number box reads " + window_->number + ", the model " + want;
        int lines = 0;
        for (const auto& [n, signs] : model_[list_])
            if (Used(list_, n)) {
                ++lines;
                if (LineOf(Dest(), n) < 0) return "entry " + Box(list_, n) + " has no list line";
            }
        if (list.ListCount() != lines)
            return "the list has " + std::to_string(list.ListCount()) + " lines, the model " + std::to_string(lines);
        const std::vector<int> marked = window_->Marked(Dest());
        const int wantLine = marked_[list_] >= 0 ? LineOf(Dest(), marked_[list_]) : -1;
        if (!(marked.empty() && wantLine < 0) && marked != std::vector<int>{wantLine})
            return "the list marks " + (marked.empty() ? std::string("no line") : "line " + list.List(marked[0])) +
                   ", the model " + (wantLine < 0 ? std::string("none") : Box(list_, marked_[list_]));
        if (gCurrentPage != page_) return "page " + std::to_string(gCurrentPage) + ", the model " + std::to_string(page_);
        if (window_->frameShown != frame_) return std::string("the changing texts are ") + (frame_ ? "hidden" : "shown");
        if (frame_ && window_->selected != page_)
            return "option " + std::to_string(window_->selected) + " chosen on page " + std::to_string(page_);
        if (timeBox_ && gChangeTime != *timeBox_)
            return "the change time box holds " + std::to_string(gChangeTime) + ", the model " + std::to_string(*timeBox_);
        if (Dest() && blackout_ && window_->blackOut != *blackout_)
            return std::string("the blackout box is ") + (*blackout_ ? "clear" : "ticked");
        for (int16_t s : Editable()) {
            const Look& look = screens_[s].look;
            if (look.opaque) continue;
            Look got;
            if (IsGraphic(s)) got = ReadPicture(s);
            else if (s == kText) got.text = StripEditorContent();
            else got.text = window_->routeBox;
            // No alignment shows as left alignment.
            auto seen = [](int16_t a) { return a == 0 ? 1 : a; };
            if (got.text != look.Shows() ||
                (IsGraphic(s) && !look.Shows().empty() && look.route.empty() && seen(got.align) != seen(look.align))) {
                out << SignInfoOf(s).Name << " shows " << got.Describe() << ", the model " << look.Describe()
                    << (screens_[s].Edited() ? " (edited)" : "");
                return out.str();
            }
        }
        return {};
    }

    void Trace(const std::string& step) {
        StepTrace t;
        t.step = step;
        t.records = CopyRecords(codes_);
        t.model = model_;
        t.metas = metas_;
        if (codes_) t.codes = codes_of_;
        if (!TextMode())
            for (int16_t s : Editable())
                if (IsGraphic(s))
                    t.pictures.emplace_back(s, GraphicDots(SignInfoOf(s).GraphicIndex, s), screens_[s].look, Dest());
        traces_.push_back(std::move(t));
    }
    // The records of a step as stored, for the report.
    static std::string Dump(const StepTrace& t) {
        std::string s;
        for (int list = 0; list < 2; ++list)
            for (const auto& [key, r] : t.records[static_cast<size_t>(list)]) {
                std::string text = r.text;
                for (char& c : text)
                    if (c == '\xff') c = '|';
                s += std::string(list == 0 ? "  destination " : "  extra text ") + key + " (time " + std::to_string(r.time) +
                     ", flag " + std::to_string(r.flag) + "): " + text + "\n    SignData " + Hex(r.data) + "\n    AltText  " +
                     Hex(r.alt) + "\n";
            }
        return s;
    }
    std::string History(size_t upTo) const {
        std::string s = "steps:\n";
        for (size_t i = 0; i <= upTo && i < traces_.size(); ++i) s += "  " + std::to_string(i) + " " + traces_[i].step + "\n";
        return s;
    }

    // ------------------------------------------------------------ the fixture

    Look RandomLook(int16_t s) {
        Look l;
        l.text = Word(s == kLine ? 0 : Room(s) / 2);
        if (s == kLine) l.text = std::to_string(1 + Pick(99));
        if (IsGraphic(s)) {
            l.align = static_cast<int16_t>(Pick(4));
            l.inverted = Pick(8) == 0;
        }
        l.Normalise();
        return l;
    }
    void MakeFixture() {
        for (int n = 1; n <= 6; ++n) {
            auto& signs = model_[0][n];
            const int most = 2 + Pick(2);
            signs[kFront] = Pages(static_cast<size_t>(1 + Pick(most)));
            signs[kRear] = Pages(static_cast<size_t>(Pick(most + 1)));
            signs[kSide] = Pages(static_cast<size_t>(Pick(most)));
            signs[kText] = Pages(static_cast<size_t>(Pick(most)));
            signs[kLine] = Pages(static_cast<size_t>(Pick(2)));
            if (signs[kFront].size() < 2 && signs[kRear].size() < 2) signs[kRear].resize(static_cast<size_t>(most));
            for (auto& [s, pages] : signs)
                for (Look& l : pages) l = RandomLook(s);
            // Some destinations carry their route number in a route-number
            // field of FRONT's first page.
            if (Pick(3) == 0) {
                signs[kFront][0] = Look{};
                signs[kFront][0].route = std::to_string(1 + Pick(99));
            }
            if (codes_) codes_of_[n] = kCodes[static_cast<size_t>(n - 1)];
        }
        for (int n = 1; n <= 3; ++n) {
            auto& signs = model_[1][n];
            signs[kFront] = Pages(static_cast<size_t>(1 + Pick(3)));
            signs[kRear] = Pages(static_cast<size_t>(Pick(3)));
            signs[kText] = Pages(static_cast<size_t>(Pick(3)));
            for (auto& [s, pages] : signs)
                for (Look& l : pages) l = RandomLook(s);
        }
        // Each entry its own change time and blackout, each sign's pages
        // their own change time.
        for (size_t list = 0; list < 2; ++list)
            for (auto& [n, signs] : model_[list]) {
                Meta& m = metas_[list][n];
                m.time = 1 + Pick(9);
                if (list == 0) m.flag = Pick(3) == 0;
                for (const auto& [s, pages] : signs) m.pageTime[s] = 1 + Pick(9);
            }
    }
    void InstallFixture() {
        // The project's format holds every field of the records.
        gTxlVersion = codes_ ? 7 : kTxlStandardVersion;
        gDestCodesOn = VbBool(codes_);
        gInsertMode = VbBool(insertMode_);
        for (int list = 0; list < 2; ++list) {
            const bool dest = list == 0;
            for (const auto& [n, signs] : model_[static_cast<size_t>(list)]) {
                DestRecord& r = dest ? DestAt(n) : ExtraAt(n);
                const Meta& m = metas_[static_cast<size_t>(list)][n];
                bool store = Pick(4) != 0;
                for (const auto& [s, pages] : signs)
                    for (const Look& l : pages) store = store || l.inverted;
                for (const auto& [s, pages] : signs) {
                    testutil::Scene().changeTime = static_cast<int16_t>(m.pageTime.at(s).value_or(kDefaultTime));
                    for (size_t i = 0; i < pages.size(); ++i) {
                        const Encoded& e = TheEncodings().Of(dest, s, pages[i]);
                        const int16_t p = static_cast<int16_t>(i + 1);
                        if (dest) SetDestSignField(static_cast<int16_t>(n), s, p, e.markup);
                        else SetExtraSignField(static_cast<int16_t>(n), s, p, e.markup);
                        SetSectionPageIn(r.SignData, s, p, e.data);
                        if (store) SetSectionPageIn(r.AltText, s, p, e.Store(pages[i]));
                    }
                }
                r.ChangeTime = static_cast<int16_t>(m.time.value_or(kDefaultTime));
                r.Flag = VbBool(m.flag.value_or(false));
                if (dest) r.Code = PadCode(codes_ ? codes_of_.at(n) : std::to_string(n));
            }
        }
        testutil::Scene().changeTime = kDefaultTime;
        for (int list = 0; list < 2; ++list)
            for (const auto& [n, signs] : model_[static_cast<size_t>(list)])
                if (Used(static_cast<size_t>(list), n)) AddListLine(static_cast<int16_t>(n), list == 0);
        testutil::Scene().destListActive = kTrue;
    }

    std::mt19937 rng_;
    unsigned seed_;
    std::string dir_;
    Counts& counts_;
    std::unique_ptr<ScenarioWindow> window_;
    std::unique_ptr<ScenarioUi> ui_;
    Records model_;
    Metas metas_;
    std::map<int, std::string> codes_of_;
    bool codes_ = false, insertMode_ = false;
    size_t list_ = 0;
    std::vector<int16_t> set_;
    int16_t current_ = kFront;
    std::array<int, 2> target_{1, 1};
    EntryRef shown_;
    // The entry whose line the list marks; -1 none.
    std::array<int, 2> marked_{-1, -1};
    int16_t page_ = 1;
    bool frame_ = false;
    // What the change-time box and the blackout box show; unknown after a
    // load of what a tool wrote.
    std::optional<int> timeBox_ = kDefaultTime;
    // The page options the settings offer, and whether the last Save was on
    // the last of them.
    int16_t offered_ = 8;
    bool lastPageToSay_ = false;
    std::optional<bool> blackout_ = false;
    // During Save and new: the page shown is one the window moved on to,
    // untouched.
    bool newPageUntouched_ = false;
    std::map<int16_t, Screen> screens_;
    std::string fault_;
    std::vector<StepTrace> traces_;
    std::string file_;
    int batches_ = 0;
};

constexpr int kStepsPerSequence = 60;

// KIVAR_SCENARIO_STEPS=load,type,save,...: these kinds of step in this
// order instead of the random ones (each still draws its details, which sign,
// which word, from the seed).
std::vector<std::string> NamedSteps() {
    std::vector<std::string> out;
    const char* v = std::getenv("KIVAR_SCENARIO_STEPS");
    std::stringstream list(v ? v : "");
    for (std::string name; std::getline(list, name, ',');)
        if (!name.empty()) out.push_back(name);
    return out;
}

int ScenarioCount() {
    const char* v = std::getenv("KIVAR_SCENARIOS");
    return v ? std::max(1, std::atoi(v)) : 200;
}

// Runs the sequences; the first that fails is reported with its steps.
// With `coverage` (a fixed batch, the same on every run) it also checks that
// the batch reaches the pages after the first and every kind of step; a
// fresh batch is only checked step by step, since how its steps fall varies
// from batch to batch.
void RunSequences(const std::vector<unsigned>& seeds, bool coverage) {
    testutil::TempDir dir;
    Counts counts;
    for (unsigned seed : seeds) {
        std::string windowFault;
        Scenario s(seed, dir.path(), counts);
        s.Start();
        const std::vector<std::string> named = NamedSteps();
        const size_t steps = named.empty() ? kStepsPerSequence : named.size();
        for (size_t i = 0; windowFault.empty() && i < steps; ++i) windowFault = s.Step(named.empty() ? "" : named[i]);
        s.Finish();
        const std::string fault = s.Compare(windowFault);
        ASSERT_TRUE(fault.empty()) << "seed " << seed << " (rerun: KIVAR_SEED=" << seed << ")\n" << fault;
    }
    testentry::ResetAll();
    std::printf("[  STEPS   ] %d steps, %d of them on a page above 1; %zu pages encoded afresh\n", counts.steps,
                counts.aboveOne, TheEncodings().Size());
    if (!coverage || seeds.size() < 20) return;
    // Enough of the work happens on the pages after the first, and every
    // kind of step ran.
    EXPECT_GE(3 * counts.aboveOne, counts.steps) << counts.aboveOne << " of " << counts.steps << " steps on a page above 1";
    std::string ran;
    for (const auto& [kind, n] : counts.actions) ran += " " + kind;
    EXPECT_EQ(counts.actions.size(), Scenario::KindCount()) << "not every kind of step ran; these did:" << ran;
}

}  // namespace

TEST(EditingScenarios, FixedSeeds) {
    std::vector<unsigned> seeds = testutil::TestSeeds(1, static_cast<unsigned>(ScenarioCount()));
    // Sequences a fresh batch once failed on, kept.
    if (seeds.size() > 1) seeds.insert(seeds.end(), {206689809u, 135439994u});
    RunSequences(seeds, true);
}

// A fresh batch on every run: its first seed comes from the clock and is
// printed, so that a failing sequence can be repeated with KIVAR_SEED.
TEST(EditingScenarios, FreshSeeds) {
    const unsigned first = static_cast<unsigned>(std::random_device{}()) ^
                           static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    RunSequences(testutil::TestSeeds(first % 1000000000u + 1000, static_cast<unsigned>(std::max(1, ScenarioCount() / 3))),
                 false);
}
