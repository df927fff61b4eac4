#include "app/copybuffer.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/plan.h"
#include "app/screenentry.h"

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/records.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

namespace {

// The copied records at their own numbers; an empty Text: not copied.
std::vector<DestRecord> gDestBuffer;
std::vector<DestRecord> gExtraBuffer;
bool gDestFilled = false;
bool gExtraFilled = false;
// gExtraPerSign when the extra texts were copied.
int16_t gExtraBufferPerSign = kFalse;
CopyBufferTexts gTexts;

// The input box's title: the program's own.
constexpr const char* kInputTitle = "Kivar32";

// A number written out in full: digits with an optional sign, decimal
// point and exponent, nothing else.
bool IsNumber(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size();
}

struct Table {
    std::vector<DestRecord>& buffer;
    DestRecord& (*at)(int);
    ListModel& list;
    int lowest, highest;  // the numbers a record may be pasted under
    bool dest;
    const char* name;   // "Destination", "Extra text"
    const char* names;  // "destinations", "extra texts"
};

// One paste: the numbers (and codes) its records take, before anything is
// written.
class PasteRun {
public:
    PasteRun(const Table& t, const NumberAsker& ask, const std::string& prompt) : t_(t), ask_(ask), prompt_(prompt) {}

    // No record is left for it.
    static constexpr int kNoRecord = -2;
    // Where copied record i goes; -1 skips it (an empty answer), kNoRecord
    // when no record is left for it. `code`:
    // the code it takes, "" to keep its own.
    int Place(int i, const DestRecord& copied, std::string& code) {
        code.clear();
        if (Codes()) {
            // A destination is known by its code: one whose code no
            // destination has goes in under it.
            const std::string own = PadCode(copied.Code);
            if (!Trim(own).empty() && CodeFree(own)) {
                const int n = RecordFor(own, i);
                if (n > 0) Take(n, own);
                return n > 0 ? n : kNoRecord;
            }
            return AskFreeCode(code);
        }
        if (Free(i)) {
            Take(i, {});
            return i;
        }
        return AskFreeNumber(code);
    }
    // The first free number, `preferred` where that is free; -1 when every
    // one is in use.
    int FirstFreeNumber(int preferred = -1) const {
        if (preferred >= t_.lowest && preferred <= t_.highest && Free(preferred)) return preferred;
        for (int n = t_.lowest; n <= t_.highest; ++n)
            if (Free(n)) return n;
        return -1;
    }

private:
    bool Codes() const { return t_.dest && CodeModeOn(); }
    // The record a destination of that code goes into: the one the number
    // box names by that code while it holds nothing (the window names the
    // destination pasted), else a free one.
    int RecordFor(const std::string& code, int preferred = -1) const {
        if (gDestListActive && Trim(NamedCode()) == Trim(PadCode(code)) && Free(gCurrentDest)) return gCurrentDest;
        // A free record the window names (by another code) or shows stays
        // the window's.
        const ShownEntry& shown = PicturesShow();
        const auto window = [&shown](int n) {
            return (gDestListActive && n == gCurrentDest) || (shown.valid && shown.destination && n == shown.entry);
        };
        if (preferred >= t_.lowest && preferred <= t_.highest && Free(preferred) && !window(preferred)) return preferred;
        for (int n = t_.lowest; n <= t_.highest; ++n)
            if (Free(n) && !window(n)) return n;
        return -1;
    }
    bool Free(int n) const { return t_.at(n).Text.empty() && !numbers_.count(n); }
    bool CodeFree(const std::string& code) const {
        int16_t holder = 0;
        return !FindDestByCode(code, holder) && !codes_.count(PadCode(code));
    }
    void Take(int n, const std::string& code) {
        numbers_.insert(n);
        if (!code.empty()) codes_.insert(PadCode(code));
    }

    // Asks until the answer names a free number of the table (which the
    // record then takes as its code); -1 skips the record. An answer that
    // names none says why before the question comes again.
    int AskFreeNumber(std::string& code) {
        // The number after the last one in use; on a list that ends at the
        // table's last number, the first free one.
        int proposed = std::max<int>(LastUsedNumber(t_.list), numbers_.empty() ? 0 : *numbers_.rbegin()) + 1;
        if (proposed < t_.lowest || proposed > t_.highest || !Free(proposed)) proposed = FirstFreeNumber();
        const std::string range =
            "Type a number from " + std::to_string(t_.lowest) + " to " + std::to_string(t_.highest) + ".";
        for (;;) {
            const std::string answer = Trim(ask_ ? ask_(prompt_, kInputTitle, std::to_string(proposed)) : std::string());
            if (answer.empty()) return -1;
            const double value = IsNumber(answer) ? RoundHalfEven(Val(answer)) : -1.0;
            if (value < t_.lowest || value > t_.highest) {
                MsgBox(range, vbExclamation);
                continue;
            }
            const int n = static_cast<int>(value);
            if (Free(n)) {
                if (t_.dest) code = PadCode(std::to_string(n));
                Take(n, code);
                return n;
            }
            MsgBox(std::string(t_.name) + " " + std::to_string(n) + " exists", vbExclamation);
        }
    }

    // With codes: asks until the answer is a code no destination has, taken
    // as the number box takes it (`0145` stays `0145`); the record goes into
    // a free number. -1 skips the record.
    int AskFreeCode(std::string& code) {
        // The next free code after the last line's.
        std::string from = t_.list.ListCount() > 0 ? PadCode(Left(t_.list.List(t_.list.ListCount() - 1), 4)) : "   0";
        std::string proposed = PadCode(CheckDestCode(from, static_cast<int16_t>(FirstFreeNumber())));
        for (int guard = 0; guard < kDestCount && !CodeFree(proposed); ++guard) {
            from = proposed;
            proposed = PadCode(CheckDestCode(from, static_cast<int16_t>(FirstFreeNumber())));
        }
        for (;;) {
            const std::string answer = Trim(ask_ ? ask_(prompt_, kInputTitle, Trim(proposed)) : std::string());
            if (answer.empty()) return -1;
            std::string typed;
            if (!TakeTypedCode(answer, typed)) {
                MsgBox("Type a code of up to 4 characters, each one the project allows at its place.", vbExclamation);
                continue;
            }
            if (!CodeFree(typed)) {
                MsgBox(std::string(t_.name) + " " + Trim(typed) + " exists", vbExclamation);
                continue;
            }
            const int n = RecordFor(typed);
            if (n < 0) return kNoRecord;
            code = typed;
            Take(n, code);
            return n;
        }
    }

    const Table& t_;
    const NumberAsker& ask_;
    const std::string& prompt_;
    std::set<int> numbers_;
    std::set<std::string> codes_;
};

// The paste's plan: every copied record, in number order, at the number it
// takes; asked where it drops an edit of the entry the window shows, then
// written, and the window shows what it holds where the paste wrote it.
int Paste(const Table& t, const NumberAsker& ask, const std::string& prompt) {
    Plan plan(PlanCommand::Paste);
    PasteRun run(t, ask, prompt);
    // The records that found their number taken and no free one left.
    int notPasted = 0, firstNotPasted = 0;
    for (int i = 1; i < static_cast<int>(t.buffer.size()); ++i) {
        const DestRecord& copied = t.buffer[static_cast<size_t>(i)];
        if (copied.Text.empty()) continue;
        // A paste only fills numbers: a full table stays full.
        if (run.FirstFreeNumber() < 0) {
            if (notPasted++ == 0) firstNotPasted = i;
            continue;
        }
        std::string code;
        const int n = run.Place(i, copied, code);
        if (n == PasteRun::kNoRecord && notPasted++ == 0) firstNotPasted = i;
        if (n < 0) continue;
        EntryPlan& e = plan.Entry(t.dest, static_cast<int16_t>(n));
        e.after = copied;
        // A destination under another number or code takes it as its code.
        if (!code.empty()) e.after.Code = PadCode(code);
    }
    int pasted = 0;
    if (plan.Changes() && AskPlan(plan) && ApplyPlan(plan)) {
        pasted = static_cast<int>(plan.entries.size());
        ShowPlanResult(plan);
    }
    if (notPasted > 0) {
        std::string text = gTextS102 + "\r\n";
        if (notPasted == 1)
            text += std::string(t.name) + " " + std::to_string(firstNotPasted) + " was not pasted.";
        else
            text += std::to_string(notPasted) + " " + t.names + " were not pasted, the first of them " +
                    std::to_string(firstNotPasted) + ".";
        MsgBox(text, vbExclamation);
    }
    return pasted;
}

}  // namespace

void SetCopyBufferTexts(const CopyBufferTexts& texts) { gTexts = texts; }

namespace {

// The status bar says which entries the copy holds: the lines marked in
// the list, which need not be the entry the pictures show.
void SayWhatWasCopied(bool destinations, const std::vector<int16_t>& copied) {
    if (copied.empty()) return;
    std::string keys;
    for (size_t k = 0; k < copied.size() && k < 10; ++k)
        keys += (k ? ", " : "") + EntryKey(destinations, copied[k]);
    if (copied.size() > 10) keys += " and " + std::to_string(copied.size() - 10) + " more";
    const std::string what = destinations ? (copied.size() == 1 ? "Destination " : "Destinations ")
                                          : (copied.size() == 1 ? "Extra text " : "Extra texts ");
    StatusNote("Copied: " + what + keys + ".");
}

}  // namespace

void CopyDestRecords(const std::vector<std::string>& selectedLines) {
    gDestBuffer.assign(kDestCount, DestRecord{});
    std::vector<int16_t> copied;
    for (const std::string& line : selectedLines) {
        const std::string head = Left(line, 4);
        if (head.empty()) continue;
        const int16_t n = CodeModeOn() ? GetDestIndex(head) : ListLineNumber(line);
        if (n <= 0 || n >= kDestCount) continue;
        gDestFilled = true;
        gDestBuffer[static_cast<size_t>(n)] = gDestList[static_cast<size_t>(n)];
        copied.push_back(n);
    }
    SayWhatWasCopied(true, copied);
}

void CopyExtraRecords(const std::vector<std::string>& selectedLines) {
    gExtraBuffer.assign(kExtraCount, DestRecord{});
    std::vector<int16_t> copied;
    for (const std::string& line : selectedLines) {
        if (Left(line, 4).empty()) continue;
        const int16_t n = ListLineNumber(line);
        if (n <= 0 || n >= kExtraCount) continue;
        gExtraFilled = true;
        gExtraBuffer[static_cast<size_t>(n)] = gExtraList[static_cast<size_t>(n)];
        gExtraBufferPerSign = gExtraPerSign;
        copied.push_back(n);
    }
    SayWhatWasCopied(false, copied);
}

bool DestBufferFilled() { return gDestFilled; }
bool ExtraBufferFilled() { return gExtraFilled; }

int PasteDestRecords(const NumberAsker& ask) {
    // Destination 0 is the default destination, which no paste replaces.
    return Paste({gDestBuffer, DestAt, DestList, 1, kDestCount - 1, true, "Destination", "destinations"}, ask,
                 gTexts.newDestNumber);
}

int PasteExtraRecords(const NumberAsker& ask) {
    return Paste({gExtraBuffer, ExtraAt, ExtraList, 1, kExtraCount - 1, false, "Extra text", "extra texts"}, ask,
                 gTexts.newExtraNumber);
}

void CheckCopyBuffer() {
    if (!gExtraFilled || gExtraBufferPerSign == gExtraPerSign) return;
    MsgBox(gTexts.cancelled, vbInformation);
    gExtraFilled = false;
    gExtraBuffer.assign(kExtraCount, DestRecord{});
}

void ForEachCopiedRecord(const std::function<void(DestRecord&)>& fn) {
    for (DestRecord& r : gDestBuffer)
        if (!r.Text.empty()) fn(r);
    if (!gExtraBufferPerSign) return;
    for (DestRecord& r : gExtraBuffer)
        if (!r.Text.empty()) fn(r);
}

void ResetCopyBuffer() {
    gDestBuffer.clear();
    gExtraBuffer.clear();
    gDestFilled = false;
    gExtraFilled = false;
    gExtraBufferPerSign = kFalse;
    gTexts = CopyBufferTexts{};
}

namespace {
const ResetRegistrar kReset("copy buffer", StateLayer::App, ResetCopyBuffer);
}  // namespace

}  // namespace kv
