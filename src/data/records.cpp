/*
 * Holds the destination and extra-text tables with bounds-checked access, the screen-entry store,
 * and the editing of a record's Text. In Text, each sign's section is Chr(255), the sign's name
 * and "#"-separated fields. FindSection and NthHash locate positions. GetSignText, SetHashField
 * and SetSignText build new strings and never change their inputs. SetSignField and
 * RemoveSignField write the result back into a record. TellRecordsMoved runs every registered
 * listener in registration order.
 */
#include "data/records.h"

#include <algorithm>
#include <vector>

#include "data/language.h"
#include "data/screenstore.h"
#include "data/signtable.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

std::array<DestRecord, kDestCount> gDestList;
std::array<DestRecord, kExtraCount> gExtraList;
std::string gSeparator(1, kSectionMark);

namespace {
// Only WritableScreenStore hands out a mutable reference. The constant references below alias its
// fields, so a write through the store shows at once.
ScreenStore gScreenStore;
}  // namespace

ScreenStore& WritableScreenStore() { return gScreenStore; }

const int16_t& gDestListActive = gScreenStore.destListActive;
const int16_t& gCurrentDest = gScreenStore.currentDest;
const int16_t& gCurrentExtra = gScreenStore.currentExtra;
const int16_t& gCurrentPage = gScreenStore.currentPage;
const int16_t& gChangeTime = gScreenStore.changeTime;

int16_t gCurrentSign = 0;
int16_t gExtraPerSign = kFalse;
int16_t gDefaultChangeTime = 3;
int16_t gTenCharFieldOn = kFalse;

// Index 10000 throws VbError 9; index 9999 gives the last record.
DestRecord& DestAt(int index) {
    if (index < 0 || index >= kDestCount) throw VbError(9, "Subscript out of range");
    return gDestList[static_cast<size_t>(index)];
}

DestRecord& ExtraAt(int index) {
    if (index < 0 || index >= kExtraCount) throw VbError(9, "Subscript out of range");
    return gExtraList[static_cast<size_t>(index)];
}

// Any nonzero value selects the destinations (the store uses -1), and zero selects the extra
// texts. Either way the bounds check still applies.
DestRecord& ActiveAt(int index) { return gDestListActive ? DestAt(index) : ExtraAt(index); }

// For example, 25 becomes 20 and -3 becomes 0.
int16_t ClampChangeTime(int value) { return static_cast<int16_t>(std::clamp(value, 0, int{kMaxChangeTime})); }

namespace {
using MoveListener = void (*)(const RecordMoves&);
// The function-local static is built on first use. A RecordMovesListener at namespace scope in any
// file can therefore register during static initialization, whatever the order of files.
std::vector<MoveListener>& MoveListeners() {
    static std::vector<MoveListener> listeners;
    return listeners;
}
}  // namespace

// Nothing unregisters a listener. A function registered twice is called twice per move.
RecordMovesListener::RecordMovesListener(void (*listener)(const RecordMoves&)) { MoveListeners().push_back(listener); }

void TellRecordsMoved(const RecordMoves& moves) {
    for (MoveListener l : MoveListeners()) l(moves);
}


namespace {

// A non-sign address gives an empty name, which FindSection and SetSignText treat as "no section".
std::string NameOf(int16_t address) { return IsSignAddress(address) ? SignInfoOf(address).Name : std::string(); }

// Start (0-based) and length of the sign's section, or npos.
size_t FindSection(const std::string& text, const std::string& name, size_t* length) {
    if (name.empty()) return std::string::npos;
    // The trailing "#" keeps sign "A" from matching a section of "AB". With "\xFFA# x\xFFB# y" and
    // name "A", p is 0 and the next mark is at 5, so the length is 5.
    const std::string key = kSectionMark + name + "#";
    const size_t p = text.find(key);
    if (p == std::string::npos) return p;
    const size_t e = text.find(kSectionMark, p + 1);
    *length = (e == std::string::npos ? text.size() : e) - p;
    return p;
}

// 0-based position of the n-th "#" (n >= 1), or npos.
size_t NthHash(const std::string& s, int n) {
    size_t p = std::string::npos;
    for (int k = 0; k < n; ++k) {
        p = s.find('#', p == std::string::npos ? 0 : p + 1);
        if (p == std::string::npos) return p;
    }
    return p;
}

}  // namespace

std::string GetSignText(const std::string& text, int16_t address) {
    size_t len = 0;
    const size_t p = FindSection(text, NameOf(address), &len);
    return p == std::string::npos ? std::string() : text.substr(p, len);
}

std::string SetSignText(int16_t address, const std::string& text, const std::string& section) {
    const std::string name = NameOf(address);
    if (name.empty()) return text;
    size_t len = 0;
    const size_t p = FindSection(text, name, &len);
    // When the section is absent, the head is built here, so `section` holds only the fields. When
    // it is present, it is replaced whole, so `section` must carry its own Chr(255) and name.
    if (p == std::string::npos) return text + kSectionMark + name + section;
    std::string r = text;
    r.replace(p, len, section);
    return r;
}

std::string RemoveSignText(const std::string& text, int16_t address) {
    size_t len = 0;
    const size_t p = FindSection(text, NameOf(address), &len);
    if (p == std::string::npos) return text;
    std::string r = text;
    r.erase(p, len);
    return r;
}

std::string SetHashField(const std::string& section, int16_t n, const std::string& value) {
    const std::string field = "# " + value;
    // Field n runs from the n-th "#" up to the next "#" or the end. With "\xFFA# a# b" and n 2, "#
    // b" is replaced; with n 5 or 0, the field is appended.
    const size_t p = n >= 1 ? NthHash(section, n) : std::string::npos;
    if (p == std::string::npos) return section + field;
    const size_t q = section.find('#', p + 1);
    return section.substr(0, p) + field + (q == std::string::npos ? std::string() : section.substr(q));
}

std::string RemoveHashField(const std::string& section, int16_t n) {
    // With no second "#", the result is empty, which RemoveSignField takes as the cue to drop the
    // whole section, head included.
    if (n == 1) {
        const size_t p = section.find('#');
        const size_t q = p == std::string::npos ? p : section.find('#', p + 1);
        if (q == std::string::npos) return {};
        return section.substr(0, p) + section.substr(q);
    }
    if (n < 1) return section;
    const size_t p = NthHash(section, n);
    if (p == std::string::npos) return section;
    const size_t q = section.find('#', p + 1);
    return section.substr(0, p) + (q == std::string::npos ? std::string() : section.substr(q));
}

void SetSignField(DestRecord& r, int16_t address, int16_t n, const std::string& value) {
    // When the sign has no section, SetHashField yields just "# value" and SetSignText adds the
    // head.
    r.Text = SetSignText(address, r.Text, SetHashField(GetSignText(r.Text, address), n, value));
}

void RemoveSignField(DestRecord& r, int16_t address, int16_t n) {
    const std::string s = RemoveHashField(GetSignText(r.Text, address), n);
    r.Text = s.empty() ? RemoveSignText(r.Text, address) : SetSignText(address, r.Text, s);
}

void SetDestSignField(int16_t index, int16_t address, int16_t n, const std::string& value) {
    SetSignField(DestAt(index), address, n, value);
}

void SetExtraSignField(int16_t index, int16_t address, int16_t n, const std::string& value) {
    SetSignField(ExtraAt(index), address, n, value);
}

// The address is ignored: Text is treated as one run of fields without per-sign sections.
void SetExtraField(int16_t index, int16_t, int16_t n, const std::string& value) {
    DestRecord& r = ExtraAt(index);
    r.Text = SetHashField(r.Text, n, value);
}

void RemoveDestSignField(int16_t index, int16_t address, int16_t n) { RemoveSignField(DestAt(index), address, n); }

void RemoveExtraSignField(int16_t index, int16_t address, int16_t n) { RemoveSignField(ExtraAt(index), address, n); }

void RemoveExtraField(int16_t index, int16_t n) {
    DestRecord& r = ExtraAt(index);
    r.Text = RemoveHashField(r.Text, n);
}

std::string RemoveSeparators(const std::string& text) { return RemoveString(text, std::string(1, kSectionMark)); }

// The screen store's fields are not touched here.
void ResetRecords() {
    gDestList.fill(DestRecord{});
    gExtraList.fill(DestRecord{});
    gSeparator.assign(1, kSectionMark);
    gCurrentSign = 0;
    gExtraPerSign = kFalse;
    gDefaultChangeTime = 3;
    gTenCharFieldOn = kFalse;
}

namespace {
const ResetRegistrar kReset("records", StateLayer::Data, ResetRecords);
}  // namespace

}  // namespace kv
