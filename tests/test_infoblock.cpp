/*
 * Checks the byte helpers the sign-controller image is made of, the info block built from an
 * InfoBlockInput, project globals and a command file, and how command files are found, listed and
 * checked. The fixture resets all globals, stages a data folder holding the shipped command file
 * plus the Test.kcm and Empty.kcm fixtures, and points gDataPath there, so a bare file name in
 * parentheses resolves inside it. BuildInfoBlock opens the chosen command file and closes it
 * again. A damaged, incomplete or badly valued file ends the build with an exception naming the
 * file; a missing one shows a message first. Payload walks the finished block's records by tag.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/headmode.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "files/infoblock.h"
#include "files/outbytes.h"
#include "files/outoptions.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "platform/vbfile.h"
#include "support/fake_ui.h"
#include "support/testutil.h"

using namespace kv;

namespace {

// Each int is truncated to one char, so 0xff gives byte 255; this lets expected binary output be
// written as a list of numbers.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

class InfoBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first because it would wipe the staged folder's globals set below.
        kv::ResetAllState();
        testutil::StageDataFolder(dir.path());
        for (const char* f : {"Test.kcm", "Empty.kcm"})
            testutil::WriteFile(dir.file(f), testutil::ReadFile(std::string(KIVAR_FIXTURE_DIR "/kcm/") + f));
        gDataPath = dir.path();
        gLanguageFile = dir.file("English.lng");
        gLanguage = "English";
    }
    void TearDown() override {
        // The command file is closed before the reset, so a test that stops with it open leaves
        // nothing open for the next one; several tests check FileOpenCount() is 0.
        CloseCommandFile();
        kv::ResetAllState();
    }
    // The block of the empty command file and a new project.
    InfoBlockInput EmptyProject() {
        // Empty.kcm has none of the keys, so every command text read from it is "0". The other
        // fields keep their defaults; callers change their own copy.
        gCommandFile = "(Empty.kcm)";
        InfoBlockInput in;
        in.DestGroupTable = 10;
        in.ExtraGroupTable = 410;
        in.LineNoFieldCount = 3;
        return in;
    }
    // Payload of one tag, empty when the block lacks it.
    static std::string Payload(const std::string& block, const std::string& tag) {
        // Each record is a 2-byte tag, a 2-byte little-endian length and that many payload bytes.
        // The walk stops when fewer than 4 bytes remain.
        size_t p = 0;
        while (p + 4 <= block.size()) {
            // Low byte first: length bytes 0x0e, 0x00 give 14.
            size_t len = static_cast<unsigned char>(block[p + 2]) | static_cast<unsigned char>(block[p + 3]) << 8;
            if (block.compare(p, 2, tag) == 0) return block.substr(p + 4, len);
            p += 4 + len;
        }
        return "<none>";
    }
    testutil::TempDir dir;
    FakeUi ui;
};

}  // namespace

// The expected bytes fit a value split into its low 12 bits, in the first two bytes, and its count
// of 4096s, in the fourth. For example, 1048575 = 255 * 4096 + 4095 gives ff 0f 00 ff. Anything
// from 1048576 up, or below 0, throws.
TEST(OutBytes, PointersOffsetsAndChecksums) {
    EXPECT_EQ(PointerBytes(0), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(PointerBytes(4095), Bytes({0xff, 0x0f, 0, 0}));
    EXPECT_EQ(PointerBytes(4096), Bytes({0, 0, 0, 1}));
    EXPECT_EQ(PointerBytes(1048575), Bytes({0xff, 0x0f, 0, 0xff}));
    EXPECT_THROW(PointerBytes(1048576), VbError);
    EXPECT_THROW(PointerBytes(-1), VbError);
    EXPECT_EQ(Le16(0x1234), Bytes({0x34, 0x12}));
    // Block lengths stop at 32767 (ff 7f). A counted text is a length byte plus the text, so 255
    // characters take 256 bytes and 256 characters throw.
    EXPECT_THROW(BlockLength(32768), VbError);
    EXPECT_EQ(BlockLength(32767), Bytes({0xff, 0x7f}));
    EXPECT_THROW(CountedText(std::string(256, 'a')), VbError);
    EXPECT_EQ(CountedText(std::string(255, 'a')).size(), 256u);

    // The first character is never counted.
    EXPECT_EQ(MakeChecksum(Bytes({0xff, 253})), Bytes({253}));
    // The results fit a sum of the bytes after the first, taken modulo 256, with 254 and 255
    // written as 254 followed by 0 or 1. For example, 200 + 55 = 255 gives {254, 1}, 255 + 255 =
    // 510 ≡ 254 gives {254, 0}, 128 + 128 = 256 ≡ 0 gives {0}, and the empty string gives {0}.
    EXPECT_EQ(MakeChecksum(Bytes({0xff, 254})), Bytes({254, 0}));
    EXPECT_EQ(MakeChecksum(Bytes({0, 200, 55})), Bytes({254, 1}));
    EXPECT_EQ(MakeChecksum(Bytes({7, 255, 255})), Bytes({254, 0}));  // 510
    EXPECT_EQ(MakeChecksum(Bytes({7, 128, 128})), Bytes({0}));
    EXPECT_EQ(MakeChecksum(""), Bytes({0}));

    // PutAt fills with zero bytes up to the offset and overwrites in place when the text lands
    // inside the image. Putting "Q" at 1 replaces 'b' and the size stays 6.
    std::string image = "ab";
    PutAt(image, 4, "xy");
    EXPECT_EQ(image, std::string("ab\0\0xy", 6));
    PutAt(image, 1, "Q");
    EXPECT_EQ(image, std::string("aQ\0\0xy", 6));
}

TEST_F(InfoBlockTest, EmptyCommandFileAndNewProject) {
    // For the empty project the block is 173 bytes, compared as a readable dump against the golden
    // file.
    std::string block = BuildInfoBlock(810, EmptyProject());
    EXPECT_EQ(block.size(), 173u);
    std::string diff;
    EXPECT_TRUE(testutil::MatchesGolden("infoblock/empty_kcm.txt", DumpInfoBlock(block), &diff)) << diff;
    EXPECT_TRUE(ui.messages.empty());
    // The build closed the command file it opened.
    EXPECT_EQ(gCommandFileNo, 0);
    EXPECT_EQ(FileOpenCount(), 0);
}

TEST_F(InfoBlockTest, FullProject) {
    gCommandFile = "Test set (Test.kcm)";
    gComrowMems = 9;
    gLineNumberOn = kTrue;
    gControlInfoOn = 1;
    gRouteNumberSeq = "-0123456789";
    gRouteNumberStartIndex = 2;
    gPromName = "North";
    InfoBlockInput in;
    in.DestGroupTable = 13;
    in.ExtraGroupTable = 413;
    in.RouteTable = 5000;
    in.Signs[0] = {"K4000", 112, 16, "FRONT"};
    in.Signs[1] = {"K2000_2R", 16, 16, "SIDE"};
    in.Signs[2] = {"K1000", 3, 1, "ROUTE"};
    in.Signs[3] = {"K4000", 160, 22, "REAR"};
    in.DestLastUsed = 1234;
    in.ExtraLastUsed = 5;
    in.DestCodesOn = true;
    in.ExtraPerSign = true;
    in.LineNoFieldCount = 3;
    in.AllowedCodeChars = {" 0123456789", " 0123456789AbCdEFHL", "ABC", "0123456789"};
    in.AllSignsTextA = "AB";

    std::string image(70000, 'x');
    int32_t pos = 70000;
    // The block is appended at pos and pos moves past it: 70000 + 253 = 70253. The 'x' filler
    // before it is left as it was.
    WriteInfoBlock(image, pos, in);
    EXPECT_EQ(pos, 70253);
    EXPECT_EQ(image.size(), 70253u);
    std::string block = image.substr(70000);
    std::string diff;
    EXPECT_TRUE(testutil::MatchesGolden("infoblock/full.txt", DumpInfoBlock(block), &diff)) << diff;
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(FileOpenCount(), 0);
}

TEST_F(InfoBlockTest, EdgesOfTheProjectValues) {
    // Command-row memories are kept to 1..6.
    for (auto [mems, written] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {6, 6}, {9, 6}}) {
        InfoBlockInput in = EmptyProject();
        gComrowMems = static_cast<int16_t>(mems);
        EXPECT_EQ(static_cast<int>(Payload(BuildInfoBlock(0, in), "KR")[1]), written) << mems;
    }
    // Reset so the later builds in this test do not carry the loop's last value, 9.
    gComrowMems = 1;

    // The destination range follows the highest destination in use.
    for (auto [last, dn] : {std::pair{999, Bytes({0xe7, 0x03, 3})}, {1000, Bytes({0x0f, 0x27, 4})}}) {
        InfoBlockInput in = EmptyProject();
        in.DestLastUsed = static_cast<int16_t>(last);
        EXPECT_EQ(Payload(BuildInfoBlock(0, in), "DN").substr(6), dn) << last;
    }

    // Extra texts in use add the extra-text command; a route-number command
    // is offered only without the no-route-number option and its table.
    InfoBlockInput in = EmptyProject();
    in.ExtraLastUsed = 1;
    // The KR payload here holds 3 command bytes and three counted texts. Each text is the
    // one-character "0" that Empty.kcm yields for its absent keys.
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "KR"), Bytes({0, 1, 0, 3, 0, 1, 2, 3, 1, '0', 1, '0', 1, '0'}));
    in.ExtraLastUsed = 0;
    in.LineNoTableOn = true;
    // Either the line-number table or gLineNumberOn leaves a single command.
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "KR"), Bytes({0, 1, 0, 1, 1, 1, 1, '0'}));
    in.LineNoTableOn = false;
    gLineNumberOn = kTrue;
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "KR"), Bytes({0, 1, 0, 1, 1, 1, 1, '0'}));
    gLineNumberOn = 0;

    // Own characters only when the option is exactly 1.
    gRouteNumberSeq = "XYZ";
    gRouteNumberStartIndex = 3;
    gControlInfoOn = -1;
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "LN"), Bytes({3, 0, 1, 17}) + kDefaultRouteNumberSeq);
    gControlInfoOn = 1;
    // The last byte before the characters matches their count, 3 for "XYZ".
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "LN"), Bytes({3, 0, 2, 3}) + "XYZ");

    // Text-sign flags: route-number signs count only beside a text sign.
    in.Signs[5].Model = "K1000";
    // A K1000 with no text sign beside it leaves both flag bytes 0.
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "TF"), Bytes({0, 0}));
    in.Signs[14].Model = "K2000_1R";
    // Adding the K2000_1R makes the flags 3. Removing the K1000 below leaves 1, so the text sign
    // gives 1 and the route-number sign adds 2 only beside it.
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "TF"), Bytes({3, 0}));
    in.Signs[5].Model.clear();
    EXPECT_EQ(Payload(BuildInfoBlock(0, in), "TF"), Bytes({1, 0}));

    // Without codes there is no CI; the name is empty.
    std::string block = BuildInfoBlock(0, in);
    EXPECT_EQ(Payload(block, "CI"), "<none>");
    EXPECT_EQ(Payload(block, "PN"), "");
    // The block ends with a zero-length PN, a UO record whose 2-byte payload is zero, and a
    // zero-length LE.
    EXPECT_EQ(block.substr(block.size() - 14), std::string("PN\0\0UO\x02\0\0\0LE\0\0", 14));
}

TEST_F(InfoBlockTest, CodesWithARouteNumberCommandAreCorrected) {
    InfoBlockInput in = EmptyProject();
    in.DestCodesOn = true;
    // Destination codes together with the route-number command make the build beep once and show
    // an OK-only message. It then drops that command and goes on.
    std::string block = BuildInfoBlock(0, in);
    EXPECT_EQ(ui.beeps, 1);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].style, vbOKOnly);
    EXPECT_EQ(ui.messages[0].text.rfind("Alfanumeriska destinationsnummer", 0), 0u);
    // The route-number command is left out; the build goes on.
    EXPECT_EQ(Payload(block, "KR"), Bytes({0, 1, 0, 1, 1, 1, 1, '0'}));
    // Unlike the previous test, codes are on here, so a CI record is present.
    EXPECT_EQ(Payload(block, "CI"), Bytes({0, 0, 0, 0, 0, 0, 4, 0}));
}

TEST_F(InfoBlockTest, CustomerInfoDigitRuns) {
    InfoBlockInput in;
    in.DestLastUsed = 300;
    // A run of digits is taken out wherever it stands; digits that do not
    // form the whole run do not set the bit.
    in.AllowedCodeChars = {"A0123456789B0123456789", "012345678", "", "0123456789"};
    // 300 gives 2c 01, then 4. The bit mask is 0x09 because only sets 0 and 3 hold the whole run
    // 0-9; set 1 lacks 9. Both runs are removed from set 0, leaving the counted text "AB".
    EXPECT_EQ(BuildCustomerInfo(in), Bytes({0x2c, 0x01, 4, 0x09, 2, 'A', 'B'}));
}

// A command file that cannot be read as one: bytes no text file holds (a
// project or a picture written over it), or text without any of the
// sections the block reads. Empty and blank files are command files whose
// keys are absent.
TEST_F(InfoBlockTest, ACommandFileThatIsNoCommandFileIsRefusedWithTheReason) {
    const struct {
        const char* what;
        std::string bytes;
        // The damage text shows where the bad byte was found: its offset and its value in hex.
        std::string damage;  // part of the reason, "" for none
    } cases[] = {
        {"empty", "", ""},
        {"blank lines", "\r\n  \r\n\x1A", ""},
        {"the shipped file", testutil::ReadFile(dir.file("EnglskTD.kcm")), ""},
        {"a project", "\x04\0\x0A\0" "2024-01-02", "byte 0 is the control character 04 hex"},
        {"a picture", "BM\x36\x01", "byte 3 is the control character 01 hex"},
        {"another ini file", "[Generell]\r\nSPRAAKBESKRIVNING=\"x\"\r\n[Fonts]\r\nA=1\r\n", "none of the sections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::WriteFile(dir.file("Case.kcm"), c.bytes);
        const InfoBlockInput in = EmptyProject();
        gCommandFile = "(Case.kcm)";
        // Messages are cleared per case; a refusal comes only as the exception, so none may
        // appear.
        ui.messages.clear();
        try {
            BuildInfoBlock(0, in);
            // Reached only when the file is taken, which the empty damage text expects.
            EXPECT_EQ(c.damage, "");
        } catch (const CommandFileDamaged& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(dir.file("Case.kcm") + ":\rThis command description file cannot be read as one: ", 0), 0u)
                << text;
            EXPECT_NE(c.damage, "") << text;
            if (!c.damage.empty()) EXPECT_NE(text.find(c.damage), std::string::npos) << text;
        }
        EXPECT_EQ(gCommandFileNo, 0);
        EXPECT_TRUE(ui.messages.empty());
    }
}

// A command file cut short (or written without some of its keys) would give
// the texts it lacks as "0" in the controller: it is refused with the file
// and what it lacks, wherever the cut falls. Only the keys the project's
// out-file takes count.
TEST_F(InfoBlockTest, ACommandFileCutShortIsRefusedWithWhatItLacks) {
    const std::string shipped = testutil::ReadFile(dir.file("EnglskTD.kcm"));
    // The text is cut just before the first occurrence of the marker, plus `more` bytes.
    // upTo("[IntroTexter]", 13) keeps the 13-character header and nothing after it.
    const auto upTo = [&shipped](const std::string& text, int more = 0) {
        return shipped.substr(0, shipped.find(text) + static_cast<size_t>(more));
    };
    const std::string all = "the sections [SkyltTest], [IntroTexter], [TankningFlash] and [FlashFel]";
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lacks;  // the reason says these; none: the file is taken
    } cases[] = {
        {"at 120 bytes, after a key's \"=\"", shipped.substr(0, 120),
         {all, "the key [KommandoRad] DESTNUMMER"}},
        {"at 300 bytes, inside a key", shipped.substr(0, 300),
         {"the sections [IntroTexter], [TankningFlash] and [FlashFel] and the key [SkyltTest] SELFTEST"}},
        {"after a section's header", upTo("[IntroTexter]", 13),
         {"the sections [IntroTexter], [TankningFlash] and [FlashFel]"}},
        {"inside the last value", shipped.substr(0, shipped.rfind("again")),
         {"the value of [FlashFel] TANKANYTT ends before its closing double quote"}},
        {"without the last line", upTo("TANKANYTT"), {"the key [FlashFel] TANKANYTT"}},
        {"a key missing in the middle", upTo("TANKNING2") + shipped.substr(shipped.find("TANKNINGKLAR")),
         {"the key [TankningFlash] TANKNING2"}},
        // Keys of commands the project does not offer are not needed: no
        // extra texts here.
        {"without the extra-text command", upTo("EXTRANUMMER") + shipped.substr(shipped.find("[SkyltTest]")), {}},
        {"the whole file", shipped, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::WriteFile(dir.file("Cut.kcm"), c.bytes);
        const InfoBlockInput in = EmptyProject();
        gCommandFile = "(Cut.kcm)";
        ui.messages.clear();
        try {
            const std::string block = BuildInfoBlock(0, in);
            EXPECT_TRUE(c.lacks.empty());
            // A taken file gives an FE record whose payload starts with 5 and then the counted
            // text "Memory error", whose length is 0x0C = 12.
            EXPECT_EQ(Payload(block, "FE").substr(0, 14), "\x05\x0CMemory error");
        } catch (const CommandFileDamaged& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(dir.file("Cut.kcm") + ":\rThis command description file is not complete: ", 0), 0u)
                << text;
            EXPECT_FALSE(c.lacks.empty()) << text;
            for (const std::string& gap : c.lacks) EXPECT_NE(text.find(gap), std::string::npos) << gap << "\n" << text;
            EXPECT_NE(text.find(". No out-file was made from it."), std::string::npos) << text;
        }
        EXPECT_EQ(gCommandFileNo, 0);
        EXPECT_TRUE(ui.messages.empty());
    }
    // With extra texts in use the extra-text command's text is needed.
    testutil::WriteFile(dir.file("Cut.kcm"), upTo("EXTRANUMMER") + shipped.substr(shipped.find("[SkyltTest]")));
    InfoBlockInput in = EmptyProject();
    gCommandFile = "(Cut.kcm)";
    // With extra texts in use, EXTRANUMMER becomes a key the file must have.
    in.ExtraLastUsed = 3;
    try {
        BuildInfoBlock(0, in);
        ADD_FAILURE() << "taken";
    } catch (const CommandFileDamaged& e) {
        EXPECT_NE(std::string(e.what()).find("it lacks the key [KommandoRad] EXTRANUMMER."), std::string::npos) << e.what();
    }
}

// Cut anywhere before its last closing double quote, the shipped command
// file is refused: after a key's "=" (the file ending where the value
// begins, also for the last key) the reason names that key. Only the empty
// file (read as one whose keys are absent) and cuts in the last line end or
// the blank line after it are taken.
TEST_F(InfoBlockTest, TheShippedCommandFileCutAtAnyByteIsRefused) {
    const std::string shipped = testutil::ReadFile(dir.file("EnglskTD.kcm"));
    // whole is the offset just past the last double quote. Every cut at or beyond it, and the
    // empty file, must be taken.
    const size_t whole = shipped.rfind('"') + 1;
    std::vector<std::string> endsAfterEquals;
    for (size_t n = 0; n <= shipped.size(); ++n) {
        testutil::WriteFile(dir.file("Cut.kcm"), shipped.substr(0, n));
        const InfoBlockInput in = EmptyProject();
        gCommandFile = "(Cut.kcm)";
        std::string reason;
        try {
            BuildInfoBlock(0, in);
        } catch (const CommandFileDamaged& e) {
            reason = e.what();
        }
        EXPECT_EQ(reason.empty(), n == 0 || n >= whole) << n << ": " << reason;
        if (n > 0 && shipped[n - 1] == '=') {
            // When the cut falls right after '=', the key is read back from the start of its line.
            // Its section comes from the nearest "\n[" before that line, brackets included, such
            // as "[FlashFel]".
            const size_t lineStart = shipped.rfind('\n', n - 1) + 1;
            const std::string key = shipped.substr(lineStart, n - 1 - lineStart);
            const size_t header = shipped.rfind("\n[", lineStart);
            const std::string section = shipped.substr(header + 1, shipped.find(']', header) - header);
            // The description and the extra-text command are not taken here.
            if (key != "SPRAAKBESKRIVNING" && key != "EXTRANUMMER")
                EXPECT_NE(reason.find("the file ends where the value of " + section + " " + key + " begins"),
                          std::string::npos)
                    << n << ": " << reason;
            // The 20 keys are the 17 texts listed in ShippedCommandFileHasEveryKey plus
            // NEDRAKNINGSTID and the two PAUSTID keys.
            endsAfterEquals.push_back(key);
        }
        EXPECT_EQ(gCommandFileNo, 0);
    }
    // Every key of the file was cut after.
    EXPECT_EQ(endsAfterEquals.size(), 20u);
    EXPECT_EQ(endsAfterEquals.back(), "TANKANYTT");
    EXPECT_TRUE(ui.messages.empty());
}

// A value the block cannot take names the file, the key and what is wrong,
// with the error number the build reports.
TEST_F(InfoBlockTest, ABadValueIsNamedWithTheFileAndTheKey) {
    const std::string full = testutil::ReadFile(dir.file("Test.kcm"));
    const auto with = [&full](const std::string& line, const std::string& by) {
        // The first occurrence of the line is replaced; the line must be in the fixture.
        const size_t at = full.find(line);
        return full.substr(0, at) + by + full.substr(at + line.size());
    };
    const struct {
        std::string bytes;
        int number;
        std::string says;
    } cases[] = {
        {with("NEDRAKNINGSTID=10", "NEDRAKNINGSTID=999"), 6,
         "[SkyltTest] NEDRAKNINGSTID is 999: it takes a number from 0 to 255"},
        {with("NEDRAKNINGSTID=10", "NEDRAKNINGSTID="), 13,
         "[SkyltTest] NEDRAKNINGSTID has no value: it takes a number from 0 to 255"},
        {with("PAUSTID=4", "PAUSTID=ten"), 13,
         "[IntroTexter] PAUSTID is \"ten\", which is no number: it takes a number from 0 to 255"},
        {with("TANKANYTT=\"Again\"", "TANKANYTT=\"" + std::string(256, 'x') + "\""), 5,
         "[FlashFel] TANKANYTT is 256 characters long: the sign controller takes at most 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        testutil::WriteFile(dir.file("Bad.kcm"), c.bytes);
        const InfoBlockInput in = EmptyProject();
        gCommandFile = "(Bad.kcm)";
        try {
            BuildInfoBlock(0, in);
            ADD_FAILURE() << "taken";
        } catch (const CommandValueBad& e) {
            // The numbers follow the NumberKeys mapping: 6 for out of range, 13 for no number or
            // no value, and 5 for text too long.
            EXPECT_EQ(e.number, c.number);
            EXPECT_EQ(std::string(e.what()), dir.file("Bad.kcm") + ":\rIn this command description file, " + c.says +
                                                 ". Correct the value in the file; no out-file was made from it.");
        }
        EXPECT_EQ(gCommandFileNo, 0);
    }
}

TEST_F(InfoBlockTest, FailuresEndTheBuildAndCloseTheFile) {
    // Returns the VbError number, or 0 if the build succeeds. On failure it also checks that the
    // command file was closed.
    auto errorOf = [&](const InfoBlockInput& in) {
        try {
            BuildInfoBlock(0, in);
        } catch (const VbError& e) {
            EXPECT_EQ(FileOpenCount(), 0);
            EXPECT_EQ(gCommandFileNo, 0);
            return e.number;
        }
        return 0;
    };
    // A missing command file: the message, then the build fails.
    InfoBlockInput in = EmptyProject();
    gCommandFile = "Gone (Missing.kcm)";
    // The missing file gives error 52, after an exclamation message naming the full path.
    EXPECT_EQ(errorOf(in), 52);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot open the command file " + dir.file("Missing.kcm") + "!");
    EXPECT_EQ(ui.messages[0].style, vbExclamation);

    // The complete test file with one line replaced.
    const std::string full = testutil::ReadFile(dir.file("Test.kcm"));
    const auto with = [&full](const std::string& line, const std::string& by) {
        const size_t at = full.find(line);
        return full.substr(0, at) + by + full.substr(at + line.size());
    };
    const std::string cases[][2] = {
        {with("NEDRAKNINGSTID=10", "NEDRAKNINGSTID=256"), "6"},
        {with("PAUSTID=\"2\"", "PAUSTID=-1"), "6"},
        {with("PAUSTID=4", "PAUSTID=ten"), "13"},
        {with("PAUSTID=4", "PAUSTID="), "13"},
        {with("PAUSTID=4", "PAUSTID=12abc"), "13"},
        {with("TANKANYTT=\"Again\"", "TANKANYTT=\"" + std::string(256, 'x') + "\""), "5"},
    };
    for (const auto& c : cases) {
        testutil::WriteFile(dir.file("Bad.kcm"), c[0]);
        in = EmptyProject();
        gCommandFile = "(Bad.kcm)";
        EXPECT_EQ(errorOf(in), std::stoi(c[1])) << c[0];
    }
    // 255 characters still fit.
    testutil::WriteFile(dir.file("Bad.kcm"), with("TANKANYTT=\"Again\"", "TANKANYTT=\"" + std::string(255, 'x') + "\""));
    // in is still the last EmptyProject() from the loop, and the 255-character value is accepted.
    EXPECT_EQ(errorOf(in), 0);

    in = EmptyProject();
    in.Signs[4] = {"K4000", 300, 16, "WIDE"};
    // A sign width of 300 ends the build with 5.
    EXPECT_EQ(errorOf(in), 5);
    in = EmptyProject();
    in.DestGroupTable = 1048576;
    // Same limit as PointerBytes: 1048576 no longer fits a pointer.
    EXPECT_EQ(errorOf(in), 6);
    in = EmptyProject();
    in.AllSignsTextA = std::string(32768, 'a');
    // 32768 is one over the BlockLength limit.
    EXPECT_EQ(errorOf(in), 6);
    in = EmptyProject();
    gControlInfoOn = 1;
    gRouteNumberStartIndex = 0;
    // With the project's own characters chosen, a start index of 0 fails with 5.
    EXPECT_EQ(errorOf(in), 5);
    gControlInfoOn = 0;
    gPromName = std::string(251, 'n');  // "Prg: " and the name no longer fit a counted text
    // "Prg: " is 5 characters, so 5 + 251 = 256 is one over a counted text.
    EXPECT_EQ(errorOf(in), 5);
    gPromName.clear();
    // The block itself must end below 1 MiB.
    EXPECT_EQ([&] {
        try {
            // From 1048500 only 76 bytes remain below 1048576, fewer than the 173 of this block.
            BuildInfoBlock(1048500, EmptyProject());
        } catch (const VbError& e) {
            return e.number;
        }
        return 0;
    }(), 6);
}

TEST_F(InfoBlockTest, NumberKeys) {
    struct Case {
        const char* value;
        // Quotes and surrounding spaces are dropped, &H reads hex and exponents are taken. Halves
        // round to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
        int number;  // -1: type mismatch, -2: out of range
    } cases[] = {
        {"12", 12}, {" 12 ", 12}, {"\"7\"", 7}, {"12.5", 12}, {"13.5", 14}, {"&H10", 16}, {"&hff", 255},
        {"2e2", 200}, {"+3", 3}, {"255", 255}, {"0", 0},
        {"256", -2}, {"-1", -2}, {"1e9", -2},
        {"abc", -1}, {"", -1}, {"1 2", -1}, {"&H", -1}, {"&Hxyz", -1}, {"1e", -1}, {".", -1},
    };
    for (const Case& c : cases) {
        testutil::WriteFile(dir.file("N.kcm"), "[S]\r\nK=" + std::string(c.value) + "\r\n");
        // Each case opens its own file and closes it at the end of the iteration.
        int16_t fn = OpenCommandFile(dir.file("N.kcm"));
        ASSERT_GT(fn, 0);
        try {
            EXPECT_EQ(CommandNumber(fn, "S", "K"), c.number) << c.value;
        } catch (const VbError& e) {
            EXPECT_EQ(e.number, c.number == -1 ? 13 : 6) << c.value;
        }
        // An absent key reads as the number 0, and a key in an absent section as the text "0".
        EXPECT_EQ(CommandNumber(fn, "S", "Absent"), 0);
        EXPECT_EQ(CommandText(fn, "Other", "K"), "0");
        CloseCommandFile();
    }
}

TEST_F(InfoBlockTest, CommandFilePaths) {
    struct Case {
        const char* entry;
        const char* name;
    } cases[] = {
        {"(EnglskTD.kcm)", "EnglskTD.kcm"},
        {"English (EnglskTD.kcm)", "EnglskTD.kcm"},
        {"A (b) (c.kcm)", "c.kcm"},
        {"x.kcm)", "x.kcm"},
        {"", ""},
        {"(", ""},
        {"()", ""},
    };
    // Only the text inside the last parentheses is taken, and a missing "(" is tolerated. With
    // nothing inside, the result is the data folder with a trailing slash.
    for (const Case& c : cases) EXPECT_EQ(PathFromParenthesis(c.entry), dir.path() + "/" + c.name) << c.entry;

    // No choice (a data folder without command files when the options were
    // stored) reads the shipped file.
    InfoBlockInput in = EmptyProject();
    // An empty choice falls back to EnglskTD.kcm. Once that file is removed, the build throws
    // after the cannot-open message.
    gCommandFile.clear();
    EXPECT_NE(BuildInfoBlock(0, in).find("Loading done"), std::string::npos);
    std::filesystem::remove(dir.file("EnglskTD.kcm"));
    EXPECT_THROW(BuildInfoBlock(0, in), VbError);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot open the command file " + dir.file("EnglskTD.kcm") + "!");
}

TEST_F(InfoBlockTest, ListsTheCommandFilesOfTheDataFolder) {
    int selected = -2;
    // Items come sorted by file name, each shown as its description and file name. Empty.kcm has
    // no description, so it reads "0". The index of the item matching the first argument is
    // written to selected.
    std::vector<std::string> items = ListCommandFiles("Test set (Test.kcm)", selected);
    ASSERT_EQ(items, (std::vector<std::string>{"0 (Empty.kcm)", "English (EnglskTD.kcm)", "Test set (Test.kcm)"}));
    EXPECT_EQ(selected, 2);
    ListCommandFiles("English (EnglskTD.kcm)", selected);
    EXPECT_EQ(selected, 1);
    // The stored default names no item: the last one is chosen.
    ListCommandFiles(kDefaultCommandFile, selected);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(FileOpenCount(), 0);

    // A name that cannot be read is reported and left out.
    std::filesystem::create_directory(dir.file("Folder.kcm"));
    // A directory named like a command file gives one message and is left out of the list.
    items = ListCommandFiles("", selected);
    EXPECT_EQ(items.size(), 3u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("Folder.kcm"), std::string::npos);

    gDataPath = dir.file("nothing-here");
    EXPECT_TRUE(ListCommandFiles("", selected).empty());
    // A data folder that does not exist gives an empty list and selected -1.
    EXPECT_EQ(selected, -1);
}

TEST_F(InfoBlockTest, ShippedCommandFileHasEveryKey) {
    // Reads the shipped file from the source data folder, not the staged copy, and requires every
    // line break to be CR LF.
    const std::string path = std::string(KIVAR_DATA_DIR) + "/EnglskTD.kcm";
    const std::string bytes = testutil::ReadFile(path);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at " << i;
        }
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    const std::pair<const char*, std::vector<const char*>> texts[] = {
        {"Generell", {"SPRAAKBESKRIVNING"}},
        {"KommandoRad", {"LINJENUMMER", "DESTNUMMER", "EXTRANUMMER"}},
        {"SkyltTest", {"HOLDBUTTONS", "RELEASEBUTTONS", "SELFTEST"}},
        {"IntroTexter", {"VERSIONTEXT"}},
        {"TankningFlash", {"TANKNING1", "TANKNING2", "TANKNINGKLAR", "TANKNINGSFEL"}},
        {"FlashFel", {"FEL", "INGATEXTER", "INGATYPSNITT", "INGAKONTROLLDATA", "TANKANYTT"}},
    };
    int16_t fn = OpenCommandFile(path);
    ASSERT_GT(fn, 0);
    for (auto& [section, keys] : texts) {
        for (const char* key : keys) {
            std::string v = CommandText(fn, section, key);
            EXPECT_NE(v, "0") << section << "/" << key;
            // Each text must be a real value, not the "0" of an absent key, and 2 to 40 characters
            // long.
            EXPECT_TRUE(v.size() >= 2 && v.size() <= 40) << key;
        }
    }
    EXPECT_GT(CommandNumber(fn, "SkyltTest", "NEDRAKNINGSTID"), 0);
    EXPECT_GT(CommandNumber(fn, "SkyltTest", "PAUSTID"), 0);
    EXPECT_GT(CommandNumber(fn, "IntroTexter", "PAUSTID"), 0);
    CloseCommandFile();

    // A new project builds its block from it.
    InitOutFileDefaults();
    InfoBlockInput in;
    in.ExtraLastUsed = 2;
    std::string block = BuildInfoBlock(0, in);
    EXPECT_NE(block.find("\x0c" "Destination?"), std::string::npos);
    EXPECT_NE(block.find("Loading failed"), std::string::npos);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(InfoBlockInput, TakenFromTheProject) {
    // This test has no fixture, so it resets the globals itself.
    kv::ResetAllState();
    gSignInfo[0].Model = "K4000";
    gSignInfo[0].Width = 112;
    gSignInfo[0].Height = 16;
    gSignInfo[0].Name = "FRONT";
    gSignInfo[14].Model = "K1000";
    DestList.AddItem("  12   x");
    ExtraList.AddItem("   3   y");
    gLineNoTableOn = kTrue;
    gExtraPerSign = kTrue;
    gAllowedCodeChars = {"a", "b", "c", "d"};

    InfoBlockInput in = CurrentInfoBlockInput();
    EXPECT_EQ(in.Signs[0].Model, "K4000");
    EXPECT_EQ(in.Signs[0].Width, 112);
    EXPECT_EQ(in.Signs[0].Name, "FRONT");
    EXPECT_EQ(in.Signs[14].Model, "K1000");
    // The last-used numbers are read from the list lines' leading numbers, "  12" and "   3".
    EXPECT_EQ(in.DestLastUsed, 12);
    EXPECT_EQ(in.ExtraLastUsed, 3);
    EXPECT_FALSE(in.DestCodesOn);
    EXPECT_TRUE(in.LineNoTableOn);
    EXPECT_TRUE(in.ExtraPerSign);
    EXPECT_EQ(in.AllowedCodeChars[3], "d");

    // DocumentModified comes from the argument. StoreProjectState then writes the edited project
    // fields back into the globals.
    OutFilePrefsInput p = CurrentOutFilePrefsInput(kTrue);
    EXPECT_EQ(p.DestLastUsed, 12);
    EXPECT_EQ(p.Project.DocumentModified, kTrue);
    EXPECT_EQ(p.Project.ExtraPerSign, kTrue);
    p.Project.TxlVersion = 6;
    p.Project.DestCodesOn = kTrue;
    p.Project.ExtraPerSign = 0;
    StoreProjectState(p.Project);
    EXPECT_EQ(gTxlVersion, 6);
    EXPECT_EQ(gDestCodesOn, kTrue);
    EXPECT_EQ(gExtraPerSign, 0);

    gLineNoTableOn = 0;
    kv::ResetAllState();
}
