/*
 * Keeps the sign-configuration dialog's working list apart from the project. Load copies the used
 * sign slots into lines_ and asLoaded_, where each index pairs the line as edited with the line as
 * it stood at load or at Add. Add, Change and Remove check against that list and set the project's
 * modified flag, but the sign table and records stay untouched. Ok asks its questions and then
 * Apply moves the records, rebuilds the table and carries each kept sign's display state to its
 * new address. Cancel puts back the modified flag that Load saved.
 */
#include "app/signconfig.h"

#include "app/signrename.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/outsettings.h"
#include "data/records.h"
#include "data/signdims.h"
#include "data/signtable.h"
#include "engine/defaultdest.h"
#include "engine/signpagedots.h"
#include "engine/routenodialog.h"
#include "files/document.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

// Set by Cancel and cleared by ResetSignConfig, which the reset registry runs with the App layer.
int16_t gSignConfigCancelled = kFalse;

namespace {

// Columns are 1-based, as in the sign line layout; Place subtracts one.
constexpr int kModelColumn = 13, kModelWidth = 8;
constexpr int kDimColumn = 22, kDimWidth = 6;
constexpr int kAddressColumn = 32;

constexpr const char* kTextsCut =
    "These texts do not fit the new dimension of their sign and will be cut to what the sign shows:";

// The replaced span and the inserted text both have min(width, text.size()) characters, so the
// line keeps its length and the blanks after a short field stay. Example: "AB" at column 1 with
// width 8 overwrites two blanks.
void Place(std::string& line, int column, const std::string& text, size_t width) {
    line.replace(static_cast<size_t>(column - 1), std::min(width, text.size()), text.substr(0, width));
}

// Names compare in upper case without surrounding blanks.
std::string NameKey(const std::string& line) { return UCase(Trim(Mid(line, 1, kSignNameLength))); }

}  // namespace

// A field longer than its width is cut: a 9-character model keeps its first 8.
std::string BuildSignLine(const SignFields& f) {
    std::string line(kSignLineLength, ' ');
    Place(line, 1, UCase(LTrim(f.name)), kSignNameLength);
    Place(line, kModelColumn, f.model, kModelWidth);
    Place(line, kDimColumn, f.dimension, kDimWidth);
    Place(line, kAddressColumn, LTrim(f.address), 2);
    return line;
}

std::string SignLineName(const std::string& line) { return RTrim(Mid(line, 1, kSignNameLength)); }
std::string SignLineModel(const std::string& line) { return Trim(Mid(line, kModelColumn, kModelWidth)); }
std::string SignLineDimension(const std::string& line) { return Trim(Mid(line, kDimColumn, kDimWidth)); }
int16_t SignLineAddress(const std::string& line) { return CIntClamp(Val(Mid(line, kAddressColumn, 2))); }

bool IsValidSignName(const std::string& name) {
    const std::string n = Trim(name);
    return !n.empty() && n.size() <= static_cast<size_t>(kSignNameLength) && n.find('#') == std::string::npos &&
           n.find(kSectionMark) == std::string::npos;
}

bool SignHasTexts(int16_t address) {
    return FindRecordByKey(address, 0) || (gExtraPerSign && FindRecordByKey(address, 2));
}

// The loop does not stop at the first match, so the last matching entry wins; a stored value that
// is not a sign address also gives 7.
int16_t DimDefaultAddress(const std::string& dimension) {
    const std::string key = "K4000:" + dimension;
    int16_t address = 7;
    for (const DimEntry& e : gDimTable)
        if (e.Key == key) address = e.Value;
    return IsSignAddress(address) ? address : 7;
}

// lines_ holds only used slots, so an index is a list position and not an address. asLoaded_ is
// sized to kSignCount at once, which lets Add and Remove write by index without growing it.
// savedModified_ is taken here so that Cancel can undo the flag that the edits set.
void SignConfig::Load() {
    lines_.clear();
    asLoaded_.assign(kSignCount, std::string());
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        // gSignEntry is indexed from the first sign address.
        if (!gSignEntry[static_cast<size_t>(a - kFirstSignAddress)].Used) continue;
        lines_.push_back(ComposeSignLine(a));
        asLoaded_[lines_.size() - 1] = lines_.back();
    }
    emptyList_ = LangText("S1611");
    nameInList_ = LangText("S1612");
    savedModified_ = gDocumentModified;
}

// An index out of range gives "", which LoadedSign treats as no loaded sign.
std::string SignConfig::AsLoaded(int index) const {
    return index >= 0 && index < static_cast<int>(asLoaded_.size()) ? asLoaded_[static_cast<size_t>(index)] : std::string();
}

// An as-loaded line is matched to the sign table by its address and its name together; either one
// differing means the line is not that table sign.
bool SignConfig::LoadedSign(int index) const {
    const std::string line = AsLoaded(index);
    const int16_t address = SignLineAddress(line);
    if (Trim(line).empty() || !IsSignAddress(address)) return false;
    const std::string& name = SignInfoOf(address).Name;
    return !name.empty() && name == SignLineName(line);
}

// Texts are looked up under the as-loaded address, because the records keep the old addresses
// until Apply moves them.
bool SignConfig::HasTexts(int index) const {
    return LoadedSign(index) && SignHasTexts(SignLineAddress(AsLoaded(index)));
}

// Returns true to refuse. On false it fills `line` with the name and dimension trimmed. A
// dimension longer than six characters is refused here rather than cut by BuildSignLine.
bool SignConfig::Refuse(const SignFields& f, std::string& line) const {
    const std::string dimension = Trim(f.dimension);
    if (!IsValidSignName(f.name) || !IsSignModel(f.model) || dimension.empty() ||
        dimension.size() > static_cast<size_t>(kDimWidth) || !IsSignAddress(CIntClamp(Val(f.address))))
        return true;
    line = BuildSignLine({Trim(f.name), f.model, dimension, f.address});
    return false;
}

// A refusal for bad fields returns the default Outcome: nothing changed, selection cleared.
SignConfig::Outcome SignConfig::Add(const SignFields& fields) {
    std::string line;
    if (Refuse(fields, line)) {
        Beep();
        return {};
    }
    // Each existing line is checked for the name before the address, so the first conflicting line
    // in list order is selected.
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (NameKey(lines_[i]) == NameKey(line)) {
            MsgBox(nameInList_, vbExclamation);
            return {false, static_cast<int>(i)};
        }
        if (SignLineAddress(lines_[i]) == SignLineAddress(line)) {
            MsgBox(gTextS27, vbExclamation);
            return {false, static_cast<int>(i)};
        }
    }
    lines_.push_back(line);
    // An added line becomes its own as-loaded line, so SignsConcerned sees no move for it and
    // LoadedSign matches it only if the table already has that name at that address.
    asLoaded_[lines_.size() - 1] = line;
    gDocumentModified = kTrue;
    return {true, static_cast<int>(lines_.size()) - 1};
}

// Unlike Add, the address is checked before the name here.
SignConfig::Outcome SignConfig::Change(int index, const SignFields& fields) {
    if (index < 0 || index >= static_cast<int>(lines_.size())) return {};
    std::string line;
    if (Refuse(fields, line) || line == lines_[static_cast<size_t>(index)]) {
        Beep();
        return {false, index};
    }
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        if (i == index) continue;
        const std::string& other = lines_[static_cast<size_t>(i)];
        if (SignLineAddress(other) == SignLineAddress(line)) {
            MsgBox(gTextS27, vbExclamation);
            return {false, i};
        }
        if (NameKey(other) == NameKey(line)) {
            MsgBox(nameInList_, vbExclamation);
            return {false, i};
        }
    }
    // The model is compared with the as-loaded one, so a sign with texts cannot drift to another
    // model over several Changes.
    if (HasTexts(index) && SignLineModel(line) != SignLineModel(AsLoaded(index))) {
        MsgBox(LangText("S1686"), vbExclamation);
        return {false, index};
    }
    lines_[static_cast<size_t>(index)] = line;
    gDocumentModified = kTrue;
    return {true, -1};
}

// An index out of range removes nothing and returns changed false.
SignConfig::Outcome SignConfig::Remove(int index) {
    const bool selected = index >= 0 && index < static_cast<int>(lines_.size());
    if (selected && HasTexts(index)) {
        MsgBox(LangText("S1686"), vbExclamation);
        return {false, index};
    }
    if (selected) {
        lines_.erase(lines_.begin() + index);
        // Erasing the as-loaded entry keeps it aligned with lines_, and the empty entry appended
        // keeps asLoaded_ at kSignCount.
        asLoaded_.erase(asLoaded_.begin() + index);
        asLoaded_.emplace_back();
    }
    gDocumentModified = kTrue;
    return {selected, -1};
}

// A line counts as moved when its name or address differs from its as-loaded line. Lines are
// joined with "\r"; a sign at 3 moved to 5 gives "FRONT (3) -> FRONT (5)".
std::string SignConfig::SignsConcerned() const {
    std::string out;
    for (int k = 0; k < static_cast<int>(lines_.size()); ++k) {
        const std::string& line = lines_[static_cast<size_t>(k)];
        const std::string old = AsLoaded(k);
        const bool moved = SignLineName(line) != SignLineName(old) || SignLineAddress(line) != SignLineAddress(old);
        if (!moved || !HasTexts(k)) continue;
        if (!out.empty()) out += "\r";
        out += SignLineName(old) + " (" + std::to_string(SignLineAddress(old)) + ") -> " + SignLineName(line) + " (" +
               std::to_string(SignLineAddress(line)) + ")";
    }
    return out;
}

// Only loaded text signs that keep their model are compared. Height takes part only for
// "K2000_2R"; a one-row sign always carries height 0, so a change to its height alone is not a
// resize. width and height start from the table's values before the new line is read.
std::vector<TextSignResize> SignConfig::TextSignsResized() const {
    std::vector<TextSignResize> out;
    for (int k = 0; k < static_cast<int>(lines_.size()); ++k) {
        if (!LoadedSign(k)) continue;
        const std::string& line = lines_[static_cast<size_t>(k)];
        const int16_t address = SignLineAddress(AsLoaded(k));
        const SignInfo& s = SignInfoOf(address);
        if (!IsTextSign(s.Model) || SignLineModel(line) != s.Model) continue;
        const bool twoRows = s.Model == "K2000_2R";
        int16_t width = s.Width, height = s.Height;
        SignLineDimensions(line, width, height);
        const TextSignResize z{address, {s.Width, twoRows ? s.Height : 0}, {width, twoRows ? height : 0}};
        if (!(z.from == z.to)) out.push_back(z);
    }
    return out;
}

// The checks run in order: empty list, then renamed signs with texts, then cut texts. A No to
// either question returns NotConfirmed with the project untouched, and Apply runs only after both.
SignConfig::OkResult SignConfig::Ok() {
    if (lines_.empty()) {
        MsgBox(emptyList_, vbExclamation);
        return OkResult::EmptyList;
    }
    const std::string concerned = SignsConcerned();
    if (!concerned.empty() &&
        MsgBox(LangText("S1687") + "\r" + concerned + "\r" + LangText("S1688"), vbYesNo + vbQuestion) != vbYes)
        return OkResult::NotConfirmed;
    const std::string cut = TextsCutByResize(TextSignsResized());
    if (!cut.empty() && MsgBox(std::string(kTextsCut) + "\r" + cut + "\r" + LangText("S1688"), vbYesNo + vbQuestion) != vbYes)
        return OkResult::NotConfirmed;
    Apply();
    return OkResult::Done;
}

void SignConfig::Apply() {
    // Taken first because TextSignsResized reads the old sign table, which is cleared below.
    const std::vector<TextSignResize> resizes = TextSignsResized();
    // The signs of the sign table that the list keeps, from their old name
    // and address to the new ones; the sign to show and the current sign
    // follow theirs.
    std::vector<SignMove> moves;
    // Which signs the window shows is no part of the configuration: a sign
    // the list keeps stays shown (or not) at its new address, in its
    // picture at its zoom.
    struct Kept {
        int16_t address, shown, routeNoShown;
        int32_t zoom;
        int16_t dotSize, graphicIndex;
    };
    std::vector<Kept> kept;
    // The address is the number that gSignToShow starts with.
    const int16_t shownAddress = static_cast<int16_t>(Val(gSignToShow));
    std::string signToShow = gSignToShow;
    int16_t current = gCurrentSign;
    bool currentFollowed = false;
    for (int k = 0; k < static_cast<int>(lines_.size()); ++k) {
        if (!LoadedSign(k)) continue;
        const std::string old = AsLoaded(k), line = lines_[static_cast<size_t>(k)];
        SignMove m{SignLineName(old), SignLineName(line), SignLineAddress(old), SignLineAddress(line)};
        // The text to show is rewritten only when that sign is renamed or moved, as " 5: \"NAME\",
        // MODEL".
        if (m.oldAddress == shownAddress && (m.oldAddress != m.newAddress || m.oldName != m.newName))
            signToShow = " " + std::to_string(m.newAddress) + ": \"" + m.newName + "\", " + SignLineModel(line);
        // currentFollowed lets only the first loaded line with the current address decide the new
        // current sign.
        if (m.oldAddress == gCurrentSign && !currentFollowed) {
            current = m.newAddress;
            currentFollowed = true;
        }
        moves.push_back(m);
        // Only moves between two valid sign addresses carry display state over.
        if (IsSignAddress(m.oldAddress) && IsSignAddress(m.newAddress)) {
            const SignInfo& was = SignInfoOf(m.oldAddress);
            kept.push_back({m.newAddress, was.Shown, was.RouteNoShown, was.Zoom, was.DotSize, was.GraphicIndex});
        }
    }
    // When no loaded sign carried it, the current sign stays only if some line, added ones
    // included, still uses its address; otherwise it becomes 0.
    if (!currentFollowed) {
        bool listed = false;
        for (const std::string& line : lines_) listed = listed || SignLineAddress(line) == current;
        if (!listed) current = 0;
    }
    // One plan for the records: the pages of resized text signs laid out
    // anew while their sections still carry the old names and addresses,
    // then every sign's sections follow it. The sign table changes after.
    MoveSigns(moves, [&resizes](DestRecord& r, bool destination, int n) {
        RelayTextSignPagesOf(r, destination, n, resizes);
    });
    // The table is cleared and rebuilt only after the records have moved, because the relayout
    // callback still needs the old names and addresses.
    ClearSignConfigFlags();
    ClearSignTable();
    gSignToShow = signToShow;
    gCurrentSign = current;
    for (const std::string& line : lines_) {
        SetSignConfig(line);
        ParseSignDefinition(line);
    }
    // Every route-number flag is cleared, so added signs start with their route number hidden;
    // kept signs get theirs back below.
    for (SignInfo& s : gSignInfo) s.RouteNoShown = kFalse;
    for (const Kept& k : kept) {
        SignInfo& s = SignInfoOf(k.address);
        // A kept address that has no model after the rebuild gets no state.
        if (s.Model.empty()) continue;
        s.Shown = k.shown;
        s.RouteNoShown = k.routeNoShown;
        s.Zoom = k.zoom;
        s.DotSize = k.dotSize;
        s.GraphicIndex = k.graphicIndex;
    }
    gMBLFontHeight = 0;
    // Runs after the rebuild so the default destination is built from the new sign table.
    InitDefaultDestination();
}

// Edits in lines_ are simply dropped, and the project's flag goes back to its value at Load.
void SignConfig::Cancel() {
    gDocumentModified = savedModified_;
    gSignConfigCancelled = kTrue;
}

void ResetSignConfig() { gSignConfigCancelled = kFalse; }

namespace {
const ResetRegistrar kReset("sign configuration", StateLayer::App, ResetSignConfig);
}  // namespace

}  // namespace kv
