// The listings to text files: the listing, the export and the 1.45 layout
// byte for byte, the header line, the line writer, the formatting of printed
// rows, the column layout of the print selection and the print options'
// answers.
#include <gtest/gtest.h>

#include "data/destcodes.h"
#include "data/printfonts.h"
#include "engine/routenolayout.h"
#include "engine/routenumber.h"
#include "files/listing.h"
#include "files/listing145.h"
#include "files/printselect.h"
#include "files/printtext.h"
#include "platform/safefile.h"
#include "platform/vbfile.h"
#include "support/print_state.h"

using namespace kv;
using testprint::PrintProject;

namespace {

class Listing : public PrintProject {
protected:
    // The listing (or export) of the project written to a file; its bytes.
    std::string Write(bool exportList) {
        const std::string path = dir.file(exportList ? "export.txt" : "print.txt");
        EXPECT_TRUE(WriteListingFile(path, exportList));
        return testutil::ReadFile(path);
    }
    void ExpectGolden(const std::string& name, const std::string& bytes) {
        std::string diff;
        EXPECT_TRUE(testutil::MatchesGolden("listing/" + name, bytes, &diff)) << diff;
    }
    // The next print options answered with Done: these rows in this order,
    // the layout and the range.
    void Answer(std::vector<int> order, bool oneSign, const std::string& from, const std::string& to) {
        PrintOptionsAnswer a;
        a.order = std::move(order);
        a.oneSignLayout = oneSign;
        a.from = from;
        a.to = to;
        dialogs.options.push_back(a);
    }
    // Lines written by PrintLine calls to a scratch file.
    std::vector<std::string> Lines(const std::function<void()>& write) {
        const std::string path = dir.file("lines.txt");
        PrintSettings.FileNo = FileOpen(path, FileMode::Output);
        write();
        FileClose(PrintSettings.FileNo);
        return SplitLines(testutil::ReadFile(path));
    }
};

}  // namespace

TEST_F(Listing, ProjectListingSideBySideIsByteExact) {
    Build();
    Printer("PrintPreferences", 4 + 8);
    Printer("Header", 1 + 2 + 4);
    const std::string bytes = Write(false);
    ExpectGolden("listing_two_signs.txt", bytes);
    // The user chose in the print options between the two signs.
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].signNames, (std::vector<std::string>{"FRONT", "SIDE"}));
    EXPECT_EQ(dialogs.requests[0].from, "1");
    EXPECT_EQ(dialogs.requests[0].to, "2");
}

TEST_F(Listing, EachFileRunStartsWithPlainLines) {
    // A run leaves raw lines on; the next one still centres its header.
    Build();
    Printer("PrintPreferences", 4 + 8);
    Printer("Header", 1 + 2 + 4);
    for (bool firstExport : {false, true}) {
        Write(firstExport);
        ASSERT_TRUE(PrintSettings.RawLines);
        ExpectGolden("listing_two_signs.txt", Write(false));
    }
}

TEST_F(Listing, ExportWritesCommentsAndOnlyDestinations) {
    Build();
    Printer("PrintPreferences", 4);
    Printer("Header", 1 + 8);
    const std::string bytes = Write(true);
    ExpectGolden("export_two_destinations.txt", bytes);
    EXPECT_EQ(bytes.find("EXTRA"), std::string::npos);
    // A print-to-file run after an export writes no comment lines.
    EXPECT_EQ(Write(false).find("\r\n;"), std::string::npos);
}

TEST_F(Listing, OneSignLayoutListsEachSignUnderItsName) {
    Build();
    Printer("PrintPreferences", 0);
    Printer("Header", 0);
    PrintOptionsAnswer a;
    a.order = {2, 1};
    a.oneSignLayout = true;
    a.from = "1";
    a.to = "2";
    dialogs.options.push_back(a);
    ExpectGolden("listing_one_sign.txt", Write(false));
}

TEST_F(Listing, OlderLayoutIsByteExact) {
    Build();
    gExtraList[0].Text = "# ZERO";
    ASSERT_TRUE(IniSetValue(gSettingsFile, "Generell", "PrintTextFormat145", IniValue("1")));
    const std::string bytes = Write(true);
    ExpectGolden("listing_145.txt", bytes);
    // The same for the listing command; no [Printer] setting counts.
    Printer("Header", 15);
    EXPECT_EQ(Write(false), bytes);
}

TEST_F(Listing, OlderLayoutRowsAndSkippedSigns) {
    Build();
    SignInfoOf(3).Width = 0;  // SIDE is not listed although records hold it
    gDestList[9999].Text = "\xFF" "FRONT# END";
    const std::vector<std::string> rows = Lines([] {
        ListActiveSigns();
        WriteListingToFile(PrintSettings.FileNo);
    });
    auto has = [&](const std::string& l) { return std::find(rows.begin(), rows.end(), l) != rows.end(); };
    EXPECT_TRUE(has("             1  FRONT# CENTRUM\\via TORGET# HAMN"));
    EXPECT_TRUE(has("          9999  FRONT# END"));
    EXPECT_TRUE(has("            3  # THIRD"));
    EXPECT_FALSE(has("             1  SIDE# CENTRUM"));
    // With codes a destination is named by its code.
    gDestCodesOn = kTrue;
    gDestList[1].Code = "0100";
    gDestList[9999].Code = "12  ";
    const std::vector<std::string> coded = Lines([] { WriteListingToFile(PrintSettings.FileNo); });
    EXPECT_NE(std::find(coded.begin(), coded.end(), "          0100  FRONT# CENTRUM\\via TORGET# HAMN"), coded.end());
    EXPECT_NE(std::find(coded.begin(), coded.end(), "          12    FRONT# END"), coded.end());
    EXPECT_NE(std::find(coded.begin(), coded.end(), "            3  # THIRD"), coded.end());
}

TEST_F(Listing, HeaderLineVariants) {
    const struct {
        int16_t header;
        const char* line;
    } cases[] = {
        {0, ""},
        {14, ""},  // without bit 1 nothing, whatever the other bits say
        {1, "Orvalde"},
        {3, "Orvalde, Kivar32\xAE"},
        {5, "Orvalde, 2024-05-01"},
        {9, "Orvalde, 12:34:56"},
        {15, "Orvalde, Kivar32\xAE, 2024-05-01, 12:34:56"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintHeaderLine(c.header), c.line) << c.header;

    // In a file the header is centred; in the export a comment line.
    PrintSettings = {};
    PrintSettings.PaperStartPos = 7;
    PrintSettings.PaperEndPos = 75;
    PrintSettings.Header = 3;
    EXPECT_EQ(Lines([] { PrintFileHeader(); }), (std::vector<std::string>{std::string(32, ' ') + "Orvalde, Kivar32\xAE"}));
    PrintSettings.ExportMode = true;
    EXPECT_EQ(Lines([] { PrintFileHeader(); }), (std::vector<std::string>{";" + std::string(32, ' ') + "Orvalde, Kivar32\xAE"}));
    PrintSettings.Header = 14;
    EXPECT_TRUE(Lines([] { PrintFileHeader(); }).empty());
}

TEST_F(Listing, PrintLineCentresIndentsAndSplits) {
    const std::string t150(150, 'x');
    const struct {
        bool raw, comment;
        int16_t start, end;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {false, false, 7, 75, "CenterTxt0123456789", {std::string(36, ' ') + "0123456789"}},
        // (75 - 7 - 9) / 2 + 7 = 36.5 rounds to even: 36
        {false, false, 7, 75, "CenterTxt012345678", {std::string(36, ' ') + "012345678"}},
        {false, true, 7, 75, "CenterTxtabc", {";" + std::string(40, ' ') + "abc"}},
        {false, false, 7, 75, "plain", {"       plain"}},
        {false, false, 7, 75, t150,
         {"       " + std::string(68, 'x'), "       " + std::string(68, 'x'), "       " + std::string(14, 'x')}},
        // A long centred text: a plain first part and the tail centred.
        {false, false, 0, 10, "CenterTxt0123456789abcd", {"0123456789", "   abcd"}},
        {true, false, 7, 75, "CenterTxtheader", {"header"}},
        {true, true, 7, 75, "CenterTxtheader", {";header"}},
        {true, false, 7, 75, t150, {t150}},
        {false, false, 7, 75, "EmptyRows3", {"", "", ""}},
        {false, true, 7, 75, "EmptyRows12", {"", ""}},  // only the last digit counts
        // A line without room is written uncut.
        {false, false, 10, 10, "abc", {std::string(10, ' ') + "abc"}},
    };
    for (const auto& c : cases) {
        PrintSettings = {};
        PrintSettings.RawLines = c.raw;
        PrintSettings.CommentLine = c.comment;
        PrintSettings.PaperStartPos = c.start;
        PrintSettings.PaperEndPos = c.end;
        EXPECT_EQ(Lines([&] { PrintLine(c.text); }), c.lines) << c.text;
    }
}

TEST_F(Listing, FormatPrintTextByRouteNumberOption) {
    gLineNoFields = "4567890";
    gLineNoFieldCount = 3;
    const struct {
        int16_t option;
        bool left, right;
        const char* row;
        const char* printed;
    } cases[] = {
        {0, false, false, "<L>Centrum", "<L>Centrum"},
        {1, false, false, "<L>Centrum", "Centrum"},
        {2, false, false, "<L>Centrum", "456 Centrum"},
        {2, false, false, "Ring <L:2> Torg", "Ring 56 Torg"},
        {1, false, false, "Ring <L:2> Torg", "Ring Torg"},
        {2, false, false, "via <L/12>", "via 12"},
        {1, false, false, " <47>Hamn", "Hamn"},
        {2, false, false, " <47>Hamn", "47 Hamn"},
        {2, false, false, "<L:2> Torg", "56 Torg"},
        {0, true, false, "  a b  ", "a b  "},
        {0, false, true, "  a b  ", "  a b"},
        {0, true, true, "  a b  ", "a b"},
    };
    for (const auto& c : cases) {
        PrintSettings.LineNoOption = c.option;
        PrintSettings.TrimLeftSpaces = c.left;
        PrintSettings.TrimRightSpaces = c.right;
        EXPECT_EQ(FormatPrintText(c.row), c.printed) << c.option << " " << c.row;
    }
    gLineNoFields.clear();
    gLineNoFieldCount = 0;
}

TEST_F(Listing, SideBySideColumnsFillTheLine) {
    Build();
    PrintSettings = {};
    PrintSettings.PaperStartPos = 7;
    PrintSettings.PaperEndPos = 75;
    PrintSettings.PrintKind = 2;
    PreparePrintSigns();
    ASSERT_EQ(PrintSettings.PrintSignCount, 2);
    EXPECT_EQ(PrintSettings.NumberColumnWidth, 4);
    // FRONT's widest row is 10 characters, SIDE's 11 (names are shorter):
    // the first column takes the room left, (64 - 23 - 2 + 1) / 1 = 40.
    EXPECT_EQ(PrintSignEntry[1].ColumnWidth, 11 + 40);
    EXPECT_EQ(PrintSignEntry[2].ColumnWidth, 12);
    EXPECT_EQ(PrintSettings.ColumnHeadingLine, "    FRONT" + std::string(46, ' ') + "SIDE        ");
    EXPECT_EQ(PrintSettings.ColumnUnderline, "    " + std::string(10, '-') + std::string(41, ' ') + std::string(11, '-') + " ");

    // Too wide for the line: said, with the columns and the line's room
    // below, and the columns stay.
    PrintSettings.PaperEndPos = 20;
    PreparePrintSigns();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "To B I G !\rThe columns of the signs FRONT (11) and SIDE (12) need 25 characters with their gaps; a "
              "line has room for 9 (the paper's columns 7 to 20 less 4 for the numbers). The listing's lines run "
              "past the paper.");
    EXPECT_EQ(PrintSignEntry[1].ColumnWidth, 11);
}

TEST_F(Listing, PrintSelectionOffersOnlySignsWithTextAndReadsTheRange) {
    Build();
    testsigns::Sign(testsigns::SignLine("REAR", "K4000", "84x16", "4"));  // no text anywhere
    PrintSettings = {};
    PrintSettings.PaperStartPos = 7;
    PrintSettings.PaperEndPos = 75;
    PrintSettings.PrintKind = 2;
    PrintOptionsAnswer a;
    a.order = {2};
    a.from = "2";
    a.to = "2";
    dialogs.options.push_back(a);
    PreparePrintSigns();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].signNames.size(), 2u);
    EXPECT_TRUE(dialogs.requests[0].rangeShown);
    ASSERT_EQ(PrintSettings.PrintSignCount, 1);
    EXPECT_EQ(PrintSignEntry[1].Address, 3);
    EXPECT_EQ(PrintSettings.RangeFirst, 2);
    EXPECT_EQ(PrintSettings.RangeLast, 2);
    // One sign with text: no dialog, the one-sign layout.
    gDestList[1].Text = "\xFF" "FRONT# A";
    gDestList[2].Text = "\xFF" "FRONT# B";
    PreparePrintSigns();
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(PrintSettings.PrintSignCount, 1);
    EXPECT_TRUE(PrintSettings.OneSignLayout);
}

// Extra texts kept per sign: the print options come twice, each saying which
// list it is for, and the listing holds the destinations From..To that the
// options accepted, in both layouts; From left at its lowest lists from the
// start, destination 0 included.
TEST_F(Listing, PrintOptionsNameTheirListAndTheFileHonoursTheAcceptedRange) {
    Build();
    for (int n = 3; n <= 6; ++n) Dest(n, "\xFF" "FRONT# F" + std::to_string(n) + "\xFF" "SIDE# S" + std::to_string(n));
    gDestList[0].Text = "\xFF" "FRONT# ZERO";
    gExtraPerSign = kTrue;
    gExtraList[1].Text = "\xFF" "FRONT# EXTRA ONE\xFF" "SIDE# EXTRA SIDE";
    gExtraList[3].Text = "\xFF" "SIDE# THIRD";
    Printer("Header", 0);
    Printer("PrintPreferences", 4);
    struct Case {
        const char* from;
        bool oneSignLayout;
        std::vector<int> listed;
    };
    const Case cases[] = {{"3", false, {3, 4, 5}}, {"3", true, {3, 4, 5}}, {"1", false, {0, 1, 2, 3, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.oneSignLayout ? ", one sign after another" : ""));
        dialogs.requests.clear();
        Answer({1, 2}, c.oneSignLayout, c.from, "5");
        const std::string bytes = Write(false);
        ASSERT_EQ(dialogs.requests.size(), 2u);
        EXPECT_EQ(dialogs.requests[0].caption, "Print options - Destinations");
        EXPECT_TRUE(dialogs.requests[0].rangeShown);
        EXPECT_EQ(dialogs.requests[1].caption, "Print options - Extra texts");
        EXPECT_FALSE(dialogs.requests[1].rangeShown);
        for (int n = 0; n <= 6; ++n) {
            const bool listed = std::find(c.listed.begin(), c.listed.end(), n) != c.listed.end();
            const std::string mark = n == 0 ? "ZERO" : n == 1 ? "TORGET" : n == 2 ? "RESECENTRUM" : "F" + std::to_string(n);
            EXPECT_EQ(bytes.find(mark) != std::string::npos, listed) << n << bytes;
        }
        EXPECT_NE(bytes.find("EXTRA SIDE"), std::string::npos);
    }
}

TEST_F(Listing, ClosingThePrintOptionsWritesNothing) {
    Build();
    const std::string path = dir.file("print.txt");
    testutil::WriteFile(path, "old");
    PrintOptionsAnswer closed;
    closed.closed = true;
    dialogs.options.push_back(closed);
    EXPECT_FALSE(WriteListingFile(path, false));
    EXPECT_EQ(testutil::ReadFile(path), "old");
    EXPECT_EQ(FileOpenCount(), 0);
}

TEST_F(Listing, EmptyRowsAndCompactPages) {
    Build();
    gDestList[2].Text = "\xFF" "FRONT# STATION\\ \xFF" "SIDE# STATION\\ ";
    Printer("Header", 0);
    Printer("PrintPreferences", 0);
    const std::string normal = Write(false);
    // The blank second row is left out; every page ends with an empty line.
    EXPECT_NE(normal.find("2\tSTATION\tSTATION\r\n\r\n"), std::string::npos) << normal;
    Printer("PrintPreferences", 1);
    EXPECT_NE(Write(false).find("2\tSTATION\tSTATION\r\n\t\t\r\n\r\n"), std::string::npos);
    Printer("PrintPreferences", 2);
    const std::string compact = Write(false);
    EXPECT_NE(compact.find("1.1\tCENTRUM\tCENTRUM\r\n\tvia TORGET\t\r\n1.2\tHAMN\t\r\n2\t"), std::string::npos) << compact;
}

TEST_F(Listing, DestinationCodesStandForTheNumbers) {
    Build();
    gDestCodesOn = kTrue;
    gDestList[1].Code = "C1  ";
    gDestList[2].Code = "ST  ";
    Printer("Header", 0);
    Printer("PrintPreferences", 0);
    const std::string bytes = Write(true);
    EXPECT_NE(bytes.find("\r\nC1  .1\tCENTRUM"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\nST  \tSTATION"), std::string::npos);
}

namespace {

// Destinations with codes above their number of records, not in the order
// of their codes: records 1..5 hold 0910, 0100, 0601, 0120 and 0145, each
// "F<code>" on FRONT and, with `side`, "S<code>" on SIDE.
const char* const kCodes[] = {"0910", "0100", "0601", "0120", "0145"};
void BuildCodes(bool side) {
    using testsigns::SignLine;
    testsigns::Sign(SignLine("FRONT", "K4000", "112x16", "2"));
    testsigns::Sign(SignLine("SIDE", "K2000_1R", "20", "3"));
    gTxlVersion = 7;
    gDestCodesOn = kTrue;
    for (int n = 1; n <= 5; ++n) {
        const std::string code = kCodes[n - 1];
        gDestList[static_cast<size_t>(n)].Code = code;
        gDestList[static_cast<size_t>(n)].Text = "\xFF" "FRONT# F" + code + (side ? "\xFF" "SIDE# S" + code : "");
        gDestList[static_cast<size_t>(n)].SignData = testsigns::Sec(2) + "x";
        PlaceListLine(gDestList[static_cast<size_t>(n)].Text, static_cast<int16_t>(n), DestList);
    }
}

}  // namespace

// The print options' range in a project with destination codes is one of
// codes, read as the number box reads them; in one without, of numbers. A
// refusal names the bound at fault, says why and what to type.
TEST_F(Listing, ThePrintRangeIsCheckedInTheTermsTheListShows) {
    BuildCodes(false);
    gAllowedCodeChars = {" 0123456789", " 0123456789AbCdEFHL", " 0123456789AbCdEFHL", " 0123456789"};
    using Box = PrintRangeCheck::Box;
    struct Case {
        const char *from, *to;
        Box wrong;
        const char* why;
    };
    const Case codes[] = {
        {"0100", "0910", Box::None, ""},
        {"0120", "0145", Box::None, ""},
        {"0145", "0145", Box::None, ""},
        {"0300", "0700", Box::None, ""},  // 0601 lies between
        {"1", "0910", Box::From, "The range starts at 1, after its end, 0910. Type a code from 0100 to 0910."},
        {"0050", "0910", Box::From,
         "The range starts at 0050, before the lowest destination code, 0100. Type a code from 0100 to 0910."},
        {"0601", "0145", Box::From, "The range starts at 0601, after its end, 0145. Type a code from 0100 to 0145."},
        {"0100", "0999", Box::To,
         "The range ends at 0999, after the highest destination code, 0910. Type a code from 0100 to 0910."},
        {"0150", "0600", Box::From, "No destination has a code from 0150 to 0600. Type a code from 0100 to 0910."},
        {"0X00", "0910", Box::From, "\"0X00\" is not a destination code. Type a code from 0100 to 0910."},
        {"0100", "09100", Box::To, "\"09100\" is not a destination code. Type a code from 0100 to 0910."},
        {"", "0910", Box::From, "\"\" is not a destination code. Type a code from 0100 to 0910."},
    };
    const auto expect = [](const auto& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.from) + " - " + c.to);
            const PrintRangeCheck r = CheckPrintRange(c.from, c.to);
            EXPECT_EQ(r.wrong, c.wrong);
            EXPECT_EQ(r.why, c.why);
        }
    };
    expect(codes);
    // Letters take the case the settings give them: "1b" names 1b.
    gDestList[6].Code = "1b  ";
    gDestList[6].Text = "\xFF" "FRONT# B";
    EXPECT_EQ(CheckPrintRange("0100", "1B").wrong, Box::None);

    // Without codes: numbers, the first line's to the last's.
    Reset();
    UseDataFolder();
    Build();
    Dest(7, "\xFF" "FRONT# SEVEN");
    const Case numbers[] = {
        {"1", "7", Box::None, ""},
        {"2", "2", Box::None, ""},
        {"0", "7", Box::From, "The range starts at 0, before the lowest destination number, 1. Type a number from 1 to 7."},
        {"x", "7", Box::From, "The range starts at 0, before the lowest destination number, 1. Type a number from 1 to 7."},
        {"5", "8", Box::To, "The range ends at 8, after the highest destination number, 7. Type a number from 5 to 7."},
        {"3", "6", Box::From, "No destination has a number from 3 to 6. Type a number from 1 to 7."},
    };
    expect(numbers);
}

// Codes above the number of destinations: the listing and the export name
// every destination by its code, in the order of the codes, with one sign
// (no options asked) and with two (the options offer the codes in use,
// lowest to highest, and the range they take); a code range typed there
// lists exactly its destinations.
TEST_F(Listing, ACodesProjectListsEveryDestinationUnderItsCodeInTheirOrder) {
    Printer("Header", 0);
    Printer("PrintPreferences", 0);
    const std::vector<std::string> ordered = {"0100", "0120", "0145", "0601", "0910"};
    for (bool side : {false, true}) {
        SCOPED_TRACE(side ? "two signs" : "one sign");
        Reset();
        UseDataFolder();
        BuildCodes(side);
        for (bool exportList : {false, true}) {
            dialogs.requests.clear();
            const std::string bytes = Write(exportList);
            ASSERT_EQ(dialogs.requests.size(), side ? 1u : 0u);
            if (side) {
                const PrintOptionsRequest& r = dialogs.requests[0];
                EXPECT_EQ(r.from + " " + r.to + " " + r.lowest + " " + r.highest, "0100 0910 0100 0910");
            }
            size_t at = 0;
            for (const std::string& code : ordered) {
                const std::string row = "\r\n" + code + "\tF" + code + (side ? "\tS" + code : "") + "\r\n";
                const size_t found = bytes.find(row);
                EXPECT_NE(found, std::string::npos) << row << bytes;
                EXPECT_GE(found, at) << code << " out of order\n" << bytes;
                if (found != std::string::npos) at = found;
            }
        }
    }
    // 0120 to 0601 typed into the options.
    Answer({1, 2}, false, "0120", "0601");
    const std::string bytes = Write(true);
    for (const std::string& code : ordered)
        EXPECT_EQ(bytes.find("F" + code) != std::string::npos, code != "0100" && code != "0910") << code << bytes;
}

TEST_F(Listing, EditedTitlesAndFontsOfAFileRun) {
    Build();
    Printer("PrintPreferences", 4 + 64);
    Printer("Header", 0);
    dialogs.signText = [](PrintTextFields& f, bool printer) {
        EXPECT_FALSE(printer);
        if (f.text == "Destinations") f.text = "  All destinations ";
        if (f.text == "Extra texts") f.text = "";
    };
    const std::string before = testutil::ReadFile(gSettingsFile);
    const std::string bytes = Write(false);
    EXPECT_NE(bytes.find("All destinations\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("Extra texts"), std::string::npos);  // emptied: left out
    EXPECT_NE(bytes.find("THIRD"), std::string::npos);
    // Nothing changed the title's size or style: the settings stay.
    EXPECT_EQ(testutil::ReadFile(gSettingsFile), before);
}

TEST_F(Listing, SetPrintFontStoresOnlyAChange) {
    ReadPrintPreferences();
    PrintSettings.CodeTextSize = 0;
    PrintSettings.CodeTextPreferences = 0;
    const std::string before = testutil::ReadFile(gSettingsFile);
    SetPrintFont(11);  // size 0 counts as 12; Done at once
    EXPECT_EQ(testutil::ReadFile(gSettingsFile), before);
    EXPECT_EQ(gPrintSignText.sizeText, "12");

    dialogs.signText = [](PrintTextFields& f, bool) {
        f.sizeText = "18";
        f.bold = 1;
        f.centred = 1;
    };
    SetPrintFont(11);
    EXPECT_EQ(PrintSettings.CodeTextSize, 18);
    EXPECT_EQ(PrintSettings.CodeTextPreferences, 9);
    EXPECT_EQ(IniGetValue(gSettingsFile, "Printer", "CodeTextSize"), "18");
    EXPECT_EQ(IniGetValue(gSettingsFile, "Printer", "CodeTextPreferences"), "9");
    // A size the list does not offer leaves the list as it was.
    dialogs.signText = nullptr;
    PrintSettings.SignTextSize = 13;
    SetPrintFont(3);
    EXPECT_EQ(gPrintSignText.sizeText, "18");
}

TEST_F(Listing, PreferencesAndTheirFileDefaults) {
    Printer("PrintPreferences", 1 + 4 + 16 + 64);
    for (const char* k : {"PaperWidth", "PaperStartPos", "PaperEndPos"}) Printer(k, 0);
    Printer("PageNumber", 2);
    PrintSettings = {};
    ReadPrintPreferences();
    const PrintSettingsRec& p = PrintSettings;
    EXPECT_TRUE(p.PrintEmptyLines && p.PrintUserInfo && p.TrimLeftSpaces && p.PromptSignText);
    EXPECT_FALSE(p.PrintCompact || p.PrintCodeName || p.TrimRightSpaces);
    EXPECT_FALSE(p.PageNumber);  // only 1 switches it on
    EXPECT_EQ(p.PaperWidth, 77);
    EXPECT_EQ(p.PaperStartPos, 7);
    EXPECT_EQ(p.PaperEndPos, 75);
    PrintSettings = {};
    PrintSettings.PrinterOutput = true;
    ReadPrintPreferences();
    EXPECT_EQ(PrintSettings.PaperEndPos, 0);
}

TEST_F(Listing, PrintColoursForGraphicalPrinting) {
    ASSERT_TRUE(IniSetValue(gSettingsFile, "Printer", "PrintGraphicalBC", IniValue("0")));
    PrintSettings.PrintGraphical = false;
    SetPrintColours();
    EXPECT_EQ(gPrintGraphicalBC, 0);
    EXPECT_EQ(gPrintGraphicalFC, 0);
    PrintSettings.PrintGraphical = true;
    SetPrintColours();
    EXPECT_EQ(gPrintGraphicalBC, 0xFFFFFF);
    EXPECT_EQ(gPrintGraphicalFC, 0);
}

TEST_F(Listing, AFailedWriteIsReportedAndKeepsTheOldFile) {
    Build();
    const std::string path = dir.file("print.txt");
    testutil::WriteFile(path, "old");
    SetSafeWriteFault([](SafeWriteStage stage, const std::string&) { return stage == SafeWriteStage::Rename; });
    EXPECT_FALSE(WriteListingFile(path, true));
    SetSafeWriteFault(nullptr);
    EXPECT_EQ(testutil::ReadFile(path), "old");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text.rfind(path + ":\r", 0), 0u);
}

// The listing to a file as a run of the progress window: every entry with
// text a step, up to the last; Cancel stops it and the file keeps what it
// held, in both layouts.
TEST_F(Listing, TheListingShowsItsProgressAndCancelWritesNothing) {
    Build();
    for (int n = 3; n <= 8; ++n) Dest(n, "\xFF" "FRONT# F" + std::to_string(n));
    testprint::SecondsClock clock;
    const std::string path = dir.file("print.txt");
    for (bool oneSign : {false, true}) {
        for (int cancelAt : {0, 3}) {
            SCOPED_TRACE(testing::Message() << (oneSign ? "one sign after another" : "side by side") << ", cancel at "
                                            << cancelAt);
            testprint::RunStepsUi run;
            run.cancelAt = cancelAt;
            Answer({1, 2}, oneSign, "1", "8");
            testutil::WriteFile(path, "old");
            EXPECT_EQ(WriteListingFile(path, false), cancelAt == 0);
            EXPECT_EQ(run.total, 10);  // destinations 1 to 8, extra texts 1 and 3
            ASSERT_FALSE(run.steps.empty());
            EXPECT_TRUE(std::is_sorted(run.steps.begin(), run.steps.end()));
            if (cancelAt == 0) {
                EXPECT_EQ(run.steps.back(), 10);
                EXPECT_NE(testutil::ReadFile(path).find("F8"), std::string::npos);
            } else {
                EXPECT_LT(run.steps.back(), 10);
                EXPECT_EQ(testutil::ReadFile(path), "old");
            }
            EXPECT_EQ(FileOpenCount(), 0);
        }
    }
}
