/*
 * Exercises the record store's string editing: per-sign text sections in Text, per-sign page
 * sections in SignData, and the inverted-text copy in AltText. Each test resets all global state
 * and then registers signs at addresses 2, 3, 4 and 5, so that lookups by address resolve to names
 * or section keys. Table-driven cases seed a record field, call one setter or remover, and compare
 * the whole resulting string. The exact order of sections, pages and marks is therefore fixed by
 * these tests. Change time, current record and current page come from the shared test scene and
 * must be set before each call that reads them.
 */
#include <gtest/gtest.h>

#include "data/inverted.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/signs_state.h"
#include "support/screen_scene.h"

using namespace kv;
using testsigns::Mark;
using testsigns::Sec;
using testsigns::SignLine;
using testsigns::Tag;

namespace {

// Fixture shared by every test here. The sign table it builds is global, so both SetUp and
// TearDown reset everything to keep tests independent.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        kv::ResetAllState();
        // Address 2 is FRONT and address 3 is FRONT2, a name that begins with FRONT. The prefix
        // cases below rely on a lookup for FRONT never matching the FRONT2 section.
        ParseSignDefinition(SignLine("FRONT", "K4000", "112x16", "2 "));
        ParseSignDefinition(SignLine("FRONT2", "K4000", "28x8", "3 "));
        // Address 4 is registered without a name, so text lookups for it return empty and the text
        // setters leave Text unchanged.
        ParseSignDefinition(SignLine("", "K4000", "28x8", "4 "));  // a sign without a name
        // REAR at address 5 is the sign most page tests edit. Address 6 and above stay
        // unconfigured.
        ParseSignDefinition(SignLine("REAR", "K2000_1R", "16", "5 "));
    }
    void TearDown() override { kv::ResetAllState(); }
    FakeUi ui;
};

// ---- Text sections

TEST_F(RecordsTest, TextFieldsSetAndRemove) {
    // Tag(name) yields a Text section header, so expected strings are built by concatenating
    // headers with '# '-prefixed fields.
    const std::string F = Tag("FRONT"), F2 = Tag("FRONT2"), R = Tag("REAR");
    enum Op { Set, Remove };
    // Each case seeds both lists with the same text and applies the same operation through the
    // Dest and Extra variants, so both variants must agree on every result.
    struct Case {
        const char* what;
        std::string before;
        Op op;
        // address picks the sign and n the 1-based field. With Set, an n past the last field acts
        // as the next field (5 on one field gives field 2); with Remove it changes nothing.
        int address, n;
        const char* value;
        std::string after;
    } cases[] = {
        {"first field of a new section", "", Set, 2, 1, "abc", F + "# abc"},
        {"any page number starts the section", "", Set, 2, 3, "abc", F + "# abc"},
        {"append field 2", F + "# a", Set, 2, 2, "b", F + "# a# b"},
        {"field beyond the last becomes the next", F + "# a", Set, 2, 5, "b", F + "# a# b"},
        {"replace field 1, name kept", F + "# a# b", Set, 2, 1, "x", F + "# x# b"},
        {"replace field 2", F + "# a# b# c", Set, 2, 2, "x", F + "# a# x# c"},
        {"new section appended after others", R + "# r", Set, 2, 1, "f", R + "# r" + F + "# f"},
        {"section in the middle", F + "# a" + R + "# r", Set, 2, 2, "b", F + "# a# b" + R + "# r"},
        {"prefix name: FRONT2 first", F2 + "# z" + F + "# a", Set, 2, 1, "x", F2 + "# z" + F + "# x"},
        {"prefix name: FRONT first", F + "# a" + F2 + "# z", Set, 3, 1, "x", F + "# a" + F2 + "# x"},
        {"prefix name: new FRONT2", F + "# a", Set, 3, 1, "z", F + "# a" + F2 + "# z"},
        {"empty value", "", Set, 5, 1, "", R + "# "},
        {"nameless sign is left out", F + "# a", Set, 4, 1, "x", F + "# a"},
        {"remove only field drops section", F + "# a" + R + "# r", Remove, 2, 1, "", R + "# r"},
        {"remove field 1 of two", F + "# a# b", Remove, 2, 1, "", F + "# b"},
        {"remove field 2 of two", F + "# a# b", Remove, 2, 2, "", F + "# a"},
        {"remove middle field", F + "# a# b# c", Remove, 2, 2, "", F + "# a# c"},
        {"remove beyond the last", F + "# a# b", Remove, 2, 3, "", F + "# a# b"},
        {"remove from absent section", R + "# r", Remove, 2, 1, "", R + "# r"},
        {"remove keeps FRONT2", F2 + "# z" + F + "# a", Remove, 2, 1, "", F2 + "# z"},
        {"remove keeps FRONT", F + "# a" + F2 + "# z", Remove, 3, 1, "", F + "# a"},
        {"remove last field of last section", F + "# a" + R + "# r# s", Remove, 5, 2, "", F + "# a" + R + "# r"},
    };
    // Record 7 is reused across cases. Each iteration overwrites Text first, so no case depends on
    // the one before it.
    for (const auto& c : cases) {
        gDestList[7].Text = c.before;
        gExtraList[7].Text = c.before;
        if (c.op == Set) {
            SetDestSignField(7, c.address, c.n, c.value);
            SetExtraSignField(7, c.address, c.n, c.value);
        } else {
            RemoveDestSignField(7, c.address, c.n);
            RemoveExtraSignField(7, c.address, c.n);
        }
        EXPECT_EQ(gDestList[7].Text, c.after) << c.what;
        EXPECT_EQ(gExtraList[7].Text, c.after) << c.what;
    }
}

TEST_F(RecordsTest, GetAndRemoveSignText) {
    // FRONT2 sits before FRONT, so a plain prefix search for FRONT would land in the wrong
    // section.
    const std::string text = Tag("FRONT2") + "# z" + Tag("FRONT") + "# a# b" + Tag("REAR") + "# r";
    // GetSignText returns the header plus all its fields, ending where the next header starts.
    EXPECT_EQ(GetSignText(text, 2), Tag("FRONT") + "# a# b");
    EXPECT_EQ(GetSignText(text, 3), Tag("FRONT2") + "# z");
    EXPECT_EQ(GetSignText(text, 5), Tag("REAR") + "# r");
    EXPECT_EQ(GetSignText(text, 4), "");   // no name
    EXPECT_EQ(GetSignText(text, 6), "");   // not configured
    EXPECT_EQ(GetSignText(text, 99), "");  // no such address
    // Only the FRONT section is cut out. An unconfigured address leaves the text as it was.
    EXPECT_EQ(RemoveSignText(text, 2), Tag("FRONT2") + "# z" + Tag("REAR") + "# r");
    EXPECT_EQ(RemoveSignText(text, 6), text);
    // RemoveSeparators strips only the header bytes, which leaves names run together with their
    // fields.
    EXPECT_EQ(RemoveSeparators(text), "FRONT2# zFRONT# a# bREAR# r");
    // A string made only of separator bytes reduces to empty.
    EXPECT_EQ(RemoveSeparators(std::string(3, '\xFF')), "");
}

// Without sign sections, extra fields are bare '# ' fields. Address 9 is not configured, yet
// SetExtraField still produces plain fields with no header.
TEST_F(RecordsTest, ExtraFieldsWithoutSections) {
    struct Case {
        std::string before;
        bool set;
        int n;
        std::string after;
    } cases[] = {
        {"", true, 1, "# v"},
        {"", true, 2, "# v"},
        {"# a", true, 1, "# v"},
        {"# a", true, 2, "# a# v"},
        {"# a# b", true, 1, "# v# b"},
        {"# a", false, 1, ""},  // the record becomes free
        {"# a# b", false, 1, "# b"},
        {"# a# b", false, 2, "# a"},
        {"# a# b", false, 3, "# a# b"},
        {"", false, 1, ""},
    };
    for (const auto& c : cases) {
        gExtraList[3].Text = c.before;
        // Setting field 2 of an empty record gives field 1, the same "next field" rule as in the
        // sectioned cases.
        if (c.set) SetExtraField(3, 9, static_cast<int16_t>(c.n), "v");
        else RemoveExtraField(3, static_cast<int16_t>(c.n));
        EXPECT_EQ(gExtraList[3].Text, c.after) << c.before << " " << c.n;
    }
}

// Destination indices 0..9999 and extra indices 0..999 are valid. Anything outside throws VbError,
// and this holds for the setters as well as the accessors.
TEST_F(RecordsTest, TableBoundsAndChangeTimeClamp) {
    EXPECT_THROW(SetDestSignField(10000, 2, 1, "x"), VbError);
    EXPECT_THROW(SetExtraField(1000, 2, 1, "x"), VbError);
    EXPECT_THROW(DestAt(-1), VbError);
    EXPECT_NO_THROW(DestAt(9999));
    EXPECT_NO_THROW(ExtraAt(999));
    // ClampChangeTime bounds its argument to 0..20, so -3 becomes 0, 7 stays 7, and both 176 and
    // 255 become 20.
    EXPECT_EQ(ClampChangeTime(-3), 0);
    EXPECT_EQ(ClampChangeTime(7), 7);
    EXPECT_EQ(ClampChangeTime(176), 20);
    EXPECT_EQ(ClampChangeTime(255), 20);
    // A default DestRecord starts with a four-space Code and a ten-zero Srad.
    const DestRecord fresh;
    EXPECT_EQ(fresh.Code, "    ");
    EXPECT_EQ(fresh.Srad, "0000000000");
}

// ---- SignData pages

TEST_F(RecordsTest, GetRowOfContent) {
    // Mark(t) separates pages and carries change time t. two holds pages A and BC; three adds page
    // D.
    const std::string two = "A" + Mark(3) + "BC";
    const std::string three = "A" + Mark(3) + "BC" + Mark(4) + "D";
    struct Case {
        std::string content;
        int n;
        std::string page;
    } cases[] = {
        {"", 1, ""},
        {"A", 1, "A"},
        {"A", 2, ""},
        {two, 1, "A"},
        {two, 2, "BC"},
        {two, 3, ""},
        {three, 3, "D"},
        {three, 0, ""},
        {three, -1, ""},
        // An empty page before further pages stays empty.
        {Mark(3) + "BC", 1, ""},
        {Mark(3) + "BC", 2, "BC"},
        {"A" + Mark(3) + Mark(4) + "D", 2, ""},
        {"A" + Mark(3) + Mark(4) + "D", 3, "D"},
        {"A" + Mark(3), 2, ""},
    };
    // GetRow returns page n counted from 1. An n of 0, a negative n, or one past the last page
    // yields empty. An empty page between marks stays its own page, so later pages keep their
    // numbers.
    for (const auto& c : cases) EXPECT_EQ(GetRow(static_cast<int16_t>(c.n), c.content), c.page) << c.n;
    // InvertNthSegment agrees with GetRow for page 2.
    EXPECT_EQ(InvertNthSegment(2, two), "BC");
}

TEST_F(RecordsTest, SectionsLookupAndInsertOrder) {
    std::string s;
    // Sections are inserted in the scrambled address order 5, 3, 9, 16, 2, 4. Each holds one
    // letter, 'a' plus the address, so address 5 holds 'f'.
    for (int a : {5, 3, 9, 16, 2, 4}) s = InsertSection(s, static_cast<int16_t>(a), std::string(1, static_cast<char>('a' + a)));
    // InsertSection keeps sections sorted by address whatever the insert order.
    EXPECT_EQ(s, Sec(2) + "c" + Sec(3) + "d" + Sec(4) + "e" + Sec(5) + "f" + Sec(9) + "j" + Sec(16) + "q");
    // GetSignSection includes the section header, while GetSectionText returns only the content.
    EXPECT_EQ(GetSignSection(s, 5), Sec(5) + "f");
    EXPECT_EQ(GetSignSection(s, 16), Sec(16) + "q");
    EXPECT_EQ(GetSignSection(s, 7), "");
    EXPECT_EQ(GetSectionText(9, s), "j");
    EXPECT_EQ(GetSectionText(7, s), "");
    EXPECT_EQ(ReplaceSection(s, 4, Sec(4) + "E"), Sec(2) + "c" + Sec(3) + "d" + Sec(4) + "E" + Sec(5) + "f" + Sec(9) + "j" + Sec(16) + "q");
    // Replacing with an empty string removes the section entirely.
    EXPECT_EQ(ReplaceSection(s, 2, ""), Sec(3) + "d" + Sec(4) + "e" + Sec(5) + "f" + Sec(9) + "j" + Sec(16) + "q");
    // Replacing an absent address inserts its section in order, which here means after address 2.
    EXPECT_EQ(ReplaceSection(Sec(2) + "c", 7, Sec(7) + "x"), Sec(2) + "c" + Sec(7) + "x");
    // The default destination's order (6 last) reads correctly.
    const std::string odd = Sec(7) + "x" + Sec(6) + "y";
    // Lookup scans for the address rather than relying on sort order, so section 6 is found even
    // though it follows 7.
    EXPECT_EQ(GetSectionText(6, odd), "y");
    // Insertion stops before the first larger address, so 3 goes in front of 7 and the unsorted
    // tail stays as it was.
    EXPECT_EQ(InsertSection(odd, 3, "z"), Sec(3) + "z" + odd);
}

TEST_F(RecordsTest, DestSectionSetAndDelete) {
    enum Op { Set, Del };
    struct Case {
        const char* what;
        std::string before;
        Op op;
        // time is written into the scene's change time. New marks, and every existing mark in the
        // edited sign's section, take that value, clamped as ClampChangeTime does (176 becomes
        // 20).
        int address, n, time;
        std::string value, after;
    } cases[] = {
        {"new section, page 1", "", Set, 5, 1, 3, "v", Sec(5) + "v"},
        {"new section, any page is the only page", "", Set, 5, 4, 3, "v", Sec(5) + "v"},
        {"page 2 of single page", Sec(5) + "A", Set, 5, 2, 5, "v", Sec(5) + "A" + Mark(5) + "v"},
        {"page 5 of single page appends", Sec(5) + "A", Set, 5, 5, 5, "v", Sec(5) + "A" + Mark(5) + "v"},
        {"replace page 1, marks take the time", Sec(5) + "A" + Mark(3) + "B", Set, 5, 1, 7, "v", Sec(5) + "v" + Mark(7) + "B"},
        {"replace page 2", Sec(5) + "A" + Mark(3) + "B" + Mark(4) + "C", Set, 5, 2, 9, "v",
         Sec(5) + "A" + Mark(9) + "v" + Mark(9) + "C"},
        {"other signs keep their times", Sec(2) + "X" + Mark(1) + "Y" + Sec(5) + "A", Set, 5, 2, 6, "v",
         Sec(2) + "X" + Mark(1) + "Y" + Sec(5) + "A" + Mark(6) + "v"},
        {"inserted between", Sec(2) + "X" + Sec(9) + "Z", Set, 5, 1, 3, "v", Sec(2) + "X" + Sec(5) + "v" + Sec(9) + "Z"},
        {"empty page 1 ahead of page 2", Sec(5) + Mark(3) + "B", Set, 5, 1, 3, "v", Sec(5) + "v" + Mark(3) + "B"},
        {"time kept away from the marks", Sec(5) + "A", Set, 5, 2, 176, "v", Sec(5) + "A" + Mark(20) + "v"},
        {"delete page 1 of two", Sec(5) + "A" + Mark(3) + "B", Del, 5, 1, 3, "", Sec(5) + "B"},
        {"delete page 2 of two", Sec(5) + "A" + Mark(3) + "B", Del, 5, 2, 3, "", Sec(5) + "A"},
        {"delete middle page", Sec(5) + "A" + Mark(3) + "B" + Mark(4) + "C", Del, 5, 2, 3, "", Sec(5) + "A" + Mark(4) + "C"},
        {"delete only page drops section", Sec(2) + "X" + Sec(5) + "A" + Sec(9) + "Z", Del, 5, 1, 3, "", Sec(2) + "X" + Sec(9) + "Z"},
        {"delete beyond the last", Sec(5) + "A" + Mark(3) + "B", Del, 5, 3, 3, "", Sec(5) + "A" + Mark(3) + "B"},
        {"delete in absent section", Sec(2) + "X", Del, 5, 1, 3, "", Sec(2) + "X"},
        {"delete keeps other signs", Sec(2) + "X" + Mark(1) + "Y" + Sec(5) + "A" + Mark(3) + "B", Del, 5, 1, 3, "",
         Sec(2) + "X" + Mark(1) + "Y" + Sec(5) + "B"},
    };
    // Record 4 is reused across cases. The change time is set first because the setter stamps it
    // on the marks of the edited section.
    for (const auto& c : cases) {
        testutil::Scene().changeTime = static_cast<int16_t>(c.time);
        gDestList[4].SignData = c.before;
        // In a missing section the value becomes page 1 whatever n is. In a one-page section, any
        // n above 1 appends exactly one page.
        if (c.op == Set) SetDestSection(4, static_cast<int16_t>(c.address), static_cast<int16_t>(c.n), c.value);
        else DeleteDestRow(4, static_cast<int16_t>(c.address), static_cast<int16_t>(c.n));
        EXPECT_EQ(gDestList[4].SignData, c.after) << c.what;
    }
}

TEST_F(RecordsTest, ExtraSectionsAndContents) {
    // Change time 4 stamps the mark added when page 2 is created.
    testutil::Scene().changeTime = 4;
    // Extra text without sections: the content alone.
    gExtraList[2].SignData = "";
    SetExtraSection(2, 1, "A");
    EXPECT_EQ(gExtraList[2].SignData, "A");
    SetExtraSection(2, 2, "B");
    EXPECT_EQ(gExtraList[2].SignData, "A" + Mark(4) + "B");
    testutil::Scene().changeTime = 2;
    // Setting page 1 also re-stamps the existing mark with the new time, 2.
    SetExtraSection(2, 1, "X");
    EXPECT_EQ(gExtraList[2].SignData, "X" + Mark(2) + "B");
    // Deleting page 1 drops the mark that followed it. Deleting the last page leaves an empty
    // string.
    DeleteExtraRow(2, 1);
    EXPECT_EQ(gExtraList[2].SignData, "B");
    DeleteExtraRow(2, 1);
    EXPECT_EQ(gExtraList[2].SignData, "");
    // A content whose page 1 is empty keeps page 2 when page 1 is set.
    gExtraList[2].SignData = Mark(3) + "B";
    // The leading mark survives, re-stamped with time 2, so B stays on page 2.
    SetExtraSection(2, 1, "A");
    EXPECT_EQ(gExtraList[2].SignData, "A" + Mark(2) + "B");

    // Extra text with sections: one sign's page goes, the others stay.
    gExtraList[3].SignData = Sec(2) + "X" + Mark(1) + "Y" + Sec(5) + "A" + Mark(3) + "B";
    // Arguments are record, address, then page. Page 2 of sign 5 goes, while sign 2's mark keeps
    // its time of 1.
    DeleteExtraSectionRow(3, 5, 2);
    EXPECT_EQ(gExtraList[3].SignData, Sec(2) + "X" + Mark(1) + "Y" + Sec(5) + "A");
    // Deleting page 1 of sign 2 removes X together with its following mark, leaving Y as page 1.
    DeleteExtraSectionRow(3, 2, 1);
    EXPECT_EQ(gExtraList[3].SignData, Sec(2) + "Y" + Sec(5) + "A");
}

TEST_F(RecordsTest, SetRowAndPageTimesDirectly) {
    testutil::Scene().changeTime = 8;
    std::string v = "v";
    // Adding page 2 to a one-page section prefixes the value with a mark at the scene's time 8.
    // That prefixed value is what lands in the result.
    EXPECT_EQ(SetRow(Sec(5) + "A", v, 2), Sec(5) + "A" + Mark(8) + "v");
    EXPECT_EQ(v, Mark(8) + "v");  // the caller's value receives the mark
    v = "v";
    // Replacing page 1 needs no new mark. Unlike SetDestSection, SetRow alone leaves the existing
    // mark at time 1.
    EXPECT_EQ(SetRow("A" + Mark(1) + "B", v, 1), "v" + Mark(1) + "B");
    EXPECT_EQ(v, "v");
    // SetPageTimes rewrites every mark's time to the scene's change time. Text without marks
    // passes through unchanged.
    EXPECT_EQ(SetPageTimes("A" + Mark(1) + "B" + Mark(2) + "C"), "A" + Mark(8) + "B" + Mark(8) + "C");
    EXPECT_EQ(SetPageTimes("ABC"), "ABC");
    // Deleting the only page yields empty, whether or not a section header is present.
    EXPECT_EQ(DeleteRow(Sec(5) + "A", 1), "");
    EXPECT_EQ(DeleteRow("A", 1), "");
}

TEST_F(RecordsTest, ActiveAndExtraRows) {
    // Sign 2 has two pages and sign 5 has one.
    gDestList[6].SignData = Sec(2) + "P1" + Mark(3) + "P2" + Sec(5) + "Only";
    // destListActive selects whether GetActiveRow reads gDestList or gExtraList at the same index.
    testutil::Scene().destListActive = kTrue;
    int16_t n = 2, multi = 0;
    // n and multi are passed in and out. multi reports whether the sign has more than one page,
    // and n stays 2 because page 2 exists.
    EXPECT_EQ(GetActiveRow(6, 2, n, multi), "P2");
    EXPECT_EQ(multi, kTrue);
    EXPECT_EQ(n, 2);
    n = 3;
    // Sign 2 has no page 3, so the result is empty.
    EXPECT_EQ(GetActiveRow(6, 2, n, multi), "");
    n = 4;
    EXPECT_EQ(GetActiveRow(6, 5, n, multi), "Only");  // one page: n back to 1
    EXPECT_EQ(multi, kFalse);
    EXPECT_EQ(n, 1);
    n = 3;
    multi = 77;
    EXPECT_EQ(GetActiveRow(7, 5, n, multi), "");  // empty SignData: n and multi untouched
    EXPECT_EQ(n, 3);
    EXPECT_EQ(multi, 77);

    gExtraList[6].SignData = Sec(2) + "E1";
    // With the extra list active, index 6 reads gExtraList[6]. It has one page, so n falls back to
    // 1.
    testutil::Scene().destListActive = kFalse;
    n = 2;
    EXPECT_EQ(GetActiveRow(6, 2, n, multi), "E1");
    EXPECT_EQ(n, 1);
    // SetActiveSection writes into the active list, appending page 2 to sign 2's section.
    SetActiveSection(6, 2, 2, "E2");
    EXPECT_EQ(gExtraList[6].SignData, Sec(2) + "E1" + Mark(3) + "E2");

    gExtraList[8].SignData = "A" + Mark(3) + "B";
    n = 2;
    multi = 0;
    // GetExtraRow reads content without sections and sets multi when there is more than one page.
    EXPECT_EQ(GetExtraRow(8, n, multi), "B");
    EXPECT_EQ(multi, kTrue);
    gExtraList[8].SignData = "A";
    // With one page left, page 1 is returned even though n was 2; n is reset to 1 and multi is
    // cleared.
    EXPECT_EQ(GetExtraRow(8, n, multi), "A");
    EXPECT_EQ(n, 1);
    EXPECT_EQ(multi, kFalse);
}

// ---- inverted-text store

class InvertedTest : public RecordsTest {
protected:
    // Current record 10 in both lists, current sign 5, page 1 and change time 3. InvertApply and
    // the remove calls read these from globals rather than taking arguments.
    void SetUp() override {
        RecordsTest::SetUp();
        testutil::Scene().destListActive = kTrue;
        testutil::Scene().currentDest = 10;
        testutil::Scene().currentExtra = 10;
        gCurrentSign = 5;
        testutil::Scene().currentPage = 1;
        testutil::Scene().changeTime = 3;
    }
};

TEST_F(InvertedTest, FirstCommitCopiesSignData) {
    DestRecord& r = gDestList[10];
    r.SignData = Sec(2) + "X" + Sec(5) + "A";
    // gAltBuffer holds the edited inverted text, and gAltBufferChanged marks it as not yet stored.
    gAltBuffer = "INV";
    gAltBufferChanged = kTrue;
    gHasGraphic = kTrue;  // the picture shows the inverted text
    // AltText is empty, so the first commit copies SignData whole and then writes the buffer into
    // sign 5's current page.
    InvertApply("A");
    EXPECT_EQ(r.AltText, Sec(2) + "X" + Sec(5) + "INV");
    // The picture still shows it: the buffer stays, stored.
    EXPECT_EQ(gAltBuffer, "INV");
    EXPECT_EQ(gAltBufferChanged, kFalse);

    // A page that shows its text stores the page's own bytes.
    gHasGraphic = kFalse;
    testutil::Scene().currentPage = 2;
    r.SignData = Sec(2) + "X" + Sec(5) + "A" + Mark(3) + "B";
    // Without a graphic, page 2 stores the given text B, not the buffer.
    InvertApply("B");
    EXPECT_EQ(r.AltText, Sec(2) + "X" + Sec(5) + "INV" + Mark(3) + "B");
}

TEST_F(InvertedTest, ApplyCases) {
    struct Case {
        const char* what;
        std::string signData, altBefore, buffer;
        int16_t changed, graphic;
        std::string text, altAfter;
    } cases[] = {
        // A graphic that no text made (a picture) is its own inverted version.
        {"graphic page and empty buffer: its own bytes", Sec(5) + "A", Sec(5) + "Q", "", 0, kTrue, "A", Sec(5) + "A"},
        // A graphic that shows an inverted text (loaded so, or stored before).
        {"graphic page showing an inverted text, first commit", Sec(5) + "A", "", "G", 0, kTrue, "A", Sec(5) + "G"},
        {"unchanged buffer: text stored", Sec(5) + "A", Sec(5) + "Q", "OLD", 0, 0, "A", Sec(5) + "A"},
        {"value with a leading mark loses it", Sec(5) + "A", Sec(5) + "Q", Mark(3) + "M", kTrue, kTrue, "", Sec(5) + "M"},
        // An inversion the picture no longer shows (its graphic went) is not stored.
        {"changed buffer, page shows text: text stored", Sec(5) + "A", Sec(5) + "Q", "OLD", kTrue, 0, "A", Sec(5) + "A"},
        {"sign missing in store gets a section", Sec(2) + "X" + Sec(5) + "A", Sec(2) + "Y", "", 0, 0, "A",
         Sec(2) + "Y" + Sec(5) + "A"},
        // A sign whose section exists with no content gets no second header.
        {"empty section kept", Sec(2) + "X" + Sec(5) + "A", Sec(2) + "Y" + Sec(5), "", 0, 0, "A",
         Sec(2) + "Y" + Sec(5) + "A"},
        {"empty text, first commit: copied, then the page emptied", Sec(5) + "A", "", "", 0, 0, "", Sec(5)},
        // A page the user emptied: its inverted text goes too.
        {"emptied page", Sec(5), Sec(5) + "Q", "", 0, 0, "", Sec(5)},
    };
    // Each case seeds record 10 and the global buffer, flag and graphic state in full, since
    // InvertApply reads all of them.
    for (const auto& c : cases) {
        DestRecord& r = gDestList[10];
        r.SignData = c.signData;
        r.AltText = c.altBefore;
        gAltBuffer = c.buffer;
        gAltBufferChanged = c.changed;
        gHasGraphic = c.graphic;
        InvertApply(c.text);
        EXPECT_EQ(r.AltText, c.altAfter) << c.what;
        size_t signHeaders = 0;
        // Counts byte pairs of a separator followed by address 5. Each such pair would be a header
        // for sign 5, and no case may leave two of them.
        for (size_t i = 0; i + 1 < r.AltText.size(); ++i) signHeaders += r.AltText[i] == '\xFF' && r.AltText[i + 1] == 5;
        EXPECT_LE(signHeaders, 1u) << c.what;
    }
}

TEST_F(InvertedTest, ExtraTextsWithAndWithoutSections) {
    testutil::Scene().destListActive = kFalse;
    // gExtraPerSign makes extra texts use sign sections just as destinations do.
    gExtraPerSign = kTrue;
    DestRecord& r = gExtraList[10];
    r.SignData = Sec(2) + "X" + Mark(3) + "Y" + Sec(5) + "A" + Mark(3) + "B";
    r.AltText = r.SignData;
    testutil::Scene().currentPage = 2;
    // Page 2 of sign 5 goes from AltText, together with the mark before it.
    InvertRemoveCurrent();
    EXPECT_EQ(r.AltText, Sec(2) + "X" + Mark(3) + "Y" + Sec(5) + "A");
    // Arguments are record, address and page. Sign 2 loses page 1 and the mark after it.
    InvertRemoveExtraPart(10, 2, 1);
    EXPECT_EQ(r.AltText, Sec(2) + "Y" + Sec(5) + "A");

    gExtraPerSign = kFalse;
    DestRecord& s = gExtraList[11];
    testutil::Scene().currentExtra = 11;
    s.SignData = "A" + Mark(3) + "B";
    gAltBuffer = "IB";
    gAltBufferChanged = kTrue;
    gHasGraphic = kTrue;
    // Without sections, the buffer IB replaces page 2 of the bare content.
    InvertApply("B");
    EXPECT_EQ(s.AltText, "A" + Mark(3) + "IB");
    testutil::Scene().currentPage = 1;
    InvertRemoveCurrent();
    EXPECT_EQ(s.AltText, "IB");
    // The stored mark has time 3 even though the value carried Mark(9).
    InvertStoreExtraSimple(11, 2, Mark(9) + "Z");
    EXPECT_EQ(s.AltText, "IB" + Mark(3) + "Z");
    // Removing page 2 of record 11 leaves one page with no mark.
    InvertRemoveExtra(11, 2);
    EXPECT_EQ(s.AltText, "IB");
    // An empty store is not touched by a remove.
    s.AltText.clear();
    InvertRemoveCurrent();
    EXPECT_EQ(s.AltText, "");
}

TEST_F(InvertedTest, LoadBufferReadsThePageNamed) {
    DestRecord& r = gDestList[10];
    r.AltText = Sec(5) + "I1" + Mark(3) + "I2";
    // Arguments are destination-list flag, record, sign address and page. The named page is copied
    // into gAltBuffer.
    InvertLoadBufferOf(true, 10, 5, 2);
    EXPECT_EQ(gAltBuffer, "I2");
    // A store of one page shows it on every page.
    r.AltText = Sec(5) + "I1";
    InvertLoadBufferOf(true, 10, 5, 2);
    EXPECT_EQ(gAltBuffer, "I1");
    // While the page has a graphic, nothing is loaded and the buffer is left empty.
    gHasGraphic = kTrue;
    InvertLoadBufferOf(true, 10, 5, 2);
    EXPECT_EQ(gAltBuffer, "");
    gHasGraphic = kFalse;
    r.AltText.clear();
    InvertLoadBufferOf(true, 10, 5, 2);
    EXPECT_EQ(gAltBuffer, "");

    gExtraList[10].AltText = "E1" + Mark(3) + "E2";
    // false reads gExtraList. Content there without sections still yields page 2.
    InvertLoadBufferOf(false, 10, 5, 2);
    EXPECT_EQ(gAltBuffer, "E2");

    std::string parsed = "none";
    // The hook receives the buffer's contents before InvertResetBuffer clears it and the changed
    // flag.
    SetInvertReparseHook([&](const std::string& s) { parsed = s; });
    gAltBufferChanged = kTrue;
    InvertResetBuffer();
    EXPECT_EQ(parsed, "E2");
    EXPECT_EQ(gAltBuffer, "");
    EXPECT_EQ(gAltBufferChanged, kFalse);
}

}  // namespace
