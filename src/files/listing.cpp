/*
 * Writes the listing or the export of the project's destination and extra texts into a file
 * already open for output. All steps share the global print settings: FileNo picks the file,
 * CommentLine puts ";" before lines written in export mode, RawLines switches to unpadded,
 * tab-separated lines, and PrintKind tells PrintDestTexts which table it lists. ListToFile sets
 * these up and then runs the header, user block, destination texts and extra texts in that order,
 * stopping once Cancelled is set. PrintLine reads the "EmptyRows" and "CenterTxt" prefixes that
 * the other steps use to ask for empty or centred lines.
 */
#include "files/listing.h"

#include <algorithm>
#include <vector>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/fieldtext.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/outsettings.h"
#include "data/printfonts.h"
#include "data/printprefs.h"
#include "data/records.h"
#include "data/userfields.h"
#include "files/listing145.h"
#include "files/ownfiles.h"
#include "files/printselect.h"
#include "files/printsteps.h"
#include "files/printtext.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/progress.h"
#include "platform/vb.h"
#include "platform/vbfile.h"

namespace kv {

namespace {

PrintSettingsRec& P() { return PrintSettings; }

void Out(const std::string& line) { FilePrint(P().FileNo, line); }

std::string Blanks(int n) { return std::string(static_cast<size_t>(std::max(0, n)), ' '); }

// The ";" goes before the indent, so commented lines keep their layout after the mark. Lines
// longer than the paper width are cut into width-sized pieces, each printed by a recursive call:
// with a width of 10, a 25-character text gives lines of 10, 10 and 5.
void PlainLine(const std::string& text) {
    const std::string comment = P().CommentLine ? ";" : "";
    if (P().RawLines) {
        Out(comment + text);
        return;
    }
    const int w = P().PaperEndPos - P().PaperStartPos;
    // A line without room is written uncut rather than split for ever.
    if (w >= 1 && static_cast<int>(text.size()) > w) {
        for (size_t p = 0; p < text.size(); p += static_cast<size_t>(w)) PlainLine(text.substr(p, static_cast<size_t>(w)));
        return;
    }
    Out(comment + Blanks(P().PaperStartPos) + text);
}

void CentredLine(const std::string& text) {
    if (P().RawLines) {
        PlainLine(text);
        return;
    }
    const int w = P().PaperEndPos - P().PaperStartPos;
    if (w >= 1 && static_cast<int>(text.size()) > w) {
        PlainLine(text.substr(0, static_cast<size_t>(w)));
        CentredLine(text.substr(static_cast<size_t>(w)));
        return;
    }
    // The text is centred between the paper start and end positions. With start 5, end 25 and a
    // 7-character text, this gives (20 - 7) / 2 + 5 = 11.5 before rounding. An overlong text first
    // prints the part that fits, left-aligned, and centres the rest by recursion.
    const double blanks = (P().PaperEndPos - P().PaperStartPos - static_cast<double>(text.size())) / 2 + P().PaperStartPos;
    Out((P().CommentLine ? ";" : "") + Blanks(static_cast<int>(RoundHalfEven(blanks))) + text);
}

// Empty rows go straight to Out, so even in export mode they carry no ";".
void EmptyLine() { PrintLine("EmptyRows1"); }

// A title or heading: offered for editing first when PromptSignText is on,
// then centred when it is not empty; `after` empty lines follow it.
void Title(const std::string& text, bool after) {
    // An empty edited title skips both the title and the empty line after it.
    std::string t = text;
    if (P().PromptSignText) {
        gPrintSignText.text = text;
        ShowPrintSignText();
        t = PrintSignTextTrimmed();
        if (t.empty()) return;
    }
    PrintLine("CenterTxt" + t);
    if (after) EmptyLine();
}

// What stands before a row: on the first row of a page the id (with "." and
// the page number when the entry has more than one page), else only the
// width of the number column.
std::string RowPrefix(int16_t row, const std::string& id, int pages, int page) {
    // With a number column of 6, id "12" and two pages, page 1 gives " 12.1 "; with one page it
    // gives " 12   ". Both are 6 characters, so the row text lines up under the column.
    const bool raw = P().RawLines;
    const int ncw = P().NumberColumnWidth;
    if (row != 1) return raw ? "\t" : Blanks(ncw);
    const std::string suffix = pages > 1 ? "." + std::to_string(page) : "";
    if (raw) return id + suffix + "\t";
    return Blanks(ncw - 3 - static_cast<int>(id.size())) + id + suffix + (pages > 1 ? " " : "   ");
}


std::string PaddedCell(const std::string& t, int width) {
    if (P().RawLines) return t;
    // Text wider than the cell is not cut; Blanks treats the negative count as zero.
    return t + Blanks(width - static_cast<int>(t.size()));
}

bool Blank(const std::string& t) { return Trim(t).empty(); }

// After the rows of a page: one empty line, unless compact or the last row
// was blank and empty lines are not printed.
void AfterPage(bool lastRowBlank) {
    if (P().PrintCompact || (lastRowBlank && !P().PrintEmptyLines)) return;
    EmptyLine();
}

void SideBySide(bool destTable, TableSteps& steps) {
    PrintSettingsRec& p = P();
    // Only the heading lines are commented in export mode; the rows below are plain.
    p.CommentLine = p.ExportMode;
    PrintLine(p.ColumnHeadingLine);
    if (!p.RawLines) PrintLine(p.ColumnUnderline);
    p.CommentLine = false;
    const int n = p.PrintSignCount;
    int32_t index = FirstListedStep(destTable);
    // Texts and counts are indexed from 1 like PrintSignEntry, so slot 0 stays unused. The entry's
    // page count is the largest page count among its signs, and each page has as many rows as its
    // tallest sign. A sign with fewer pages or rows gives blank cells there.
    for (const int e : p.ListedEntries) {
        const DestRecord& rec = destTable ? gDestList[static_cast<size_t>(e)] : gExtraList[static_cast<size_t>(e)];
        // A false result stops the whole table. The step index keeps counting across entries so
        // the progress follows the listed order.
        if (!steps.GoOn(index++)) return;
        std::vector<std::string> s(static_cast<size_t>(n) + 1);
        std::vector<int16_t> c(static_cast<size_t>(n) + 1);
        int16_t pages = 0;
        for (int i = 1; i <= n; ++i) {
            s[i] = GetSignText(rec.Text, PrintSignEntry[static_cast<size_t>(i)].Address);
            c[i] = CountHashMarks(s[i]);
            pages = std::max(pages, c[i]);
        }
        const std::string id = ListedEntryName(e, destTable);
        for (int16_t pg = 1; pg <= pages; ++pg) {
            int16_t rows = 0;
            for (int i = 1; i <= n; ++i) rows = std::max(rows, CountFieldRows(s[i], pg));
            bool lastBlank = true;
            for (int16_t r = 1; r <= rows; ++r) {
                std::string line;
                bool allBlank = true;
                for (int i = 1; i <= n; ++i) {
                    const int width = PrintSignEntry[static_cast<size_t>(i)].ColumnWidth;
                    std::string cell;
                    if (c[i] >= pg && CountFieldRows(s[i], pg) >= r) cell = WithoutLeadingBlank(PrintFieldRow(s[i], pg, r));
                    allBlank = allBlank && Blank(cell);
                    if (p.RawLines && i > 1) line += "\t";
                    line += PaddedCell(cell, width);
                }
                // Only the last row decides whether AfterPage adds the page's closing empty line.
                lastBlank = allBlank;
                if (!allBlank || p.PrintEmptyLines) PrintLine(RowPrefix(r, id, pages, pg) + line);
            }
            AfterPage(lastBlank);
        }
    }
}

void OneSignAfterAnother(bool destTable, TableSteps& steps) {
    PrintSettingsRec& p = P();
    for (int i = 1; i <= p.PrintSignCount; ++i) {
        const PrintSignEntryRec& entry = PrintSignEntry[static_cast<size_t>(i)];
        const std::string name = Trim(entry.Name);
        // Each sign gets its own heading and then runs through every listed entry.
        p.CommentLine = p.ExportMode;
        if (p.PromptSignText) {
            Title(name, false);
        } else if (p.RawLines) {
            PrintLine("\t" + name);
        } else {
            PrintLine("CenterTxt" + name);
            // The underline is one character shorter than the trimmed name: "Front" gets "----".
            PrintLine("CenterTxt" + std::string(name.empty() ? 0 : name.size() - 1, '-'));
        }
        p.CommentLine = false;
        int32_t index = FirstListedStep(destTable);
        for (const int e : p.ListedEntries) {
            const DestRecord& rec = destTable ? gDestList[static_cast<size_t>(e)] : gExtraList[static_cast<size_t>(e)];
            // The sign's zero-based position goes with the step, so the progress counts each entry
            // once per sign. Entries with no text for this sign still use up their step.
            if (!steps.GoOn(index++, i - 1)) return;
            const std::string s = GetSignText(rec.Text, entry.Address);
            if (s.empty()) continue;
            const int16_t pages = CountHashMarks(s);
            const std::string id = ListedEntryName(e, destTable);
            for (int16_t pg = 1; pg <= pages; ++pg) {
                const int16_t rows = CountFieldRows(s, pg);
                bool lastBlank = true;
                for (int16_t r = 1; r <= rows; ++r) {
                    const std::string t = WithoutLeadingBlank(PrintFieldRow(s, pg, r));
                    lastBlank = Blank(t);
                    if (!lastBlank || p.PrintEmptyLines) PrintLine(RowPrefix(r, id, pages, pg) + PaddedCell(t, entry.ColumnWidth));
                }
                AfterPage(lastBlank);
            }
        }
    }
}

// Steps shared by the listing and the export; `extraTexts` adds them.
bool ListToFile(int16_t fileNo, bool exportList) {
    // The header is written before RawLines is set, so it is still centred; everything after it is
    // written raw.
    PrintSettingsRec& p = P();
    p.PrinterOutput = false;
    p.PrintKind = 0;
    p.FileNo = fileNo;
    // Every run starts from plain lines; only the export writes comments.
    p.RawLines = false;
    p.ExportMode = exportList;
    p.Cancelled = false;
    ReadPrintPreferences();
    PrintFileHeader();
    p.RawLines = true;
    if (p.PromptSignText) LoadPrintSignText();
    PrintUserBlockToFile();
    p.PrintKind = 2;
    PrintDestTexts();
    // The export lists only destinations. Extra texts follow a listing unless the destination part
    // was cancelled: per sign through PrintDestTexts with kind 4, otherwise as one list with kind
    // 3.
    if (!exportList && !p.Cancelled) {
        if (gExtraPerSign) {
            p.PrintKind = 4;
            PrintDestTexts();
        } else {
            p.PrintKind = 3;
            PrintExtraTexts();
        }
    }
    if (p.PromptSignText) UnloadPrintSignText();
    ClearPrintSignEntries();
    p.PrintKind = 0;
    return !p.Cancelled;
}

}  // namespace

void PrintLine(const std::string& text) {
    // The row count is read from the last character only: "EmptyRows3" gives 3 and "EmptyRows"
    // gives 0.
    if (text.compare(0, 9, "EmptyRows") == 0) {
        const int n = text.size() > 9 ? static_cast<int>(Val(text.substr(text.size() - 1))) : 0;
        for (int i = 0; i < n; ++i) Out("");
    } else if (text.compare(0, 9, "CenterTxt") == 0) {
        CentredLine(text.substr(9));
    } else {
        PlainLine(text);
    }
}

void PrintFileHeader() {
    const std::string line = PrintHeaderLine(P().Header);
    if (line.empty()) return;
    // The header line is commented in export mode, like every heading.
    P().CommentLine = P().ExportMode;
    PrintLine("CenterTxt" + line);
    P().CommentLine = false;
}

bool PrintToFile(int16_t fileNo) { return ListToFile(fileNo, false); }
bool ExportDestList(int16_t fileNo) { return ListToFile(fileNo, true); }

void PrintUserBlockToFile() {
    PrintSettingsRec& p = P();
    // Neither option set means nothing is written, not even the comment switch.
    if (!p.PrintUserInfo && !p.PrintCodeName) return;
    p.CommentLine = p.ExportMode;
    if (p.PrintUserInfo) {
        const std::vector<std::string> labels = LangTextsInOneRun({"S1901", "S1902", "S1903", "S1904"});
        if (p.PromptSignText) {
            gPrintSignText.text = gTextS42;
            SetPrintFont(7);
            ShowPrintSignText();
            const std::string t = PrintSignTextTrimmed();
            if (!t.empty()) {
                PrintLine(t);
                EmptyLine();
            }
        } else {
            EmptyLine();
            PrintLine("CenterTxt" + gTextS42);
            EmptyLine();
        }
        // w is the longest label plus one. The padding counts the label as stored, before "&" is
        // removed, so each label with one "&" ends one column short of w.
        size_t w = 0;
        for (const std::string& l : labels) w = std::max(w, l.size());
        ++w;
        // The fields print in this order, each with its own label; fields left empty are skipped,
        // and the trailing empty line appears only when at least one field was printed.
        const std::pair<const std::string*, const std::string*> fields[] = {
            {&gUserCompany, &labels[3]}, {&gUserDate, &labels[1]}, {&gUserResponsible, &labels[2]}, {&gUserOthers, &labels[0]}};
        bool any = false;
        for (const auto& [value, label] : fields) {
            if (value->empty()) continue;
            any = true;
            PrintLine(RemoveString(*label, "&") + Blanks(static_cast<int>(w - label->size())) + *value);
        }
        if (any) EmptyLine();
    }
    if (p.PrintCodeName) {
        // The program name comes from gPromName when the command row is on, otherwise from
        // gAsciiName.
        const std::string line = gTextS43 + (gCommandRowOn ? gPromName : gAsciiName);
        if (p.PromptSignText) {
            gPrintSignText.text = line;
            ShowPrintSignText();
            const std::string t = PrintSignTextTrimmed();
            if (!t.empty()) {
                PrintLine(t);
                EmptyLine();
            }
        } else {
            PrintLine(line);
            EmptyLine();
        }
    }
    p.CommentLine = false;
}

void PrintDestTexts() {
    PrintSettingsRec& p = P();
    // Only kind 2 reads the destination table; kind 4 lists the extra texts through the same sign
    // layouts.
    const bool destTable = p.PrintKind == 2;
    PreparePrintSigns();
    // There is one step for each entry with text, multiplied by the number of signs in the
    // one-sign layout, because that layout passes over the entries once per sign.
    TableSteps steps(EntriesWithText(destTable, 0, destTable ? kDestCount : kExtraCount),
                     p.OneSignLayout ? p.PrintSignCount : 1);
    // A cancelled run, no chosen signs or an empty range prints nothing, not even the title.
    if (!p.Cancelled && p.PrintSignCount != 0 && p.RangeLast != 0) {
        p.CommentLine = p.ExportMode;
        EmptyLine();
        Title(destTable ? gTextS40 : gTextS41, true);
        p.CommentLine = false;
        if (p.OneSignLayout) OneSignAfterAnother(destTable, steps);
        else SideBySide(destTable, steps);
    }
    p.PrintKind = 0;
}

void PrintExtraTexts() {
    PrintSettingsRec& p = P();
    p.RangeLast = LastUsedNumber(ExtraList);
    // The number column holds the largest number plus three: a last used number of 120 gives 6.
    p.NumberColumnWidth = static_cast<int16_t>(std::to_string(p.RangeLast).size() + 3);
    if (p.RangeLast != 0) {
        p.CommentLine = p.ExportMode;
        EmptyLine();
        Title(gTextS41, true);
        p.CommentLine = false;
        TableSteps steps(EntriesWithText(false, 0, kExtraCount), 1);
        int32_t index = EntriesWithText(false, 0, 0);
        for (int n = 1; n <= p.RangeLast; ++n) {
            const std::string& text = gExtraList[static_cast<size_t>(n)].Text;
            // Empty texts are skipped before taking a step.
            if (text.empty()) continue;
            if (!steps.GoOn(index++)) break;
            const int16_t pages = CountHashMarks(text);
            const std::string id = std::to_string(n);
            for (int16_t pg = 1; pg <= pages; ++pg) {
                const int16_t rows = CountFieldRows(text, pg);
                bool lastBlank = true;
                for (int16_t r = 1; r <= rows; ++r) {
                    const std::string t = PrintFieldRow(text, pg, r);
                    lastBlank = Blank(t);
                    // A blank row that is left out still counts as the last row for AfterPage.
                    if (lastBlank && !p.PrintEmptyLines) continue;
                    PrintLine(RowPrefix(r, id, pages, pg) + WithoutLeadingBlank(t));
                }
                AfterPage(lastBlank);
            }
        }
    }
    p.PrintKind = 0;
}

bool WriteListingFile(const std::string& path, bool exportList) {
    if (RefuseOwnFile(path)) return false;
    // The name was chosen in a file dialog: it is written as chosen.
    const int16_t fn = FileOpen(path, FileMode::Output, NameLookup::Exact);
    if (fn < 0) {
        MsgBox(FileMessage(path, "Error # " + Str(75)), vbExclamation);
        return false;
    }
    bool written = true;
    // The 1.45 layout is chosen by this setting for both the listing and the export, and it writes
    // without progress or cancel.
    if (IniGetValue(gSettingsFile, "Generell", "PrintTextFormat145") == "1") {
        WriteListingToFile(fn);
    } else {
        // The run shows its progress with Cancel; a cancelled run writes
        // nothing.
        RunProgress progress("Writing the listing", PrintRunSteps::Total());
        // The steps object stays alive until the write has finished.
        const PrintRunSteps steps(progress);
        written = exportList ? ExportDestList(fn) : PrintToFile(fn);
    }
    if (!written) {
        // A cancelled or failed run discards the file instead of closing it.
        FileDiscard(fn);
        return false;
    }
    std::string error;
    if (!FileClose(fn, &error)) {
        MsgBox(FileMessage(path, error), vbExclamation);
        return false;
    }
    return true;
}

}  // namespace kv
