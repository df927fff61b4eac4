#include "app/extralayout.h"

#include <string>
#include <vector>

#include "app/listswitch.h"
#include "app/plan.h"
#include "data/destlist.h"
#include "data/outsettings.h"
#include "files/document.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

namespace {

bool HasSections(const std::string& s) { return !s.empty() && s[0] == kSectionMark; }

// What one sign holds of a record with sections: its Text fields, its pages
// and its inverted pages.
struct SignPart {
    bool present = false;
    std::string fields, pages, inverted;
};

SignPart PartOf(const DestRecord& r, int16_t address) {
    SignPart p;
    const std::string name = SignInfoOf(address).Name;
    const std::string text = GetSignText(r.Text, address);
    if (!text.empty()) p.fields = text.substr(1 + name.size());
    p.pages = GetSectionText(address, r.SignData);
    p.inverted = GetSectionText(address, r.AltText);
    p.present = !text.empty() || !GetSignSection(r.SignData, address).empty();
    return p;
}

bool operator!=(const SignPart& a, const SignPart& b) {
    return a.fields != b.fields || a.pages != b.pages || a.inverted != b.inverted;
}

}  // namespace

std::optional<ExtraLayoutChoice> ExtraTextsFollowChoice(bool perSign) {
    if ((gExtraPerSign != 0) == perSign) return ExtraLayoutChoice{perSign, std::nullopt};
    std::vector<int> used;
    for (int n = 0; n < kExtraCount; ++n)
        if (!gExtraList[static_cast<size_t>(n)].SignData.empty()) used.push_back(n);
    if (used.empty()) return ExtraLayoutChoice{perSign, std::nullopt};

    if (used.size() > 1 || used[0] != 0) {
        // Stored with sections, they keep the choice that reads them.
        const bool stored = HasSections(gExtraList[static_cast<size_t>(used[0])].SignData);
        if (stored == perSign) return ExtraLayoutChoice{perSign, std::nullopt};
        MsgBox("\"Extra texts per sign\" stays " + std::string(stored ? "on" : "off") + ": the extra texts in use (" +
                   std::to_string(used.size()) + ") are stored " + (stored ? "with" : "without") +
                   " a text for each sign, and a saved project takes the option from them.",
               vbInformation);
        return ExtraLayoutChoice{stored, std::nullopt};
    }

    const int16_t sign = WholeExtraTextSign();
    const std::string name = IsSignAddress(sign) ? SignInfoOf(sign).Name : std::string();
    ExtraLayoutChoice choice{perSign, Plan(PlanCommand::OutFileOptions)};
    DestRecord& zero = choice.plan->Entry(false, 0).after;
    if (perSign) {
        if (HasSections(zero.SignData) || name.empty()) return ExtraLayoutChoice{perSign, std::nullopt};
        // Its one text becomes the text of the sign that showed it.
        zero.Text = kSectionMark + name + zero.Text;
        zero.SignData = SectionKey(sign) + zero.SignData;
        if (!zero.AltText.empty()) zero.AltText = SectionKey(sign) + zero.AltText;
        return choice;
    }

    if (!HasSections(zero.SignData)) return ExtraLayoutChoice{perSign, std::nullopt};
    // One text for all signs: the one of the sign that shows extra texts,
    // when no other sign holds another.
    const SignPart kept = IsSignAddress(sign) ? PartOf(zero, sign) : SignPart{};
    std::vector<std::string> others;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
        if (a == sign) continue;
        const SignPart p = PartOf(zero, a);
        if (p.present && p != kept) others.push_back(SignInfoOf(a).Name);
    }
    if (!others.empty()) {
        MsgBox("Extra text 0 holds a text of its own on " + ListInWords(others) +
                   ". As one text for all signs it would keep only " +
                   (name.empty() ? std::string("none") : name + "'s") +
                   ", so \"Extra texts per sign\" stays on. Give extra text 0 the same text on every sign, or "
                   "remove it, and switch the option off then.",
               vbExclamation);
        return std::nullopt;
    }
    zero.Text = kept.fields;
    zero.SignData = kept.pages;
    zero.AltText = kept.inverted;
    return choice;
}

bool StoreOutFilePrefs(OutFilePrefsForm& f) {
    if (!OutFilePrefs_Valid(f)) return false;
    const std::optional<ExtraLayoutChoice> choice = ExtraTextsFollowChoice(ExtraPerSignChosen(f));
    if (!choice) return false;
    OutFileProjectState project = CurrentProjectState(gDocumentModified);
    if (!OutFilePrefs_OK(f, project)) return false;
    // Extra text 0 takes the layout with the options, never without them.
    // Its plan keeps its text as it is, in the other layout: nothing to ask.
    if (choice->plan && !ApplyPlan(*choice->plan)) return false;
    project.ExtraPerSign = VbBool(choice->perSign);
    StoreProjectState(project);
    gDocumentModified = VbBool(project.DocumentModified || (choice->plan && choice->plan->Changes()));
    return true;
}

}  // namespace kv
