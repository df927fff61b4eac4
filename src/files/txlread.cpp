#include "files/txlread.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "data/destcodes.h"
#include "data/destlist.h"
#include "data/headmode.h"
#include "data/language.h"
#include "data/records.h"
#include "data/signtable.h"
#include "data/userfields.h"
#include "engine/routenumber.h"
#include "files/document.h"
#include "files/outoptions.h"
#include "files/projecttables.h"
#include "files/txlbytes.h"
#include "files/txlformat.h"
#include "files/txlwrite.h"
#include "platform/error.h"
#include "platform/ports.h"
#include "platform/paths.h"
#include "platform/host.h"
#include "platform/reset.h"
#include "platform/vb.h"
#include "engine/routenolayout.h"

namespace kv {

namespace {

TxlReadInfo gInfo;
// "Bad format!" is said once per file.
bool gBadFormatShown = false;

// Where the reading is, for the report of a damaged file: a part of the
// file, and in a list of records or sign lines the one being read (from 1)
// of the number the file gives, and the byte it starts at.
struct ReadPlace {
    const char* part = "the header";
    bool list = false;  // sign lines or records
    bool records = false;
    bool destinations = false;  // the records are destinations
    int item = 0, count = 0;
    size_t start = 0;
    bool oneField = false;  // the part is the field at `start`
};
ReadPlace gPlace;
// A run of zero bytes this long that ends a damaged file is said.
constexpr size_t kZeroTailNoted = 8;
// The sign lines a reading dropped, with the reason.
std::vector<std::string> gDroppedSignLines;

const ResetRegistrar kReset("project reading", StateLayer::Files, [] {
    gInfo = TxlReadInfo{};
    gBadFormatShown = false;
    gPlace = ReadPlace{};
    gDroppedSignLines.clear();
});

constexpr int kErrFileNotFound = 53;
constexpr int kErrPathAccess = 75;
// Not a number of the error list: a file refused before it is opened.
constexpr int kErrNotPlainFile = -1;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The system's reason for the last file that could not be opened or read.
std::string gFileReason;

// The file opened for reading, and its length; 0, or the error number when
// it cannot be read (the system's reason in gFileReason).
int OpenFile(const std::string& path, FilePtr& file, size_t& size) {
    gFileReason.clear();
    // A pipe, a device or a kernel file is not opened: it would hold the
    // program waiting for bytes.
    if (const std::string refused = NotPlainFileReason(path); !refused.empty()) {
        // The reason without the name it starts with.
        const size_t nameEnd = refused.find("\r\n");
        gFileReason = nameEnd == std::string::npos ? refused : refused.substr(nameEnd + 2);
        return kErrNotPlainFile;
    }
    const auto failed = [](int number) {
        gFileReason = std::strerror(errno ? errno : EIO);
        return number;
    };
    errno = 0;
    file.reset(std::fopen(FsPath(path).c_str(), "rb"));
    if (!file) return failed(errno == ENOENT || errno == ENOTDIR ? kErrFileNotFound : kErrPathAccess);
    // The reader takes the file in large pieces of its own.
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    long length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) length = std::ftell(file.get());
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return failed(kErrPathAccess);
    size = static_cast<size_t>(length);
    return 0;
}

std::string ErrorDescription(int number) {
    return number == kErrFileNotFound ? "File not found" : "Path/File access error";
}

// The message about a file that could not be opened or read to its end: the
// file, the error and the system's reason.
std::string OpenErrorMessage(const std::string& path, int number) {
    std::string reason = "Error # " + std::to_string(number) + ": " + ErrorDescription(number);
    if (!gFileReason.empty()) reason += " (" + gFileReason + ")";
    return FileMessage(path, reason);
}

void MakeUntitled() {
    gDocumentPath.clear();
    WindowPort().SetMainCaption(MainWindowCaption());
}

bool SamePath(const std::string& a, const std::string& b) {
    return EqualsNoCase(ResolvePath(NativePath(a)), ResolvePath(NativePath(b)));
}

std::string TemplatePath() { return JoinPath(gDataPath, "standard.ini"); }

// A project without signs or records.
void LoadEmptyProject() {
    ResetProjectSettings();
    ClearSignConfigFlags();
    ClearSignTable();
    ClearRecordsAndLines();
    gLineNoTable.fill(std::string());
    SetHeadModeControls(false);
}

void CheckIndex(int16_t index, int count, const char* table) {
    if (index < 0 || index >= count)
        throw TxlReadError(std::string(table) + " number " + std::to_string(index) + " (0 to " +
                           std::to_string(count - 1) + " are possible)");
}

// Records as the writer stores them: their numbers rise from record to record
// and every record holds sign data. Zeros where records stood (what a power
// loss leaves) read as record 0 again and again, without data.
void CheckRecordOrder(int16_t index, int16_t previous, const char* table) {
    if (index == previous) throw TxlReadError(std::string(table) + " number " + std::to_string(index) + " a second time");
    if (index < previous)
        throw TxlReadError(std::string(table) + " number " + std::to_string(index) + " after " + std::to_string(previous) +
                           " (the numbers rise from record to record)");
}
void CheckSignData(int16_t index, const std::string& signData, const char* table) {
    if (signData.empty()) throw TxlReadError(std::string(table) + " " + std::to_string(index) + " without sign data");
}

// The reading is at the start of an item of a list: a sign line or a record.
void EnterItem(TxlByteReader& r, const char* part, bool records, int item, int count, bool destinations = false) {
    gPlace = {part, true, records, destinations, item, count, r.Offset()};
}
void EnterPart(TxlByteReader& r, const char* part, bool oneField = false) {
    gPlace = {part, false, false, false, 0, 0, r.Offset()};
    gPlace.oneField = oneField;
}

// The fields of the file from a place of its own, apart from the reading:
// what they would read as, nothing stored.
class FieldPeek {
public:
    FieldPeek(TxlByteReader& r, size_t at) : r_(r), at_(at) {}
    bool Int(int16_t& v) {
        unsigned char b[2];
        if (r_.ReadAt(at_, reinterpret_cast<char*>(b), 2) != 2) return false;
        v = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
        at_ += 2;
        return true;
    }
    // A number of a table of `count`.
    bool Index(int16_t& v, int count) { return Int(v) && v >= 0 && v < count; }
    // Skips a counted text; false when it does not fit in the file.
    bool Str(int16_t& length) {
        if (!Int(length) || length < 0 || r_.Size() - at_ < static_cast<size_t>(length)) return false;
        at_ += static_cast<size_t>(length);
        return true;
    }
    bool Str() {
        int16_t length = 0;
        return Str(length);
    }
    bool AtEnd() const { return at_ >= r_.Size(); }

private:
    TxlByteReader& r_;
    size_t at_;
};

// The route-number texts that end a project, read whole to the file's end
// (or none, as in a file of an older program).
bool TrailerToTheEnd(FieldPeek& p) {
    if (p.AtEnd()) return true;
    int16_t c1 = 0, c2 = 0, v = 0;
    if (!p.Int(c1) || !p.Int(c2)) return false;
    if (!(c1 > 999 && c2 > 999)) {
        for (int i = 0; i < c1; ++i)
            if (!p.Int(v) || !p.Index(v, kLineNoTableSize) || !p.Int(v)) return false;
        for (int i = 0; i < c2; ++i)
            if (!p.Int(v) || !p.Int(v)) return false;
    }
    if (p.AtEnd()) return true;
    int16_t c3 = 0;
    if (!p.Int(c3) || c3 > kLineNoTableSize) return false;
    for (int i = 0; i < c3; ++i)
        if (!p.Index(v, kLineNoTableSize) || !p.Str()) return false;
    return p.AtEnd();
}

// The bytes from the record where the damage was found read whole as what
// follows its list (for destinations, the extra texts and the route-number
// texts; for extra texts, the route-number texts): the list holds fewer
// records than its count says.
bool RestFollowsTheList(TxlByteReader& r, const ReadPlace& at) {
    FieldPeek p(r, at.start);
    if (at.destinations) {
        int16_t count = 0;
        if (!p.Int(count) || count < 0 || count > kExtraCount) return false;
        const bool hasAlt = TxlExtraHasAltText(gTxlVersion);
        int16_t previous = -1, index = 0, v = 0, signData = 0;
        for (int i = 0; i < count; ++i) {
            if (!p.Index(index, kExtraCount) || index <= previous || !p.Int(v) || !p.Str() || !p.Str(signData) ||
                signData == 0 || (hasAlt && !p.Str()))
                return false;
            previous = index;
        }
    }
    return TrailerToTheEnd(p);
}

// What the reading found in a damaged file and where, below the message
// that the file could not be read: the damage and its place, zero bytes
// that end the file, a count of records the file does not hold, the
// project's backup when there is one, and for the template that the one
// shipped with the program can be put back.
std::string DamageReport(TxlByteReader& r, const std::exception& e, const std::string& path) {
    const ReadPlace& at = gPlace;
    const auto* damage = dynamic_cast<const TxlReadError*>(&e);
    const bool ended = damage && damage->endOfData;
    // First the cause a user can act on, when there is one: zero bytes that
    // end the file (what a power loss leaves; a few zeros are a field's),
    // also where they begin after the place the damage was found (zeros in
    // a field before it can make the reading go astray there), and a count
    // of records the file does not hold. When what follows the records the
    // file holds reads as the rest of a project, the count is the cause, and
    // zeros at its end are its own fields.
    std::string text;
    const bool restFollows = at.records && RestFollowsTheList(r, at);
    size_t zeros = r.ZeroTailStart(r.Offset());
    if (zeros == r.Size()) zeros = r.ZeroTailStart(r.Size());
    const bool zeroTail = !restFollows && zeros < r.Size() && (r.Size() - zeros >= kZeroTailNoted || zeros == 0);
    if (zeroTail && zeros == 0)
        text += "The file holds nothing but zero bytes (" + std::to_string(r.Size()) + ").\r";
    else if (zeroTail)
        text += "The file ends in zero bytes from byte " + std::to_string(zeros) + " (of " + std::to_string(r.Size()) +
                ").\r";
    if (at.records && (ended || (zeroTail && zeros <= at.start) || restFollows))
        text += "The count says " + std::to_string(at.count) + ", the file holds " + std::to_string(at.item - 1) + ".\r";
    // Then what was found, and where.
    const std::string what = e.what();
    text += UCase(what.substr(0, 1)) + what.substr(std::min<size_t>(1, what.size()));
    if (at.list)
        text += ", in " + std::string(at.part) + " " + std::to_string(at.item) + " of " + std::to_string(at.count) +
                " (from byte " + std::to_string(at.start) + ").";
    else if (*at.part)
        text += ", in " + std::string(at.part) + " (byte " + std::to_string(at.oneField ? at.start : r.Offset()) + ").";
    else
        text += ".";
    const std::string backup = TxlBackupPath(path);
    if (!backup.empty() && FileExists(backup) && !SamePath(backup, path))
        text += "\rThe backup of the project is there: " + ResolvePath(backup);
    if (!gDataPath.empty() && SamePath(path, TemplatePath()))
        text += "\rThe template standard.ini shipped with the program can be put in its place.";
    return text;
}

// Sign lines that no sign took: which and why, once the reading is done.
void ReportDroppedSignLines(const std::string& path) {
    if (gDroppedSignLines.empty()) return;
    std::string text;
    for (const std::string& line : gDroppedSignLines) text += "\r" + line;
    gDroppedSignLines.clear();
    MsgBox(path + ":" + text, vbExclamation);
}

// The file's fields into the tables; damage is reported and ends the reading.
TxlReadResult ReadTxlContents(TxlByteReader& r, const std::string& path) {
    gPlace = ReadPlace{};
    gDroppedSignLines.clear();
    gInfo = TxlReadInfo{};
    gBadFormatShown = false;
    gTenCharFieldOn = kFalse;
    // The route-number texts belong to the project being read.
    gLineNoTable.fill(std::string());
    // What the file does not hold is the default, never a setting of the
    // project open before.
    ResetProjectSettings();
    const auto finish = [] {
        gTenCharFieldOn = kFalse;
        gRouteNoFieldPlaced = kFalse;
    };
    try {
        ReadTxlHeader(r);
        {
            // The lists are filled line by line; their views are told once.
            ListModel::Batch destLines(DestList);
            ListModel::Batch extraLines(ExtraList);
            ReadDestRecords(r);
            ReadExtraRecords(r);
        }
        ReadTxlTrailer(r);
    } catch (const TxlFileError&) {
        // The file, not its contents: the caller reports it.
        finish();
        throw;
    } catch (const std::exception& e) {
        // TxlReadError, or VbError from a table helper: the message names
        // the file, and below it what was found and where.
        ReportDroppedSignLines(path);
        MsgBox(gTextS35 + path + " !\r" + DamageReport(r, e, path), vbExclamation);
        finish();
        return TxlReadResult::ReadError;
    }
    ReportDroppedSignLines(path);
    finish();
    return TxlReadResult::Read;
}

TxlReadResult OpenTxl(const std::string& path, bool isFallback) {
    if (path == "*.txl") return TxlReadResult::Skipped;
    TxlReadResult result = TxlReadResult::Read;
    const int err = ReadTxlFile(path, result);
    if (err == 0) return result;

    MsgBox(OpenErrorMessage(path, err), vbCritical);
    if (!isFallback) {
        // Read the template instead, once; when that is the file that
        // failed, or it fails too, the project is left empty.
        if (!gDataPath.empty()) ChangeDirectory(gDataPath);
        const std::string tmpl = TemplatePath();
        const bool tried = !SamePath(tmpl, path);
        if (!tried || OpenTxl(tmpl, true) == TxlReadResult::OpenFailed) LoadEmptyProject();
    }
    MakeUntitled();
    return TxlReadResult::OpenFailed;
}

}  // namespace

const TxlReadInfo& LastTxlReadInfo() { return gInfo; }

void ResetProjectSettings() {
    ResetOutOptions();
    // Files of the versions before extra texts per sign hold their extra
    // texts without sections.
    gExtraPerSign = kFalse;
    SetOldRouteNoDefaults();
    gRouteNoPos = 0;
}

void ClearLists() {
    DestRecord empty;
    empty.ChangeTime = gDefaultChangeTime;
    empty.Flag = kFalse;
    empty.Code = std::string(4, '\0');
    empty.Srad = "0000000000";
    gDestList.fill(empty);
    gExtraList.fill(empty);
}

void ClearRecordsAndLines() {
    ClearLists();
    DestList.Clear();
    ExtraList.Clear();
}

namespace {
const ResetRegistrar kProjectReset("records and list lines", StateLayer::Files, ClearRecordsAndLines,
                                   ResetScope::Project);
}  // namespace

TxlReadResult OpenTxlFile(const std::string& path) { return OpenTxl(path, false); }

int ReadTxlFile(const std::string& path, TxlReadResult& result) {
    FilePtr file;
    size_t size = 0;
    const int err = OpenFile(path, file, size);
    if (err == kErrNotPlainFile) return kErrPathAccess;
    if (err != 0) return err;
    try {
        TxlByteReader r(file.get(), size);
        result = ReadTxlData(r, path);
        return 0;
    } catch (const TxlFileError& e) {
        // As when the file cannot be opened: what was read of it goes.
        gFileReason = e.what();
        ClearRecordsAndLines();
        return kErrPathAccess;
    }
}

TxlReadResult OpenTxlFileWhole(const std::string& path, const std::function<void()>& leaveOpenProject) {
    if (path == "*.txl") return TxlReadResult::Skipped;
    ProjectTables open = TakeProjectTables();
    TxlReadResult result = TxlReadResult::Read;
    int err = 0;
    try {
        FilePtr file;
        size_t size = 0;
        err = OpenFile(path, file, size);
        if (err == 0) {
            TxlByteReader r(file.get(), size);
            result = ReadTxlContents(r, path);
        }
    } catch (const TxlFileError& e) {
        gFileReason = e.what();
        err = kErrPathAccess;
    } catch (...) {
        PutBackProjectTables(std::move(open));
        throw;
    }
    if (err == kErrNotPlainFile) {
        MsgBox(NotPlainFileReason(path), vbCritical);
        result = TxlReadResult::OpenFailed;
    } else if (err != 0) {
        MsgBox(OpenErrorMessage(path, err), vbCritical);
        result = TxlReadResult::OpenFailed;
    }
    if (result != TxlReadResult::Read) {
        PutBackProjectTables(std::move(open));
        return result;
    }
    // The open project comes back with its views to leave as it is; then the
    // one read takes its place, and the views are told.
    ProjectTables opened = TakeProjectTables();
    PutBackProjectTables(std::move(open));
    if (leaveOpenProject) leaveOpenProject();
    PutBackProjectTables(std::move(opened));
    DisableInsertMode();
    return TxlReadResult::Read;
}

TxlReadResult ReadTxlData(std::string_view bytes, const std::string& path) {
    TxlByteReader r(bytes);
    return ReadTxlData(r, path);
}

TxlReadResult ReadTxlData(TxlByteReader& r, const std::string& path) {
    const TxlReadResult result = ReadTxlContents(r, path);
    // What was read before the damage stays, without a name, so that Save
    // cannot put it over the file.
    if (result == TxlReadResult::ReadError) MakeUntitled();
    DisableInsertMode();
    return result;
}

void ReadTxlHeader(TxlByteReader& r) {
    EnterPart(r, "the header");
    gLineNoFieldCount = r.Int();
    gInfo.lineNoCountField = gLineNoFieldCount;
    gUserDate = r.Str();
    gUserResponsible = r.Str();
    gUserOthers = r.Str();
    gUserCompany = r.Str();
    const std::string storedName = r.Str();
    gInfo.storedName = storedName;

    const int16_t signs = r.Int();
    if (signs < 0 || signs > kSignCount)
        throw TxlReadError("a sign count of " + std::to_string(signs) + " (0 to " + std::to_string(kSignCount) +
                           " are possible)");
    ClearSignConfigFlags();
    ClearSignTable();
    // The line each address took, for the report of one that replaces it.
    std::array<std::string, kSignCount> lineOf;
    for (int i = 0; i < signs; ++i) {
        EnterItem(r, "sign line", false, i + 1, signs);
        const std::string line = r.Str();
        // A sign line is never empty: zeros stand where the lines were.
        if (line.empty()) throw TxlReadError("an empty sign line");
        const std::string quoted = "\"" + RTrim(line) + "\"";
        if (!ParseSignDefinition(line)) {
            gDroppedSignLines.push_back("Sign line " + std::to_string(i + 1) + " " + quoted +
                                        " was dropped: its address " + Trim(Mid(line, 32, 2)) +
                                        " is not one of 2 to 16.");
            continue;
        }
        std::string& before = lineOf[static_cast<size_t>(SignAddressOfLine(line) - kFirstSignAddress)];
        if (!before.empty())
            gDroppedSignLines.push_back("Sign line " + before + " was dropped: sign line " + std::to_string(i + 1) +
                                        " " + quoted + " has the same address and takes its place.");
        before = std::to_string(i + 1) + " " + quoted;
        SetSignConfig(line);
    }
    if (!IsSignAddress(gCurrentSign) || !gSignEntry[static_cast<size_t>(gCurrentSign - kFirstSignAddress)].Used) {
        for (int16_t a = kFirstSignAddress; a <= kLastSignAddress; ++a) {
            if (gSignEntry[static_cast<size_t>(a - kFirstSignAddress)].Used) {
                gCurrentSign = a;
                break;
            }
        }
    }

    // The two-direction block of old files is no longer supported.
    EnterPart(r, "the header after the sign lines");
    std::string text;
    if (r.PeekStr(text) && text == kTxlTwoDirecTag) {
        r.Str();
        gInfo.twoDirecBlock = true;
        MsgBox("Dubbelriktad programmering\rst\xF6" "ds inte l\xE4ngre av KIVAR!", vbOKCancel | vbInformation);
        r.Int();
    }

    // The ID tag, perhaps with the ten-character field's suffix. Version 4
    // has none: what looks like one belongs to the records.
    int16_t version = 4;
    EnterPart(r, "the format tag", true);
    if (r.PeekStr(text)) {
        gInfo.tag = text;
        const size_t srad = text.find(kTxlSradSuffix);
        if (srad != std::string::npos) {
            gTenCharFieldOn = VbBool(text.substr(srad + std::strlen(kTxlSradSuffix)) == "Y");
            text.resize(srad);
        }
        version = TxlVersionOfTag(text);
        // A tag of a format this program does not know (no records of
        // version 4 can start so).
        if (version == 4 && text.rfind(kTxlTagPrefix, 0) == 0)
            throw TxlReadError("an unknown format tag \"" + text + "\" (a file of a newer program?)");
        if (version != 4) r.Str();
    }
    EnterPart(r, "the header after the format tag");
    gTxlVersion = version;
    gInfo.version = version;

    if (version == 6) {
        gDestCodesOn = kTrue;
    } else if (version == 7) {
        const std::string v = r.Raw(3);
        if (v != kTxlVersion7Mark) MsgBox("TXL-version: " + v + "\r\nUpdate Kivar32", vbInformation);
        const std::string flags = r.Raw(kTxlFlagStringLength);
        gDestCodesOn = VbBool(flags[0] == '1');
        gTenCharFieldOn = VbBool(flags[1] == '1');
    } else {
        gDestCodesOn = kFalse;
    }

    if (version == 4) {
        // No tag, and no out-file configuration or route-number settings:
        // they keep their defaults. The name is the old layout's.
        gInfo.tag.clear();
        gTenCharFieldOn = kFalse;
        gAsciiName = storedName;
        gOutCfgLoaded = kFalse;
    } else {
        gSignToShow = r.Str();
        gFontSectionOn = r.Int();
        gInfo.fontSectionField = gFontSectionOn;
        gCommandRowOn = r.Int();
        gComrowMems = r.Int();
        gControlInfoOn = r.Int();
        if (TxlHasLineNumberOn(version)) gLineNumberOn = r.Int();
        gCommandFile = r.Str();
        gRouteNumberSeq = r.Str();
        gRouteNumberStartIndex = r.Int();
        TakeStoredOutFileName(storedName);
        if (version == 1) gExtraPerSign = r.Int();
        gOutCfgLoaded = kTrue;
    }

    if (TxlHasOldRouteNoDefaults(version)) {
        SetOldRouteNoDefaults();
    } else if (TxlHasRouteNoFields(version)) {
        gExtraPerSign = r.Int();
        gRouteNoLeft = r.Int();
        gLineNoFieldCount = r.Int();
        gRouteNoPos = r.Int();
        gLineNoFields = r.Str();
        RecalcRouteNoArea();
    }

    FinishOutOptionsAfterRead();
}

void ReadDestRecords(TxlByteReader& r) {
    EnterPart(r, "the destination count", true);
    const int16_t count = r.Int();
    if (count < 0 || count > kDestCount)
        throw TxlReadError("a destination count of " + std::to_string(count) + " (0 to " + std::to_string(kDestCount) +
                           " are possible)");
    const int16_t version = gTxlVersion;
    const bool hasAlt = TxlDestHasAltText(version);
    const bool hasCode = TxlDestHasCode(version, gDestCodesOn);
    gInfo.destIndexes.reserve(static_cast<size_t>(count));
    int16_t previous = -1;
    for (int i = 0; i < count; ++i) {
        EnterItem(r, "destination record", true, i + 1, count, true);
        const int16_t index = r.Int();
        CheckIndex(index, kDestCount, "destination");
        CheckRecordOrder(index, previous, "destination");
        previous = index;
        gInfo.destIndexes.push_back(index);
        DestRecord& d = gDestList[static_cast<size_t>(index)];
        d.ChangeTime = ClampChangeTime(r.Int());  // 0..20: never a page mark or section byte
        d.Flag = VbBool(r.Int() == 1);
        r.StrInto(d.Text);
        r.StrInto(d.SignData);
        CheckSignData(index, d.SignData, "destination");
        if (hasAlt) r.StrInto(d.AltText);
        else d.AltText.clear();
        if (hasCode) r.StrInto(d.Code);
        else d.Code = PadCode(std::to_string(index));
        if (gTenCharFieldOn) {
            if (!gBadFormatShown) {
                MsgBox("Bad format!", vbOKOnly);
                gBadFormatShown = true;
            }
            r.StrInto(d.Srad);
        } else {
            d.Srad = "0000000000";
        }
        if (index != 0) AddListLine(index, true);
    }
}

void ReadExtraRecords(TxlByteReader& r) {
    EnterPart(r, "the extra-text count", true);
    const int16_t count = r.Int();
    if (count < 0 || count > kExtraCount)
        throw TxlReadError("an extra-text count of " + std::to_string(count) + " (0 to " + std::to_string(kExtraCount) +
                           " are possible)");
    const bool hasAlt = TxlExtraHasAltText(gTxlVersion);
    gInfo.extraIndexes.reserve(static_cast<size_t>(count));
    int16_t previous = -1;
    for (int i = 0; i < count; ++i) {
        EnterItem(r, "extra-text record", true, i + 1, count);
        const int16_t index = r.Int();
        CheckIndex(index, kExtraCount, "extra-text");
        CheckRecordOrder(index, previous, "extra-text");
        previous = index;
        gInfo.extraIndexes.push_back(index);
        DestRecord& e = gExtraList[static_cast<size_t>(index)];
        e.ChangeTime = ClampChangeTime(r.Int());
        r.StrInto(e.Text);
        r.StrInto(e.SignData);
        CheckSignData(index, e.SignData, "extra-text");
        FormatListLine(e.Text, index, ExtraList);
        // The first extra text tells whether they carry per-sign sections.
        if (i == 0) gExtraPerSign = VbBool(!e.SignData.empty() && e.SignData[0] == kSectionMark);
        if (hasAlt) r.StrInto(e.AltText);
        else e.AltText.clear();
    }
}

void ReadTxlTrailer(TxlByteReader& r) {
    EnterPart(r, "the route-number texts at the end");
    SetHeadModeControls(false);
    int16_t c1 = 0, c2 = 0;
    if (!r.TryInt(c1) || !r.TryInt(c2)) return;
    gInfo.trailerPresent = true;

    bool on = false;
    bool legacyOn = false;
    if (!(c1 > 999 && c2 > 999)) {
        // Route numbers of old files: (unused, destination, number).
        for (int i = 0; i < c1; ++i) {
            int16_t unused = 0, index = 0, number = 0;
            if (!r.TryInt(unused) || !r.TryInt(index) || !r.TryInt(number)) return;
            CheckIndex(index, kLineNoTableSize, "route-number text");
            gLineNoTable[static_cast<size_t>(index)] = Trim(Str(number));
        }
        if (c1 > 0) on = legacyOn = true;
        for (int i = 0; i < c2; ++i) {
            int16_t a = 0, b = 0;
            if (!r.TryInt(a) || !r.TryInt(b)) return;
        }
    }

    int16_t c3 = 0;
    if (r.TryInt(c3) && c3 <= kLineNoTableSize) {
        if (c3 > 0) on = true;
        bool whole = true;
        for (int i = 0; i < c3; ++i) {
            int16_t index = 0, length = 0;
            std::string text;
            if (!r.TryInt(index)) {
                whole = false;
                break;
            }
            CheckIndex(index, kLineNoTableSize, "route-number text");
            if (!r.TryInt(length)) {
                whole = false;
                break;
            }
            if (length < 0) throw TxlReadError("a route-number text length of " + std::to_string(length));
            if (!r.TryRaw(static_cast<size_t>(length), text)) {
                whole = false;
                break;
            }
            gLineNoTable[static_cast<size_t>(index)] = std::move(text);
            ++gInfo.trailerTexts;
        }
        if (!whole) on = legacyOn;
        // The project ends with its last route-number text. Bytes after it
        // are no part of it: zeros there are what is left of a longer file
        // whose contents were lost (a zero-filled file reads as an empty
        // project up to here).
        if (whole && !r.AtEnd()) {
            EnterPart(r, "", true);
            throw TxlReadError("the project read ends at byte " + std::to_string(r.Offset()) + ", and " +
                               std::to_string(r.Size() - r.Offset()) + " more bytes follow");
        }
    }
    if (on) SetHeadModeControls(true);
}

}  // namespace kv
