/*
 * Reads the shared language texts from the language file in one held-open pass, fills in built-in
 * English for a few that are missing, and then runs the registered hooks. It also provides
 * single-key language lookups, helpers that remove or replace substrings, and code that reads,
 * writes and screen-fits the window placements kept in [Windows] of the settings file.
 * LoadLanguageTexts needs gLanguageFile and gLanguage to be set first. ResetLanguageTexts,
 * registered with the reset layer, clears the texts and the hooks.
 */
#include "data/language.h"

#include <algorithm>
#include <vector>

#include "data/fontlist.h"
#include "data/ini.h"
#include "platform/paths.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

#define KV_DEFINE_TEXT(n) std::string gTextS##n;
KV_SHARED_TEXT_KEYS(KV_DEFINE_TEXT)
#undef KV_DEFINE_TEXT

std::string gDataPath;
std::string gSettingsFile;
std::string gLanguage;
std::string gLanguageFile;

namespace {
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void AddLanguageTextsHook(std::function<void()> hook) { Hooks().push_back(std::move(hook)); }

// The list order must match the file's key order, because continue mode searches forward. S150 and
// S155 come after S135 in the list, so they are read after the held file is closed, each with its
// own open and close.
void LoadLanguageTexts() {
    struct Slot {
        int number;
        std::string* text;
    };
    static const std::vector<Slot> run = {
#define KV_SLOT(n) {n, &gTextS##n},
        KV_SHARED_TEXT_KEYS(KV_SLOT)
#undef KV_SLOT
    };
    // S1 opens the file, S2..S134 continue the run, S135 closes it; S150 and
    // S155 are read on their own.
    for (const Slot& s : run) {
        int16_t mode;
        if (s.number == 1) mode = kIniOpenKeep;
        else if (s.number == 135) mode = kIniContinueClose;
        else if (s.number == 150 || s.number == 155) mode = kIniOpenClose;
        else mode = kIniContinue;
        *s.text = IniGetValue(gLanguageFile, gLanguage, "S" + std::to_string(s.number), mode);
    }
    // S150 and S155 fall back only when absent ("0"). S133 to S135 fall back when shorter than two
    // characters, which includes "0".
    if (gTextS150 == "0") gTextS150 = "Max 3 signs!";
    if (gTextS155 == "0") gTextS155 = "Insertmode disabled!";
    if (gTextS133.size() < 2) gTextS133 = "Bad destinationnumber!";
    if (gTextS134.size() < 2) gTextS134 = "Destinationnumber exists!";
    if (gTextS135.size() < 2) gTextS135 = "Index not found!";
    // The graphic font entry is renamed before the hooks run, so hooks see the renamed entry.
    RenameGraphicFontEntry();
    for (auto& h : Hooks()) h();
}

std::string MainWindowCaption() { return kMsgTitle + " <" + gTextS38 + ">"; }

void ResetLanguageTexts() {
#define KV_CLEAR(n) gTextS##n.clear();
    KV_SHARED_TEXT_KEYS(KV_CLEAR)
#undef KV_CLEAR
    Hooks().clear();
}

namespace {
const ResetRegistrar kReset("language texts", StateLayer::Data, ResetLanguageTexts);
}  // namespace

std::string LangText(const std::string& key) { return IniGetValue(gLanguageFile, gLanguage, key, kIniOpenClose); }

std::string LangText(const std::string& key, const std::string& builtIn) {
    std::string v = LangText(key);
    return v == "0" ? builtIn : v;
}

std::string RemoveString(const std::string& text, const std::string& part) {
    // An empty part returns "", not the text. The search resumes at the point of removal, so text
    // before it is not searched again.
    if (part.empty()) return {};
    std::string r = text;
    size_t p = r.find(part);
    while (p != std::string::npos) {
        r.erase(p, part.size());
        p = r.find(part, p);
    }
    return r;
}

std::string ReplaceString(const std::string& text, const std::string& searched, const std::string& replacement) {
    if (searched.empty() || replacement.empty()) return {};
    // The search goes on after the inserted text, so a replacement that
    // contains the searched text cannot loop forever.
    return ReplaceStringNext(text, searched, replacement);
}

std::string ReplaceStringNext(const std::string& text, const std::string& searched, const std::string& replacement) {
    if (searched.empty()) return text;
    std::string r = text;
    size_t p = r.find(searched);
    while (p != std::string::npos) {
        r.replace(p, searched.size(), replacement);
        // The search resumes past the inserted text. For example, "aa" with "a" replaced by "ab"
        // gives "abab" and stops.
        p = r.find(searched, p + replacement.size());
    }
    return r;
}

bool ChangeDirectory(const std::string& path) { return SetCurrentDir(path); }

Placement ParsePlacement(const std::string& value) {
    Placement p;
    // A missing key ("0") or a blank value keeps the window as it is.
    if (value == "0" || Trim(value).empty()) return p;
    size_t blanks = 0;
    for (char c : value) blanks += c == ' ';
    // Exactly three blanks are required, which yields four parts. Any other count keeps the window
    // as it is.
    if (blanks != 3) return p;
    std::string parts[4];
    int k = 0;
    for (char c : value) {
        if (c == ' ') ++k;
        else parts[k] += c;
    }
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = Val(parts[i]);
    // Positions beyond the 16-bit range (very large desktops) are clamped.
    p.left = CIntClamp(v[0]);
    p.top = CIntClamp(v[1]);
    p.width = CIntClamp(v[2]);
    p.height = CIntClamp(v[3]);
    // For example, "0 0 800 600" maximizes because left is below 1, and so does any value whose
    // width and height are both -1.
    if (p.left < 1 || (p.width == -1 && p.height == -1)) p.kind = Placement::Maximize;
    else p.kind = Placement::Set;
    return p;
}

Placement ReadFormPlacement(const std::string& formName) {
    return ParsePlacement(IniGetValue(gSettingsFile, "Windows", formName, kIniOpenClose));
}

void WriteFormPlacement(const std::string& formName, float left, float top, float width, float height,
                        bool maximized) {
    // The maximized form "-1 -1" reads back through ParsePlacement as Maximize.
    std::string value = CStrSingle(left) + " " + CStrSingle(top) + " ";
    value += maximized ? std::string("-1 -1") : CStrSingle(width) + " " + CStrSingle(height);
    std::string stored = IniGetValue(gSettingsFile, "Windows", formName, kIniOpenClose);
    // A missing key is inserted and a differing value is overwritten. An equal value causes no
    // write.
    if (stored == "0") {
        IniInsertKey(gSettingsFile, "Windows", formName, value);
    } else if (IniCompareValue(gSettingsFile, "Windows", formName, value) != 0) {
        IniSetValue(gSettingsFile, "Windows", formName, value);
    }
}

WindowRect FitWindowToArea(WindowRect w, const WindowRect& area, const FrameMargins& frame) {
    // The size is capped to the area minus the frame, and is never below 1. For example, with area
    // 0 0 1024 768, frame 4 30 4 4 and a window at left 900, width 400: width stays 400, and left
    // becomes min(900, 620) = 620, then max(620, 4) = 620.
    w.width = std::max(1, std::min(w.width, area.width - frame.left - frame.right));
    w.height = std::max(1, std::min(w.height, area.height - frame.top - frame.bottom));
    // Past the right or bottom edge: moved back; then past the left or top
    // edge (where the title bar is): moved in, which wins.
    w.left = std::min(w.left, area.left + area.width - frame.right - w.width);
    w.top = std::min(w.top, area.top + area.height - frame.bottom - w.height);
    w.left = std::max(w.left, area.left + frame.left);
    w.top = std::max(w.top, area.top + frame.top);
    return w;
}

}  // namespace kv
