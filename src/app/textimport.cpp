#include "app/textimport.h"

#include "app/screenentry.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "app/commit.h"
#include "app/entryload.h"
#include "app/entrywindow.h"
#include "app/feedtext.h"
#include "app/listentries.h"
#include "app/pagetimes.h"
#include "app/picconvert.h"
#include "app/plan.h"
#include "app/signcontrols.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/inverted.h"
#include "data/language.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "app/screenentry.h"
#include "engine/alignment.h"
#include "engine/editorview.h"
#include "engine/editstate.h"
#include "engine/markup.h"
#include "engine/signview.h"
#include "engine/textedit.h"
#include "engine/textstrip.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "platform/vb.h"

namespace kv {

namespace {

// The whole number a key part stands for (its leading number, rounded).
double KeyValue(const std::string& part) { return RoundHalfEven(Val(part)); }

ImportRow ParseRow(const std::string& line, bool destinations, int16_t maxPage, bool codes) {
    ImportRow row;
    row.text = line;
    const auto bad = [&row](std::string why) {
        row.why = std::move(why);
        return row;
    };
    // Windows-1252 text has no zero bytes; UTF-16 text has one in every
    // other byte.
    if (line.find('\0') != std::string::npos) return bad("not Windows-1252 text: it holds zero bytes, as UTF-16 does");
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return bad("no tab");
    if (const auto tabs = std::count(line.begin(), line.end(), '\t'); tabs > 1)
        return bad(std::to_string(tabs) + " tabs; a row has one");
    const std::string key = line.substr(0, tab);
    const size_t dot = key.find('.');
    const std::string numberPart = key.substr(0, dot);
    const double page = dot == std::string::npos ? 1.0 : KeyValue(key.substr(dot + 1));
    const double highest = destinations ? kDestCount - 1 : kExtraCount - 1;
    const auto range = [](const char* what, double value, double top) {
        return std::string(what) + " " + Trim(Str(value)) + " is not one of 1 to " + Trim(Str(top));
    };
    if (codes) {
        // A key is a code, taken as the number box takes one typed: "0601"
        // is code 0601, not destination 601.
        std::string code;
        if (!TakeTypedCode(numberPart, code))
            return bad("code " + numberPart +
                       " is not one the import takes: a code has up to 4 characters, each one the project allows at its place");
        if (page < 1 || page > maxPage) return bad(range("page", page, maxPage));
        row.code = code;
        row.page = static_cast<int16_t>(page);
        row.text = line.substr(tab + 1);
        row.valid = true;
        return row;
    }
    const double number = KeyValue(numberPart);
    if (number < 1 || number > highest) return bad(range("number", number, highest));
    if (page < 1 || page > maxPage) return bad(range("page", page, maxPage));
    row.number = static_cast<int16_t>(number);
    row.page = static_cast<int16_t>(page);
    row.text = line.substr(tab + 1);
    row.valid = true;
    return row;
}

// While the rows are written only the current sign is shown: the commit
// writes every shown sign, and the other signs' editors still hold what
// was open before the import, which is no row's text.
class OnlyCurrentSignShown {
public:
    OnlyCurrentSignShown() {
        for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
            SignInfo& s = SignInfoOf(a);
            if (a == gCurrentSign || (!s.Shown && !s.RouteNoShown)) continue;
            saved_.push_back({a, s.Shown, s.RouteNoShown});
            s.Shown = s.RouteNoShown = kFalse;
        }
    }
    ~OnlyCurrentSignShown() {
        for (const Saved& v : saved_) {
            SignInfo& s = SignInfoOf(v.address);
            s.Shown = v.shown;
            s.RouteNoShown = v.routeNoShown;
        }
    }
    OnlyCurrentSignShown(const OnlyCurrentSignShown&) = delete;
    OnlyCurrentSignShown& operator=(const OnlyCurrentSignShown&) = delete;

private:
    struct Saved {
        int16_t address, shown, routeNoShown;
    };
    std::vector<Saved> saved_;
};

// While the rows are written, a character that would pass the sign's width
// is left out without a word (as one the font lacks): the report after the
// run names the rows cut so, instead of a box for every such character.
class RowsCutAtWidth {
public:
    RowsCutAtWidth()
        : cut_(std::exchange(gCutRowsAtWidth, kTrue)), quiet_(std::exchange(gSuppressRowFullWarning, kTrue)) {}
    ~RowsCutAtWidth() {
        gCutRowsAtWidth = cut_;
        gSuppressRowFullWarning = quiet_;
    }
    RowsCutAtWidth(const RowsCutAtWidth&) = delete;
    RowsCutAtWidth& operator=(const RowsCutAtWidth&) = delete;

private:
    int16_t cut_, quiet_;
};

// The text a failed row is reported with: the error's description and, on
// the next line, its number.
std::string RowError(const std::exception& e) {
    if (const auto* vb = dynamic_cast<const VbError*>(&e)) return std::string(vb->what()) + "\r" + std::to_string(vb->number);
    return e.what();
}

// A line of a report: a very long one is cut, so that the box stays
// readable and quick to show.
std::string ReportLine(const std::string& line) {
    if (line.size() <= kReportLineLength) return line;
    return line.substr(0, kReportLineLength) + "...";
}

// The key a row is listed with: its number or code, and its page after a
// "." when it is not the first.
std::string RowKey(const ImportRow& row) {
    std::string key = row.code.empty() ? std::to_string(row.number) : Trim(row.code);
    if (row.page != 1) key += "." + std::to_string(row.page);
    return key;
}

}  // namespace

std::vector<ImportRow> ParseImportRows(const std::string& content, bool destinations, int16_t maxPage, bool codes) {
    std::vector<ImportRow> rows;
    size_t start = 0;
    int lineNo = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        ++lineNo;
        if (line.empty() || line[0] == ';') continue;
        rows.push_back(ParseRow(line, destinations, maxPage, codes));
        rows.back().lineNo = lineNo;
    }
    return rows;
}

std::string BadRowsReport(const std::vector<ImportRow>& rows, const std::string& path) {
    if (std::all_of(rows.begin(), rows.end(), [](const ImportRow& r) { return r.valid; })) return {};
    // The file below the first line; each row with its line and why it is
    // bad after it (zero bytes and carriage returns, what is left of UTF-16
    // line ends, are not shown).
    std::string report = "Bad rows i file:\r\n";
    if (!path.empty()) report += path + "\r\n";
    report += "\r\n";
    for (const ImportRow& r : rows)
        if (!r.valid)
            report += ReportLine(RemoveString(RemoveString(r.text, std::string(1, '\0')), "\r")) + "    (line " +
                      std::to_string(r.lineNo) + ": " + r.why + ")\r\n";
    return report;
}

std::string LeftOutReport(const std::vector<RowLeftOut>& rows) {
    std::string cut, notWritten;
    for (const RowLeftOut& r : rows) {
        std::string key = r.code.empty() ? std::to_string(r.number) : Trim(r.code);
        if (r.page != 1) key += "." + std::to_string(r.page);
        if (r.notWritten) notWritten += ReportLine(key + "\t" + r.text) + "\r\n";
        else cut += ReportLine(key + "\t" + r.text) + "\t(left out: " + ReportLine(r.leftOut) + ")\r\n";
    }
    std::string report;
    if (!cut.empty()) report = "Characters the sign could not take were left out of these rows:\r\n\r\n" + cut;
    if (!notWritten.empty()) {
        if (!report.empty()) report += "\r\n";
        report += "These rows were not written, the sign could take none of their characters:\r\n\r\n" + notWritten;
    }
    return report;
}

bool PrepareTextImport() {
    if (!AskSaveChanges()) return false;
    // No inverted text of the page that goes waits to be stored with the
    // first row.
    gAltBuffer.clear();
    gAltBufferChanged = kFalse;
    gInvertedText.clear();
    if (gTextSignActive) {
        InitEditor();
    } else {
        RefreshEditor(0, 0);
        ForgetGraphicEditors(false);
        SetAlignment(gTextAlignment, false, true, true);
    }
    return true;
}

void ImportTextFile(const std::string& path) {
    std::string content;
    if (path.empty() || !ReadWholeFile(path, content)) {
        MsgBox(path + " not found!", vbCritical);
        return;
    }
    const bool destinations = gDestListActive != 0;
    const std::vector<ImportRow> rows =
        ParseImportRows(content, destinations, gNumberOfChangingTexts, destinations && gDestCodesOn);
    const std::string bad = BadRowsReport(rows, path);
    if (!bad.empty() && MsgBox(bad, vbOKCancel) == vbCancel) return;

    const int32_t total = static_cast<int32_t>(std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) { return r.valid; }));
    std::vector<RowLeftOut> leftOut;
    // Save and new of the last row moved on to a new entry; a last row left
    // as it was keeps its entry current.
    bool lastWritten = true;
    // The page of the last row tried (a row not written leaves the window on
    // its entry and page).
    int16_t lastPage = 1;
    // The rows that named a new destination when no record was left for it.
    int notWritten = 0;
    const ImportRow* firstNotWritten = nullptr;
    {
        const OnlyCurrentSignShown onlyCurrent;
        const RowsCutAtWidth cutAtWidth;
        RunProgress progress("Importing rows", total);
        // Each row's plan is asked through the import's run: a row that
        // replaces a page holding something else asks, with Yes to all and
        // No to all for this import alone.
        PlanRun run(PlanCommand::TextImport, PlanRun::Scope::EntryByEntry);
        // The list box shows the list again once, when the run ends, instead
        // of laying out all its lines at every row.
        const ListModel::Batch listShownAtTheEnd(destinations ? DestList : ExtraList);
        int32_t done = 0;
        const ImportRow* lastValid = nullptr;
        for (const ImportRow& row : rows)
            if (row.valid) lastValid = &row;
        for (const ImportRow& row : rows) {
            if (!row.valid) continue;
            lastWritten = false;
            try {
                int16_t entry = row.number;
                if (destinations) {
                    // The commit stores the code the row names.
                    entry = NameDestinationByKey(row.number, row.code);
                    if (entry < 1) {
                        // A new destination, and no record left for it.
                        if (notWritten++ == 0) firstNotWritten = &row;
                        progress.Step(++done);
                        continue;
                    }
                } else {
                    NameEntry(entry);
                }
                SetPage(row.page);
                int16_t sign = 0;
                // The next row names its entry; after the last one the
                // window goes on to a free number as Save and new does.
                std::optional<NextEntryNamedByTool> named;
                if (&row != lastValid) named.emplace();
                // A row of which the sign took nothing is not written: no
                // page and no entry is stored empty.
                lastPage = row.page;
                lastWritten = SkrivTextISkylt(row.text, 0, sign, true, &run);
                const std::string& dropped = FedCharactersLeftOut();
                const bool tookNone = row.text.empty() || dropped.size() >= row.text.size();
                if ((!lastWritten && tookNone) || (lastWritten && !dropped.empty()))
                    leftOut.push_back({row.number, row.page, row.text, dropped, row.code, !lastWritten});
            } catch (const std::exception& e) {
                MsgBox(RowError(e));
            }
            progress.Step(++done);
        }
    }
    // The line of the last row written, in view, as the last commit left it.
    ListModel& list = destinations ? DestList : ExtraList;
    if (const int i = list.ListIndex(); i >= 0) {
        const bool selected = list.Selected(i);
        ChooseListLine(destinations, i);
        list.SetSelected(i, selected);
    }
    // The other shown signs were hidden while the rows were written: they
    // show the entry the number box names now, and the page options its pages.
    // The sign edited shows it too when the last row was not written there.
    if (!lastWritten) {
        SetPage(lastPage);
        LoadSignPage(NamedAtPageShown(), gCurrentSign);
        if (gCurrentPage > 1) EntryPort().SetChangingTextsValue(true);
    }
    LoadOtherSigns(NamedAtPageShown(), gCurrentSign);
    ShowPagesOfShownSigns();
    if (firstNotWritten) {
        const std::string first = "line " + std::to_string(firstNotWritten->lineNo) + ", " +
                                  ReportLine(RowKey(*firstNotWritten) + "\t" + firstNotWritten->text);
        MsgBox(NotWrittenMessage(first, notWritten, "row", "rows"), vbExclamation);
    }
    const std::string report = LeftOutReport(leftOut);
    if (!report.empty()) MsgBox(report, vbExclamation);
}

}  // namespace kv
