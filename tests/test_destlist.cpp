/*
 * Tests for the destination and extra-text list lines and the lookups, code checks, sorting and
 * default-destination page data built on them. Each test starts from ResetAllState with two signs
 * defined, so that page data can name their sections 2 and 5. Tests fill gDestList and gExtraList
 * records, add their lines to DestList or ExtraList, and check the lines, the searches over them
 * and the messages recorded by FakeUi. Global switches such as gDestCodesOn, gTxlVersion and the
 * scene's destListActive choose between the number form and the code form, so a test sets them
 * before the call they affect.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/defaultdest.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/records.h"
#include "engine/signcommands.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_window.h"
#include "support/fake_ui.h"
#include "support/signs_state.h"
#include "support/testutil.h"
#include "support/screen_scene.h"

using namespace kv;
using testsigns::Sec;
using testsigns::SignLine;
using testsigns::Tag;

namespace {

// Fixture shared by every test below; it owns the FakeUi that records each message shown during a
// test.
class DestListTest : public ::testing::Test {
protected:
    // FRONT is a K4000 of 112x16 at 2 and REAR a K2000_1R at 5; UseDest and FindRecordByKey rely
    // on these two section numbers.
    void SetUp() override {
        kv::ResetAllState();
        ParseSignDefinition(SignLine("FRONT", "K4000", "112x16", "2 "));
        ParseSignDefinition(SignLine("REAR", "K2000_1R", "16", "5 "));
    }
    // Also clears the language texts and the settings path that single tests set, so no text or
    // file carries over into the next test.
    void TearDown() override {
        kv::ResetAllState();
        gTextS102.clear();
        gTextS135.clear();
        gTextS155.clear();
        gTextS6.clear();
        gTextS28.clear();
        gSettingsFile.clear();
    }
    // A used destination: Text and page data for sign 2, and optionally a code.
    void UseDest(int n, const std::string& code = "    ") {
        // A record counts as used through its page data: LastUsedNumber and GetFreeListNo below
        // look at SignData, so clearing it alone frees the number. The default code of four blanks
        // means no code.
        DestRecord& r = gDestList[static_cast<size_t>(n)];
        r.Text = Tag("FRONT") + "# d" + std::to_string(n);
        r.SignData = Sec(2) + "p" + std::to_string(n);
        r.Code = code;
    }
    // Any non-empty SignData marks the extra text as used; its content is never read here.
    void UseExtra(int n) {
        gExtraList[static_cast<size_t>(n)].Text = "# e" + std::to_string(n);
        gExtraList[static_cast<size_t>(n)].SignData = "x";
    }
    FakeUi ui;
};

TEST_F(DestListTest, ListLinesWithAndWithoutCodes) {
    gDestList[7].Text = Tag("FRONT") + "# a# b" + Tag("REAR") + "# r";
    gDestList[7].Code = "AB1 ";
    gDestList[1234].Text = Tag("FRONT") + "# x";
    gExtraList[12].Text = "# e";
    // Without codes a line is the record number right-aligned in four columns, three blanks, then
    // the text with its leading mark byte left out; 1234 fills all four columns.
    AddListLine(7, true);
    AddListLine(1234, true);
    AddListLine(12, false);
    AddListLine(13, false);  // a free record still gets its line
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"   7   FRONT# a# bREAR# r", "1234   FRONT# x"}));
    EXPECT_EQ(ExtraList.Lines(), (std::vector<std::string>{"  12   # e", "  13   "}));

    // With codes on, a destination line starts with its padded code and one blank instead of the
    // number, while an extra-text line keeps its number.
    gDestCodesOn = kTrue;
    AddListLine(7, true);
    gExtraList[12].Code = "XY  ";
    AddListLine(12, false);  // codes on: a destination shows its code, an extra text its number
    EXPECT_EQ(DestList.List(2), "AB1  FRONT# a# bREAR# r");
    EXPECT_EQ(ExtraList.List(2), "  12   # e");

    // FormatListLine: the code and one blank, as AddListLine, for the destination list only.
    testutil::Scene().destListActive = kTrue;
    // FormatListLine writes the code form only while the destination list is the active one.
    FormatListLine(gDestList[7].Text, 7, DestList);
    EXPECT_EQ(DestList.List(3), "AB1  FRONT# a# bREAR# r");
    FormatListLine("# e", 12, ExtraList);
    EXPECT_EQ(ExtraList.List(3), "  12   # e");
    // With the destination list inactive the number form is used even though codes are on.
    testutil::Scene().destListActive = kFalse;
    FormatListLine(gDestList[7].Text, 7, DestList);
    EXPECT_EQ(DestList.List(4), "   7   FRONT# a# bREAR# r");
    gDestCodesOn = kFalse;
    testutil::Scene().destListActive = kTrue;
    // A text starting with the mark byte loses it in the line, as the records filled by UseDest
    // do.
    FormatListLine("\xFFN# t", 9, DestList);
    EXPECT_EQ(DestList.List(5), "   9   N# t");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DestListTest, RefusedLineIsReported) {
    std::vector<std::pair<ListModel::Change, int>> seen;
    DestList.SetListener([&](ListModel::Change c, int i) { seen.emplace_back(c, i); });
    // Capacity 1 lets the first line in and refuses the second.
    DestList.SetCapacity(1);
    bool error = true;
    // The flag starts true here, so success must clear it, not just leave it alone.
    AddListLine(1, true, &error);
    EXPECT_FALSE(error);
    // The refused add sets the flag and shows one error message; the list keeps its single line.
    AddListLine(2, true, &error);
    EXPECT_TRUE(error);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error # 7\rOut of memory");
    error = false;
    FormatListLine("x", 3, DestList, &error);
    EXPECT_TRUE(error);
    EXPECT_EQ(DestList.ListCount(), 1);
    // Only the one accepted add reaches the listener; refused adds report no change.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, ListModel::Change::Added);
    EXPECT_EQ(seen[0].second, 0);
}

TEST_F(DestListTest, PlacedLinesKeepTheirOrder) {
    testutil::Scene().destListActive = kTrue;
    // Ten is placed before 30 because the order is numeric, not by the text of the line.
    for (int n : {2, 10, 30}) FormatListLine("x", static_cast<int16_t>(n), DestList);
    PlaceListLine("y", 9, DestList);
    PlaceListLine("z", 40, DestList);
    PlaceListLine("w", 1, DestList);
    PlaceListLine("v", 10, DestList);  // after the line of the same number
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"   1   w", "   2   x", "   9   y", "  10   x", "  10   v",
                                                          "  30   x", "  40   z"}));
    // The highest number is read from the last line, which placing in order keeps at the end.
    EXPECT_EQ(LastUsedNumber(DestList), 40);

    // In the code form the codes give the order.
    DestList.Clear();
    // With codes on, PlaceListLine reads each record's code, and code order decides the position
    // regardless of the record numbers.
    gDestCodesOn = kTrue;
    gDestList[1].Code = "B1  ";
    gDestList[2].Code = "A7  ";
    gDestList[3].Code = "C   ";
    PlaceListLine("b", 1, DestList);
    PlaceListLine("c", 3, DestList);
    PlaceListLine("a", 2, DestList);
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"A7   a", "B1   b", "C    c"}));
}

// The searches halve a list whose lines stand in order and read every line
// of one that does not: seeded random changes, some keeping the order and
// some breaking it, each followed by every search checked against a plain
// walk over the lines.
TEST_F(DestListTest, SearchesOfOrderedAndUnorderedListsFindWhatAWalkFinds) {
    // Heads that collide: numbers, codes with blanks and without, short
    // lines, heads that Val reads its own way.
    const std::vector<std::string> heads = {"   1", "   2", "  10", "  12", " 1 2", "1", "12", "1   ", "12  ", "1 A ",
                                            "A7  ", "B1  ", "B1", "&H1 ", "\t2  ", "",  "  3x", "9999", "0012"};
    // Codes stored in record 41 and looked up by SelectListItemForRecord; several collide once
    // padded or trimmed, such as "1" and "1   ".
    const std::vector<std::string> codes = {"1", "12", "1 A", "A7", "B1", "B", "", "9999", "1   "};
    // Reference search: the first line whose first four characters Val reads as n, clamped to int;
    // the searches under test must agree with it.
    auto walkNumber = [](const ListModel& list, int16_t n) {
        for (int i = 0; i < list.ListCount(); ++i)
            if (CIntClamp(Val(Left(list.List(i), 4))) == n) return i;
        return -1;
    };
    // Reference code search: the first line whose four-character head equals the code once
    // trailing blanks are cut from both.
    auto walkCode = [](const ListModel& list, const std::string& code) {
        const std::string wanted = RTrim(code);
        for (int i = 0; i < list.ListCount(); ++i)
            if (RTrim(Left(list.List(i), 4)) == wanted) return i;
        return -1;
    };
    // Each seed gives its own sequence of 120 steps, so a failure names the seed that replays it.
    for (unsigned seed : testutil::TestSeeds(1, 40)) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
        DestList.Clear();
        for (int step = 0; step < 120; ++step) {
            const int count = DestList.ListCount();
            const std::string line = heads[pick(heads.size())] + (rng() % 2 ? " x" : "");
            // Of 50 values, 6 remove, 3 overwrite, 3 insert at a random place, 2 clear and 3 swap
            // in a foreign list; the other 33 place a line in order, so the list is often ordered
            // but not always.
            const unsigned op = rng() % 50;
            if (op < 6) {
                if (count > 0) DestList.RemoveItem(static_cast<int>(pick(static_cast<size_t>(count))));
            } else if (op < 9) {
                if (count > 0) DestList.SetList(static_cast<int>(pick(static_cast<size_t>(count))), line);
            } else if (op < 12) {
                DestList.AddItem(line, static_cast<int>(pick(static_cast<size_t>(count) + 1)));
            } else if (op < 14) {
                DestList.Clear();
            } else if (op < 17) {
                // Lines made in a list of their own and swapped in, as a
                // project that is opened brings its lines.
                ListModel other;
                for (int k = static_cast<int>(pick(8)); k > 0; --k)
                    other.AddItem(heads[pick(heads.size())] + " y", static_cast<int>(pick(static_cast<size_t>(other.ListCount()) + 1)));
                DestList.SwapLines(other);
            } else {
                // A line placed in number or code order, as the commit does.
                gDestCodesOn = VbBool(seed % 2);
                testutil::Scene().destListActive = kTrue;
                const int16_t n = static_cast<int16_t>(1 + pick(40));
                // The placed record gets a random code, possibly empty or duplicated, so equal
                // heads are common.
                gDestList[static_cast<size_t>(n)].Code = PadCode(codes[pick(codes.size())]);
                std::vector<std::string> expected = DestList.Lines();
                const std::string placed =
                    (gDestCodesOn ? PadCode(gDestList[static_cast<size_t>(n)].Code) + " " : "") + "t";
                const bool byCode = gDestCodesOn != 0;
                // Expected line in the number form; n is at most 40, so two or three leading
                // blanks make the four columns.
                std::string full = byCode ? placed : (n < 10 ? "   " : "  ") + std::to_string(n) + "   t";
                size_t at = expected.size();
                // The new line goes before the first line whose head is greater, so equal heads
                // keep the new line after them, as the line of the same number showed above.
                for (size_t i = 0; i < expected.size(); ++i)
                    if (byCode ? Left(expected[i], 4) > Left(full, 4)
                               : CIntClamp(Val(Left(expected[i], 4))) > CIntClamp(Val(Left(full, 4)))) {
                        at = i;
                        break;
                    }
                expected.insert(expected.begin() + static_cast<long>(at), full);
                PlaceListLine("t", n, DestList);
                ASSERT_EQ(DestList.Lines(), expected) << step;
            }
            // Numbers from -1 to 20 and 9999 cover absent numbers, 0 and heads that Val reads
            // unusually; each index must be the first match the walk finds.
            for (int16_t n = -1; n <= 20; ++n) ASSERT_EQ(FindListIndexByNumber(DestList, n), walkNumber(DestList, n)) << step << " " << n;
            ASSERT_EQ(FindListIndexByNumber(DestList, 9999), walkNumber(DestList, 9999)) << step;
            // With codes on SelectListItemForRecord looks up record 41 by its code, so each code
            // from the table is stored there in turn.
            gDestCodesOn = kTrue;
            for (const std::string& code : codes) {
                gDestList[41].Code = code;
                ASSERT_EQ(SelectListItemForRecord(true, 41), walkCode(DestList, code)) << step << " " << code;
            }
            gDestCodesOn = kFalse;
        }
    }
}

TEST_F(DestListTest, ListModelKeepsSelectionInStep) {
    for (const char* s : {"a", "b", "c"}) DestList.AddItem(s);
    // Inserting before the selected line moves the selection with it, from 1 to 2.
    DestList.SetListIndex(1);
    DestList.AddItem("z", 0);
    EXPECT_EQ(DestList.ListIndex(), 2);
    EXPECT_EQ(DestList.List(2), "b");
    // Removing a line above the selection moves it down by one.
    DestList.RemoveItem(0);
    EXPECT_EQ(DestList.ListIndex(), 1);
    // Removing the selected line itself leaves no selection.
    DestList.RemoveItem(1);
    EXPECT_EQ(DestList.ListIndex(), -1);
    // Indexes out of range throw VbError for changes and for selecting.
    EXPECT_THROW(DestList.RemoveItem(5), VbError);
    EXPECT_THROW(DestList.AddItem("q", 9), VbError);
    EXPECT_THROW(DestList.SetListIndex(2), VbError);
    DestList.SetSelected(1, true);
    EXPECT_TRUE(DestList.Selected(1));
    EXPECT_FALSE(DestList.Selected(0));
    // Reading an index out of range gives an empty string instead of throwing.
    EXPECT_EQ(DestList.List(7), "");
    DestList.Clear();
    EXPECT_EQ(DestList.ListCount(), 0);
    EXPECT_EQ(DestList.ListIndex(), -1);
}

// Changes within batches are told once, as a Reset when the outermost batch
// ends, and only when there was a change.
TEST_F(DestListTest, BatchTellsItsChangesOnceAtTheEnd) {
    std::vector<std::pair<ListModel::Change, int>> seen;
    DestList.SetListener([&](ListModel::Change c, int i) { seen.emplace_back(c, i); });
    {
        // Nested batches: the inner one ending tells nothing while the outer one is still open.
        ListModel::Batch outer(DestList);
        {
            ListModel::Batch inner(DestList);
            DestList.AddItem("a");
            DestList.AddItem("b");
        }
        DestList.SetListIndex(1);
        EXPECT_TRUE(seen.empty());
    }
    // The adds and the selection change arrive as one Reset with index -1.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, ListModel::Change::Reset);
    EXPECT_EQ(seen[0].second, -1);
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(DestList.ListIndex(), 1);

    seen.clear();
    { ListModel::Batch nothing(DestList); }
    EXPECT_TRUE(seen.empty());
    // Outside any batch a change is told at once with its own kind.
    DestList.RemoveItem(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, ListModel::Change::Removed);
}

TEST_F(DestListTest, LastUsedNumber) {
    // An empty list gives 0.
    EXPECT_EQ(LastUsedNumber(DestList), 0);
    for (int n : {1, 5, 12}) {
        UseDest(n);
        AddListLine(static_cast<int16_t>(n), true);
    }
    EXPECT_EQ(LastUsedNumber(DestList), 12);
    // Codes on: count destinations with page data up to the number of lines.
    gDestCodesOn = kTrue;
    EXPECT_EQ(LastUsedNumber(DestList), 12);
    gDestList[5].SignData.clear();  // one fewer with page data than lines
    UseDest(40);
    // Record 5 no longer counts, so the three records counted are 1, 12 and 40, giving 40 although
    // no line names 40.
    EXPECT_EQ(LastUsedNumber(DestList), 40);
    DestList.RemoveItem(2);
    // With two lines only two records are counted, 1 and 12.
    EXPECT_EQ(LastUsedNumber(DestList), 12);

    // Extra texts with codes on: the highest with page data, also beyond the
    // number of lines (none may be left out of the out-file).
    for (int n : {1, 2, 3}) AddListLine(static_cast<int16_t>(n), false);
    UseExtra(2);
    // Extra texts 1 and 3 have lines but no page data, so 2 is the highest.
    EXPECT_EQ(LastUsedNumber(ExtraList), 2);
    UseExtra(9);
    // Nine has no line but page data, and it still counts.
    EXPECT_EQ(LastUsedNumber(ExtraList), 9);
    gDestCodesOn = kFalse;
    ExtraList.Clear();
    for (int n : {1, 2, 3}) AddListLine(static_cast<int16_t>(n), false);
    // Codes off: the last line's number, whatever the page data.
    EXPECT_EQ(LastUsedNumber(ExtraList), 3);
}

TEST_F(DestListTest, ListAndRecordLookups) {
    for (int n : {1, 5, 12}) {
        UseDest(n, "C" + std::to_string(n) + "  ");
        AddListLine(static_cast<int16_t>(n), true);
    }
    struct {
        int n, index;
    } byNumber[] = {{1, 0}, {5, 1}, {12, 2}, {7, -1}, {0, -1}};
    for (auto c : byNumber) {
        // With codes off both lookups read the number from the line and agree; 7 and 0 have no
        // line.
        EXPECT_EQ(FindListIndexByNumber(DestList, static_cast<int16_t>(c.n)), c.index) << c.n;
        EXPECT_EQ(SelectListItemForRecord(true, static_cast<int16_t>(c.n)), c.index) << c.n;
    }
    // An empty list has no line, not even for 0.
    EXPECT_EQ(FindListIndexByNumber(ExtraList, 0), -1);
    EXPECT_EQ(SelectListItemForRecord(false, 0), -1);

    // Codes on: found by code, even when the number is not in the line.
    gDestCodesOn = kTrue;
    DestList.Clear();
    for (int n : {1, 5, 12}) AddListLine(static_cast<int16_t>(n), true);
    // The lines hold codes such as C12, and record 12 is found through its code.
    EXPECT_EQ(SelectListItemForRecord(true, 12), 2);
    EXPECT_EQ(SelectListItemForRecord(true, 7), -1);
    gDestCodesOn = kFalse;

    // The continued search starts at the last match.
    DestList.Clear();
    for (int n : {3, 4, 4, 9, 9, 9}) DestList.AddItem("   " + std::to_string(n) + "   x");
    // Lines hold 3, 4, 4, 9, 9, 9; the first 9 stands at index 3.
    EXPECT_EQ(FindListItemByRecordNo(9, false), 3);
    // A continued search starts at the last match itself, so it finds index 3 again.
    EXPECT_EQ(FindListItemByRecordNo(9, true), 3);
    EXPECT_EQ(FindListItemByRecordNo(4, true), -1);  // searched from index 3 on
    EXPECT_EQ(FindListItemByRecordNo(4, true), 1);   // the failure reset the start
    // A record number of -1 gives the first line here.
    EXPECT_EQ(FindListItemByRecordNo(-1, true), 0);
    EXPECT_EQ(FindListItemByRecordNo(3, true), 0);
    testutil::Scene().destListActive = kFalse;
    // With the destination list inactive, 3 is not found.
    EXPECT_EQ(FindListItemByRecordNo(3, false), -1);
}

TEST_F(DestListTest, FindRecordByKey) {
    UseDest(1);
    gDestList[2].Text = Tag("REAR") + "# r";
    gDestList[2].SignData = Sec(5) + "r";
    for (int n : {1, 2}) AddListLine(static_cast<int16_t>(n), true);
    // The first argument matches the section numbers of SetUp: 2 for FRONT in record 1 and 5 for
    // REAR in record 2.
    EXPECT_TRUE(FindRecordByKey(2, 0));
    EXPECT_TRUE(FindRecordByKey(5, 1));
    EXPECT_FALSE(FindRecordByKey(3, 0));
    EXPECT_FALSE(FindRecordByKey(2, 3));
    EXPECT_FALSE(FindRecordByKey(2, -1));
    gExtraList[1].Text = Tag("REAR") + "# e";
    AddListLine(1, false);
    // After an extra text with the REAR tag gets a line, the second argument 2 finds section 5 but
    // not 2.
    EXPECT_TRUE(FindRecordByKey(5, 2));
    EXPECT_FALSE(FindRecordByKey(2, 2));
    // Records beyond the last line are not looked at.
    gDestList[3].Text = Tag("FRONT") + "# late";
    gDestList[1].Text.clear();
    EXPECT_FALSE(FindRecordByKey(2, 0));
}

TEST_F(DestListTest, RefreshDestList) {
    for (int n : {2, 4}) {
        UseDest(n);
        AddListLine(static_cast<int16_t>(n), true);
    }
    // The list is rebuilt from the records instead of appended to, so the two existing lines are
    // not doubled.
    RefreshDestList();
    // A free number gets no line.
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"   2   FRONT# d2", "   4   FRONT# d4"}));
}

// ---- codes

TEST_F(DestListTest, CheckCodeChars) {
    // One string of allowed characters for each of the four positions; a blank in a string lets
    // that position stay empty.
    gAllowedCodeChars = {"ABC", "ABC", " ", " "};
    struct Case {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = {
        {"ab", true, "AB  "}, {"AB  ", true, "AB  "}, {"a", false, ""}, {"abc", false, ""},
        {"abcde", false, ""}, {"", false, ""},  // position 1 allows no blank
        {"ad", false, ""},
    };
    for (const auto& c : cases) {
        std::string code = c.in;
        // Input is padded to four with blanks; a code is accepted only when every position holds
        // an allowed character, so "a" fails at the blank in position 2 and "abcde" by its length.
        EXPECT_EQ(CheckCodeChars(code), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(code, c.out) << c.in;
        }
    }
    gAllowedCodeChars = {" 0123456789", " 0123456789AbCdEFHL", " 0123456789AbCdEFHL", " 0123456789"};
    // Here the allowed characters mix cases, and "1bb" is taken as it is, padded to four.
    std::string code = "1bb";
    EXPECT_TRUE(CheckCodeChars(code));
    EXPECT_EQ(code, "1bb ");
    code = "1BB";
    EXPECT_TRUE(CheckCodeChars(code));
    EXPECT_EQ(code, "1bb ");  // the case written in the allowed characters
    code = "1ff";
    EXPECT_TRUE(CheckCodeChars(code));
    // Lower-case f is turned into the F of the allowed characters.
    EXPECT_EQ(code, "1FF ");
}

TEST_F(DestListTest, CheckDestCodeSteps) {
    // CheckDestCode steps the last position through its allowed characters and carries into the
    // position before, then returns the first result no destination holds.
    gAllowedCodeChars = {" A", " A", "AB", "0123456789"};
    auto used = [&](std::initializer_list<const char*> codes) {
        for (int n = 1; n < 20; ++n) gDestList[static_cast<size_t>(n)] = DestRecord{};
        DestList.Clear();
        int n = 1;
        for (const char* c : codes) {
            UseDest(n, c);
            AddListLine(static_cast<int16_t>(n++), true);
        }
    };
    struct Case {
        std::initializer_list<const char*> taken;
        const char* from;
        const char* next;
    } cases[] = {
        {{}, "  A9", "  B0"},
        {{"  B0", "  B1"}, "  A9", "  B2"},
        {{}, "  A3", "  A4"},
        {{}, "  B9", " AA0"},          // carry over two positions
        {{}, "AAB9", "  A0"},          // position 3 has no blank: it wraps to its first character
        {{"  A1"}, "  A0", "  A2"},
        {{}, "  A", "  A "},           // blank not allowed in position 4: no step, and the code is free
    };
    for (const auto& c : cases) {
        used(c.taken);
        // Worked case: "  B9" steps 9 to 0 with a carry, B wraps to A with a carry, and the blank
        // in position 2 becomes A, giving " AA0".
        EXPECT_EQ(CheckDestCode(c.from, 12), c.next) << c.from;
    }
    // Wrapping to all blanks gives the number.
    gAllowedCodeChars = {" A", " A", " A", " 9"};
    used({});
    // The step runs out at four blanks, and then the record number passed in is returned as text.
    EXPECT_EQ(CheckDestCode("AAA9", 12), "12");
    // Every code taken: the search ends with the number.
    gAllowedCodeChars = {" ", " ", "A", "01"};
    used({"  A0", "  A1"});
    // Only "  A0" and "  A1" can be formed and both are taken, so the number comes back.
    EXPECT_EQ(CheckDestCode("  A0", 7), "7");
    // A code whose last character is not allowed cannot step: it is kept
    // when free, the number when taken.
    gAllowedCodeChars = {" A", " A", "AB", "0123456789"};
    used({"  Ax"});
    // "  Ax" is held by record 1, and x cannot be stepped, so the number is returned.
    EXPECT_EQ(CheckDestCode("  Ax", 5), "5");
    used({});
    EXPECT_EQ(CheckDestCode("  Ax", 5), "  Ax");
}

TEST_F(DestListTest, CodeLookupsAndDestIndex) {
    UseDest(1, "AB  ");
    UseDest(2, "ab  ");
    for (int n : {1, 2}) AddListLine(static_cast<int16_t>(n), true);
    int16_t index = 99;
    // The code match keeps case and pads the shorter code, so "ab  " finds record 2 and "AB"
    // record 1.
    EXPECT_TRUE(FindDestByCode("ab  ", index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(FindDestByCode("AB", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(FindDestByCode("CD  ", index));
    // Not found sets the index to 0 as well as returning false.
    EXPECT_EQ(index, 0);

    gDestCodesOn = kTrue;
    testutil::Scene().currentDest = 44;
    // With codes on, GetDestIndex finds the record by its code without any message.
    EXPECT_EQ(GetDestIndex("ab  "), 2);
    EXPECT_TRUE(ui.messages.empty());
    // An unknown code returns the scene's current destination and shows the default text while
    // gTextS135 is empty.
    EXPECT_EQ(GetDestIndex("ZZ  "), 44);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Index not found!");
    gTextS135 = "Nicht gefunden";
    GetDestIndex("ZZ  ");
    EXPECT_EQ(ui.messages[1].text, "Nicht gefunden");

    gDestCodesOn = kFalse;
    // With codes off the argument is read as a number.
    EXPECT_EQ(GetDestIndex("17"), 17);
    SetCurrentNumberTextSource([] { return std::string(" 23"); });
    // Once a number-text source is set, its text wins over the argument.
    EXPECT_EQ(GetDestIndex("17"), 23);

    EXPECT_EQ(PadCode("A"), "A   ");
    // PadCode cuts to four characters as well as padding.
    EXPECT_EQ(PadCode("ABCDE"), "ABCD");
    testutil::Scene().destListActive = kTrue;
    SetDestCode(3, "xy");
    EXPECT_EQ(gDestList[3].Code, "xy  ");
    testutil::Scene().destListActive = kFalse;
    // With the destination list inactive the code is not stored.
    SetDestCode(3, "zz");
    EXPECT_EQ(gDestList[3].Code, "xy  ");
}

TEST_F(DestListTest, GetFreeListNo) {
    for (int n = 1; n <= 5; ++n) {
        UseDest(n);
        AddListLine(static_cast<int16_t>(n), true);
    }
    struct Case {
        const char* typed;
        int result;
    } cases[] = {{"7", 7}, {" 7 ", 7}, {"07", 6}, {"3", 6}, {"+7", 6}, {"7.0", 6}, {"", 6}, {"abc", 6},
                 {"99999", 6}, {"9999", 9999}, {"10000", 6}, {"0", 6}};
    // A typed number is taken only when it is free, between 1 and 9999 and written without a sign,
    // a leading zero or a fraction; blanks around it are allowed. Anything else gives the number
    // after the last used, 6.
    for (const auto& c : cases) EXPECT_EQ(GetFreeListNo(1, c.typed), c.result) << c.typed;
    // A gap is used first.
    gDestList[3].SignData.clear();
    // A freed record below the last line is returned before the free typed number.
    EXPECT_EQ(GetFreeListNo(1, "7"), 3);

    // Extra texts look at 1..last - 1 only.
    for (int n = 1; n <= 3; ++n) {
        UseExtra(n);
        AddListLine(static_cast<int16_t>(n), false);
    }
    gExtraList[3].SignData.clear();
    // Extra 3 is the last line, so it is no gap and the next number, 4, is given.
    EXPECT_EQ(GetFreeListNo(0, ""), 4);
    gExtraList[2].SignData.clear();
    EXPECT_EQ(GetFreeListNo(0, ""), 2);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DestListTest, GetFreeListNoWhenFull) {
    gTextS102 = "List is full!";
    for (int n = 1; n <= 998; ++n) {
        UseExtra(n);
        AddListLine(static_cast<int16_t>(n), false);
    }
    // The typed 999 is free and within the range, so it is returned.
    EXPECT_EQ(GetFreeListNo(0, "999"), 999);
    // The typed 5 is taken and no extra text between 1 and 997 is free, so -1 comes back with the
    // gTextS102 message.
    EXPECT_EQ(GetFreeListNo(0, "5"), -1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "List is full!");
    EXPECT_EQ(ui.messages[0].style, vbExclamation);
    EXPECT_EQ(ui.messages[0].title, kMsgTitle);
}

TEST_F(DestListTest, DisableInsertMode) {
    testutil::TempDir dir;
    gSettingsFile = dir.file("kivar.lib");
    // Settings with insert mode on; each case rewrites the file, since a disabling case changes
    // it.
    const std::string settings = "[Generell]\r\nChangeTime=3\r\nInsertMode=-1\r\nSaveWinPos=0\r\n\r\n[Fonts]\r\n";
    testutil::WriteFile(gSettingsFile, settings);
    gTextS150 = "Max 3 signs!";
    gTextS6 = "Store";
    std::string caption = "unchanged";
    testutil::CaptionWindow window(caption);
    struct Case {
        int version;
        int16_t codes;
        bool disables;
    } cases[] = {{5, kTrue, false}, {6, kFalse, true}, {7, kTrue, true}, {7, kFalse, false}};
    // Of these four cases, insert mode is turned off for version 6 without codes and for version 7
    // with codes, and left on for the other two.
    for (const auto& c : cases) {
        ui.messages.clear();
        caption = "unchanged";
        testutil::WriteFile(gSettingsFile, settings);
        gTxlVersion = static_cast<int16_t>(c.version);
        gDestCodesOn = c.codes;
        gInsertMode = kTrue;
        DisableInsertMode();
        EXPECT_EQ(gInsertMode, c.disables ? kFalse : kTrue) << c.version;
        if (c.disables) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, "Insertmode disabled!");
            EXPECT_EQ(caption, "Store");
            // Turning off shows the message, sets the window caption to gTextS6 and writes
            // InsertMode=0 into the settings file.
            EXPECT_NE(testutil::ReadFile(gSettingsFile).find("InsertMode=0\r\n"), std::string::npos);
        } else {
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_EQ(caption, "unchanged");
            // When nothing is turned off the file is left byte for byte as written.
            EXPECT_EQ(testutil::ReadFile(gSettingsFile), settings);
        }
    }
    // Already off: nothing.
    ui.messages.clear();
    gTxlVersion = 6;
    gInsertMode = kFalse;
    DisableInsertMode();
    EXPECT_TRUE(ui.messages.empty());
    // The language's own text.
    gTextS155 = "Einfuegen aus!";
    gInsertMode = kTrue;
    DisableInsertMode();
    EXPECT_EQ(ui.messages.at(0).text, "Einfuegen aus!");
}

// ---- sorting

TEST_F(DestListTest, SortIndexByKeyIsStable) {
    std::vector<SortItem> items;
    for (const char* k : {"b", "a", "B", "a", "\xF6\xF6", "ab", "b"}) items.push_back({0, k});
    // Keys compare by byte value, so B comes before a and the byte F6 after all letters; the sort
    // is stable.
    SortIndexByKey(items);
    std::vector<int> order;
    for (const auto& i : items) order.push_back(i.Index);
    // Afterwards each Index holds the item's 1-based input position: both a's keep their order, 2
    // then 4, as do both b's, 1 then 7.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 4, 6, 1, 7, 5}));
    std::vector<SortItem> one{{42, "x"}};
    // A single item is left as it is, its Index of 42 included.
    SortIndexByKey(one);
    EXPECT_EQ(one[0].Index, 42);
}

TEST_F(DestListTest, SortDestListByCode) {
    gDestCodesOn = kTrue;
    UseDest(1, "C   ");
    UseDest(2, "A   ");
    UseDest(3, "B  1");
    gDestList[3].Text += "first";
    gDestList[4].Text = "no page data";  // goes to the end, cleared
    UseDest(5, "B  1");
    gDestList[5].Text += "second";
    UseDest(6, "AA  ");
    for (int n = 1; n <= 6; ++n) AddListLine(static_cast<int16_t>(n), true);
    ASSERT_EQ(LastUsedNumber(DestList), 6);
    // Blank sorts before letters, so "A   " comes before "AA  "; record 4 without page data is
    // moved to the end and emptied.
    SortDestList();
    const char* codes[] = {"A   ", "AA  ", "B  1", "B  1", "C   "};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gDestList[static_cast<size_t>(i + 1)].Code, codes[i]) << i;
    EXPECT_EQ(gDestList[3].Text, Tag("FRONT") + "# d3first");  // equal codes keep their order
    EXPECT_EQ(gDestList[4].Text, Tag("FRONT") + "# d5second");
    EXPECT_EQ(gDestList[6].Text, "");
    EXPECT_EQ(gDestList[6].Code, "    ");

    // Already in order: nothing changes.
    const auto before = gDestList[2].Text;
    // With one line fewer the records are already in code order, and sorting again leaves them
    // where they are.
    DestList.RemoveItem(5);
    SortDestList();
    EXPECT_EQ(gDestList[2].Text, before);

    // Codes off: nothing at all.
    gDestCodesOn = kFalse;
    // With codes off SortDestList changes nothing, so the swap stays.
    std::swap(gDestList[1], gDestList[2]);
    SortDestList();
    EXPECT_EQ(gDestList[1].Code, "AA  ");
}

TEST_F(DestListTest, SortDestListCompactsFarRecords) {
    gDestCodesOn = kTrue;
    // Three lines; records 1 and 3 used, record 300 far beyond them.
    UseDest(1, "B   ");
    UseDest(3, "C   ");
    UseDest(300, "A   ");
    for (int n = 1; n <= 3; ++n) AddListLine(static_cast<int16_t>(n), true);
    // With codes on the three records with page data are 1, 3 and 300, so the last used is 300.
    ASSERT_EQ(LastUsedNumber(DestList), 300);
    // The sort moves record 300, whose code is A, down to record 1 and clears its old place.
    SortDestList();
    EXPECT_EQ(gDestList[1].Code, "A   ");
    EXPECT_EQ(gDestList[2].Code, "B   ");
    EXPECT_EQ(gDestList[3].Code, "C   ");
    EXPECT_TRUE(gDestList[300].Text.empty());
    EXPECT_TRUE(gDestList[300].SignData.empty());
}

// ---- default destination and the commands it uses

TEST_F(DestListTest, SignCommands) {
    int16_t x = -3, y = 6;
    // A negative coordinate is set to 0 in the variable passed, and the command is built from the
    // clamped value.
    EXPECT_EQ(PositionCommand(x, y), std::string("\xD2\x00\xD3\x06", 4));
    EXPECT_EQ(x, 0);
    x = 2;
    y = -1;
    EXPECT_EQ(PositionCommand(x, y), std::string("\xD2\x02\xD3\x00", 4));
    EXPECT_EQ(y, 0);
    // Each value is written as one byte after its prefix: 112 as 0x70 and 16 as 0x10.
    EXPECT_EQ(SizeCommand(112, 16), "\xD0\x70\xD1\x10");
    // Values are capped at 0xAF, so 300 and 255 both give 0xAF.
    EXPECT_EQ(SizeCommand(300, 255), "\xD0\xAF\xD1\xAF");  // never a page or section mark
    EXPECT_EQ(FontCommand("x"), "\xD4x");
    // Only the first character of the font name is used.
    EXPECT_EQ(FontCommand("AB"), "\xD4" "A");
}

TEST_F(DestListTest, DefaultDestination) {
    gTextS28 = "Default";
    // Expected page data of the K4000 of 112x16 at 2: its section followed by position 0,0, font
    // x, a blank and its size.
    const std::string k4000_2 = Sec(2) + std::string("\xD2\x00\xD3\x00\xD4x \xD0\x70\xD1\x10", 11);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string data;
    } cases[] = {
        {"no signs", {}, ""},
        {"K4000 at 2, K1000 at 6", {SignLine("FRONT", "K4000", "112x16", "2 "), SignLine("LINE", "K1000", "4", "6 ")},
         k4000_2 + Sec(6) + std::string(4, '\0')},
        {"6 comes after 7", {SignLine("A", "K1000", "4", "6 "), SignLine("B", "K2000_1R", "16", "7 ")},
         Sec(7) + " " + Sec(6) + std::string(4, '\0')},
        {"text signs and order", {SignLine("C", "K2000_2R", "12+12", "16"), SignLine("D", "K2000_1R", "16", "3 "),
                                  SignLine("E", "K4000", "28x8", "5 ")},
         Sec(3) + " " + Sec(5) + std::string("\xD2\x00\xD3\x00\xD4x \xD0\x1C\xD1\x08", 11) + Sec(16) + " "},
        {"unknown model left out", {SignLine("F", "K9000", "10x7", "4 ")}, ""},
    };
    for (const auto& c : cases) {
        // The sign table is rebuilt for each case, so the page data comes only from that case's
        // signs.
        ClearSignTable();
        for (const auto& l : c.lines) ParseSignDefinition(l);
        gDestList[0].ChangeTime = 9;
        gDestList[0].Code = "ZZ  ";
        InitDefaultDestination();
        // Going by these cases, a K1000 adds its section and four zero bytes, the K2000 models
        // their section and a blank, and a K4000 its commands; in the second case section 6
        // follows section 7.
        EXPECT_EQ(gDestList[0].SignData, c.data) << c.what;
        EXPECT_EQ(gDestList[0].Text, "Default") << c.what;
        EXPECT_EQ(gDestList[0].ChangeTime, 9);
        // Only the page data and the text are written; change time and code stay as they were.
        EXPECT_EQ(gDestList[0].Code, "ZZ  ");
        const DestRecord once = gDestList[0];
        // A second run gives the same data, so the data is rebuilt instead of appended to.
        InitDefaultDestination();
        EXPECT_EQ(gDestList[0].SignData, once.SignData) << c.what;
    }
    // Page data of the default destination never holds a mark byte.
    ClearSignTable();
    ParseSignDefinition(SignLine("W", "K4000", "240x48", "2 "));
    InitDefaultDestination();
    // A K4000 of 240x48 exceeds the 0xAF cap in both sizes, and past its first two bytes the page
    // data holds neither of these mark bytes.
    EXPECT_EQ(gDestList[0].SignData.substr(2).find('\xB0'), std::string::npos);
    EXPECT_EQ(gDestList[0].SignData.substr(2).find('\xFF'), std::string::npos);
}

}  // namespace
