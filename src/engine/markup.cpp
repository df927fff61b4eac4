/*
 * Turns the graphic sign page in the edit state into its markup text, and reads names, the
 * route-number tag, a sign's section and a page's row layout back out of stored markup. WriteCells
 * walks the page's cells along their Next links and writes characters, placeholders, the
 * route-number field tag and row breaks. EncodeSignObjects puts the route-number and picture marks
 * in front of that text and, once a picture or symbol mark has been written, returns a caption
 * instead. gPictureTagName and gSymbolTagName are read during an encode and cleared at its end, so
 * they must be set before each encode.
 */
#include "engine/markup.h"

#include <algorithm>

#include "data/fieldtext.h"
#include "data/headmode.h"
#include "data/inverted.h"
#include "data/language.h"
#include "data/records.h"
#include "engine/editstate.h"
#include "engine/routenumber.h"
#include "platform/ports.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"

namespace kv {

std::string gPictureTagName;
std::string gSymbolTagName;
std::string gInvertedText;
int16_t gPictureImportActive = 0;
std::string gPictureImportCaption;

namespace {

const std::string kFieldOpen = "<L/";
const std::string kPlaceholderOpen = "<L:";
const std::string kRouteMark = "<L>";

// A part that is cut off by the end of s does not match.
bool StartsAt(const std::string& s, size_t i, const std::string& part) { return s.compare(i, part.size(), part) == 0; }


// Without a symbol name, the mark is the language text S30 itself, with no brackets around it.
std::string SymbolMark() { return gSymbolTagName.empty() ? gTextS30 : "<" + gSymbolTagName + ">"; }

// Appends the cells of the page in reading order. With `plain` symbol cells
// and placeholders write nothing; with `marks` the first symbol cell writes
// the symbol mark (and `marked` is set).
void WriteCells(std::string& s, bool plain, bool marks, bool& marked) {
    // open and closed let the field tag close only once, at the first cell after the field;
    // symbolWritten limits the symbol mark to the first symbol cell.
    bool open = false, closed = false, symbolWritten = false;
    int16_t c = PageFirstCell();
    // The guard ends the walk after kCellPoolSize cells, so a Next chain that loops back ends here
    // too.
    for (int guard = 0; IsUsedCell(c) && guard < kCellPoolSize; ++guard) {
        const SignCell& sc = Cell(c);
        if (sc.FieldPos == 1) {
            open = true;
            s += kFieldOpen;
        } else if (sc.FieldPos == 0 && open && !closed) {
            // The closing '>' goes in front of a row break that is already written, so "AB\"
            // becomes "AB>\" and the break stays after the field.
            if (!s.empty() && s.back() == '\\') s.insert(s.size() - 1, ">");
            else s += '>';
            closed = true;
        }
        if (sc.FontCode == kSymbolFont) {
            if (!plain && marks && !symbolWritten) {
                s += SymbolMark();
                symbolWritten = true;
                marked = true;
            }
        } else if (IsSpecialGlyph(sc.CharCode)) {
            // The placeholder count is the code less 249, so code 252 writes "<L:3>".
            if (!plain) s += kPlaceholderOpen + std::to_string(sc.CharCode - 249) + ">";
        } else {
            s += TextCharOfCode(sc.CharCode);
        }
        if (sc.RowEnd) s += '\\';
        c = sc.Next;
    }
    // A field that runs up to the last cell is closed here.
    if (open && !closed) s += '>';
}

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The text between the "<" at lt and the next ">"; "" without one.
std::string TagAt(const std::string& t, size_t lt) {
    // When there is no '<' (lt is npos) or no '>' after it, the name is empty.
    if (lt == std::string::npos) return "";
    const size_t gt = t.find('>', lt + 1);
    return gt == std::string::npos ? "" : t.substr(lt + 1, gt - lt - 1);
}

// The caption of a page that carries a picture or symbol mark.
std::string PageCaption(const std::string& markup) {
    // Outside a bitmap import the user is asked for the caption. The proposal is the inverted text
    // in brackets while the alternate buffer is changed, else the markup itself. The busy state is
    // dropped for the prompt and set again after it.
    if (!gPictureImportActive) {
        const std::string proposed = gAltBufferChanged ? "<" + gInvertedText + ">" : markup;
        SetBusy(false);
        const std::string caption = Ui().CaptionPrompt(proposed);
        SetBusy(true);
        return caption;
    }
    return gPictureImportCaption;
}

}  // namespace

// For example, editor code 190 is stored as character 250 and 191 as 254. Every code outside
// 187..191 maps to its own byte.
char TextCharOfCode(int16_t code) {
    switch (code) {
    case 190: return static_cast<char>(250);
    case 187: return static_cast<char>(251);
    case 189: return static_cast<char>(252);
    case 188: return static_cast<char>(253);
    case 191: return static_cast<char>(254);
    default: return static_cast<char>(static_cast<unsigned char>(code));
    }
}

std::string EncodeSignObjects(bool plain) {
    std::string s;
    bool marked = false;
    if (!plain) {
        // A page is empty only when no row holds a cell.
        if (!gShowLineNo && PageFirstCell() == 0 && !gHasGraphic) return "";
        // The route-number mark comes first: with the line-number table on it is the destination's
        // own text in brackets, else "<L>".
        if (gShowLineNo) s += gLineNoTableOn ? "<" + LineNoTableText(gCurrentDest) + ">" : kRouteMark;
        if (gHasGraphic) {
            // An unnamed picture writes "<G>". Any picture mark makes the page store a caption
            // instead of its markup.
            s += "<" + (gPictureTagName.empty() ? std::string("G") : gPictureTagName) + ">";
            marked = true;
        }
    }
    WriteCells(s, plain, true, marked);
    std::string result = marked ? PageCaption(s) : s;
    // The names are cleared after plain encodes too, so a later encode finds them empty unless
    // they are set again.
    gPictureTagName.clear();
    gSymbolTagName.clear();
    return result;
}

std::string PageStructureMarkup() {
    std::string s;
    bool marked = false;
    // With marks False there is no symbol mark and no caption prompt, but placeholders and the
    // field tag are still written.
    WriteCells(s, false, false, marked);
    return s;
}

std::string PictureTagNameOf(const std::string& field, int16_t mode) {
    std::string t = field;
    if (t.empty()) return "";
    // The route mark is removed first so that it cannot be taken for the picture name.
    t = ReplaceStringNext(t, kRouteMark, "");
    // Placeholders are no names.
    for (size_t p = t.find(kPlaceholderOpen); p != std::string::npos; p = t.find(kPlaceholderOpen, p)) {
        // Only "<L:" plus one character plus ">" is removed. After an erase p stays put, so the
        // text that moved up to p is checked again; any other "<L:" is stepped over.
        if (p + 4 < t.size() && t[p + 4] == '>') t.erase(p, 5);
        else p += kPlaceholderOpen.size();
    }
    // The route-number field tag is removed whole, together with its characters.
    t = RemoveLineTag(t, false);

    size_t p1 = t.find('<');
    if (p1 == std::string::npos) return "";
    size_t p2 = t.find('<', p1 + 1);
    if (p2 != std::string::npos) {
        // A leading route-number text: digits, or the destination's own text.
        const std::string first = TagAt(t, p1);
        // For example, "<12><Bus><Star>": "12" is all digits, so t becomes "<Bus><Star>" with p1 0
        // and p2 5. Mode 1 then gives "Bus", and mode 2 with a known picture name gives "Star".
        if (AllDigits(first) || (gShowLineNo && gLineNoTableOn && first == LineNoTableText(gCurrentDest))) {
            t.erase(0, p2);
            p1 = 0;
            p2 = t.find('<', 1);
        }
    }
    // Modes other than 1 and 2 also take the second tag. With only one tag p2 is npos, so the name
    // is "".
    const bool second = mode != 1 && !(mode == 2 && gPictureTagName.empty());
    const std::string result = TagAt(t, second ? p2 : p1);
    // A name that occurs anywhere inside S30, the bare symbol mark, counts as no name.
    if (!result.empty() && gTextS30.find(result) != std::string::npos) return "";
    return result;
}

void SetEditMenuState(int16_t mode) {
    bool show = false, insert = false;
    switch (mode) {
    case 0: show = insert = true; break;
    case 1: show = true; break;
    case 2:
    case 3: insert = true; break;
    default: break;
    }
    CommandPort().EnableMenuItem("ShowLineNo_e", show);
    CommandPort().EnableMenuItem("Insert_LineNo_e", insert);
    CommandPort().EnableMenuItem("mnuToolsGenerateMBL", insert);
}

bool HasLineTag(const std::string& text) {
    const size_t p = text.find(kFieldOpen);
    // The '>' is searched from just after "<L/", so an empty "<L/>" counts as a tag.
    return p != std::string::npos && text.find('>', p + kFieldOpen.size()) != std::string::npos;
}

std::string GetLineTagText(const std::string& text) {
    const size_t p = text.find(kFieldOpen);
    if (p == std::string::npos) return "";
    const size_t from = p + kFieldOpen.size();
    const size_t gt = text.find('>', from);
    return gt == std::string::npos ? "" : text.substr(from, gt - from);
}

std::string RemoveLineTag(const std::string& text, bool keepInner) {
    const size_t p = text.find(kFieldOpen);
    if (p == std::string::npos) return text;
    const size_t gt = text.find('>', p + kFieldOpen.size());
    if (gt == std::string::npos) return text;
    const std::string tag = text.substr(p, gt - p + 1);
    if (!keepInner) return ReplaceStringNext(text, tag, "");
    // For example, "A<L/12>B": the tag is first replaced by "<L/12", then "<L/" goes, which leaves
    // "A12B".
    return ReplaceStringNext(ReplaceStringNext(text, tag, tag.substr(0, tag.size() - 1)), kFieldOpen, "");
}

std::string CurrentSignMarkup() {
    const bool destination = gDestListActive != 0;
    return SignMarkupOf(destination, destination ? gCurrentDest : gCurrentExtra, gCurrentSign);
}

std::string SignMarkupOf(bool destination, int16_t entry, int16_t sign) {
    // An entry outside its list gives "" instead of an index past the end.
    if (entry < 0 || entry >= (destination ? kDestCount : kExtraCount)) return "";
    const std::string& text = (destination ? DestAt(entry) : ExtraAt(entry)).Text;
    // Extra texts without per-sign sections hold one text for all signs, so sign is not used for
    // them.
    if (!destination && !gExtraPerSign) return text;
    return GetSignText(text, sign);
}

int16_t ShownMarkupPage(const std::string& section, int16_t page) {
    // A section with a single "#" mark has one page, and that page is shown for every page of the
    // bytes.
    if (CountHashMarks(section) == 1) return 1;
    return page > 0 ? page : gCurrentPage;
}


MarkupLayout ReadMarkupLayout(const std::string& field) {
    MarkupLayout layout;
    // Row 1 exists from the start, so an empty field gives one row of 0 cells, and a trailing "\"
    // adds a row of 0. For example, "AB<L/12>\C" gives rowCells {4, 1}, fieldFirst 3 and
    // fieldLength 2.
    layout.rowCells.push_back(0);
    int16_t cells = 0, fieldStart = 0;
    bool inField = false, fieldSeen = false;
    const size_t n = field.size();
    size_t i = (n > 0 && field[0] == ' ') ? 1 : 0;
    auto addCell = [&] {
        ++cells;
        ++layout.rowCells.back();
    };
    while (i < n) {
        const char ch = field[i];
        if (ch == '\\') {
            layout.rowCells.push_back(0);
            ++i;
        } else if (StartsAt(field, i, kFieldOpen)) {
            layout.field = true;
            // Only the first "<L/" sets where the field starts; a later one only sets field.
            if (!fieldSeen) {
                inField = fieldSeen = true;
                fieldStart = static_cast<int16_t>(cells + 1);
            }
            i += kFieldOpen.size();
        } else if (ch == '>') {
            if (inField) {
                inField = false;
                // A field that closes before any cell of its own leaves fieldFirst at 0.
                if (cells >= fieldStart) {
                    layout.fieldFirst = fieldStart;
                    layout.fieldLength = static_cast<int16_t>(cells - fieldStart + 1);
                }
            }
            ++i;
        } else if (StartsAt(field, i, kPlaceholderOpen) && i + 4 < n && field[i + 4] == '>') {
            layout.placeholder = true;
            addCell();
            i += 5;
        } else if (ch == '<' && field.find('>', i + 1) != std::string::npos) {
            i = field.find('>', i + 1) + 1;
        } else {
            addCell();
            ++i;
        }
    }
    return layout;
}

void ResetMarkup() {
    gPictureTagName.clear();
    gSymbolTagName.clear();
    gInvertedText.clear();
    gPictureImportActive = 0;
    gPictureImportCaption.clear();
}

namespace {
// Registers ResetMarkup under "markup" in the engine layer of the reset.
const ResetRegistrar kReset("markup", StateLayer::Engine, ResetMarkup);
}  // namespace

}  // namespace kv
