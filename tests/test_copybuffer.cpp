// The copy buffers of whole entries: copying the selected list lines and
// pasting them back under their own or an asked number.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "app/copybuffer.h"
#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/records.h"
#include "data/settings.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "support/fake_ui.h"
#include "support/screen_scene.h"

using namespace kv;

namespace {

class CopyBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        testutil::Scene().destListActive = kTrue;
        gExtraPerSign = kTrue;
    }
    void TearDown() override { ResetAllState(); }

    static void Dest(int16_t n, const std::string& text) {
        DestRecord& r = gDestList[static_cast<size_t>(n)];
        r.Text = "\xff" "FRONT# " + text;
        r.SignData = "\xff\x02" + text;
        r.ChangeTime = 5;
        r.Code = PadCode(std::to_string(n));
        PlaceListLine(r.Text, n, DestList);
    }
    static void Extra(int16_t n, const std::string& text) {
        DestRecord& r = gExtraList[static_cast<size_t>(n)];
        r.Text = "\xff" "FRONT# " + text;
        r.SignData = "\xff\x02" + text;
        PlaceListLine(r.Text, n, ExtraList);
    }
    // With codes: destinations 1 ONE and 2 TWO under the codes given, their
    // lines in code order.
    static void CodesProject(const std::string& one, const std::string& two) {
        gTxlVersion = 6;
        gDestCodesOn = kTrue;
        Dest(1, "ONE");
        Dest(2, "TWO");
        gDestList[1].Code = PadCode(one);
        gDestList[2].Code = PadCode(two);
        DestList.Clear();
        for (int16_t n : {1, 2}) PlaceListLine(gDestList[static_cast<size_t>(n)].Text, n, DestList);
    }
    static std::string Line(const ListModel& list, int16_t n) { return list.List(FindListIndexByNumber(list, n)); }
    // Answers the number prompts in turn and records them.
    NumberAsker Answers(std::deque<std::string> answers) {
        return [this, answers](const std::string& prompt, const std::string& title,
                               const std::string& proposed) mutable {
            asked.push_back(prompt + "|" + title + "|" + proposed);
            if (answers.empty()) return std::string();
            std::string a = answers.front();
            answers.pop_front();
            return a;
        };
    }

    std::vector<std::string> Said() const {
        std::vector<std::string> texts;
        for (const RecordedMessage& m : ui.messages) texts.push_back(m.text);
        return texts;
    }

    FakeUi ui;
    std::vector<std::string> asked;
};

TEST_F(CopyBufferTest, AFreeNumberTakesTheRecordWithoutAQuestion) {
    for (int16_t n : {1, 2, 3, 5}) Dest(n, "D" + std::to_string(n));
    CopyDestRecords({Line(DestList, 5)});
    ASSERT_TRUE(DestBufferFilled());
    const DestRecord copied = gDestList[5];
    gDestList[5] = DestRecord{};
    DestList.RemoveItem(FindListIndexByNumber(DestList, 5));

    PasteDestRecords(Answers({}));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(gDestList[5].Text, copied.Text);
    EXPECT_EQ(gDestList[5].SignData, copied.SignData);
    EXPECT_EQ(gDestList[5].Code, "5   ");
    EXPECT_EQ(gDestList[5].ChangeTime, 5);
    // The line stands in number order, the last still naming the highest.
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"   1   FRONT# D1", "   2   FRONT# D2", "   3   FRONT# D3",
                                                           "   5   FRONT# D5"}));
}

TEST_F(CopyBufferTest, ATakenNumberAsksUntilAFreeNumberInTheTableIsGiven) {
    for (int16_t n = 1; n <= 7; ++n) Dest(n, "D" + std::to_string(n));
    CopyDestRecords({Line(DestList, 2), Line(DestList, 5)});
    // Letters, a taken number, numbers outside the table (0 is the default
    // destination's): each said, and asked again.
    PasteDestRecords(Answers({"abc", "3", "10000", "-1", "0", " 17 ", "", "x"}));
    ASSERT_EQ(asked.size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(asked[i], "Enter new destnumber|Kivar32|8") << i;
    EXPECT_EQ(asked[6], "Enter new destnumber|Kivar32|18");
    const std::string range = "Type a number from 1 to 9999.";
    EXPECT_EQ(Said(), (std::vector<std::string>{range, "Destination 3 exists", range, range, range}));
    EXPECT_FALSE(gDestList[0].Text == gDestList[2].Text);
    // 2 went to 17 with its number as code; 5 was skipped by the empty answer.
    EXPECT_EQ(gDestList[17].Text, gDestList[2].Text);
    EXPECT_EQ(gDestList[17].SignData, gDestList[2].SignData);
    EXPECT_EQ(gDestList[17].Code, "17  ");
    EXPECT_EQ(gDestList[2].Code, "2   ");
    EXPECT_EQ(DestList.ListCount(), 8);
    EXPECT_EQ(LastUsedNumber(DestList), 17);
    EXPECT_TRUE(gDestList[8].Text.empty());

    // The buffer stays: a second paste asks again, now proposing 18.
    asked.clear();
    PasteDestRecords(Answers({"9.4", "20"}));
    EXPECT_EQ(asked.at(0), "Enter new destnumber|Kivar32|18");
    EXPECT_EQ(gDestList[9].Code, "9   ");
    EXPECT_EQ(gDestList[20].Text, gDestList[5].Text);
}

TEST_F(CopyBufferTest, AListThatEndsAtTheLastNumberProposesAFreeOneOrSaysThatNoneIsLeft) {
    gTextS102 = "No free number left!";
    for (int16_t n = 1; n < kDestCount; ++n) Dest(n, "D" + std::to_string(n));
    CopyDestRecords({Line(DestList, 5), Line(DestList, 7), Line(DestList, 9999)});

    // Every number in use: nothing is asked, and one message says which
    // records were not pasted.
    EXPECT_EQ(PasteDestRecords(Answers({"10000"})), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Said(),
              std::vector<std::string>{"No free number left!\r\n3 destinations were not pasted, the first of them 5."});
    EXPECT_EQ(DestList.ListCount(), kDestCount - 1);

    // One number free: it is proposed; 9999 and 10000 are refused with the
    // reason; the free one takes the first record, and none is left for
    // the others.
    ui.messages.clear();
    gDestList[40] = DestRecord{};
    DestList.RemoveItem(FindListIndexByNumber(DestList, 40));
    EXPECT_EQ(PasteDestRecords(Answers({"9999", "10000", "40"})), 1);
    EXPECT_EQ(asked, std::vector<std::string>(3, "Enter new destnumber|Kivar32|40"));
    EXPECT_EQ(Said(), (std::vector<std::string>{
                          "Destination 9999 exists", "Type a number from 1 to 9999.",
                          "No free number left!\r\n2 destinations were not pasted, the first of them 7."}));
    EXPECT_EQ(gDestList[40].Text, gDestList[5].Text);
    EXPECT_EQ(gDestList[40].Code, "40  ");

    // The same for extra texts.
    for (int16_t n = 1; n < kExtraCount; ++n) Extra(n, "E" + std::to_string(n));
    CopyExtraRecords({Line(ExtraList, 12)});
    ui.messages.clear();
    asked.clear();
    EXPECT_EQ(PasteExtraRecords(Answers({"1000"})), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Said(), std::vector<std::string>{"No free number left!\r\nExtra text 12 was not pasted."});
}

TEST_F(CopyBufferTest, WithCodesTheLinesNameTheirDestinationsByCode) {
    CodesProject("1", "AB");
    ASSERT_EQ(DestList.List(1).substr(0, 4), "AB  ");
    CopyDestRecords({DestList.List(1)});
    PasteDestRecords(Answers({"3"}));
    EXPECT_EQ(gDestList[3].Text, gDestList[2].Text);
    // The new line shows the code the record took, in code order.
    EXPECT_EQ(DestList.Lines(), (std::vector<std::string>{"1    FRONT# ONE", "3    FRONT# TWO", "AB   FRONT# TWO"}));
}

TEST_F(CopyBufferTest, WithCodesTheAnswerIsACodeTakenAsTheNumberBoxTakesIt) {
    CodesProject("0100", "0110");
    struct Case {
        std::vector<std::string> answers;
        std::vector<std::string> said;
        std::string code;  // the code stored, "" none
    };
    const std::string rule = "Type a code of up to 4 characters, each one the project allows at its place.";
    const Case cases[] = {
        // Leading zeros stay: the code is the one typed.
        {{"0145"}, {}, "0145"},
        // An existing code is that destination: said, and asked again.
        {{"0110", "0146"}, {"Destination 0110 exists"}, "0146"},
        // Lower case takes the case the settings write; a character not
        // allowed at its place, or a code too long, is asked again.
        {{"x1", "01234", "0a1"}, {rule, rule}, "0A1 "},
        // No answer pastes nothing.
        {{""}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.front());
        ui.messages.clear();
        asked.clear();
        CopyDestRecords({DestList.List(1)});
        const int before = DestList.ListCount();
        std::set<std::string> inUse;
        for (int n = 1; n < 40; ++n) inUse.insert(Trim(gDestList[static_cast<size_t>(n)].Code));
        PasteDestRecords(Answers({c.answers.begin(), c.answers.end()}));
        // The number proposed is a code no destination has (not a record
        // number).
        ASSERT_FALSE(asked.empty());
        const std::string proposed = asked.front().substr(asked.front().rfind('|') + 1);
        EXPECT_EQ(inUse.count(proposed), 0u) << proposed;
        EXPECT_EQ(proposed.size(), 4u) << proposed;
        int16_t holder = 0;
        EXPECT_EQ(Said(), c.said);
        if (c.code.empty()) {
            EXPECT_EQ(DestList.ListCount(), before);
            continue;
        }
        ASSERT_TRUE(FindDestByCode(c.code, holder));
        EXPECT_EQ(gDestList[static_cast<size_t>(holder)].Text, gDestList[2].Text);
        EXPECT_EQ(DestList.ListCount(), before + 1);
    }
}

TEST_F(CopyBufferTest, ExtraTextsPasteInOneToNineHundredNinetyNine) {
    for (int16_t n : {1, 2}) Extra(n, "E" + std::to_string(n));
    CopyExtraRecords({Line(ExtraList, 1)});
    ASSERT_TRUE(ExtraBufferFilled());
    PasteExtraRecords(Answers({"0", "1000", "2", "999"}));
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0], "Enter new extranumber|Kivar32|3");
    const std::string range = "Type a number from 1 to 999.";
    EXPECT_EQ(Said(), (std::vector<std::string>{range, range, "Extra text 2 exists"}));
    EXPECT_EQ(gExtraList[999].Text, gExtraList[1].Text);
    EXPECT_TRUE(gExtraList[0].Text.empty());
    // Extra texts keep their code.
    EXPECT_EQ(gExtraList[999].Code, gExtraList[1].Code);
    EXPECT_EQ(Line(ExtraList, 999), " 999   FRONT# E1");
}

TEST_F(CopyBufferTest, AnExtraTextBufferOfTheOtherPerSignModeIsDropped) {
    Dest(1, "D1");
    Extra(1, "E1");
    CopyDestRecords({Line(DestList, 1)});
    CopyExtraRecords({Line(ExtraList, 1)});
    SetCopyBufferTexts({"dropped", "d?", "e?"});

    // The same mode keeps it, without a message.
    CheckCopyBuffer();
    EXPECT_TRUE(ExtraBufferFilled());
    EXPECT_TRUE(ui.messages.empty());

    gExtraPerSign = kFalse;
    CheckCopyBuffer();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "dropped");
    EXPECT_EQ(ui.messages[0].style, vbInformation);
    EXPECT_EQ(ui.messages[0].title, kMsgTitle);
    EXPECT_FALSE(ExtraBufferFilled());
    EXPECT_TRUE(DestBufferFilled());

    // Nothing is left to paste of the extra texts.
    gExtraList[1] = DestRecord{};
    PasteExtraRecords(Answers({}));
    EXPECT_TRUE(gExtraList[1].Text.empty());
}

}  // namespace
