/*
 * Reads the preferences dialog's starting values from the settings file and the program's globals,
 * writes back what the user chose, and gathers the dialog's captions from the language file.
 * ReadPreferences fills a PreferencesStart, and ApplyPreferences compares the PreferencesChoice
 * against it: most keys are written only where the choice differs from that start, so it must be
 * the start the dialog was filled from. ApplyPreferences also sets the auto-save, window-position
 * and insert-mode globals, and may switch and reload the language, which its result reports. The
 * print flags are stored as a bit field in which the compact bit is inverted.
 */
#include "app/preferences.h"

#include <algorithm>

#include "app/docsettings.h"
#include "data/destcodes.h"
#include "data/headmode.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/printprefs.h"
#include "data/settings.h"
#include "data/startup.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

namespace {

// The values of keys that stand in this order in one section, read in one
// pass over the settings file.
std::vector<std::string> SettingsInOneRun(const std::string& section, const std::vector<std::string>& keys) {
    std::vector<std::string> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        // The first read opens the file and keeps it open, each later read continues from there,
        // and the last one closes it; the values come back in the order of `keys`.
        const int16_t mode = i == 0 ? kIniOpenKeep : i + 1 == keys.size() ? kIniContinueClose : kIniContinue;
        out.push_back(IniGetValue(gSettingsFile, section, keys[i], mode));
    }
    return out;
}

// The number read from the text, held to the 16-bit range by CIntClamp.
int16_t Int(const std::string& v) { return CIntClamp(Val(v)); }

// A Boolean as the settings file stores it: "True" or "False", unquoted.
IniValue BooleanValue(bool b) {
    IniValue v(0);
    v.text = b ? "True" : "False";
    return v;
}

void WriteIfChanged(const std::string& section, const std::string& key, int16_t value, int16_t remembered) {
    // A key whose value equals its start is not rewritten, so an unchanged setting keeps its text
    // in the file as it was.
    if (value != remembered) IniSetValue(gSettingsFile, section, key, IniValue(static_cast<int>(value)));
}

}  // namespace

// Holds the width to 10..999 and tells whether it had to: 5 becomes 10 and gives true, 500 stays
// and gives false.
bool ClampPaperWidth(int& width) {
    if (width < 10) {
        width = 10;
        return true;
    }
    if (width > 999) {
        width = 999;
        return true;
    }
    return false;
}

int16_t AutoSaveMinutesShown(float seconds) {
    // Up to a minute shows as 1; above that the minutes are rounded and held to 1..60: 300 s shows
    // 5, 7200 s (120 minutes) shows 60.
    if (seconds <= 60) return 1;
    return static_cast<int16_t>(std::clamp<int>(CIntClamp(seconds / 60.0), 1, 60));
}

PrintFlags PrintFlagsOf(int16_t printPreferences) {
    PrintFlags f{};
    // Bit i of the stored value gives flag i; the compact flag is then inverted, so a clear
    // compact bit means compact printing is on.
    for (int i = 0; i < kPrintFlags; ++i) f[static_cast<size_t>(i)] = (printPreferences & (1 << i)) != 0;
    f[kCompact] = !f[kCompact];
    return f;
}

int16_t PrintPreferencesOf(const PrintFlags& flags) {
    PrintFlags bits = flags;
    // Inverted before packing, the reverse of PrintFlagsOf, so a value read and written back
    // unchanged stays equal to its start.
    bits[kCompact] = !bits[kCompact];
    int16_t v = 0;
    for (int i = 0; i < kPrintFlags; ++i)
        if (bits[static_cast<size_t>(i)]) v = static_cast<int16_t>(v | (1 << i));
    return v;
}

int16_t HeaderOf(bool header, bool title, bool date, bool time) {
    // Header 1, title 2, date 4, time 8: header with date gives 5.
    return static_cast<int16_t>((header ? 1 : 0) + (title ? 2 : 0) + (date ? 4 : 0) + (time ? 8 : 0));
}

PreferencesStart ReadPreferences() {
    PreferencesStart s;
    // Printing options are offered unless PrintTextFormat145 reads "1".
    s.printingOffered = IniGetValue(gSettingsFile, "Generell", "PrintTextFormat145", kIniOpenClose) != "1";

    const std::vector<std::string> g = SettingsInOneRun(
        "Generell", {"Language", "Automatik", "ShowLineNO", "ChangeTime", "SaveWinPos", "InsertMode", "BoundLNActive"});
    s.language = g[0];
    s.automatik = Int(g[1]);
    s.showLineNo = Int(g[2]);
    s.changeTime = Int(g[3]);
    // A stored 0 becomes 3; any value is then held to 1..20, so 25 shows as 20.
    if (s.changeTime == 0) s.changeTime = 3;
    s.changeTime = std::clamp<int16_t>(s.changeTime, 1, 20);
    s.saveWinPos = Int(g[4]);
    s.insertMode = Int(g[5]);
    s.boundLnOffered = Int(g[6]) == 1;

    const std::vector<std::string> p =
        SettingsInOneRun("Printer", {"PrintPreferences", "Header", "LineNoOption", "PageNumber", "PaperWidth",
                                     "PaperStartPos", "PaperEndPos", "Orientation"});
    s.printPreferences = Int(p[0]);
    s.header = Int(p[1]);
    s.lineNoOption = Int(p[2]);
    // An option outside 0..2 falls back to 0.
    if (s.lineNoOption < 0 || s.lineNoOption > 2) s.lineNoOption = 0;
    s.pageNumber = Int(p[3]);
    int width = Int(p[4]);
    // paperWidthClamped records that the stored width lay outside 10..999.
    s.paperWidthClamped = ClampPaperWidth(width);
    s.paperWidth = static_cast<int16_t>(width);
    // The positions as the bars can hold them: start 1..width - 1, end above
    // the start (a larger end than the width raises the bar's maximum).
    s.paperStartPos = std::clamp<int16_t>(Int(p[5]), 1, static_cast<int16_t>(width - 1));
    s.paperEndPos = std::max<int16_t>(Int(p[6]), static_cast<int16_t>(s.paperStartPos + 1));
    s.orientation = Int(p[7]);
    // Any orientation other than 2 reads as 1.
    if (s.orientation != 2) s.orientation = 1;

    s.printGraphical = IniGetValue(gSettingsFile, "Printer", "PrintGraphical", kIniOpenClose) == "1";
    s.foreColour = CLng(Val(IniGetValue(gSettingsFile, "Printer", "PrintGraphicalFC", kIniOpenClose)));
    s.backColour = CLng(Val(IniGetValue(gSettingsFile, "Printer", "PrintGraphicalBC", kIniOpenClose)));
    // Both colours 0 becomes a white background, so the dots and their background never print in
    // one colour.
    if (s.foreColour == 0 && s.backColour == 0) s.backColour = 0xFFFFFF;

    s.autoSaveOn = gAutoSaveEnabled ? 1 : 0;
    s.autoSaveMinutes = AutoSaveMinutesShown(gAutoSaveTime);
    // The insert box is disabled for file version 6, and for version 7 with destination codes on;
    // it is ticked only where it is enabled and insert mode is on.
    s.insertBoxEnabled = !(gTxlVersion == 6 || (gTxlVersion == 7 && gDestCodesOn));
    s.insertBox = s.insertBoxEnabled && gInsertMode ? 1 : 0;
    // Ticked only where the option is offered and the line-number table is on.
    s.boundLnBox = s.boundLnOffered && gLineNoTableOn ? 1 : 0;
    s.languages = LoadLanguageList();
    return s;
}

bool ApplyPreferences(const PreferencesStart& start, const PreferencesChoice& c) {
    WriteIfChanged("Generell", "Automatik", c.automatik, start.automatik);
    WriteIfChanged("Generell", "ChangeTime", c.changeTime, start.changeTime);
    WriteIfChanged("Generell", "ShowLineNO", c.showLineNo, start.showLineNo);
    WriteIfChanged("Generell", "SaveWinPos", c.saveWinPos, start.saveWinPos);
    WriteIfChanged("Generell", "InsertMode", c.insertMode, start.insertMode);

    bool languageChanged = false;
    // Compared without regard to case; an empty choice keeps the language as it is.
    if (!c.language.empty() && UCase(c.language) != UCase(start.language)) {
        // A language file cut short would put "0" on every menu and button:
        // the language stays as it was.
        const std::string file = LanguageFileOf(c.language);
        if (const std::string early = LanguageFileEndsEarly(file, c.language); !early.empty()) {
            MsgBox(FileMessage(file, early) + LanguageFileAdvice() + "\rThe language stays " + gLanguage + ".",
                   vbExclamation);
        } else {
            // The choice is stored before the texts are reloaded, and the true result reports the
            // switch.
            StoreLanguageChoice(c.language);
            LoadLanguageTexts();
            languageChanged = true;
        }
    }

    WriteIfChanged("Printer", "PageNumber", c.pageNumber, start.pageNumber);
    WriteIfChanged("Printer", "Header", HeaderOf(c.header, c.headerTitle, c.headerDate, c.headerTime), start.header);
    // A negative option means none was chosen, and nothing is written.
    if (c.lineNoOption >= 0) WriteIfChanged("Printer", "LineNoOption", c.lineNoOption, start.lineNoOption);
    WriteIfChanged("Printer", "PrintPreferences", PrintPreferencesOf(c.printFlags), start.printPreferences);
    if (c.paperWidth != start.paperWidth) IniSetValue(gSettingsFile, "Printer", "PaperWidth", IniValue(c.paperWidth));
    WriteIfChanged("Printer", "PaperStartPos", c.paperStartPos, start.paperStartPos);
    WriteIfChanged("Printer", "PaperEndPos", c.paperEndPos, start.paperEndPos);
    // Orientations other than 1 or 2 are not written.
    if (c.orientation == 1 || c.orientation == 2) WriteIfChanged("Printer", "Orientation", c.orientation, start.orientation);
    // The graphical-print setting and both colours are written every time, whether they changed or
    // not.
    IniSetValue(gSettingsFile, "Printer", "PrintGraphical", IniValue(c.printGraphical ? 1 : 0));
    IniSetValue(gSettingsFile, "Printer", "PrintGraphicalFC", IniValue(std::to_string(c.foreColour)));
    IniSetValue(gSettingsFile, "Printer", "PrintGraphicalBC", IniValue(std::to_string(c.backColour)));

    if (c.autoSaveOn != start.autoSaveOn) {
        // The global is set first and then stored from it as "True" or "False".
        gAutoSaveEnabled = VbBool(c.autoSaveOn != 0);
        IniSetValue(gSettingsFile, "AutoSave", "Enabled", BooleanValue(gAutoSaveEnabled != 0));
    }
    if (c.autoSaveMinutes != start.autoSaveMinutes) {
        // Stored in seconds: 5 minutes becomes 300.
        gAutoSaveTime = static_cast<float>(c.autoSaveMinutes * 60);
        IniSetValue(gSettingsFile, "AutoSave", "Time", IniValue(static_cast<double>(gAutoSaveTime)));
    }
    // The head-mode controls are set only where the option was offered when the dialog opened.
    if (start.boundLnOffered) SetHeadModeControls(c.boundLn == 1);
    // Window position and insert mode are set from the choice every time, 1 meaning on.
    gSaveWinPos = VbBool(c.saveWinPos == 1);
    gInsertMode = VbBool(c.insertMode == 1);
    return languageChanged;
}

std::string LanguageLabel(const std::string& text, size_t languages) {
    // With only one language the label also names it: "Language" becomes "Language:  " followed by
    // the current language.
    return languages == 1 ? text + ":  " + gLanguage : text;
}

std::vector<PreferencesCaption> PreferencesCaptions(bool printingOffered) {
    // The dialog's own keys in the order they stand in the language file.
    std::vector<std::string> keys = {"S1604", "S1902"};
    // S2200 to S2241, with S2209 to S2230 left out when printing is not offered; a caption whose
    // key was not read comes out empty, as the lblTag 3 caption (S2209) does then.
    for (int n = 2200; n <= 2241; ++n)
        if (printingOffered || n < 2209 || n > 2230) keys.push_back("S" + std::to_string(n));
    // All keys are read in one pass, their values in the order of `keys`.
    const std::vector<std::string> values = LangTextsInOneRun(keys);
    auto text = [&](const std::string& key) {
        // A key's text is found by its position in `keys`; a key that is not there gives "".
        const auto at = std::find(keys.begin(), keys.end(), key);
        return at == keys.end() ? std::string() : values[static_cast<size_t>(at - keys.begin())];
    };
    auto orDefault = [&](const std::string& key, const std::string& builtIn) {
        const std::string t = text(key);
        // "0" is what a missing text reads as here; the built-in English caption replaces it.
        return t == "0" ? builtIn : t;
    };

    // Each caption names a control, its index in a control array (-1 for a control outside an
    // array) and its text.
    std::vector<PreferencesCaption> c = {
        {"frmPreferences", -1, text("S2200")},
        {"lblTag", 0, text("S2201")},
        {"lblTag", 1, text("S2202")},
        {"lblTag", 2, text("S2205")},
        {"lblTag", 3, text("S2209")},
        {"lblLanguage", -1, text("S2203")},
        {"lblStandard", -1, text("S2204")},
        {"chkSaveWinPos", -1, text("S2206")},
        {"chkInsertEnabled", -1, text("S2207")},
        {"chkBoundLn", -1, text("S2208")},
        {"fraAutoSave", -1, text("S2231")},
        {"chkAutoSaveEnabled", -1, text("S2232")},
        {"lblAutoSaveTime", -1, text("S2233")},
        {"fraLibLadder", -1, text("S2234")},
        {"lblLibladder", -1, text("S2235")},
        {"lblAutoSaveFileName", -1, gTextS113},
        {"fraPrinterOrientation", -1, orDefault("S2236", "Orientation")},
        {"chkPrintGraphical", -1, orDefault("S2237", "Print graphical appearance")},
        {"lblPrintColor", 0, orDefault("S2238", "Dot, forecolor")},
        {"lblPrintColor", 1, orDefault("S2239", "Dot, backcolor")},
        {"lblDefaultFont", -1,
         orDefault("S2240", "You can define which fonts to use by default for a specific signheight.")},
        {"fraDefaultFont", -1, orDefault("S2241", "Default start- and route no. fonts")},
        {"cmdChangeLibLadder", -1, text("S1604") + "..."},
        {"cmdDefaultFont", -1, text("S1604") + "..."},
        {"chkAutomatik", -1, RemoveString(gTextS76, "&")},
        {"chkShowLineNo", -1, RemoveString(gTextS83, "&")},
        {"fraChangingTime", -1, RemoveString(gTextS109, ":")},
        {"cmdOK", -1, gTextS1},
        {"cmdCancel", -1, gTextS2},
    };
    if (printingOffered) {
        const char* result[] = {"fraPrintResult", "chkPrintEmptyLines", "chkPrintCompact", "chkPrintUserInfo",
                                "chkPrintCodeName", "chkPrintTrimLeftSpaces", "chkPrintTrimRightSpaces",
                                "chkPrintPromptSignText"};
        // S2210 to S2217, one per control, in the order listed.
        for (int i = 0; i < 8; ++i) c.push_back({result[i], -1, text("S" + std::to_string(2210 + i))});
        c.push_back({"fraLineNumber", -1, text("S2218")});
        c.push_back({"optLineNo", 0, text("S2219")});
        c.push_back({"optLineNo", 1, gTextS13});
        c.push_back({"optLineNo", 2, text("S2220")});
        c.push_back({"fraHeader", -1, text("S2221")});
        c.push_back({"chkPrintHeader", -1, text("S2222")});
        c.push_back({"chkHeaderInfo", 0, text("S2223")});
        c.push_back({"chkHeaderInfo", 1, RemoveString(text("S1902"), ":")});
        c.push_back({"chkHeaderInfo", 2, text("S2224")});
        const char* printer[] = {"fraPrinter", "chkPrintPageNumber", "fraPrintTextPosHor", "lblPrintPaperWidth",
                                 "lblPrintStartPos", "lblPrintEndPos"};
        // S2225 to S2230 for the printer frame and its controls, in order.
        for (int i = 0; i < 6; ++i) c.push_back({printer[i], -1, text("S" + std::to_string(2225 + i))});
    }
    return c;
}

}  // namespace kv
