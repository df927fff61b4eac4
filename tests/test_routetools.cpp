// Route-number generation and super copy over the destination table, the
// sign lists of their dialog, the zoom dialog's choice and the fonts per
// sign height.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "app/screenentry.h"
#include "app/defaultfonts.h"
#include "app/replace.h"
#include "app/routetools.h"
#include "app/signscale.h"
#include "data/destcodes.h"
#include "data/fontlist.h"
#include "data/language.h"
#include "engine/render.h"
#include "files/txlread.h"
#include "support/entry_state.h"
#include "support/tool_window.h"
#include "support/testutil.h"
#include "support/screen_scene.h"

using namespace kv;

namespace {

using testtools::ToolWindow;

void Configure(int16_t address, const std::string& name, const std::string& model, const std::string& dim) {
    SignEntry& e = gSignEntry[static_cast<size_t>(address - 2)];
    e.Name = name;
    e.Name.resize(8, ' ');
    e.Model = model;
    e.Model.resize(8, ' ');
    e.Dimension = dim;
    e.Dimension.resize(6, ' ');
    e.Used = kTrue;
}

class RouteTools : public ::testing::Test {
protected:
    void SetUp() override {
        testentry::ResetAll();
        // FRONT (2) is the master; LINE (9) a route-number sign, BACK (10) a
        // graphic sign at the end of the bus, REAR (5) another graphic sign.
        testentry::GraphicSign(2, "FRONT", 112, 16, 0);
        testentry::GraphicSign(5, "REAR", 48, 8, 1);
        testentry::GraphicSign(10, "BACK", 24, 8, 2);
        testentry::RouteNumberSign(9, "LINE");
        gK1000Shown = kFalse;
        SignInfoOf(10).Shown = kFalse;
        gDefaultRouteNoFont[8 - kMinFontHeight] = "i";
        // The questions' texts come from the language file.
        gLanguageFile = std::string(KIVAR_DATA_DIR) + "/English.lng";
        gLanguage = "English";
        gCurrentSign = 2;
        window.ChangeAddress(0, false, true);
        ReadCharMap("7");
        // Destination 1 and 3 carry route numbers on FRONT, 2 none; REAR
        // has a text in destination 3.
        Dest(1, "<L/12>CENTRUM", "\x01\x02");
        Dest(2, "HAMN", "\x03");
        Dest(3, "<L/7A>SKOLA", "\x04");
        SetDestSignField(3, 5, 1, "OLD");
        SetDestSection(3, 5, 1, "\x09");
        for (int16_t n = 1; n <= 3; ++n) AddListLine(n, true);
        gDocumentModified = kFalse;
    }
    void TearDown() override { testentry::ResetAll(); }
    // A page the target already holds in destination n (LINE: its route
    // number).
    static void Holds(int16_t n, int16_t target, const std::string& text) {
        SetDestSignField(n, target, 1, text);
        SetDestSection(n, target, 1, text);
    }
    static void Dest(int16_t n, const std::string& text, const std::string& data) {
        SetDestSignField(n, 2, 1, text);
        SetDestSection(n, 2, 1, data);
        gDestList[static_cast<size_t>(n)].Code = "000" + std::to_string(n);
    }

    testentry::Window window;
    testmarkup::Ui ui;
    ToolWindow tools{window};
};

// Generation writes the destinations whose FRONT holds a route number; a
// target that held nothing there takes it without a question, one that
// held another route number is asked about, naming the change, as the
// answers say.
TEST_F(RouteTools, GenerationWritesOnlyDestinationsWithARouteNumberAsAnswered) {
    struct Case {
        const char* what;
        std::deque<int32_t> answers;
        int questions;
        const char *line1, *line3;  // LINE's section afterwards
    };
    // LINE holds 5 in destination 1, 9 in destination 2 (whose FRONT has no
    // route number) and nothing in 3.
    Holds(1, 9, "5");
    Holds(2, 9, "9");
    const Case cases[] = {
        {"yes to all", {kReplaceYesToAll}, 1, "\xffLINE# 12", "\xffLINE# 7A"},
        {"no to all", {kReplaceNoToAll}, 1, "\xffLINE# 5", "\xffLINE# 7A"},
        {"yes", {kReplaceYes}, 1, "\xffLINE# 12", "\xffLINE# 7A"},
        {"the question closed", {-1}, 1, "\xffLINE# 5", "\xffLINE# 7A"},
    };
    const auto before = gDestList;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gDestList = before;
        tools.answers = c.answers;
        tools.asked.clear();
        gDocumentModified = kFalse;
        const int16_t shownBefore = SignInfoOf(5).Shown;
        OpenRouteTool();
        GenerateRouteNumbers(2, {9}, tools);
        ASSERT_EQ(static_cast<int>(tools.asked.size()), c.questions);
        EXPECT_EQ(tools.asked[0], "Sign 9, LINE / Destination 1 already exists, change it ?\r\nRoute number: 5 becomes 12.");
        EXPECT_EQ(testentry::TextOf(gDestList[1], 9), c.line1);
        EXPECT_EQ(testentry::TextOf(gDestList[2], 9), "\xffLINE# 9");
        EXPECT_EQ(testentry::TextOf(gDestList[3], 9), c.line3);
        // The route-number sign's data is its route number; the other signs
        // keep theirs.
        EXPECT_EQ(testentry::DataOf(gDestList[3], 9), "\xff\x09" "7A");
        for (int16_t n = 1; n <= 3; ++n) {
            EXPECT_EQ(testentry::TextOf(gDestList[n], 2), testentry::TextOf(before[n], 2)) << n;
            EXPECT_EQ(testentry::DataOf(gDestList[n], 5), testentry::DataOf(before[n], 5)) << n;
        }
        EXPECT_EQ(gDocumentModified, kTrue);
        // The window as it was: shown signs, current sign, no forwarding.
        EXPECT_EQ(SignInfoOf(5).Shown, shownBefore);
        EXPECT_EQ(SignInfoOf(9).Shown, kTrue);
        EXPECT_EQ(gCurrentSign, 2);
        EXPECT_EQ(gK1000Shown, kFalse);
        EXPECT_EQ(gGeneratingRouteNumbers, kFalse);
    }
    EXPECT_EQ(tools.restores, 4);
}

// "Yes to all" given at a destination whose LINE held a route number does
// not cover a question the run never asked: a destination whose LINE held
// none takes its route number without one, and one that held another is
// asked about at its own turn only under the answer given there.
TEST_F(RouteTools, GenerationAsksWhereATargetHeldARouteNumberAndNowhereElse) {
    Holds(3, 9, "44");
    tools.answers = {kReplaceNo};
    OpenRouteTool();
    GenerateRouteNumbers(2, {9}, tools);
    EXPECT_EQ(tools.asked, std::vector<std::string>{"Sign 9, LINE / Destination 3 already exists, change it ?\r\n"
                                                    "Route number: 44 becomes 7A."});
    EXPECT_EQ(testentry::TextOf(gDestList[1], 9), "\xffLINE# 12");
    EXPECT_EQ(testentry::TextOf(gDestList[3], 9), "\xffLINE# 44");
}

TEST_F(RouteTools, GenerationTypesIntoAGraphicSignInItsRouteNumberFont) {
    // BACK already holds a page in destination 1.
    Holds(1, 10, "OLD");
    OpenRouteTool();
    tools.answers = {kReplaceYesToAll};
    GenerateRouteNumbers(2, {10, 9}, tools);
    // Destination by destination: 1 into both, then 3 into both.
    EXPECT_EQ(tools.typedInto, (std::vector<int16_t>{10, 9, 10, 9}));
    // Typed into BACK through the editor in the route-number font of its
    // height, committed as Save and new commits.
    const std::string back = testentry::TextOf(gDestList[1], 10);
    EXPECT_EQ(back, "\xff" "BACK# 12");
    EXPECT_EQ(testentry::TextOf(gDestList[3], 10), "\xff" "BACK# 7A");
    // The run's font command names the route-number font.
    const std::string data = testentry::DataOf(gDestList[1], 10);
    ASSERT_GE(data.size(), 8u);
    EXPECT_EQ(data[2 + 5], 'i') << data;
    EXPECT_EQ(testentry::TextOf(gDestList[2], 10), "");
    EXPECT_EQ(testentry::TextOf(gDestList[3], 9), "\xffLINE# 7A");
    // The one question, about BACK's page in destination 1, said what
    // becomes of the graphic sign's page.
    ASSERT_EQ(tools.asked.size(), 1u);
    EXPECT_EQ(tools.asked[0], "Sign 10, BACK / Destination 1, text 1 already exists, replace ?\r\n"
                              "BACK: page 1 is replaced.\r\n"
                              "On BACK (sign 10) the route number replaces the text of page 1.");
    // The editor is back on the font it had: a text typed later keeps its letters.
    EXPECT_EQ(gCurrentFontCode, "7");
    // The list lines follow.
    EXPECT_NE(DestList.List(0).find("BACK# "), std::string::npos);
}

TEST_F(RouteTools, GenerationDoesNothingWhileTheExtraTextsAreActive) {
    testutil::Scene().destListActive = kFalse;
    const auto before = gDestList;
    GenerateRouteNumbers(2, {9}, tools);
    EXPECT_EQ(tools.layouts, 0);
    for (int16_t n = 1; n <= 3; ++n) EXPECT_EQ(gDestList[n].Text, before[n].Text);
}

TEST_F(RouteTools, SuperCopyCopiesEveryPageAndAsksOncePerDestination) {
    // FRONT of destination 1 gets a second page.
    SetDestSignField(1, 2, 2, "LINJE 12");
    SetDestSection(1, 2, 2, "\x05");
    const auto before = gDestList;

    struct Case {
        const char* what;
        std::deque<int32_t> answers;
        std::vector<int16_t> targets;
        const char* rear1;
        const char* rear3;
        bool modified;
        size_t messages;
    };
    const Case cases[] = {
        {"into an empty target without a question, then asked for destination 3", {kReplaceYes}, {5},
         "\xffREAR# <L/12>CENTRUM# LINJE 12", "\xffREAR# <L/7A>SKOLA", true, 0},
        {"no for destination 3 writes none of its pages", {kReplaceNo}, {5}, "\xffREAR# <L/12>CENTRUM# LINJE 12",
         "\xffREAR# OLD", true, 0},
        {"the master as a target is skipped", {kReplaceNoToAll}, {2, 5}, "\xffREAR# <L/12>CENTRUM# LINJE 12",
         "\xffREAR# OLD", true, 1},
        {"only the master: nothing written", {}, {2}, "", "\xffREAR# OLD", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gDestList = before;
        DestList.Clear();
        for (int16_t n = 1; n <= 3; ++n) AddListLine(n, true);
        tools.answers = c.answers;
        tools.asked.clear();
        ui.messages.clear();
        gDocumentModified = kFalse;
        OpenRouteTool();
        SuperCopy(2, c.targets, tools);
        EXPECT_EQ(testentry::TextOf(gDestList[1], 5), c.rear1);
        EXPECT_EQ(testentry::TextOf(gDestList[3], 5), c.rear3);
        if (*c.rear1) {
            int16_t page = 2, multi = 0;
            EXPECT_EQ(GetActiveRow(1, 5, page, multi), "\x05");
        }
        EXPECT_EQ(gDocumentModified != 0, c.modified);
        ASSERT_EQ(ui.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(ui.messages[0].text, "Same address!");
            EXPECT_EQ(ui.messages[0].style, vbInformation);
        }
        // The list keeps its order, and its last line the highest number.
        if (c.modified) {
            EXPECT_EQ(DestList.ListCount(), 3);
            EXPECT_EQ(ListLineNumber(DestList.List(2)), 3);
        }
    }
    EXPECT_EQ(tools.captions.back(), "Super copy.... (5: 3)");
}

TEST_F(RouteTools, SuperCopyAnswerForTheFirstPageHoldsForEveryPageOfTheDestination) {
    // Destination 3 has two pages on FRONT, and REAR already holds text on
    // both of them: the question is asked once, and its answer decides both.
    SetDestSignField(3, 2, 2, "SKOLA 2");
    SetDestSection(3, 2, 2, "\x06");
    SetDestSignField(3, 5, 2, "OLD 2");
    SetDestSection(3, 5, 2, "\x0a");
    const auto before = gDestList;
    for (const int32_t answer : {kReplaceNo, kReplaceYes}) {
        SCOPED_TRACE(answer == kReplaceNo ? "no" : "yes");
        gDestList = before;
        DestList.Clear();
        for (int16_t n = 1; n <= 3; ++n) AddListLine(n, true);
        // A second answer would only be taken by a second question.
        tools.answers = {answer, kReplaceYes};
        tools.asked.clear();
        OpenRouteTool();
        SuperCopy(2, {5}, tools);
        ASSERT_EQ(tools.asked.size(), 1u);
        EXPECT_EQ(tools.asked[0], "Sign 5, REAR / Destination 3, text 1 already exists, replace ?\r\n"
                                  "REAR: page 1 is replaced.\r\nREAR: page 2 is replaced.\r\n"
                                  "Change time: 4 s becomes 0 s.");
        int16_t page1 = 1, page2 = 2, multi = 0;
        if (answer == kReplaceNo) {
            EXPECT_EQ(gDestList[3].Text, before[3].Text);
            EXPECT_EQ(gDestList[3].SignData, before[3].SignData);
            EXPECT_EQ(GetActiveRow(3, 5, page1, multi), "\x09");
            EXPECT_EQ(GetActiveRow(3, 5, page2, multi), "\x0a");
        } else {
            EXPECT_EQ(testentry::TextOf(gDestList[3], 5), "\xffREAR# <L/7A>SKOLA# SKOLA 2");
            EXPECT_EQ(GetActiveRow(3, 5, page1, multi), "\x04");
            EXPECT_EQ(GetActiveRow(3, 5, page2, multi), "\x06");
        }
        // FRONT itself is never touched.
        EXPECT_EQ(testentry::TextOf(gDestList[3], 2), testentry::TextOf(before[3], 2));
        EXPECT_EQ(testentry::DataOf(gDestList[3], 2), testentry::DataOf(before[3], 2));
    }
}

// Every field of a record, for messages that name the one that differs.
::testing::AssertionResult SameRecord(const DestRecord& got, const DestRecord& want) {
    const std::pair<const char*, std::pair<std::string, std::string>> fields[] = {
        {"Text", {got.Text, want.Text}},           {"SignData", {got.SignData, want.SignData}},
        {"AltText", {got.AltText, want.AltText}},  {"Code", {got.Code, want.Code}},
        {"Srad", {got.Srad, want.Srad}},
        {"ChangeTime", {std::to_string(got.ChangeTime), std::to_string(want.ChangeTime)}},
        {"Flag", {std::to_string(got.Flag), std::to_string(want.Flag)}},
    };
    for (const auto& [name, v] : fields)
        if (v.first != v.second)
            return ::testing::AssertionFailure() << name << ": " << ::testing::PrintToString(v.first) << " instead of "
                                                 << ::testing::PrintToString(v.second);
    return ::testing::AssertionSuccess();
}

// After a super copy the target holds, in each destination where the
// master has pages, exactly the master's pages: their text, their bytes and
// their inverted text, paging at that destination's own change time,
// whatever the window's change-time box shows. A target with more pages
// loses the surplus, an inverted text of its own goes where the master has
// none. Nothing else of a destination changes.
TEST_F(RouteTools, SuperCopyLeavesTheTargetExactlyTheMastersPagesAtEachDestinationsOwnTime) {
    testentry::GraphicSign(6, "SIDE", 24, 8, 2);
    // Destination 1: FRONT two pages at 9 seconds, its second page inverted
    // (the inverted-text store keeps the text's bytes), blackout on.
    testutil::Scene().changeTime = 9;
    SetDestSignField(1, 2, 2, "LINJE 12");
    SetDestSection(1, 2, 2, "\x05");
    DestRecord& d1 = gDestList[1];
    d1.ChangeTime = 9;
    d1.Flag = kTrue;
    d1.AltText = "\xff\x02\x01\x02\xb0\x09\x0e";
    // Destination 2: FRONT two pages at 5 seconds.
    testutil::Scene().changeTime = 5;
    SetDestSignField(2, 2, 2, "HAMN 2");
    SetDestSection(2, 2, 2, "\x07");
    gDestList[2].ChangeTime = 5;
    // Destination 3: REAR three pages at 14 seconds with an inverted text of
    // its own, and SIDE, whose inverted text stays.
    testutil::Scene().changeTime = 14;
    SetDestSignField(3, 5, 2, "OLD 2");
    SetDestSection(3, 5, 2, "\x0a");
    SetDestSignField(3, 5, 3, "OLD 3");
    SetDestSection(3, 5, 3, "\x0b");
    SetDestSignField(3, 6, 1, "S");
    SetDestSection(3, 6, 1, "\x0c");
    DestRecord& d3 = gDestList[3];
    d3.ChangeTime = 14;
    d3.AltText = "\xff\x05\x19\xb0\x0e\x1a\xb0\x0e\x1b\xff\x06\x1c";
    ASSERT_EQ(d3.SignData, "\xff\x02\x04\xff\x05\x09\xb0\x0e\x0a\xb0\x0e\x0b\xff\x06\x0c");
    const auto before = gDestList;

    // The window's change-time box shows another time.
    testutil::Scene().changeTime = 17;
    tools.answers = {kReplaceYesToAll};
    OpenRouteTool();
    SuperCopy(2, {5}, tools);
    ASSERT_EQ(tools.asked.size(), 1u);

    auto expected = before;
    expected[1].Text = "\xff" "FRONT# <L/12>CENTRUM# LINJE 12\xff" "REAR# <L/12>CENTRUM# LINJE 12";
    expected[1].SignData = "\xff\x02\x01\x02\xb0\x09\x05\xff\x05\x01\x02\xb0\x09\x05";
    expected[1].AltText = "\xff\x02\x01\x02\xb0\x09\x0e\xff\x05\x01\x02\xb0\x09\x0e";
    expected[2].Text = "\xff" "FRONT# HAMN# HAMN 2\xff" "REAR# HAMN# HAMN 2";
    expected[2].SignData = "\xff\x02\x03\xb0\x05\x07\xff\x05\x03\xb0\x05\x07";
    // REAR takes FRONT's one page where its own three stood; its inverted
    // text goes, SIDE's stays.
    expected[3].Text = "\xff" "FRONT# <L/7A>SKOLA\xff" "REAR# <L/7A>SKOLA\xff" "SIDE# S";
    expected[3].SignData = "\xff\x02\x04\xff\x05\x04\xff\x06\x0c";
    expected[3].AltText = "\xff\x06\x1c";
    for (int n = 0; n < kDestCount; ++n) ASSERT_TRUE(SameRecord(gDestList[n], expected[n])) << n;
    EXPECT_EQ(gChangeTime, 17);
    EXPECT_EQ(gDocumentModified, kTrue);
    // The lines show what the destinations hold now, in their order.
    ASSERT_EQ(DestList.ListCount(), 3);
    for (int16_t n = 1; n <= 3; ++n) {
        EXPECT_EQ(ListLineNumber(DestList.List(n - 1)), n);
        EXPECT_NE(DestList.List(n - 1).find("REAR# "), std::string::npos) << n;
    }
}

// A run's window whose Cancel is pressed once `pressed` says so; it counts
// the runs started and ended.
class CancellingUi : public testmarkup::Ui {
public:
    explicit CancellingUi(std::function<bool()> pressed) : pressed_(std::move(pressed)) {}
    void StartRun() override { ++runs; }
    void EndRun() override { ++ends; }
    bool RunCancelled() override { return pressed_(); }
    int runs = 0, ends = 0;

private:
    std::function<bool()> pressed_;
};

// Cancel stops the copy before the next destination: the destinations
// copied before it are copied whole, the others are as they were, the
// other targets are not started and the run's window ends.
TEST_F(RouteTools, CancelStopsSuperCopyBeforeTheNextDestination) {
    // Cancel pressed while the caption names the second destination.
    CancellingUi cancelling([&] { return tools.captions.size() >= 2; });
    const auto before = gDestList;
    tools.answers = {kReplaceYes};
    OpenRouteTool();
    SuperCopy(2, {5, 10}, tools);
    EXPECT_EQ(cancelling.runs, 1);
    EXPECT_EQ(cancelling.ends, 1);
    EXPECT_EQ(tools.captions, (std::vector<std::string>{"Super copy.... (5: 1)", "Super copy.... (5: 2)"}));
    // Destination 3 (REAR holds a text) was not reached: no question.
    EXPECT_TRUE(tools.asked.empty());
    for (int16_t n : {1, 2}) {
        EXPECT_EQ(testentry::TextOf(gDestList[n], 5), "\xff" "REAR" + testentry::TextOf(gDestList[n], 2).substr(6)) << n;
        EXPECT_EQ(testentry::DataOf(gDestList[n], 5).substr(2), testentry::DataOf(gDestList[n], 2).substr(2)) << n;
        EXPECT_EQ(testentry::TextOf(gDestList[n], 10), "") << n;
    }
    EXPECT_TRUE(SameRecord(gDestList[3], before[3]));
    EXPECT_EQ(gDocumentModified, kTrue);
    EXPECT_NE(DestList.List(1).find("REAR# HAMN"), std::string::npos);
}

// Route numbers typed into a sign change that sign's page and nothing else
// of the destination: its change time and blackout stay, whatever the
// window's boxes show.
TEST_F(RouteTools, GenerationKeepsEachDestinationsChangeTimeAndBlackout) {
    gDestList[1].ChangeTime = 9;
    gDestList[1].Flag = kTrue;
    gDestList[3].ChangeTime = 6;
    testutil::Scene().changeTime = 15;
    SetBlackout(true);
    window.number = "2";
    const auto before = gDestList;
    tools.answers = {kReplaceYesToAll};
    OpenRouteTool();
    GenerateRouteNumbers(2, {9}, tools);
    ASSERT_EQ(testentry::TextOf(gDestList[1], 9), "\xff" "LINE# 12");
    for (int16_t n : {1, 3}) {
        EXPECT_EQ(gDestList[n].ChangeTime, before[n].ChangeTime) << n;
        EXPECT_EQ(gDestList[n].Flag, before[n].Flag) << n;
        EXPECT_EQ(testentry::DataOf(gDestList[n], 2), testentry::DataOf(before[n], 2)) << n;
    }
}

// Every destination 1 to 9999 is in use and holds LINE: no number is free
// for it after any destination. Generation names each destination itself:
// it writes every one with a route number and says nothing of free numbers.
TEST_F(RouteTools, GenerationOnAFullProjectWritesEveryDestinationWithoutAMessage) {
    gTextS102 = "No free number left!";
    for (int16_t n = 1; n < kDestCount; ++n) {
        if (n > 3) Dest(n, "X", "\x05");
        SetDestSignField(n, 9, 1, "0");
        SetDestSection(n, 9, 1, "0");
        if (n > 3) AddListLine(n, true);
    }
    const auto before = gDestList;
    tools.answers = {kReplaceYes, kReplaceYesToAll};
    OpenRouteTool();
    GenerateRouteNumbers(2, {9}, tools);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(tools.asked.size(), 2u);
    EXPECT_EQ(testentry::TextOf(gDestList[1], 9), "\xffLINE# 12");
    EXPECT_EQ(testentry::TextOf(gDestList[3], 9), "\xffLINE# 7A");
    for (int16_t n = 1; n < kDestCount; ++n) {
        if (n == 1 || n == 3) continue;
        ASSERT_TRUE(SameRecord(gDestList[n], before[n])) << n;
    }
}

// Generation runs with the progress window, destination by destination;
// its Cancel stops the run before the next destination: each destination
// holds the route number on every target or on none, and a message says up
// to which destination the run went. The window is as it was.
TEST_F(RouteTools, CancelStopsGenerationBeforeTheNextDestinationWithEveryTargetWritten) {
    // Cancel pressed once the first destination's two questions were
    // answered: LINE and BACK held something there.
    Holds(1, 9, "5");
    Holds(1, 10, "OLD");
    CancellingUi cancelling([&] { return tools.asked.size() >= 2; });
    const auto before = gDestList;
    tools.answers = {kReplaceYes, kReplaceYes};
    OpenRouteTool();
    GenerateRouteNumbers(2, {9, 10}, tools);
    EXPECT_EQ(cancelling.runs, 1);
    EXPECT_EQ(cancelling.ends, 1);
    EXPECT_EQ(tools.asked, (std::vector<std::string>{"Sign 9, LINE / Destination 1 already exists, change it ?\r\n"
                                                     "Route number: 5 becomes 12.",
                                                     "Sign 10, BACK / Destination 1, text 1 already exists, replace ?\r\n"
                                                     "BACK: page 1 is replaced.\r\n"
                                                     "On BACK (sign 10) the route number replaces the text of page 1."}));
    EXPECT_EQ(testentry::TextOf(gDestList[1], 9), "\xffLINE# 12");
    EXPECT_EQ(testentry::DataOf(gDestList[1], 9), "\xff\x09" "12");
    EXPECT_EQ(testentry::TextOf(gDestList[1], 10), "\xff" "BACK# 12");
    EXPECT_TRUE(SameRecord(gDestList[2], before[2]));
    EXPECT_TRUE(SameRecord(gDestList[3], before[3]));
    ASSERT_EQ(cancelling.messages.size(), 1u);
    EXPECT_EQ(cancelling.messages[0].text,
              "Route-number generation cancelled after Destination 1: the destinations up to it hold their route "
              "numbers on the chosen signs, the ones after it are as they were.");
    EXPECT_EQ(gCurrentSign, 2);
    EXPECT_EQ(gK1000Shown, kFalse);
    EXPECT_EQ(gCurrentFontCode, "7");
    EXPECT_EQ(tools.restores, 1);
}

TEST_F(RouteTools, TheSignListsOfEachMode) {
    gLanguage = "English";
    gLanguageFile = std::string(KIVAR_DATA_DIR) + "/English.lng";
    Configure(2, "FRONT", "K4000", "112x16");
    Configure(5, "REAR", "K4000", "48x8");
    Configure(9, "LINE", "K1000", "3");
    Configure(10, "BACK", "K4000", "24x8");
    SignInfoOf(4).Model = "K4000";  // configured but not used: not listed

    gSuperCopyMode = kFalse;
    RouteToolLists g = RouteToolSignLists();
    ASSERT_EQ(g.targets.size(), 2u);
    EXPECT_EQ(g.targets[0].line, "9\tLINE    \t3     ");
    EXPECT_EQ(g.targets[1].address, 10);
    ASSERT_EQ(g.masters.size(), 2u);
    EXPECT_EQ(g.masters[0].line, "2    FRONT      112x16");
    EXPECT_EQ(g.masters[1].address, 5);
    EXPECT_TRUE(g.targetsSelected);
    EXPECT_EQ(RouteToolCaptions().caption, LangText("S2900", "Generate routenumbers"));

    gSuperCopyMode = kTrue;
    RouteToolLists c = RouteToolSignLists();
    std::vector<int16_t> targets, masters;
    for (const RouteToolSign& s : c.targets) targets.push_back(s.address);
    for (const RouteToolSign& s : c.masters) masters.push_back(s.address);
    EXPECT_EQ(targets, (std::vector<int16_t>{2, 5, 10}));
    EXPECT_EQ(masters, (std::vector<int16_t>{2, 5, 10}));
    EXPECT_FALSE(c.targetsSelected);
    EXPECT_EQ(RouteToolCaptions().from, "Copy text from sign:");
}

TEST_F(RouteTools, TheZoomDialogStartsFromTheSignsZoomAndOkStoresTheChoice) {
    SignInfo& s = SignInfoOf(2);
    for (auto [zoom, start] : {std::pair<int32_t, int16_t>{0, 0}, {1, 1}, {4, 4}, {7, 0}}) {
        s.Zoom = zoom;
        EXPECT_EQ(SignScaleStart(), start) << zoom;
    }
    for (auto [chosen, dotSize] : {std::pair<int16_t, int16_t>{3, 2}, {1, 4}, {4, 1}, {0, 5}}) {
        const int painted = window.shown;
        ApplySignScale(chosen);
        EXPECT_EQ(s.Zoom, chosen);
        EXPECT_EQ(s.DotSize, dotSize);
        EXPECT_EQ(window.shown, painted + 1);
    }
    // A selected area keeps its frame on the picture.
    gAreaSelected = kTrue;
    gEditorActive = 2;
    window.frames.clear();
    ApplySignScale(2);
    EXPECT_EQ(window.frames, (std::vector<int32_t>{0xFFFFFF}));

    // The sample: every lit dot as the picture paints it at that zoom.
    SetGraphicPixel(0, 0, 0, kTrue);
    SetGraphicPixel(0, 3, 1, kTrue);
    for (int16_t zoom = 1; zoom <= 4; ++zoom) {
        std::vector<std::array<int32_t, 4>> rects;
        ForEachSampleRect(zoom, [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { rects.push_back({x1, y1, x2, y2}); });
        std::vector<std::array<int32_t, 4>> expected;
        for (auto [col, row] : {std::pair<int, int>{1, 1}, {4, 2}}) {
            const DotShape d = DotShapeAt(col, row, zoom);
            for (int i = 0; i < d.count; ++i) expected.push_back({d.rects[i].x1, d.rects[i].y1, d.rects[i].x2, d.rects[i].y2});
        }
        EXPECT_EQ(rects, expected) << zoom;
    }
}

class DefaultFonts : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        gSettingsFile = dir.file("kivar.lib");
        testutil::WriteFile(gSettingsFile, testutil::ReadFile(std::string(KIVAR_DATA_DIR) + "/kivar.lib"));
        ReadSignFontSection();
        gFontCount = 3;
        gFontList = {"", "1 Normal 07", "7 Normal 16", "e Route no. 16"};
    }
    void TearDown() override { ResetAllState(); }
    testutil::TempDir dir;
    FakeUi ui;
};

TEST_F(DefaultFonts, OkRewritesTheSectionOnlyWhenAPairChanged) {
    const std::string original = testutil::ReadFile(gSettingsFile);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    std::filesystem::last_write_time(gSettingsFile, old);

    DefaultFontsWork w = LoadDefaultFontsWork();
    EXPECT_EQ(w.Start(16), "7");
    EXPECT_EQ(w.Route(16), "e");
    EXPECT_FALSE(SaveDefaultFonts(w));
    EXPECT_EQ(std::filesystem::last_write_time(gSettingsFile), old);

    // Height 16 takes the route-number font 1: that one line changes, every
    // other byte stays.
    w.Route(16) = "1";
    ASSERT_TRUE(SaveDefaultFonts(w));
    std::string expected = original;
    const std::string pair = "Start- and routenumber font for 16-height sign\r\n7,e\r\n";
    const size_t at = expected.find(pair);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, pair.size(), "Start- and routenumber font for 16-height sign\r\n7,1\r\n");
    EXPECT_EQ(testutil::ReadFile(gSettingsFile), expected);
    EXPECT_EQ(DefaultRouteNoFontOfHeight(16), "1");
    EXPECT_TRUE(ui.messages.empty());

    EXPECT_EQ(FontListEntryOf("e"), 3);
    EXPECT_EQ(FontListEntryOf("x"), 0);
    const std::vector<std::string> heights = FontDialogHeights();
    ASSERT_EQ(heights.size(), 26u);
    EXPECT_EQ(heights.front(), "07");
    EXPECT_EQ(heights.back(), "32");
    EXPECT_EQ(DefaultFontsHint("Height", "&Save"),
              "Select height to change font, save the changes by clicking 'Save'");
}

// With codes the tools name each destination by its code as the list shows
// it (leading zeros, letters in the settings' letter case), in the
// question and in the message of a Cancel; the codes themselves stay as
// they were.
TEST_F(RouteTools, WithCodesTheQuestionsAndTheCancelNameTheDestinationsByTheirCodes) {
    gTxlVersion = 7;
    gDestCodesOn = kTrue;
    struct Case {
        const char* code;
        const char* named;
    };
    const Case cases[] = {{"0190", "0190"}, {"1Ab2", "1Ab2"}, {"12  ", "12"}, {"0012", "0012"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        gDestList[1].Code = c.code;
        gDestList[3].Code = "0300";
        // Destination 1 holds a route number on LINE already.
        Holds(1, 9, "5");
        const auto before = gDestList;
        CancellingUi cancelling([&] { return !tools.asked.empty(); });
        tools.answers = {kReplaceYes};
        tools.asked.clear();
        OpenRouteTool();
        GenerateRouteNumbers(2, {9}, tools);
        ASSERT_EQ(tools.asked.size(), 1u);
        EXPECT_EQ(tools.asked[0], std::string("Sign 9, LINE / Destination ") + c.named +
                                      " already exists, change it ?\r\nRoute number: 5 becomes 12.");
        ASSERT_EQ(cancelling.messages.size(), 1u);
        EXPECT_EQ(cancelling.messages[0].text,
                  std::string("Route-number generation cancelled after Destination ") + c.named +
                      ": the destinations up to it hold their route numbers on the chosen signs, the ones after it "
                      "are as they were.");
        EXPECT_EQ(testentry::TextOf(gDestList[1], 9), "\xffLINE# 12");
        // Read back by its stored code: the same destination, its code as it was.
        int16_t found = 0;
        ASSERT_TRUE(FindDestByCode(c.code, found));
        EXPECT_EQ(found, 1);
        EXPECT_TRUE(SameRecord(gDestList[3], before[3]));
    }
}

// A generation from a sign whose pages hold no route number anywhere writes
// nothing and says so.
TEST_F(RouteTools, AGenerationThatFindsNoRouteNumberSaysSo) {
    const auto before = gDestList;
    OpenRouteTool();
    GenerateRouteNumbers(5, {9}, tools);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No destination holds a route number on REAR (sign 5): nothing was generated.");
    EXPECT_TRUE(tools.asked.empty());
    for (int n = 0; n < kDestCount; ++n) ASSERT_TRUE(SameRecord(gDestList[n], before[n])) << n;
    EXPECT_EQ(gDocumentModified, kFalse);
}

// Each sign of a destination is asked about on its own: No for one sign
// leaves that sign as it was and goes on with the destination's other
// signs.
TEST_F(RouteTools, NoForOneSignOfADestinationWritesItsOtherSigns) {
    for (int16_t n : {int16_t{1}, int16_t{3}}) {
        Holds(n, 9, "5");
        Holds(n, 10, "OLD");
    }
    const auto before = gDestList;
    tools.answers = {kReplaceNo, kReplaceYes, kReplaceYes, kReplaceNo};
    OpenRouteTool();
    GenerateRouteNumbers(2, {9, 10}, tools);
    ASSERT_EQ(tools.asked.size(), 4u);
    // Destination 1: LINE No, BACK Yes; destination 3: LINE Yes, BACK No.
    EXPECT_EQ(testentry::TextOf(gDestList[1], 9), testentry::TextOf(before[1], 9));
    EXPECT_EQ(testentry::TextOf(gDestList[1], 10), "\xff" "BACK# 12");
    EXPECT_EQ(testentry::TextOf(gDestList[3], 9), "\xffLINE# 7A");
    EXPECT_EQ(testentry::TextOf(gDestList[3], 10), testentry::TextOf(before[3], 10));
}

// Super copy asks only where it replaces what the target held, naming the
// sign's pages; a copy of the very pages the target holds asks nothing, and
// an answer to all holds for its own run alone.
TEST_F(RouteTools, SuperCopyAsksOnlyWhereItReplacesWhatTheTargetHeldAndEachRunAsksAfresh) {
    tools.answers = {kReplaceYesToAll};
    OpenRouteTool();
    SuperCopy(2, {5}, tools);
    // Destination 3's REAR held "OLD": the only question.
    ASSERT_EQ(tools.asked.size(), 1u);
    EXPECT_EQ(tools.asked[0].substr(0, tools.asked[0].find("\r")),
              "Sign 5, REAR / Destination 3, text 1 already exists, replace ?");
    // REAR holds FRONT's pages everywhere now: nothing to ask.
    tools.asked.clear();
    OpenRouteTool();
    SuperCopy(2, {5}, tools);
    EXPECT_TRUE(tools.asked.empty());
    // REAR of destination 1 changed since: the next run asks again, the
    // answer to all of the run before holding no more.
    SetDestSignField(1, 5, 1, "NEW");
    SetDestSection(1, 5, 1, "\x0d");
    tools.answers = {kReplaceNo};
    OpenRouteTool();
    SuperCopy(2, {5}, tools);
    ASSERT_EQ(tools.asked.size(), 1u);
    EXPECT_EQ(tools.asked[0], "Sign 5, REAR / Destination 1, text 1 already exists, replace ?\r\nREAR: page 1 is replaced.");
    EXPECT_EQ(testentry::TextOf(gDestList[1], 5), "\xff" "REAR# NEW");
}

}  // namespace
