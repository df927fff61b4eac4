#include "files/fontsection.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/charmap.h"
#include "data/destlist.h"
#include "data/language.h"
#include "data/records.h"
#include "engine/fontlib.h"
#include "engine/signcommands.h"
#include "files/outbytes.h"
#include "files/outfile.h"
#include "platform/paths.h"
#include "platform/host.h"
#include "platform/vb.h"

namespace kv {

namespace {

const char* const kLibraryName = "kstndrd.bib";
const std::string kSectionFontIds = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVXYZ0123456789";
constexpr int32_t kRecordLengthOffset = 2 * kGlyphCodes + 1;  // 257

void CountFonts(const std::string& s, std::array<long, 256>& counts) {
    if (s.size() < 2) return;
    const char* p = s.data();
    const char* const last = p + s.size() - 1;  // a 212 here is not counted
    while ((p = static_cast<const char*>(std::memchr(p, static_cast<char>(kCmdFont), static_cast<size_t>(last - p))))) {
        ++counts[static_cast<unsigned char>(p[1])];
        ++p;
    }
}

// The record's header: the font id, the glyph offsets and the length.
constexpr int32_t kRecordHeader = kRecordLengthOffset + 2;

// The record at `pos` runs past the library's end: its header is cut, or the
// length it gives reaches beyond the last byte.
bool RecordCut(int64_t pos, const std::string& library) {
    const int64_t size = static_cast<int64_t>(library.size());
    if (pos + kRecordHeader > size) return true;
    const int32_t length = FontRecordLength(static_cast<int32_t>(pos), library);
    return length > 0 && pos + length > size;
}

// Where the record at `pos` is said to stand: its font and its bytes.
std::string RecordPlace(int64_t pos, const std::string& library) {
    const int64_t size = static_cast<int64_t>(library.size());
    std::string place = "the record of the font " + std::string(1, library[static_cast<size_t>(pos)]) +
                        " that begins at byte " + std::to_string(pos);
    if (pos + kRecordHeader <= size)
        place += " and should run to byte " + std::to_string(pos + FontRecordLength(static_cast<int32_t>(pos), library));
    return place;
}

}  // namespace

std::string FontLibraryEndsEarly(char fontId, const std::string& library) {
    const std::string ends = std::string("The font library '") + kLibraryName + "' ends early, at byte " +
                             std::to_string(library.size()) + ", inside ";
    // The font's own record, cut.
    const int32_t at = FindFontRecord(fontId, library);
    if (at >= 0) return RecordCut(at, library) ? ends + RecordPlace(at, library) + "." : std::string();
    // The walk to where the font would stand, ended by the file's end inside
    // a record.
    int64_t pos = 0;
    while (pos < static_cast<int64_t>(library.size())) {
        if (RecordCut(pos, library))
            return ends + RecordPlace(pos, library) + ": the font " + std::string(1, fontId) +
                   " is not in the records before it and would follow it.";
        const int32_t length = FontRecordLength(static_cast<int32_t>(pos), library);
        if (length == 0) break;
        pos += length;
    }
    return {};
}

std::string FontLibraryMayBeCut(const std::string& library) {
    const std::string cut = " and may be cut short: the font library shipped with the program can be put in its place.";
    if (library.empty()) return "The library is empty" + cut;
    int64_t pos = 0, last = -1;
    while (pos < static_cast<int64_t>(library.size())) {
        const int32_t length = FontRecordLength(static_cast<int32_t>(pos), library);
        if (length == 0) return {};
        last = pos;
        pos += length;
    }
    // Past the end the last record itself is cut, which is said otherwise.
    if (pos != static_cast<int64_t>(library.size())) return {};
    return "The library ends at byte " + std::to_string(pos) + ", right after the record of the font " +
           std::string(1, library[static_cast<size_t>(last)]) + "," + cut;
}

std::string OutFontLibraryPath() { return JoinPath(gFontPath, kLibraryName); }

std::string CollectUsedFonts() {
    std::array<long, 256> counts{};
    const int lastDest = LastRecordNumber(DestList);
    for (int n = 0; n <= lastDest; ++n) CountFonts(gDestList[static_cast<size_t>(n)].SignData, counts);
    const int lastExtra = LastRecordNumber(ExtraList);
    for (int n = 0; n <= lastExtra; ++n) CountFonts(gExtraList[static_cast<size_t>(n)].SignData, counts);

    std::string ids;
    while (true) {
        // max_element gives the first of equal counts: the lowest code.
        const auto it = std::max_element(counts.begin(), counts.end());
        if (*it == 0) break;
        const char id = static_cast<char>(it - counts.begin());
        if (kSectionFontIds.find(id) != std::string::npos) ids += id;
        *it = 0;
    }
    return ids;
}

int32_t FontRecordLength(int32_t recordPos, const std::string& library) {
    auto byteAt = [&](int64_t p) -> int32_t {
        return p >= 0 && p < static_cast<int64_t>(library.size()) ? static_cast<unsigned char>(library[static_cast<size_t>(p)])
                                                                  : 0;
    };
    const int64_t p = static_cast<int64_t>(recordPos) + kRecordLengthOffset;
    return byteAt(p) | byteAt(p + 1) << 8;
}

int32_t FindFontRecord(char fontId, const std::string& library) {
    // Lengths are unsigned and never 0 inside the walk, so it always moves on.
    int64_t pos = 0;
    while (pos < static_cast<int64_t>(library.size())) {
        const int32_t length = FontRecordLength(static_cast<int32_t>(pos), library);
        if (library[static_cast<size_t>(pos)] == fontId) return static_cast<int32_t>(pos);
        if (length == 0) break;
        pos += length;
    }
    return -1;
}

int32_t CopyFileBytes(int32_t sourcePos, int32_t& length, const std::string& library, std::string& image,
                      int32_t targetPos) {
    const int64_t size = static_cast<int64_t>(library.size());
    if (sourcePos < 0 || sourcePos >= size || length <= 0) {
        length = 0;
        return targetPos;
    }
    length = static_cast<int32_t>(std::min<int64_t>(length, size - sourcePos));
    PutAt(image, targetPos, library.substr(static_cast<size_t>(sourcePos), static_cast<size_t>(length)));
    return targetPos + length;
}

bool WriteFonts(std::string& image, int32_t& pos) {
    const std::string s1000 = LangText("S1000"), s1001 = LangText("S1001"), s1002 = LangText("S1002");
    const std::string s1005 = LangText("S1005"), s1006 = LangText("S1006");
    const std::string ids = CollectUsedFonts();

    const std::string path = OutFontLibraryPath();
    std::string library;
    if (!FileExists(path)) {
        MsgBox(gTextS24 + kLibraryName + s1000 + ids.substr(0, 1) + s1001 + gFontPath + s1002, vbExclamation);
        return false;
    }
    if (!ReadWholeFile(path, library)) {
        MsgBox("Error # " + Str(75) + " was generated by Kivar32\rPath/File access error", vbExclamation);
        return false;
    }
    for (char id : ids) {
        // A library cut short is said as such, not as a font it lacks.
        if (const std::string early = FontLibraryEndsEarly(id, library); !early.empty()) {
            MsgBox(early, vbExclamation);
            return false;
        }
        const int32_t at = FindFontRecord(id, library);
        if (at < 0) {
            // A library that ends after whole records may have lost the
            // records that followed.
            const std::string cut = FontLibraryMayBeCut(library);
            MsgBox(s1005 + id + s1006 + "'" + kLibraryName + "'." + (cut.empty() ? "" : " " + cut), vbExclamation);
            return false;
        }
        int32_t length = FontRecordLength(at, library);
        pos = CopyFileBytes(at, length, library, image, pos);
    }
    return true;
}

}  // namespace kv
