#include "app/textsignwidth.h"

#include <functional>

#include "app/copybuffer.h"
#include "data/charmap.h"
#include "data/fieldtext.h"
#include "data/records.h"
#include "data/signdata.h"
#include "data/signtable.h"
#include "engine/signpagedots.h"

namespace kv {

namespace {

// The character map of the text signs' font; without one every glyph byte
// counts as a character of its own, so that no row is taken for blank.
struct TextSignMap {
    int16_t map[kCharMapSize] = {};
    int16_t reverse[kCharMapSize] = {};
    char blank = ' ';
    TextSignMap() {
        if (ReadCharMapTables(std::string(1, kTextSignFont), map, reverse)) {
            blank = static_cast<char>(map[0]);
            return;
        }
        for (int i = 0; i < kCharMapSize; ++i) reverse[i] = static_cast<int16_t>(i + 32);
    }
};

// The pages of a sign's content: page 1, then for each further page its
// mark, time character and bytes.
struct Pages {
    std::vector<std::string> pages;
    std::vector<char> times;  // the time character before page i + 1
};

Pages SplitPages(const std::string& content) {
    Pages p;
    p.pages.emplace_back();
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] == kPageMark && i + 1 < content.size()) {
            p.times.push_back(content[i + 1]);
            p.pages.emplace_back();
            ++i;
        } else {
            p.pages.back() += content[i];
        }
    }
    return p;
}

std::string JoinPages(const Pages& p) {
    std::string out = p.pages.front();
    for (size_t i = 1; i < p.pages.size(); ++i) out += std::string{kPageMark, p.times[i - 1]} + p.pages[i];
    return out;
}

// Where a record came from, for naming its pages.
struct RecordName {
    enum Kind { Destination, ExtraText, Copied } kind = Destination;
    int number = 0;
    bool named = true;  // the default destination is built anew, never named
};

std::string PageName(const RecordName& r, size_t page, const std::string& sign) {
    std::string out = r.kind == RecordName::Destination ? "Destination " + std::to_string(r.number)
                      : r.kind == RecordName::ExtraText ? "Extra text " + std::to_string(r.number)
                                                        : std::string("A copied entry");
    return out + ", text " + std::to_string(page) + " on " + sign;
}

// Every record that may hold pages of the sign at `address`, with its name:
// the destinations, the extra texts (with sections while they carry them,
// otherwise when they go out as this sign's rows) and the copy buffers.
// sectioned: the record holds the sign's pages in its section, else its
// whole SignData is the pages.
void ForEachRecordOf(int16_t address,
                     const std::function<void(DestRecord&, const RecordName&, bool sectioned)>& fn) {
    for (int i = 0; i < kDestCount; ++i)
        fn(gDestList[static_cast<size_t>(i)], {RecordName::Destination, i, i > 0}, true);
    if (gExtraPerSign) {
        for (int i = 0; i < kExtraCount; ++i) fn(gExtraList[static_cast<size_t>(i)], {RecordName::ExtraText, i}, true);
    } else {
        // Extra texts without sections go out as the rows of the first
        // graphic or text sign.
        int16_t first = 0;
        for (int16_t a = kFirstSignAddress; a <= kLastSignAddress && !first; ++a)
            if (SignInfoOf(a).Model == "K4000" || IsTextSign(SignInfoOf(a).Model)) first = a;
        if (first == address)
            for (int i = 1; i < kExtraCount; ++i) fn(gExtraList[static_cast<size_t>(i)], {RecordName::ExtraText, i}, false);
    }
    ForEachCopiedRecord([&](DestRecord& r) { fn(r, {RecordName::Copied}, true); });
}

// The sign's content in a record ("" when it has none).
std::string ContentOf(const DestRecord& r, int16_t address, bool sectioned) {
    if (!sectioned) return r.SignData;
    const std::string section = GetSignSection(r.SignData, address);
    return section.size() > 2 ? section.substr(2) : std::string();
}

using PageVisit = std::function<bool(const RecordName&, size_t, const std::string&, const RelaidTextRow&)>;

// Every page of the sign in one record: `page` gets the page's bytes and
// what the new places make of them; it returns whether to store them. True
// when the record changed.
bool RelayRecord(DestRecord& r, const RecordName& rn, bool sectioned, const TextSignResize& z, const TextSignMap& m,
                 const PageVisit& page) {
    if (r.Text.empty()) return false;
    const std::string content = ContentOf(r, z.address, sectioned);
    if (content.empty()) return false;
    Pages pages = SplitPages(content);
    std::string fields = sectioned ? GetSignText(r.Text, z.address) : r.Text;
    bool changed = false;
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        const RelaidTextRow relaid = RelayTextRow(pages.pages[i], z.from, z.to, m.blank, m.reverse);
        if (!page(rn, i + 1, pages.pages[i], relaid) || relaid.stored == pages.pages[i]) continue;
        pages.pages[i] = relaid.stored;
        fields = SetHashField(fields, static_cast<int16_t>(i + 1), TextRowMarkup(relaid.stored, z.to.first, m.reverse));
        changed = true;
    }
    if (!changed) return false;
    const std::string now = JoinPages(pages);
    if (!sectioned) {
        // A store that mirrors the pages keeps mirroring them.
        if (r.AltText == r.SignData) r.AltText = now;
        r.SignData = now;
        r.Text = fields;
        return true;
    }
    const std::string section = SectionKey(z.address) + now;
    if (GetSignSection(r.AltText, z.address) == GetSignSection(r.SignData, z.address))
        r.AltText = ReplaceSection(r.AltText, z.address, section);
    r.SignData = ReplaceSection(r.SignData, z.address, section);
    r.Text = SetSignText(z.address, r.Text, fields);
    return true;
}

// Walks every page of the sign in every record that may hold it (on the
// records themselves: only for naming the pages cut, which changes none).
void WalkPages(const TextSignResize& z, const TextSignMap& m, const PageVisit& page) {
    ForEachRecordOf(z.address, [&](DestRecord& r, const RecordName& rn, bool sectioned) {
        DestRecord copy = r;
        RelayRecord(copy, rn, sectioned, z, m, page);
    });
}

// Whether the stored record holds the sign's pages, and in a section.
bool HoldsPagesOf(bool destination, int n, int16_t address, bool& sectioned) {
    sectioned = destination || gExtraPerSign;
    if (sectioned) return true;
    // Extra texts without sections go out as the rows of the first graphic
    // or text sign.
    int16_t first = 0;
    for (int16_t a = kFirstSignAddress; a <= kLastSignAddress && !first; ++a)
        if (SignInfoOf(a).Model == "K4000" || IsTextSign(SignInfoOf(a).Model)) first = a;
    return first == address && n >= 1;
}

}  // namespace

std::string TextsCutByResize(const std::vector<TextSignResize>& resizes, size_t most) {
    const TextSignMap m;
    std::string out;
    size_t count = 0;
    for (const TextSignResize& z : resizes) {
        if (!IsSignAddress(z.address)) continue;
        const std::string sign = SignInfoOf(z.address).Name;
        WalkPages(z, m, [&](const RecordName& r, size_t page, const std::string& stored, const RelaidTextRow& relaid) {
            if (!relaid.cut || !r.named) return false;
            if (++count <= most)
                out += (out.empty() ? "" : "\r") + PageName(r, page, sign) + ": " +
                       TextRowMarkup(stored, z.from.first, m.reverse);
            return false;
        });
    }
    if (count > most) out += "\r... and " + std::to_string(count - most) + " more";
    return out;
}

bool RelayTextSignPagesOf(DestRecord& r, bool destination, int n, const std::vector<TextSignResize>& resizes) {
    const TextSignMap m;
    bool any = false;
    const PageVisit all = [](const RecordName&, size_t, const std::string&, const RelaidTextRow&) { return true; };
    for (const TextSignResize& z : resizes) {
        bool sectioned = true;
        if (!IsSignAddress(z.address) || z.from == z.to || !HoldsPagesOf(destination, n, z.address, sectioned)) continue;
        const RecordName rn{destination ? RecordName::Destination : RecordName::ExtraText, n};
        any |= RelayRecord(r, rn, sectioned, z, m, all);
    }
    return any;
}

}  // namespace kv
