/*
 * Prints the listing: a bold header of the user fields, then one row for each text column of every
 * destination entry with text, then one row for every extra-text entry with text. ListingSteps
 * counts the non-empty entries of both lists as the progress total and advances once per printed
 * entry, so a Cancel between entries stops the run and the document is aborted. Line and Centred
 * both start a new page when the next line would pass the page bottom.
 */
#include "app/printlisting.h"

#include "app/printpage.h"
#include "data/language.h"
#include "data/outsettings.h"
#include "data/records.h"
#include "data/userfields.h"
#include "files/listing145.h"
#include "files/printselect.h"
#include "platform/host.h"
#include "platform/printtarget.h"
#include "platform/progress.h"

namespace kv {

namespace {

void Font(double size, bool bold) { Printer().SetFont(PrintFont{size, bold, false, false}); }

// One line at the left edge, on a new page when this one is full.
void Line(const std::string& text) {
    PrintTarget& p = Printer();
    // The CurrentY > 0 test means no break happens at the top of a page, so a line taller than the
    // page still prints instead of producing an empty page.
    if (p.CurrentY > 0 && p.CurrentY + p.TextHeight() > p.PageHeight()) p.NewPage();
    p.CurrentX = 0;
    p.Print(text);
}

void Centred(const std::string& text) {
    PrintTarget& p = Printer();
    if (p.CurrentY > 0 && p.CurrentY + p.TextHeight() > p.PageHeight()) p.NewPage();
    // Half the page width less half the text width: page 11000 wide and text 3000 wide gives x
    // 4000.
    p.CurrentX = p.PageWidth() / 2 - p.TextWidth(text) / 2;
    p.Print(text);
}

void PrintHeaderToPrinter() {
    Font(12, true);
    Line("");
    Font(18, true);
    Centred(gTextS42);
    Line("");
    Font(12, true);
    // Five centred lines, each followed by an empty one; the last joins the gTextS44 label to
    // gPromName.
    for (const std::string& t : {gUserCompany, gUserDate, gUserResponsible, gUserOthers, gTextS44 + gPromName}) {
        Centred(t);
        Line("");
    }
    for (int i = 0; i < 3; ++i) Line("");
}

// Entries with text of both tables, in print order, as the steps of the
// run; false once the user cancelled it.
class ListingSteps {
public:
    explicit ListingSteps(RunProgress& progress) : progress_(progress) {}
    // The step is counted before the entry prints, so the progress shows the entry in hand; false
    // stops the caller at once.
    bool GoOn() {
        progress_.Step(++done_);
        return !progress_.Cancelled();
    }
    // Counts the same non-empty texts that the two print loops skip on, so the steps reach this
    // total when nothing is cancelled.
    static int32_t Total() {
        int32_t n = 0;
        for (const DestRecord& r : gDestList) n += r.Text.empty() ? 0 : 1;
        for (const DestRecord& r : gExtraList) n += r.Text.empty() ? 0 : 1;
        return n;
    }

private:
    RunProgress& progress_;
    int32_t done_ = 0;
};

bool PrintDestListToPrinter(ListingSteps& steps) {
    Line(std::string(10, ' ') + gTextS40);
    Line("");
    Font(10, false);
    for (int n = 0; n < kDestCount; ++n) {
        const std::string& text = gDestList[static_cast<size_t>(n)].Text;
        if (text.empty()) continue;
        if (!steps.GoOn()) return false;
        // ListingColumns is read from slot 1 until a 0 ends it; a column whose text is empty in
        // this entry gives no row.
        for (size_t slot = 1; ListingColumns[slot] != 0; ++slot) {
            const std::string t = GetSignText(text, ListingColumns[slot]);
            if (t.empty()) continue;
            Line(ListingRow(ListedEntryName(n, true), 4, t));
            Line("");
        }
    }
    return true;
}

bool PrintExtraListToPrinter(ListingSteps& steps) {
    Font(12, true);
    Line(std::string(10, ' ') + gTextS41);
    Line("");
    Font(10, false);
    for (int n = 0; n < kExtraCount; ++n) {
        const std::string& text = gExtraList[static_cast<size_t>(n)].Text;
        if (text.empty()) continue;
        if (!steps.GoOn()) return false;
        // An extra entry prints its whole text in a single row, with 3 where destination rows pass
        // 4.
        Line(ListingRow(ListedEntryName(n, false), 3, text));
        Line("");
    }
    return true;
}

}  // namespace

bool PrintListing() {
    RunProgress progress("Printing", ListingSteps::Total());
    ListingSteps steps(progress);
    ListActiveSigns();
    if (!BeginPrintJob(1)) return false;
    PrintHeaderToPrinter();
    // The || short-circuits, so a cancel during the destinations never reaches the extra texts.
    if (!PrintDestListToPrinter(steps) || !PrintExtraListToPrinter(steps)) {
        // Cancelled: nothing of the job is printed or written.
        Printer().AbortDoc();
        return false;
    }
    EndPrintJob();
    return true;
}

}  // namespace kv
