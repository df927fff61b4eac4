/*
 * Finds the settings file and the data folder at start, records the language, and checks the
 * settings and language files for missing or cut-off parts. ReadStartSettings runs first: it sets
 * gDataPath and gSettingsFile, which LanguageIni, InDataFolder, StoreLanguageChoice,
 * MissingSettingsSections and the report all read. Language names and file names come from
 * language.ini in the data folder. LanguageFileEndsEarly and ReportMissingSettingsSections turn
 * what they find into message text, and ResetStartSettings, registered for the data reset, clears
 * the shared start state.
 */
#include "data/startup.h"

#include <algorithm>

#include "data/fontlist.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/signtable.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "platform/vbfile.h"

namespace kv {

int16_t gStartUp = kFalse;

int16_t SplashActive = kFalse;

std::string SettingsFileIn(const std::string& folder) { return ResolvePath(JoinPath(folder, "kivar.lib")); }

std::string FirstSettingsFile() {
    // The current folder wins when ListDir finds the file there; otherwise the program folder is
    // used, even if it holds no such file.
    const std::string folder = !ListDir(CurrentDir(), "kivar.lib").empty() ? CurrentDir() : ProgramFolder();
    return SettingsFileIn(folder);
}

void ReadStartSettings(const std::function<void()>& chooseLanguage) {
    std::string kivarPath = IniGetValue(FirstSettingsFile(), "Generell", "KivarPath", kIniOpenClose);
    gDataPath = kivarPath;
    // An empty or "0" KivarPath falls back to the program folder. gSettingsFile is then the data
    // folder's settings file, which can differ from the first file that named the folder.
    if (gDataPath.empty() || gDataPath == "0") gDataPath = ProgramFolder();
    gSettingsFile = SettingsFileIn(gDataPath);

    // Both language keys come from the data folder's settings file, not from the first one.
    gLanguage = IniGetValue(gSettingsFile, "Generell", "Language", kIniOpenClose);
    gLanguageFile = IniGetValue(gSettingsFile, "Generell", "LanguageFile", kIniOpenClose);
    // The choice runs only when both values are empty and a callback was given; one non-empty key
    // is enough to skip it.
    if ((gLanguageFile + gLanguage).empty() && chooseLanguage) chooseLanguage();
}

std::string GetNumberPart(const std::string& text, bool fromStart) {
    // Counts only ASCII digits: "A12B34" gives "" from the start and "34" from the end. An
    // all-digit text gives itself, and an empty text gives "".
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t n = 0;
    if (fromStart) {
        while (n < text.size() && digit(text[n])) ++n;
        return text.substr(0, n);
    }
    while (n < text.size() && digit(text[text.size() - 1 - n])) ++n;
    return text.substr(text.size() - n);
}

std::string FindIconFile(const std::string& iconName) {
    // The program folder is tried before its Icons subfolder, so a file in both is taken from the
    // program folder.
    std::string p = JoinPath(ProgramFolder(), iconName);
    if (FileExists(p)) return ResolvePath(p);
    p = JoinPath(JoinPath(ProgramFolder(), "Icons"), iconName);
    if (FileExists(p)) return ResolvePath(p);
    return {};
}

namespace {
// Built from gDataPath on each call, so it follows whatever ReadStartSettings set.
std::string LanguageIni() { return JoinPath(gDataPath, "language.ini"); }
}  // namespace

std::vector<std::string> LoadLanguageList() {
    std::vector<std::string> list;
    // Val turns a non-numeric count into 0, and a count of 0 or less leaves the list empty.
    // Entries keep the order Language1 to LanguageN, empty ones included.
    int n = static_cast<int>(Val(IniGetValue(LanguageIni(), "Languages", "NoOfLanguages", kIniOpenClose)));
    for (int i = 1; i <= n; ++i)
        list.push_back(IniGetValue(LanguageIni(), "Languages", "Language" + std::to_string(i), kIniOpenClose));
    return list;
}

std::string InDataFolder(const std::string& name) {
    // The data folder may appear anywhere in the name, not only in front. With an empty gDataPath,
    // find matches at 0 and the name is returned unchanged.
    return name.find(gDataPath) == std::string::npos ? JoinPath(gDataPath, name) : name;
}

std::string LanguageFileOf(const std::string& language) {
    return InDataFolder(IniGetValue(LanguageIni(), language, "FileName", kIniOpenClose));
}

bool LanguageFileHolds(const std::string& file, const std::string& language) {
    std::string data;
    // An unreadable file counts as not holding the section; the header must match a whole line
    // exactly, letter case included.
    if (!ReadWholeFile(file, data)) return false;
    const std::string header = "[" + language + "]";
    for (const std::string& line : SplitLines(data))
        if (line == header) return true;
    return false;
}

std::string LanguageFileEndsEarly(const std::string& file, const std::string& language) {
    std::string data;
    if (!ReadWholeFile(file, data)) return {};
    const std::vector<std::string> lines = SplitLines(data);
    const auto header = std::find(lines.begin(), lines.end(), "[" + language + "]");
    // An unreadable file or a missing section gives "", which means no cut.
    if (header == lines.end()) return {};
    // Only the section the file ends in can have been cut.
    const auto end = std::find_if(header + 1, lines.end(), [](const std::string& l) { return IsSectionLine(l); });
    if (end != lines.end()) return {};
    auto keyOf = [](const std::string& line) {
        const size_t eq = line.find('=');
        return eq == std::string::npos ? std::string() : line.substr(0, eq);
    };
    // The byte given is the file's size, the point where it stops.
    const std::string at = "This language file ends early, at byte " + std::to_string(data.size()) + ", ";
    const std::string missing = ": the texts of [" + language + "] that follow are missing.";

    // The last line, when no line end follows it.
    const char lastByte = data.empty() ? '\n' : data.back();
    const std::string& last = lines.back();
    // The last line is tested only when the data ends without \n or \r and the section has at
    // least one line after its header.
    if (lastByte != '\n' && lastByte != '\r' && header + 1 != lines.end()) {
        const std::string key = keyOf(last);
        const std::string value = key.empty() ? std::string() : Trim(last.substr(key.size() + 1));
        // A line with no "=" that is neither blank nor a ";" comment was cut before its "=".
        if (key.empty() && !Trim(last).empty() && last.front() != ';')
            return at + "inside the line \"" + last + "\"" + missing;
        // A quoted value without a closing quote was cut inside its text; a lone quote counts as
        // unclosed.
        if (!key.empty() && !value.empty() && value.front() == '"' && (value.size() < 2 || value.back() != '"'))
            return at + "inside its text " + key + missing;
    }

    // The shared texts of the start: cut off when one of them is missing and
    // none of the later ones is there.
    static const int kShared[] = {
#define KV_NUMBER(n) n,
        KV_SHARED_TEXT_KEYS(KV_NUMBER)
#undef KV_NUMBER
    };
    std::vector<std::string> keys;
    for (auto l = header + 1; l != lines.end(); ++l) keys.push_back(keyOf(*l));
    auto holds = [&keys](int n) { return std::find(keys.begin(), keys.end(), "S" + std::to_string(n)) != keys.end(); };
    // For a list 1, 2, 3, 4: keys S1 and S2 make 3 the first missing, and with S4 absent too this
    // is a cut. Keys S1, S3 and S4 are not a cut, since S3 follows the gap.
    const auto firstMissing = std::find_if(std::begin(kShared), std::end(kShared), [&](int n) { return !holds(n); });
    const bool sharedCut =
        firstMissing != std::end(kShared) && std::none_of(firstMissing, std::end(kShared), holds);
    // The texts of the windows after them: cut off when the file lacks the
    // last text of the shipped language file (one missing in between, or the
    // texts in another order, is no cut).
    static const char* const kShippedKeys[] = {
#include "shipped_language_keys.inc"
    };
    // std::end(kShippedKeys)[-1] is the list's last entry; only its absence counts as a cut.
    const bool tailCut = std::find(keys.begin(), keys.end(), std::end(kShippedKeys)[-1]) == keys.end();
    if (!sharedCut && !tailCut) return {};
    std::string lastKey;
    // Lines without "=" give empty keys, so this backward scan takes the last line that has a key.
    for (auto k = keys.rbegin(); k != keys.rend() && lastKey.empty(); ++k) lastKey = *k;
    return at + (lastKey.empty() ? "right after its header" : "after its text " + lastKey) + missing;
}

std::string LanguageFileAdvice() {
    // The leading \r puts the advice on its own line after the message it ends.
    return "\rThe language file is damaged. The language file shipped with the program can be put in its place.";
}

std::string LanguageOfFile(const std::string& file) {
    // Without language.ini no language can match, so "" is returned at once.
    if (!FileExists(LanguageIni())) return {};
    for (const std::string& language : LoadLanguageList())
        if (EqualsNoCase(BaseName(NativePath(LanguageFileOf(language))), BaseName(NativePath(file)))) return language;
    return {};
}

void StoreLanguageChoice(const std::string& language) {
    gLanguage = language;
    gLanguageFile = LanguageFileOf(language);
    // The stored values have their double quotes removed; gLanguage and gLanguageFile keep theirs.
    IniSetValue(gSettingsFile, "Generell", "Language", RemoveString(gLanguage, "\""));
    IniSetValue(gSettingsFile, "Generell", "LanguageFile", RemoveString(gLanguageFile, "\""));
}

std::vector<std::string> MissingSettingsSections() {
    // This order is the order in which the report names missing sections.
    static const char* const kRead[] = {"Kivar-t", "AutoSave", "Signs", "DestNoCharachters", "Printer",
                                        "Windows", "K4000",    "K1000", "K2000_1R",          "K2000_2R"};
    std::string data;
    ReadWholeFile(gSettingsFile, data);
    const std::vector<std::string> lines = SplitLines(data);
    std::vector<std::string> missing;
    for (const char* section : kRead) {
        const std::string header = "[" + std::string(section) + "]";
        // A section counts as present only when its header is a whole line written exactly like
        // this.
        if (std::find(lines.begin(), lines.end(), header) == lines.end()) missing.push_back(header);
    }
    return missing;
}

void ReportMissingSettingsSections() {
    // Where a section stops short, in the order of the file, then the
    // sections that are not there at all.
    std::vector<std::string> said;
    // The gap messages of [Fonts] and [Signs] come first, then the list of missing sections.
    if (const std::string gaps = FontSectionGaps(ReadFontEntries(gSettingsFile)); !gaps.empty()) said.push_back(gaps);
    if (const std::string gaps = SignFontGaps(SignFontsOfSettings()); !gaps.empty()) said.push_back(gaps);
    const std::vector<std::string> missing = MissingSettingsSections();
    if (!missing.empty()) {
        std::string sections;
        for (const std::string& header : missing) sections += (sections.empty() ? "" : ", ") + header;
        // The wording follows the count: one section goes on with its defaults, several with their
        // defaults.
        said.push_back(sections + NotFoundText() + " The program goes on with " +
                       (missing.size() == 1 ? "its defaults." : "their defaults."));
    }
    // A file with no gap and no missing section gives no message.
    if (said.empty()) return;
    std::string text;
    // Each part goes on its own line, joined by \r.
    for (const std::string& s : said) text += (text.empty() ? "" : "\r") + s;
    MsgBox(FileMessage(gSettingsFile, text) + SettingsFileAdvice(), vbCritical);
}

void ResetStartSettings() {
    // Clears the start flags and the four paths and names that ReadStartSettings fills.
    SplashActive = kFalse;
    gStartUp = kFalse;
    gDataPath.clear();
    gSettingsFile.clear();
    gLanguage.clear();
    gLanguageFile.clear();
}

namespace {
// Registered at static initialisation under the data layer, so the reset machinery calls
// ResetStartSettings.
const ResetRegistrar kReset("start settings", StateLayer::Data, ResetStartSettings);
}  // namespace

}  // namespace kv
