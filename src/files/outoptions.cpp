/*
 * Moves the out-file options between the project globals, the project file and a window-free model
 * of the options dialog. CurrentOutFilePrefsInput collects the sign view, the last used list
 * numbers and the project state. InitOutFilePrefs then rebuilds an OutFilePrefsForm from them, and
 * OutFilePrefs_FormActivate reads the remaining texts and sets the layout. Check boxes change only
 * through the Set functions, whose click handlers call ChangeMode and one another. OutFilePrefs_OK
 * checks the form and writes it back to the globals and the caller's project state.
 * gOptionsDestCount is set by the fill and read later by ChangeMode and ControlInfo_CB_Click.
 */
#include "files/outoptions.h"

#include <cmath>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "files/infoblock.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

std::string OutFileNameToStore(int16_t txlVersion) {
    // A version-4 file has no out-file configuration and is read back into
    // the old layout's name, so it carries that name.
    if (txlVersion == 4) return gAsciiName;
    // Same test as TakeStoredOutFileName, so the name read back lands in the global it was stored
    // from.
    return gCommandRowOn != 0 ? gPromName : gAsciiName;
}

std::string CommandFileToStore() { return gCommandFile.empty() ? std::string(kDefaultCommandFile) : gCommandFile; }

void TakeStoredOutFileName(const std::string& name) {
    // Call only after gCommandRowOn holds the value just read, or the name goes to the wrong
    // layout's global.
    if (gCommandRowOn != 0) gPromName = name;
    else gAsciiName = name;
}

void FinishOutOptionsAfterRead() {
    // Only a value of exactly 1 keeps the fonts; any other value, zero or not, turns the font
    // section off.
    gFontSectionOn = VbBool(gCommandRowOn == 1);
    if (gCommandFile.empty()) gCommandFile = kDefaultCommandFile;
}

bool AnySignModelStartsWith(const SignTableView& signs, const std::string& prefix) {
    // Empty models never match, not even an empty prefix. A model shorter than the prefix just
    // compares unequal; compare from position 0 does not throw.
    for (const SignSummary& s : signs)
        if (!s.Model.empty() && s.Model.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

SignTableView CurrentSignView() {
    SignTableView v;
    // Slot i is gSignInfo[i], so a slot's index is its address minus the first sign address, as
    // InitOutFilePrefs reads it.
    for (size_t i = 0; i < v.size(); ++i) {
        const SignInfo& s = gSignInfo[i];
        v[i] = {s.Model, s.Width, s.Height, s.Name};
    }
    return v;
}

OutFileProjectState CurrentProjectState(int16_t documentModified) {
    OutFileProjectState st;
    st.TxlVersion = gTxlVersion;
    st.DestCodesOn = gDestCodesOn;
    st.InsertMode = gInsertMode;
    st.DocumentModified = documentModified;
    st.ExtraPerSign = gExtraPerSign;
    return st;
}

void StoreProjectState(const OutFileProjectState& st) {
    // DocumentModified is not written back; the caller's document owns that flag.
    gTxlVersion = st.TxlVersion;
    gDestCodesOn = st.DestCodesOn;
    gInsertMode = st.InsertMode;
    gExtraPerSign = st.ExtraPerSign;
}

OutFilePrefsInput CurrentOutFilePrefsInput(int16_t documentModified) {
    OutFilePrefsInput in;
    in.Signs = CurrentSignView();
    // A zero here is what later lets the dialog enable the destination-codes and extra-per-sign
    // boxes.
    in.DestLastUsed = LastUsedNumber(DestList);
    in.ExtraLastUsed = LastUsedNumber(ExtraList);
    in.Project = CurrentProjectState(documentModified);
    return in;
}

// ------------------------------------------------------------------ dialog

std::string OutFilePrefsForm::SignToShowText() const {
    // An index of -1 or one past the list gives an empty text, meaning nothing is chosen.
    return SignToShowIndex >= 0 && SignToShowIndex < static_cast<int>(SignToShowItems.size())
               ? SignToShowItems[static_cast<size_t>(SignToShowIndex)]
               : std::string();
}

std::string OutFilePrefsForm::LangFileText() const {
    return LangFileIndex >= 0 && LangFileIndex < static_cast<int>(LangFileItems.size())
               ? LangFileItems[static_cast<size_t>(LangFileIndex)]
               : std::string();
}

namespace {

// Sets a check box; a change runs its click handler.
void SetCheck(OutFilePrefsForm& f, OutFilePrefsForm::Check& c, int16_t value, void (*click)(OutFilePrefsForm&)) {
    // Doing nothing for an unchanged value is what ends the cascades where handlers set each
    // other's boxes.
    if (c.Value == value) return;
    c.Value = value;
    click(f);
}

// The captions of the fill, read in one pass in the order they stand in the
// language file, and S2118 on its own.
void ReadCaptions(OutFilePrefsForm& f) {
    // The key "" is the form's own caption.
    static const std::pair<const char*, const char*> kRun[] = {
        {"", "S2100"},
        {"ControlInfo_F", "S2101"},
        {"ControlInfo_CB", "S2102"},
        {"CommandRow_F", "S2103"},
        {"CommandRow_CB", "S2104"},
        {"lblComrowMems", "S2105"},
        {"lblRouteNumberStartChar", "S2106"},
        {"lblRouteNumberSeq", "S2107"},
        {"Label1", "S2108"},
        {"lblFontIncl", "S2109"},
        {"Label3", "S2110"},
        {"frm_00281_03", "S2112"},
        {"chkLinjeNummer", "S2113"},
        {"chkExtra142", "S2114"},
    };
    const size_t n = std::size(kRun);
    for (size_t i = 0; i < n; ++i) {
        // The run opens the file, keeps it open and closes it on the last read. With 14 entries: i
        // = 0 opens and keeps, 1 to 12 continue, 13 continues and closes.
        const int16_t mode = i == 0 ? kIniOpenKeep : i + 1 == n ? kIniContinueClose : kIniContinue;
        f.Captions[kRun[i].first] = IniGetValue(gLanguageFile, gLanguage, kRun[i].second, mode);
    }
    std::string brisbane = IniGetValue(gLanguageFile, gLanguage, "S2118", kIniOpenClose);
    // An empty or one-character text falls back to the built-in caption.
    if (brisbane.size() < 2) brisbane = "Alphanumerical destinationnumbers";
    f.Captions["chkBrisbane"] = brisbane;
    f.Captions["cmdOK"] = gTextS1;
    f.Captions["cmdCancel"] = gTextS2;
}

// The name box that belongs to the layout, and its label.
void ShowNameBox(OutFilePrefsForm& f, bool layout15) {
    f.PromNameShown = layout15;
    // Only the box that is shown is refreshed from its global.
    if (layout15) f.txtPromName = gPromName;
    else f.txtAscii = gAsciiName;
    // Uses S2115 to S2117 as FormActivate last read them. A call during the fill, before activate,
    // builds the label from empty texts, and activate builds it again.
    f.lblname = f.S2115 + (layout15 ? f.S2117 : f.S2116);
}

// A sign-list entry: " 2: "NAME", K4000".
std::string SignItem(int address, const SignSummary& s) {
    return " " + std::to_string(address) + ": \"" + s.Name + "\", " + s.Model;
}

}  // namespace

void OutFilePrefs_FormLoad() {
    if (!gOutCfgLoaded) {
        gCommandRowOn = 1;
        gFontSectionOn = 1;
    }
}

void InitOutFilePrefs(OutFilePrefsForm& f, const OutFilePrefsInput& in) {
    // Every fill starts from the designed state of the controls, as the
    // first one does, so that no value of an earlier fill (another
    // project's) leaks into this one through the click handlers.
    f = OutFilePrefsForm{};
    // Kept because ControlInfo_CB_Click re-checks it when enabling chkExtra142 after the fill.
    f.ExtraLastUsed = in.ExtraLastUsed;

    ReadCaptions(f);

    // Signs to show: the text and graphic signs. The stored one is chosen;
    // without it the last graphic sign at least 81 dots wide.
    f.SignToShowItems.clear();
    f.SignToShowIndex = -1;
    bool matched = false;
    for (int a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        const SignSummary& s = in.Signs[static_cast<size_t>(a - kFirstSignAddress)];
        // Only models beginning with K2 or K4 are offered.
        if (s.Model.compare(0, 2, "K2") != 0 && s.Model.compare(0, 2, "K4") != 0) continue;
        const std::string item = SignItem(a, s);
        f.SignToShowItems.push_back(item);
        const int index = static_cast<int>(f.SignToShowItems.size()) - 1;
        // A match with the stored text wins over the fallback at any position. Stored item first,
        // wide K4000 second: index 0. The reverse order gives index 1. With no match, the last
        // K4000 at least 81 dots wide is chosen.
        if (item == gSignToShow) {
            f.SignToShowIndex = index;
            matched = true;
        } else if (!matched && s.Model == "K4000" && s.Width >= 81) {
            f.SignToShowIndex = index;
        }
    }

    f.LangFileItems = ListCommandFiles(gCommandFile, f.LangFileIndex);

    f.RouteNumberSeq_TB = gRouteNumberSeq;
    if (!gRouteNumberSeq.empty())
        f.RouteNumberStartChar_TB =
            gRouteNumberStartIndex >= 1 ? Mid(gRouteNumberSeq, gRouteNumberStartIndex, 1) : std::string();
    f.ComrowMems_TB = std::to_string(gComrowMems);
    f.lblFontIncl_Visible = gFontSectionOn != 0;

    // The ControlInfo box mirrors gCommandRowOn and the CommandRow box gControlInfoOn, the pairing
    // OutFilePrefs_OK writes back. ControlInfo goes first: its click runs ChangeMode(1), which
    // would clear a CommandRow box set before it.
    SetControlInfo(f, gCommandRowOn == 1 ? 1 : 0);
    SetCommandRow(f, gControlInfoOn == 1 ? 1 : 0);
    SetLinjeNummer(f, gLineNumberOn ? 1 : 0);

    // Turning this on runs its click, which forces layout 1.5 and locks the ControlInfo box.
    SetExtra142(f, in.Project.ExtraPerSign ? 1 : 0);
    f.chkExtra142.Enabled = gCommandRowOn == 1 && in.ExtraLastUsed == 0;

    const bool codes = in.Project.TxlVersion == 6 || (in.Project.TxlVersion == 7 && in.Project.DestCodesOn);
    SetBrisbane(f, codes ? 1 : 0);

    // The Set calls above ran ChangeMode with the previous fill's count, so the Brisbane box's
    // enabled state is set again from the new one.
    gOptionsDestCount = in.DestLastUsed;
    f.chkBrisbane.Enabled = gCommandRowOn == 1 && gOptionsDestCount == 0;
}

void OutFilePrefs_FormActivate(OutFilePrefsForm& f) {
    // The four texts are read in one open, continue and close run.
    f.S2111 = IniGetValue(gLanguageFile, gLanguage, "S2111", kIniOpenKeep);
    f.S2115 = IniGetValue(gLanguageFile, gLanguage, "S2115", kIniContinue);
    f.S2116 = IniGetValue(gLanguageFile, gLanguage, "S2116", kIniContinue);
    f.S2117 = IniGetValue(gLanguageFile, gLanguage, "S2117", kIniContinueClose);
    CheckRouteNumberStartChar(f);
    // Layout 2 needs both flags; layout 1 needs gCommandRowOn alone.
    if (gControlInfoOn == 1 && gCommandRowOn == 1) ChangeMode(f, 2);
    else if (gCommandRowOn == 1) ChangeMode(f, 1);
    else ChangeMode(f, 0);
    ShowNameBox(f, gCommandRowOn == 1);
}

// The Set calls below can run click handlers that call ChangeMode again. The cascade stops once
// each box already holds its value.
void ChangeMode(OutFilePrefsForm& f, uint8_t layout) {
    f.Layout = layout;
    f.ControlInfo_F_Enabled = layout != 0;
    f.lblFontIncl_Visible = layout != 0;
    f.CommandRow_F_Enabled = f.CommandRow_F_Visible = layout == 2;
    f.frm_00281_03_Enabled = f.frm_00281_03_Visible = layout != 0;
    f.CommandRow_CB.Enabled = layout != 0;
    if (layout == 1) SetCommandRow(f, 0);
    if (layout == 2) SetCommandRow(f, 1);
    if (layout != 0) SetControlInfo(f, 1);
    if (layout == 0) f.chkBrisbane.Enabled = false;
    // Layout 2 leaves the Brisbane box's enabled state as it was.
    if (layout == 1) f.chkBrisbane.Enabled = gOptionsDestCount == 0;
}

void SetControlInfo(OutFilePrefsForm& f, int16_t v) { SetCheck(f, f.ControlInfo_CB, v, ControlInfo_CB_Click); }
void SetCommandRow(OutFilePrefsForm& f, int16_t v) { SetCheck(f, f.CommandRow_CB, v, CommandRow_CB_Click); }
void SetLinjeNummer(OutFilePrefsForm& f, int16_t v) { SetCheck(f, f.chkLinjeNummer, v, chkLinjeNummer_Click); }
void SetExtra142(OutFilePrefsForm& f, int16_t v) { SetCheck(f, f.chkExtra142, v, chkExtra142_Click); }
void SetBrisbane(OutFilePrefsForm& f, int16_t v) { SetCheck(f, f.chkBrisbane, v, chkBrisbane_Click); }

void ControlInfo_CB_Click(OutFilePrefsForm& f) {
    const bool on = f.ControlInfo_CB.Value == 1;
    if (on) {
        ChangeMode(f, 1);
    } else {
        ChangeMode(f, 0);
        // Leaving layout 1.5 also drops the extra-per-sign choice, which needs it.
        SetExtra142(f, 0);
    }
    ShowNameBox(f, on);
    f.chkExtra142.Enabled = on && f.ExtraLastUsed == 0;
    f.chkBrisbane.Enabled = on && gOptionsDestCount == 0;
}

void CommandRow_CB_Click(OutFilePrefsForm& f) {
    // In layout 0 the box is disabled and its value means nothing.
    if (f.Layout == 0) return;
    ChangeMode(f, f.CommandRow_CB.Value == 1 ? 2 : 1);
}

void chkBrisbane_Click(OutFilePrefsForm& f) {
    // Destination codes force layout 1.5 and line numbers on and lock both boxes. The line-number
    // value is saved so that turning codes off restores it.
    if (f.chkBrisbane.Value == 1) {
        SetControlInfo(f, 1);
        f.ControlInfo_CB.Enabled = false;
        f.SavedLinjeNummer = f.chkLinjeNummer.Value;
        SetLinjeNummer(f, 1);
        f.chkLinjeNummer.Enabled = false;
    } else {
        f.chkLinjeNummer.Enabled = true;
        SetLinjeNummer(f, f.SavedLinjeNummer);
        // The ControlInfo box stays locked while Extra142 still needs layout 1.5.
        f.ControlInfo_CB.Enabled = f.chkExtra142.Value != 1;
    }
}

void chkExtra142_Click(OutFilePrefsForm& f) {
    if (f.chkExtra142.Value == 1) {
        SetControlInfo(f, 1);
        f.ControlInfo_CB.Enabled = false;
    } else if (f.chkBrisbane.Value != 1) {
        f.ControlInfo_CB.Enabled = true;
    }
}

// Line numbers on disables the route-number sequence and start fields.
void chkLinjeNummer_Click(OutFilePrefsForm& f) { f.RouteNumberFieldsEnabled = f.chkLinjeNummer.Value != 1; }

bool RouteNumberFields_LostFocus(OutFilePrefsForm& f) { return CheckRouteNumberStartChar(f); }

bool txtAscii_KeyPress(int keyAscii) {
    // 8 is Backspace and 9 is Tab.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == 8 || keyAscii == 9) return true;
    Beep();
    return false;
}

namespace {
bool StartCharValid(const OutFilePrefsForm& f) {
    // InStr is 1-based with 0 for not found. An empty start field or a sequence without it fails.
    return f.RouteNumberStartChar_TB.size() == 1 && InStr(f.RouteNumberSeq_TB, f.RouteNumberStartChar_TB) > 0;
}
}  // namespace

bool CheckRouteNumberStartChar(OutFilePrefsForm& f) {
    if (StartCharValid(f)) return true;
    // The message is a quote, the refused text, then the S2111 text.
    MsgBox("'" + f.RouteNumberStartChar_TB + f.S2111, vbExclamation + vbOKOnly);
    ResetRouteNumberStartChar(f);
    return false;
}

// The first character after any leading blanks, or empty for an empty sequence.
void ResetRouteNumberStartChar(OutFilePrefsForm& f) { f.RouteNumberStartChar_TB = Left(LTrim(f.RouteNumberSeq_TB), 1); }

int16_t ComrowMemsValue(const std::string& text) { return CIntClamp(Val(text)); }

bool ComrowMemsIsNumber(const std::string& text) {
    const std::string t = Trim(text);
    // Examples: " -3.5 " and "+.5" pass; "." has no digit and "1.2.3" has a second point, so both
    // fail.
    size_t i = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
    size_t digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') ++digits;
        else if (t[i] == '.' && !point) point = true;
        else return false;
    }
    return digits > 0;
}

bool OutFilePrefs_Valid(OutFilePrefsForm& f) {
    if (!StartCharValid(f)) {
        CheckRouteNumberStartChar(f);
        ResetRouteNumberStartChar(f);
        return false;
    }
    // The memories count is checked only when it will be stored, that is with both boxes on.
    if (f.ControlInfo_CB.Value == 1 && f.CommandRow_CB.Value == 1 && !ComrowMemsIsNumber(f.ComrowMems_TB)) {
        Beep();
        return false;
    }
    return true;
}

bool ExtraPerSignChosen(const OutFilePrefsForm& f) { return f.ControlInfo_CB.Value == 1 && f.chkExtra142.Value == 1; }

bool OutFilePrefs_OK(OutFilePrefsForm& f, OutFileProjectState& project) {
    if (!OutFilePrefs_Valid(f)) return false;
    int16_t& modified = project.DocumentModified;
    // mark only ever sets the flag, so an already modified document stays modified.
    auto mark = [&](bool differs) {
        if (!modified && differs) modified = kTrue;
    };

    if (f.ControlInfo_CB.Value == 1) {
        // An empty text when no command file is selected.
        const std::string commandFile = f.LangFileText();
        const int16_t extra = VbBool(f.chkExtra142.Value == 1);
        mark(commandFile != gCommandFile || extra != project.ExtraPerSign || gFontSectionOn != kTrue ||
             gCommandRowOn != 1);
        gCommandRowOn = 1;
        gFontSectionOn = kTrue;
        gCommandFile = commandFile;
        project.ExtraPerSign = extra;

        // The box is enabled only in layout 1.5 with no destination used. Otherwise TxlVersion is
        // left as it was.
        if (f.chkBrisbane.Enabled) {
            if (f.chkBrisbane.Value == 1) {
                mark(project.TxlVersion != 6);
                project.TxlVersion = 6;
                project.DestCodesOn = kTrue;
                // Destination codes and insert mode do not go together, so insert mode is turned
                // off with a notice.
                if (project.InsertMode) {
                    MsgBox(gTextS155.size() < 2 ? std::string("Insertmode disabled!") : gTextS155, vbOKOnly);
                    project.InsertMode = kFalse;
                }
            } else {
                mark(project.TxlVersion != 5);
                project.TxlVersion = 5;
            }
        }
        // Version 6 forces codes on, version 7 keeps its flag, and any other version turns them
        // off. So version 5 always ends with codes off.
        project.DestCodesOn =
            VbBool(project.TxlVersion == 6 || (project.TxlVersion == 7 && project.DestCodesOn != 0));

        if (f.CommandRow_CB.Value == 1) {
            // The start field passed validation, so this is a 1-based position of at least 1.
            const int16_t start = static_cast<int16_t>(InStr(f.RouteNumberSeq_TB, f.RouteNumberStartChar_TB));
            const int16_t mems = ComrowMemsValue(f.ComrowMems_TB);
            mark(start != gRouteNumberStartIndex || f.RouteNumberSeq_TB != gRouteNumberSeq || gControlInfoOn != 1 ||
                 mems != gComrowMems);
            gControlInfoOn = 1;
            gComrowMems = mems;
            gRouteNumberSeq = f.RouteNumberSeq_TB;
            gRouteNumberStartIndex = start;
        } else {
            mark(gControlInfoOn != 0);
            gControlInfoOn = 0;
        }

        const int16_t lineNumber = VbBool(f.chkLinjeNummer.Value == 1);
        mark(lineNumber != gLineNumberOn);
        gLineNumberOn = lineNumber;
    } else {
        mark(gLineNumberOn != 0 || gControlInfoOn != 0 || project.ExtraPerSign != 0 || gFontSectionOn != 0 ||
             gCommandRowOn != 0);
        // The old layout keeps none of the layout 1.5 options.
        gLineNumberOn = gControlInfoOn = project.ExtraPerSign = gFontSectionOn = gCommandRowOn = 0;
    }

    const std::string sign = f.SignToShowText();
    mark(sign != gSignToShow);
    gSignToShow = sign;

    if (gCommandRowOn != 0) {
        // Trailing blanks are dropped, and the name goes to the global of the layout just stored.
        const std::string name = RTrim(f.txtPromName);
        mark(name != gPromName);
        gPromName = name;
    } else {
        const std::string name = RTrim(f.txtAscii);
        mark(name != gAsciiName);
        gAsciiName = name;
    }
    return true;
}

}  // namespace kv
