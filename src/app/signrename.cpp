#include "app/signrename.h"

#include <functional>

#include "app/copybuffer.h"
#include "app/plan.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

namespace {

void RetagName(DestRecord& r, const std::string& oldName, const std::string& newName) {
    const std::string from = kSectionMark + oldName + "#";
    const std::string to = kSectionMark + newName + "#";
    if (!r.Text.empty() && r.Text.find(from) != std::string::npos) r.Text = ReplaceString(r.Text, from, to);
}

void RetagAddress(DestRecord& r, int16_t oldAddress, int16_t newAddress) {
    r.SignData = ReaddressSection(r.SignData, oldAddress, newAddress);
    r.AltText = ReaddressSection(r.AltText, oldAddress, newAddress);
}

bool IsTagName(const std::string& name) {
    return !name.empty() && name.find('#') == std::string::npos && name.find(kSectionMark) == std::string::npos;
}

// A tag no sign has: longer than any sign name.
std::string PassingName(size_t k) { return "\x01\x02moving" + std::to_string(k); }
// An address byte no sign has.
int16_t PassingAddress(size_t k) { return static_cast<int16_t>(100 + k); }

}  // namespace

std::string ReaddressSection(const std::string& field, int16_t oldAddress, int16_t newAddress) {
    for (size_t i = 0; i + 1 < field.size();) {
        if (field[i] == kPageMark) {
            i += 2;  // the mark and its time character
        } else if (field[i] == kSectionMark) {
            if (static_cast<unsigned char>(field[i + 1]) == static_cast<unsigned char>(oldAddress)) {
                std::string out = field;
                out[i + 1] = static_cast<char>(newAddress);
                return out;
            }
            i += 2;  // the mark and the address
        } else {
            ++i;
        }
    }
    return field;
}

void RebuildRecordLists() {
    {
        const int16_t last = LastUsedNumber(DestList);
        ListModel::Batch batch(DestList);
        DestList.Clear();
        for (int16_t i = 1; i <= last && i < kDestCount; ++i)
            if (!gDestList[static_cast<size_t>(i)].Text.empty()) AddListLine(i, true);
    }
    if (!gExtraPerSign) return;
    // Extra text 0 has a line of its own, as the project reader gives it.
    const int16_t last = LastUsedNumber(ExtraList);
    ListModel::Batch batch(ExtraList);
    ExtraList.Clear();
    for (int16_t i = 0; i <= last && i < kExtraCount; ++i) {
        const DestRecord& e = gExtraList[static_cast<size_t>(i)];
        if (!e.Text.empty()) FormatListLine(e.Text, i, ExtraList);
    }
}

void ChangeSignName(const std::string& oldName, const std::string& newName) {
    const std::string from = RTrim(oldName), to = UCase(Trim(newName));
    if (from.empty() || !IsTagName(to)) {
        Beep();
        return;
    }
    MoveSigns({{from, to, 0, 0}});
}

void ChangeSignAddress(int16_t oldAddress, int16_t newAddress) {
    if (!IsSignAddress(oldAddress) || !IsSignAddress(newAddress)) {
        Beep();
        return;
    }
    MoveSigns({{"", "", oldAddress, newAddress}});
}

void MoveSignsIn(DestRecord& r, const std::vector<SignMove>& moves) {
    auto renames = [](const SignMove& m) { return m.oldName != m.newName && !m.oldName.empty() && IsTagName(m.newName); };
    auto readdresses = [](const SignMove& m) {
        return m.oldAddress != m.newAddress && IsSignAddress(m.oldAddress) && IsSignAddress(m.newAddress);
    };
    for (size_t k = 0; k < moves.size(); ++k) {
        if (renames(moves[k])) RetagName(r, moves[k].oldName, PassingName(k));
        if (readdresses(moves[k])) RetagAddress(r, moves[k].oldAddress, PassingAddress(k));
    }
    for (size_t k = 0; k < moves.size(); ++k) {
        if (renames(moves[k])) RetagName(r, PassingName(k), moves[k].newName);
        if (readdresses(moves[k])) RetagAddress(r, PassingAddress(k), moves[k].newAddress);
    }
}

bool MoveSigns(const std::vector<SignMove>& moves, const RecordStep& first) {
    // The records as they will stand, planned on copies. The window's edits
    // were asked about before the configuration opened; the window shows
    // its entry anew afterwards.
    Plan plan(PlanCommand::SignConfiguration);
    plan.window.edited.clear();
    const auto follow = [&](bool destination, int n) {
        const DestRecord& now = destination ? gDestList[static_cast<size_t>(n)] : gExtraList[static_cast<size_t>(n)];
        if (now.Text.empty()) return;
        DestRecord after = now;
        if (first) first(after, destination, n);
        // Extra texts without sections name no sign.
        if (destination || gExtraPerSign) MoveSignsIn(after, moves);
        if (after.Text != now.Text || after.SignData != now.SignData || after.AltText != now.AltText)
            plan.Entry(destination, static_cast<int16_t>(n)).after = std::move(after);
    };
    // Destination 0, the default destination, has no line and is built anew
    // from the sign table; its inverted texts follow the signs here.
    MoveSignsIn(gDestList[0], moves);
    for (int n = 1; n < kDestCount; ++n) follow(true, n);
    for (int n = 0; n < kExtraCount; ++n) follow(false, n);
    // What is asked was asked by the configuration's OK, which names each
    // sign renamed or readdressed and each page the new places cut: the
    // pages themselves stay (under another name or address), which the
    // plan's page question would take for pages deleted.
    const bool changed = plan.Changes();
    if (changed) ApplyPlan(plan);
    // The copy buffers hold no stored entry: they follow at once.
    ForEachCopiedRecord([&](DestRecord& r) {
        if (first) first(r, true, -1);
        MoveSignsIn(r, moves);
    });
    return changed;
}

}  // namespace kv
