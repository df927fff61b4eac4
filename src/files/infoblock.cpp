/*
 * Builds the information block of an out-file from the project and its command description file.
 * BuildInfoBlock opens the file, checks that it reads as a command file and holds every key the
 * block will take, then has InfoBlockFrom append the tagged blocks in a fixed order and patch the
 * first FS pointer. The open file's number lives in gCommandFileNo, which OpenCommandFile sets,
 * CloseCommandFile clears, and CommandFileGuard uses to close the file on every exit. Values are
 * read through CommandText and CommandNumber, which turn bad values into CommandValueBad for
 * BuildInfoBlock to re-throw with the file's path.
 */
#include "files/infoblock.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/headmode.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "files/outbytes.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "platform/vbfile.h"

namespace kv {

// 0 means no command file is open; the reset registrar below also puts it back to 0 with the Files
// layer.
int16_t gCommandFileNo = 0;

namespace {
// The file itself goes with the numbered files.
const ResetRegistrar kReset("command file", StateLayer::Files, [] { gCommandFileNo = 0; });
}  // namespace

namespace {

// Searched as one whole run, so a code position counts as numeric only when its allowed characters
// hold all ten digits in this order.
const std::string kDigitRun = "0123456789";

// Closes the command file when a build ends, however it ends.
struct CommandFileGuard {
    // Runs on a normal return and when BuildInfoBlock throws, so the command file is closed after
    // a failed build too.
    ~CommandFileGuard() { CloseCommandFile(); }
};

// Only the first two characters of the tag are used; the header is tag, then the payload length,
// then the payload, which is the layout DumpInfoBlock walks.
std::string Block(const std::string& tag, const std::string& payload) {
    return tag.substr(0, 2) + BlockLength(payload.size()) + payload;
}

void RequireOpen(int16_t fileNo) {
    // A failed OpenCommandFile returns -1, so it lands here as error 52 as well as a file that is
    // no longer open.
    if (fileNo <= 0 || !FileIsOpen(fileNo)) throw VbError(52, "Bad file name or number");
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The numeric value of a whole text as the runtime's conversion takes it:
// blanks around it, an optional sign, digits with one decimal point and an
// optional exponent, or "&H" / "&O" digits. False for anything else.
bool ParseNumber(const std::string& text, double& value) {
    // Example: " 12.5e1 " is trimmed to "12.5e1", passes the digit, dot and exponent checks and
    // gives 125; "1.2.3" stops at the second dot and fails because characters remain.
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    const std::string s = text.substr(b, e - b);
    if (s.empty()) return false;
    if (s.size() >= 2 && s[0] == '&') {
        const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        const int base = k == 'H' ? 16 : k == 'O' ? 8 : 0;
        if (base == 0 || s.size() == 2) return false;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
            // Octal takes only 0 to 7, so "&O8" is refused.
            const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '7');
            if (!ok) return false;
        }
        // With the two-character prefix, more than eight digits are refused.
        if (s.size() > 10) return false;
        value = Val(s);
        return true;
    }
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    bool digits = false, dot = false;
    for (; i < s.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(s[i]))) digits = true;
        else if (s[i] == '.' && !dot) dot = true;
        else break;
    }
    // A sign or a dot alone, such as "+" or ".", has no digit and fails.
    if (!digits) return false;
    // The exponent needs at least one digit: "1e" and "1e+" fail.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t start = j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j == start) return false;
        i = j;
    }
    // Any trailing character, as in "12abc", makes the whole text fail rather than reading its
    // leading number.
    if (i != s.size()) return false;
    value = Val(s);
    // Only a finite result is accepted.
    return std::isfinite(value);
}

std::string KeyName(const std::string& section, const std::string& key) { return "[" + section + "] " + key; }

std::string KeyText(int16_t fileNo, const std::string& section, const std::string& key) {
    const std::string text = CommandText(fileNo, section, key);
    // Checked on the raw value, so the message can give the key and its real length.
    if (text.size() > 255)
        throw CommandValueBad(5, KeyName(section, key) + " is " + std::to_string(text.size()) +
                                     " characters long: the sign controller takes at most 255");
    return CountedText(text);
}

std::string KeyNumber(int16_t fileNo, const std::string& section, const std::string& key) {
    // CommandNumber has already limited the value to 0..255, so the byte never wraps.
    return ByteOf(CommandNumber(fileNo, section, key));
}

// Beep and the notice that destination codes together with a route-number
// command can no longer be set up; the command is left out.
void ReportRouteCommandWithCodes() {
    // Called only by WriteKeyBlock, which then leaves code 0 out of the KR block.
    Beep();
    MsgBox("Alfanumeriska destinationsnummer tillsammans med linjenummer \xE4r en inst\xE4llning som inte "
           "l\xE4ngre kan g\xF6ras.\rInst\xE4llningen korrigeras nu.",
           vbOKOnly);
}

}  // namespace

InfoBlockInput CurrentInfoBlockInput() {
    InfoBlockInput in;
    in.Signs = CurrentSignView();
    in.DestLastUsed = LastUsedNumber(DestList);
    in.ExtraLastUsed = LastUsedNumber(ExtraList);
    in.DestCodesOn = gDestCodesOn != 0;
    in.LineNoTableOn = gLineNoTableOn != 0;
    in.ExtraPerSign = gExtraPerSign != 0;
    in.AllowedCodeChars = gAllowedCodeChars;
    return in;
}

std::string PathFromParenthesis(const std::string& entry) {
    // InStrRev gives the 1-based position of the last "(": for "English (EnglskTD.kcm)" it is 9,
    // the length is 22 - 9 - 1 = 12, and Mid from 10 takes "EnglskTD.kcm" without the ")".
    const long open = InStrRev(entry, "(");
    const long length = static_cast<long>(entry.size()) - open - 1;
    // When no name remains, such as for an empty entry (length 0 - 0 - 1 = -1), only gDataPath is
    // joined with an empty name.
    return JoinPath(gDataPath, length > 0 ? Mid(entry, open + 1, length) : std::string());
}

int16_t OpenCommandFile(const std::string& path) {
    // Only one command file is tracked at a time, so any earlier one is closed first.
    CloseCommandFile();
    int16_t fn = FileOpen(path, FileMode::Input);
    if (fn <= 0) {
        MsgBox(LangText("S2000") + path + LangText("S2001"), vbExclamation + vbOKOnly);
        gCommandFileNo = 0;
        return -1;
    }
    gCommandFileNo = fn;
    return fn;
}

void CloseCommandFile() {
    // Checking that the file is still open lets the guard and ListCommandFiles both call this
    // without a double close.
    if (gCommandFileNo > 0 && FileIsOpen(gCommandFileNo)) FileClose(gCommandFileNo);
    gCommandFileNo = 0;
}

std::string CommandFileDamage(int16_t fileNo) {
    RequireOpen(fileNo);
    const std::string& bytes = FileContents(fileNo);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Tab, line ends and the end-of-file mark of old editors are a text's.
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X", c);
            return "byte " + std::to_string(i) + " is the control character " + hex +
                   " hex, which no text file holds";
        }
    }
    // A file of blanks alone passes; every key then reads as absent.
    if (bytes.find_first_not_of(" \t\r\n\x1A") == std::string::npos) return {};
    static const char* const kSections[] = {"KommandoRad", "SkyltTest", "IntroTexter", "TankningFlash", "FlashFel"};
    for (const char* section : kSections)
        if (IniFindSection(fileNo, section) <= FileLof(fileNo)) return {};
    return "it holds none of the sections [KommandoRad], [SkyltTest], [IntroTexter], [TankningFlash] and "
           "[FlashFel]";
}

namespace {

struct CommandKey {
    const char* section;
    const char* key;
};

// The keys the block takes from the command file, section by section in
// the order of the blocks. The keypad texts are those of the commands the
// project offers.
std::vector<CommandKey> KeysTaken(const InfoBlockInput& in) {
    std::vector<CommandKey> keys;
    // Must match WriteKeyBlock: code 0 (LINJENUMMER) is written only when the route command is on
    // and codes are off, so a change to either condition must be made in both places.
    if (gLineNumberOn == 0 && !in.LineNoTableOn && !in.DestCodesOn) keys.push_back({"KommandoRad", "LINJENUMMER"});
    keys.push_back({"KommandoRad", "DESTNUMMER"});
    if (in.ExtraLastUsed > 0) keys.push_back({"KommandoRad", "EXTRANUMMER"});
    for (const char* k : {"NEDRAKNINGSTID", "PAUSTID", "HOLDBUTTONS", "RELEASEBUTTONS", "SELFTEST"})
        keys.push_back({"SkyltTest", k});
    for (const char* k : {"PAUSTID", "VERSIONTEXT"}) keys.push_back({"IntroTexter", k});
    for (const char* k : {"TANKNING1", "TANKNING2", "TANKNINGKLAR", "TANKNINGSFEL"}) keys.push_back({"TankningFlash", k});
    for (const char* k : {"FEL", "INGATEXTER", "INGATYPSNITT", "INGAKONTROLLDATA", "TANKANYTT"})
        keys.push_back({"FlashFel", k});
    return keys;
}

}  // namespace

std::string CommandFileGaps(int16_t fileNo, const InfoBlockInput& in) {
    RequireOpen(fileNo);
    const std::string& bytes = FileContents(fileNo);
    // Like CommandFileDamage, a file of blanks alone reports no gaps.
    if (bytes.find_first_not_of(" \t\r\n\x1A") == std::string::npos) return {};
    std::vector<std::string> sections, keys, cut;
    std::string endsAt;
    std::string line;
    // The file's last line when no line end follows it: a cut can fall there.
    const std::string lastLine = RTrim(bytes.substr(bytes.find_last_of("\r\n") + 1));
    for (const CommandKey& k : KeysTaken(in)) {
        const std::string section = "[" + std::string(k.section) + "]";
        // Keys come grouped by section, so once a section is found missing its remaining keys are
        // skipped instead of each being listed.
        if (!sections.empty() && sections.back() == section) continue;
        if (IniFindSection(fileNo, k.section) > FileLof(fileNo)) {
            sections.push_back(section);
            continue;
        }
        if (!IniFindKeyOpen(fileNo, k.section, k.key, line)) {
            keys.push_back(section + " " + k.key);
            continue;
        }
        const std::string value = line.substr(line.find('=') + 1);
        // A lone "\"" also counts as cut, since it has fewer than two characters.
        if (!value.empty() && value.front() == '"' && (value.size() < 2 || value.back() != '"'))
            cut.push_back(section + " " + k.key);
        else if (Trim(value).empty() && !lastLine.empty() && RTrim(line) == lastLine)
            endsAt = section + " " + k.key;
    }
    std::vector<std::string> parts;
    if (!sections.empty())
        parts.push_back((sections.size() == 1 ? "the section " : "the sections ") + ListInWords(sections));
    if (!keys.empty()) parts.push_back((keys.size() == 1 ? "the key " : "the keys ") + ListInWords(keys));
    std::string gaps;
    if (!parts.empty()) gaps = "it lacks " + ListInWords(parts);
    if (!cut.empty())
        gaps += (gaps.empty() ? "" : "; ") + std::string(cut.size() == 1 ? "the value of " : "the values of ") +
                ListInWords(cut) +
                (cut.size() == 1 ? " ends before its closing double quote" : " end before their closing double quotes");
    // Each later finding is joined to the earlier ones with "; ", giving one sentence for the
    // whole message.
    if (!endsAt.empty()) gaps += std::string(gaps.empty() ? "" : "; ") + "the file ends where the value of " + endsAt + " begins";
    return gaps;
}

std::string CommandText(int16_t fileNo, const std::string& section, const std::string& key) {
    RequireOpen(fileNo);
    return IniGetValueOpen(fileNo, section, key);
}

int CommandNumber(int16_t fileNo, const std::string& section, const std::string& key) {
    const std::string text = CommandText(fileNo, section, key);
    const std::string takes = ": it takes a number from 0 to 255";
    double v = 0;
    if (!ParseNumber(text, v))
        throw CommandValueBad(13, KeyName(section, key) +
                                      (Trim(text).empty() ? " has no value" : " is \"" + text + "\", which is no number") +
                                      takes);
    // Half-even rounding: "2.5" gives 2 and "255.5" gives 256, which then fails with error 6,
    // while "-0.4" gives 0 and passes.
    v = RoundHalfEven(v);
    if (v < 0 || v > 255) throw CommandValueBad(6, KeyName(section, key) + " is " + Trim(text) + takes);
    return static_cast<int>(v);
}

std::string WriteKeyBlock(int16_t fileNo, const InfoBlockInput& in) {
    static const char* const kKeys[] = {"LINJENUMMER", "DESTNUMMER", "EXTRANUMMER"};
    std::string p;
    p += '\0';
    // The stored count is clamped to 1..6, so 0 is written as 1 and 9 as 6.
    p += ByteOf(std::clamp<int>(gComrowMems, 1, 6));
    p += '\0';
    std::vector<int> codes;
    // Example: route command off and extra texts in use gives codes {1, 2}, so the payload is 0,
    // n, 0, 2, 1, 2, 2, followed by the DESTNUMMER and EXTRANUMMER texts.
    const bool routeCommand = gLineNumberOn == 0 && !in.LineNoTableOn;
    if (routeCommand && in.DestCodesOn) ReportRouteCommandWithCodes();
    if (routeCommand && !in.DestCodesOn) codes.push_back(0);
    codes.push_back(1);
    if (in.ExtraLastUsed > 0) codes.push_back(2);
    p += ByteOf(static_cast<long>(codes.size()));
    for (int c : codes) p += ByteOf(c);
    p += ByteOf(static_cast<long>(codes.size()));
    // Codes index kKeys directly, so the texts follow the same order as the code bytes.
    for (int c : codes) p += KeyText(fileNo, "KommandoRad", kKeys[c]);
    return p;
}

std::string RouteNumberBlock(const InfoBlockInput& in) {
    // Only the value 1 selects the project's own sequence and start index; any other value selects
    // the defaults.
    const bool own = gControlInfoOn == 1;
    const std::string seq = own ? gRouteNumberSeq : std::string(kDefaultRouteNumberSeq);
    std::string p = ByteOf(in.LineNoFieldCount);
    p += '\0';
    p += ByteOf(own ? gRouteNumberStartIndex - 1 : 1);
    p += CountedText(seq);
    return p;
}

std::string TextSignFlags(const SignTableView& signs) {
    int flags = 0;
    // Bit 2 is tested only inside the K2000 case, so signs of model K1000 alone give 0.
    if (AnySignModelStartsWith(signs, "K2000")) {
        flags = 1;
        if (AnySignModelStartsWith(signs, "K1000")) flags |= 2;
    }
    return ByteOf(flags);
}

std::string WriteSignTestBlock(int16_t fileNo) {
    std::string p = KeyNumber(fileNo, "SkyltTest", "NEDRAKNINGSTID");
    p += KeyNumber(fileNo, "SkyltTest", "PAUSTID");
    // This byte equals the number of texts that follow, as do the 1, 4 and 5 in the intro, flash
    // and error blocks.
    p += '\x03';
    for (const char* k : {"HOLDBUTTONS", "RELEASEBUTTONS", "SELFTEST"}) p += KeyText(fileNo, "SkyltTest", k);
    return p;
}

std::string BuildSignInfoBlock(const SignTableView& signs) {
    std::string p;
    for (int a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        // The view is indexed from the first address, so address a is at a - kFirstSignAddress.
        const SignSummary& s = signs[static_cast<size_t>(a - kFirstSignAddress)];
        if (s.Model != "K4000") continue;
        std::string entry = "\xFF" + ByteOf(a) + "\xA2";
        entry += "\xD0" + ByteOf(s.Width) + "\xD1" + ByteOf(s.Height);
        // The checksum covers the bytes so far, including the leading FF; the closing FF comes
        // after it and is not included.
        entry += MakeChecksum(entry);
        entry += '\xFF';
        p += entry;
    }
    return p;
}

std::string WriteIntroBlock(int16_t fileNo) {
    std::string p = KeyNumber(fileNo, "IntroTexter", "PAUSTID");
    p += KeyText(fileNo, "IntroTexter", "VERSIONTEXT");
    p += '\x01';
    p += CountedText("Prg: " + gPromName);
    return p;
}

std::string WriteFlashBlock(int16_t fileNo) {
    std::string p("\0\0\0\0\x04", 5);
    for (const char* k : {"TANKNING1", "TANKNING2", "TANKNINGKLAR", "TANKNINGSFEL"})
        p += KeyText(fileNo, "TankningFlash", k);
    return p;
}

std::string WriteFlashErrorBlock(int16_t fileNo) {
    std::string p = "\x05";
    for (const char* k : {"FEL", "INGATEXTER", "INGATYPSNITT", "INGAKONTROLLDATA", "TANKANYTT"})
        p += KeyText(fileNo, "FlashFel", k);
    return p;
}

std::string BuildOptionBytes(const InfoBlockInput& in) {
    std::string p;
    p += static_cast<char>(in.ExtraPerSign ? 1 : 0);
    p += static_cast<char>(in.DestCodesOn ? 1 : 0);
    return p;
}

std::string BuildCustomerInfo(const InfoBlockInput& in) {
    std::string p = Le16(in.DestLastUsed);
    p += '\x04';
    int mask = 0;
    for (int i = 1; i <= 4; ++i)
        if (in.AllowedCodeChars[static_cast<size_t>(i - 1)].find(kDigitRun) != std::string::npos) mask |= 1 << (i - 1);
    p += ByteOf(mask);
    // Positions run from 4 down to 1, and a set position whose allowed characters are only the
    // digits writes no text.
    for (int i = 4; i >= 1; --i) {
        if (!(mask & (1 << (i - 1)))) continue;
        const std::string others = ReplaceStringNext(in.AllowedCodeChars[static_cast<size_t>(i - 1)], kDigitRun, "");
        if (!others.empty()) p += CountedText(others);
    }
    return p;
}

namespace {
// The blocks from the open command file; BuildInfoBlock checks the file first.
std::string InfoBlockFrom(int16_t fn, int32_t pos, const InfoBlockInput& in);
}  // namespace

std::string BuildInfoBlock(int32_t pos, const InfoBlockInput& in) {
    // Declared first, so its destructor closes the file after every throw below.
    CommandFileGuard guard;
    // An empty choice reads the shipped file, as it does once the project
    // has been saved and opened again.
    const std::string path = PathFromParenthesis(CommandFileToStore());
    const int16_t fn = OpenCommandFile(path);
    // The failed open has already shown its message; this raises error 52 to end the build.
    RequireOpen(fn);
    // A file that is no command file would give every text as "0" without
    // a word.
    if (const std::string damage = CommandFileDamage(fn); !damage.empty())
        throw CommandFileDamaged(FileMessage(path, "This command description file cannot be read as one: " + damage +
                                                       ". No out-file was made from it."));
    // Nor would one that lacks a text the block takes (a file cut short).
    if (const std::string gaps = CommandFileGaps(fn, in); !gaps.empty())
        throw CommandFileDamaged(FileMessage(path, "This command description file is not complete: " + gaps +
                                                       ". No out-file was made from it."));

    // The error is re-thrown with the same number but with the file's path added to the message.
    try {
        return InfoBlockFrom(fn, pos, in);
    } catch (const CommandValueBad& e) {
        throw CommandValueBad(e.number, FileMessage(path, "In this command description file, " + std::string(e.what()) +
                                                              ". Correct the value in the file; no out-file was made "
                                                              "from it."));
    }
}

namespace {

std::string InfoBlockFrom(int16_t fn, int32_t pos, const InfoBlockInput& in) {
    // Twelve zero bytes reserve the FS payload; its first four are replaced once the block's size
    // is known.
    std::string out = Block("FS", std::string(12, '\0'));
    out += Block("KR", WriteKeyBlock(fn, in));
    out += Block("LN", RouteNumberBlock(in));
    // More than 999 destinations raises the limit to 9999, and the byte after it is that limit's
    // digit count: 1200 in use gives 9999 and 4.
    const bool bigDest = in.DestLastUsed > 999;
    out += Block("DN", PointerBytes(in.DestGroupTable) + std::string(2, '\0') + Le16(bigDest ? 9999 : 999) +
                           ByteOf(bigDest ? 4 : 3));
    out += Block("EN", PointerBytes(in.ExtraGroupTable) + std::string(2, '\0') + Le16(999) + ByteOf(3));
    out += Block("TF", TextSignFlags(in.Signs) + std::string(1, '\0'));
    out += Block("TG", in.AllSignsTextA);
    out += Block("TS", in.AllSignsTextB);
    out += Block("ST", WriteSignTestBlock(fn));
    out += Block("SI", BuildSignInfoBlock(in.Signs));
    out += Block("IT", WriteIntroBlock(fn));
    out += Block("TA", WriteFlashBlock(fn));
    out += Block("FE", WriteFlashErrorBlock(fn));
    out += Block("PN", gPromName);
    out += Block("UO", BuildOptionBytes(in));
    if (in.DestCodesOn) out += Block("CI", PointerBytes(in.RouteTable) + BuildCustomerInfo(in));
    // An LE block with an empty payload closes the run.
    out += Block("LE", std::string());

    // The first FS pointer names what follows the block: the fonts or the end.
    out.replace(4, 4, PointerBytes(pos + static_cast<int32_t>(out.size())));
    return out;
}

}  // namespace

void WriteInfoBlock(std::string& image, int32_t& pos, const InfoBlockInput& in) {
    const std::string block = BuildInfoBlock(pos, in);
    PutAt(image, pos, block);
    pos += static_cast<int32_t>(block.size());
}

std::vector<std::string> ListCommandFiles(const std::string& current, int& selected) {
    std::vector<std::string> items;
    selected = -1;
    for (const std::string& name : ListDir(gDataPath, "*.kcm")) {
        const int16_t fn = OpenCommandFile(JoinPath(gDataPath, name));
        // A file that cannot be read was reported by the open; it is not offered.
        if (fn <= 0) continue;
        const std::string item = CommandText(fn, "Generell", "SPRAAKBESKRIVNING") + " (" + name + ")";
        CloseCommandFile();
        items.push_back(item);
        if (item == current) selected = static_cast<int>(items.size()) - 1;
    }
    // With no match, the last item is selected; an empty list gives 0 - 1 = -1.
    if (selected < 0) selected = static_cast<int>(items.size()) - 1;
    return items;
}

std::string DumpInfoBlock(const std::string& block) {
    auto hex = [](const std::string& bytes, size_t from, size_t n) {
        std::string s;
        char buf[4];
        for (size_t i = 0; i < n; ++i) {
            // Three characters and a terminator fit buf: a space and two hex digits.
            std::snprintf(buf, sizeof buf, "%s%02x", i ? " " : "", static_cast<unsigned char>(bytes[from + i]));
            s += buf;
        }
        return s;
    };
    std::string out;
    size_t p = 0;
    while (p + 4 <= block.size()) {
        const size_t len = static_cast<unsigned char>(block[p + 2]) | static_cast<unsigned char>(block[p + 3]) << 8;
        // The walk stops at a header or payload that runs past the end, and those bytes go to the
        // "rest:" line.
        if (p + 4 + len > block.size()) break;
        std::string tag = block.substr(p, 2);
        for (char& c : tag)
            if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) c = '?';
        out += tag + " " + std::to_string(len) + ":";
        if (len) out += " " + hex(block, p + 4, len);
        out += "\n";
        p += 4 + len;
    }
    if (p < block.size()) out += "rest: " + hex(block, p, block.size() - p) + "\n";
    return out;
}

}  // namespace kv
