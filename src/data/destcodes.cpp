/*
 * Keeps the destination codes of the open project: checking and normalising typed codes against
 * the allowed characters of each of the four positions, counting to the next unused code, and
 * finding a destination by code or by the number box. It also picks free record numbers and
 * switches insert mode off in code mode. Sorting rearranges gDestList in place and then reports
 * through TellRecordsMoved where each record now stands, so holders of record numbers can follow.
 * The flags, the allowed characters and the number-box source are shared state, which
 * ResetDestCodes returns to their defaults.
 */
#include "data/destcodes.h"

#include <algorithm>

#include "data/destlist.h"
#include "data/ini.h"
#include "data/language.h"
#include "data/records.h"
#include "platform/cp1252.h"
#include "platform/host.h"
#include "platform/ports.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

int16_t gDestCodesOn = kFalse;
int16_t gTxlVersion = 0;
int16_t gInsertMode = kFalse;
// The start values are the same strings DefaultAllowedCodeChars gives for positions 1 to 4.
std::array<std::string, 4> gAllowedCodeChars = {" 0123456789", " 0123456789AbCdEFHL", " 0123456789AbCdEFHL",
                                                " 0123456789"};

namespace {
// A function-local static, so it exists before any window installs a source; GetDestIndex falls
// back to its argument while it is empty.
std::function<std::string()>& CurrentNumberSource() {
    static std::function<std::string()> source;
    return source;
}
}  // namespace

void SetCurrentNumberTextSource(std::function<std::string()> source) { CurrentNumberSource() = std::move(source); }
void ShowSaveButtonCaption(const std::string& caption) { WindowPort().SetSaveButtonCaption(caption); }

// The position is 1-based; any position other than 2 or 3 gets digits and the blank.
std::string DefaultAllowedCodeChars(int position) {
    return position == 2 || position == 3 ? " 0123456789AbCdEFHL" : " 0123456789";
}

bool CodeModeOn() { return gTxlVersion == 6 || (gTxlVersion == 7 && gDestCodesOn); }

std::string PadCode(const std::string& code) {
    std::string c = code;
    c.resize(4, ' ');
    return c;
}

void SetDestCode(int16_t index, const std::string& code) {
    // Outside the destination list the call does nothing.
    if (gDestListActive) DestAt(index).Code = PadCode(code);
}

bool FindDestByCode(const std::string& code, int16_t& index) {
    const std::string wanted = PadCode(code);
    const int16_t last = LastUsedNumber(DestList);
    // Also bounded by kDestCount, so a LastUsedNumber beyond the table cannot index past it.
    for (int16_t i = 1; i <= last && i < kDestCount; ++i) {
        if (gDestList[static_cast<size_t>(i)].Code == wanted) {
            index = i;
            return true;
        }
    }
    index = 0;
    return false;
}

namespace {
// 0-based place of c in the allowed characters of a position, ignoring case.
size_t AllowedPlace(int position, char c) {
    // npos when the character is not allowed at that place.
    return UCase(gAllowedCodeChars[static_cast<size_t>(position)]).find(UCase(std::string(1, c)));
}
}  // namespace

bool CheckCodeChars(std::string& code, int n) {
    n = std::clamp(n, 0, 4);
    // A code that is too long fails with the code left untouched; otherwise the code is already
    // padded before any character is checked.
    if (static_cast<int>(code.size()) > n) return false;
    std::string padded = code;
    padded.resize(static_cast<size_t>(n), ' ');
    code = padded;
    std::string result;
    for (int i = 0; i < n; ++i) {
        const size_t j = AllowedPlace(i, padded[static_cast<size_t>(i)]);
        if (j == std::string::npos) return false;
        result += gAllowedCodeChars[static_cast<size_t>(i)][j];
    }
    // Example: "1B" with n 4 passes "1" at position 1, finds B in "AbCd..." at position 2 and
    // takes its written case, giving "1b  ".
    code = result;
    return true;
}

bool TakeTypedCode(const std::string& typed, std::string& code) {
    code = UCase(typed);
    while (!code.empty() && code.back() == ' ') code.pop_back();
    if (code.empty()) return false;
    return CheckCodeChars(code, 4);
}

std::string CheckDestCode(const std::string& code, int16_t number) {
    std::string c = PadCode(code);
    // No more distinct codes than the allowed characters can form, and never
    // more than there are destinations: one of those must be free.
    long limit = 1;
    // The product is capped at each step, so it cannot overflow.
    for (const auto& a : gAllowedCodeChars) limit = std::min(limit * std::max<long>(1, a.size()), long{kDestCount});
    for (long tries = 0; tries <= limit; ++tries) {
        const std::string before = c;
        // Counts from the rightmost position; a character that wraps to the first allowed one
        // carries left. Example: "0012" becomes "0013", while "0019" wraps its last "9" to a blank
        // and carries, giving "002 ".
        for (int i = 3; i >= 0; --i) {
            const std::string& allowed = gAllowedCodeChars[static_cast<size_t>(i)];
            const size_t j = AllowedPlace(i, c[static_cast<size_t>(i)]);
            if (j == std::string::npos) break;
            if (j + 1 == allowed.size()) {
                c[static_cast<size_t>(i)] = allowed[0];  // carry to the left
                continue;
            }
            c[static_cast<size_t>(i)] = allowed[j + 1];
            break;
        }
        if (c == "    ") break;
        int16_t index = 0;
        if (!FindDestByCode(c, index)) return c;
        if (c == before) break;  // a character that is not allowed stops the count
    }
    return std::to_string(number);
}

int16_t GetDestIndex(const std::string& text) {
    if (gDestCodesOn) {
        const int16_t last = LastUsedNumber(DestList);
        for (int16_t i = 1; i <= last && i < kDestCount; ++i)
            if (gDestList[static_cast<size_t>(i)].Code == text) return i;
        // A text shorter than two characters counts as not set and gives way to the built-in
        // message.
        MsgBox(gTextS135.size() < 2 ? std::string("Index not found!") : gTextS135, vbOKOnly);
        return gCurrentDest;
    }
    const std::string box = CurrentNumberSource() ? CurrentNumberSource()() : text;
    // The number is clamped to the int16 range.
    return CIntClamp(Val(box));
}

namespace {
// The typed text as a plain whole number 1..top (no sign, no leading zero,
// no fraction, no blanks inside), else 0.
int TypedNumber(const std::string& typed, int top) {
    const std::string t = Trim(typed);
    // Five digits at most, so stoi cannot overflow before the 32767 check.
    if (t.empty() || t.size() > 5 || t[0] == '0') return 0;
    for (char c : t)
        if (c < '0' || c > '9') return 0;
    const int v = std::stoi(t);
    return v <= 32767 && v <= top ? v : 0;
}
}  // namespace

int16_t GetFreeListNo(int16_t list, const std::string& typed) {
    const int16_t n = FindFreeListNo(list, typed);
    if (n < 0) MsgBox(gTextS102, vbExclamation);
    return n;
}

int16_t FindFreeListNo(int16_t list, const std::string& typed) {
    const bool dest = list != 0;
    const int last = LastUsedNumber(dest ? DestList : ExtraList);
    const int top = dest ? kDestCount - 1 : kExtraCount - 1;
    auto table = [&](int k) -> const DestRecord& {
        return dest ? gDestList[static_cast<size_t>(k)] : gExtraList[static_cast<size_t>(k)];
    };
    // For extra texts the last used number is not part of the scan.
    const int upper = std::min(dest ? last : last - 1, top);
    for (int k = 1; k <= upper; ++k)
        if (table(k).SignData.empty()) return static_cast<int16_t>(k);
    const int t = TypedNumber(typed, top);
    if (t >= 1 && table(t).SignData.empty()) return static_cast<int16_t>(t);
    // Example: with destinations 1..5 all holding page data and nothing typed, 6 is returned as
    // long as 5 is below top - 1.
    if (last < top - 1) return static_cast<int16_t>(last + 1);
    return -1;
}

void DisableInsertMode() {
    if (!CodeModeOn() || !gInsertMode) return;
    MsgBox(gTextS155.size() < 2 ? std::string("Insertmode disabled!") : gTextS155, vbOKOnly);
    gInsertMode = kFalse;
    // The switch-off is written to [Generell] InsertMode, so it still holds the next time the
    // settings are read.
    IniSetValue(gSettingsFile, "Generell", "InsertMode", 0);
    ShowSaveButtonCaption(gTextS6);
}

namespace {
// Keys compare character by character by their code (as Unicode), then by length.
bool KeyLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const char32_t x = UnicodeOf1252(static_cast<unsigned char>(a[i]));
        const char32_t y = UnicodeOf1252(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    // With equal characters the shorter key comes first.
    return a.size() < b.size();
}
}  // namespace

bool CodeBefore(const std::string& a, const std::string& b) { return KeyLess(PadCode(a), PadCode(b)); }

void SortIndexByKey(std::vector<SortItem>& items) {
    if (items.size() < 2) return;
    // The numbers are set before the sort, so after it each Index names the item's former place.
    for (size_t i = 0; i < items.size(); ++i) items[i].Index = static_cast<int32_t>(i + 1);
    std::stable_sort(items.begin(), items.end(), [](const SortItem& a, const SortItem& b) { return KeyLess(a.Key, b.Key); });
}

void SortDestList() {
    if (!gDestCodesOn) return;
    int last = LastUsedNumber(DestList);
    if (last < 2) return;
    const int lines = DestList.ListCount();
    // Where each record stands now (by its number before the sort).
    std::vector<int16_t> now(static_cast<size_t>(kDestCount));
    for (int i = 0; i < kDestCount; ++i) now[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    std::vector<int16_t> was = now;  // the number before the sort of the record that stands at i
    bool moved = false;
    // Compaction: records far beyond the list's length move into free records.
    for (int guard = 0; guard < kDestCount && last - lines >= 101; ++guard) {
        DestRecord& tail = gDestList[static_cast<size_t>(last)];
        if (tail.Text.empty()) break;
        int free = 0;
        for (int k = 1; k <= lines && k < kDestCount; ++k) {
            if (gDestList[static_cast<size_t>(k)].Text.empty()) {
                free = k;
                break;
            }
        }
        if (free == 0) break;
        gDestList[static_cast<size_t>(free)] = tail;
        tail = DestRecord{};
        // The record numbers travel with the records, so was keeps each record's number from
        // before the sort.
        std::swap(was[static_cast<size_t>(free)], was[static_cast<size_t>(last)]);
        moved = true;
        last = LastUsedNumber(DestList);
    }
    auto tell = [&] {
        if (!moved) return;
        // Turns was into now, so that now[old number] gives the new number.
        for (int i = 0; i < kDestCount; ++i) now[static_cast<size_t>(was[static_cast<size_t>(i)])] = static_cast<int16_t>(i);
        // The entry in hand stays the same destination.
        TellRecordsMoved({true, [&now](int16_t n) { return n >= 0 && n < kDestCount ? now[static_cast<size_t>(n)] : n; }, true});
    };
    if (last < 1) return tell();
    if (last == lines) {
        bool ascending = true;
        // A table that is already strictly ascending is not sorted; equal codes still lead to a
        // sort, which keeps them in order.
        for (int i = 1; i < last && ascending; ++i)
            ascending = KeyLess(PadCode(gDestList[static_cast<size_t>(i)].Code), PadCode(gDestList[static_cast<size_t>(i + 1)].Code));
        if (ascending) return tell();
    }
    std::vector<SortItem> items(static_cast<size_t>(last));
    int empty = 0;
    for (int i = 1; i <= last; ++i) {
        const DestRecord& r = gDestList[static_cast<size_t>(i)];
        if (r.SignData.empty()) {
            // Every record without page data gets the same key, so the stable sort keeps them in
            // their former order among themselves.
            items[static_cast<size_t>(i - 1)].Key = "\xF6\xF6\xF6\xF6";
            ++empty;
        } else {
            items[static_cast<size_t>(i - 1)].Key = PadCode(r.Code);
        }
    }
    SortIndexByKey(items);
    std::vector<DestRecord> copy(gDestList.begin() + 1, gDestList.begin() + 1 + last);
    const std::vector<int16_t> before = was;
    for (int k = 0; k < last; ++k) {
        // With fewer than two items SortIndexByKey sets no Index, so the place is used as it
        // stands. This can happen when compaction has brought last down to 1.
        const int from = items.size() < 2 ? k + 1 : items[static_cast<size_t>(k)].Index;
        gDestList[static_cast<size_t>(k + 1)] = copy[static_cast<size_t>(from - 1)];
        was[static_cast<size_t>(k + 1)] = before[static_cast<size_t>(from)];
        moved = moved || from != k + 1;
    }
    // The empty places at the end, where the records without page data stand after the sort, are
    // cleared.
    for (int k = last - empty + 1; k <= last; ++k) gDestList[static_cast<size_t>(k)] = DestRecord{};
    tell();
}

void ResetDestCodes() {
    gDestCodesOn = kFalse;
    gTxlVersion = 0;
    gInsertMode = kFalse;
    for (int i = 0; i < 4; ++i) gAllowedCodeChars[static_cast<size_t>(i)] = DefaultAllowedCodeChars(i + 1);
    // Without a source, GetDestIndex reads the text it is given.
    SetCurrentNumberTextSource(nullptr);
}

namespace {
// Registered so that a state reset of the data layer runs ResetDestCodes.
const ResetRegistrar kReset("destination codes", StateLayer::Data, ResetDestCodes);
}  // namespace

}  // namespace kv
