/*
 * Page primitives for the printed listings on the shared Printer() target, driven by
 * PrintSettings. StartPrinterRun begins the job, sets PrintableHeight 500 twips above the page
 * bottom and prints the first header. PrintTextAt then places each text and breaks pages through
 * NewPrintPage, which prints the page number and the next header; that header adds the column
 * headings of side-by-side tables. EndPrinterRun ends or aborts the job. SetPrintZoom keeps each
 * sign's zoom in gSavedZooms so the print zoom can be undone.
 */
#include "app/printpage.h"

#include <array>

#include "data/language.h"
#include "data/printfonts.h"
#include "data/printprefs.h"
#include "data/signtable.h"
#include "engine/render.h"
#include "files/ownfiles.h"
#include "files/printtext.h"
#include "platform/host.h"
#include "platform/paths.h"
#include "platform/printtarget.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

namespace {

// One saved zoom per sign address, indexed from kFirstSignAddress; written by SetPrintZoom(true)
// and read back by SetPrintZoom(false).
std::array<int32_t, kSignCount> gSavedZooms{};

int16_t Int16(double v) { return CIntClamp(v); }

double PrintableHeight() { return PrintSettings.PrintableHeight; }

void PrintAt(const std::string& text, int16_t x, int16_t align) {
    PrintTarget& p = Printer();
    // Align 2 right-aligns: x 5000 with a text 1200 wide starts at 3800.
    p.CurrentX = align == 2 ? x - p.TextWidth(text) : x;
    p.Print(text);
}


}  // namespace

void PrintTextAt(const std::string& text, const PrintPlacement& pl) {
    PrintTarget& p = Printer();
    switch (pl.mode) {
        case 1: {
            SetPrintFontKind(6);
            // Prints up to x empty rows in font kind 6 and stops early once past PrintableHeight;
            // rows left over are not carried onto the new page.
            for (int i = 0; i < pl.x && p.CurrentY <= PrintableHeight(); ++i) p.Print("");
            if (p.CurrentY > PrintableHeight()) NewPrintPage();
            break;
        }
        case 2: PrintAt(text, pl.x, pl.align); break;
        case 3:
            p.CurrentX = p.PageWidth() / 2 - RoundHalfEven(p.TextWidth(text) / 2);
            p.Print(text);
            break;
        case 4:
            p.CurrentX = 1000;
            p.Print(text);
            break;
        case 5:
            p.CurrentY = pl.y;
            PrintAt(text, pl.x, pl.align);
            // The break applies only to the side-by-side text layout, never to the one-sign layout
            // or to graphical printing.
            if (pl.checkPage && p.CurrentY > PrintableHeight() && !PrintSettings.OneSignLayout &&
                !PrintSettings.PrintGraphical)
                NewPrintPage();
            break;
        default: break;
    }
}

void NewPrintPage() {
    PrintTarget& p = Printer();
    if (PrintSettings.PageNumber) {
        SetPrintFontKind(2);
        // The number is read before NewPage, so it is that of the page being finished.
        const std::string page = std::to_string(p.Page());
        p.CurrentX = p.PageWidth() / 2 - p.TextWidth(page) / 2;
        p.CurrentY = p.PageHeight() - 200;
        p.Print(page, false);
    }
    p.NewPage();
    PrintPageHeader();
}

void PrintPageHeader() {
    const std::string line = PrintHeaderLine(PrintSettings.Header);
    if (line.empty()) {
        PrintTextAt("", EmptyRows(3));
    } else {
        SetPrintFontKind(1);
        PrintTextAt(line, Centred());
        PrintTextAt("", EmptyRows(2));
    }
    // Column headings appear only for PrintKind 2 or 4 in the side-by-side layout.
    if ((PrintSettings.PrintKind == 2 || PrintSettings.PrintKind == 4) && !PrintSettings.OneSignLayout)
        PrintColumnHeadings();
}

bool PrintEditedText() {
    const std::string t = PrintSignTextTrimmed();
    if (t.empty()) return false;
    SetPrintFontKind(10);
    PrintTextAt(t, gPrintSignText.centred == 1 ? Centred() : AtLeftMargin());
    return true;
}

void PrintColumnHeadings() {
    PrintSettingsRec& s = PrintSettings;
    PrintTarget& p = Printer();
    if (s.OneSignLayout) {
        // Entry 0 is not used; a CurrentPrintSign outside 1..size-1 prints no heading at all.
        if (s.CurrentPrintSign < 1 || s.CurrentPrintSign >= static_cast<int16_t>(PrintSignEntry.size())) return;
        PrintSignEntryRec& e = PrintSignEntry[static_cast<size_t>(s.CurrentPrintSign)];
        const std::string name = Trim(e.Name);
        if (s.PromptSignText) {
            // The stored name is replaced by PrintSignName of the trimmed name, while the trimmed
            // name itself is what prints.
            e.Name = PrintSignName(name);
            gPrintSignText.text = name;
            SetPrintFont(3);
            PrintEditedText();
        } else {
            SetPrintFontKind(9);
            PrintTextAt(name, Centred());
        }
        PrintTextAt("", EmptyRows(1));
        return;
    }
    // One heading line for each band of pictures (text columns stand in one).
    SetPrintFontKind(3);
    // A band is a run of consecutive entries with the same Band; bands 1, 1, 2 give headings for
    // entries 1-2, then entry 3.
    for (int first = 1; first <= s.PrintSignCount;) {
        const int16_t band = PrintSignEntry[static_cast<size_t>(first)].Band;
        int last = first;
        while (last < s.PrintSignCount && PrintSignEntry[static_cast<size_t>(last + 1)].Band == band) ++last;
        // All names of a band share the y taken before the first one, since each print moves
        // CurrentY down.
        const int16_t y = Int16(RoundHalfEven(p.CurrentY));
        for (int i = first; i <= last; ++i) {
            PrintSignEntryRec& e = PrintSignEntry[static_cast<size_t>(i)];
            const std::string name = Trim(e.Name);
            e.Name = PrintSignName(name);
            // Only the very last sign checks for a page break, so a break cannot split a band's
            // headings.
            PrintTextAt(name, AtXY(e.ColumnX, 0, y, i == s.PrintSignCount));
        }
        // The underlines go 5 twips below the printed names and span each column's width.
        const double y2 = RoundHalfEven(p.CurrentY + 5);
        for (int i = first; i <= last; ++i) {
            const PrintSignEntryRec& e = PrintSignEntry[static_cast<size_t>(i)];
            p.Line(e.ColumnX, y2, e.ColumnX + e.ColumnWidth, y2);
        }
        p.CurrentY += 20;
        first = last + 1;
    }
}

void SetPrintZoom(bool on) {
    for (int a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        SignInfo& s = SignInfoOf(a);
        int32_t& saved = gSavedZooms[static_cast<size_t>(a - kFirstSignAddress)];
        if (on) {
            saved = s.Zoom;
            s.Zoom = 3;
        } else {
            s.Zoom = saved;
        }
        // The dot size is recomputed in both directions so it follows the zoom just set.
        s.DotSize = DotSizeFromZoom(s.Zoom);
    }
}

bool BeginPrintJob(int16_t orientation) {
    if (Printer().BeginDoc(orientation)) return true;
    // When the target reports Declined, no message is shown.
    if (!Printer().Declined()) MsgBox(LangText("S2408", "No printer could be reached."), vbExclamation);
    return false;
}

bool MayWritePrintout(const std::string& file) {
    if (RefuseOwnFile(file)) return false;
    if (!FileExists(file)) return true;
    // vbDefaultButton2 makes No the default, so pressing Enter does not replace the file.
    return MsgBox(file + " already exists.\r\nDo you want to replace it?", vbYesNo + vbExclamation + vbDefaultButton2) ==
           vbYes;
}

void EndPrintJob() {
    // EndDoc gives a file path when the printout went to a file, and an empty string otherwise.
    const std::string file = Printer().EndDoc();
    if (!file.empty()) MsgBox(LangText("S2407", "The printout went to the file ") + file, vbInformation);
}

bool StartPrinterRun() {
    PrintSettingsRec& s = PrintSettings;
    // An orientation of 0 is taken as 1 and written back to the settings.
    if (s.Orientation == 0) s.Orientation = 1;
    PrintTarget& p = Printer();
    if (!BeginPrintJob(s.Orientation)) return false;
    // The 500 twips kept free at the bottom hold the page number that NewPrintPage prints 200
    // above the bottom.
    s.PrintableHeight = Int16(RoundHalfEven(p.PageHeight() - 500));
    PrintPageHeader();
    return true;
}

void EndPrinterRun() {
    if (PrintSettings.Cancelled) Printer().AbortDoc();
    else EndPrintJob();
}

namespace {
// The App reset layer clears the saved zooms.
const ResetRegistrar kReset("print zoom", StateLayer::App, [] { gSavedZooms.fill(0); });
}  // namespace

}  // namespace kv
