// The plan of a command that writes stored entries: the question read off
// it (what it replaces, deletes, moves or changes of an entry the window
// does not show), the asking (Yes and No about one entry; Yes to all and No
// to all holding for one run), and the applier (nothing written where a
// record moved on since the plan; gaps opened and closed; the list lines
// following).
#include <gtest/gtest.h>

#include "app/plan.h"
#include "app/screenentry.h"
#include "data/destcodes.h"
#include "data/headmode.h"
#include "data/language.h"
#include "data/signdata.h"
#include "support/entry_state.h"
#include "support/screen_scene.h"

using namespace kv;

namespace {

// FRONT (2, graphic), REAR (5, graphic), LINE (7, route number).
class PlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        testentry::ResetAll();
        testentry::GraphicSign(2, "FRONT", 96, 16, 0);
        testentry::GraphicSign(5, "REAR", 96, 8, 1);
        testentry::RouteNumberSign(7, "LINE");
        gCurrentSign = 2;
        gLanguageFile = std::string(KIVAR_DATA_DIR) + "/English.lng";
        gLanguage = "English";
        gTextS105 = "The text or graphic of the open entry has been changed.";
        gTextS106 = "These changes will be lost.";
        gTextS107 = "Do you want to continue?";
    }
    void TearDown() override { testentry::ResetAll(); }

    // Destination n with FRONT pages, REAR pages, a route number, a change
    // time and Blackout.
    static void Store(int16_t n, const std::vector<std::string>& front, const std::vector<std::string>& rear,
                      const std::string& route = {}, int16_t time = 3, bool blackout = false) {
        DestRecord& r = DestAt(n);
        r = DestRecord{};
        const auto sign = [&r, time](int16_t address, const std::string& name, const std::vector<std::string>& pages) {
            if (pages.empty()) return;
            std::string text = "\xff" + name, data = SectionKey(address);
            for (size_t i = 0; i < pages.size(); ++i) {
                text += "# " + pages[i];
                if (i > 0) data += std::string{kPageMark, static_cast<char>(time)};
                data += pages[i];
            }
            r.Text += text;
            r.SignData += data;
        };
        sign(2, "FRONT", front);
        sign(5, "REAR", rear);
        if (!route.empty()) sign(7, "LINE", {route});
        r.ChangeTime = time;
        r.Flag = VbBool(blackout);
        r.Code = PadCode(std::to_string(n));
        if (!r.Text.empty()) PlaceListLine(r.Text, n, DestList);
    }
    // The window: the number box names `named`, the pictures show `shown`
    // (0: none), at `page`.
    static void Window(int16_t named, int16_t shown, int16_t page = 1) {
        if (shown > 0) {
            NameEntry(shown);
            NoteShownEntry();
        }
        NameEntry(named);
        SetPage(page);
    }
    // What a Save of FRONT page `page` (and REAR, where given) into entry
    // n writes, with the window's time and Blackout.
    static void SaveInto(Plan& plan, int16_t n, int16_t page, const std::string& front, int16_t time, bool blackout,
                         const std::optional<std::string>& rear = std::nullopt) {
        EntryPlan& e = plan.Entry(true, n);
        const auto write = [&e, page, time](int16_t address, const std::string& name, const std::string& value) {
            if (value.empty()) {
                DeleteSectionPageIn(e.after.SignData, address, page);
                RemoveSignField(e.after, address, page);
                return;
            }
            SetSectionPageAt(e.after.SignData, address, page, value, time);
            SetSignField(e.after, address, page, value);
            (void)name;
        };
        write(2, "FRONT", front);
        if (rear) write(5, "REAR", *rear);
        e.after.ChangeTime = time;
        e.after.Flag = VbBool(blackout);
    }

    testentry::Window window;
    testmarkup::Ui ui;
};

TEST_F(PlanTest, TheQuestionNamesWhatChangesOfAnEntryTheWindowDoesNotShow) {
    struct Case {
        const char* name;
        int16_t named, shown, page;
        std::string front;                // FRONT's page written ("" deletes it)
        std::optional<std::string> rear;  // REAR's, where written
        int16_t time;
        bool blackout;
        std::string question;  // "" asks nothing
    };
    const std::string head1 = "Destination 3, text 1 already exists, replace ?";
    const Case cases[] = {
        {"the entry the window shows whole: the user sees it", 3, 3, 1, "NEW", std::nullopt, 5, false, ""},
        {"named by a click while the pictures show another", 3, 1, 1, "NEW", std::nullopt, 3, false,
         head1 + "\r\nFRONT: page 1 is replaced.\r\nChange time: 5 s becomes 3 s.\r\nBlackout: on becomes off."},
        {"page 2 replaced: the question names page 2", 3, 1, 2, "NEW", std::nullopt, 5, true,
         "Destination 3, text 2 already exists, replace ?\r\nFRONT: page 2 is replaced."},
        {"exactly what the page holds: nothing is asked", 3, 1, 1, "F3A", std::nullopt, 5, true, ""},
        {"a page added replaces nothing", 3, 1, 4, "F3D", std::nullopt, 5, true, ""},
        {"only the Blackout changes", 3, 1, 1, "F3A", std::nullopt, 5, false,
         "Destination 3 already exists, change it ?\r\nBlackout: on becomes off."},
        {"an emptied sign: the page goes, those after it move up", 3, 1, 1, "", std::nullopt, 5, true,
         head1 + "\r\nFRONT: page 1 is deleted, pages 2 to 3 move up to 1 to 2."},
        {"two signs, in the order of their addresses", 3, 1, 1, "NEW", std::string("NEWR"), 5, true,
         head1 + "\r\nFRONT: page 1 is replaced.\r\nREAR: page 1 is replaced."},
        {"the pictures show none", 3, 0, 1, "NEW", std::nullopt, 5, true, head1 + "\r\nFRONT: page 1 is replaced."},
        {"an entry that holds nothing", 9, 1, 1, "NEW", std::nullopt, 5, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testentry::ResetAll();
        SetUp();
        Store(1, {"F1A"}, {"R1"});
        Store(3, {"F3A", "F3B", "F3C"}, {"R3"}, "33", 5, true);
        Window(c.named, c.shown, c.page);
        Plan plan(PlanCommand::Save);
        SaveInto(plan, c.named, c.page, c.front, c.time, c.blackout, c.rear);
        EXPECT_EQ(PlanQuestion(plan), c.question);
        EXPECT_EQ(PlanChanges(plan).empty(), c.question.empty());
    }
}

TEST_F(PlanTest, RouteNumbersCodesAndExtraTextsAreNamedAsTheUserKnowsThem) {
    // The route-number sign's one text, and the route number kept per
    // destination.
    Store(2, {"F2A", "F2B"}, {}, "44");
    Window(2, 1);
    {
        Plan plan(PlanCommand::TextImport);
        EntryPlan& e = plan.Entry(true, 2);
        RemoveSignField(e.after, 7, 1);
        DeleteSectionPageIn(e.after.SignData, 7, 1);
        EXPECT_EQ(PlanQuestion(plan), "Destination 2 already exists, change it ?\r\nRoute number 44 is deleted.");
    }
    gLineNoTableOn = kTrue;
    gLineNoTable[2] = "12";
    {
        Plan plan(PlanCommand::RouteGeneration);
        plan.Entry(true, 2).routeAfter = "13";
        EXPECT_EQ(PlanChanges(plan), std::vector<std::string>{"Route number: 12 becomes 13."});
    }
    // With codes a destination is named by its code.
    gTxlVersion = 6;
    gDestCodesOn = kTrue;
    DestAt(2).Code = "0145";
    {
        // Written at the entry's own time, or the question says so.
        Plan plan(PlanCommand::TextImport);
        SetSectionPageAt(plan.Entry(true, 2).after.SignData, 2, 1, "X", 3);
        EXPECT_EQ(PlanQuestion(plan), "Destination 0145, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced.");
        plan.Entry(true, 2).after.Code = "0146";
        EXPECT_EQ(PlanChanges(plan).back(), "Code: 0145 becomes 0146.");
    }
    // An extra text as the window names it.
    ExtraAt(4).Text = "\xff" "FRONT# X";
    ExtraAt(4).SignData = SectionKey(2) + "X";
    Plan plan(PlanCommand::TextImport);
    SetSectionPageIn(plan.Entry(false, 4).after.SignData, 2, 1, "Y");
    EXPECT_EQ(PlanQuestion(plan), "Extra text no. 4, text 1 already exists, replace ?\r\nFRONT: page 1 is replaced.");
}

TEST_F(PlanTest, RemoveNamesWhatTheSignsShowAndWhatTheBoxNames) {
    Store(2, {"F2A", "F2B"}, {"R2"}, "44");
    Store(5, {"F5"}, {});
    const auto removePage1 = [] {
        Plan plan(PlanCommand::Remove);
        EntryPlan& e = plan.Entry(true, 2);
        for (int16_t a : {2, 5}) {
            DeleteSectionPageIn(e.after.SignData, a, 1);
            RemoveSignField(e.after, a, 1);
        }
        return plan;
    };
    Window(2, 2);
    EXPECT_EQ(PlanQuestion(removePage1()), "");
    Window(5, 2);
    EXPECT_EQ(PlanQuestion(removePage1()),
              "The signs show Destination 2; the number box names Destination 5.\r\nRemove changes Destination 2:\r\n"
              "FRONT: page 1 is deleted, page 2 becomes page 1.\r\nREAR: page 1 is deleted.\r\nRemove ?");
}

TEST_F(PlanTest, EditsDroppedAreNamedWithTheEntryAndTheSigns) {
    Store(3, {"F3A"}, {"R3"});
    Window(3, 3);
    // FRONT came up with its page, and the user emptied it since: an edit
    // no Save stored.
    NoteShownPage(0, 2, 1, "F3A");
    Plan leave(PlanCommand::Leave);
    ASSERT_EQ(leave.EditsLost(), std::vector<int16_t>{2});
    EXPECT_EQ(PlanQuestion(leave),
              "The text or graphic of the open entry has been changed.\rDestination 3: FRONT\rThese changes will be lost."
              "\rDo you want to continue?");
    ui.answers = {vbCancel};
    EXPECT_FALSE(AskPlan(leave));
    // A paste into an entry the window does not show leaves the edit; one
    // into the entry it shows drops it.
    Plan elsewhere(PlanCommand::Paste);
    elsewhere.Entry(true, 8).after = DestAt(3);
    EXPECT_TRUE(elsewhere.EditsLost().empty());
    Plan here(PlanCommand::Paste);
    SetSectionPageIn(here.Entry(true, 3).after.SignData, 2, 1, "P");
    EXPECT_EQ(here.EditsLost(), std::vector<int16_t>{2});
    // The window's own Save stores them.
    Plan save(PlanCommand::Save);
    SetSectionPageIn(save.Entry(true, 3).after.SignData, 2, 1, "P");
    EXPECT_TRUE(save.EditsLost().empty());
}

// The host's answers, in turn, and what it was asked through.
class AnsweringUi : public testmarkup::Ui {
public:
    int32_t ReplaceQuestion(const std::string& q) override {
        asked.push_back("all: " + q.substr(0, q.find('\r')));
        return Next();
    }
    int32_t ReplaceQuestionOne(const std::string& q) override {
        asked.push_back("one: " + q.substr(0, q.find('\r')));
        return Next();
    }
    int32_t Next() {
        const int32_t a = replies.empty() ? -1 : replies.front();
        if (!replies.empty()) replies.pop_front();
        return a;
    }
    std::deque<int32_t> replies;
    std::vector<std::string> asked;
};

TEST_F(PlanTest, AnAnswerToAllHoldsForItsOwnRunOnly) {
    AnsweringUi host;
    for (int16_t n = 1; n <= 4; ++n) Store(n, {"F" + std::to_string(n)}, {});
    Window(9, 0);
    const auto replace = [](int16_t n) {
        Plan plan(PlanCommand::TextImport);
        SetSectionPageIn(plan.Entry(true, n).after.SignData, 2, 1, "NEW");
        return plan;
    };
    const auto fresh = [] {
        Plan plan(PlanCommand::TextImport);
        SetSectionPageIn(plan.Entry(true, 20).after.SignData, 2, 1, "NEW");
        return plan;
    };
    {
        PlanRun run(PlanCommand::TextImport, PlanRun::Scope::EntryByEntry);
        host.replies = {kPlanYesToAll};
        EXPECT_TRUE(AskPlan(replace(1), run));
        EXPECT_TRUE(AskPlan(replace(2), run));
        EXPECT_EQ(host.asked.size(), 1u);
        EXPECT_EQ(run.AnswerToAll(), kPlanYesToAll);
    }
    {
        // The next run asks again; No to all skips what would replace, not
        // what replaces nothing.
        PlanRun run(PlanCommand::TextImport, PlanRun::Scope::EntryByEntry);
        host.replies = {kPlanNoToAll};
        EXPECT_FALSE(AskPlan(replace(3), run));
        EXPECT_FALSE(AskPlan(replace(4), run));
        EXPECT_TRUE(AskPlan(fresh(), run));
        EXPECT_EQ(host.asked.size(), 2u);
    }
    // About one entry: Yes and No alone, every time.
    host.asked.clear();
    host.replies = {kPlanYesToAll, kPlanNo};
    PlanRun one(PlanCommand::TextImport);
    EXPECT_TRUE(AskPlan(replace(1), one));
    EXPECT_EQ(one.AnswerToAll(), -1);
    EXPECT_FALSE(AskPlan(replace(1), one));
    EXPECT_EQ(host.asked, (std::vector<std::string>{"one: Destination 1, text 1 already exists, replace ?",
                                                    "one: Destination 1, text 1 already exists, replace ?"}));
}

TEST_F(PlanTest, TheApplierWritesThePlanOrNothing) {
    Store(3, {"F3A"}, {"R3"});
    Store(4, {"F4"}, {});
    Store(5, {"F5"}, {});
    Window(9, 0);
    Plan plan(PlanCommand::Paste);
    EntryPlan& e = plan.Entry(true, 3);
    SetSectionPageIn(e.after.SignData, 2, 1, "NEW");
    SetSignField(e.after, 2, 1, "NEW");
    const DestRecord after = e.after;
    // The record moved on since the plan: nothing is written.
    DestAt(3).Flag = kTrue;
    EXPECT_FALSE(ApplyPlan(plan));
    EXPECT_EQ(DestAt(3).Text, "\xff" "FRONT# F3A\xff" "REAR# R3");
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().text.find("Destination 3"), std::string::npos);
    DestAt(3).Flag = kFalse;
    gDocumentModified = kFalse;
    ASSERT_TRUE(ApplyPlan(plan));
    EXPECT_EQ(DestAt(3).Text, after.Text);
    EXPECT_EQ(DestList.List(SelectListItemForRecord(true, 3)).substr(7), "FRONT# NEW" "REAR# R3");
    EXPECT_TRUE(gDocumentModified);

    // An insert at 4: 4 and 5 move up, 4 holds the new entry.
    Plan insert(PlanCommand::InsertBefore);
    insert.opens = PlanShift{true, 4, 5};
    EntryPlan& fresh = insert.Entry(true, 4);
    EXPECT_TRUE(fresh.before.Text.empty());
    SetSectionPageIn(fresh.after.SignData, 2, 1, "INS");
    SetSignField(fresh.after, 2, 1, "INS");
    ASSERT_TRUE(ApplyPlan(insert));
    EXPECT_EQ(GetSectionText(2, DestAt(4).SignData), "INS");
    EXPECT_EQ(GetSectionText(2, DestAt(5).SignData), "F4");
    EXPECT_EQ(GetSectionText(2, DestAt(6).SignData), "F5");
    EXPECT_EQ(DestAt(6).Code, PadCode("6"));
    EXPECT_EQ(DestList.ListCount(), 4);
    // Entry 4 emptied and its gap closed: 5 and 6 move down.
    Plan remove(PlanCommand::Remove);
    remove.Entry(true, 4).after = FreshRecord(true, 4);
    remove.closes = PlanShift{true, 4, 6};
    ASSERT_TRUE(ApplyPlan(remove));
    EXPECT_EQ(GetSectionText(2, DestAt(4).SignData), "F4");
    EXPECT_EQ(GetSectionText(2, DestAt(5).SignData), "F5");
    EXPECT_TRUE(DestAt(6).Text.empty());
    EXPECT_EQ(DestList.ListCount(), 3);
}

}  // namespace
