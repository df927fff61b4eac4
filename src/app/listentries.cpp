#include "app/listentries.h"

#include "app/plan.h"
#include "app/screenentry.h"

#include <algorithm>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/fontlist.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signdata.h"
#include "engine/fontlib.h"
#include "engine/textedit.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

const char* const kAutoCreateTitle = "Snabb";
const char* const kAutoCreateTotalPrompt = "Hur m\xe5nga destinationer vill du ha totalt?";
const char* const kAutoCreateCountPrompt = "Hur m\xe5nga texter i f\xf6ljd vill du skapa ?";
const char* const kAutoCreateStartPrompt = "Vilket v\xe4rde (1-9999) skall texten b\xf6rja med ?";

int16_t LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min(v * 10 + (text[i] - '0'), 32767L);
    return static_cast<int16_t>(v);
}

int16_t ExtraNumberOfLine(const std::string& line) { return ListLineNumber(line); }

int16_t CurrentChangeTime() {
    const DestRecord& r = ActiveAt(gDestListActive ? gCurrentDest : gCurrentExtra);
    const std::string section =
        !gDestListActive && !gExtraPerSign ? r.SignData : GetSectionText(gCurrentSign, r.SignData);
    const size_t mark = section.find(kPageMark);
    if (mark == std::string::npos || mark + 1 >= section.size()) return gDefaultChangeTime;
    return static_cast<unsigned char>(section[mark + 1]);
}

std::string CurrentNumberBoxText(int16_t dest) {
    const std::string& code = DestAt(dest).Code;
    if (code.find_first_not_of(std::string(" \0", 2)) == std::string::npos) return std::to_string(dest);
    return code;
}

CurrentNumberCheck CheckCurrentNumber(const std::string& typed, bool toMenu) {
    constexpr int16_t kDestTop = kDestCount - 1, kExtraTop = kExtraCount - 1;
    CurrentNumberCheck r;
    // A message box while a menu opens would close the menu and leave the
    // command the user chose undone: the status bar says it then.
    const auto say = [toMenu](const std::string& text, int style) {
        if (toMenu) StatusNote(text);
        else MsgBox(text, style);
    };
    // What the box does not take is said once; the box names the entry it
    // named before, so that leaving it again asks nothing.
    const auto refuse = [&](const std::string& text, int style) {
        say(text, style);
        r.boxText = NumberBoxText();
        r.keepFocus = !toMenu;
        return r;
    };
    const auto range = [](int16_t top) { return "\r\nType a number from 1 to " + std::to_string(top) + "."; };
    const std::string text = UCase(typed);
    if (!gDestListActive) {
        const int16_t v = LeadingNumber(text);
        if (v < 1 || v > kExtraTop) return refuse(gTextS101 + range(kExtraTop), vbExclamation);
        NameEntry(v);
        ShowNamedLine();
        return r;
    }
    if (gDestCodesOn) {
        std::string code;
        if (!TakeTypedCode(text, code)) return refuse(gTextS133, vbOKOnly);
        int16_t index = 0;
        if (FindDestByCode(code, index)) {
            // A code that a destination has names that destination.
            say(gTextS134, vbOKOnly);
            NameEntry(index);
        } else {
            // A new code goes into a free record.
            const int16_t n = FindFreeListNo(1, code);
            if (n < 1) return refuse(gTextS102, vbExclamation);
            NameNewCode(n, code);
        }
        r.boxText = code;
        ShowNamedLine();
        return r;
    }
    const int16_t n = LeadingNumber(text);
    if (n < 1 || n > kDestTop) return refuse(gTextS98 + range(kDestTop), vbExclamation);
    NameEntry(n);
    ShowNamedLine();
    return r;
}

// ------------------------------------------------------------------ auto-create

namespace {

std::string Pos(int x, int y) {
    return std::string{static_cast<char>(210), static_cast<char>(x), static_cast<char>(211), static_cast<char>(y),
                       static_cast<char>(212)};
}

std::string FourDigits(int n) { return Format(n, "0000"); }

bool FontInLibrary(char id) {
    const int code = static_cast<unsigned char>(id);
    return code >= kFirstFontCode && code <= kLastFontCode && StartAdressVektor[code - kFirstFontCode] >= 0;
}

}  // namespace

std::string AutoCreateTemplate() {
    std::string t;
    t += '\xff';
    t += '\x06';
    t += Pos(0, 4) + "w" + std::string(128, '!');
    t += Pos(0, 17) + "<FONT1><DEST>";
    struct Digit {
        int x, y, font;
        char digit;
    };
    static constexpr Digit kDigits[] = {{38, 8, 2, '1'},  {38, 15, 2, '2'}, {45, 16, 3, '3'}, {53, 16, 4, '4'},
                                        {64, 16, 5, '5'}, {73, 15, 6, '6'}, {84, 16, 5, '7'}, {93, 16, 4, '8'},
                                        {104, 16, 3, '9'}, {112, 16, 2, '0'}};
    for (const Digit& d : kDigits) t += Pos(d.x, d.y) + "<FONT" + std::to_string(d.font) + ">" + d.digit;

    t = ReplaceStringNext(t, "<FONT1>", "i");
    int n = 2;
    for (int i = 1; i <= gFontCount && i < static_cast<int>(gFontList.size()) && n <= 6; ++i) {
        const std::string& entry = gFontList[static_cast<size_t>(i)];
        if (entry.empty() || entry.back() != '1' || entry[0] == 'i') continue;
        t = ReplaceStringNext(t, "<FONT" + std::to_string(n) + ">", entry.substr(0, 1));
        ++n;
    }
    return t;
}

bool AutoCreateFontsPresent(const std::string& templ) {
    if (templ.find("<FONT") != std::string::npos) return false;
    // The font byte follows every 212.
    for (size_t i = 0; i + 1 < templ.size(); ++i)
        if (static_cast<unsigned char>(templ[i]) == 212 && templ[i + 1] != 'w' && !FontInLibrary(templ[i + 1]))
            return false;
    return true;
}

std::string AutoCreateRepeatQuestion() {
    return "Vill du kopiera existerande destinationer ett antal upprepade g\xe5nger ?\r\n\r\n"
           "(Dest 1,2,3 10 ggr ger 1,2,3,4,5..32,33 d\xe4r 1 = 4 = 7... = 33)";
}

bool AutoCreateCanRepeat() {
    const int16_t n = LastUsedNumber(DestList);
    if (n <= 0) return false;
    for (int i = 1; i <= n && i < kDestCount; ++i)
        if (gDestList[static_cast<size_t>(i)].Text.empty()) return false;
    return true;
}

namespace {

// A record the command makes at number n takes its own code, or its
// number's where it has none: two destinations never share one.
void OwnCodeKept(DestRecord& made, const DestRecord& was, int n) {
    const bool none = was.Code.find_first_not_of(std::string(" \0", 2)) == std::string::npos;
    made.Code = none ? PadCode(std::to_string(n)) : was.Code;
}

// The records planned, asked about where they replace something, written,
// and the window showing its entry anew where they rewrote it. The number
// of records made; 0 when the question was answered No.
int MakeRecords(Plan& plan) {
    if (!AskPlan(plan) || !ApplyPlan(plan)) return 0;
    ShowPlanResult(plan);
    return static_cast<int>(plan.entries.size());
}

}  // namespace

int AutoCreateRepeat(int total) {
    const int n = LastUsedNumber(DestList);
    if (n <= 0 || total <= n) return 0;
    const int top = std::min(total, kDestCount - 1);
    Plan plan(PlanCommand::AutoEntries);
    for (int target = n + 1; target <= top; ++target) {
        EntryPlan& e = plan.Entry(true, static_cast<int16_t>(target));
        e.after = gDestList[static_cast<size_t>((target - 1) % n + 1)];
        OwnCodeKept(e.after, e.before, target);
    }
    return MakeRecords(plan);
}

int AutoCreateNumbered(const std::string& templ, int count, int start) {
    if (count < 1 || start < 1 || start > kDestCount - 1) return 0;
    const int last = static_cast<int>(std::min<long>(long{start} + count - 1, kDestCount - 1));
    Plan plan(PlanCommand::AutoEntries);
    for (int m = start; m <= last; ++m) {
        EntryPlan& e = plan.Entry(true, static_cast<int16_t>(m));
        // A test entry of its own: its number in the template, nothing of
        // what the record held.
        DestRecord made;
        made.ChangeTime = 3;
        made.Flag = kFalse;
        made.SignData = ReplaceStringNext(templ, "<DEST>", FourDigits(m));
        made.Text = FourDigits(m) + " auto...";
        OwnCodeKept(made, e.before, m);
        e.after = made;
    }
    return MakeRecords(plan);
}

int InputNumber(const std::string& answer) { return CIntClamp(Val(answer)); }

}  // namespace kv
