/*
 * Builds the print selection of a table listing and stores it in PrintSettings and in the
 * PrintSignEntry table, which is indexed from 1. PreparePrintSigns sets the range from the
 * destination or extra-text list and sizes the number column. It collects each used sign that has
 * a record in the table; with two signs or more, ChooseInDialog then takes the user's order,
 * layout and range. ListedEntries fixes the entries to list, and file output gets character
 * columns from LayFileColumns while printer output gets twip columns or picture bands. DestRange
 * is rebuilt from the current lists at each use, so its bounds follow the destination list and the
 * codes setting.
 */
#include "files/printselect.h"

#include <algorithm>
#include <optional>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/fieldtext.h"
#include "data/language.h"
#include "data/printfonts.h"
#include "data/printprefs.h"
#include "data/records.h"
#include "data/signtable.h"
#include "engine/printdots.h"
#include "files/printtext.h"
#include "platform/host.h"
#include "platform/printtarget.h"
#include "platform/vb.h"

namespace kv {

namespace {

// PrintKind 2 selects the destination table; every other kind reads the extra texts.
bool DestTable() { return PrintSettings.PrintKind == 2; }

// n indexes the chosen list directly, so callers keep it within that list's size.
const DestRecord& TableRecord(int n) { return DestTable() ? gDestList[static_cast<size_t>(n)] : gExtraList[static_cast<size_t>(n)]; }


int16_t Int16(double v) { return CIntClamp(v); }

// The number of the first line of the list whose number is not 0 (the
// range starts there); 0 for an empty list.
int16_t FirstListedNumber(const ListModel& list) {
    for (int i = 0; i < list.ListCount(); ++i) {
        const int16_t n = CIntClamp(Val(Left(list.List(i), 4)));
        // The last line returns its number even when it is 0, so a list whose lines all read 0
        // gives 0.
        if (n != 0 || i + 1 == list.ListCount()) return n;
    }
    return 0;
}

// Reads the destination list whatever PrintKind says; only destination ranges use it.
bool Listable(int n) { return !gDestList[static_cast<size_t>(n)].Text.empty(); }

// The range of the destination table in the terms the destination list
// shows: destination codes while codes are on, else numbers. Each
// destination has a key (its code, or its number in digits); a bound typed
// is read as the number box reads it.
class DestRange {
public:
    DestRange() : codes_(gDestCodesOn != 0) {
        // With numbers the bounds come from the list: the first line's number and the last number
        // in use. With codes they are the smallest and largest key among listed destinations, and
        // with none listed both stay empty.
        if (!codes_) {
            lowest = std::to_string(CIntClamp(Val(Left(DestList.List(0), 4))));
            highest = std::to_string(LastUsedNumber(DestList));
            return;
        }
        bool any = false;
        for (int n = 1; n < kDestCount; ++n) {
            if (!Listable(n)) continue;
            const std::string key = Key(n);
            if (!any || Before(key, lowest)) lowest = key;
            if (!any || Before(highest, key)) highest = key;
            any = true;
        }
    }
    // "code" or "number".
    std::string Noun() const { return codes_ ? "code" : "number"; }
    // Codes go through PadCode, so a key can differ from the code as typed; Shown removes the
    // trailing blanks for messages and the dialog.
    std::string Key(int n) const { return codes_ ? PadCode(gDestList[static_cast<size_t>(n)].Code) : std::to_string(n); }
    // The key a bound typed names: a code as the number box takes it; a
    // number as the leading number of the text (none counts as 0).
    std::optional<std::string> Read(const std::string& typed) const {
        // A number bound is never refused here: text with no leading number, such as "abc", reads
        // as "0" and is then measured against the lowest key.
        if (!codes_) return std::to_string(Number(typed));
        std::string code;
        if (!TakeTypedCode(typed, code)) return std::nullopt;
        return code;
    }
    bool Before(const std::string& a, const std::string& b) const {
        // Number keys compare as values, so "9" comes before "10", unlike a plain string
        // comparison.
        return codes_ ? CodeBefore(a, b) : Number(a) < Number(b);
    }
    // A key as the user reads it: a code without the blanks that pad it.
    static std::string Shown(const std::string& key) { return RTrim(key); }
    // The destinations with text (the default destination aside) whose
    // keys lie from..to, in the order of their keys.
    std::vector<int16_t> Between(const std::string& from, const std::string& to) const {
        std::vector<int16_t> listed;
        // The loop starts at 1, so the default destination 0 never appears here; ListedEntries
        // adds it on its own. The stable sort keeps entry order among equal codes.
        for (int n = 1; n < kDestCount; ++n)
            if (Listable(n) && !Before(Key(n), from) && !Before(to, Key(n))) listed.push_back(static_cast<int16_t>(n));
        std::stable_sort(listed.begin(), listed.end(), [this](int16_t a, int16_t b) { return Before(Key(a), Key(b)); });
        return listed;
    }

    // Both empty when codes are on and no destination has text.
    std::string lowest, highest;

private:
    static int16_t Number(const std::string& s) { return CIntClamp(Val(s)); }
    bool codes_;
};

// The entries the run lists. Destinations: those of the range accepted,
// the default destination first in a file listing that starts at the
// lowest. Extra texts: from the first line of their list (the printer) or
// from 0 (a file) to RangeLast.
std::vector<int16_t> ListedEntries() {
    const PrintSettingsRec& p = PrintSettings;
    std::vector<int16_t> listed;
    if (DestTable()) {
        const DestRange range;
        // The default destination is added only to a file listing whose range starts at or below
        // the lowest key, and only when it has text: with lowest "1" and range 1 to 5, entry 0
        // comes before the listed entries 1 to 5.
        if (!p.PrinterOutput && !range.Before(range.lowest, p.RangeFirstKey) && Listable(0)) listed.push_back(0);
        for (int16_t n : range.Between(p.RangeFirstKey, p.RangeLastKey)) listed.push_back(n);
        return listed;
    }
    // The printer starts at RangeFirst, never below 0, and a file at 0; the end is capped at the
    // last extra entry, kExtraCount - 1.
    for (int n = p.PrinterOutput ? std::max<int>(0, p.RangeFirst) : 0; n <= std::min<int>(p.RangeLast, kExtraCount - 1); ++n)
        if (!TableRecord(n).Text.empty()) listed.push_back(static_cast<int16_t>(n));
    return listed;
}

// Fills the dialog, shows it, and takes the answer: the chosen signs in the
// chosen order, the layout and, for the destination table, the range.
void ChooseInDialog() {
    PrintSettingsRec& p = PrintSettings;
    PrintOptionsRequest r;
    const std::vector<std::string> t =
        LangTextsInOneRun({"S2300", "S2301", "S2302", "S2303", "S2304", "S2305", "S2306"});
    // With extra texts kept per sign the options come twice in a run, for
    // the destinations and then for the extra texts: the caption says which.
    const std::string& list = DestTable() ? gTextS40 : gTextS41;
    // A list name of "0" counts as no name, and the caption falls back to "Destinations" or "Extra
    // texts".
    const bool named = !list.empty() && list != "0";
    r.caption = t[0] + " - " + (named ? list : DestTable() ? std::string("Destinations") : std::string("Extra texts"));
    r.options[0] = t[1];
    r.explanations[0] = t[2];
    r.options[1] = t[3];
    r.explanations[1] = t[4];
    r.options[2] = t[5];
    r.explanations[2] = t[6];
    r.doneText = gTextS122;
    // Dialog row i is PrintSignEntry[i], so a.order below is read in these row numbers.
    for (int i = 1; i <= p.PrintSignCount; ++i) r.signNames.push_back(Trim(PrintSignEntry[static_cast<size_t>(i)].Name));
    if (DestTable()) {
        r.rangeShown = true;
        r.from = r.lowest = DestRange::Shown(p.RangeFirstKey);
        r.to = r.highest = DestRange::Shown(p.RangeLastKey);
        // The dialog is handed CheckPrintRange to test the bounds typed there.
        r.checkRange = CheckPrintRange;
    }
    const PrintOptionsAnswer a = PrintDialogPort().ShowPrintOptions(r);
    // A closed dialog leaves the sign count at 0 and Cancelled set, and PreparePrintSigns returns
    // before listing entries.
    if (a.closed) {
        p.Cancelled = true;
        p.PrintSignCount = 0;
        return;
    }
    // Slot 0 stays an empty placeholder to keep the table 1-based; rows outside 1..PrintSignCount
    // are dropped, so the count can shrink.
    std::vector<PrintSignEntryRec> chosen(1);
    for (int row : a.order)
        if (row >= 1 && row <= p.PrintSignCount) chosen.push_back(PrintSignEntry[static_cast<size_t>(row)]);
    PrintSignEntry = chosen;
    p.PrintSignCount = static_cast<int16_t>(chosen.size() - 1);
    p.OneSignLayout = a.oneSignLayout;
    if (DestTable()) {
        const DestRange range;
        // A bound that cannot be read keeps the key the range had before.
        p.RangeFirstKey = range.Read(a.from).value_or(p.RangeFirstKey);
        p.RangeLastKey = range.Read(a.to).value_or(p.RangeLastKey);
        // With numbers, RangeFirst and RangeLast follow the keys; with codes they keep the values
        // PreparePrintSigns set.
        if (!gDestCodesOn) {
            p.RangeFirst = Int16(Val(p.RangeFirstKey));
            p.RangeLast = Int16(Val(p.RangeLastKey));
        }
    }
}

// The side-by-side file columns spread over the line, and the heading lines.
void LayFileColumns() {
    PrintSettingsRec& p = PrintSettings;
    const int n = p.PrintSignCount;
    // W is the room left for sign columns after the number column; each column also needs one gap
    // character, hence the comparisons with S + n.
    const int W = p.PaperEndPos - p.PaperStartPos - p.NumberColumnWidth;
    int S = 0;
    for (int i = 1; i <= n; ++i) S += PrintSignEntry[static_cast<size_t>(i)].ColumnWidth;
    int e = 0;
    if (S + n < W && n >= 2) {
        // Spare room goes to each column but the last: with W 60 and three columns of 10, S + n is
        // 33 and e = (60 - 30 - 3 + 1) / 2 = 14, so the widths become 24, 24 and 10.
        e = (W - S - n + 1) / (n - 1);
        for (int i = 1; i < n; ++i) {
            PrintSignEntryRec& entry = PrintSignEntry[static_cast<size_t>(i)];
            entry.ColumnWidth = Int16(entry.ColumnWidth + e);
        }
    } else if (S + n > W && n > 1) {
        // Which columns and which line, below the specified text.
        std::string columns;
        for (int i = 1; i <= n; ++i) {
            const PrintSignEntryRec& entry = PrintSignEntry[static_cast<size_t>(i)];
            columns += std::string(i == 1 ? "" : i == n ? " and " : ", ") + Trim(entry.Name) + " (" +
                       std::to_string(entry.ColumnWidth) + ")";
        }
        // Nothing is shrunk: the message only warns, and the layout goes on with the widths as
        // they are.
        MsgBox("To B I G !\rThe columns of the signs " + columns + " need " + std::to_string(S + n) +
                   " characters with their gaps; a line has room for " + std::to_string(W) +
                   " (the paper's columns " + std::to_string(p.PaperStartPos) + " to " +
                   std::to_string(p.PaperEndPos) + " less " + std::to_string(p.NumberColumnWidth) +
                   " for the numbers). The listing's lines run past the paper.",
               vbOKOnly);
    } else if (n == 1 && S < W) {
        // A single column narrower than the line only widens the number column by one.
        p.NumberColumnWidth = Int16(p.NumberColumnWidth + 1);
    }
    p.ColumnHeadingLine.clear();
    p.ColumnUnderline.clear();
    // Raw lines get a tab before each name and no underline; the widths spread above stay in the
    // entries.
    if (p.RawLines) {
        for (int i = 1; i <= n; ++i) p.ColumnHeadingLine += "\t" + Trim(PrintSignEntry[static_cast<size_t>(i)].Name);
        return;
    }
    p.ColumnHeadingLine = p.ColumnUnderline = std::string(static_cast<size_t>(std::max<int>(0, p.NumberColumnWidth)), ' ');
    for (int i = 1; i <= n; ++i) {
        const PrintSignEntryRec& entry = PrintSignEntry[static_cast<size_t>(i)];
        const std::string name = Trim(entry.Name);
        const int w = entry.ColumnWidth;
        p.ColumnHeadingLine += name + std::string(static_cast<size_t>(std::max<int>(0, w - static_cast<int>(name.size()))), ' ');
        // Each column's underline spans w characters, dashes under its width before spreading less
        // one: with w 24 and e 14 that is 9 dashes and 15 blanks. The last column has w - 1 dashes
        // and one blank.
        const int dashes = i == n ? w - 1 : w - 1 - e;
        const int blanks = i == n ? 1 : e + 1;
        p.ColumnUnderline += std::string(static_cast<size_t>(std::max(0, dashes)), '-') +
                             std::string(static_cast<size_t>(std::max(0, blanks)), ' ');
    }
}

}  // namespace

std::string ListedEntryName(int n, bool destinations) {
    // Extra texts are named by number, codes or not.
    if (destinations && gDestCodesOn) return gDestList[static_cast<size_t>(n)].Code;
    return std::to_string(n);
}

PrintRangeCheck CheckPrintRange(const std::string& from, const std::string& to) {
    const DestRange range;
    const std::string& low = range.lowest;
    const std::string& high = range.highest;
    const std::string noun = range.Noun();
    PrintRangeCheck c;
    const auto refuse = [&](PrintRangeCheck::Box box, const std::string& what, const std::string& first,
                            const std::string& last) {
        c.wrong = box;
        c.why = what + " Type a " + noun + " from " + DestRange::Shown(first) + " to " + DestRange::Shown(last) + ".";
        return c;
    };
    // Checks run in order and the first failure wins: unreadable start, unreadable end, start
    // below the lowest, start after the end, end above the highest, nothing listed in between.
    const std::optional<std::string> f = range.Read(from), t = range.Read(to);
    if (!f) return refuse(PrintRangeCheck::Box::From, "\"" + from + "\" is not a destination " + noun + ".", low, high);
    if (!t) return refuse(PrintRangeCheck::Box::To, "\"" + to + "\" is not a destination " + noun + ".", low, high);
    const std::string first = DestRange::Shown(*f), last = DestRange::Shown(*t);
    if (range.Before(*f, low))
        return refuse(PrintRangeCheck::Box::From,
                      "The range starts at " + first + ", before the lowest destination " + noun + ", " +
                          DestRange::Shown(low) + ".",
                      low, high);
    // For a start after the end the hint runs from the lowest to the end typed; for an end above
    // the highest it runs from the start typed to the highest.
    if (range.Before(*t, *f))
        return refuse(PrintRangeCheck::Box::From, "The range starts at " + first + ", after its end, " + last + ".", low,
                      *t);
    if (range.Before(high, *t))
        return refuse(PrintRangeCheck::Box::To,
                      "The range ends at " + last + ", after the highest destination " + noun + ", " +
                          DestRange::Shown(high) + ".",
                      *f, high);
    if (range.Between(*f, *t).empty())
        return refuse(PrintRangeCheck::Box::From, "No destination has a " + noun + " from " + first + " to " + last + ".",
                      low, high);
    // Reaching here, c comes back as built, with no refusal written into it.
    return c;
}

int32_t MaxSignTextWidth(int16_t entry) {
    const int16_t address = PrintSignEntry[static_cast<size_t>(entry)].Address;
    const bool printer = PrintSettings.PrinterOutput;
    double widest = 0;
    // Record 0 is skipped, and records run to RangeLast of the current table, not the chosen
    // range. Each text is split into pages by its hash marks and each page into field rows; the
    // widest row wins.
    for (int n = 1; n <= PrintSettings.RangeLast; ++n) {
        const DestRecord& rec = TableRecord(n);
        if (rec.Text.empty()) continue;
        const std::string s = GetSignText(rec.Text, address);
        const int16_t pages = CountHashMarks(s);
        for (int16_t pg = 1; pg <= pages; ++pg) {
            const int16_t rows = CountFieldRows(s, pg);
            for (int16_t r = 1; r <= rows; ++r) {
                const std::string t = PrintFieldRow(s, pg, r);
                // Printer widths use the printer's current font, so callers set the text font
                // first; file widths count characters.
                widest = std::max(widest, printer ? Printer().TextWidth(t) : static_cast<double>(t.size()));
            }
        }
    }
    // Fractional twips are cut off.
    return static_cast<int32_t>(widest);
}

void PreparePrintSigns() {
    PrintSettingsRec& p = PrintSettings;
    const bool printer = p.PrinterOutput;
    if (DestTable()) {
        // The range starts as the whole list, from its first number or lowest key to its last
        // number or highest key.
        p.RangeLast = LastUsedNumber(DestList);
        p.RangeFirst = CIntClamp(Val(Left(DestList.List(0), 4)));
        const DestRange range;
        p.RangeFirstKey = range.lowest;
        p.RangeLastKey = range.highest;
    } else {
        p.RangeLast = LastUsedNumber(ExtraList);
        p.RangeFirst = FirstListedNumber(ExtraList);
    }

    const std::string digits = std::to_string(p.RangeLast);
    if (printer) {
        // The number column is measured in font kind 5 before going back to kind 4: four eights
        // with codes, the digits of RangeLast otherwise, plus 1000 twips, or 500 when graphical.
        SetPrintFontKind(5);
        const double w = Printer().TextWidth(gDestCodesOn ? "8888" : digits) + 1000;
        p.NumberColumnWidth = Int16(p.PrintGraphical ? w - 500 : w);
        SetPrintFontKind(4);
    } else {
        // For a file: 7 characters with codes, else the digits plus 3, so RangeLast 250 gives 6.
        p.NumberColumnWidth = Int16(gDestCodesOn ? 7 : static_cast<double>(digits.size()) + 3);
    }

    p.PrintSignCount = 0;
    PrintSignEntry.assign(1, PrintSignEntryRec{});
    // FindRecordByKey looks in table 1 for destinations and 2 for extra texts; a sign with no
    // record there is left out.
    const int16_t table = DestTable() ? 1 : 2;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        if (!gSignEntry[static_cast<size_t>(a - kFirstSignAddress)].Used || !FindRecordByKey(a, table)) continue;
        PrintSignEntryRec e;
        e.Address = a;
        e.Name = PrintSignName(Trim(Left(ComposeSignLine(a), 8)));
        PrintSignEntry.push_back(e);
        p.PrintSignCount = static_cast<int16_t>(PrintSignEntry.size() - 1);
        // File widths are settled now, in characters, from the widest text of the entry just added
        // or its name, plus one; printer widths wait until after the dialog.
        if (!printer) {
            PrintSignEntryRec& added = PrintSignEntry.back();
            added.ColumnWidth = Int16(std::max<int32_t>(MaxSignTextWidth(p.PrintSignCount) + 1,
                                                         static_cast<int32_t>(Trim(e.Name).size()) + 1));
        }
    }

    // One sign or none needs no dialog.
    if (p.PrintSignCount < 2) p.OneSignLayout = true;
    else ChooseInDialog();
    // Graphical printing turns off the one-sign layout after the dialog, whatever was chosen
    // there.
    if (p.PrintGraphical) p.OneSignLayout = false;
    if (p.Cancelled) return;
    p.ListedEntries = ListedEntries();

    if (!printer) {
        if (!p.OneSignLayout) LayFileColumns();
        return;
    }
    for (int16_t i = 1; i <= p.PrintSignCount; ++i) {
        PrintSignEntryRec& e = PrintSignEntry[static_cast<size_t>(i)];
        const PrintSignEntryRec* prev = i > 1 ? &PrintSignEntry[static_cast<size_t>(i - 1)] : nullptr;
        if (!p.PrintGraphical) {
            // The name is measured in font 3 and the texts in font 4, each plus 100 twips; columns
            // sit 600 twips apart, the first 100 past the number column.
            SetPrintFontKind(3);
            const double w1 = Printer().TextWidth(e.Name) + 100;
            SetPrintFontKind(4);
            const double w2 = MaxSignTextWidth(i) + 100;
            e.ColumnWidth = Int16(std::max(w1, w2));
            e.ColumnX = prev ? Int16(prev->ColumnX + prev->ColumnWidth + 600) : Int16(p.NumberColumnWidth + 100);
        } else {
            int32_t w = 0, h = 0;
            // Pictures get 10 twips of margin in width and 15 in height; TallestPicture keeps the
            // largest height over all signs.
            GetPrintedSignSize(e.Address, w, h);
            e.PictureWidth = w + 10;
            e.PictureHeight = h + 15;
            p.TallestPicture = std::max(p.TallestPicture, e.PictureHeight);
            const int16_t firstX = Int16(p.NumberColumnWidth + 100);
            // Each picture sits 200 twips after the previous one and starts in that picture's
            // band.
            e.ColumnX = prev ? Int16(prev->ColumnX + static_cast<double>(prev->PictureWidth) + 200) : firstX;
            e.Band = prev ? prev->Band : int16_t{0};
            // A picture that would reach past the printable width starts the
            // next band at the first column's place (a band holds at least
            // one picture).
            if (prev && e.ColumnX + static_cast<double>(e.PictureWidth) > Printer().PageWidth()) {
                e.ColumnX = firstX;
                ++e.Band;
            }
        }
    }
}

}  // namespace kv
