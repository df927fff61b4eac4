/*
 * Keeps the sign tables, one slot per address 2 to 16, and the default font of each sign height,
 * and moves them to and from text. A sign line is first mapped to its slot by SignAddressOfLine.
 * ParseSignDefinition then fills the working SignInfo, while SetSignConfig fills the fixed-width
 * SignEntry that ComposeSignLine turns back into a line. ReadSignFontSection fills the font tables
 * from [Signs] of the settings file, taking the shipped ids for the heights the file does not
 * give. SaveSignFontSection writes the tables back over the old section body, and ResetSignTable,
 * registered for the data reset, empties all four tables.
 */
#include "data/signtable.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "platform/vbfile.h"

namespace kv {

// Slot = address - kFirstSignAddress, so address 2 is slot 0 and address 16 is slot 14; gSignEntry
// below uses the same index.
std::array<SignInfo, kSignCount> gSignInfo;
std::array<SignEntry, kSignCount> gSignEntry;
std::array<std::string, kFontHeights> gDefaultStartFont;
std::array<std::string, kFontHeights> gDefaultRouteNoFont;

// The range check comes first, so an address such as 17 throws VbError 9 instead of indexing past
// slot 14.
SignInfo& SignInfoOf(int address) {
    if (!IsSignAddress(address)) throw VbError(9, "Subscript out of range");
    return gSignInfo[static_cast<size_t>(address - kFirstSignAddress)];
}

// Larger zoom steps give smaller dots: step 0 gives 5 and step 4 gives 1. Any other step falls
// back to 4, the same dot size ParseSignDefinition sets together with Zoom 1.
int16_t DotSizeOfZoom(int32_t zoom) {
    switch (zoom) {
        case 0: return 5;
        case 1: return 4;
        case 2: return 3;
        case 3: return 2;
        case 4: return 1;
        default: return 4;
    }
}

namespace {

// The numeric value of a column range: its leading number, 0 when none.
int16_t NumberOf(const std::string& s) { return CIntClamp(Val(s)); }


// Blank-padded or cut to a fixed width.
std::string Fixed(const std::string& s, size_t width) {
    // resize pads with blanks or cuts from the right: "AB" at width 4 becomes "AB  ", and "ABCDEF"
    // becomes "ABCD".
    std::string r = s;
    r.resize(width, ' ');
    return r;
}

}  // namespace

int16_t SignAddressOfLine(const std::string& line) {
    // Mid counts from 1, so this reads columns 32-33, and Val skips leading blanks, so " 9" and "9
    // " both give 9. A line of 31 characters or fewer gives 0, which IsSignAddress rejects.
    if (line.size() < 32) return 0;
    return NumberOf(Mid(line, 32, 2));
}

bool ParseSignDefinition(const std::string& line) {
    const int16_t address = SignAddressOfLine(line);
    if (!IsSignAddress(address)) return false;
    SignInfo& si = SignInfoOf(address);
    // Model and name are trimmed on the right only, so the comparison with "K4000" below matches a
    // blank-padded column.
    si.Model = RTrim(Mid(line, 13, 8));
    si.Name = RTrim(Mid(line, 1, 8));
    // Width and height are passed in as the slot's current values, so a model whose line holds no
    // height (K2000_1R) keeps the height the slot had.
    SignLineDimensions(line, si.Width, si.Height);
    si.Zoom = 1;
    si.DotSize = 4;
    // The message is started before the clamp so it names both sizes: 200x32 gives "200x32 is too
    // large for a K4000 sign; 175x32 is used."
    if (si.Model == "K4000" && (si.Width > kMaxK4000Width || si.Height > kMaxK4000Height)) {
        std::string msg = "Sign " + std::to_string(address) + " (" + si.Name + "): ";
        msg += std::to_string(si.Width) + "x" + std::to_string(si.Height) + " is too large for a K4000 sign; ";
        si.Width = std::min<int16_t>(si.Width, kMaxK4000Width);
        si.Height = std::min<int16_t>(si.Height, kMaxK4000Height);
        msg += std::to_string(si.Width) + "x" + std::to_string(si.Height) + " is used.";
        MsgBox(msg, vbExclamation);
    }
    return true;
}

void SignLineDimensions(const std::string& line, int16_t& width, int16_t& height) {
    const std::string model = RTrim(Mid(line, 13, 8));
    if (model == "K2000_1R") {
        width = NumberOf(Mid(line, 22, 6));
    } else if (model == "K2000_2R") {
        // A two-row text sign holds its width in two columns and its height in the two columns
        // after "+"; with no "+" the height stays as it was.
        width = NumberOf(Mid(line, 22, 2));
        const long plus = InStr(22, line, "+");
        if (plus > 0) height = NumberOf(Mid(line, plus + 1, 2));
    } else {
        width = NumberOf(Mid(line, 22, 6));
        // InStr returns the 1-based column of its match or 0, so x + 1 is the column after the
        // separator: "120x32" at column 22 gives width 120 (Val stops at the x) and height 32.
        const long x = InStr(22, line, "x");
        if (x > 0) height = NumberOf(Mid(line, x + 1, 3));
    }
}

std::string ComposeSignLine(int16_t address) {
    // Starting all blank means unset columns, and an invalid address, give a 33-character blank
    // line. The 0-based offsets 0, 12, 21 and 31 are the columns 1, 13, 22 and 32 the readers use.
    std::string line(kSignLineLength, ' ');
    if (!IsSignAddress(address)) return line;
    const SignEntry& se = gSignEntry[static_cast<size_t>(address - kFirstSignAddress)];
    line.replace(0, 8, Fixed(se.Name, 8));
    line.replace(12, 8, Fixed(se.Model, 8));
    line.replace(21, 6, Fixed(se.Dimension, 6));
    const std::string digits = std::to_string(address);
    // The address is written left-aligned: address 5 puts "5" at column 32 and leaves column 33
    // blank, which SignAddressOfLine still reads as 5.
    line.replace(31, digits.size(), digits);
    return line;
}

bool SetSignConfig(const std::string& line) {
    const int16_t address = SignAddressOfLine(line);
    if (!IsSignAddress(address)) return false;
    SignEntry& se = gSignEntry[static_cast<size_t>(address - kFirstSignAddress)];
    // The columns are kept padded, not trimmed, so ComposeSignLine writes them back character for
    // character.
    se.Name = Fixed(Mid(line, 1, 8), 8);
    se.Model = Fixed(Mid(line, 13, 8), 8);
    se.Dimension = Fixed(Mid(line, 22, 6), 6);
    se.Used = kTrue;
    // Only a sign configured while gCurrentSign is 0 becomes current; later lines leave it alone.
    if (gCurrentSign == 0) gCurrentSign = address;
    return true;
}

void ClearSignConfigFlags() {
    // Only the Used flags are cleared; names, models and dimensions stay for ComposeSignLine.
    for (auto& se : gSignEntry) se.Used = kFalse;
}

void ClearSignTable() {
    // Zoom, DotSize, RouteNoShown and GraphicIndex are left as they are; ParseSignDefinition sets
    // Zoom and DotSize again.
    for (auto& si : gSignInfo) {
        si.Name.clear();
        si.Model.clear();
        si.Width = 0;
        si.Height = 0;
        si.Shown = 0;
    }
}

bool FindSignByPrefix(const std::string& prefix) {
    // Compares from the model's first character; an empty prefix matches the first slot, since any
    // Model, even an empty one, starts with it.
    for (const auto& si : gSignInfo)
        if (si.Model.size() >= prefix.size() && si.Model.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

namespace {
size_t HeightSlot(int height) {
    // Out-of-range heights use the nearest end: height 3 gives slot 0 (height 7), and height 60
    // gives slot 41 (height 48).
    height = std::clamp(height, kMinFontHeight, kMaxFontHeight);
    return static_cast<size_t>(height - kMinFontHeight);
}

// One item of a "start,route" line as a data read takes it: leading blanks
// and surrounding double quotes dropped; the font id is its first character.
std::string FontIdOf(const std::string& item) {
    std::string s = Trim(item);
    // Only a leading quote is dropped, and only when something follows it. A lone quote therefore
    // stays a quote, and an empty item gives "", which the reader treats as no font.
    if (s.size() >= 2 && s.front() == '"') s = s.substr(1);
    return s.substr(0, 1);
}
}  // namespace

std::string DefaultStartFontOfHeight(int height) { return gDefaultStartFont[HeightSlot(height)]; }
std::string DefaultRouteNoFontOfHeight(int height) { return gDefaultRouteNoFont[HeightSlot(height)]; }

namespace {
// Heights 7..32 of the shipped [Signs]; higher signs take height 24's fonts.
constexpr char kShippedStartFonts[] = "1334455667778888899999999a";
// Each string holds 26 ids, one per height from 7 to 32 in order.
constexpr char kShippedRouteNoFonts[] = "hiibbccddeeefffffjjjjjjjjk";
size_t ShippedSlot(int height) {
    height = std::clamp(height, kMinFontHeight, kMaxFontHeight);
    // Heights above kSavedMaxHeight read height 24's entry: height 40 gives index 24 - 7 = 17,
    // height 20 gives index 13.
    return static_cast<size_t>((height > kSavedMaxHeight ? 24 : height) - kMinFontHeight);
}
}  // namespace

std::string ShippedStartFontOfHeight(int height) { return std::string(1, kShippedStartFonts[ShippedSlot(height)]); }
std::string ShippedRouteNoFontOfHeight(int height) { return std::string(1, kShippedRouteNoFonts[ShippedSlot(height)]); }

namespace {
// Walks [Signs] of gSettingsFile as the reader takes it: MAXHEIGHT, then a
// description line and a "start,route" line per height; `pair` gets each
// height's line. The file is closed again.
SignFontsInFile WalkSignFontSection(const std::function<void(int height, const std::string& pair)>& pair) {
    SignFontsInFile read;
    // A negative file number means the file did not open; the exception carries the file's name.
    const int16_t fn = OpenFileNo(gSettingsFile, 0);
    if (fn < 0) throw FileNotFound(gSettingsFile, NotFoundText());
    // The header as the file's last line is the section too, cut after it.
    const std::vector<std::string> lines = SplitLines(FileContents(fn));
    read.section = std::find(lines.begin(), lines.end(), "[Signs]") != lines.end();
    const std::string value = IniGetValueOpen(fn, "Signs", "MAXHEIGHT");
    // Without the key the file is not positioned in the section: no pairs are read.
    if (value != "0") {
        // MAXHEIGHT 20 is read as 24, 30 as 30, and 60 as 48.
        read.maxHeight = std::clamp<int>(CIntClamp(Val(value)), 24, kMaxFontHeight);
        std::string description, line;
        for (int h = kMinFontHeight; h <= read.maxHeight; ++h) {
            // Each height needs both a description line and a pair line, and the end of the file
            // stops the loop. So lastHeight is the last height with both: pairs up to height 15
            // under MAXHEIGHT=32 leave lastHeight 15.
            if (!FileLineInput(fn, description) || !FileLineInput(fn, line)) break;
            read.lastHeight = h;
            // SignFontsOfSettings passes no callback, so the walk then only counts.
            if (pair) pair(h, line);
        }
    }
    FileClose(fn);
    return read;
}
}  // namespace

SignFontsInFile SignFontsOfSettings() { return WalkSignFontSection(nullptr); }

SignFontsInFile ReadSignFontSection() {
    const SignFontsInFile read = WalkSignFontSection([](int h, const std::string& pair) {
        // The split is at the first comma; a line without one gives an empty route field.
        const size_t comma = pair.find(',');
        const std::string start = FontIdOf(pair.substr(0, comma));
        const std::string route = comma == std::string::npos ? std::string() : FontIdOf(pair.substr(comma + 1));
        // An empty field keeps the font the height had.
        if (!start.empty()) gDefaultStartFont[HeightSlot(h)] = start;
        if (!route.empty()) gDefaultRouteNoFont[HeightSlot(h)] = route;
    });
    // With no MAXHEIGHT no pair was read, and heights above 24 still copy height 24's entries.
    const int maxHeight = read.maxHeight == 0 ? 24 : read.maxHeight;
    // Runs after the pairs, so MAXHEIGHT=32 gives heights 33 to 48 the fonts that height 24 got
    // from the file.
    for (int h = maxHeight + 1; h <= kMaxFontHeight; ++h) {
        gDefaultStartFont[HeightSlot(h)] = gDefaultStartFont[HeightSlot(24)];
        gDefaultRouteNoFont[HeightSlot(h)] = gDefaultRouteNoFont[HeightSlot(24)];
    }
    // A sign without a start font takes no typed character: the heights the
    // section does not give take the shipped fonts.
    for (int h = kMinFontHeight; h <= kMaxFontHeight; ++h) {
        // This pass runs last, so heights that copied an empty height 24 are filled too, each with
        // its own shipped id.
        if (gDefaultStartFont[HeightSlot(h)].empty()) gDefaultStartFont[HeightSlot(h)] = ShippedStartFontOfHeight(h);
        if (gDefaultRouteNoFont[HeightSlot(h)].empty()) gDefaultRouteNoFont[HeightSlot(h)] = ShippedRouteNoFontOfHeight(h);
    }
    return read;
}

std::string SignFontGaps(const SignFontsInFile& read) {
    // The cases in order are: no section gives "" (reported as a missing section elsewhere); no
    // MAXHEIGHT; every pair present gives ""; no pair at all; otherwise the first missing height.
    // MAXHEIGHT=32 with lastHeight 15 says signs 16 to 32 take the defaults.
    if (!read.section) return {};
    if (read.maxHeight == 0) return "[Signs] has no MAXHEIGHT: signs of every height take the default fonts.";
    if (read.lastHeight >= read.maxHeight) return {};
    const std::string to = " to " + std::to_string(read.maxHeight) + " dots high take the default fonts.";
    if (read.lastHeight < kMinFontHeight) return "[Signs] ends after its MAXHEIGHT: signs 7" + to;
    return "[Signs] ends after the fonts of signs " + std::to_string(read.lastHeight) + " dots high: signs " +
           std::to_string(read.lastHeight + 1) + to;
}

bool SaveSignFontSection() {
    const std::string& file = gSettingsFile;
    const std::string header = "[Signs]";
    std::vector<std::string> in;
    if (!IniReadLinesForWriting(file, in)) return false;
    const auto at = std::find(in.begin(), in.end(), header);
    if (at == in.end()) {
        MsgBox(FileMessage(file, header + NotFoundText()) + SettingsFileAdvice(), vbCritical);
        return false;
    }
    // The reader accepts a header on the file's last line, but writing needs a line after it; both
    // failures return before anything is stored.
    if (at + 1 == in.end()) {
        MsgBox(FileMessage(file, header + " found!\r" + NotFoundText()) + SettingsFileAdvice(), vbCritical);
        return false;
    }
    // Everything up to and including the header is kept unchanged.
    std::vector<std::string> out(in.begin(), at + 1);
    // MAXHEIGHT is always written as kSavedMaxHeight, so the fonts of heights 33 to 48 are not
    // saved; on the next read they copy height 24.
    out.push_back("MAXHEIGHT=" + std::to_string(kSavedMaxHeight));
    for (int h = kMinFontHeight; h <= kSavedMaxHeight; ++h) {
        out.push_back("Start- and routenumber font for " + std::to_string(h) + "-height sign");
        out.push_back(gDefaultStartFont[HeightSlot(h)] + "," + gDefaultRouteNoFont[HeightSlot(h)]);
    }
    // The old body goes up to an empty line or the next header, which stay.
    // A pair line of the font "[" is part of the body, not a header.
    auto isFontPair = [](const std::string& l) { return l.size() == 3 && l[1] == ','; };
    // The length-3 test keeps a pair such as "[,h" in the old body to be dropped, while
    // "[Printer]" or an empty line ends the body.
    auto rest = at + 1;
    while (rest != in.end() && !rest->empty() && ((*rest)[0] != '[' || isFontPair(*rest))) ++rest;
    // The rest of the file, from the line that ended the body on, follows the new body.
    out.insert(out.end(), rest, in.end());
    return IniStoreLines(file, out);
}

void ResetSignTable() {
    // SignEntry{} gives blank-padded texts rather than empty ones. The empty font strings let the
    // next ReadSignFontSection fill the unread heights from the shipped ids.
    gSignInfo.fill(SignInfo{});
    gSignEntry.fill(SignEntry{});
    gDefaultStartFont.fill(std::string());
    gDefaultRouteNoFont.fill(std::string());
}

namespace {
// Registered at static initialisation under the data layer, so the reset machinery calls
// ResetSignTable.
const ResetRegistrar kReset("sign table", StateLayer::Data, ResetSignTable);
}  // namespace

}  // namespace kv
